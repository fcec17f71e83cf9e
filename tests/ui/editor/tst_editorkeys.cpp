// Keys and mouse of the editor: the phrase marks, Escape, the beeps of the
// disabled commands, Ctrl+Insert, the update check at the first key, links
// under the mouse and the pop-up menus.
#include "support/AppFixture.h"

#include "ui/widgets/LabelButton.h"
#include "ui/platform/Platform.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextBlock>
#include <QTimer>

// Receives the links that the editor hands to the desktop.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // The slot is registered by its name "open" through QDesktopServices::setUrlHandler, so it
    // must keep this name and take one const QUrl&. It appends each link in the order it arrives.
    void open(const QUrl& url) { opened << url; }
};

namespace {

// The centre of the character at the 0-based CR LF offset, in the editor's viewport.
QPoint pointOfCharacter(EditorBox* box, int offset)
{
    QTextCursor c(box->document());
    c.setPosition(box->toDocumentPosition(offset));
    const QRect left = box->cursorRect(c);
    c.movePosition(QTextCursor::NextCharacter);
    const QRect right = box->cursorRect(c);
    // x is halfway between the caret before the character and the caret after it, which puts it
    // inside the glyph rather than on an edge shared with a neighbour. y is the middle of the
    // line.
    return {(left.left() + right.left()) / 2, left.center().y()};
}

} // namespace

// Every slot builds its own AppFixture, so commands, texts and handlers set in one test do not
// reach the next. The desktop URL handlers are process-wide, so linkCursorAndClick removes them
// again.
class TestEditorKeys : public QObject {
    Q_OBJECT
private slots:
    void phraseStartKeys_data();
    void phraseStartKeys();
    void enterKeysTypeALineBreak_data();
    void enterKeysTypeALineBreak();
    void phraseFeedsTheQuickFavoritesBox();
    void spaceWithACompletionSelected();
    void ctrlInsertInsertsTheCompletion();
    void escapeHides();
    void disabledCommandsBeep_data();
    void disabledCommandsBeep();
    void updateCheckAtFirstKey_data();
    void updateCheckAtFirstKey();
    void wordAtMouse_data();
    void wordAtMouse();
    void linkCursorAndClick();
    void doubleClickOnEmptySavedEditorOpens();
    void altTapThroughTheWindow_data();
    void altTapThroughTheWindow();
    void editMenuAsPopup();
    void toolButtonSubmenuOnRightButton();
    void toolButtonPressedLook();
};

// The key and its modifiers are stored as int and cast back to Qt::Key and Qt::KeyboardModifiers
// in the test. sets says whether that press moves the phrase start.
void TestEditorKeys::phraseStartKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("sets");
    const int none = Qt::NoModifier;
    QTest::addRow("Space") << int(Qt::Key_Space) << none << true;
    QTest::addRow("Shift+Space") << int(Qt::Key_Space) << int(Qt::ShiftModifier) << false;
    QTest::addRow("Enter") << int(Qt::Key_Return) << none << true;
    QTest::addRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::addRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << true;
    QTest::addRow("Ctrl+Alt+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier | Qt::AltModifier) << true;
    QTest::addRow("Shift+Alt+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier | Qt::AltModifier) << true;
    QTest::addRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
    QTest::addRow("Tab") << int(Qt::Key_Tab) << none << true;
    QTest::addRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << false;
    QTest::addRow("keypad separator") << int(Qt::Key_Comma) << int(Qt::KeypadModifier) << true;
    QTest::addRow("comma") << int(Qt::Key_Comma) << none << false;
    QTest::addRow("letter") << int(Qt::Key_X) << none << false;
}

// The phrase start is first set to 99, a value the keys below cannot produce, so any change shows.
// For example, "one two" with the caret at 7 and Space gives 8: one past the caret, the 1-based
// place of the separator.
void TestEditorKeys::phraseStartKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, sets);
    AppFixture w;
    w.app.editor()->SetText(QStringLiteral("one two"));
    w.app.editor()->SetSelStart(7);
    w.app.controller().setPhraseStart(99);
    // Only a press is sent, so the phrase start must move on the key press itself.
    QTest::keyPress(w.app.editor(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w.app.controller().phraseStart(), sets ? 8 : 99);
}

