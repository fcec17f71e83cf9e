// The transformation commands on the editor: which text each one takes (the
// selection only, or the selection else the whole text) and what it leaves.
#include "support/AppFixture.h"

#include "ui/commands/CommandIds.h"

#include <QAction>

namespace {

// No caret helper is defined; these tests check only the resulting text.
struct Editor : AppFixture {
    void select(const QString& text, int selStart, int selLength)
    {
        app.editor()->SetText(text);
        app.editor()->SetSelStart(selStart);
        app.editor()->SetSelLength(selLength);
        // Refreshes command state to match the new selection before a command runs.
        app.controller().refreshCommandState();
    }
    QString text() const { return app.editor()->Text(); }
};

} // namespace

class TestTransformCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void command_data();
    void command();
    void keysReachTheCommands();
};

// Sorting follows the user's locale: an English one here, whatever the machine's.
void TestTransformCommands::initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

// A zero selLength shows whether a command falls back to the whole text or leaves it alone.
void TestTransformCommands::command_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("expected");

    // The emoji lies outside the Basic Multilingual Plane, so a QString holds it as two UTF-16
    // units. Rows that use it check that the two units move together.
    const QString emoji = QStringLiteral("\U0001F600");
    const QByteArray upper = cmd::upperCase.name();
    QTest::addRow("upper: the selection only") << upper << "abc def" << 4 << 3 << "abc DEF";
    // Case commands act only on a selection: with nothing selected, the text stays as it is.
    QTest::addRow("upper: nothing selected, nothing changes") << upper << "abc def" << 2 << 0 << "abc def";
    QTest::addRow("lower: the selection only") << QByteArray(cmd::lowerCase.name()) << "ABC DEF" << 0 << 3 << "abc DEF";
    QTest::addRow("proper: the selection only") << QByteArray(cmd::properCase.name()) << "ab cd ef" << 3 << 5 << "ab Cd Ef";
    QTest::addRow("inverse: Hello World 123 selected")
        << QByteArray(cmd::inverseCase.name()) << "Hello World 123" << 0 << 15 << "hELLO wORLD 123";
    QTest::addRow("inverse: nothing selected, nothing changes")
        << QByteArray(cmd::inverseCase.name()) << "Hello" << 5 << 0 << "Hello";
    QTest::addRow("zigzag: hello world selected") << QByteArray(cmd::zigzagCase.name()) << "hello world" << 0 << 11
                                                  << "hElLo wOrLd";
    QTest::addRow("zigzag: nothing selected, nothing changes")
        << QByteArray(cmd::zigzagCase.name()) << "hello" << 0 << 0 << "hello";

    const QByteArray letters = cmd::reverseLetters.name();
    // The whole text is reversed, yet "\r\n" keeps its order and the emoji stays intact.
    QTest::addRow("reverse letters: whole text") << letters << "ab" + emoji + "\r\ncd" << 0 << 0
                                                 << "dc\r\n" + emoji + "ba";
    QTest::addRow("reverse letters: selection") << letters << "abc def" << 4 << 3 << "abc fed";
    // Each letter keeps the mark that follows it: the three letter-and-mark pairs come back in
    // reverse pair order, not reverse code-unit order.
    QTest::addRow("reverse letters: marked Arabic word")
        << letters << "\u0643\u064E\u062A\u064E\u0628\u064E" << 0 << 0 << "\u0628\u064E\u062A\u064E\u0643\u064E";
    // The caret at 3 with nothing selected takes the whole text. The two spaces between the words
    // are kept.
    QTest::addRow("reverse words: one  two") << QByteArray(cmd::reverseWords.name()) << "one  two" << 3 << 0
                                             << "two  one";
    QTest::addRow("reverse lines: whole text") << QByteArray(cmd::reverseLines.name()) << "a\r\nb\r\nc\r\nd" << 0 << 0
                                               << "d\r\nc\r\nb\r\na";
    // Offsets 0 to 4 select "a\r\nb", which merges with a space, while "c" stays on its own line.
    QTest::addRow("merge: selected lines") << QByteArray(cmd::mergeLines.name()) << "a\r\nb\r\nc" << 0 << 4
                                           << "a b\r\nc";
    QTest::addRow("merge: whole text") << QByteArray(cmd::mergeLines.name()) << "a\r\nb\r\nc" << 1 << 0 << "a b c";
    // The empty line is dropped. "Apple" sorts before "banana" despite its capital, under the
    // locale set in initTestCase.
    QTest::addRow("sort ascending: whole text")
        << QByteArray(cmd::sortAscending.name()) << "banana\r\nApple\r\n\r\ncherry" << 0 << 0
        << "Apple\r\nbanana\r\ncherry";
    QTest::addRow("sort descending: whole text")
        << QByteArray(cmd::sortDescending.name()) << "banana\r\nApple\r\n\r\ncherry" << 0 << 0
        << "cherry\r\nbanana\r\nApple";
    // Lines of characters outside that code page must come back unchanged, only reordered.
    QTest::addRow("sort: characters outside the Arabic code page come back")
        << QByteArray(cmd::sortAscending.name()) << "\u0436\u0443\u043A\r\n" + emoji + " smile\r\n\u20B9 rupee"
        << 0 << 0 << emoji + " smile\r\n\u20B9 rupee\r\n\u0436\u0443\u043A";
    // Offsets 3 to 7 select "c\r\nb", which sorts to "b\r\nc", while "z" and "a" stay put.
    QTest::addRow("sort: the selected lines only") << QByteArray(cmd::sortAscending.name()) << "z\r\nc\r\nb\r\na" << 3
                                                   << 4 << "z\r\nb\r\nc\r\na";

    const QByteArray spaces = cmd::deleteSpaces.name();
    // Delete spaces takes the whole text only when nothing is selected. Here "a b" at 0..3 loses
    // its one space.
    QTest::addRow("delete spaces: the selection only") << spaces << "a b c d" << 0 << 3 << "ab c d";
    QTest::addRow("delete spaces: whole text without a selection") << spaces << "a b c d" << 2 << 0 << "abcd";
    QTest::addRow("delete tabs: whole text") << QByteArray(cmd::deleteTabs.name()) << "a\tb\tc" << 0 << 0 << "abc";
    // Each character is kept only at its first appearance, so the repeated l, o and l of "hello
    // world" go.
    QTest::addRow("duplicated: hello world") << QByteArray(cmd::deleteDuplicated.name()) << "hello world" << 0 << 0
                                             << "helo wrd";
    QTest::addRow("letters: Room 12, floor 3") << QByteArray(cmd::deleteLetters.name()) << "Room 12, floor 3" << 0
                                               << 0 << " 12 3";
    QTest::addRow("numbers: selection") << QByteArray(cmd::deleteNumbers.name()) << "a1b2 c3" << 0 << 4 << "ab c3";
    QTest::addRow("expand: abc") << QByteArray(cmd::expandText.name()) << "abc" << 0 << 0 << "aabbcc";
    QTest::addRow("wide: abc") << QByteArray(cmd::widenText.name()) << "abc" << 0 << 0 << "a b c";
    QTest::addRow("wide: the selection only") << QByteArray(cmd::widenText.name()) << "abc xyz" << 4 << 3
                                              << "abc x y z";
}

void TestTransformCommands::command()
{
    QFETCH(QByteArray, command);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, expected);
    Editor e;
    e.select(text, selStart, selLength);
    // The command id is rebuilt from the row's bytes.
    e.app.commands().run(CommandId(command.constData()));
    QCOMPARE(e.text(), expected);
    QVERIFY(QApplication::overrideCursor() == nullptr);  // the busy pointer is gone again
    QVERIFY(e.fx.prompter.asked.isEmpty());
}

// Ctrl+I in the editor reverses the letters instead of the editor's own key.
void TestTransformCommands::keysReachTheCommands()
{
    Editor e;
    // The window is shown and the editor focused, so the key click reaches the editor.
    e.app.load(QString());
    e.app.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&e.app.window()));
    e.app.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e.app.window()));
    e.app.editor()->setFocus();
    e.select(QStringLiteral("stressed"), 8, 0);
    QTest::keyClick(e.app.editor(), Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(e.text(), QStringLiteral("desserts"));
}

QTEST_MAIN(TestTransformCommands)
#include "tst_transformcommands.moc"
