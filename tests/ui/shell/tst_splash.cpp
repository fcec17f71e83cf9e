// The splash's last second, and what start-up has to say while the splash,
// above every window, is up.
#include "support/GuiFixture.h"

#include "ui/editor/EditorController.h"
#include "ui/shell/Application.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/SplashWindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QTime>
#include <QTimer>

#include <memory>

namespace {

// Notes, for each message box, whether the splash was still up and whether the
// main window was there to be used.
class SplashWatch : public ScriptedPrompter {
public:
    struct Seen {
        QString text;
        bool splashVisible;
        bool mainUsable;
    };
    SplashWindow* splash = nullptr;
    QList<Seen> seen;

    QMessageBox::StandardButton message(const PromptRequest& request) override
    {
        const MainWindow* main = splash ? splash->mainWindow() : nullptr;
        seen.append({request.text, splash && splash->isVisible(), main && main->isVisible() && main->isEnabled()});
        return ScriptedPrompter::message(request);
    }
};

} // namespace

class TestSplash : public QObject {
    Q_OBJECT
private slots:
    void lastWaitLastsASecond();
    void startUpMessagesAreNotHiddenUnderTheSplash_data();
    void startUpMessagesAreNotHiddenUnderTheSplash();
};

void TestSplash::lastWaitLastsASecond()
{
    GuiFixture fx;
    std::unique_ptr<Application> program;
    SplashWindow splash(
        [&program] {
            program = std::make_unique<Application>();
            program->load(QString());
            return &program->window();
        },
        {});
    splash.start();
    for (int tick = 1; tick <= 8; ++tick)
        splash.tick();

    // Finish just before a whole second of the clock: a wait counted in the
    // time of day's rounded seconds would end after about half a second.
    QElapsedTimer guard;
    guard.start();
    while (QTime::currentTime().msec() < 920 && guard.elapsed() < 1500)
        QThread::msleep(1);
    bool disabledLate = false;
    bool splashLate = false;
    QTimer::singleShot(900, [&] {
        disabledLate = !splash.mainWindow()->isEnabled();
        splashLate = splash.isVisible();
    });
    QElapsedTimer took;
    took.start();
    splash.tick();
    const qint64 ms = took.elapsed();
    QVERIFY2(ms >= 1000, qPrintable(QString::number(ms)));
    QVERIFY2(ms < 3000, qPrintable(QString::number(ms)));
    // the main window waits, disabled, under the splash for the whole second
    QVERIFY(disabledLate);
    QVERIFY(splashLate);
    QVERIFY(splash.mainWindow()->isEnabled());
    QVERIFY(!splash.isVisible());
}

void TestSplash::startUpMessagesAreNotHiddenUnderTheSplash_data()
{
    QTest::addColumn<QString>("file");       // made in the program folder and named on the command line
    QTest::addColumn<bool>("askWhileBuilding");  // a Yes/No question while the windows are built
    QTest::addColumn<QStringList>("messages");
    QTest::addRow("file over the limit") << "note.txt" << false << QStringList{QStringLiteral("Sorry, 'note' is too large.")};
    QTest::addRow("folder named like a text file") << "folder.txt/" << false << QStringList{};
    QTest::addRow("question while building") << "" << true << QStringList{QStringLiteral("Go on?")};
}

void TestSplash::startUpMessagesAreNotHiddenUnderTheSplash()
{
    QFETCH(QString, file);
    QFETCH(bool, askWhileBuilding);
    QFETCH(QStringList, messages);
    GuiFixture fx;
    SplashWatch watch;
    QString commandLine;
    if (file.endsWith(u'/')) {
        commandLine = fx.path(file.chopped(1));
        QVERIFY(QDir().mkpath(commandLine));
    } else if (!file.isEmpty()) {
        commandLine = fx.writeBytes(file, QByteArray(32001, 'a'));
    }
    if (askWhileBuilding)
        watch.answer(QMessageBox::Yes);
    std::unique_ptr<Application> program;
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    SplashWindow splash(
        [&] {
            program = std::make_unique<Application>();
            program->load(commandLine);
            if (askWhileBuilding)
                answer = MsgBox(QStringLiteral("Go on?"), QStringLiteral("Velotra"), QMessageBox::Question,
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            return &program->window();
        },
        {});
    watch.splash = &splash;
    splash.start();
    for (int tick = 1; tick <= 9; ++tick)
        splash.tick();

    QVERIFY(!watch.unexpected);
    QVERIFY2(!watch.seen.isEmpty(), "start-up said nothing");
    for (const SplashWatch::Seen& seen : std::as_const(watch.seen)) {
        QVERIFY2(!seen.splashVisible, qPrintable(seen.text));
        // a message that needs no answer waits until the window can be used
        if (!askWhileBuilding)
            QVERIFY2(seen.mainUsable, qPrintable(seen.text));
    }
    if (!messages.isEmpty()) {
        QStringList texts;
        for (const SplashWatch::Seen& seen : std::as_const(watch.seen))
            texts << seen.text;
        QCOMPARE(texts, messages);
    } else {
        QVERIFY2(watch.seen.first().text.contains(QStringLiteral("folder")), qPrintable(watch.seen.first().text));
    }
    if (askWhileBuilding)
        QCOMPARE(answer, QMessageBox::Yes);
    // the start went on to the end: the main window is shown and usable
    QVERIFY(splash.mainWindow()->isVisible());
    QVERIFY(splash.mainWindow()->isEnabled());
    QCOMPARE(&prompter(), static_cast<Prompter*>(&watch));
}

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
