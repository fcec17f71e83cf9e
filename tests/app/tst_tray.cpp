// The tray icon in a real notification area: Debian's trayer runs beside the
// program on the test display.
#include "ui/editor/EditorBox.h"
#include "ui/shell/Form20.h"
#include "ui/shell/Tray.h"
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
    // Looks the widget up by Qt's internal class name and returns the first visible one. nullptr
    // means no icon is embedded, either not yet or no longer.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qstrcmp(w->metaObject()->className(), "QSystemTrayIconSys") == 0 && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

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
    QProcess m_trayer;
};

// Starts a private trayer panel and waits until Qt sees a notification area. If trayer is missing,
// the whole run fails instead of being skipped.
void TestTray::initTestCase()
{
    const QString trayer = QStandardPaths::findExecutable(QStringLiteral("trayer"));
    if (trayer.isEmpty())
        QFAIL("trayer is not installed (Debian package trayer)");
    // If another notification area were already running, the icon could embed there instead of in
    // trayer, so this is checked before trayer starts.
    QVERIFY2(!QSystemTrayIcon::isSystemTrayAvailable(), "another notification area already runs on this display");
    m_trayer.setProgram(trayer);
    m_trayer.setArguments({QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                           QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                           QStringLiteral("--width"), QStringLiteral("120"), QStringLiteral("--heighttype"),
                           QStringLiteral("pixel"), QStringLiteral("--height"), QStringLiteral("32"),
                           QStringLiteral("--SetDockType"), QStringLiteral("false")});
    // Forwarded channels send trayer's own output into the test log.
    m_trayer.setProcessChannelMode(QProcess::ForwardedChannels);
    m_trayer.start();
    QVERIFY2(m_trayer.waitForStarted(5000), qPrintable(m_trayer.errorString()));
    // Tray availability can lag behind the process start, so this polls for up to 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);
}

// Terminates trayer, kills it if it has not exited after 5 seconds, then waits briefly so the
// process does not outlive the test.
void TestTray::cleanupTestCase()
{
    if (m_trayer.state() == QProcess::NotRunning)
        return;
    m_trayer.terminate();
    if (!m_trayer.waitForFinished(5000))
        m_trayer.kill();
    m_trayer.waitForFinished(2000);
}

// The icon counts as embedded once a visible QSystemTrayIconSys widget exists and the icon reports
// a non-empty geometry.
void TestTray::iconIsShownInTheTray()
{
    GuiFixture fx;
    Form20 form;
    form.Load(QString());
    form.show();
    QVERIFY(form.SysTray);
    QTRY_VERIFY(form.SysTray->IconShown());
    QVERIFY(CanHideToTray(form));
    // embedded: the notification area gave the icon a place on the screen
    QTRY_VERIFY_WITH_TIMEOUT(embeddedIconWidget() != nullptr, 10000);
    QTRY_VERIFY(!form.SysTray->icon()->geometry().isEmpty());
    QCOMPARE(form.SysTray->icon()->toolTip(), QStringLiteral("Velotra"));
}

// Hides the window to the tray, then runs Show/Hide twice: it brings back a hidden window and
// hides a shown one. CanHideToTray must be true before mnumtt runs.
void TestTray::hideThenShowHideBringsTheWindowBack()
{
    GuiFixture fx;
    Form20 form;
    form.Load(QString());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(CanHideToTray(form));

    form.runIfEnabled(QStringLiteral("mnumtt"));
    QTRY_VERIFY(!form.isVisible());
    QVERIFY(form.SysTray->IconShown());

    form.runIfEnabled(QStringLiteral("mnusmp"));
    QVERIFY(form.isVisible());
    QVERIFY(!form.isMinimized());
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(form.isActiveWindow());

    // Show/Hide on a shown window hides it
    form.runIfEnabled(QStringLiteral("mnusmp"));
    QTRY_VERIFY(!form.isVisible());
    // The fixture must have counted no beep over the whole sequence of commands.
    QCOMPARE(fx.prompter.beeps, 0);
}

void TestTray::doubleClickOnTheIconBringsTheWindowBack()
{
    GuiFixture fx;
    Form20 form;
    form.Load(QString());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(embeddedIconWidget() != nullptr);
    form.runCommand(QStringLiteral("mnumtt"));
    QTRY_VERIFY(!form.isVisible());

    QWidget* icon = embeddedIconWidget();
    QVERIFY(icon);
    // The double click goes to the embedded icon widget itself; the window comes back visible and
    // not minimised.
    QTest::mouseDClick(icon, Qt::LeftButton);
    QTRY_VERIFY(form.isVisible());
    QVERIFY(!form.isMinimized());
}

void TestTray::rightClickShowsTheTrayMenuWithShowHideInBold()
{
    GuiFixture fx;
    Form20 form;
    form.Load(QString());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(embeddedIconWidget() != nullptr);

    QMenu* trayMenu = form.menu(QStringLiteral("mnutray"));
    // A right-button press on the icon opens the tray menu. Its default action, which Qt draws in
    // bold, must be the Show/Hide item.
    QTest::mousePress(embeddedIconWidget(), Qt::RightButton);
    QTRY_VERIFY(trayMenu->isVisible());
    QCOMPARE(trayMenu->defaultAction(), form.item(QStringLiteral("mnusmp")));
    QCOMPARE(trayMenu->defaultAction()->text(), QStringLiteral("&Show/Hide Velotra"));
    trayMenu->close();
    QVERIFY(form.isVisible());
}

// ExitCommand leaves SysTray null, and the embedded widget then disappears from the notification
// area.
void TestTray::exitRemovesTheIcon()
{
    GuiFixture fx;
    Form20 form;
    form.Load(QString());
    form.show();
    QTRY_VERIFY(embeddedIconWidget() != nullptr);
    form.ExitCommand();
    QVERIFY(!form.SysTray);
    QTRY_VERIFY(embeddedIconWidget() == nullptr);
}

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
