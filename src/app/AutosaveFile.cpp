/*
 * Writes the autosave text to disk through a temporary file that is then renamed over the target,
 * and runs those writes on one background thread. Write stores only the latest request, so a newer
 * call replaces one the worker has not yet taken. The worker takes it under the mutex and writes
 * it unlocked. Flush waits until nothing is queued or being written.
 */
#include "app/AutosaveFile.h"

#include "app/common/allMod.h"

#include <QFile>
#include <cstdio>

bool WriteAutosaveFile(const QString& path, const QString& text)
{
    const QByteArray bytes = AutosaveFileBytes(text);
    const QString temporary = path + QStringLiteral(".new");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    // The target is replaced only once the whole text has been written and flushed; otherwise the
    // partial temporary file is removed and the previous autosave stays.
    if (!written || std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

AutosaveWriter::AutosaveWriter()
    : m_thread([this] { run(); })
{
}

AutosaveWriter::~AutosaveWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;  // the worker writes what is waiting before it stops
    }
    m_wake.notify_all();
    m_thread.join();
}

void AutosaveWriter::Write(const QString& path, const QString& text)
{
    {
        std::lock_guard lock(m_mutex);
        m_pending.emplace(path, text);
    }
    m_wake.notify_one();
}

void AutosaveWriter::Flush()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_pending && !m_busy; });
}

void AutosaveWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_pending || m_stop; });
        if (!m_pending)
            return;  // stopping, nothing left
        const auto [path, text] = std::move(*m_pending);
        m_pending.reset();
        // m_busy covers the unlocked write, so Flush cannot return while a file is half written.
        m_busy = true;
        lock.unlock();
        WriteAutosaveFile(path, text);  // a failed write is silent; editing goes on
        lock.lock();
        m_busy = false;
        if (!m_pending)
            m_idle.notify_all();
    }
}
