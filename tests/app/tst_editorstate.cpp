// The main window in step with its editor: the steps after each change, the
// title label and captions of the timer, the marks and the title's click.
#include "EditorTesting.h"

#include "ui/platform/Platform.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QtTest>


// Tests of the main window's state upkeep. Each test builds its own Window, so the fixture folder,
// autosave file and editor start fresh, while settings behind g() are set explicitly by the tests
// that depend on them.
class TestEditorState : public QObject {
    Q_OBJECT
private slots:
    void titleLabel_data();
    void titleLabel();
    void privateFileMark();
    void memoryMark_data();
    void memoryMark();
    void memoryMarkKeepsItsStateWhileLocked();
    void firstLetterCapital_data();
    void firstLetterCapital();
    void firstLetterCapitalAgainAfterNewClose();
    void savedStateFollowsTheFile();
    void autosaveKeepsTheLastUnsavedText();
    void newCloseLeavesNoAutosaveBehind();
    void tooltipOfTheEditor();
    void sizeLimitMessage_data();
    void sizeLimitMessage();
    void titleLabelClick_data();
    void titleLabelClick();
    void currentPhrase_data();
    void currentPhrase();
    void activation_data();
    void activation();
    void informationCommand();
};

// One row for each editor state, with the expected label caption, label tooltip and window title.
// The welcome caption is built from CurrentUserName so the row matches any account.
void TestEditorState::titleLabel_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("windowCaption");
    const QString welcome = QStringLiteral("Welcome, ") + CurrentUserName();
    QTest::addRow("new empty document") << "new" << welcome << "" << "Velotra";
    QTest::addRow("untitled text") << "untitled" << "Not Saved!" << "Save file as" << "Velotra";
    QTest::addRow("saved document") << "saved" << "note" << "<path>" << "Velotra - note";
    QTest::addRow("modified document") << "modified" << "note (Modified)" << "Save edits" << "Velotra - note";
    QTest::addRow("document emptied by hand") << "emptied" << "note (Modified)" << "Save edits" << "Velotra - note";
    QTest::addRow("locked editor") << "locked" << "Locked!" << "Unlock" << "Velotra";
    QTest::addRow("file name that looks like markup") << "markup" << "<b>x" << "<path>" << "Velotra - <b>x";
}

// Builds the state from its name: untitled and locked get text with no file, and other non-new
// states get a matching file, then an edit or an emptying. The last two checks show that locking
// disables the editor and that the label shows "<b>x" literally, not as bold markup.
void TestEditorState::titleLabel()
{
    QFETCH(QString, state);
    QFETCH(QString, caption);
    QFETCH(QString, tooltip);
    QFETCH(QString, windowCaption);

    Window w;
    // Only the markup row uses a file name with angle brackets.
    const QString path = w.fx.path(state == QLatin1String("markup") ? QStringLiteral("<b>x.txt") : QStringLiteral("note.txt"));
    QVERIFY(WriteTextFile(path, QStringLiteral("hello")));
    if (state == QLatin1String("untitled") || state == QLatin1String("locked")) {
        w.form.Text1->SetText(QStringLiteral("hello"));
    } else if (state != QLatin1String("new")) {
        w.form.CurrentFile = path;
        w.form.Text1->SetText(QStringLiteral("hello"));
        if (state == QLatin1String("modified"))
            w.form.Text1->SetText(QStringLiteral("hello!"));
        if (state == QLatin1String("emptied"))
            w.form.Text1->SetText(QString());
    }
    if (state == QLatin1String("locked"))
        w.form.Text1->SetLocked(true);

    // Caption, tooltip and title are refreshed by this tick, not by the edits, so it must come
    // before the checks.
    w.form.Timer1Tick();
    QCOMPARE(w.form.Label11->text(), caption);
    // A tooltip of "<path>" in the row is compared with the full file path.
    QCOMPARE(w.form.Label11->toolTip(), tooltip == QLatin1String("<path>") ? path : tooltip);
    QCOMPARE(w.form.windowTitle(), windowCaption);
    QCOMPARE(w.form.Text1->isEnabled(), state != QLatin1String("locked"));
    QCOMPARE(w.form.Label11->textFormat(), Qt::PlainText);
}

