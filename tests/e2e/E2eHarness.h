// Starting the real velotra binary from a test, on the test's X display, with
// its own program folder and settings folder; X input through xdotool (XTest).
#pragma once

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class E2eHarness {
public:
    QTemporaryDir home;

    E2eHarness() { QDir(home.path()).mkpath(QStringLiteral("data")); }

    static QString binary() { return qEnvironmentVariable("VELOTRA_BINARY_DIR") + QStringLiteral("/velotra"); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELOTRA_HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        return env;
    }

    // Starts the program; the caller owns the process.
    QProcess* start(const QStringList& arguments = {}, const QString& workingFolder = QString()) const
    {
        auto* p = new QProcess;
        if (!workingFolder.isEmpty())
            p->setWorkingDirectory(workingFolder);
        p->setProcessEnvironment(environment());
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(binary(), arguments);
        p->waitForStarted(5000);
        return p;
    }

    // Output of an xdotool command ("" on failure).
    static QString xdotool(const QStringList& arguments, int timeoutMs = 10000)
    {
        QProcess p;
        p.start(QStringLiteral("xdotool"), arguments);
        if (!p.waitForFinished(timeoutMs))
            p.kill();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    // The visible top-level windows named exactly "Velotra" (the main window's caption at start).
    static QStringList visibleMainWindows()
    {
        const QString out = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                     QStringLiteral("^Velotra$")});
        return out.isEmpty() ? QStringList() : out.split(u'\n');
    }

    // Waits until the main window is shown and enabled (the splash needs about 1.5 s),
    // then gives it the keyboard focus: without a window manager nobody else does.
    static bool waitForMainWindow(int timeoutMs = 15000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            const QStringList windows = visibleMainWindows();
            if (!windows.isEmpty()) {
                QTest::qWait(1500);  // the window is disabled for one more second after it appears
                xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windows.constFirst()});
                return true;
            }
            QTest::qWait(100);
        }
        return false;
    }

    static void keys(const QStringList& keys)
    {
        xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + keys);
    }
    static void type(const QString& text)
    {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
    }

    static void stop(QProcess* p)
    {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
        delete p;
    }
};

// A started program that is stopped when it goes out of scope, also when a
// check fails early: a program left running keeps the test's output open.
struct RunningProgram {
    QProcess* process;
    explicit RunningProgram(QProcess* p) : process(p) {}
    ~RunningProgram() { E2eHarness::stop(process); }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    QProcess* operator->() const { return process; }
    qint64 pid() const { return process->processId(); }
};
