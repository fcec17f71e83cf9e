// The on-screen keyboard: what its keys write into the editor in each mode,
// Shift, Backspace and Delete, the physical keyboard, opening, closing,
// dragging, the lock keys and what a screen reader finds.
#include "support/AppFixture.h"

#include "features/convert/KeyboardWindow.h"
#include "ui/platform/WindowEffects.h"
#include "ui/widgets/LabelButton.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>

namespace {

// Opens the keyboard over a shown main window whose editor holds the given text and selection.
// keyboard is a QPointer, so it turns null once the window is deleted, and closing() waits on
// exactly that.
struct Opened {
    AppFixture f;
    QPointer<KeyboardWindow> keyboard;

    explicit Opened(const QString& text = QString(), int selStart = 0, int selLength = 0)
    {
        f.app.load(QString());
        f.app.window().show();
        // Only a warning here, so tests that do not need the window exposed still run; the tests
        // that do need it wait again themselves.
        if (!QTest::qWaitForWindowExposed(&f.app.window()))
            qWarning("the main window was not exposed");
        // The text and selection are set before the keyboard opens, so keys write at this caret.
        f.app.editor()->SetText(text);
        f.app.editor()->SetSelStart(selStart);
        f.app.editor()->SetSelLength(selLength);
        f.app.commands().run(cmd::keyboard);
        keyboard = f.app.window().findChild<KeyboardWindow*>(QStringLiteral("Form5"));
    }
    EditorBox& editor() { return *f.app.editor(); }
    // Finds a key by object name and returns null when no such child exists; callers check with
    // QVERIFY before clicking.
    QAbstractButton* key(const QString& name) const { return keyboard->findChild<QAbstractButton*>(name); }
    void chooseMode(const QString& mode)
    {
        // "Velotra" picks Option2 and "Qalam" picks Option3; every other string, including
        // "Standard", picks Option1.
        const char* name = mode == QLatin1String("Velotra") ? "Option2" : mode == QLatin1String("Qalam") ? "Option3" : "Option1";
        keyboard->findChild<QRadioButton*>(QString::fromLatin1(name))->click();
    }
};

// Builds texts of a given length to reach the editor's size limit.
QString repeated(int length) { return QString(length, u'x'); }

// Sends a press and then a release straight to target with sendEvent, so focus is bypassed. The
// text argument is the characters the key carries, and a scanCode of 0 gives no native key
// position.
void sendKey(QWidget* target, int key, const QString& text, quint32 scanCode = 0,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, scanCode, 0, 0, text);
    QApplication::sendEvent(target, &release);
}

// The global position is mapped from the local point at the moment of sending, so it stays
// consistent after the window has moved. button is the button that changed, and held is the set of
// buttons down once the event has happened.
void sendMouse(QWidget* target, QEvent::Type type, const QPoint& local, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// The state of a keyboard indicator of the X server ("Caps Lock"), or -1 when
// it has none (defined at the end, after Xlib, whose macros clash with Qt's names).
int indicator(const char* name);

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void keysWriteAtTheCaret_data();
    void keysWriteAtTheCaret();
    void backspaceAndDelete_data();
    void backspaceAndDelete();
    void keyAtTheTextLimit_data();
    void keyAtTheTextLimit();
    void typingBoxWritesTypedCharacters_data();
    void typingBoxWritesTypedCharacters();
    void modeButtonTakesTheKeyCap_data();
    void modeButtonTakesTheKeyCap();
    void openingKeepsAlwaysOnTop_data();
    void openingKeepsAlwaysOnTop();
    void windowAndItsOpeners();
    void closing_data();
    void closing();
    void clickBetweenKeysDoesNothing();
    void lockHidesTheKeyboard();
    void draggingTheBackgroundMovesTheWindow();
    void keysAreLaidOutWithoutOverlap();
    void keysAreAccessibleButtons_data();
    void keysAreAccessibleButtons();
    void tabAndSpaceTypeAKey();
    void lockKeysToggleTheServersLocks_data();
    void lockKeysToggleTheServersLocks();
};