void TestEditorKeys::enterKeysTypeALineBreak_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addRow("Enter") << int(Qt::NoModifier);
    QTest::addRow("Shift+Enter") << int(Qt::ShiftModifier);
    QTest::addRow("Ctrl+Enter") << int(Qt::ControlModifier);
    QTest::addRow("Ctrl+Alt+Enter") << int(Qt::ControlModifier | Qt::AltModifier);
    QTest::addRow("Shift+Alt+Enter") << int(Qt::ShiftModifier | Qt::AltModifier);
}

// Every Return variant, including Shift+Enter which leaves the phrase start alone, must still type
// a line break.
void TestEditorKeys::enterKeysTypeALineBreak()
{
    QFETCH(int, modifiers);
    AppFixture w;
    QTest::keyClicks(w.app.editor(), QStringLiteral("ab"));
    QTest::keyClick(w.app.editor(), Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
    QTest::keyClicks(w.app.editor(), QStringLiteral("c"));
    // Text() reports the break as CR LF, so "ab", Return, "c" is five characters.
    QCOMPARE(w.app.editor()->Text(), QStringLiteral("ab\r\nc"));
}

void TestEditorKeys::phraseFeedsTheQuickFavoritesBox()
{
    AppFixture w;
    // The box shows the favourite that completes the phrase, and nothing when none does.
    w.app.controller().setQuickFavoritesSource([] { return QStringList{"thrice", "xylophone"}; });
    // The refill comes after the source is set and before any typing, so the box holds both
    // favourites when the first phrase is matched.
    w.app.controller().refillQuickFavorites();
    QTest::keyClicks(w.app.editor(), QStringLiteral("one"));
    QCOMPARE(w.app.controller().currentPhrase(), QStringLiteral("one"));
    // "one" is not the start of either favourite, so the box shows no text.
    QCOMPARE(w.app.window().quickFavorites()->currentText(), QString());
    QTest::keyClicks(w.app.editor(), QStringLiteral(" two"));
    // The space was typed at 0-based 3, which is the 1-based 4 now kept as the phrase start. The
    // phrase read from there, trimmed, is "two".
    QCOMPARE(w.app.controller().phraseStart(), 4);
    QCOMPARE(w.app.controller().currentPhrase(), QStringLiteral("two"));
    QTest::keyClick(w.app.editor(), Qt::Key_Space);
    QCOMPARE(w.app.controller().phraseStart(), 8);
    QTest::keyClicks(w.app.editor(), QStringLiteral("thr"));
    QCOMPARE(w.app.window().quickFavorites()->currentText(), QStringLiteral("thrice"));
    // Return also starts a phrase, so the "x" after it is matched on its own and picks
    // "xylophone".
    QTest::keyClick(w.app.editor(), Qt::Key_Return);
    QTest::keyClicks(w.app.editor(), QStringLiteral("x"));
    QCOMPARE(w.app.window().quickFavorites()->currentText(), QStringLiteral("xylophone"));
    // back at the start of the text the phrase starts at 1 again
    w.app.editor()->SetText(QStringLiteral("ab"));
    // Replacing the whole text with SetText puts the phrase start back at 1, the start of the
    // text.
    QCOMPARE(w.app.controller().phraseStart(), 1);
}

// While the box shows an inline completion, Space types into the editor but leaves the phrase
// start where it was. Compare the plain Space row of phraseStartKeys, which moves it.
void TestEditorKeys::spaceWithACompletionSelected()
{
    AppFixture w;
    w.app.editor()->SetText(QStringLiteral("one"));
    w.app.editor()->SetSelStart(3);
    w.app.controller().setQuickFavoritesSource([] { return QStringList{"onerous"}; });
    w.app.controller().refillQuickFavorites();
    w.app.window().quickFavorites()->setEditText(QStringLiteral("one"));
    // This checks the precondition: without a selected completion the test would only repeat the
    // plain Space case.
    QCOMPARE(w.app.window().quickFavorites()->lineEdit()->selectedText(), QStringLiteral("rous"));
    w.app.controller().setPhraseStart(1);
    QTest::keyClick(w.app.editor(), Qt::Key_Space);
    QCOMPARE(w.app.controller().phraseStart(), 1);
    QCOMPARE(w.app.editor()->Text(), QStringLiteral("one "));
}

// Ctrl+Insert puts the completed favourite in place of the phrase being typed. It then starts a
// new phrase after it: "say hello" has 9 characters, so the start becomes 10.
void TestEditorKeys::ctrlInsertInsertsTheCompletion()
{
    AppFixture w;
    w.app.editor()->SetText(QStringLiteral("say hel"));
    w.app.editor()->SetSelStart(7);
    w.app.controller().setQuickFavoritesSource([] { return QStringList{"hello"}; });
    w.app.controller().refillQuickFavorites();
    w.app.window().quickFavorites()->setEditText(QStringLiteral("hel"));
    QCOMPARE(w.app.window().quickFavorites()->lineEdit()->selectedText(), QStringLiteral("lo"));
    QTest::keyClick(w.app.editor(), Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(w.app.editor()->Text(), QStringLiteral("say hello"));
    QCOMPARE(w.app.controller().phraseStart(), 10);
}

void TestEditorKeys::escapeHides()
{
    AppFixture w;
    int hides = 0;
    // The hide command's handler is replaced by a counter, so the window stays on screen and each
    // call can be counted.
    w.app.commands().replaceHandler(cmd::hide, [&hides] { ++hides; });
    w.app.editor()->SetText(QStringLiteral("x"));
    // Escape with Shift must not hide.
    QTest::keyClick(w.app.editor(), Qt::Key_Escape, Qt::ShiftModifier);
    QCOMPARE(hides, 0);
    QTest::keyClick(w.app.editor(), Qt::Key_Escape);
    QCOMPARE(hides, 1);
    w.app.commands().action(cmd::hide)->setEnabled(false);
    w.app.controller().setLocked(true);  // keeps the command state from enabling it again
    QTest::keyClick(w.app.editor(), Qt::Key_Escape);
    QCOMPARE(hides, 1);
    // A disabled hide command is skipped without a beep, unlike the shortcuts in
    // disabledCommandsBeep.
    QCOMPARE(w.fx.prompter.beeps, 0);
}

void TestEditorKeys::disabledCommandsBeep_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Each row is a shortcut whose command is disabled in the state the test sets up.
    QTest::addRow("Ctrl+Z with nothing to undo") << int(Qt::Key_Z) << int(Qt::ControlModifier);
    QTest::addRow("Ctrl+Y with nothing to redo") << int(Qt::Key_Y) << int(Qt::ControlModifier);
    QTest::addRow("Alt+Enter on an untitled text") << int(Qt::Key_Return) << int(Qt::AltModifier);
}

void TestEditorKeys::disabledCommandsBeep()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    AppFixture w;
    w.app.editor()->SetText(QStringLiteral("abc"));
    // Undo is disabled directly, so the Ctrl+Z row reaches a disabled command whatever SetText
    // left in the history.
    w.app.commands().action(cmd::undo)->setEnabled(false);
    QTest::keyClick(w.app.editor(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Exactly one beep: the key went to the disabled command and not into the editor, as the
    // unchanged text confirms.
    QCOMPARE(w.fx.prompter.beeps, 1);
    QCOMPARE(w.app.editor()->Text(), QStringLiteral("abc"));  // the key was swallowed
}

void TestEditorKeys::updateCheckAtFirstKey_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("checks");
    // Only days 1 and 15 of the month check. The rows on either side, 2 and 14, and the last day,
    // 31, do not.
    QTest::addRow("1st") << QDate(2024, 3, 1) << true;
    QTest::addRow("15th") << QDate(2024, 3, 15) << true;
    QTest::addRow("2nd") << QDate(2024, 3, 2) << false;
    QTest::addRow("14th") << QDate(2024, 3, 14) << false;
    QTest::addRow("31st") << QDate(2024, 3, 31) << false;
}

void TestEditorKeys::updateCheckAtFirstKey()
{
    QFETCH(QDate, today);
    QFETCH(bool, checks);
    AppFixture w;
    // today is a replaceable function. The lambda captures the fetched date by value, so the
    // controller sees a fixed day.
    w.app.controller().today = [today] { return today; };
    QList<bool> silent;
    // The handler records silentUpdateCheck at the moment the command runs, which shows that the
    // check made at the first key is silent.
    w.app.commands().replaceHandler(cmd::checkForUpdates, [&] { silent << w.app.controller().silentUpdateCheck; });
    QVERIFY(w.app.controller().updateCheckPending);
    QTest::keyClicks(w.app.editor(), QStringLiteral("abc"));
    // After three keys the pending flag is off on every day. The list has at most one entry, so
    // only the first key can start the check.
    QVERIFY(!w.app.controller().updateCheckPending);
    QCOMPARE(silent, checks ? QList<bool>{true} : QList<bool>{});
    // The check does not swallow the key that triggered it.
    QCOMPARE(w.app.editor()->Text(), QStringLiteral("abc"));
}

void TestEditorKeys::wordAtMouse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("word");
    QTest::addRow("www link, first letter") << QStringLiteral("see www.my-site_2.org/a/b now") << 4
                                            << QStringLiteral("www.my-site_2.org/a/b");
    QTest::addRow("www link, last letter") << QStringLiteral("see www.my-site_2.org/a/b now") << 24
                                           << QStringLiteral("www.my-site_2.org/a/b");
    // Offset 12 is the "s" of host. The word stops at the colon, so the port and path are not part
    // of it.
    QTest::addRow("http link with port, on the host") << QStringLiteral("go http://host:8080/x now") << 12
                                                      << QStringLiteral("http://host");
    QTest::addRow("second line") << QStringLiteral("first\r\nftp://f.org x") << 13 << QStringLiteral("ftp://f.org");
    QTest::addRow("on a space") << QStringLiteral("see www.a.b now") << 3 << QString();
}

