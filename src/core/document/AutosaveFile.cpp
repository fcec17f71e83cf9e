#include "core/document/AutosaveFile.h"

#include "core/text/ProgramFolder.h"
#include "core/text/TextFiles.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

bool failed(QString* error, int code)
{
    if (error)
        *error = QString::fromStdString(std::generic_category().message(code));
    return false;
}

bool writeAll(int fd, const QByteArray& bytes, int* code, qsizetype from = 0)
{
    const char* data = bytes.constData() + from;
    qsizetype left = bytes.size() - from;
    off_t at = off_t(from);
    while (left > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(left), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *code = n < 0 ? errno : ENOSPC;
            return false;
        }
        data += n;
        left -= n;
        at += n;
    }
    return true;
}

bool isPlainFile(const QByteArray& name)
{
    struct stat st;
    return ::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The quick way, once the autosave file exists: the spare file beside it is
// written over in place and then swapped with it in one step, so the autosave
// file is always one whole text, the old or the new. Creating a new file and
// renaming it over the old one at every key cost twice the CPU: the file
// system allocates and frees a file each time and starts writing the new one
// to the disk at once. False when this way cannot be taken; the caller then
// takes the other.
AutosaveMemory::Held heldOf(const struct stat& st, const QByteArray& bytes)
{
    AutosaveMemory::Held held;
    held.bytes = bytes;
    held.device = quint64(st.st_dev);
    held.inode = quint64(st.st_ino);
    held.size = qint64(st.st_size);
    held.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return held;
}

bool sameFile(const AutosaveMemory::Held& held, const struct stat& st)
{
    const AutosaveMemory::Held now = heldOf(st, QByteArray());
    return held.size >= 0 && held.device == now.device && held.inode == now.inode && held.size == now.size
        && held.modifiedNs == now.modifiedNs;
}

// A spare to write into: the owner's one plain file, with only the owner's
// rights (given them when it has others).
bool fitForWriting(int fd, const struct stat& st)
{
    return S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::geteuid()
        && ((st.st_mode & 07777) == 0600 || (fd >= 0 && ::fchmod(fd, 0600) == 0));
}

// The spare, open for writing: the one kept open since the last write, while
// the name still leads to it (seen without following links) and it is still
// fit; else the file at the name, opened anew without following a link.
// *st is what the file is now. -1 when there is none fit to write into.
int openSpare(const QByteArray& spare, AutosaveMemory* memory, struct stat* st)
{
    if (memory && memory->spare.open.fd() >= 0) {
        if (::lstat(spare.constData(), st) == 0 && quint64(st->st_dev) == memory->spare.device
            && quint64(st->st_ino) == memory->spare.inode && fitForWriting(-1, *st))
            return memory->spare.open.fd();
        memory->spare.open = {};
    }
    // O_NOFOLLOW: a link planted at the spare's name is never written through.
    const int fd = ::open(spare.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (::fstat(fd, st) != 0 || !fitForWriting(fd, *st)) {
        ::close(fd);
        ::unlink(spare.constData());
        return -1;
    }
    if (memory)
        memory->spare.open = AutosaveMemory::OpenFile(fd);
    return fd;
}

// Where the bytes first differ: the spare holds the text of two writes ago,
// which typing changes only near the caret.
qsizetype firstDifference(const QByteArray& a, const QByteArray& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    constexpr qsizetype kBlock = 64;
    qsizetype i = 0;
    while (i + kBlock <= n && std::memcmp(a.constData() + i, b.constData() + i, kBlock) == 0)
        i += kBlock;
    while (i < n && a.at(i) == b.at(i))
        ++i;
    return i;
}

bool swapInSpare(const QByteArray& target, const QByteArray& spare, const QByteArray& bytes, AutosaveMemory* memory)
{
    if (!isPlainFile(target))
        return false;  // the first write, or something that is no file of ours
    struct stat st;
    const int fd = openSpare(spare, memory, &st);
    AutosaveMemory::OpenFile own(memory ? -1 : fd);  // closed here when no memory keeps it
    const auto drop = [&] {
        ::unlink(spare.constData());
        return false;  // the caller forgets what it held, and closes it
    };
    if (fd < 0)
        return false;
    // Only the bytes from the first difference, when the spare is known to
    // hold what this writer put there; else all of them.
    const qsizetype from = memory && sameFile(memory->spare, st) ? firstDifference(memory->spare.bytes, bytes) : 0;
    const bool longer = st.st_size > off_t(bytes.size());
    int code = 0;
    if (!writeAll(fd, bytes, &code, from) || (longer && ::ftruncate(fd, off_t(bytes.size())) != 0)
        || ::fstat(fd, &st) != 0)
        return drop();
    if (!memory && ::close(own.release()) != 0)
        return drop();
    if (::renameat2(AT_FDCWD, spare.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) != 0)
        return drop();
    if (memory) {
        // The file swapped out is now the spare; the one just written, still
        // open, is the file.
        AutosaveMemory::OpenFile written = std::move(memory->spare.open);
        memory->spare = std::move(memory->file);
        memory->file = heldOf(st, bytes);
        memory->file.open = std::move(written);
    }
    return true;
}

} // namespace

AutosaveMemory::OpenFile& AutosaveMemory::OpenFile::operator=(OpenFile&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

AutosaveMemory::OpenFile::~OpenFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString AutosavePath() { return DataPath(QStringLiteral("vltrsave.dat")); }

QString AutosaveSparePath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return path.left(slash + 1) + u'.' + path.mid(slash + 1) + QStringLiteral(".next");
}

void RemoveAutosaveFile()
{
    const QString path = AutosavePath();
    for (const QString& file : {path, AutosaveSparePath(path)}) {
        if (QFileInfo(file).isFile() && !QFileInfo(file).isSymLink())
            WriteTextFile(file, QString());
        QFile::remove(file);
    }
}

bool WriteAutosaveFile(const QString& path, const QString& text, QString* error)
{
    return WriteAutosaveFile(path, text, error, nullptr);
}

bool WriteAutosaveFile(const QString& path, const QString& text, QString* error, AutosaveMemory* memory)
{
    if (memory && memory->path != path)
        *memory = AutosaveMemory{path, {}, {}, {}, {}};
    // Typing changes the text near the caret: the rest of its bytes are the
    // ones of the text before.
    const QByteArray bytes = memory && !memory->encoded.isNull()
        ? AutosaveFileBytes(text, memory->encodedText, memory->encoded)
        : AutosaveFileBytes(text);
    if (memory) {
        memory->encodedText = text;
        memory->encoded = bytes;
    }
    if (swapInSpare(QFile::encodeName(path), QFile::encodeName(AutosaveSparePath(path)), bytes, memory))
        return true;
    if (memory) {
        memory->file = {};  // the other way: nothing held is known any more
        memory->spare = {};
    }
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
    struct stat st;
    if (memory && ::lstat(QFile::encodeName(path).constData(), &st) == 0)
        memory->file = heldOf(st, bytes);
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
        const bool ok = WriteAutosaveFile(path, text, &reason, &m_memory);  // editing goes on either way
        lock.lock();
        if (m_handler)
            m_handler(ok, path, reason);
        m_busy = false;
        if (!m_pending)
            m_idle.notify_all();
    }
}