void TestKeyboard::keysWriteAtTheCaret_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");
    // Label29 is the key the row names call sheen; Label42 and Label53 are the two Shift keys.
    const QStringList shin{QStringLiteral("Label29")};
    const QStringList shift{QStringLiteral("Label42")};
    const QString ab = QStringLiteral("ab");
    // The same key writes one Arabic character in Standard mode and two Latin characters in
    // Velotra or Qalam, so the caret lands after 1 or 2 inserted characters: 2 or 3.
    QTest::addRow("Standard sheen") << "Standard" << shin << ab << 1 << 0 << QStringLiteral(u"a\u0634b") << 2;
    QTest::addRow("Velotra sheen") << "Velotra" << shin << ab << 1 << 0 << QStringLiteral(u"aSHb") << 3;
    QTest::addRow("Qalam sheen") << "Qalam" << shin << ab << 1 << 0 << QStringLiteral(u"ashb") << 3;
    // Shift changes what the next key writes, and here the key writes a fatha instead of its own
    // letter.
    QTest::addRow("Standard Shift dad is a fatha")
        << "Standard" << shift + QStringList{"Label16"} << ab << 2 << 0 << QStringLiteral(u"ab\u064E") << 3;
    // Label53, the right Shift, must act exactly like the left one.
    QTest::addRow("Standard right Shift dad is a fatha")
        << "Standard" << QStringList{"Label53", "Label16"} << ab << 2 << 0 << QStringLiteral(u"ab\u064E") << 3;
    QTest::addRow("Standard Shift lam-alef is lam-alef madda")
        << "Standard" << shift + QStringList{"Label46"} << ab << 0 << 0 << QStringLiteral(u"\u0644\u0622ab") << 2;
    QTest::addRow("Standard lam-alef") << "Standard" << QStringList{"Label46"} << ab << 0 << 0
                                       << QStringLiteral(u"\u0644\u0627ab") << 2;
    QTest::addRow("Velotra teh marbuta") << "Velotra" << QStringList{"Label48"} << ab << 2 << 0
                                         << QStringLiteral(u"abET") << 4;
    QTest::addRow("Velotra Shift feh is lam-alef hamza below")
        << "Velotra" << shift + QStringList{"Label20"} << ab << 2 << 0 << QStringLiteral(u"abl2E") << 5;
    QTest::addRow("Qalam Shift feh") << "Qalam" << shift + QStringList{"Label20"} << ab << 2 << 0
                                     << QStringLiteral(u"abl'e") << 5;
    QTest::addRow("Velotra thal") << "Velotra" << QStringList{"Label2"} << ab << 2 << 0 << QStringLiteral(u"abZ") << 3;
    QTest::addRow("Velotra zain") << "Velotra" << QStringList{"Label50"} << ab << 2 << 0 << QStringLiteral(u"abz") << 3;
    QTest::addRow("Velotra Shift khah is a multiplication sign")
        << "Velotra" << shift + QStringList{"Label24"} << ab << 2 << 0 << QStringLiteral(u"ab\u00D7") << 3;
    QTest::addRow("Qalam tah") << "Qalam" << QStringList{"Label39"} << ab << 2 << 0 << QStringLiteral(u"abT") << 3;
    QTest::addRow("Qalam alef") << "Qalam" << QStringList{"Label35"} << ab << 2 << 0 << QStringLiteral(u"aba") << 3;
    // Two clicks on alef give "aa" and are not merged into one character.
    QTest::addRow("Qalam alef twice stays two a's")
        << "Qalam" << QStringList{"Label35", "Label35"} << ab << 2 << 0 << QStringLiteral(u"abaa") << 4;
    QTest::addRow("Qalam Shift hamza is a sukun")
        << "Qalam" << shift + QStringList{"Label45"} << ab << 2 << 0 << QStringLiteral(u"ab\u0652") << 3;
    // Only the first dad is shifted; the second writes the plain letter.
    QTest::addRow("Shift touches only the next key")
        << "Standard" << shift + QStringList{"Label16", "Label16"} << ab << 2 << 0
        << QStringLiteral(u"ab\u064E\u0636") << 4;
    // A digit key ignores Shift and still ends it, so the dad after it is plain.
    QTest::addRow("digit while shifted writes the digit and ends Shift")
        << "Standard" << shift + QStringList{"Label7", "Label16"} << ab << 2 << 0 << QStringLiteral(u"ab7\u0636") << 4;
    QTest::addRow("Velotra digit") << "Velotra" << QStringList{"Label12"} << ab << 1 << 0 << QStringLiteral(u"a0b") << 2;
    QTest::addRow("space key") << "Qalam" << QStringList{"Label54"} << ab << 1 << 0 << QStringLiteral(u"a b") << 2;
    // The sheen replaces the selected "bc", leaving the caret just after it at 2.
    QTest::addRow("key replaces the selection")
        << "Standard" << shin << QStringLiteral("abcd") << 1 << 2 << QStringLiteral(u"a\u0634d") << 2;
    // Pressing both Shifts in a row with a selection deletes the selection: "abcd" with 1..2
    // selected becomes "ad", caret 1.
    QTest::addRow("Shift twice deletes the selection")
        << "Standard" << QStringList{"Label42", "Label53"} << QStringLiteral("abcd") << 1 << 2 << QStringLiteral(u"ad")
        << 1;
    // Without a selection the double Shift writes nothing, and the caret stays at 1.
    QTest::addRow("Shift twice without a selection writes nothing")
        << "Velotra" << QStringList{"Label42", "Label42"} << ab << 1 << 0 << ab << 1;
    // The second Shift cancels the first, so the following key writes unshifted.
    QTest::addRow("Shift twice then a key is unshifted")
        << "Standard" << QStringList{"Label42", "Label42", "Label16"} << ab << 2 << 0 << QStringLiteral(u"ab\u0636") << 3;
    // The caret at 3 sits after CR LF; inserting "SH" moves it to 5.
    QTest::addRow("after a line break") << "Velotra" << shin << QStringLiteral("a\r\nb") << 3 << 0
                                        << QStringLiteral(u"a\r\nSHb") << 5;
}

void TestKeyboard::keysWriteAtTheCaret()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, clicks);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    Opened o(text, selStart, selLength);
    QVERIFY(o.keyboard);
    o.chooseMode(mode);
    for (const QString& name : clicks) {
        QAbstractButton* key = o.key(name);
        QVERIFY2(key, qPrintable(name));
        // The clicks happen in list order, since Shift affects only the click that follows it.
        QTest::mouseClick(key, Qt::LeftButton);
    }
    QCOMPARE(o.editor().Text(), expected);
    QCOMPARE(o.editor().SelStart(), caret);
    // Every row ends with the selection collapsed at the caret.
    QCOMPARE(o.editor().SelLength(), 0);
    // Every row, including the ones that end with a Shift click, leaves the keyboard unshifted.
    QVERIFY(!o.keyboard->isShifted());
    QVERIFY(!o.f.fx.prompter.unexpected);
}

