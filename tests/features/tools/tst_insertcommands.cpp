// The Insert menu on the editor: each item puts its text in place of the
// selection, the caret after it.
#include "support/AppFixture.h"

#include "core/tools/InsertTexts.h"
#include "ui/commands/CommandIds.h"
#include "ui/widgets/LabelButton.h"

#include <QAction>
#include <functional>

namespace {

// Test fixture over AppFixture. Each test builds its own Editor, so each starts with a fresh app,
// and the helpers reach the editor only through app.editor().
struct Editor : AppFixture {
    // Replaces the whole text, then places the selection at [selStart, selStart + selLength). The
    // command state is refreshed last so that enabled flags, such as the one checked in
    // currentFile, follow the new selection rather than the previous one.
    void select(const QString& text, int selStart, int selLength)
    {
        app.editor()->SetText(text);
        app.editor()->SetSelStart(selStart);
        app.editor()->SetSelLength(selLength);
        app.controller().refreshCommandState();
    }
    QString text() const { return app.editor()->Text(); }
    // The caret is read as SelStart. When an insertion leaves no selection, this is the position
    // just past the new text.
    int caret() const { return app.editor()->SelStart(); }
    // Loads an empty path, then shows the window and waits until it is exposed and active before
    // focusing the editor. Key clicks and the focus check in lineNumber depend on this.
    void show()
    {
        app.load(QString());
        app.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
        app.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&app.window()));
        app.editor()->setFocus();
    }
};

using ClockText = std::function<QString(const QDateTime&)>;

} // namespace

// Registers the std::function alias with the meta-type system so it can serve as a QTest data
// column and be read back with QFETCH.
Q_DECLARE_METATYPE(ClockText)

class TestInsertCommands : public QObject {
    Q_OBJECT
private slots:
    void fixedText_data();
    void fixedText();
    void clockText_data();
    void clockText();
    void hijriButton();
    void currentFile_data();
    void currentFile();
    void userName();
    void lineNumber_data();
    void lineNumber();
    void lineNumberOnAWrappedLine();
    void randomCharacter_data();
    void randomCharacter();
    void keysReachTheCommands();
};

// One row per command, tagged with the command's id name. The id travels as a QByteArray and is
// rebuilt into a CommandId with constData in fixedText.
void TestInsertCommands::fixedText_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("inserted");

    const struct {
        CommandId id;
        const char16_t* text;
    } items[] = {
        {cmd::insertCopyright, u"\u00A9"},    {cmd::insertTradeMark, u"\u2122"},    {cmd::insertRegistered, u"\u00AE"},
        {cmd::insertBullet, u"\u2022"},       {cmd::insertBrokenBar, u"\u00A6"},    {cmd::insertEllipsis, u"\u2026"},
        {cmd::insertPilcrow, u"\u00B6"},      {cmd::insertSection, u"\u00A7"},      {cmd::insertCurrency, u"\u00A4"},
        {cmd::insertEuro, u"\u20AC"},         {cmd::insertYen, u"\u00A5"},          {cmd::insertPound, u"\u00A3"},
        {cmd::insertCent, u"\u00A2"},         {cmd::insertMicro, u"\u00B5"},        {cmd::insertDegree, u"\u00B0"},
        {cmd::insertPerMille, u"\u2030"},     {cmd::insertPlusMinus, u"\u00B1"},    {cmd::insertSuperscriptOne, u"\u00B9"},
        {cmd::insertSuperscriptTwo, u"\u00B2"}, {cmd::insertSuperscriptThree, u"\u00B3"},
        {cmd::insertOneQuarter, u"\u00BC"},   {cmd::insertOneHalf, u"\u00BD"},      {cmd::insertThreeQuarters, u"\u00BE"},
        {cmd::insertSmile, u":)"},            {cmd::insertSad, u":("},              {cmd::insertWink, u";)"},
        {cmd::insertBigGrin, u":D"},          {cmd::insertTongue, u":P"},           {cmd::insertSurprise, u":-O"},
        {cmd::insertWorried, u":-S"},         {cmd::insertDisappointed, u":|"},     {cmd::insertSleepy, u"|-)"},
        {cmd::insertEmbarrassed, u":-$"},
    };
    // The "%s" tag is the id name, so a failing row names its command.
    for (const auto& item : items)
        QTest::addRow("%s", item.id.name()) << QByteArray(item.id.name()) << QString::fromUtf16(item.text);
}

