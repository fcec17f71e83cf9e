// Always on top, Transparent, dragging by the background, the tray host's own
// menu and balloons, and Hide where no notification area runs.
#include "ui/editor/EditorBox.h"
#include "ui/shell/Application.h"
#include "ui/shell/MainWindow.h"
#include "ui/editor/EditorController.h"
#include "ui/commands/CommandRegistry.h"
#include "core/document/Document.h"
#include "ui/widgets/LabelButton.h"
#include "ui/shell/TrayIcon.h"
#include "ui/platform/WindowEffects.h"
#include "support/GuiFixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSystemTrayIcon>

namespace {

// One balloon as handed to the observer; equality compares all four fields, so lists of balloons
// can be checked with QCOMPARE.
struct Balloon {
    QString message;
    QString title;
    int icon;
    int timeOut;
    bool operator==(const Balloon& o) const
    {
        return message == o.message && title == o.title && icon == o.icon && timeOut == o.timeOut;
    }
};

// Collects every balloon that TrayIcon shows while the log exists.
struct BalloonLog {
    QList<Balloon> shown;
    BalloonLog()
    {
        // The observer captures this, so the log must stay where it was built; the destructor
        // clears the observer so no later balloon reaches a destroyed log.
        TrayIcon::setBalloonObserver(
            [this](const QString& m, const QString& t, int icon, int ms) { shown << Balloon{m, t, icon, ms}; });
    }
    ~BalloonLog() { TrayIcon::setBalloonObserver({}); }
    QStringList messages() const
    {
        QStringList list;
        for (const Balloon& b : shown)
            list << b.message;
        return list;
    }
};

// Shows and activates the window and waits for both, so keyboard and mouse input in the tests
// reaches it.
void showActive(Application& app)
{
    app.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
    app.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&app.window()));
}

// Reads the stays-on-top flag straight from the window flags, independently of the effects
// object's own state.
bool staysOnTop(const QWidget& w) { return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void sendMouse(QWidget* target, QEvent::Type type, const QPoint& local, Qt::MouseButton button, Qt::MouseButtons held)
{
    // The global position is mapped from the local one at send time, so after the window moves the
    // same local point gives a new global point; sendEvent delivers the event synchronously.
    QMouseEvent e(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

} // namespace

class TestTrayEffects : public QObject {
    Q_OBJECT
private slots:
    void alwaysOnTopTogglesWithCaptionMarkAndBalloon();
    void transparentTogglesOpacityWithoutBalloon();
    void onTopMarkPress_data();
    void onTopMarkPress();
    void onTopSuspender_data();
    void onTopSuspender();
    void draggingTheBackgroundMovesTheWindow();
    void withoutTrayHideOnlyMinimises();
    void trayIconStartsWithTooltipAndIcon();
    void longTextsAreCut();
};

void TestTrayEffects::alwaysOnTopTogglesWithCaptionMarkAndBalloon()
{
    GuiFixture fx;
    BalloonLog balloons;
    Application app;
    app.load(QString());
    showActive(app);
    QAction* aot = app.commands().action(cmd::alwaysOnTop);
    QCOMPARE(aot->text(), QStringLiteral("Always &on top"));

    // The Labelontop button and the action toggle the same state, and the caption, the mark and
    // the window flag follow it.
    app.window().button(QStringLiteral("Labelontop"))->click();
    QVERIFY(app.windowEffects().isOnTop());
    QCOMPARE(aot->text(), QStringLiteral("Not &on top"));
    QVERIFY(app.window().onTopMark()->isVisible());
    QVERIFY(staysOnTop(app.window()));
    QVERIFY(app.window().isVisible());

    aot->trigger();
    QVERIFY(!app.windowEffects().isOnTop());
    QCOMPARE(aot->text(), QStringLiteral("Always &on top"));
    QVERIFY(!app.window().onTopMark()->isVisible());
    QVERIFY(!staysOnTop(app.window()));
    QVERIFY(app.window().isVisible());

    // Each toggle shows one balloon titled Velotra, with icon value 17 and a 30000 ms time-out.
    const QList<Balloon> expected{{QStringLiteral("Always on top: Activated"), QStringLiteral("Velotra"), 17, 30000},
                                  {QStringLiteral("Always on top: Deactivated"), QStringLiteral("Velotra"), 17, 30000}};
    QCOMPARE(balloons.shown, expected);
}

void TestTrayEffects::transparentTogglesOpacityWithoutBalloon()
{
    GuiFixture fx;
    BalloonLog balloons;
    Application app;
    app.load(QString());
    showActive(app);
    QAction* trans = app.commands().action(cmd::transparent);
    QCOMPARE(trans->text(), QStringLiteral("Trans&parent"));

    // Ctrl+T in the editor turns transparency on, setting the opacity to 153/255, which is 0.6.
    QTest::keyClick(app.editor(), Qt::Key_T, Qt::ControlModifier);
    QVERIFY(app.windowEffects().isTransparent());
    QCOMPARE(trans->text(), QStringLiteral("Full O&pacity"));
    QCOMPARE(app.window().windowOpacity(), 153 / 255.0);

    app.window().button(QStringLiteral("Labeltrans"))->click();
    QVERIFY(!app.windowEffects().isTransparent());
    QCOMPARE(trans->text(), QStringLiteral("Trans&parent"));
    QCOMPARE(app.window().windowOpacity(), 1.0);
    // Unlike Always on top, Transparent shows no balloon.
    QVERIFY(balloons.shown.isEmpty());
}

void TestTrayEffects::onTopMarkPress_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("buttonEnabled");
    QTest::addColumn<bool>("stillOnTop");
    QTest::addColumn<int>("beeps");
    // Left and middle presses on the mark turn on-top off, and a right press leaves it on; with
    // Labelontop disabled, a left press only beeps.
    QTest::addRow("left") << Qt::LeftButton << true << false << 0;
    QTest::addRow("middle") << Qt::MiddleButton << true << false << 0;
    QTest::addRow("right") << Qt::RightButton << true << true << 0;
    QTest::addRow("left, Labelontop disabled") << Qt::LeftButton << false << true << 1;
}

void TestTrayEffects::onTopMarkPress()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, buttonEnabled);
    QFETCH(bool, stillOnTop);
    QFETCH(int, beeps);
    GuiFixture fx;
    Application app;
    app.load(QString());
    showActive(app);
    app.commands().run(cmd::alwaysOnTop);
    QTRY_VERIFY(app.window().onTopMark()->isVisible());
    // The mark's press is refused while its button is disabled.
    app.window().button(QStringLiteral("Labelontop"))->setEnabled(buttonEnabled);
    QTest::mousePress(app.window().onTopMark(), button);
    QCOMPARE(app.windowEffects().isOnTop(), stillOnTop);
    QCOMPARE(fx.prompter.beeps, beeps);
}