void TestKeyboard::backspaceAndDelete_data()
{
    QTest::addColumn<QString>("how");  // "click Backspace", "typed Backspace", "typed Delete"
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");
    // Clicked and typed Backspace share the same rows, and each row name is prefixed with how it
    // was sent.
    for (const char* how : {"click Backspace", "typed Backspace"}) {
        QTest::addRow("%s in the middle", how) << how << QStringLiteral("abc") << 2 << 0 << QStringLiteral("ac") << 1;
        // At the start there is nothing before the caret, so nothing changes.
        QTest::addRow("%s at the start", how) << how << QStringLiteral("abc") << 0 << 0 << QStringLiteral("abc") << 0;
        QTest::addRow("%s at the end", how) << how << QStringLiteral("abc") << 3 << 0 << QStringLiteral("ab") << 2;
        // Backspace with a selection deletes just the selection: "abcd" with 1..2 selected becomes
        // "ad".
        QTest::addRow("%s with a selection", how) << how << QStringLiteral("abcd") << 1 << 2 << QStringLiteral("ad") << 1;
        QTest::addRow("%s all selected", how) << how << QStringLiteral("abcd") << 0 << 4 << QString() << 0;
        // The caret at 4 follows CR LF; one Backspace removes both characters and the caret moves
        // to 2.
        QTest::addRow("%s after a line break", how)
            << how << QStringLiteral("ab\r\ncd") << 4 << 0 << QStringLiteral("abcd") << 2;
        // The emoji takes two UTF-16 units, so "a", emoji, "b" has length 4 and the caret at 3
        // follows the emoji; Backspace removes both units, leaving the caret at 1.
        QTest::addRow("%s after an emoji", how)
            << how << QStringLiteral(u"a\U0001F600b") << 3 << 0 << QStringLiteral("ab") << 1;
        QTest::addRow("%s empty text", how) << how << QString() << 0 << 0 << QString() << 0;
    }
    const char* del = "typed Delete";
    QTest::addRow("Delete in the middle") << del << QStringLiteral("abc") << 1 << 0 << QStringLiteral("ac") << 1;
    QTest::addRow("Delete at the start") << del << QStringLiteral("abc") << 0 << 0 << QStringLiteral("bc") << 0;
    QTest::addRow("Delete at the end") << del << QStringLiteral("abc") << 3 << 0 << QStringLiteral("abc") << 3;
    // Unlike Backspace, Delete with a selection removes only the first selected character: "abcd"
    // with "bc" selected becomes "acd".
    QTest::addRow("Delete with a selection takes its first character")
        << del << QStringLiteral("abcd") << 1 << 2 << QStringLiteral("acd") << 1;
    // Delete before CR LF removes both characters of the line break.
    QTest::addRow("Delete before a line break") << del << QStringLiteral("ab\r\ncd") << 2 << 0
                                                << QStringLiteral("abcd") << 2;
    // Delete before the emoji removes both of its UTF-16 units.
    QTest::addRow("Delete before an emoji") << del << QStringLiteral(u"a\U0001F600b") << 1 << 0
                                            << QStringLiteral("ab") << 1;
    QTest::addRow("Delete empty text") << del << QString() << 0 << 0 << QString() << 0;
}

void TestKeyboard::backspaceAndDelete()
{
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    Opened o(text, selStart, selLength);
    QVERIFY(o.keyboard);
    // Shift stays on through a clicked Backspace, and ends with a typed key.
    QTest::mouseClick(o.key(QStringLiteral("Label42")), Qt::LeftButton);
    if (how == QLatin1String("click Backspace"))
        QTest::mouseClick(o.key(QStringLiteral("Label15")), Qt::LeftButton);
    else
        sendKey(o.keyboard->typingBox(), how == QLatin1String("typed Delete") ? Qt::Key_Delete : Qt::Key_Backspace, {});
    QCOMPARE(o.editor().Text(), expected);
    QCOMPARE(o.editor().SelStart(), caret);
    QCOMPARE(o.editor().SelLength(), 0);
    // Only a clicked Backspace leaves Shift on.
    QCOMPARE(o.keyboard->isShifted(), how == QLatin1String("click Backspace"));
    // The typing box is emptied after each key, so nothing piles up in it.
    QVERIFY(o.keyboard->typingBox()->text().isEmpty());
}

void TestKeyboard::keyAtTheTextLimit_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("expectedEnd");  // the last characters after the key
    QTest::addColumn<int>("expectedLength");
    QTest::addColumn<int>("warnings");  // "Sorry, Text is too large." shown by the editor
    // 32000 characters is the editor's limit here: a full text takes no new character, its end
    // stays "xx", and the warning shows once.
    QTest::addRow("full, Standard key") << 32000 << 0 << "Standard" << "xx" << 32000 << 1;
    // 31999 plus one character reaches exactly 32000; the key is written and the warning still
    // shows once.
    QTest::addRow("one short, Standard key fits") << 31999 << 0 << "Standard" << QStringLiteral(u"x\u0634") << 32000 << 1;
    // With room for one character, the two-character "SH" is not written at all, not even in part,
    // and no warning is shown.
    QTest::addRow("one short, Velotra SH is not cut to S") << 31999 << 0 << "Velotra" << "xx" << 31999 << 0;
    QTest::addRow("two short, Velotra SH fits") << 31998 << 0 << "Velotra" << "SH" << 32000 << 1;
    // Replacing one selected character keeps the length at 32000, so the key is written.
    QTest::addRow("full, a selected character is replaced")
        << 32000 << 1 << "Standard" << QStringLiteral(u"x\u0634") << 32000 << 1;
}