void TestEditorKeys::wordAtMouse()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(QString, word);
    AppFixture w;
    // The window must be shown and exposed before cursorRect and mapToGlobal give real geometry.
    w.app.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.app.window()));
    w.app.editor()->SetText(text);
    const QPoint at = pointOfCharacter(w.app.editor(), offset);
    // wordAtPoint is asked directly first. The real pointer is then moved, and wordAtMouse is
    // polled with QTRY because it may update only after events are processed.
    QCOMPARE(w.app.controller().wordAtPoint(at), word);
    QCursor::setPos(w.app.editor()->viewport()->mapToGlobal(at));
    QTRY_COMPARE(w.app.controller().wordAtMouse(), word);
}

void TestEditorKeys::linkCursorAndClick()
{
    AppFixture w;
    UrlRecorder recorder;
    // These handlers send http and ftp links to the recorder instead of the desktop. They are
    // removed at the end because they are process-wide.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("ftp"), &recorder, "open");
    w.app.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.app.window()));
    w.app.editor()->SetText(QStringLiteral("see www.example.org and plain words, ftp://f.org/x"));
    QWidget* viewport = w.app.editor()->viewport();

    QTest::mouseMove(viewport, pointOfCharacter(w.app.editor(), 8));
    QTRY_COMPARE(viewport->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(viewport, pointOfCharacter(w.app.editor(), 26));
    QTRY_COMPARE(viewport->cursor().shape(), Qt::IBeamCursor);

    QTest::mouseClick(viewport, Qt::LeftButton, {}, pointOfCharacter(w.app.editor(), 26));
    // A click on a plain word opens nothing.
    QCOMPARE(recorder.opened.size(), 0);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, pointOfCharacter(w.app.editor(), 8));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, pointOfCharacter(w.app.editor(), 45));
    // The www link is opened with an http scheme added. The ftp link, hit at offset 45, keeps its
    // path. The list follows the order of the clicks.
    QCOMPARE(recorder.opened, (QList<QUrl>{QUrl(QStringLiteral("http://www.example.org")),
                                           QUrl(QStringLiteral("ftp://f.org/x"))}));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("ftp"));
}