// Each character item ends its caption with the character it inserts; the
// selection is replaced and the caret ends after the new text.
void TestInsertCommands::fixedText()
{
    QFETCH(QByteArray, command);
    QFETCH(QString, inserted);
    Editor e;
    // "abXYcd" with 2,2 selects "XY". For a three-character item such as ":-O", the text becomes
    // "ab:-Ocd" and the caret lands at 2 + 3 = 5.
    e.select(QStringLiteral("abXYcd"), 2, 2);
    e.app.commands().run(CommandId(command.constData()));
    QCOMPARE(e.text(), "ab" + inserted + "cd");
    QCOMPARE(e.caret(), 2 + int(inserted.size()));
    // No selection may remain after the insertion.
    QCOMPARE(e.app.editor()->SelLength(), 0);
    // Only single-character items are checked against their caption. The emoticon items insert
    // several characters, and their captions are not compared.
    if (inserted.size() == 1)
        QVERIFY(e.app.commands().action(CommandId(command.constData()))->text().endsWith(u' ' + inserted));
}

// Each row pairs a command with a function that formats a given moment the way that command
// should. The expected text can then be computed from a time sampled around the run.
void TestInsertCommands::clockText_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<ClockText>("expected");

    QTest::addRow("now") << QByteArray(cmd::insertNow.name())
                         << ClockText([](const QDateTime& t) { return NowText(t, QLocale()); });
    QTest::addRow("date") << QByteArray(cmd::insertDate.name())
                          << ClockText([](const QDateTime& t) { return ShortDateText(t.date(), QLocale()); });
    QTest::addRow("full date") << QByteArray(cmd::insertFullDate.name())
                               << ClockText([](const QDateTime& t) { return FullDateText(t.date(), QLocale()); });
    QTest::addRow("Hijri date") << QByteArray(cmd::insertHijriDate.name())
                                << ClockText([](const QDateTime& t) { return HijriDateText(t.date(), QLocale()); });
    QTest::addRow("full Hijri date") << QByteArray(cmd::insertFullHijriDate.name())
                                     << ClockText([](const QDateTime& t) { return FullHijriDateText(t.date()); });
    QTest::addRow("time") << QByteArray(cmd::insertTime.name())
                          << ClockText([](const QDateTime& t) { return LongTimeText(t.time(), QLocale()); });
    QTest::addRow("24h time") << QByteArray(cmd::insertTime24.name())
                              << ClockText([](const QDateTime& t) { return Time24Text(t.time()); });
}

// The command writes the text of the moment it runs (the forms themselves are
// checked at fixed moments in the core tests).
void TestInsertCommands::clockText()
{
    QFETCH(QByteArray, command);
    QFETCH(ClockText, expected);
    // Fixes the default locale so that the QLocale() used by both the command and the expected
    // formatters is the same on any machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Editor e;
    // "[sel]" with 1,3 selects "sel", so the insertion lands between the brackets.
    e.select(QStringLiteral("[sel]"), 1, 3);
    // The moment is sampled both before and after the run. If the clock passes into a new second
    // or day while the command runs, the text still matches one of the two.
    const QDateTime before = QDateTime::currentDateTime();
    e.app.commands().run(CommandId(command.constData()));
    const QDateTime after = QDateTime::currentDateTime();
    const QString text = e.text();
    QVERIFY2(text == "[" + expected(before) + "]" || text == "[" + expected(after) + "]", qPrintable(text));
    // A bare "[]" would mean nothing was inserted, so at least one character must have come in.
    QVERIFY(text.size() > 2);
    // The caret sits just before the closing bracket, one less than the text length.
    QCOMPARE(e.caret(), int(text.size()) - 1);
}

// The tool button Label12 inserts the full Hijri date.
void TestInsertCommands::hijriButton()
{
    Editor e;
    // "x" with the caret at 1 and nothing selected, so the date is appended after the x.
    e.select(QStringLiteral("x"), 1, 0);
    LabelButton* button = e.app.window().button(QStringLiteral("Label12"));
    QCOMPARE(button->toolTip(), QStringLiteral("Insert Full Hijeri Date (Ctrl + F5)"));
    // As in clockText, the date is taken on each side of the click, so a change of day during the
    // click still passes.
    const QString before = FullHijriDateText(QDate::currentDate());
    button->click();
    const QString after = FullHijriDateText(QDate::currentDate());
    const QString text = e.text();
    QVERIFY2(text == "x" + before || text == "x" + after, qPrintable(text));
    // Zero beeps confirms that the click ran the command instead of being refused.
    QCOMPARE(e.fx.prompter.beeps, 0);
}