void TestTrayEffects::onTopSuspender_data()
{
    QTest::addColumn<bool>("byCommand");
    QTest::addColumn<bool>("onTopBefore");
    QTest::addColumn<QStringList>("balloonTexts");
    // byCommand chooses between toggling through the Always on top command and the quiet way; only
    // a command toggle while on top shows balloons, first off and then on.
    QTest::addRow("quiet, on top") << false << true << QStringList();
    QTest::addRow("quiet, not on top") << false << false << QStringList();
    QTest::addRow("by command, on top")
        << true << true
        << QStringList{QStringLiteral("Always on top: Deactivated"), QStringLiteral("Always on top: Activated")};
    QTest::addRow("by command, not on top") << true << false << QStringList();
}

void TestTrayEffects::onTopSuspender()
{
    QFETCH(bool, byCommand);
    QFETCH(bool, onTopBefore);
    QFETCH(QStringList, balloonTexts);
    GuiFixture fx;
    Application app;
    app.load(QString());
    showActive(app);
    if (onTopBefore)
        app.commands().run(cmd::alwaysOnTop);
    // The log starts after the set-up, so only the suspender's balloons are counted.
    BalloonLog balloons;
    {
        std::function<void()> toggle;
        if (byCommand)
            toggle = [&app] { app.commands().run(cmd::alwaysOnTop); };
        // While the suspender lives, the window loses its stays-on-top flag but stays visible;
        // leaving the block restores the earlier state.
        OnTopSuspender dialog(app.windowEffects(), toggle);
        QVERIFY(!staysOnTop(app.window()));
        QVERIFY(app.window().isVisible());
        // the quiet way leaves the setting, its caption and mark alone
        QCOMPARE(app.windowEffects().isOnTop(), onTopBefore && !byCommand);
    }
    // After the block, the flag, the setting and the caption all match the state before it,
    // whichever way was used.
    QCOMPARE(staysOnTop(app.window()), onTopBefore);
    QCOMPARE(app.windowEffects().isOnTop(), onTopBefore);
    QCOMPARE(app.commands().action(cmd::alwaysOnTop)->text(),
             onTopBefore ? QStringLiteral("Not &on top") : QStringLiteral("Always &on top"));
    QCOMPARE(balloons.messages(), balloonTexts);
}