void TestEditorKeys::doubleClickOnEmptySavedEditorOpens()
{
    AppFixture w;
    int opens = 0;
    w.app.commands().replaceHandler(cmd::open, [&opens] { ++opens; });
    w.app.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.app.window()));
    // On a new, empty editor a double-click runs the open command. QTRY allows the handler to run
    // after the click events have been processed.
    QTest::mouseDClick(w.app.editor()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QTRY_COMPARE(opens, 1);

    // a word selected by the double-click: nothing opens
    w.app.editor()->SetText(QStringLiteral("word"));
    // The text is marked saved, so this case differs from the first only in that the editor now
    // holds a word.
    w.app.document().markSaved();
    QTest::mouseDClick(w.app.editor()->viewport(), Qt::LeftButton, {}, pointOfCharacter(w.app.editor(), 1));
    // The short wait gives a deferred open the chance to run before the test checks that none did.
    QTest::qWait(50);
    QCOMPARE(w.app.editor()->SelLength(), 4);
    QCOMPARE(opens, 1);
}

void TestEditorKeys::editMenuAsPopup()
{
    AppFixture w;
    w.app.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.app.window()));
    QStringList shown;
    // A popup menu runs its own event loop and blocks the press that opened it. The single-shot
    // timer fires inside that loop, records the popup's object name and closes it, so the press
    // can return.
    auto closeNext = [&shown] {
        QTimer::singleShot(100, [&shown] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                shown << popup->objectName();
                popup->close();
            }
        });
    };
    // This is recorded so the test can confirm the menu leaves the favourites box enabled or
    // disabled as it found it.
    const bool boxEnabled = w.app.window().quickFavorites()->isEnabled();
    closeNext();
    QTest::mousePress(w.app.editor()->viewport(), Qt::RightButton, {}, QPoint(20, 10));
    // The menu has already been shown and closed by the time mousePress returns.
    QCOMPARE(shown, QStringList{QStringLiteral("mnuedit")});
    QTest::mouseRelease(w.app.editor()->viewport(), Qt::RightButton, {}, QPoint(20, 10));
    QCOMPARE(shown.size(), 1);  // the release of that press shows no second menu
    QCOMPARE(w.app.window().quickFavorites()->isEnabled(), boxEnabled);

    closeNext();
    // A bare Alt tap, press then release with nothing in between, opens the same menu as the right
    // button.
    QTest::keyPress(w.app.editor(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(w.app.editor(), Qt::Key_Alt, Qt::NoModifier);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.last(), QStringLiteral("mnuedit"));

    // Alt used with another key is a menu accelerator, not the pop-up menu
    QTest::keyPress(w.app.editor(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(w.app.editor(), Qt::Key_Q, Qt::AltModifier);
    QTest::keyRelease(w.app.editor(), Qt::Key_Alt, Qt::NoModifier);
    QTest::qWait(150);
    QCOMPARE(shown.size(), 2);
}

void TestEditorKeys::toolButtonSubmenuOnRightButton()
{
    AppFixture w;
    w.app.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.app.window()));
    QString shown;
    QTimer::singleShot(100, [&shown] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shown = popup->objectName();
            popup->close();
        }
    });
    // button() looks up a LabelButton by the name given. The name is used as it stands.
    LabelButton* cut = w.app.window().button(QStringLiteral("Label16"));
    QTest::mousePress(cut, Qt::RightButton);
    // A right press opens the button's own menu instead of its command.
    QCOMPARE(shown, QStringLiteral("mnucutmnu"));
    // After the menu the button no longer looks pressed, and the keyboard goes back to the editor.
    QVERIFY(!cut->isPressed());
    QCOMPARE(w.app.window().focusWidget(), static_cast<QWidget*>(w.app.editor()));
    QTest::mouseRelease(cut, Qt::RightButton);
}

