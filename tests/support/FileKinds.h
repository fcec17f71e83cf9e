// Files that are not plain readable files, and a full disk, for the tests of
// the readers and writers.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace filekinds {

inline bool makeFifo(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0; }

inline bool makeSymlinkLoop(const QString& path)
{
    // path -> path.b -> path
    const QByteArray a = QFile::encodeName(path);
    const QByteArray b = a + ".b";
    return ::symlink(b.constData(), a.constData()) == 0 && ::symlink(a.constData(), b.constData()) == 0;
}

// A file with text in it that its owner may write but not read.
inline bool makeWriteOnly(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write("secret\r\n") != 8)
        return false;
    f.close();
    return QFile::setPermissions(path, QFileDevice::WriteOwner);
}

// Root reads every file whatever its mode: while this lives, the calling thread
// runs without the capabilities that override file permissions, so that a
// write-only file is unreadable to it as to a user. active() is false when they
// could not be dropped.
class NoPermissionOverride {
public:
    NoPermissionOverride()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_active = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~NoPermissionOverride()
    {
        if (m_active)
            syscall(SYS_capset, &m_header, m_saved);
    }
    NoPermissionOverride(const NoPermissionOverride&) = delete;
    NoPermissionOverride& operator=(const NoPermissionOverride&) = delete;
    bool active() const { return m_active || geteuid() != 0; }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_active = false;
};

// A 64 KiB tmpfs mounted on a temporary folder and filled to the last block:
// every write that needs a block fails with ENOSPC. Needs root (mount);
// ready() is false otherwise, with the reason in why().
class FullDisk {
public:
    FullDisk()
    {
        if (!m_dir.isValid()) {
            m_why = QStringLiteral("no temporary folder");
            return;
        }
        if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, "size=64k") != 0) {
            m_why = QStringLiteral("cannot mount a tmpfs (needs root): ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mounted = true;
    }
    ~FullDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool ready() const { return m_mounted; }
    QString why() const { return m_why; }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Writes a file while there is room, then fills the rest of the disk.
    bool put(const QString& name, const QByteArray& bytes)
    {
        QFile f(path(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
    }
    // Fills every free block; true when the disk is full afterwards.
    bool fill()
    {
        QFile f(path(QStringLiteral("filler")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        const QByteArray block(4096, 'f');
        for (int i = 0; i < 64; ++i) {
            if (!f.write(block) || !f.flush())
                break;
        }
        f.close();
        // whatever part of a block is left: one byte at a time
        const int fd = ::open(QFile::encodeName(path(QStringLiteral("filler"))).constData(), O_WRONLY | O_APPEND);
        if (fd < 0)
            return false;
        while (::write(fd, "f", 1) == 1) {
        }
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
};

} // namespace filekinds
