// The tray icon in a real notification area: Debian's trayer runs beside the
// program on the test display.
#include "ui/editor/EditorBox.h"
#include "ui/shell/Application.h"
#include "ui/shell/MainWindow.h"
#include "ui/editor/EditorController.h"
#include "ui/commands/CommandRegistry.h"
#include "core/document/Document.h"
#include "ui/shell/TrayIcon.h"
#include "support/GuiFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>

namespace {

// Qt's own widget that sits in an XEmbed notification area.
QWidget* embeddedIconWidget()
{
    // Scans top-level widgets by class name and returns the first visible one, or null while the
    // icon is not yet embedded.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qstrcmp(w->metaObject()->className(), "QSystemTrayIconSys") == 0 && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

// One trayer process serves the whole test case, so every test finds a notification area; each
// test still builds its own fixture and Application.
class TestTray : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void iconIsShownInTheTray();
    void hideThenShowHideBringsTheWindowBack();
    void doubleClickOnTheIconBringsTheWindowBack();
    void rightClickShowsTheTrayMenuWithShowHideInBold();
    void exitRemovesTheIcon();

private:
    // The trayer process, started in initTestCase and stopped in cleanupTestCase.
    QProcess m_trayer;
};

void TestTray::initTestCase()
{
    const QString trayer = QStandardPaths::findExecutable(QStringLiteral("trayer"));
    // Fails rather than skips, because without trayer these tests would check nothing.
    if (trayer.isEmpty())
        QFAIL("trayer is not installed (Debian package trayer)");
    // The test requires that no notification area runs before trayer starts, so the icons can only
    // land in trayer.
    QVERIFY2(!QSystemTrayIcon::isSystemTrayAvailable(), "another notification area already runs on this display");
    m_trayer.setProgram(trayer);
    // Places a 120 by 32 pixel area at the top edge, aligned right.
    m_trayer.setArguments({QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                           QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                           QStringLiteral("--width"), QStringLiteral("120"), QStringLiteral("--heighttype"),
                           QStringLiteral("pixel"), QStringLiteral("--height"), QStringLiteral("32"),
                           QStringLiteral("--SetDockType"), QStringLiteral("false")});
    // Trayer's own output goes to the test's output, where it can be read when something fails.
    m_trayer.setProcessChannelMode(QProcess::ForwardedChannels);
    m_trayer.start();
    QVERIFY2(m_trayer.waitForStarted(5000), qPrintable(m_trayer.errorString()));
    // The area registers asynchronously; this waits up to 10 seconds for Qt to see it.
    QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);
}

void TestTray::cleanupTestCase()
{
    // There is nothing to stop if trayer never started or has already ended.
    if (m_trayer.state() == QProcess::NotRunning)
        return;
    // Asks trayer to end, kills it if it is still running after 5 seconds, then waits up to 2 more
    // seconds for it to finish.
    m_trayer.terminate();
    if (!m_trayer.waitForFinished(5000))
        m_trayer.kill();
    m_trayer.waitForFinished(2000);
}

void TestTray::iconIsShownInTheTray()
{
    GuiFixture fx;
    Application app;
    app.load(QString());
    app.window().show();
    QVERIFY(app.trayIcon());
    // The icon appears once the program is loaded and its window shown; both this and
    // canHideToTray depend on the running area.
    QTRY_VERIFY(app.trayIcon()->isShown());
    QVERIFY(app.canHideToTray());
    // embedded: the notification area gave the icon a place on the screen
    QTRY_VERIFY_WITH_TIMEOUT(embeddedIconWidget() != nullptr, 10000);
    // A non-empty geometry means the area has placed the icon on the screen.
    QTRY_VERIFY(!app.trayIcon()->systemTrayIcon()->geometry().isEmpty());
    QCOMPARE(app.trayIcon()->systemTrayIcon()->toolTip(), QStringLiteral("Velotra"));
}

void TestTray::hideThenShowHideBringsTheWindowBack()
{
    GuiFixture fx;
    Application app;
    app.load(QString());
    app.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
    QTRY_VERIFY(app.canHideToTray());

    // Hide leaves the icon in the tray, so the window can be brought back from it.
    app.commands().runIfEnabled(cmd::hide);
    QTRY_VERIFY(!app.window().isVisible());
    QVERIFY(app.trayIcon()->isShown());

    // From the hidden state, Show/Hide must bring back a window that is visible, not minimised and
    // active.
    app.commands().runIfEnabled(cmd::showOrHide);
    QVERIFY(app.window().isVisible());
    QVERIFY(!app.window().isMinimized());
    QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
    QTRY_VERIFY(app.window().isActiveWindow());

    // Show/Hide on a shown window hides it
    app.commands().runIfEnabled(cmd::showOrHide);
    QTRY_VERIFY(!app.window().isVisible());
    // No beep, since each command was enabled when it ran.
    QCOMPARE(fx.prompter.beeps, 0);
}

void TestTray::doubleClickOnTheIconBringsTheWindowBack()
{
    GuiFixture fx;
    Application app;
    app.load(QString());
    app.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
    QTRY_VERIFY(embeddedIconWidget() != nullptr);
    app.commands().run(cmd::hide);
    QTRY_VERIFY(!app.window().isVisible());

    QWidget* icon = embeddedIconWidget();
    QVERIFY(icon);
    // A left double click on the embedded widget itself stands in for the user's double click on
    // the icon.
    QTest::mouseDClick(icon, Qt::LeftButton);
    QTRY_VERIFY(app.window().isVisible());
    QVERIFY(!app.window().isMinimized());
}

void TestTray::rightClickShowsTheTrayMenuWithShowHideInBold()
{
    GuiFixture fx;
    Application app;
    app.load(QString());
    app.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
    QTRY_VERIFY(embeddedIconWidget() != nullptr);

    QMenu* trayMenu = app.commands().menu(cmd::trayMenu);
    // A right press on the embedded icon opens the tray menu.
    QTest::mousePress(embeddedIconWidget(), Qt::RightButton);
    QTRY_VERIFY(trayMenu->isVisible());
    // The default action is the one a menu draws in bold.
    QCOMPARE(trayMenu->defaultAction(), app.commands().action(cmd::showOrHide));
    QCOMPARE(trayMenu->defaultAction()->text(), QStringLiteral("&Show/Hide Velotra"));
    trayMenu->close();
    QVERIFY(app.window().isVisible());
}

void TestTray::exitRemovesTheIcon()
{
    GuiFixture fx;
    Application app;
    app.load(QString());
    app.window().show();
    QTRY_VERIFY(embeddedIconWidget() != nullptr);
    // exit() removes the tray icon object at once, while its embedded widget goes away later,
    // hence the wait.
    app.exit();
    QVERIFY(!app.trayIcon());
    QTRY_VERIFY(embeddedIconWidget() == nullptr);
}

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