// The mark follows g().gPrivateFile on each tick, both when set and when cleared; the flag is
// reset so later tests start without it.
void TestEditorState::privateFileMark()
{
    Window w;
    w.form.Timer1Tick();
    QVERIFY(w.form.Image2->isHidden());
    g().gPrivateFile = true;
    w.form.Timer1Tick();
    QVERIFY(!w.form.Image2->isHidden());
    g().gPrivateFile = false;
    w.form.Timer1Tick();
    QVERIFY(w.form.Image2->isHidden());
}

// Up to 19 characters the tooltip shows the clipboard text whole; from 20 on, it shows the first
// 20 and " ...". An empty clipboard hides the mark and clears its tooltip.
void TestEditorState::memoryMark_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("tooltip");
    QTest::addRow("25 characters") << QStringLiteral("abcdefghijklmnopqrstuvwxy") << true
                                   << QStringLiteral("Save Memory { abcdefghijklmnopqrst ... }");
    QTest::addRow("20 characters") << QStringLiteral("abcdefghijklmnopqrst") << true
                                   << QStringLiteral("Save Memory { abcdefghijklmnopqrst ... }");
    QTest::addRow("19 characters") << QStringLiteral("abcdefghijklmnopqrs") << true
                                   << QStringLiteral("Save Memory { abcdefghijklmnopqrs }");
    QTest::addRow("abc") << QStringLiteral("abc") << true << QStringLiteral("Save Memory { abc }");
    QTest::addRow("no text") << QString() << false << QString();
}

// setClipboard waits until the window reads the new text back, so this tick sees it; Text2 keeps
// the clipboard text the tick read.
void TestEditorState::memoryMark()
{
    QFETCH(QString, clipboard);
    QFETCH(bool, shown);
    QFETCH(QString, tooltip);
    Window w;
    QVERIFY(setClipboard(w.form, clipboard));
    w.form.Timer1Tick();
    QCOMPARE(w.form.Text2, clipboard);
    QCOMPARE(!w.form.Picture1->isHidden(), shown);
    QCOMPARE(w.form.Picture1->toolTip(), tooltip);
}

// While the lock item reads "Un&lock", the tick keeps the mark hidden with an empty tooltip
// although the clipboard holds text. Once the item reads "&Lock" again, the next tick shows it, so
// only the item's text decides here.
void TestEditorState::memoryMarkKeepsItsStateWhileLocked()
{
    Window w;
    QVERIFY(setClipboard(w.form, QString()));
    w.form.Timer1Tick();
    QVERIFY(w.form.Picture1->isHidden());
    w.form.item(QStringLiteral("mnulock"))->setText(QStringLiteral("Un&lock"));
    QVERIFY(setClipboard(w.form, QStringLiteral("secret")));
    w.form.Timer1Tick();
    QVERIFY(w.form.Picture1->isHidden());
    QCOMPARE(w.form.Picture1->toolTip(), QString());
    w.form.item(QStringLiteral("mnulock"))->setText(QStringLiteral("&Lock"));
    w.form.Timer1Tick();
    QVERIFY(!w.form.Picture1->isHidden());
    QCOMPARE(w.form.Picture1->toolTip(), QStringLiteral("Save Memory { secret }"));
}

// With the flag off, a digit first, or ß first (whose upper case is two letters), the text stays
// as typed.
void TestEditorState::firstLetterCapital_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("capitalize");
    QTest::addColumn<QString>("text");
    QTest::addRow("h then e") << QStringLiteral("he") << true << QStringLiteral("He");
    QTest::addRow("flag off") << QStringLiteral("he") << false << QStringLiteral("he");
    QTest::addRow("digit first") << QStringLiteral("1a") << true << QStringLiteral("1a");
    QTest::addRow("sharp s keeps one letter") << QStringLiteral(u"\u00DFa") << true << QStringLiteral(u"\u00DFa");
}

// The first character is typed alone to check the caret after it, then the rest. The flag is
// cleared after the first character in every row. The history holds one entry per typed character,
// and entry 1 holds the first character as it ended up.
void TestEditorState::firstLetterCapital()
{
    QFETCH(QString, typed);
    QFETCH(bool, capitalize);
    QFETCH(QString, text);
    Window w;
    g().gCapitalizeFirst = capitalize;
    typeText(w.form.Text1, typed.left(1));
    QCOMPARE(w.form.Text1->SelStart(), 1);
    typeText(w.form.Text1, typed.mid(1));
    QCOMPARE(w.form.Text1->Text(), text);
    QCOMPARE(w.form.Text1->SelStart(), 2);
    QVERIFY(!g().gCapitalizeFirst);
    // the upper-cased letter is one change in the history, not two
    QCOMPARE(w.form.History.UndoPos, 2);
    QCOMPARE(w.form.History.UndoText[1], text.left(1));
}

