#include "core/text/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

QString ProgramFolderOf(const QString& executableFolder)
{
    QString folder = qEnvironmentVariable("VELOTRA_HOME");
    if (!folder.isEmpty())
        return folder;
    // An installed program: <prefix>/bin/velotra with its files in <prefix>/share/velotra.
    const QString installed = QDir::cleanPath(executableFolder + QStringLiteral("/../share/velotra"));
    return QFileInfo(installed).isDir() ? installed : executableFolder;
}

QString ProgramFolder()
{
    const QString folder = ProgramFolderOf(QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                                        : QDir::currentPath());
    static QString prepared;
    if (prepared != folder) {
        QDir dir(folder);
        for (const char* sub : {"data", "temp", "help"})
            dir.mkpath(QString::fromLatin1(sub));
        prepared = folder;
    }
    return folder;
}

namespace {

bool writableFolder(const QString& folder)
{
    QDir().mkpath(folder);
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

QString userDataFolder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (!base.startsWith(u'/'))  // unset, empty or relative: ignored (no QFileInfo: read at every key)
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/velotra");
}

// The folder that holds data/ and temp/: the program folder, or the user's
// data folder when the program folder's data/ or temp/ cannot be written (an
// installed program). Checked once per program folder, not at every keystroke.
QString dataRoot()
{
    const QString program = ProgramFolder();
    const QString user = userDataFolder();
    static QString checkedProgram, checkedUser, root;
    if (program != checkedProgram || user != checkedUser) {
        root = program;
        if (!writableFolder(program + QStringLiteral("/data")) || !writableFolder(program + QStringLiteral("/temp"))) {
            root = user;
            for (const char* sub : {"data", "temp"}) {
                const QString folder = user + u'/' + QLatin1String(sub);
                QDir().mkpath(folder);
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            }
            QFile::setPermissions(user, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        checkedProgram = program;
        checkedUser = user;
    }
    return root;
}

} // namespace

QString DataPath(const QString& fileName) { return dataRoot() + QLatin1String("/data/") + fileName; }
QString TempPath(const QString& fileName) { return dataRoot() + QLatin1String("/temp/") + fileName; }