void TestKeyboard::keyAtTheTextLimit()
{
    QFETCH(int, length);
    QFETCH(int, selLength);
    QFETCH(QString, mode);
    QFETCH(QString, expectedEnd);
    QFETCH(int, expectedLength);
    QFETCH(int, warnings);
    AppFixture f;
    f.app.load(QString());
    f.app.window().show();
    f.app.editor()->SetText(repeated(length));
    // The selection always ends at the end of the text: for length 32000 and selLength 1 it starts
    // at 31999.
    f.app.editor()->SetSelStart(length - selLength);
    f.app.editor()->SetSelLength(selLength);
    f.app.commands().run(cmd::keyboard);
    auto* keyboard = f.app.window().findChild<KeyboardWindow*>(QStringLiteral("Form5"));
    QVERIFY(keyboard);
    // These rows use only Velotra or Standard, so Option1 covers every row that is not Velotra.
    keyboard->findChild<QRadioButton*>(mode == QLatin1String("Velotra") ? QStringLiteral("Option2")
                                                                          : QStringLiteral("Option1"))->click();
    QTest::mouseClick(keyboard->findChild<QAbstractButton*>(QStringLiteral("Label29")), Qt::LeftButton);
    const QString text = f.app.editor()->Text();
    QCOMPARE(text.size(), expectedLength);
    QCOMPARE(text.right(2), expectedEnd);
    // QStringList(n, s) holds n copies of s, so 0 expects no message and 1 expects exactly one.
    QCOMPARE(f.fx.prompter.messages(), QStringList(warnings, QStringLiteral("Sorry, Text is too large.")));
}

void TestKeyboard::typingBoxWritesTypedCharacters_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("shiftedFirst");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("expected");
    // A Latin letter typed in Standard mode is written unchanged.
    QTest::addRow("Standard Latin a") << "Standard" << false << "a" << 0 << "xay";
    QTest::addRow("Standard sheen") << "Standard" << false << QStringLiteral(u"\u0634") << 0 << QStringLiteral(u"x\u0634y");
    // A typed Arabic letter is converted by the chosen mode, the same way the on-screen key would
    // be.
    QTest::addRow("Velotra sheen") << "Velotra" << false << QStringLiteral(u"\u0634") << 0 << QStringLiteral(u"xSHy");
    QTest::addRow("Qalam hah") << "Qalam" << false << QStringLiteral(u"\u062D") << 0 << QStringLiteral(u"xHy");
    // A single key that carries two characters writes both of them.
    QTest::addRow("Standard lam-alef from one key") << "Standard" << false << QStringLiteral(u"\u0644\u0627") << 0
                                                    << QStringLiteral(u"x\u0644\u0627y");
    QTest::addRow("Velotra lam-alef from one key") << "Velotra" << false << QStringLiteral(u"\u0644\u0627") << 0
                                                   << QStringLiteral(u"xlay");
    // The typed "q" replaces the selected "y".
    QTest::addRow("typed key replaces the selection") << "Standard" << false << "q" << 1 << "xq";
    // A Shift clicked on screen is ignored by a typed key, though it is still cleared afterwards.
    QTest::addRow("on-screen Shift does not change a typed key")
        << "Standard" << true << QStringLiteral(u"\u0636") << 0 << QStringLiteral(u"x\u0636y");
}

void TestKeyboard::typingBoxWritesTypedCharacters()
{
    QFETCH(QString, mode);
    QFETCH(bool, shiftedFirst);
    QFETCH(QString, typed);
    QFETCH(int, selLength);
    QFETCH(QString, expected);
    // The editor holds "xy" with the caret at 1, so anything written appears between x and y.
    Opened o(QStringLiteral("xy"), 1, selLength);
    QVERIFY(o.keyboard);
    o.chooseMode(mode);
    if (shiftedFirst)
        QTest::mouseClick(o.key(QStringLiteral("Label42")), Qt::LeftButton);
    typeText(o.keyboard->typingBox(), typed);
    QCOMPARE(o.editor().Text(), expected);
    QCOMPARE(o.editor().SelLength(), 0);
    QVERIFY(!o.keyboard->isShifted());
    QVERIFY(o.keyboard->typingBox()->text().isEmpty());
}

void TestKeyboard::modeButtonTakesTheKeyCap_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("scanCode");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("toTypingBox");
    const int none = Qt::NoModifier;
    // The A key under an Arabic layout: Qt names the key by the letter it types.
    QTest::addRow("A key, Arabic layout") << "Option1" << 0x0634 << QStringLiteral(u"\u0634") << 38 << none
                                          << QStringLiteral("xAy") << true;
    QTest::addRow("A key, Latin layout") << "Option1" << int(Qt::Key_A) << "a" << 38 << none << "xAy" << true;
    // With scan code 0 the letter comes from the Qt key code alone.
    QTest::addRow("M key, no position known") << "Option1" << int(Qt::Key_M) << "m" << 0 << none << "xMy" << true;
    QTest::addRow("digit 5 row") << "Option1" << int(Qt::Key_5) << "5" << 14 << none << "x5y" << true;
    QTest::addRow("keypad 3") << "Option1" << int(Qt::Key_3) << "3" << 89 << int(Qt::KeypadModifier) << "x3y" << true;
    QTest::addRow("space") << "Option1" << int(Qt::Key_Space) << " " << 65 << none << "x y" << true;
    // Keys that carry no text write nothing and leave the focus where it was.
    QTest::addRow("F1 writes nothing") << "Option1" << int(Qt::Key_F1) << "" << 67 << none << "xy" << false;
    QTest::addRow("Caps Lock writes nothing") << "Option1" << int(Qt::Key_CapsLock) << "" << 66 << none << "xy" << false;
    QTest::addRow("Velotra button, S key") << "Option2" << int(Qt::Key_S) << "s" << 39 << none << "xSy" << true;
    // The window itself, and not only a mode button, handles the key when it has the focus.
    QTest::addRow("window itself, B key") << "Form5" << int(Qt::Key_B) << "b" << 56 << none << "xBy" << true;
}

