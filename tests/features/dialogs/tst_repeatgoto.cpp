// Repeat, Go to line and their number boxes; Go to Middle, Select All and
// Select Line on the main editor.
#include "support/AppFixture.h"

#include "features/dialogs/NumberDialog.h"
#include "ui/commands/CommandIds.h"
#include "ui/platform/WindowEffects.h"
#include "ui/widgets/LabelButton.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// Tests the Repeat, Go to line, Go to Middle, Select All and Select Line commands on the main
// editor, and the NumberDialog that Repeat and Go to line open. Command tests set text and
// selection through the Editor fixture, script the prompter's answer, run the command through
// app.commands() and read the caret and selection back. Dialog tests build a NumberDialog directly
// under a GuiFixture and drive its number box with keys, focus events and the mouse. Tests on
// wrapped text show the window first, since their expected positions come from the editor's own
// layout and key navigation.
struct Editor : AppFixture {
    void select(const QString& text, int selStart, int selLength = 0)
    {
        app.editor()->SetText(text);
        app.editor()->SetSelStart(selStart);
        app.editor()->SetSelLength(selLength);
        // Refreshing the command state after the selection changes lets commands act on the new
        // text and selection.
        app.controller().refreshCommandState();
    }
    // The main window on the screen, so that the editor lays its text out in its own width.
    void show()
    {
        app.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
        app.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&app.window()));
    }
    QString text() const { return app.editor()->Text(); }
    int caret() const { return app.editor()->SelStart(); }
};

// A paragraph long enough to wrap over many lines of the editor.
QString longParagraph()
{
    // 120 words, "word0" to "word119", joined by spaces; trimmed() drops the space after the last
    // one.
    QString text;
    for (int i = 0; i < 120; ++i)
        text += QStringLiteral("word%1 ").arg(i);
    return text.trimmed();
}

// The caret where pressing Down `presses` times from the start of the text leaves it.
int caretAfterDownPresses(EditorBox* editor, int presses)
{
    // Counting from position 0 makes the result depend only on the number of presses and the
    // layout.
    editor->SetSelStart(0);
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(editor, Qt::Key_Down);
    return editor->SelStart();
}

void typeIntoBox(QLineEdit* box, const QString& text)
{
    // Selecting the box's content first makes the typed text replace the number already shown
    // instead of being added to it.
    box->selectAll();
    QTest::keyClicks(box, text);
}

} // namespace

class TestRepeatGoTo : public QObject {
    Q_OBJECT
private slots:
    void repeat_data();
    void repeat();
    void repeatTooLarge_data();
    void repeatTooLarge();
    void repeatCancelled();
    void numberBox_data();
    void numberBox();
    void numberBoxSettlesWhenLeft();
    void numberBoxKeys();
    void scrollBarUpperArrowAdds();
    void goToLineLimitFollowsTheText();
    void goToLine_data();
    void goToLine();
    void goToLineOnWrappedText_data();
    void goToLineOnWrappedText();
    void middle_data();
    void middle();
    void selectAll();
    void selectLineOnWrappedText();
    void dialogsKeepAlwaysOnTop();
};

void TestRepeatGoTo::repeat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");

    // "xaby" with "ab" selected at 1 becomes "xabababy" (the literal is split in two); the caret
    // ends after the inserted block, 1 + 6 = 7.
    QTest::addRow("ab selected, three times") << "xaby" << 1 << 2 << "3" << "xababab" "y" << 7;
    // Without a selection the whole text is repeated whatever the caret position, and the caret
    // ends at the end, 6.
    QTest::addRow("no selection: the whole text") << "ab" << 1 << 0 << "3" << "ababab" << 6;
    QTest::addRow("caret at the start, whole text") << "ab" << 0 << 0 << "2" << "abab" << 4;
    // The selected "a\r\n" counts three characters, so two copies give "a\r\na\r\nb" and the caret
    // ends at 6.
    QTest::addRow("lines") << "a\r\nb" << 0 << 3 << "2" << "a\r\na\r\nb" << 6;
    // 4 × 7999 = 31996 characters is still accepted.
    QTest::addRow("31996 characters") << "abcd" << 0 << 0 << "7999" << QString(QStringLiteral("abcd").repeated(7999))
                                      << 31996;
    // "3x" is read as 3, the way the box reads its number.
    QTest::addRow("count as the box reads it") << "ab" << 0 << 2 << "3x" << "ababab" << 6;
}