// New answered with No empties the editor and turns gCapitalizeFirst on again, so the next letter
// is capitalized. No other prompt may appear.
void TestEditorState::firstLetterCapitalAgainAfterNewClose()
{
    Window w;
    g().gCapitalizeFirst = true;
    QTest::keyClicks(w.form.Text1, QStringLiteral("hi"));
    QCOMPARE(w.form.Text1->Text(), QStringLiteral("Hi"));
    w.fx.prompter.answer(QMessageBox::No);  // do not save
    w.form.item(QStringLiteral("mnunew"))->trigger();
    QCOMPARE(w.form.Text1->Text(), QString());
    QTest::keyClicks(w.form.Text1, QStringLiteral("x"));
    QCOMPARE(w.form.Text1->Text(), QStringLiteral("X"));
    QVERIFY(!w.fx.prompter.unexpected);
}

// FileSaved is recomputed on each change by comparing the editor text with the file as it is now.
// A match with text written by another program counts as saved, and a deleted file never does.
void TestEditorState::savedStateFollowsTheFile()
{
    Window w;
    const QString path = w.fx.path(QStringLiteral("note.txt"));
    QVERIFY(WriteTextFile(path, QStringLiteral("hello")));
    w.form.CurrentFile = path;
    w.form.Text1->SetText(QStringLiteral("hello"));
    QVERIFY(w.form.FileSaved);
    QVERIFY(!QFile::exists(w.autosave()));

    w.form.Text1->SetSelStart(5);
    QTest::keyClicks(w.form.Text1, QStringLiteral(" world"));
    QVERIFY(!w.form.FileSaved);

    // another program writes the same text into the file: the next change sees it
    QVERIFY(WriteTextFile(path, QStringLiteral("hello world!")));
    QTest::keyClicks(w.form.Text1, QStringLiteral("!"));
    QVERIFY(w.form.FileSaved);

    // the file goes away: the text no longer matches it
    QVERIFY(QFile::remove(path));
    // Backspace and "!" give back the same text as before, yet without the file it stays unsaved.
    QTest::keyClick(w.form.Text1, Qt::Key_Backspace);
    QTest::keyClicks(w.form.Text1, QStringLiteral("!"));
    QVERIFY(!w.form.FileSaved);
    w.form.Timer1Tick();
    QCOMPARE(w.form.Label11->text(), QStringLiteral("note (Modified)"));
}

// Each change to unsaved text is written to the autosave file; w.autosave() flushes first, so each
// read sees the latest write.
void TestEditorState::autosaveKeepsTheLastUnsavedText()
{
    Window w;
    QTest::keyClicks(w.form.Text1, QStringLiteral("abc"));
    QCOMPARE(ReadTextFile(w.autosave()), QStringLiteral("abc"));
    QTest::keyClick(w.form.Text1, Qt::Key_Return);
    typeText(w.form.Text1, QStringLiteral(u"\u0639\u0644\u064A"));
    QCOMPARE(ReadTextFile(w.autosave()), QStringLiteral(u"abc\r\n\u0639\u0644\u064A"));
    // deleting the whole text by hand leaves the last unsaved text in the file
    w.form.Text1->selectAll();
    QTest::keyClick(w.form.Text1, Qt::Key_Backspace);
    QCOMPARE(w.form.Text1->Text(), QString());
    QCOMPARE(ReadTextFile(w.autosave()), QStringLiteral(u"abc\r\n\u0639\u0644\u064A"));

    // a saved document writes nothing
    const QString path = w.fx.path(QStringLiteral("saved.txt"));
    QVERIFY(WriteTextFile(path, QStringLiteral("kept")));
    w.form.CurrentFile = path;
    w.form.Text1->SetText(QStringLiteral("kept"));
    QVERIFY(w.form.FileSaved);
    QCOMPARE(ReadTextFile(w.autosave()), QStringLiteral(u"abc\r\n\u0639\u0644\u064A"));
}