void TestKeyboard::modeButtonTakesTheKeyCap()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, scanCode);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    QFETCH(bool, toTypingBox);
    Opened o(QStringLiteral("xy"), 1, 0);
    QVERIFY(o.keyboard);
    // The keyboard must be the active window, or setFocus on its radio button would not take
    // effect.
    QVERIFY(QTest::qWaitForWindowActive(o.keyboard));
    QWidget* target = o.keyboard;
    // For the "Form5" row the event goes to the window itself and no mode button gets the focus.
    if (button != QLatin1String("Form5")) {
        target = o.keyboard->findChild<QRadioButton*>(button);
        o.chooseMode(button == QLatin1String("Option2") ? QStringLiteral("Velotra") : QStringLiteral("Standard"));
        target->setFocus();
        QVERIFY(target->hasFocus());
    }
    sendKey(target, key, text, quint32(scanCode), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(o.editor().Text(), expected);
    // Focus moves to the typing box only when the key wrote something.
    QCOMPARE(o.keyboard->typingBox()->hasFocus(), toTypingBox);
}

void TestKeyboard::openingKeepsAlwaysOnTop_data()
{
    QTest::addColumn<bool>("onTop");
    QTest::addColumn<QList<bool>>("switches");  // the on-top states the opening passed through
    // When the main window is on top, opening the keyboard switches on-top off and then back on,
    // in that order.
    QTest::addRow("on top") << true << QList<bool>{false, true};
    QTest::addRow("not on top") << false << QList<bool>{};
}

void TestKeyboard::openingKeepsAlwaysOnTop()
{
    QFETCH(bool, onTop);
    QFETCH(QList<bool>, switches);
    AppFixture f;
    f.app.load(QString());
    // A fixed main-window position makes the keyboard's relative offset checkable.
    f.app.window().move(120, 90);
    f.app.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.app.window()));
    if (onTop)
        f.app.commands().run(cmd::alwaysOnTop);
    // The spy is connected after the alwaysOnTop command, so only switches caused by opening the
    // keyboard are recorded.
    QSignalSpy spy(&f.app.windowEffects(), &WindowEffects::onTopChanged);
    f.app.commands().run(cmd::keyboard);
    auto* keyboard = f.app.window().findChild<KeyboardWindow*>(QStringLiteral("Form5"));
    QVERIFY(keyboard);
    QVERIFY(keyboard->isVisible());
    QList<bool> passed;
    for (const QList<QVariant>& signal : spy)
        passed << signal.at(0).toBool();
    QCOMPARE(passed, switches);
    QCOMPARE(f.app.windowEffects().isOnTop(), onTop);
    QCOMPARE(f.app.window().windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    QCOMPARE(f.app.commands().action(cmd::alwaysOnTop)->text(),
             onTop ? QStringLiteral("Not &on top") : QStringLiteral("Always &on top"));
    // The keyboard opens at (10, 280) relative to the main window's position.
    QCOMPARE(keyboard->pos() - f.app.window().pos(), QPoint(10, 280));
}

void TestKeyboard::windowAndItsOpeners()
{
    AppFixture f;
    f.app.load(QString());
    f.app.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.app.window()));
    QAction* action = f.app.commands().action(cmd::keyboard);
    QCOMPARE(action->text(), QStringLiteral("Velotra &Keyboard"));
    QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
    LabelButton* button = f.app.window().button(QStringLiteral("Label23"));
    QVERIFY(button);
    QCOMPARE(button->toolTip(), QStringLiteral("Velotra Keyboard (Ctrl+B)"));
    QTest::mouseClick(button, Qt::LeftButton);
    auto* keyboard = f.app.window().findChild<KeyboardWindow*>(QStringLiteral("Form5"));
    QVERIFY(keyboard);
    QVERIFY(QTest::qWaitForWindowExposed(keyboard));
    QCOMPARE(keyboard->windowTitle(), QStringLiteral(" Velotra Keyboard"));
    QCOMPARE(keyboard->size(), QSize(390, 160));
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(keyboard->minimumSize(), keyboard->maximumSize());
    QCOMPARE(keyboard->parentWidget(), &f.app.window());
    QCOMPARE(keyboard->windowType(), Qt::Tool);  // no taskbar entry
    QVERIFY(!keyboard->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!keyboard->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    QVERIFY(keyboard->typingBox()->hasFocus());
    // A clicked key leaves the focus where the physical keyboard types.
    QTest::mouseClick(keyboard->findChild<QAbstractButton*>(QStringLiteral("Label29")), Qt::LeftButton);
    QVERIFY(keyboard->typingBox()->hasFocus());
    // The typing box lies outside the window's own rect, so it is never visible while it still
    // takes the keys.
    QVERIFY(!keyboard->rect().intersects(keyboard->typingBox()->geometry()));
    QVERIFY(keyboard->findChild<QRadioButton*>(QStringLiteral("Option1"))->isChecked());

    // A second opening finds the same window where it belongs.
    keyboard->move(keyboard->pos() + QPoint(50, 50));
    f.app.commands().run(cmd::keyboard);
    QCOMPARE(f.app.window().findChildren<KeyboardWindow*>().size(), 1);
    QCOMPARE(keyboard->pos() - f.app.window().pos(), QPoint(10, 280));
}

