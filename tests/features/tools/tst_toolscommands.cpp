// Calculate, Numbers to Words and Numbers to Roman on the editor.
#include "support/AppFixture.h"

#include "ui/commands/CommandIds.h"
#include "ui/widgets/LabelButton.h"

#include <QAction>

namespace {

// Same helpers as the Insert tests but without show(); keysReachTheCommands shows the window
// inline.
struct Editor : AppFixture {
    // The text with [selStart, selStart + selLength) selected.
    void select(const QString& text, int selStart, int selLength)
    {
        app.editor()->SetText(text);
        app.editor()->SetSelStart(selStart);
        app.editor()->SetSelLength(selLength);
        // Refreshing here is what lets calculateKeyAndButton see the calculate action disabled
        // with no selection and enabled with one.
        app.controller().refreshCommandState();
    }
    QString text() const { return app.editor()->Text(); }
    int caret() const { return app.editor()->SelStart(); }
};

} // namespace

class TestToolsCommands : public QObject {
    Q_OBJECT
private slots:
    void calculate_data();
    void calculate();
    void calculateKeyAndButton();
    void numbersToWords_data();
    void numbersToWords();
    void numbersToRoman_data();
    void numbersToRoman();
    void shortcuts_data();
    void shortcuts();
    void keysReachTheCommands();
};

void TestToolsCommands::calculate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("expected");

    // Each row gives the text, the selection and the whole expected text. The result is written
    // right after the selection's end.
    QTest::addRow("whole text selected") << "2+3*4" << 0 << 5 << "2+3*4 = 14";
    QTest::addRow("expression inside a sentence") << "take 2(3) apples" << 5 << 4 << "take 2(3) = 6 apples";
    // Offsets 1 to 8 select "  7mod3 ", leaving one space before "y". " = 1" goes straight after
    // the selection's end, so the spaces on both sides stay.
    QTest::addRow("spaces around the selection kept") << "x  7mod3  y" << 1 << 8 << "x  7mod3  = 1 y";
    QTest::addRow("on the second line") << "first\r\nsqr(16)" << 7 << 7 << "first\r\nsqr(16) = 4";
    QTest::addRow("syntax error written") << "2+3)" << 0 << 4 << "2+3) = Syntax error";
    // Division by zero still writes " = ", just with nothing after it.
    QTest::addRow("no result for 1/0") << "1/0" << 0 << 3 << "1/0 = ";
    QTest::addRow("option kept in the text") << "10/4>frac" << 0 << 9 << "10/4>frac = 5/2";
    // With nothing selected, the empty expression yields " = " and no result, inserted at caret 3.
    QTest::addRow("no selection inserts at the caret") << "abcdef" << 3 << 0 << "abc = def";
}

// The selection is followed by " = " and the result; the caret goes to the
// end of the whole text; nothing is asked.
void TestToolsCommands::calculate()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, expected);
    Editor e;
    e.select(text, selStart, selLength);
    e.app.commands().run(cmd::calculate);
    QCOMPARE(e.text(), expected);
    // For "take 2(3) = 6 apples" the caret is at 20, past "apples", not right after the result.
    QCOMPARE(e.caret(), int(expected.size()));
    QCOMPARE(e.app.editor()->SelLength(), 0);
    QVERIFY(e.fx.prompter.asked.isEmpty());
}

void TestToolsCommands::calculateKeyAndButton()
{
    Editor e;
    // the tool button beeps while nothing is selected
    e.select(QStringLiteral("2^10"), 4, 0);
    QVERIFY(!e.app.commands().action(cmd::calculate)->isEnabled());
    e.app.window().button(QStringLiteral("Label1"))->click();
    // Clicking with the command disabled beeps once and leaves the text alone.
    QCOMPARE(e.fx.prompter.beeps, 1);
    QCOMPARE(e.text(), QStringLiteral("2^10"));
    // with a selection it calculates
    e.select(QStringLiteral("2^10"), 0, 4);
    QVERIFY(e.app.commands().action(cmd::calculate)->isEnabled());
    e.app.window().button(QStringLiteral("Label1"))->click();
    QCOMPARE(e.text(), QStringLiteral("2^10 = 1024"));
    // The count is still one, so the enabled click added no beep.
    QCOMPARE(e.fx.prompter.beeps, 1);
    // and so does its menu item
    e.select(QStringLiteral("5!"), 0, 2);
    // Triggering the QAction directly runs the same command as the button.
    e.app.commands().action(cmd::calculate)->trigger();
    QCOMPARE(e.text(), QStringLiteral("5! = 120"));
    QVERIFY(e.fx.prompter.asked.isEmpty());
}

