// The autosave file: the unsaved text of the editor, written at every change.
#pragma once

#include <QString>

// Writes text in the text-document format (as WriteTextFile does: the text
// and a final CR LF, Windows-1256 unless the text needs UTF-8) to a
// temporary file beside path and renames it over path. No fsync: the file
// must survive the program being killed, which the rename alone gives, and
// flushing to the disk at every keystroke would cost milliseconds.
bool WriteAutosaveFile(const QString& path, const QString& text);


#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// Writes the autosave file on a thread of its own, so that a keystroke does
// not wait for the file system (creating, writing and renaming 31,000
// characters took 0.3 to 1.2 ms of wall time per keystroke, measured in
// bench/bench_keystroke.cpp). Only the newest text waiting is written;
// Flush() waits until every text handed over is on disk (in the page cache),
// and the destructor flushes.
class AutosaveWriter {
public:
    AutosaveWriter();
    ~AutosaveWriter();
    AutosaveWriter(const AutosaveWriter&) = delete;
    AutosaveWriter& operator=(const AutosaveWriter&) = delete;

    void Write(const QString& path, const QString& text);
    void Flush();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<std::pair<QString, QString>> m_pending;  // path, text
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};