void TestKeyboard::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addRow("Esc in the typing box") << "typing box Esc";
    QTest::addRow("Esc on a mode button") << "mode button Esc";
    QTest::addRow("Esc on a key") << "key Esc";
    QTest::addRow("double click on the strip") << "double click";
    QTest::addRow("close button") << "closbtn";
}

void TestKeyboard::closing()
{
    QFETCH(QString, how);
    Opened o(QStringLiteral("ab"), 2, 0);
    QVERIFY(o.keyboard);
    o.chooseMode(QStringLiteral("Qalam"));
    // In Qalam mode the sheen key writes "sh", and that text must survive every way of closing.
    QTest::mouseClick(o.key(QStringLiteral("Label29")), Qt::LeftButton);
    if (how == QLatin1String("typing box Esc")) {
        sendKey(o.keyboard->typingBox(), Qt::Key_Escape, {});
    } else if (how == QLatin1String("mode button Esc")) {
        sendKey(o.keyboard->findChild<QRadioButton*>(QStringLiteral("Option3")), Qt::Key_Escape, {});
    } else if (how == QLatin1String("key Esc")) {
        sendKey(o.key(QStringLiteral("Label33")), Qt::Key_Escape, {});
    } else if (how == QLatin1String("double click")) {
        // The point (262, 150) lies on the strip, the same grip the dragging test uses.
        QTest::mouseDClick(o.keyboard, Qt::LeftButton, Qt::NoModifier, QPoint(262, 150));
    } else {
        QTest::mouseClick(o.key(QStringLiteral("closbtn")), Qt::LeftButton);
    }
    // Polls until the guarded pointer turns null, so a window deleted later in the event loop
    // still passes.
    QTRY_VERIFY(o.keyboard.isNull());
    QCOMPARE(o.editor().Text(), QStringLiteral("absh"));

    // The next one starts afresh, in Standard mode.
    o.f.app.commands().run(cmd::keyboard);
    auto* again = o.f.app.window().findChild<KeyboardWindow*>(QStringLiteral("Form5"));
    QVERIFY(again);
    // A reopened keyboard is back in Standard mode, so the same key now writes the Arabic letter.
    QCOMPARE(again->mode(), KeyboardWindow::Mode::Standard);
    QTest::mouseClick(again->findChild<QAbstractButton*>(QStringLiteral("Label29")), Qt::LeftButton);
    QCOMPARE(o.editor().Text(), QStringLiteral(u"absh\u0634"));
}

void TestKeyboard::clickBetweenKeysDoesNothing()
{
    Opened o(QStringLiteral("ab"), 1, 1);
    QVERIFY(o.keyboard);
    QVERIFY(QTest::qWaitForWindowExposed(o.keyboard));
    // Between the rows of the ض and ش keys.
    const QRect dad = o.key(QStringLiteral("Label16"))->geometry();
    // One pixel below the dad key, and so between two rows of keys.
    const QPoint between(dad.center().x(), dad.bottom() + 1);
    // No child is there, so the events below go to the window's own background.
    QCOMPARE(o.keyboard->childAt(between), nullptr);
    const QPoint before = o.keyboard->pos();
    // A double click followed by a press, drag and release: none of these may close the window,
    // move it or write to the editor.
    QTest::mouseDClick(o.keyboard, Qt::LeftButton, Qt::NoModifier, between);
    sendMouse(o.keyboard, QEvent::MouseButtonPress, between, Qt::LeftButton, Qt::LeftButton);
    sendMouse(o.keyboard, QEvent::MouseMove, between + QPoint(30, 30), Qt::NoButton, Qt::LeftButton);
    sendMouse(o.keyboard, QEvent::MouseButtonRelease, between + QPoint(30, 30), Qt::LeftButton, Qt::NoButton);
    QVERIFY(o.keyboard);
    QVERIFY(o.keyboard->isVisible());
    QCOMPARE(o.keyboard->pos(), before);
    QCOMPARE(o.editor().Text(), QStringLiteral("ab"));
    QCOMPARE(o.editor().SelLength(), 1);
}

void TestKeyboard::lockHidesTheKeyboard()
{
    Opened o(QStringLiteral("ab"), 1, 0);
    QVERIFY(o.keyboard);
    QVERIFY(QTest::qWaitForWindowExposed(o.keyboard));
    o.f.app.commands().run(cmd::lock);
    QVERIFY(o.f.app.isLocked());
    // Locking hides the window but keeps it alive, so its keys can still be clicked below.
    QVERIFY(o.keyboard);
    QVERIFY(!o.keyboard->isVisible());
    // The command that opens the keyboard is disabled while the application is locked.
    QVERIFY(!o.f.app.commands().action(cmd::keyboard)->isEnabled());
    // Nothing the hidden window still holds reaches the locked editor.
    o.key(QStringLiteral("Label29"))->click();
    o.key(QStringLiteral("Label15"))->click();
    sendKey(o.keyboard->typingBox(), Qt::Key_Delete, {});
    typeText(o.keyboard->typingBox(), QStringLiteral("q"));
    QCOMPARE(o.editor().Text(), QStringLiteral("ab"));
}

