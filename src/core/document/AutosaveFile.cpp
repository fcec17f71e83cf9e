#include "core/document/AutosaveFile.h"

#include "core/text/ProgramFolder.h"
#include "core/text/TextFiles.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace {

bool failed(QString* error, int code)
{
    if (error)
        *error = QString::fromStdString(std::generic_category().message(code));
    return false;
}

} // namespace

QString AutosavePath() { return DataPath(QStringLiteral("vltrsave.dat")); }

void RemoveAutosaveFile()
{
    const QString path = AutosavePath();
    WriteTextFile(path, QString());
    QFile::remove(path);
}

bool WriteAutosaveFile(const QString& path, const QString& text, QString* error)
{
    const QByteArray bytes = AutosaveFileBytes(text);
    // mkostemp: a fresh name, O_CREAT | O_EXCL (so never through a symbolic
    // link), mode 0600.
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return failed(error, errno);
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int code = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(temporary.constData());
            return failed(error, code);
        }
        data += n;
        left -= n;
    }
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporary.constData());
        return failed(error, code);
    }
    if (::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        const int code = errno;
        ::unlink(temporary.constData());
        return failed(error, code);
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

void AutosaveWriter::write(const QString& path, const QString& text)
{
    {
        std::lock_guard lock(m_mutex);
        m_pending.emplace(path, text);
    }
    m_wake.notify_one();
}

void AutosaveWriter::flush()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_pending && !m_busy; });
}

void AutosaveWriter::setResultHandler(ResultHandler handler)
{
    std::lock_guard lock(m_mutex);  // the worker calls the handler under this lock
    m_handler = std::move(handler);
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
        m_busy = true;
        lock.unlock();
        QString reason;
        const bool ok = WriteAutosaveFile(path, text, &reason);  // editing goes on either way
        lock.lock();
        if (m_handler)
            m_handler(ok, path, reason);
        m_busy = false;
        if (!m_pending)
            m_idle.notify_all();
    }
}
