// The single-instance socket: a full path in the user's private runtime
// folder, and a start that goes on when the name is held by anything but a
// Velotra of this user.
#include "support/GuiFixture.h"

#include "ui/shell/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Returns only the permission bits of the path itself, read with lstat so a symlink's own mode is
// seen and not its target's; on failure it gives 0xFFFF, which no mode masked by 07777 can equal,
// so a missing folder never passes as 0700.
unsigned modeOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0xFFFF;
    return st.st_mode & 07777;
}

// A server on the editor's name that is not a Velotra of this user; it runs
// on a thread of its own, so that the caller's blocking waits meet a live peer.
class ForeignServer : public QObject {
public:
    // An empty answer makes a server that reads every request and never replies.
    explicit ForeignServer(QByteArray answer)
        : m_answer(std::move(answer))
    {
    }
    // Builds the QLocalServer on this object's own thread, so the server and its sockets belong to
    // that thread; the blocking call returns only after listen ran there, which is why ok can be
    // captured by reference, and it needs the object already moved to a running thread or the call
    // would never be served.
    bool listen(const QString& name)
    {
        bool ok = false;
        QMetaObject::invokeMethod(this, [&] {
            m_server = new QLocalServer(this);
            ok = m_server->listen(name);
            connect(m_server, &QLocalServer::newConnection, this, [this] {
                // One newConnection signal can stand for several waiting clients, so every pending
                // one is taken.
                while (QLocalSocket* s = m_server->nextPendingConnection()) {
                    connect(s, &QLocalSocket::readyRead, s, [this, s] {
                        // The request is read and dropped whatever it holds; only a non-empty
                        // answer is written back.
                        s->readAll();
                        if (!m_answer.isEmpty())
                            s->write(m_answer);
                    });
                }
            });
        }, Qt::BlockingQueuedConnection);
        return ok;
    }

private:
    QByteArray m_answer;
    QLocalServer* m_server = nullptr;
};

// Owns a thread and at most one object moved onto it; the object is deleted on that thread while
// its event loop still runs, and only then is the thread quit and joined, since quitting first
// would leave the blocking delete never served.
struct ServerThread {
    QThread thread;
    QObject* object = nullptr;
    ~ServerThread()
    {
        if (object)
            QMetaObject::invokeMethod(object, [o = object] { delete o; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
    // The object is moved before the thread starts, so its first queued call already runs on the
    // new thread.
    template <class T> T* start(T* o)
    {
        object = o;
        o->moveToThread(&thread);
        thread.start();
        return o;
    }
};

// Gives each test a fresh runtime folder of mode 0700 and a cache folder under the fixture,
// through the environment that serverName() reads.
struct RuntimeFixture {
    GuiFixture fx;
    // Declared after fx, so fx is built before its path is asked for.
    QString runtime = fx.path(QStringLiteral("run"));
    RuntimeFixture()
    {
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
        qputenv("XDG_CACHE_HOME", fx.path(QStringLiteral("cache")).toUtf8());
    }
};

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void socketFolder_data()
    {
        QTest::addColumn<QString>("runtime");  // "private", "0755", "other owner", "unset"
        QTest::addColumn<bool>("inRuntime");
        QTest::addRow("runtime folder of mode 0700") << QStringLiteral("private") << true;
        QTest::addRow("runtime folder others can enter") << QStringLiteral("0755") << false;
        QTest::addRow("runtime folder of another user") << QStringLiteral("other owner") << false;
        QTest::addRow("no runtime folder") << QStringLiteral("unset") << false;
    }
    void socketFolder()
    {
        QFETCH(QString, runtime);
        QFETCH(bool, inRuntime);
        RuntimeFixture rf;
        // The fixture's folder starts private; each other row spoils it in one way before the name
        // is computed.
        if (runtime == QLatin1String("0755")) {
            QVERIFY(QFile::setPermissions(rf.runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                          | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                          | QFileDevice::ExeOther));
        } else if (runtime == QLatin1String("other owner")) {
            // Only root can hand the folder to a user other than the one running the test.
            if (::geteuid() != 0)
                QSKIP("handing a folder to another user needs root");
            QCOMPARE(::chown(QFile::encodeName(rf.runtime).constData(), 65534, 65534), 0);
        } else if (runtime == QLatin1String("unset")) {
            qunsetenv("XDG_RUNTIME_DIR");
        }
        // Read after the environment is changed, because the folder is chosen from it at this
        // call.
        const QString name = SingleInstance::serverName();
        const QString fallback = rf.fx.path(QStringLiteral("cache/velotra-runtime"));
        QCOMPARE(QFileInfo(name).path(), inRuntime ? rf.runtime : fallback);
        QVERIFY(QFileInfo(name).fileName().startsWith(QStringLiteral("velotra-")));
        // When the runtime folder is refused, the fallback under the cache must be created private
        // as well.
        if (!inRuntime)
            QCOMPARE(modeOf(fallback), 0700u);

        // Listening makes the socket file appear at the full path, a file and not a folder.
        SingleInstance first;
        QVERIFY(first.listen());
        QCOMPARE(QFileInfo(name).isDir(), false);
        QVERIFY(QFileInfo::exists(name));
    }

    void nameHeldByAnotherServer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("otherOwner");
        QTest::addRow("a server that never answers") << QByteArray() << false;
        QTest::addRow("a server that answers something else") << QByteArray("no\n") << false;
        QTest::addRow("a socket file of another user answering ok") << QByteArray("ok\n") << true;
    }
    // Whatever holds the name, activation fails, listening fails and the holder's socket file is
    // not removed.
    void nameHeldByAnotherServer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, otherOwner);
        RuntimeFixture rf;
        const QString name = SingleInstance::serverName();
        ServerThread thread;
        auto* foreign = thread.start(new ForeignServer(answer));
        QVERIFY(foreign->listen(name));
        if (otherOwner) {
            if (::geteuid() != 0)
                QSKIP("handing the socket file to another user needs root");
            // lchown changes the socket file itself, so only its owner differs from a real
            // instance of this user.
            QCOMPARE(::lchown(QFile::encodeName(name).constData(), 65534, 65534), 0);
        }