void TestKeyboard::draggingTheBackgroundMovesTheWindow()
{
    Opened o;
    QVERIFY(o.keyboard);
    QVERIFY(QTest::qWaitForWindowExposed(o.keyboard));
    const QPoint start = o.keyboard->pos();
    const QPoint grip(262, 150);  // the black strip, right of the mode buttons
    QCOMPARE(o.keyboard->childAt(grip), nullptr);
    sendMouse(o.keyboard, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    // A press on the grip shows the closed-hand cursor while the drag lasts.
    QCOMPARE(o.keyboard->cursor().shape(), Qt::ClosedHandCursor);
    sendMouse(o.keyboard, QEvent::MouseMove, grip + QPoint(25, -15), Qt::NoButton, Qt::LeftButton);
    // The window moves by exactly the mouse's offset: 25 right and 15 up.
    QCOMPARE(o.keyboard->pos(), start + QPoint(25, -15));
    // A move with another button held as well does not drag.
    sendMouse(o.keyboard, QEvent::MouseMove, grip + QPoint(60, 0), Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    QCOMPARE(o.keyboard->pos(), start + QPoint(25, -15));
    sendMouse(o.keyboard, QEvent::MouseButtonRelease, grip + QPoint(25, -15), Qt::LeftButton, Qt::NoButton);
    // After the release the cursor goes back to an open hand.
    QCOMPARE(o.keyboard->cursor().shape(), Qt::OpenHandCursor);
    // A move with no button held does not drag any more.
    sendMouse(o.keyboard, QEvent::MouseMove, grip + QPoint(80, 0), Qt::NoButton, Qt::NoButton);
    QCOMPARE(o.keyboard->pos(), start + QPoint(25, -15));
}

// Row by row, left to right, inside the face above the strip, none on another.
void TestKeyboard::keysAreLaidOutWithoutOverlap()
{
    Opened o;
    QVERIFY(o.keyboard);
    // The face is 390 wide and 126 high; the rest of the 160-pixel window is the strip.
    const QRect face(0, 0, 390, 126);
    // A null QRect has top 0 and right and bottom -1, so the first key is measured against those
    // values in whichever branch its row selects.
    QRect previous;
    int previousRow = 0;
    for (const KeyboardKey& key : KeyboardKeys()) {
        const QString name = QString::fromLatin1(key.name);
        QAbstractButton* button = o.key(name);
        QVERIFY2(button, qPrintable(name));
        const QRect r = button->geometry();
        QVERIFY2(face.contains(r), qPrintable(name));
        QVERIFY2(r.width() >= 20 && r.height() >= 20, qPrintable(name));
        // Within a row each key lies strictly right of the previous one with the same top; a new
        // row must start strictly below the previous key.
        if (key.row == previousRow)
            QVERIFY2(r.left() > previous.right() && r.top() == previous.top(), qPrintable(name));
        else
            QVERIFY2(r.top() > previous.bottom(), qPrintable(name));
        // Every key is checked against every other key, so any overlapping pair fails and both
        // names are reported.
        for (const KeyboardKey& other : KeyboardKeys()) {
            if (&other != &key)
                QVERIFY2(!r.intersects(o.key(QString::fromLatin1(other.name))->geometry()),
                         qPrintable(name + QStringLiteral(" and ") + QString::fromLatin1(other.name)));
        }
        previous = r;
        previousRow = key.row;
    }
    // Backspace, the left Shift and the space bar must be clearly wider than a plain key.
    QCOMPARE(o.key(QStringLiteral("Label15"))->width() > 2 * o.key(QStringLiteral("Label1"))->width(), true);
    QCOMPARE(o.key(QStringLiteral("Label42"))->width() > 2 * o.key(QStringLiteral("Label43"))->width(), true);
    QCOMPARE(o.key(QStringLiteral("Label54"))->width() > 5 * o.key(QStringLiteral("Label43"))->width(), true);
    // KeyboardKeys() must list exactly 48 keys; the loop above checks each of them.
    QCOMPARE(int(KeyboardKeys().size()), 48);
}

void TestKeyboard::keysAreAccessibleButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("spoken");
    // The accessible name of a letter key is the letter, a comma and its tool tip; other keys use
    // the tool tip alone.
    QTest::addRow("sheen") << "Label29" << "Sh" << QStringLiteral(u"\u0634, Sh");
    QTest::addRow("lam-alef") << "Label46" << "la" << QStringLiteral(u"\u0644\u0627, la");
    QTest::addRow("thal") << "Label2" << "z" << QStringLiteral(u"\u0630, z");
    QTest::addRow("digit 1") << "Label1" << "1" << "1";
    QTest::addRow("space") << "Label54" << "Space" << "Space";
    QTest::addRow("Backspace") << "Label15" << "Backspace" << "Backspace";
    QTest::addRow("right Shift") << "Label53" << "Shift" << "Shift";
    QTest::addRow("close") << "closbtn" << "Close (ESC)" << "Close (ESC)";
    // The three lock buttons are told apart only by the index in their object names.
    QTest::addRow("Num Lock") << "numslock(0)" << "Num Lock (On/Off)" << "Num Lock (On/Off)";
    QTest::addRow("Scroll Lock") << "numslock(1)" << "Scroll Lock (On/Off)" << "Scroll Lock (On/Off)";
    QTest::addRow("Caps Lock") << "numslock(2)" << "Caps Lock (On/Off)" << "Caps Lock (On/Off)";
}

void TestKeyboard::keysAreAccessibleButtons()
{
    QFETCH(QString, name);
    QFETCH(QString, toolTip);
    QFETCH(QString, spoken);
    Opened o;
    QVERIFY(o.keyboard);
    QAbstractButton* button = o.key(name);
    QVERIFY(button);
    QCOMPARE(button->toolTip(), toolTip);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), spoken);
    // TabFocus lets Tab reach the keys, which tabAndSpaceTypeAKey depends on.
    QVERIFY(button->focusPolicy() & Qt::TabFocus);
}