// Thirty rounds of typing, then New answered with No. After the flush no autosave file may exist,
// so a write left pending by the typing must not bring back the file New removed. The round number
// goes into the failure message.
void TestEditorState::newCloseLeavesNoAutosaveBehind()
{
    Window w;
    const QString autosave = w.fx.path(QStringLiteral("data/vltrsave.dat"));
    for (int round = 0; round < 30; ++round) {
        QTest::keyClicks(w.form.Text1, QStringLiteral("some unsaved words"));
        w.fx.prompter.answer(QMessageBox::No);
        w.form.item(QStringLiteral("mnunew"))->trigger();  // removes the autosave file at once
        w.form.FlushAutosave();
        QVERIFY2(!QFile::exists(autosave), qPrintable(QString::number(round)));
    }
}

// With no text the tooltip is "Type here". For "Hello world 123" it counts 15 characters, 2 of
// them spaces, so 13 "Letters" includes the 3 digits; 10 are English letters.
void TestEditorState::tooltipOfTheEditor()
{
    Window w;
    QCOMPARE(w.form.Text1->toolTip(), QStringLiteral("Type here"));
    QTest::keyClicks(w.form.Text1, QStringLiteral("Hello world 123"));
    QCOMPARE(w.form.Text1->toolTip(),
             QStringLiteral(" 3 Words, 15 Characters ( 13 Letters + 2 Spaces), 3 Numerics, 10 English Letters "));
    w.form.Text1->SetText(QString());
    QCOMPARE(w.form.Text1->toolTip(), QStringLiteral("Type here"));

    // a titled document keeps the tooltip it had while it holds text
    QTest::keyClicks(w.form.Text1, QStringLiteral("abc"));
    w.form.CurrentFile = w.fx.path(QStringLiteral("x.txt"));
    QTest::keyClicks(w.form.Text1, QStringLiteral("def"));
    // The tooltip still counts the 3 characters of "abc" although the text now holds 6.
    QCOMPARE(w.form.Text1->toolTip(), QStringLiteral(" 1 Words, 3 Characters "));
    w.form.Text1->SetText(QString());
    QCOMPARE(w.form.Text1->toolTip(), QStringLiteral("Type here"));
}

// Rows on each side of the limit: 31999 characters give no warning, 32000 give one.
void TestEditorState::sizeLimitMessage_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("warned");
    QTest::addRow("31999 characters") << 31999 << false;
    QTest::addRow("32000 characters") << 32000 << true;
}

// SetText alone raises the warning; it uses the program name as title and the warning icon.
void TestEditorState::sizeLimitMessage()
{
    QFETCH(int, length);
    QFETCH(bool, warned);
    Window w;
    w.form.Text1->SetText(QString(length, u'a'));
    QCOMPARE(w.fx.prompter.messages().contains(QStringLiteral("Sorry, Text is too large.")), warned);
    if (warned) {
        QCOMPARE(w.fx.prompter.lastMessage().title, QStringLiteral("Velotra"));
        QCOMPARE(w.fx.prompter.lastMessage().icon, QMessageBox::Warning);
    }
}

// A click on the title label runs the command that matches the caption: Save As when untitled,
// Save when modified, Properties when saved, Lock when locked. The welcome text runs nothing.
void TestEditorState::titleLabelClick_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("command");
    QTest::addRow("Not Saved!") << "untitled" << "mnusaveas";
    QTest::addRow("note (Modified)") << "modified" << "mnusave";
    QTest::addRow("note") << "saved" << "mnuProperties";
    QTest::addRow("Locked!") << "locked" << "mnulock";
    QTest::addRow("welcome text") << "new" << "";
}