        SingleInstance second;
        QVERIFY(!second.activateRunningInstance());  // the editor starts
        // the name stays with its holder; this start runs without single instance
        QVERIFY(!second.listen());
        QVERIFY(QFileInfo::exists(name));
    }

    // The first instance lives on its own thread so the second one's blocking talk on the test
    // thread has a peer that answers.
    void ownInstanceIsAskedToTheFront()
    {
        RuntimeFixture rf;
        ServerThread thread;
        auto* first = thread.start(new SingleInstance);
        bool listening = false;
        // listen runs on the first instance's thread, so its server is served by that thread's
        // event loop.
        QMetaObject::invokeMethod(first, [&] { listening = first->listen(); }, Qt::BlockingQueuedConnection);
        QVERIFY(listening);
        QSignalSpy asked(first, &SingleInstance::activationRequested);

        SingleInstance second;
        QVERIFY(second.activateRunningInstance());
        // The signal comes from the other thread, so the count is polled while events are
        // processed.
        QTRY_COMPARE(asked.count(), 1);
    }

    // A later start names its file; the path reaches the running editor byte
    // for byte, whatever it holds.
    void ownInstanceIsAskedToOpenAFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addRow("plain") << QStringLiteral("/home/u/notes/a.txt");
        QTest::addRow("spaces and quotes in the name") << QStringLiteral("/tmp/my notes/\"x\" 1.txt");
        QTest::addRow("Arabic name") << QStringLiteral("/tmp/\u0645\u0644\u0627\u062D\u0638\u0627\u062A.txt");
        // The embedded line breaks and the word between them would read as a second request if the
        // path were cut at a line break.
        QTest::addRow("line break in the name") << QStringLiteral("/tmp/a\nactivate\n.txt");
    }
    void ownInstanceIsAskedToOpenAFile()
    {
        QFETCH(QString, path);
        RuntimeFixture rf;
        ServerThread thread;
        auto* first = thread.start(new SingleInstance);
        bool listening = false;
        QMetaObject::invokeMethod(first, [&] { listening = first->listen(); }, Qt::BlockingQueuedConnection);
        QVERIFY(listening);
        QSignalSpy asked(first, &SingleInstance::activationRequested);
        QSignalSpy opened(first, &SingleInstance::openRequested);

        SingleInstance second;
        QVERIFY(second.activateRunningInstance(path));
        QTRY_COMPARE(opened.count(), 1);
        QCOMPARE(opened.at(0).at(0).toString(), path);
        // Opening a file also brings the running editor forward, once.
        QCOMPARE(asked.count(), 1);
    }

    // Anything but the two requests gets no answer and opens nothing.
    void malformedRequestsAreDropped_data()
    {
        QTest::addColumn<QByteArray>("request");
        // Requests are the word open, a space, the base64 of the path and a line break.
        QTest::addRow("a relative path") << (QByteArray("open ") + QByteArray("notes/a.txt").toBase64() + '\n');
        QTest::addRow("an empty path") << QByteArray("open \n");
        // The explicit length keeps the NUL, which a plain string literal would end at.
        QTest::addRow("a NUL in the path") << (QByteArray("open ") + QByteArray("/tmp/a\0b.txt", 13).toBase64() + '\n');
        QTest::addRow("an unknown word") << QByteArray("quit\n");
    }
    void malformedRequestsAreDropped()
    {
        QFETCH(QByteArray, request);
        RuntimeFixture rf;
        SingleInstance first;
        QVERIFY(first.listen());
        QSignalSpy asked(&first, &SingleInstance::activationRequested);
        QSignalSpy opened(&first, &SingleInstance::openRequested);
        QLocalSocket socket;
        socket.connectToServer(SingleInstance::serverName());
        QVERIFY(socket.waitForConnected(1000));
        socket.write(request);
        socket.flush();
        // The server closing the connection ends the wait; nothing must have been sent back before
        // it did.
        QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(socket.readAll(), QByteArray());
        QCOMPARE(asked.count(), 0);
        QCOMPARE(opened.count(), 0);
    }

    void socketLeftByADeadProcessIsReplaced()
    {
        RuntimeFixture rf;
        const QString name = SingleInstance::serverName();
        // what a crash leaves: a socket file that nobody listens on
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(name);
        // The strict less-than leaves room for the terminating zero that the zero-initialised
        // address supplies.
        QVERIFY(size_t(path.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        // Binding creates the socket file; closing without listening leaves a file that refuses
        // every connection, as after a crash.
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);

        SingleInstance first;
        // The stale file cannot be reached, so activation fails and listen has to replace the
        // file.
        QVERIFY(!first.activateRunningInstance());
        QVERIFY(first.listen());
        ServerThread thread;
        // The second instance runs on another thread so that its blocking activation does not stop
        // the test thread, where the first instance answers.
        auto* second = thread.start(new SingleInstance);
        // Written on the second instance's thread and read here, so it must be atomic.
        std::atomic<bool> activated = false;
        QSignalSpy asked(&first, &SingleInstance::activationRequested);
        // Queued, so this thread goes on and its event loop, run by the polling below, serves the
        // first instance.
        QMetaObject::invokeMethod(second, [&] { activated = second->activateRunningInstance(); }, Qt::QueuedConnection);
        QTRY_VERIFY(asked.count() == 1);
        QTRY_VERIFY(activated);
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