void TestTrayEffects::draggingTheBackgroundMovesTheWindow()
{
    GuiFixture fx;
    Application app;
    app.load(QString());
    showActive(app);
    // A known start for the arithmetic: each move adds its offset from the press point to (40,
    // 30).
    app.window().move(40, 30);
    QTRY_COMPARE(app.window().pos(), QPoint(40, 30));
    QWidget* background = app.window().centralWidget();
    const QPoint grip(10, 150);  // left margin beside the editor: plain background
    // The grip must be bare background, because a child widget there would take the press.
    QCOMPARE(background->childAt(grip), nullptr);

    // The press switches the cursor to a closed hand.
    sendMouse(background, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(background->cursor().shape(), Qt::ClosedHandCursor);
    // moves are measured from the press: the point under the mouse stays under it
    sendMouse(background, QEvent::MouseMove, grip + QPoint(25, 10), Qt::NoButton, Qt::LeftButton);
    // (40, 30) + (25, 10) = (65, 40).
    QTRY_COMPARE(app.window().pos(), QPoint(65, 40));
    // The widget has already moved by (25, 10), so this local point lies (55, 35) from the press
    // point on screen, and the window goes to (40 + 55, 30 + 35) = (95, 65).
    sendMouse(background, QEvent::MouseMove, grip + QPoint(55, 35) - QPoint(25, 10), Qt::NoButton, Qt::LeftButton);
    QTRY_COMPARE(app.window().pos(), QPoint(95, 65));
    sendMouse(background, QEvent::MouseButtonRelease, grip, Qt::LeftButton, Qt::NoButton);
    // Releasing the button brings back the open hand.
    QCOMPARE(background->cursor().shape(), Qt::OpenHandCursor);

    // a move without the left button leaves the window where it is and
    // updates the on-top button's tooltip
    app.windowEffects().setOnTop(true);
    // Without the left button the window stays at (95, 65), but the move refreshes Labelontop's
    // tooltip from the on-top state.
    sendMouse(background, QEvent::MouseMove, grip + QPoint(100, 0), Qt::NoButton, Qt::NoButton);
    QCOMPARE(app.window().pos(), QPoint(95, 65));
    QCOMPARE(app.window().button(QStringLiteral("Labelontop"))->toolTip(), QStringLiteral("Not on top"));
    app.windowEffects().setOnTop(false);
    sendMouse(background, QEvent::MouseMove, grip, Qt::NoButton, Qt::NoButton);
    QCOMPARE(app.window().button(QStringLiteral("Labelontop"))->toolTip(), QStringLiteral("Always on top"));
}

void TestTrayEffects::withoutTrayHideOnlyMinimises()
{
    // The test only applies where no notification area runs.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QSKIP("a notification area runs on this display");
    GuiFixture fx;
    BalloonLog balloons;
    Application app;
    app.load(QString());
    showActive(app);
    QVERIFY(!app.canHideToTray());

    // Label10 acts on press, so its pressed signal is emitted with the button held down instead of
    // sending a full click.
    app.window().button(QStringLiteral("Label10"))->setDown(true);  // the Hide button acts on the press
    emit app.window().button(QStringLiteral("Label10"))->pressed();
    QVERIFY(app.window().isMinimized());
    QVERIFY(app.window().isVisible());  // still on the task bar: there is no tray to return from
    // Minimising in place of hiding shows exactly this one balloon.
    QCOMPARE(balloons.messages(), QStringList{QStringLiteral("You can use some features here.")});

    // Show/Hide restores the minimised window.
    app.commands().run(cmd::showOrHide);
    QVERIFY(!app.window().isMinimized());
    QVERIFY(app.window().isVisible());
}

void TestTrayEffects::trayIconStartsWithTooltipAndIcon()
{
    GuiFixture fx;
    Application app;
    // No tray icon exists before load(), and none remains after exit().
    QVERIFY(!app.trayIcon());
    app.load(QString());
    QVERIFY(app.trayIcon());
    QCOMPARE(app.trayIcon()->toolTip(), QStringLiteral("Velotra"));
    QCOMPARE(app.trayIcon()->systemTrayIcon()->toolTip(), QStringLiteral("Velotra"));
    // The tray uses the same icon as the window, compared by cache key.
    QCOMPARE(app.trayIcon()->icon().cacheKey(), app.window().windowIcon().cacheKey());
    app.exit();
    QVERIFY(!app.trayIcon());
}

void TestTrayEffects::longTextsAreCut()
{
    BalloonLog balloons;
    // A standalone TrayIcon outside any Application is enough to test the length cuts.
    TrayIcon tray;
    tray.setToolTip(QString(200, u'x'));
    // A 200-character tooltip is cut to 128.
    QCOMPARE(tray.toolTip().size(), 128);
    tray.showBalloon(QString(300, u'm'), QString(80, u't'), TrayIcon::BalloonWarning, 5000);
    QCOMPARE(balloons.shown.size(), 1);
    // The message is cut from 300 to 256 and the title from 80 to 64; BalloonWarning reaches the
    // observer as 2, and the time-out arrives unchanged.
    QCOMPARE(balloons.shown.first().message.size(), 256);
    QCOMPARE(balloons.shown.first().title.size(), 64);
    QCOMPARE(balloons.shown.first().icon, 2);
    QCOMPARE(balloons.shown.first().timeOut, 5000);
}

QTEST_MAIN(TestTrayEffects)
#include "tst_tray_effects.moc"