void TestRepeatGoTo::repeat()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, count);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    Editor e;
    e.select(text, selStart, selLength);
    e.fx.prompter.answerText(count);
    e.app.commands().run(cmd::repeat);
    // Exactly one prompt, of the dialog kind, titled with a leading space.
    QCOMPARE(e.fx.prompter.asked.size(), 1);
    QCOMPARE(e.fx.prompter.asked.at(0).kind, QStringLiteral("dialog"));
    QCOMPARE(e.fx.prompter.asked.at(0).message.title, QStringLiteral(" Repeat"));
    QCOMPARE(e.text(), expected);
    QCOMPARE(e.caret(), caret);
    QCOMPARE(e.app.editor()->SelLength(), 0);
}

void TestRepeatGoTo::repeatTooLarge_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("count");
    // 20000 × 2 and 1 × 40000 both give 40000 characters; 3 × 10667 = 32001 is refused, while
    // 31996 in repeat() passes.
    QTest::addRow("20000 characters twice") << QString(20000, u'x') << 0 << "2";
    QTest::addRow("a selected letter 40000 times") << "abc" << 1 << "40000";
    QTest::addRow("one over the limit") << "abc" << 0 << "10667";
}

void TestRepeatGoTo::repeatTooLarge()
{
    QFETCH(QString, text);
    QFETCH(int, selLength);
    QFETCH(QString, count);
    Editor e;
    e.select(text, 0, selLength);
    e.fx.prompter.answerText(count);
    e.app.commands().run(cmd::repeat);
    QCOMPARE(e.fx.prompter.messages(), QStringList{QStringLiteral("Sorry, Text will be too large.")});
    QCOMPARE(e.fx.prompter.lastMessage().title, QStringLiteral("Repeat"));
    QCOMPARE(e.fx.prompter.lastMessage().icon, QMessageBox::Warning);
    // On refusal the text and the selection stay as they were.
    QCOMPARE(e.text(), text);
    QCOMPARE(e.app.editor()->SelLength(), selLength);
}

void TestRepeatGoTo::repeatCancelled()
{
    Editor e;
    e.select(QStringLiteral("ab"), 0, 2);
    // Cancelling changes nothing and shows no message.
    e.fx.prompter.answerCancel();
    e.app.commands().run(cmd::repeat);
    QCOMPARE(e.text(), QStringLiteral("ab"));
    QCOMPARE(e.fx.prompter.messages(), QStringList());
}

void TestRepeatGoTo::numberBox_data()
{
    QTest::addColumn<bool>("goToLine");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");   // while typing
    QTest::addColumn<QString>("chosen");  // what Enter hands over, and the box then shows
    // Repeat's smallest value is 2 and Go to line's is 1; while typing the box keeps only the
    // leading digits, drops leading zeros, holds at most five digits and shows 0 when no digit is
    // left.
    QTest::addRow("Repeat: 0 becomes 2") << false << "0" << "0" << "2";
    QTest::addRow("Repeat: 1 becomes 2") << false << "1" << "1" << "2";
    QTest::addRow("Repeat: 12 can be typed") << false << "12" << "12" << "12";
    QTest::addRow("Repeat: 12abc becomes 12") << false << "12abc" << "12" << "12";
    QTest::addRow("Repeat: letters become 2") << false << "ab" << "0" << "2";
    QTest::addRow("Repeat: leading zeros go") << false << "0040" << "40" << "40";
    QTest::addRow("Repeat: five digits at most") << false << "1234567" << "12345" << "12345";
    QTest::addRow("Go to line: 0 becomes 1") << true << "0" << "0" << "1";
    QTest::addRow("Go to line: 7 stays") << true << "7" << "7" << "7";
    QTest::addRow("Go to line: 3x becomes 3") << true << "3x" << "3" << "3";
}