void TestToolsCommands::numbersToWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");  // -1: the end of the text

    QTest::addRow("whole text") << "1234" << 0 << 0 << "One Thousand Two Hundred Thirty Four" << -1;
    // With nothing selected, the whole text is taken, surrounding spaces included, and replaced by
    // the bare words.
    QTest::addRow("whole text with spaces around") << "  40  " << 2 << 0 << "Forty" << -1;
    QTest::addRow("whole text decimals") << "-3.05" << 0 << 0 << "Negative Three and Five Hundredths" << -1;
    // The selected "12" at 7 becomes " Twelve ", padded by one space each side, so the caret lands
    // at 7 + 8 = 15.
    QTest::addRow("selected number in a sentence")
        << "I have 12 apples" << 7 << 2 << "I have  Twelve  apples" << 15;
    // " One Million " is 13 characters long, so the caret lands at 2 + 13 = 15.
    QTest::addRow("selected 1,000,000") << "x 1,000,000 y" << 2 << 9 << "x  One Million  y" << 15;
    // Zero gives empty words: the whole text becomes empty, while a selected 0 becomes only the
    // two padding spaces.
    QTest::addRow("whole text 0 becomes empty") << "0" << 0 << 0 << "" << 0;
    QTest::addRow("selected 0 becomes two spaces") << "a0b" << 1 << 1 << "a  b" << 3;
    // Sixteen digits lose the sign and separators and come back as plain digits rather than words.
    QTest::addRow("16 digits come back as digits") << "-1,234,567,890,123,456" << 0 << 0 << "1234567890123456"
                                                   << -1;
    // Rows the command leaves unchanged also leave the caret where it was.
    QTest::addRow("letters unchanged") << "twelve" << 2 << 0 << "twelve" << 2;
    QTest::addRow("two points unchanged") << "1.2.3" << 0 << 5 << "1.2.3" << 0;
    QTest::addRow("sentence unchanged") << "I have 12 apples" << 4 << 0 << "I have 12 apples" << 4;
}

void TestToolsCommands::numbersToWords()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    Editor e;
    e.select(text, selStart, selLength);
    e.app.commands().run(cmd::numbersToWords);
    QCOMPARE(e.text(), expected);
    QCOMPARE(e.caret(), caret < 0 ? int(expected.size()) : caret);
    QVERIFY(e.fx.prompter.asked.isEmpty());
}

void TestToolsCommands::numbersToRoman_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("expected");

    QTest::addRow("whole text") << "1987" << 0 << 0 << "MCMLXXXVII";
    // Roman numerals replace the selection with no padding spaces, unlike words.
    QTest::addRow("selection, no spaces added") << "year 2024!" << 5 << 4 << "year MMXXIV!";
    QTest::addRow("selected 0 deleted") << "a0b" << 1 << 1 << "ab";
    QTest::addRow("whole text 0 deleted") << "0" << 0 << 0 << "";
    QTest::addRow("letters unchanged") << "abc" << 0 << 0 << "abc";
    QTest::addRow("negative unchanged") << "x -5" << 2 << 2 << "x -5";
    QTest::addRow("32768 thousands unchanged") << "32768000" << 0 << 0 << "32768000";
}

void TestToolsCommands::numbersToRoman()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, expected);
    Editor e;
    e.select(text, selStart, selLength);
    e.app.commands().run(cmd::numbersToRoman);
    QCOMPARE(e.text(), expected);
    QVERIFY(e.fx.prompter.asked.isEmpty());
}

void TestToolsCommands::shortcuts_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QKeySequence>("keys");
    // Actions are looked up by these name strings. An empty QKeySequence means the action has no
    // shortcut.
    QTest::addRow("sdsad") << "sdsad" << QKeySequence(Qt::Key_F3);
    QTest::addRow("mnurdal") << "mnurdal" << QKeySequence(Qt::SHIFT | Qt::Key_F3);
    QTest::addRow("mnunumtorom") << "mnunumtorom" << QKeySequence();
}

void TestToolsCommands::shortcuts()
{
    QFETCH(QString, command);
    QFETCH(QKeySequence, keys);
    Editor e;
    QCOMPARE(e.app.commands().action(command)->shortcut(), keys);
}

// F3 and Shift+F3 typed in the editor run the commands, not the editor's own keys.
void TestToolsCommands::keysReachTheCommands()
{
    Editor e;
    // The window is shown and the editor focused inline, so keyClick events go to the editor.
    e.app.load(QString());
    e.app.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&e.app.window()));
    e.app.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e.app.window()));
    e.app.editor()->setFocus();

    e.select(QStringLiteral("sqr(9)^3"), 0, 8);
    QTest::keyClick(e.app.editor(), Qt::Key_F3);
    QCOMPARE(e.text(), QStringLiteral("sqr(9)^3 = 27"));

    e.select(QStringLiteral("I owe 1,500.75"), 6, 8);
    QTest::keyClick(e.app.editor(), Qt::Key_F3, Qt::ShiftModifier);
    // "1,500.75" at offsets 6 to 14 becomes words padded by a space on each side. Hence the double
    // space after "owe" and the trailing space.
    QCOMPARE(e.text(), QStringLiteral("I owe  One Thousand Five Hundred and Seventy Five Hundredths "));
    QVERIFY(e.fx.prompter.asked.isEmpty());
}

QTEST_MAIN(TestToolsCommands)
#include "tst_toolscommands.moc"
