// A small tmpfs mounted by a test that runs as root (a full disk, a read-only
// program folder); unmounted when it goes. ok() is false when mounting is not
// allowed, and the test skips.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/mount.h>
#include <unistd.h>

struct ScratchMount {
    QString path;
    bool mounted = false;

    ScratchMount(const QString& folder, const char* options)
        : path(folder)
    {
        QDir().mkpath(folder);
        if (::geteuid() == 0)
            mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options) == 0;
    }
    ~ScratchMount()
    {
        if (mounted)
            ::umount2(QFile::encodeName(path).constData(), MNT_DETACH);
    }
    bool ok() const { return mounted; }
    bool makeReadOnly()
    {
        return mounted
            && ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
};