// The box holds a number at every moment of the typing, and at least the
// smallest value once it is read.
void TestRepeatGoTo::numberBox()
{
    QFETCH(bool, goToLine);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, chosen);
    GuiFixture fx;
    // GoToLineLook(50) makes 50 the top of the range, so 7 and 3 are inside it.
    NumberDialog dialog(goToLine ? GoToLineLook(50) : RepeatLook(), nullptr);
    dialog.show();
    // A new box starts at its smallest value: 1 for Go to line, 2 for Repeat.
    QCOMPARE(dialog.numberBox()->text(), goToLine ? QStringLiteral("1") : QStringLiteral("2"));
    typeIntoBox(dialog.numberBox(), typed);
    QCOMPARE(dialog.numberBox()->text(), shown);
    QTest::keyClick(dialog.numberBox(), Qt::Key_Return);
    QCOMPARE(dialog.chosen(), chosen);
    QCOMPARE(dialog.numberBox()->text(), chosen);
}

// Leaving the box raises a number below the smallest value.
void TestRepeatGoTo::numberBoxSettlesWhenLeft()
{
    GuiFixture fx;
    NumberDialog dialog(RepeatLook(), nullptr);
    dialog.show();
    typeIntoBox(dialog.numberBox(), QStringLiteral("1"));
    QCOMPARE(dialog.numberBox()->text(), QStringLiteral("1"));
    // The focus-out event is sent straight to the box, so no other widget has to take the focus.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(dialog.numberBox(), &out);
    QCOMPARE(dialog.numberBox()->text(), QStringLiteral("2"));
}

// Up and Down step the number within the scroll bar's range; Enter runs the
// action with the box's number; Esc cancels.
void TestRepeatGoTo::numberBoxKeys()
{
    GuiFixture fx;
    {
        // With three lines the range is 1 to 3: Up stops at 3 and Down stops at 1.
        NumberDialog dialog(GoToLineLook(3), nullptr);
        dialog.show();
        QLineEdit* box = dialog.numberBox();
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->text(), QStringLiteral("2"));
        QTest::keyClick(box, Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->text(), QStringLiteral("3"));  // the last line is the top of the range
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->text(), QStringLiteral("2"));
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->text(), QStringLiteral("1"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosen(), QStringLiteral("1"));
    }
    {
        NumberDialog dialog(RepeatLook(), nullptr);
        dialog.show();
        typeIntoBox(dialog.numberBox(), QStringLiteral("12"));
        QTest::keyClick(dialog.numberBox(), Qt::Key_Up);  // on from what was typed
        QCOMPARE(dialog.numberBox()->text(), QStringLiteral("13"));
        QTest::keyClick(dialog.numberBox(), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // A cancelled dialog hands over an empty string.
        QCOMPARE(dialog.chosen(), QString());
    }
    {
        NumberDialog dialog(RepeatLook(), nullptr);
        dialog.show();
        typeIntoBox(dialog.numberBox(), QStringLiteral("5"));
        QTest::mouseClick(dialog.actionButton(), Qt::LeftButton);
        QCOMPARE(dialog.chosen(), QStringLiteral("5"));
        QCOMPARE(dialog.actionButton()->toolTip(), QStringLiteral("Repeat"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral(" Repeat"));
    }
}

// The scroll bar's upper arrow adds one, its lower arrow takes one away.
void TestRepeatGoTo::scrollBarUpperArrowAdds()
{
    GuiFixture fx;
    NumberDialog dialog(RepeatLook(), nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QScrollBar* bar = dialog.scrollBar();
    // Two pixels from the top hits the upper arrow, taking the box from 2 to 3; this is the
    // opposite of a plain vertical QScrollBar, whose upper arrow lowers its value.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 2));
    QCOMPARE(dialog.numberBox()->text(), QStringLiteral("3"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 3));
    QCOMPARE(dialog.numberBox()->text(), QStringLiteral("2"));
}

// The Go to line box's range is the text's number of lines, taken each time the dialog is activated.
void TestRepeatGoTo::goToLineLimitFollowsTheText()
{
    GuiFixture fx;
    int lines = 4;
    NumberDialog dialog(GoToLineLook(lines), nullptr);
    // The lambda holds lines by reference, so changing the variable and then activating the dialog
    // sets the new top of the range.
    dialog.setOnActivate([&] { dialog.setLargest(lines); });
    QCOMPARE(dialog.largest(), 4);
    lines = 9;
    QEvent activate(QEvent::WindowActivate);
    // The activation event is sent directly; the dialog is never shown or really activated.
    QApplication::sendEvent(&dialog, &activate);
    QCOMPARE(dialog.largest(), 9);
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" Go to line"));
    QCOMPARE(dialog.actionButton()->toolTip(), QStringLiteral("Go to"));
}

