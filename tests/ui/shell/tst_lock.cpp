// Lock and Unlock of the main window: what disappears, what stays usable,
// and the refusal to close while locked.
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
#include <QComboBox>
#include <QLabel>
#include <QMenu>

namespace {

// Collects the text of every tray balloon shown while it lives, so a test can tell whether hiding
// the window announced itself. The destructor hands back an empty observer, so the lambda that
// captures this is not called after the log is gone.
struct BalloonLog {
    QStringList messages;
    BalloonLog()
    {
        TrayIcon::setBalloonObserver([this](const QString& m, const QString&, int, int) { messages << m; });
    }
    ~BalloonLog() { TrayIcon::setBalloonObserver({}); }
};

// Shows the window and waits until it is both exposed and active. A failed QVERIFY here records
// the failure and returns from this helper only, so the calling test still runs its own checks.
void showActive(Application& app)
{
    app.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
    app.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&app.window()));
}

} // namespace

class TestLock : public QObject {
    Q_OBJECT
private slots:
    void f11LocksAndUnlocks();
    void lockedMenusAreDisabledButLockHideAndShowHide();
    void closingWhileLockedIsRefused();
    void unlockMarkPress_data();
    void unlockMarkPress();
    void lockHidesKeyboardAndFavourites();
    void hideWhileLockedShowsNoBalloonAndShowHideStillWorks();
};

// F11 sent to the editor locks the window and F11 sent to the window unlocks it. While locked, the
// cover widget named Image1 must fill the background and lie over the editor and the favourites,
// with the title label and the unlock mark on top of it. After unlocking, everything comes back,
// including the text and the focus.
void TestLock::f11LocksAndUnlocks()
{
    GuiFixture fx;
    Application app;
    app.load(QString());
    showActive(app);
    app.editor()->SetText(QStringLiteral("private words\r\nsecond line"));
    app.editor()->setFocus();
    QWidget* background = app.window().centralWidget();

    QTest::keyClick(app.editor(), Qt::Key_F11);
    QVERIFY(app.isLocked());
    QCOMPARE(app.commands().action(cmd::lock)->text(), QStringLiteral("Un&lock"));
    QVERIFY(!app.editor()->isVisible());
    QVERIFY(!app.editor()->isEnabled());
    QVERIFY(app.window().unlockMark()->isVisible());
    QVERIFY(!app.window().quickFavorites()->isEnabled());
    QVERIFY(!app.window().memoryMark()->isVisible());
    // childAt returns the topmost child at a point, so finding Image1 at the centres of the editor
    // and the favourites shows the cover lies above them, not just beside them.
    QCOMPARE(app.window().findChild<QWidget*>(QStringLiteral("Image1"))->geometry(), background->rect());
    // the cover is what the window shows where the editor was
    QCOMPARE(background->childAt(app.editor()->geometry().center()), app.window().findChild<QWidget*>(QStringLiteral("Image1")));
    QCOMPARE(background->childAt(app.window().quickFavorites()->geometry().center()), app.window().findChild<QWidget*>(QStringLiteral("Image1")));
    // the title label and the unlock mark stay above it
    QCOMPARE(background->childAt(app.window().titleLabel()->geometry().center()), app.window().titleLabel());
    QCOMPARE(background->childAt(app.window().unlockMark()->geometry().center()), app.window().unlockMark());

    // The second F11 goes to the window because the editor is now hidden and disabled, so
    // unlocking must not depend on the editor holding the focus.
    QTest::keyClick(&app.window(), Qt::Key_F11);
    QVERIFY(!app.isLocked());
    QCOMPARE(app.commands().action(cmd::lock)->text(), QStringLiteral("&Lock"));
    QVERIFY(app.editor()->isVisible());
    QVERIFY(app.editor()->isEnabled());
    QVERIFY(!app.window().unlockMark()->isVisible());
    QVERIFY(app.window().quickFavorites()->isEnabled());
    QCOMPARE(app.window().findChild<QWidget*>(QStringLiteral("Image1"))->y(), 300);
    // The topmost widget at the editor's centre is a child of the editor, so the check goes
    // through parentWidget rather than comparing with the editor itself.
    QCOMPARE(background->childAt(app.editor()->geometry().center())->parentWidget(), app.editor());
    // Locking only hides the text: the CRLF line break and both lines come back unchanged.
    QCOMPARE(app.editor()->Text(), QStringLiteral("private words\r\nsecond line"));
    // Focus returns through the event loop, so this is retried rather than checked at once.
    QTRY_COMPARE(QApplication::focusWidget(), app.editor());
}

