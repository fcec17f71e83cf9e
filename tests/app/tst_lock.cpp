// Lock and Unlock of the main window: what disappears, what stays usable,
// and the refusal to close while locked.
#include "ui/editor/EditorBox.h"
#include "ui/shell/Form20.h"
#include "ui/shell/Lock.h"
#include "ui/shell/Tray.h"
#include "support/GuiFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>

namespace {

// Records the text of each tray balloon while it lives. The destructor removes the observer, so
// the captured this is not used after the log is gone.
struct BalloonLog {
    QStringList messages;
    BalloonLog()
    {
        frmSysTray::SetBalloonObserver([this](const QString& m, const QString&, int, int) { messages << m; });
    }
    ~BalloonLog() { frmSysTray::SetBalloonObserver({}); }
};

// Waits until the form is exposed and active, so key and focus checks act on a real active window.
// QVERIFY returns from this helper only.
void showActive(Form20& form)
{
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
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

// F11 on the editor locks and F11 on the window unlocks. While locked, Image1 covers the whole
// central widget above the editor and product box, with the title label and Image6 on top of it.
// Unlocking moves Image1 back to y 300 and keeps the text. Focus is checked with QTRY_COMPARE
// because it may return later.
void TestLock::f11LocksAndUnlocks()
{
    GuiFixture fx;
    Form20 form;
    form.Load(QString());
    showActive(form);
    form.Text1->SetText(QStringLiteral("private words\r\nsecond line"));
    form.Text1->setFocus();
    QWidget* background = form.centralWidget();

    QTest::keyClick(form.Text1, Qt::Key_F11);
    QVERIFY(IsLocked(form));
    QCOMPARE(form.item(QStringLiteral("mnulock"))->text(), QStringLiteral("Un&lock"));
    QVERIFY(!form.Text1->isVisible());
    QVERIFY(!form.Text1->isEnabled());
    QVERIFY(form.Image6->isVisible());
    QVERIFY(!form.cboProducts->isEnabled());
    QVERIFY(!form.Picture1->isVisible());
    QCOMPARE(form.Image1->geometry(), background->rect());
    // the cover is what the window shows where the editor was
    QCOMPARE(background->childAt(form.Text1->geometry().center()), form.Image1);
    QCOMPARE(background->childAt(form.cboProducts->geometry().center()), form.Image1);
    // the title label and the unlock mark stay above it
    QCOMPARE(background->childAt(form.Label11->geometry().center()), form.Label11);
    QCOMPARE(background->childAt(form.Image6->geometry().center()), form.Image6);

    QTest::keyClick(&form, Qt::Key_F11);
    QVERIFY(!IsLocked(form));
    QCOMPARE(form.item(QStringLiteral("mnulock"))->text(), QStringLiteral("&Lock"));
    QVERIFY(form.Text1->isVisible());
    QVERIFY(form.Text1->isEnabled());
    QVERIFY(!form.Image6->isVisible());
    QVERIFY(form.cboProducts->isEnabled());
    QCOMPARE(form.Image1->y(), 300);
    // The widget under the editor's centre is an inner child of the editor, so its parent is
    // compared.
    QCOMPARE(background->childAt(form.Text1->geometry().center())->parentWidget(), form.Text1);
    QCOMPARE(form.Text1->Text(), QStringLiteral("private words\r\nsecond line"));
    QTRY_COMPARE(QApplication::focusWidget(), form.Text1);
}

// While locked, every leaf action is disabled except Lock, mnumtt and mnusmp; submenu entries and
// separators are skipped.
void TestLock::lockedMenusAreDisabledButLockHideAndShowHide()
{
    GuiFixture fx;
    Form20 form;
    form.Load(QString());
    showActive(form);
    form.Text1->SetText(QStringLiteral("two\r\nlines"));
    form.runCommand(QStringLiteral("mnulock"));
    const QStringList stayEnabled{QStringLiteral("mnulock"), QStringLiteral("mnumtt"), QStringLiteral("mnusmp")};
    for (const QString& name : form.itemNames()) {
        QAction* a = form.item(name);
        if (a->menu() || a->isSeparator())
            continue;
        if (stayEnabled.contains(name))
            QVERIFY2(a->isEnabled(), qPrintable(name));
        else
            QVERIFY2(!a->isEnabled(), qPrintable(name + QStringLiteral(" is enabled while locked")));
    }
    QVERIFY(!form.Picture2->isVisible());
}

// Closing while locked is refused with one warning titled "Exit". After unlocking, close goes on
// to ending with no further message, so the count stays 1.
void TestLock::closingWhileLockedIsRefused()
{
    GuiFixture fx;
    Form20 form;
    form.Load(QString());
    showActive(form);
    form.runCommand(QStringLiteral("mnulock"));
    QVERIFY(!form.close());
    QVERIFY(form.isVisible());
    QVERIFY(!form.IsEnding());
    QCOMPARE(fx.prompter.messages(), QStringList{QStringLiteral("Sorry, You must unlock Velotra.")});
    QCOMPARE(fx.prompter.lastMessage().title, QStringLiteral("Exit"));
    QCOMPARE(fx.prompter.lastMessage().icon, QMessageBox::Warning);
    QVERIFY(IsLocked(form));

    // unlocked, closing runs Exit, which ends the program
    form.runCommand(QStringLiteral("mnulock"));
    form.close();
    QVERIFY(form.IsEnding());
    QCOMPARE(fx.prompter.messages().size(), 1);
}

// A left or middle press on Image6 unlocks when Lock is enabled. A right press or a disabled Lock
// gives one beep and stays locked.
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
    Form20 form;
    form.Load(QString());
    showActive(form);
    form.runCommand(QStringLiteral("mnulock"));
    form.item(QStringLiteral("mnulock"))->setEnabled(lockEnabled);
    QTest::mousePress(form.Image6, button);
    QCOMPARE(IsLocked(form), !unlocks);
    QCOMPARE(fx.prompter.beeps, beeps);
}

// Locking hides top-level widgets named Form5 and Form4 and leaves others, such as Form11, shown;
// only the object name decides.
void TestLock::lockHidesKeyboardAndFavourites()
{
    GuiFixture fx;
    Form20 form;
    form.Load(QString());
    showActive(form);
    QWidget keyboard;
    keyboard.setObjectName(QStringLiteral("Form5"));
    QWidget favourites;
    favourites.setObjectName(QStringLiteral("Form4"));
    QWidget other;
    other.setObjectName(QStringLiteral("Form11"));
    for (QWidget* w : {&keyboard, &favourites, &other})
        w->show();
    form.runCommand(QStringLiteral("mnulock"));
    QVERIFY(!keyboard.isVisible());
    QVERIFY(!favourites.isVisible());
    QVERIFY(other.isVisible());
}

// While locked, hiding through mnumtt shows no balloon, and mnusmp restores the window without
// unlocking or beeping. After unlocking, the same hide shows the balloon once.
void TestLock::hideWhileLockedShowsNoBalloonAndShowHideStillWorks()
{
    GuiFixture fx;
    BalloonLog balloons;
    Form20 form;
    form.Load(QString());
    showActive(form);
    form.runCommand(QStringLiteral("mnulock"));
    form.runIfEnabled(QStringLiteral("mnumtt"));
    QVERIFY(balloons.messages.isEmpty());
    QVERIFY(form.isMinimized() || !form.isVisible());
    form.runIfEnabled(QStringLiteral("mnusmp"));
    QVERIFY(form.isVisible());
    QVERIFY(!form.isMinimized());
    QVERIFY(IsLocked(form));
    QCOMPARE(fx.prompter.beeps, 0);

    form.runCommand(QStringLiteral("mnulock"));
    form.runIfEnabled(QStringLiteral("mnumtt"));
    QCOMPARE(balloons.messages, QStringList{QStringLiteral("You can use some features here.")});
}

QTEST_MAIN(TestLock)
#include "tst_lock.moc"