void TestRepeatGoTo::goToLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("caret");
    // text "one\r\ntwo\r\nthree\r\nfour": lines start at 0, 5, 10, 17
    QTest::addRow("line 1 is the start") << "1" << 0;
    QTest::addRow("line 2") << "2" << 5;
    QTest::addRow("line 3") << "3" << 10;
    QTest::addRow("the last line") << "4" << 17;
    // A line beyond the text lands on the start of the last line.
    QTest::addRow("beyond the last line") << "99" << 17;
    // A number above 32767 acts as 0 and puts the caret at the start.
    QTest::addRow("above 32767 counts as 0") << "40000" << 0;
}

void TestRepeatGoTo::goToLine()
{
    QFETCH(QString, line);
    QFETCH(int, caret);
    Editor e;
    e.show();
    // Starting with a selection shows that going to a line clears it.
    e.select(QStringLiteral("one\r\ntwo\r\nthree\r\nfour"), 8, 3);
    e.fx.prompter.answerText(line);
    e.app.commands().run(cmd::goToLine);
    QCOMPARE(e.fx.prompter.asked.at(0).message.title, QStringLiteral(" Go to line"));
    QCOMPARE(e.caret(), caret);
    QCOMPARE(e.app.editor()->SelLength(), 0);
}

void TestRepeatGoTo::goToLineOnWrappedText_data()
{
    QTest::addColumn<int>("line");
    QTest::addRow("line 1") << 1;
    QTest::addRow("line 2, inside the paragraph") << 2;
    QTest::addRow("line 4, inside the paragraph") << 4;
    QTest::addRow("line 9") << 9;
}

// Wrapped lines count as lines: the caret lands where as many Down presses
// from the start would take it.
void TestRepeatGoTo::goToLineOnWrappedText()
{
    QFETCH(int, line);
    Editor e;
    e.show();
    e.select(longParagraph() + QStringLiteral("\r\nshort\r\n") + longParagraph(), 0);
    QVERIFY2(e.app.editor()->document()->begin().layout()->lineCount() > 4, "the paragraph must wrap");
    // The expected position is taken from line - 1 Down presses from the start, the editor's own
    // idea of a line.
    const int expected = caretAfterDownPresses(e.app.editor(), line - 1);
    // The caret is moved away first so the command has to place it itself.
    e.app.editor()->SetSelStart(30);
    e.fx.prompter.answerText(QString::number(line));
    e.app.commands().run(cmd::goToLine);
    QCOMPARE(e.caret(), expected);
    if (line > 1)
        QVERIFY(e.caret() > 0);
}

