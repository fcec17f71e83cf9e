#include "ui/shell/SingleInstance.h"

#include "core/text/ProgramFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// One request per connection, one line: "activate", or "open " and the file's
// path in UTF-8 as base64 (a path may hold any byte but NUL, line breaks too).
const QByteArray kActivate = "activate\n";
const QByteArray kOpen = "open ";
constexpr int kMaxRequest = 64 * 1024;
const QByteArray kAnswer = "ok\n";

// A folder only this user can enter: owned by us, a real folder (not a link),
// no access for group or others.
bool privateFolder(const QString& folder, bool fixMode)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(folder);
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 0777) == 0700)
        return true;
    return fixMode && ::chmod(name.constData(), 0700) == 0;
}

// The folder for the socket: XDG_RUNTIME_DIR when it is ours with mode 0700,
// else a folder of our own in the cache folder; "" when neither is private.
QString runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && privateFolder(runtime, false))
        return runtime;
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (cache.isEmpty() || !QDir::isAbsolutePath(cache))
        cache = QDir::homePath() + QStringLiteral("/.cache");
    const QString own = cache + QStringLiteral("/velotra-runtime");
    QDir().mkpath(cache);
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    return privateFolder(own, true) ? own : QString();
}

// The socket file is ours, and the process at the other end runs as us.
bool ownPeer(const QLocalSocket& socket, const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != ::getuid())
        return false;
    ucred peer {};
    socklen_t size = sizeof peer;
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return peer.uid == ::getuid();
}
} // namespace

SingleInstance::SingleInstance(QObject* parent)
    : QObject(parent)
{
}

QString SingleInstance::serverName()
{
    const QString folder = runtimeFolder();
    if (folder.isEmpty())
        return QString();
    const QByteArray program = QDir(ProgramFolder()).canonicalPath().toUtf8();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(program, QCryptographicHash::Sha1).toHex().left(10));
    return folder + QStringLiteral("/velotra-%1").arg(hash);
}

bool SingleInstance::activateRunningInstance(const QString& filePath)
{
    const QString name = serverName();
    if (name.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(1000))
        return false;
    // Only a Velotra of this user that answers is asked; anything else holding
    // the name must not keep the editor from starting.
    if (!ownPeer(socket, name))
        return false;
    socket.write(filePath.isEmpty() ? kActivate : kOpen + filePath.toUtf8().toBase64() + '\n');
    socket.flush();
    socket.waitForBytesWritten(1000);
    QByteArray answer;
    while (!answer.contains('\n') && socket.waitForReadyRead(1000))
        answer += socket.readAll();
    socket.disconnectFromServer();
    return answer == kAnswer;
}

bool SingleInstance::listen()
{
    const QString name = serverName();
    if (name.isEmpty())
        return false;  // no private folder for the socket: run without single instance
    // Somebody still listening on the name keeps it (Qt's listen would rename
    // its own socket over theirs); a socket file left behind by a process that
    // died is replaced.
    struct stat st {};
    if (::lstat(QFile::encodeName(name).constData(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode))
            return false;
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(200))
            return false;
        QLocalServer::removeServer(name);
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                QByteArray request = socket->property("request").toByteArray() + socket->readAll();
                const qsizetype end = request.indexOf('\n');
                if (end < 0) {
                    if (request.size() > kMaxRequest)
                        socket->abort();
                    else
                        socket->setProperty("request", request);
                    return;
                }
                request.truncate(end);
                socket->setProperty("request", QByteArray());
                QString filePath;
                if (request.startsWith(kOpen)) {
                    filePath = QString::fromUtf8(QByteArray::fromBase64(request.mid(kOpen.size())));
                    if (filePath.isEmpty() || !QDir::isAbsolutePath(filePath) || filePath.contains(QChar(0))) {
                        socket->abort();
                        return;
                    }
                } else if (request != kActivate.chopped(1)) {
                    socket->abort();
                    return;
                }
                socket->write(kAnswer);
                socket->flush();
                emit activationRequested();
                if (!filePath.isEmpty())
                    emit openRequested(filePath);
            });
        }
    });
    return true;
}