// Each command is replaced by a recorder, so the click shows which one ran without opening any
// dialog. The tick first sets the caption the click acts on, and ran must hold exactly the
// expected command or nothing.
void TestEditorState::titleLabelClick()
{
    QFETCH(QString, state);
    QFETCH(QString, command);
    Window w;
    QStringList ran;
    for (const char* name : {"mnusave", "mnusaveas", "mnuProperties", "mnulock"})
        w.form.setCommand(QString::fromLatin1(name), [&ran, name] { ran << QString::fromLatin1(name); });
    const QString path = w.fx.path(QStringLiteral("note.txt"));
    QVERIFY(WriteTextFile(path, QStringLiteral("hello")));
    if (state == QLatin1String("saved") || state == QLatin1String("modified"))
        w.form.CurrentFile = path;
    if (state != QLatin1String("new"))
        w.form.Text1->SetText(QStringLiteral("hello"));
    if (state == QLatin1String("modified"))
        w.form.Text1->SetText(QStringLiteral("hello!"));
    if (state == QLatin1String("locked"))
        w.form.Text1->SetLocked(true);
    w.form.Timer1Tick();
    QTest::mouseClick(w.form.Label11, Qt::LeftButton);
    QCOMPARE(ran, command.isEmpty() ? QStringList() : QStringList{command});
}

// CurrentPhrase reads from the 1-based position gPhraseStart, drops line breaks and trims spaces.
// In "one two thr", position 8 is the space before "thr", giving "thr". A start past the end of
// the trimmed text gives an empty phrase.
void TestEditorState::currentPhrase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("phrase");
    QTest::addRow("whole text from 1") << QStringLiteral("  hello world ") << 1 << QStringLiteral("hello world");
    QTest::addRow("from the space before the last word") << QStringLiteral("one two thr") << 8 << QStringLiteral("thr");
    QTest::addRow("line breaks removed") << QStringLiteral("a\r\nb c\r\n") << 3 << QStringLiteral("b c");
    QTest::addRow("start beyond the trimmed length") << QStringLiteral("ab   ") << 3 << QString();
    QTest::addRow("only spaces") << QStringLiteral("   ") << 1 << QString();
}

void TestEditorState::currentPhrase()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(QString, phrase);
    Window w;
    w.form.Text1->SetText(text);
    g().gPhraseStart = start;
    QCOMPARE(w.form.CurrentPhrase(), phrase);
}

void TestEditorState::activation_data()
{
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("onTop");
    QTest::addRow("plain") << false << false;
    QTest::addRow("transparent") << true << false;
    QTest::addRow("on top") << false << true;
}

// Activating the window applies the transparency and on-top settings and fills the product box
// with the current phrase: "one two" from position 5 gives "two". Opacity is compared exactly with
// 153/255.0.
void TestEditorState::activation()
{
    QFETCH(bool, transparent);
    QFETCH(bool, onTop);
    Window w;
    w.form.Text1->SetText(QStringLiteral("one two"));
    g().gPhraseStart = 5;
    w.form.cboProducts->setEditText(QString());
    g().gTransparent = transparent;
    g().gOnTop = onTop;
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w.form, &activate);
    QCOMPARE(w.form.windowOpacity(), transparent ? 153 / 255.0 : 1.0);
    QCOMPARE(w.form.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    QCOMPARE(w.form.cboProducts->currentText(), QStringLiteral("two"));
}

// The command shows nothing without a selection. With the first 15 characters selected ("Hello
// world 123"), MenuStatus enables the item. Triggering it reports the tooltip's counts one per
// line, in an information box titled "Select".
void TestEditorState::informationCommand()
{
    Window w;
    w.form.Text1->SetText(QStringLiteral("Hello world 123 and more"));
    w.form.runCommand(QStringLiteral("mnucol"));
    QVERIFY(w.fx.prompter.asked.isEmpty());  // nothing selected: nothing shown

    w.form.Text1->SetSelStart(0);
    w.form.Text1->SetSelLength(15);
    w.form.MenuStatus();
    QVERIFY(w.form.item(QStringLiteral("mnucol"))->isEnabled());
    w.form.item(QStringLiteral("mnucol"))->trigger();
    QCOMPARE(w.fx.prompter.messages(),
             QStringList{QStringLiteral("There are:\r\n\r\n3 Words\r\n15 Characters ( 13 Letters + 2 Spaces)\r\n"
                                        "3 Numerics\r\n10 English Letters\r\n")});
    QCOMPARE(w.fx.prompter.lastMessage().title, QStringLiteral("Select"));
    QCOMPARE(w.fx.prompter.lastMessage().icon, QMessageBox::Information);
}

// QTEST_MAIN creates a full application, as the window needs widgets and the clipboard.
QTEST_MAIN(TestEditorState)
#include "tst_editorstate.moc"