void TestEditorKeys::toolButtonPressedLook()
{
    AppFixture w;
    LabelButton* find = w.app.window().button(QStringLiteral("Label2"));
    // A left press alone gives the pressed look, and the release removes it.
    QTest::mousePress(find, Qt::LeftButton);
    QVERIFY(find->isPressed());
    QTest::mouseRelease(find, Qt::LeftButton);
    QVERIFY(!find->isPressed());
}

// QTEST_MAIN builds main, which runs each private slot, fed by its _data slot where one exists.
// The moc include below is needed for the Q_OBJECT classes defined in this file.
QTEST_MAIN(TestEditorKeys)
#include "tst_editorkeys.moc"

// Keys go to the window as the X server delivers them: through the shortcut
// map and the menu bar's watch on Alt, not straight into the editor widget.
void TestEditorKeys::altTapThroughTheWindow_data()
{
    QTest::addColumn<QString>("typed");  // letters typed while Alt is held, "" for none
    QTest::addColumn<QString>("menu");   // the menu that opens
    // The menu names are the popups' object names, compared as they stand.
    QTest::addRow("Alt alone") << "" << "mnuedit";
    // the menu bar's accelerators still work
    QTest::addRow("Alt with F") << "f" << "mnsav(0)";
    QTest::addRow("Alt with O") << "o" << "mnuletters";
}

