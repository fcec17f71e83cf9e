// The autosave file: the unsaved text of the editor, written at every change.
#pragma once

#include <QString>

#include <utility>

// The autosave file, data/vltrsave.dat.
QString AutosavePath();
// The hidden file beside an autosave file that the next write fills and swaps
// in: data/.vltrsave.dat.next. It holds the text before the last write.
QString AutosaveSparePath(const QString& path);
// Removes the autosave file and its spare; each is emptied first, so that
// nothing survives if the removal fails.
void RemoveAutosaveFile();

// Writes text in the text-document format (as WriteTextFile does: the text
// and a final CR LF, Windows-1256 unless the text needs UTF-8). Once path is a
// file, the text goes into its spare (written in place, opened without
// following links, owner-only) and the two are swapped in one rename; the
// first write, or one where the spare cannot be used, goes into a new
// temporary file beside path that is renamed over path. No fsync: the file
// must survive the program being killed, which the rename alone gives, and
// flushing to the disk at every keystroke would cost milliseconds.
// The temporary file has a unique name, is created exclusively (a link
// planted at any name is never followed) and is readable by its owner only;
// it is renamed only after every byte was written, so on failure the previous
// file stays whole. False, with the reason in *error, when any step fails.
bool WriteAutosaveFile(const QString& path, const QString& text, QString* error = nullptr);

// What one writer last put into an autosave file and its spare, so that the
// next write into the spare rewrites only the bytes from the first that
// differs. A file is trusted to hold them only while its inode, size and
// modification time are the ones seen right after that write. Both files stay
// open between writes; one kept open is written again only while its name
// still leads to it. It also keeps the last text and its bytes, so that the
// next text is encoded only where it differs.
struct AutosaveMemory {
    // A file descriptor that closes itself.
    class OpenFile {
    public:
        OpenFile() = default;
        explicit OpenFile(int fd)
            : m_fd(fd)
        {
        }
        OpenFile(OpenFile&& other) noexcept
            : m_fd(std::exchange(other.m_fd, -1))
        {
        }
        OpenFile& operator=(OpenFile&& other) noexcept;
        ~OpenFile();
        int fd() const { return m_fd; }
        int release() { return std::exchange(m_fd, -1); }

    private:
        int m_fd = -1;
    };
    struct Held {
        QByteArray bytes;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = -1;
        qint64 modifiedNs = -1;
        OpenFile open;  // kept open once written, for the next write into it
    };
    QString path;
    Held file, spare;
    QString encodedText;  // the last text written, and its bytes
    QByteArray encoded;
};
bool WriteAutosaveFile(const QString& path, const QString& text, QString* error, AutosaveMemory* memory);


#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Writes the autosave file on a thread of its own, so that a keystroke does
// not wait for the file system (creating, writing and renaming 31,000
// characters took 0.3 to 1.2 ms of wall time per keystroke, measured in
// bench/bench_keystroke.cpp). Only the newest text waiting is written;
// flush() waits until every text handed over is on disk (in the page cache),
// and the destructor flushes.
class AutosaveWriter {
public:
    // Told the outcome of every write, on the writer's thread (in the order
    // of the writes): ok, the path, and the reason of a failure.
    using ResultHandler = std::function<void(bool ok, const QString& path, const QString& reason)>;

    AutosaveWriter();
    ~AutosaveWriter();
    AutosaveWriter(const AutosaveWriter&) = delete;
    AutosaveWriter& operator=(const AutosaveWriter&) = delete;

    void write(const QString& path, const QString& text);
    void flush();
    // Replaces the handler; once this returns, the old one is not running
    // and is never called again.
    void setResultHandler(ResultHandler handler);

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<std::pair<QString, QString>> m_pending;  // path, text
    bool m_busy = false;
    bool m_stop = false;
    AutosaveMemory m_memory;  // the worker's only
    ResultHandler m_handler;
    std::thread m_thread;
};