void TestInsertCommands::currentFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");      // the text after Name
    QTest::addColumn<QString>("location");  // the text after Location

    // Across the rows, Name is the file name with its last four characters cut off: note.txt gives
    // note and report.html gives report., while ab stays whole. Location is the folder with its
    // trailing separator, whether slash or backslash.
    QTest::addRow("note.txt") << "/home/u/Docs/note.txt" << "[note]" << "[/home/u/Docs/]";
    QTest::addRow("report.html keeps its dot") << "/home/u/Docs/report.html" << "[report.]" << "[/home/u/Docs/]";
    QTest::addRow("a name of four characters or fewer") << "/srv/ab" << "[ab]" << "[/srv/]";
    QTest::addRow("backslash folders") << "C:\\Docs\\note.txt" << "[note]" << "[C:\\Docs\\]";
    QTest::addRow("untitled: Name only removes the selection, Location changes nothing")
        << "" << "[]" << "[sel]";
}

void TestInsertCommands::currentFile()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, location);
    Editor e;
    // The untitled row sets no file, so the document has no path.
    if (!path.isEmpty())
        e.app.document().setFile(path, TextFormat());
    e.select(QStringLiteral("[sel]"), 1, 3);
    // The Name item is enabled only when the document has a path.
    QCOMPARE(e.app.commands().action(cmd::insertFileName)->isEnabled(), !path.isEmpty());
    e.app.commands().run(cmd::insertFileName);
    QCOMPARE(e.text(), name);
    // The text is set again because Name has just replaced the selection.
    e.select(QStringLiteral("[sel]"), 1, 3);
    e.app.commands().run(cmd::insertFileLocation);
    QCOMPARE(e.text(), location);
}

void TestInsertCommands::userName()
{
    Editor e;
    // "by " with the caret at 3 and nothing selected, so the user name is appended.
    e.select(QStringLiteral("by "), 3, 0);
    e.app.commands().run(cmd::insertUserName);
    // The name must be non-empty so the comparison below cannot pass with nothing inserted.
    QVERIFY(!CurrentUserName().isEmpty());
    QCOMPARE(e.text(), "by " + CurrentUserName());
}

void TestInsertCommands::lineNumber_data()
{
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("expected");

    // The text has CRLF line ends. "five six" starts at offset 23, so 28 falls inside it and 24
    // with length 3 selects "ive". "seven" starts at 33, so 36 lies inside it.
    const QString lines = QStringLiteral("one\r\ntwo\r\nthree\r\nfour\r\nfive six\r\nseven");
    // The number goes at the start of the line holding the caret, as "N. ", whatever column the
    // caret is in.
    QTest::addRow("first line, middle") << 2 << 0 << "1. " + lines;
    QTest::addRow("first line, start") << 0 << 0 << "1. " + lines;
    QTest::addRow("fifth line, middle")
        << 28 << 0 << QStringLiteral("one\r\ntwo\r\nthree\r\nfour\r\n5. five six\r\nseven");
    // The selected "ive" is not replaced. The number is inserted at the line start, and the rest
    // of the line stays as it was.
    QTest::addRow("fifth line, selection kept in the text")
        << 24 << 3 << QStringLiteral("one\r\ntwo\r\nthree\r\nfour\r\n5. five six\r\nseven");
    QTest::addRow("last line") << 36 << 0 << QStringLiteral("one\r\ntwo\r\nthree\r\nfour\r\nfive six\r\n6. seven");
}

void TestInsertCommands::lineNumber()
{
    QFETCH(int, caret);
    QFETCH(int, selLength);
    QFETCH(QString, expected);
    Editor e;
    // The window is shown so the editor has focus; the last check confirms that focus stays with
    // the editor after the command.
    e.show();
    e.select(QStringLiteral("one\r\ntwo\r\nthree\r\nfour\r\nfive six\r\nseven"), caret, selLength);
    e.app.commands().run(cmd::insertLineNumbers);
    QCOMPARE(e.text(), expected);
    QCOMPARE(e.app.editor()->SelLength(), 0);
    QVERIFY(e.app.editor()->hasFocus());
}