void TestKeyboard::tabAndSpaceTypeAKey()
{
    Opened o(QStringLiteral("ab"), 2, 0);
    QVERIFY(o.keyboard);
    QVERIFY(QTest::qWaitForWindowActive(o.keyboard));
    QVERIFY(o.keyboard->typingBox()->hasFocus());
    // From the typing box Tab goes to the mode buttons, then along the keys.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Option1"));
    // At most three more Tabs, stopping early once Label2 has the focus; the QCOMPARE below fails
    // if it never does.
    for (int tabs = 0; tabs < 3 && QApplication::focusWidget()->objectName() != QLatin1String("Label2"); ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Label2"));
    // The key after Label2 in the tab order is Label1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Label1"));
    // Space presses the focused key: two presses write "11", and the focus stays on Label1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(o.editor().Text(), QStringLiteral("ab11"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Label1"));
}

void TestKeyboard::lockKeysToggleTheServersLocks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("indicatorName");  // "": the test server's keymap gives the key no indicator
    QTest::addRow("Num Lock") << "numslock(0)" << int(Qt::Key_NumLock) << "Num Lock";
    QTest::addRow("Caps Lock") << "numslock(2)" << int(Qt::Key_CapsLock) << "Caps Lock";
    // Scroll Lock is still pressed and released as a key, but there is no indicator to check.
    QTest::addRow("Scroll Lock") << "numslock(1)" << int(Qt::Key_ScrollLock) << "";
}

namespace {

// The keys the program receives, whatever widget has the focus.
struct KeyLog : QObject {
    // Each received key event, stored as its type and Qt key code.
    QList<QPair<QEvent::Type, int>> seen;
    // The filter is installed on the application, so it sees events for every object; it always
    // returns false, so no event is consumed.
    KeyLog() { qApp->installEventFilter(this); }
    ~KeyLog() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Only events delivered to the focus widget are counted, so a key passed on to parent
        // widgets is not counted again.
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && watched == QApplication::focusWidget())
            seen << qMakePair(e->type(), static_cast<QKeyEvent*>(e)->key());
        return false;
    }
    int count(QEvent::Type type, int key) const { return int(seen.count(qMakePair(type, key))); }
};

} // namespace

void TestKeyboard::lockKeysToggleTheServersLocks()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, indicatorName);
    // Elsewhere the lock keys are not toggled, so the test is skipped instead of failing.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("the lock keys are toggled on X11 only");
    Opened o(QStringLiteral("ab"), 0, 1);
    QVERIFY(o.keyboard);
    QVERIFY(QTest::qWaitForWindowActive(o.keyboard));
    const QByteArray name = indicatorName.toLatin1();
    // -1 marks "no indicator to check", the same value indicator() returns when it finds none.
    const int before = name.isEmpty() ? -1 : indicator(name.constData());
    // A named indicator that the X server does not report makes the test fail rather than pass
    // unchecked.
    QVERIFY2(name.isEmpty() || before >= 0, "the X server has no such indicator");
    KeyLog log;
    // A press and a release through the X server, arriving as real keys.
    QTest::mouseClick(o.key(button), Qt::LeftButton);
    // The key comes back from the X server asynchronously, so the check polls until the release
    // arrives.
    QTRY_COMPARE(log.count(QEvent::KeyRelease, key), 1);
    QCOMPARE(log.count(QEvent::KeyPress, key), 1);
    if (!name.isEmpty())
        QTRY_COMPARE(indicator(name.constData()), 1 - before);
    // A second click must toggle the lock back to where it was.
    QTest::mouseClick(o.key(button), Qt::LeftButton);
    QTRY_COMPARE(log.count(QEvent::KeyRelease, key), 2);
    if (!name.isEmpty())
        QTRY_COMPARE(indicator(name.constData()), before);
    // Nothing reaches the editor: the selection stays.
    QCOMPARE(o.editor().Text(), QStringLiteral("ab"));
    // The selected "a" is still selected, so the lock keys did not act as typing.
    QCOMPARE(o.editor().SelLength(), 1);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

// Returns -1 when there is no X11 display (not running on X11) or when XKB knows no indicator by
// that name; otherwise returns 1 for on and 0 for off.
int indicator(const char* name)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return -1;
    int index = 0;
    Bool on = False;
    // XInternAtom with False creates the atom if it is missing, so an unknown name still gets an
    // atom, and XkbGetNamedIndicator then returns False for it.
    if (!XkbGetNamedIndicator(display, XInternAtom(display, name, False), &index, &on, nullptr, nullptr))
        return -1;
    return on ? 1 : 0;
}

} // namespace
