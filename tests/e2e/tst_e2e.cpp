// The real program: one instance at a time, and the unsaved text of a run that
// ended without Exit comes back at the next start.
#include "E2eHarness.h"

#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QWidget>

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (E2eHarness::xdotool({QStringLiteral("version")}).isEmpty())
            QFAIL("xdotool is missing: tools/install-deps.sh installs it");
    }

    // --help, --version and a wrong option are answered on the terminal, with
    // no display at all and no window.
    void commandLineOptionsNeedNoDisplay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stdoutStart");
        QTest::addColumn<QString>("stderrStart");
        QTest::addRow("--help") << "--help" << 0 << "Usage: velotra [FILE.txt]" << QString();
        QTest::addRow("--version") << "--version" << 0 << "velotra 1.0" << QString();
        QTest::addRow("unknown option") << "--frobnicate" << 2 << QString() << "velotra: unknown option '--frobnicate'";
    }
    void commandLineOptionsNeedNoDisplay()
    {
        QFETCH(QString, option);
        QFETCH(int, exitCode);
        QFETCH(QString, stdoutStart);
        QFETCH(QString, stderrStart);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));  // a window would fail at once
        p.setProcessEnvironment(env);
        p.start(E2eHarness::binary(), {option});
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), exitCode);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(out.startsWith(stdoutStart), qPrintable(out));
        QVERIFY2(err.startsWith(stderrStart), qPrintable(err));
        if (exitCode == 2)
            QVERIFY2(err.contains(QStringLiteral("Usage: velotra")), qPrintable(err));
    }

    void secondStartExitsAndLeavesOneWindow()
    {
        E2eHarness h;
        RunningProgram first{h.start()};
        QVERIFY(E2eHarness::waitForMainWindow());
        QCOMPARE(E2eHarness::visibleMainWindows().size(), 1);

        // another program's window takes the focus
        QWidget other;
        other.setWindowTitle(QStringLiteral("Other program"));
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(E2eHarness::xdotool({QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")}),
                                  QStringLiteral("Other program"), 5000);

        RunningProgram second{h.start()};
        QVERIFY(second->waitForFinished(10000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QTest::qWait(300);
        QCOMPARE(E2eHarness::visibleMainWindows().size(), 1);  // the second start showed nothing
        QCOMPARE(first->state(), QProcess::Running);

        // the first instance took the request: its window holds the keyboard focus
        QTRY_COMPARE_WITH_TIMEOUT(E2eHarness::xdotool({QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")}),
                                  QStringLiteral("Velotra"), 5000);
    }

    // "velotra notes/a.txt" from another folder: the running editor opens the
    // file that the second start meant, and the second start shows nothing.
    void secondStartWithAFileOpensItInTheRunningEditor()
    {
        E2eHarness h;
        QTemporaryDir work;
        QVERIFY(QDir(work.path()).mkpath(QStringLiteral("notes")));
        const QString content = QStringLiteral("\u0645\u0631\u062D\u0628\u0627 from a second start");
        {
            QFile f(work.path() + QStringLiteral("/notes/a.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content.toUtf8());
        }
        RunningProgram first{h.start()};
        QVERIFY(E2eHarness::waitForMainWindow());

        RunningProgram second{h.start({QStringLiteral("notes/a.txt")}, work.path())};
        QVERIFY(second->waitForFinished(10000));
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(first->state(), QProcess::Running);

        // the running editor's caption names the file, and it holds the focus
        QTRY_COMPARE_WITH_TIMEOUT(E2eHarness::xdotool({QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")}),
                                  QStringLiteral("Velotra - a"), 5000);
        const QString windows = E2eHarness::xdotool(
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Velotra")});
        QCOMPARE(windows.split(u'\n', Qt::SkipEmptyParts).size(), 1);
        QGuiApplication::clipboard()->clear();
        E2eHarness::keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), content, 5000);
    }

    void unsavedTextComesBackAfterAKill()
    {
        E2eHarness h;
        const QString draft = QStringLiteral("\u0643\u062A\u0627\u0628 left over");
        {
            QFile f(h.home.path() + QStringLiteral("/data/vltrsave.dat"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("\xDF\xCA\xC7\xC8 left over\r\n");
        }
        for (int run = 0; run < 2; ++run) {
            RunningProgram p{h.start()};
            QVERIFY(E2eHarness::waitForMainWindow());
            QGuiApplication::clipboard()->clear();
            E2eHarness::keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
            QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), draft, 5000);
            // ended without Exit: the text must still be there for the next run
            p->kill();
            QVERIFY(p->waitForFinished(5000));
        }
    }
};

QTEST_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