// In a paragraph the editor wraps, the number counts paragraphs but goes to
// the start of the visible line that holds the caret.
void TestInsertCommands::lineNumberOnAWrappedLine()
{
    Editor e;
    e.show();
    QString paragraph;
    // Sixty seven-character words, "word00 " to "word59 ", make a 420-character paragraph meant to
    // wrap in the shown editor.
    for (int i = 0; i < 60; ++i)
        paragraph += QStringLiteral("word%1 ").arg(i, 2, 10, QChar(u'0'));
    const QString text = "first\r\n" + paragraph;
    // The caret at the very end sits on the last visual line of the second paragraph.
    e.select(text, int(text.size()), 0);
    // A copy of the editor's cursor is moved to the start of its visual line, leaving the editor's
    // own caret where it is.
    QTextCursor probe = e.app.editor()->textCursor();
    probe.movePosition(QTextCursor::StartOfLine);
    // The position is converted to the editor's text offsets, in which "first\r\n" takes 7
    // characters. A lineStart above 7 means the caret's visual line is not the paragraph's first,
    // so the paragraph wrapped.
    const int lineStart = e.app.editor()->fromDocumentPosition(probe.position());
    QVERIFY2(lineStart > 7, "the paragraph should wrap in the editor");
    e.app.commands().run(cmd::insertLineNumbers);
    // The number is 2 because the caret is in the second paragraph, yet "2. " is inserted at
    // lineStart, in the middle of that paragraph's text.
    QCOMPARE(e.text(), text.left(lineStart) + "2. " + text.mid(lineStart));
}

void TestInsertCommands::randomCharacter_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("allowed");
    QTest::addRow("letter") << QByteArray(cmd::insertRandomLetter.name())
                            << "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QTest::addRow("number") << QByteArray(cmd::insertRandomNumber.name()) << "0123456789";
}

void TestInsertCommands::randomCharacter()
{
    QFETCH(QByteArray, command);
    QFETCH(QString, allowed);
    Editor e;
    // "<>" with the caret at 1. Each run inserts one character before ">" and moves the caret past
    // it, so after run i the caret is at 2 + i.
    e.select(QStringLiteral("<>"), 1, 0);
    for (int i = 0; i < 20; ++i) {
        e.app.commands().run(CommandId(command.constData()));
        QCOMPARE(e.caret(), 2 + i);
    }
    const QString drawn = e.text().mid(1, 20);
    // Twenty draws plus the two brackets give 22 characters, and the draws occupy positions 1 to
    // 20.
    QCOMPARE(e.text().size(), 22);
    // Every drawn character must belong to its row's set. Twenty draws do not show that the whole
    // set is reachable.
    for (const QChar c : drawn)
        QVERIFY2(allowed.contains(c), qPrintable(drawn));
}

// F5, Ctrl+D and Ctrl+H typed in the editor run the Insert items.
void TestInsertCommands::keysReachTheCommands()
{
    Editor e;
    e.show();
    // The text is cleared and the caret reset before each key, so each assertion sees only that
    // key's output.
    e.select(QString(), 0, 0);
    QTest::keyClick(e.app.editor(), Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(e.app.editor(), Qt::Key_H, Qt::ControlModifier);
    // The two insertions appear in key order: Ctrl+D gave the first character and Ctrl+H the two
    // after it.
    QCOMPARE(e.text(), QStringLiteral("\u00A9:)"));
    e.select(QString(), 0, 0);
    QTest::keyClick(e.app.editor(), Qt::Key_F5, Qt::ControlModifier);
    // Only the tail is checked: the text must end with the current year of the Hijri calendar.
    QVERIFY2(e.text().endsWith(QString::number(HijriCalendar().partsFromDate(QDate::currentDate()).year)),
             qPrintable(e.text()));
    e.select(QString(), 0, 0);
    QTest::keyClick(e.app.editor(), Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    // Ctrl+Shift+F5 is checked only for a colon, which marks a time text.
    QVERIFY2(e.text().contains(u':'), qPrintable(e.text()));
}

QTEST_MAIN(TestInsertCommands)
#include "tst_insertcommands.moc"