// After Lock, every registered command is visited. Submenus and separators are skipped, the three
// named commands must stay enabled, and any other command must be disabled, with its name printed
// on failure.
void TestLock::lockedMenusAreDisabledButLockHideAndShowHide()
{
    GuiFixture fx;
    Application app;
    app.load(QString());
    showActive(app);
    app.editor()->SetText(QStringLiteral("two\r\nlines"));
    app.commands().run(cmd::lock);
    const QStringList stayEnabled{QStringLiteral("mnulock"), QStringLiteral("mnumtt"), QStringLiteral("mnusmp")};
    for (const QString& name : app.commands().names()) {
        QAction* a = app.commands().action(name);
        if (a->menu() || a->isSeparator())
            continue;
        if (stayEnabled.contains(name))
            QVERIFY2(a->isEnabled(), qPrintable(name));
        else
            QVERIFY2(!a->isEnabled(), qPrintable(name + QStringLiteral(" is enabled while locked")));
    }
    QVERIFY(!app.window().onTopMark()->isVisible());
}

// Close on a locked window returns false and shows one titled warning, and the program does not
// start ending. After unlocking, the same close ends the program, and a message count still at 1
// shows that no second warning appeared.
void TestLock::closingWhileLockedIsRefused()
{
    GuiFixture fx;
    Application app;
    app.load(QString());
    showActive(app);
    app.commands().run(cmd::lock);
    QVERIFY(!app.window().close());
    QVERIFY(app.window().isVisible());
    QVERIFY(!app.isEnding());
    QCOMPARE(fx.prompter.messages(), QStringList{QStringLiteral("Sorry, You must unlock Velotra.")});
    QCOMPARE(fx.prompter.lastMessage().title, QStringLiteral("Exit"));
    QCOMPARE(fx.prompter.lastMessage().icon, QMessageBox::Warning);
    QVERIFY(app.isLocked());

    // unlocked, closing runs Exit, which ends the program
    app.commands().run(cmd::lock);
    app.window().close();
    QVERIFY(app.isEnding());
    QCOMPARE(fx.prompter.messages().size(), 1);
}

// A left or middle press on the unlock mark unlocks with no beep. A right press, or a left press
// while the Lock command is disabled, beeps once and leaves the window locked.
void TestLock::unlockMarkPress_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("lockEnabled");
    QTest::addColumn<bool>("unlocks");
    QTest::addColumn<int>("beeps");
    QTest::addRow("left") << Qt::LeftButton << true << true << 0;
    QTest::addRow("middle") << Qt::MiddleButton << true << true << 0;
    QTest::addRow("right") << Qt::RightButton << true << false << 1;
    QTest::addRow("left, Lock disabled") << Qt::LeftButton << false << false << 1;
}

void TestLock::unlockMarkPress()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, lockEnabled);
    QFETCH(bool, unlocks);
    QFETCH(int, beeps);
    GuiFixture fx;
    Application app;
    app.load(QString());
    showActive(app);
    app.commands().run(cmd::lock);
    // The command's enabled state is set only after locking, so the last row tests a press on the
    // mark while Lock is already disabled.
    app.commands().action(cmd::lock)->setEnabled(lockEnabled);
    QTest::mousePress(app.window().unlockMark(), button);
    QCOMPARE(app.isLocked(), !unlocks);
    QCOMPARE(fx.prompter.beeps, beeps);
}

// Three top-level widgets are shown before locking. Those named Form5 and Form4 must be hidden by
// Lock, while Form11 shows that other windows are left alone.
void TestLock::lockHidesKeyboardAndFavourites()
{
    GuiFixture fx;
    Application app;
    app.load(QString());
    showActive(app);
    QWidget keyboard;
    keyboard.setObjectName(QStringLiteral("Form5"));
    QWidget favourites;
    favourites.setObjectName(QStringLiteral("Form4"));
    QWidget other;
    other.setObjectName(QStringLiteral("Form11"));
    for (QWidget* w : {&keyboard, &favourites, &other})
        w->show();
    app.commands().run(cmd::lock);
    QVERIFY(!keyboard.isVisible());
    QVERIFY(!favourites.isVisible());
    QVERIFY(other.isVisible());
}

// Hide while locked must put the window away silently. Show-or-hide must still bring it back,
// without beeping and without unlocking. Once unlocked, the same Hide shows exactly one balloon.
void TestLock::hideWhileLockedShowsNoBalloonAndShowHideStillWorks()
{
    GuiFixture fx;
    BalloonLog balloons;
    Application app;
    app.load(QString());
    showActive(app);
    app.commands().run(cmd::lock);
    app.commands().runIfEnabled(cmd::hide);
    QVERIFY(balloons.messages.isEmpty());
    // The test accepts either a minimised window or a hidden one as the result of Hide.
    QVERIFY(app.window().isMinimized() || !app.window().isVisible());
    app.commands().runIfEnabled(cmd::showOrHide);
    QVERIFY(app.window().isVisible());
    QVERIFY(!app.window().isMinimized());
    QVERIFY(app.isLocked());
    QCOMPARE(fx.prompter.beeps, 0);

    app.commands().run(cmd::lock);
    app.commands().runIfEnabled(cmd::hide);
    QCOMPARE(balloons.messages, QStringList{QStringLiteral("You can use some features here.")});
}

QTEST_MAIN(TestLock)
#include "tst_lock.moc"