void TestEditorKeys::altTapThroughTheWindow()
{
    QFETCH(QString, typed);
    QFETCH(QString, menu);
    AppFixture w;
    // The window is shown, activated and its editor focused before any key is sent. Keys given to
    // the QWindow go to the focus widget of the active window.
    MainWindow& window = w.app.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    w.app.editor()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.app.editor()));
    // windowHandle() is only available after show(), so it is fetched here.
    QWindow* handle = window.windowHandle();

    // twice: the first tap must not be spent on the menu bar
    for (int tap = 1; tap <= 2; ++tap) {
        QStringList shown;
        // The timer is armed again on each pass because a single shot fires once. Each pass has
        // its own shown, and QTRY waits up to 2000 ms, well past the 150 ms timer, before the pass
        // ends.
        QTimer::singleShot(150, [&shown] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                shown << popup->objectName();
                popup->close();
            }
        });
        QTest::keyPress(handle, Qt::Key_Alt, Qt::AltModifier);
        for (QChar c : typed)
            QTest::keyClick(handle, Qt::Key(Qt::Key_A + (c.unicode() - u'a')), Qt::AltModifier);
        QTest::keyRelease(handle, Qt::Key_Alt, Qt::NoModifier);
        QTRY_COMPARE_WITH_TIMEOUT(shown, QStringList{menu}, 2000);
        if (!typed.isEmpty())
            break;  // the menu bar keeps the keyboard after its own menu, as it should
        // nothing is left waiting in the menu bar: the next key types
        QVERIFY2(!window.menuBar()->hasFocus(), qPrintable(QStringLiteral("tap %1").arg(tap)));
        // Each tap's X must reach the editor: after tap 1 the text holds 1 character, after tap 2
        // it holds 2.
        QTest::keyClick(handle, Qt::Key_X);
        QCOMPARE(w.app.editor()->Text().size(), tap);
    }
}