void TestRepeatGoTo::middle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    // Half the length: 6 gives 3 and 2 gives 1; for odd lengths 2.5 goes to 2 and 3.5 goes to 4,
    // both to the even neighbour.
    QTest::addRow("even length") << "abcdef" << 3;
    QTest::addRow("two characters") << "ab" << 1;
    QTest::addRow("odd length rounds 2.5 down") << "abcde" << 2;
    QTest::addRow("odd length rounds 3.5 up") << "abcdefg" << 4;
    QTest::addRow("Arabic") << QString::fromUtf8("سلامعليكم!") << 5;
    // "\r\n" counts as two characters, so the length is 10 and the middle 5.
    QTest::addRow("lines") << "ab\r\ncdefgh" << 5;
}

void TestRepeatGoTo::middle()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    Editor e;
    e.select(text, 0, 2);
    e.app.commands().run(cmd::goToMiddle);
    QCOMPARE(e.caret(), caret);
    QCOMPARE(e.app.editor()->SelLength(), 0);
}

void TestRepeatGoTo::selectAll()
{
    Editor e;
    e.show();
    e.select(QStringLiteral("one\r\ntwo"), 2);
    // Focus is put elsewhere first to show that the command returns it to the editor.
    e.app.window().quickFavorites()->setFocus();
    e.app.commands().run(cmd::selectAll);
    QCOMPARE(e.app.editor()->SelStart(), 0);
    // 8 characters: "one", the two of "\r\n", and "two".
    QCOMPARE(e.app.editor()->SelLength(), 8);
    QVERIFY(e.app.editor()->hasFocus());
    e.app.editor()->SetSelStart(3);
    // Ctrl+A in the editor itself selects the whole text too.
    QTest::keyClick(e.app.editor(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(e.app.editor()->SelText(), QStringLiteral("one\r\ntwo"));
}

// Select Line takes the line as the editor shows it, as Home and Shift+End would.
void TestRepeatGoTo::selectLineOnWrappedText()
{
    Editor e;
    e.show();
    e.select(longParagraph(), 0);
    EditorBox* editor = e.app.editor();
    QVERIFY2(editor->document()->begin().layout()->lineCount() > 2, "the paragraph must wrap");
    // Three characters into the second visual line of the wrapped paragraph.
    const int inSecondLine = editor->document()->begin().layout()->lineAt(1).textStart() + 3;
    editor->SetSelStart(inSecondLine);
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_End, Qt::ShiftModifier);
    const QPair<int, int> expected{editor->SelStart(), editor->SelLength()};
    // The expected selection must be a part of the paragraph: not at the start, not empty and
    // shorter than half the text.
    QVERIFY(expected.first > 0 && expected.second > 0 && expected.second < editor->TextLength() / 2);
    // The caret goes back to the same spot so the command starts where the keys did.
    editor->SetSelStart(inSecondLine);
    e.app.commands().run(cmd::selectLine);
    QCOMPARE((QPair<int, int>{editor->SelStart(), editor->SelLength()}), expected);
}

// Repeat and Go to line open in front of a main window that stays on top: the
// state goes off for the dialog and back on after it.
void TestRepeatGoTo::dialogsKeepAlwaysOnTop()
{
    Editor e;
    e.select(QStringLiteral("one\r\ntwo"), 0, 3);
    e.app.commands().run(cmd::alwaysOnTop);
    // The spy starts after the state was switched on, so only the changes around the dialogs are
    // recorded.
    QSignalSpy changes(&e.app.windowEffects(), &WindowEffects::onTopChanged);
    for (const CommandId id : {cmd::repeat, cmd::goToLine}) {
        // Each dialog is cancelled; the always-on-top state must still go off and back on around
        // it.
        e.fx.prompter.answerCancel();
        e.app.commands().run(id);
    }
    QList<bool> states;
    for (const QList<QVariant>& change : std::as_const(changes))
        states << change.at(0).toBool();
    // One off and one on for each of the two dialogs, in order, ending on top.
    QCOMPARE(states, (QList<bool>{false, true, false, true}));
    QVERIFY(e.app.windowEffects().isOnTop());
}

QTEST_MAIN(TestRepeatGoTo)
#include "tst_repeatgoto.moc"
