// The main window in step with its editor: the steps after each change, the
// title label and captions of the timer, the marks and the title's click.
#include "support/AppFixture.h"

#include "ui/platform/Platform.h"
#include "ui/platform/WindowEffects.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>


// Each slot builds its own AppFixture. The slots call controller().tick() before reading the title
// label, the marks or the window title, because these are refreshed by the tick.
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

void TestEditorState::titleLabel_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("windowCaption");
    // CurrentUserName comes from the platform layer, so the welcome text is built the same way the
    // window builds it.
    const QString welcome = QStringLiteral("Welcome, ") + CurrentUserName();
    // In the tooltip column "<path>" stands for the full path of the file, which titleLabel
    // substitutes before comparing.
    QTest::addRow("new empty document") << "new" << welcome << "" << "Velotra";
    QTest::addRow("untitled text") << "untitled" << "Not Saved!" << "Save file as" << "Velotra";
    QTest::addRow("saved document") << "saved" << "note" << "<path>" << "Velotra - note";
    QTest::addRow("modified document") << "modified" << "note (Modified)" << "Save edits" << "Velotra - note";
    QTest::addRow("document emptied by hand") << "emptied" << "note (Modified)" << "Save edits" << "Velotra - note";
    QTest::addRow("locked editor") << "locked" << "Locked!" << "Unlock" << "Velotra";
    // Only this row names the file "<b>x.txt". Its caption keeps the angle brackets literally,
    // which the plain-text check at the end of titleLabel backs up.
    QTest::addRow("file name that looks like markup") << "markup" << "<b>x" << "<path>" << "Velotra - <b>x";
}

void TestEditorState::titleLabel()
{
    QFETCH(QString, state);
    QFETCH(QString, caption);
    QFETCH(QString, tooltip);
    QFETCH(QString, windowCaption);

    AppFixture w;
    // The caption drops the extension, so "note.txt" is shown as "note".
    const QString path = w.fx.path(state == QLatin1String("markup") ? QStringLiteral("<b>x.txt") : QStringLiteral("note.txt"));
    QVERIFY(WriteTextFile(path, QStringLiteral("hello")));
    // The untitled and locked states have text but no file, so no path appears in their tooltip or
    // window title.
    if (state == QLatin1String("untitled") || state == QLatin1String("locked")) {
        w.app.editor()->SetText(QStringLiteral("hello"));
    } else if (state != QLatin1String("new")) {
        // The file is set before the text, and the text equals the file contents "hello", so this
        // state counts as saved. "modified" and "emptied" then change the text away from the file.
        w.app.document().setFile(path, TextFormat{});
        w.app.editor()->SetText(QStringLiteral("hello"));
        if (state == QLatin1String("modified"))
            w.app.editor()->SetText(QStringLiteral("hello!"));
        // An emptied titled document still reads "(Modified)" and is not shown as the welcome text
        // of a new document.
        if (state == QLatin1String("emptied"))
            w.app.editor()->SetText(QString());
    }
    if (state == QLatin1String("locked"))
        w.app.controller().setLocked(true);

    w.app.controller().tick();
    QCOMPARE(w.app.window().titleLabel()->text(), caption);
    QCOMPARE(w.app.window().titleLabel()->toolTip(), tooltip == QLatin1String("<path>") ? path : tooltip);
    QCOMPARE(w.app.window().windowTitle(), windowCaption);
    // The editor is disabled only while locked.
    QCOMPARE(w.app.editor()->isEnabled(), state != QLatin1String("locked"));
    QCOMPARE(w.app.window().titleLabel()->textFormat(), Qt::PlainText);
}

void TestEditorState::privateFileMark()
{
    AppFixture w;
    w.app.controller().tick();
    QVERIFY(w.app.window().privateMark()->isHidden());
    // The third argument of setFile decides the mark. With the same path, the mark follows
    // whichever call came last.
    w.app.document().setFile(w.fx.path(QStringLiteral("p.txt")), TextFormat{}, true);
    w.app.controller().tick();
    QVERIFY(!w.app.window().privateMark()->isHidden());
    w.app.document().setFile(w.fx.path(QStringLiteral("p.txt")), TextFormat{}, false);
    w.app.controller().tick();
    QVERIFY(w.app.window().privateMark()->isHidden());
}

void TestEditorState::memoryMark_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("tooltip");
    // The tooltip shows at most 20 characters. Texts of 20 or more, here 25 and 20, are cut to the
    // first 20 and followed by " ...", while 19 characters are shown whole.
    QTest::addRow("25 characters") << QStringLiteral("abcdefghijklmnopqrstuvwxy") << true
                                   << QStringLiteral("Save Memory { abcdefghijklmnopqrst ... }");
    QTest::addRow("20 characters") << QStringLiteral("abcdefghijklmnopqrst") << true
                                   << QStringLiteral("Save Memory { abcdefghijklmnopqrst ... }");
    QTest::addRow("19 characters") << QStringLiteral("abcdefghijklmnopqrs") << true
                                   << QStringLiteral("Save Memory { abcdefghijklmnopqrs }");
    QTest::addRow("abc") << QStringLiteral("abc") << true << QStringLiteral("Save Memory { abc }");
    // An empty clipboard hides the mark and leaves its tooltip empty.
    QTest::addRow("no text") << QString() << false << QString();
}

void TestEditorState::memoryMark()
{
    QFETCH(QString, clipboard);
    QFETCH(bool, shown);
    QFETCH(QString, tooltip);
    AppFixture w;
    // setClipboard is a fixture helper that reports whether the clipboard took the text, so a
    // failed set stops the test here.
    QVERIFY(setClipboard(w.app, clipboard));
    w.app.controller().tick();
    QCOMPARE(w.app.controller().clipboardText(), clipboard);
    QCOMPARE(!w.app.window().memoryMark()->isHidden(), shown);
    QCOMPARE(w.app.window().memoryMark()->toolTip(), tooltip);
}

void TestEditorState::memoryMarkKeepsItsStateWhileLocked()
{
    AppFixture w;
    QVERIFY(setClipboard(w.app, QString()));
    w.app.controller().tick();
    QVERIFY(w.app.window().memoryMark()->isHidden());
    w.app.controller().setLocked(true);
    QVERIFY(setClipboard(w.app, QStringLiteral("secret")));
    w.app.controller().tick();
    // While locked the tick leaves the mark as it was, hidden with no tooltip, although the
    // clipboard now holds text. The next tick after unlocking shows it.
    QVERIFY(w.app.window().memoryMark()->isHidden());
    QCOMPARE(w.app.window().memoryMark()->toolTip(), QString());
    w.app.controller().setLocked(false);
    w.app.controller().tick();
    QVERIFY(!w.app.window().memoryMark()->isHidden());
    QCOMPARE(w.app.window().memoryMark()->toolTip(), QStringLiteral("Save Memory { secret }"));
}

void TestEditorState::firstLetterCapital_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("capitalize");
    QTest::addColumn<QString>("text");
    QTest::addRow("h then e") << QStringLiteral("he") << true << QStringLiteral("He");
    QTest::addRow("flag off") << QStringLiteral("he") << false << QStringLiteral("he");
    QTest::addRow("digit first") << QStringLiteral("1a") << true << QStringLiteral("1a");
    // The row expects ß left as it is, with the caret still at 2, so the text keeps one character
    // in that place.
    QTest::addRow("sharp s keeps one letter") << QStringLiteral(u"\u00DFa") << true << QStringLiteral(u"\u00DFa");
}

void TestEditorState::firstLetterCapital()
{
    QFETCH(QString, typed);
    QFETCH(bool, capitalize);
    QFETCH(QString, text);
    AppFixture w;
    w.app.controller().setCapitalizeFirst(capitalize);
    typeText(w.app.editor(), typed.left(1));
    // The caret stays at 1 after the first letter, so capitalising replaces the letter and does
    // not add a character.
    QCOMPARE(w.app.editor()->SelStart(), 1);
    typeText(w.app.editor(), typed.mid(1));
    QCOMPARE(w.app.editor()->Text(), text);
    QCOMPARE(w.app.editor()->SelStart(), 2);
    // The flag is spent after the first letter in every row, including those where nothing was
    // changed.
    QVERIFY(!w.app.controller().capitalizeFirst());
    // the upper-cased letter is one change in the history, not two
    QCOMPARE(w.app.controller().history().position, 2);
    QCOMPARE(w.app.controller().history().texts[1], text.left(1));
}

// Starting a new document with newClose turns capitalising of the first letter on again. The text
// is not saved, so the No answer is queued before the command runs.
void TestEditorState::firstLetterCapitalAgainAfterNewClose()
{
    AppFixture w;
    w.app.controller().setCapitalizeFirst(true);
    QTest::keyClicks(w.app.editor(), QStringLiteral("hi"));
    QCOMPARE(w.app.editor()->Text(), QStringLiteral("Hi"));
    w.fx.prompter.answer(QMessageBox::No);  // do not save
    w.app.commands().action(cmd::newClose)->trigger();
    QCOMPARE(w.app.editor()->Text(), QString());
    QTest::keyClicks(w.app.editor(), QStringLiteral("x"));
    QCOMPARE(w.app.editor()->Text(), QStringLiteral("X"));
    // The prompter records no prompt beyond the answer queued for it.
    QVERIFY(!w.fx.prompter.unexpected);
}

void TestEditorState::savedStateFollowsTheFile()
{
    AppFixture w;
    const QString path = w.fx.path(QStringLiteral("note.txt"));
    QVERIFY(WriteTextFile(path, QStringLiteral("hello")));
    // The file path is set before the text, and the text matches the file, so the document starts
    // saved and no autosave file is written.
    w.app.document().setFile(path, TextFormat{});
    w.app.editor()->SetText(QStringLiteral("hello"));
    QVERIFY(w.app.document().isSaved());
    QVERIFY(!QFile::exists(w.autosave()));

    // The caret is moved to 5, the end of "hello", so " world" is appended.
    w.app.editor()->SetSelStart(5);
    QTest::keyClicks(w.app.editor(), QStringLiteral(" world"));
    QVERIFY(!w.app.document().isSaved());

    // another program writes the same text into the file: the next change sees it
    QVERIFY(WriteTextFile(path, QStringLiteral("hello world!")));
    // The saved state is worked out again on each change by comparing with the file. The outside
    // write makes "hello world!" match the file once "!" is typed.
    QTest::keyClicks(w.app.editor(), QStringLiteral("!"));
    QVERIFY(w.app.document().isSaved());

    // the file goes away: the text no longer matches it
    QVERIFY(QFile::remove(path));
    // Backspace and "!" give a change that ends on the same text, which makes the comparison run
    // again against the missing file.
    QTest::keyClick(w.app.editor(), Qt::Key_Backspace);
    QTest::keyClicks(w.app.editor(), QStringLiteral("!"));
    QVERIFY(!w.app.document().isSaved());
    w.app.controller().tick();
    // The caption is still built from the path after the file is gone.
    QCOMPARE(w.app.window().titleLabel()->text(), QStringLiteral("note (Modified)"));
}

void TestEditorState::autosaveKeepsTheLastUnsavedText()
{
    AppFixture w;
    QTest::keyClicks(w.app.editor(), QStringLiteral("abc"));
    // Each change of an unsaved text writes the whole text to the autosave file.
    QCOMPARE(ReadTextFile(w.autosave()), QStringLiteral("abc"));
    QTest::keyClick(w.app.editor(), Qt::Key_Return);
    typeText(w.app.editor(), QStringLiteral(u"\u0639\u0644\u064A"));
    // The file keeps the CR LF break and the non-Latin letters exactly as typed.
    QCOMPARE(ReadTextFile(w.autosave()), QStringLiteral(u"abc\r\n\u0639\u0644\u064A"));
    // deleting the whole text by hand leaves the last unsaved text in the file
    w.app.editor()->selectAll();
    QTest::keyClick(w.app.editor(), Qt::Key_Backspace);
    QCOMPARE(w.app.editor()->Text(), QString());
    QCOMPARE(ReadTextFile(w.autosave()), QStringLiteral(u"abc\r\n\u0639\u0644\u064A"));

    // a saved document writes nothing
    const QString path = w.fx.path(QStringLiteral("saved.txt"));
    QVERIFY(WriteTextFile(path, QStringLiteral("kept")));
    w.app.document().setFile(path, TextFormat{});
    w.app.editor()->SetText(QStringLiteral("kept"));
    QVERIFY(w.app.document().isSaved());
    // A saved document does not overwrite the autosave file, so the file still holds the earlier
    // unsaved text.
    QCOMPARE(ReadTextFile(w.autosave()), QStringLiteral(u"abc\r\n\u0639\u0644\u064A"));
}

void TestEditorState::newCloseLeavesNoAutosaveBehind()
{
    AppFixture w;
    // The autosave file's name is used as it stands.
    const QString autosave = w.fx.path(QStringLiteral("data/vltrsave.dat"));
    for (int round = 0; round < 30; ++round) {
        QTest::keyClicks(w.app.editor(), QStringLiteral("some unsaved words"));
        w.fx.prompter.answer(QMessageBox::No);
        w.app.commands().action(cmd::newClose)->trigger();  // removes the autosave file at once
        // Pending autosave writes are flushed, so a write queued before newClose would bring the
        // file back and be caught. Thirty rounds give an order that depends on timing a chance to
        // show.
        w.app.controller().flushAutosave();
        QVERIFY2(!QFile::exists(autosave), qPrintable(QString::number(round)));
    }
}

void TestEditorState::tooltipOfTheEditor()
{
    AppFixture w;
    QCOMPARE(w.app.editor()->toolTip(), QStringLiteral("Type here"));
    QTest::keyClicks(w.app.editor(), QStringLiteral("Hello world 123"));
    // Worked numbers for "Hello world 123": 3 words, 15 characters, of which 2 are spaces and 13
    // the rest. Of those 13, 3 are digits and 10 are letters a to z.
    QCOMPARE(w.app.editor()->toolTip(),
             QStringLiteral(" 3 Words, 15 Characters ( 13 Letters + 2 Spaces), 3 Numerics, 10 English Letters "));
    w.app.editor()->SetText(QString());
    QCOMPARE(w.app.editor()->toolTip(), QStringLiteral("Type here"));

    // a titled document keeps the tooltip it had while it holds text
    QTest::keyClicks(w.app.editor(), QStringLiteral("abc"));
    w.app.document().setFile(w.fx.path(QStringLiteral("x.txt")), TextFormat{});
    QTest::keyClicks(w.app.editor(), QStringLiteral("def"));
    // The count still describes "abc", not "abcdef", so after setFile the typing did not update
    // the tooltip. Emptying the text restores "Type here" either way.
    QCOMPARE(w.app.editor()->toolTip(), QStringLiteral(" 1 Words, 3 Characters "));
    w.app.editor()->SetText(QString());
    QCOMPARE(w.app.editor()->toolTip(), QStringLiteral("Type here"));
}

void TestEditorState::sizeLimitMessage_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("warned");
    // The warning starts at exactly 32000 characters, and one fewer gives none.
    QTest::addRow("31999 characters") << 31999 << false;
    QTest::addRow("32000 characters") << 32000 << true;
}

void TestEditorState::sizeLimitMessage()
{
    QFETCH(int, length);
    QFETCH(bool, warned);
    AppFixture w;
    w.app.editor()->SetText(QString(length, u'a'));
    QCOMPARE(w.fx.prompter.messages().contains(QStringLiteral("Sorry, Text is too large.")), warned);
    if (warned) {
        QCOMPARE(w.fx.prompter.lastMessage().title, QStringLiteral("Velotra"));
        QCOMPARE(w.fx.prompter.lastMessage().icon, QMessageBox::Warning);
    }
}

void TestEditorState::titleLabelClick_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("command");
    // This row writes the command string out in full, so it must equal what cmd::saveAs.toString()
    // gives, since that is what the handler records.
    QTest::addRow("Not Saved!") << "untitled" << "mnusaveas";
    QTest::addRow("note (Modified)") << "modified" << cmd::save.toString();
    QTest::addRow("note") << "saved" << cmd::properties.toString();
    QTest::addRow("Locked!") << "locked" << cmd::lock.toString();
    QTest::addRow("welcome text") << "new" << "";
}

void TestEditorState::titleLabelClick()
{
    QFETCH(QString, state);
    QFETCH(QString, command);
    AppFixture w;
    QStringList ran;
    // All four handlers are replaced by recorders, so a click opens no dialog and does not lock,
    // and exactly one name is expected. id is captured by value because the loop variable changes
    // on each pass.
    for (CommandId id : {cmd::save, cmd::saveAs, cmd::properties, cmd::lock})
        w.app.commands().replaceHandler(id, [&ran, id] { ran << id.toString(); });
    const QString path = w.fx.path(QStringLiteral("note.txt"));
    QVERIFY(WriteTextFile(path, QStringLiteral("hello")));
    if (state == QLatin1String("saved") || state == QLatin1String("modified"))
        w.app.document().setFile(path, TextFormat{});
    if (state != QLatin1String("new"))
        w.app.editor()->SetText(QStringLiteral("hello"));
    if (state == QLatin1String("modified"))
        w.app.editor()->SetText(QStringLiteral("hello!"));
    if (state == QLatin1String("locked"))
        w.app.controller().setLocked(true);
    // The tick sets the caption that the click acts on.
    w.app.controller().tick();
    QTest::mouseClick(w.app.window().titleLabel(), Qt::LeftButton);
    QCOMPARE(ran, command.isEmpty() ? QStringList() : QStringList{command});
}

void TestEditorState::currentPhrase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("phrase");
    // The phrase is the text from the 1-based start, with line breaks removed, then trimmed.
    QTest::addRow("whole text from 1") << QStringLiteral("  hello world ") << 1 << QStringLiteral("hello world");
    QTest::addRow("from the space before the last word") << QStringLiteral("one two thr") << 8 << QStringLiteral("thr");
    // 1-based 3 is the LF of the first break, so what follows is "b c\r\n", which becomes "b c".
    QTest::addRow("line breaks removed") << QStringLiteral("a\r\nb c\r\n") << 3 << QStringLiteral("b c");
    // Trimmed, "ab" is 2 long, so a start of 3 falls past it and the phrase is empty.
    QTest::addRow("start beyond the trimmed length") << QStringLiteral("ab   ") << 3 << QString();
    QTest::addRow("only spaces") << QStringLiteral("   ") << 1 << QString();
}

void TestEditorState::currentPhrase()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(QString, phrase);
    AppFixture w;
    w.app.editor()->SetText(text);
    w.app.controller().setPhraseStart(start);
    QCOMPARE(w.app.controller().currentPhrase(), phrase);
}

void TestEditorState::activation_data()
{
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("onTop");
    QTest::addRow("plain") << false << false;
    QTest::addRow("transparent") << true << false;
    QTest::addRow("on top") << false << true;
}

void TestEditorState::activation()
{
    QFETCH(bool, transparent);
    QFETCH(bool, onTop);
    AppFixture w;
    w.app.editor()->SetText(QStringLiteral("one two"));
    // "one two" with start 5 gives the phrase "two", which the new favourite "twofold" completes.
    w.app.controller().setPhraseStart(5);
    // The box is emptied, so any completion it shows afterwards must come from the activation.
    w.app.window().quickFavorites()->setEditText(QString());
    // favourites changed while the window was in the background: activation refills the box
    w.app.controller().setQuickFavoritesSource([] { return QStringList{"twofold"}; });
    w.app.windowEffects().setTransparent(transparent);
    w.app.windowEffects().setOnTop(onTop);
    // something else took the effects off the window meanwhile
    ClearWindowOpacity(&w.app.window());
    SetNotTopmost(&w.app.window());
    QEvent activate(QEvent::WindowActivate);
    // A WindowActivate event re-applies opacity and the on-top flag, and refills the favourites
    // box from the new source with "fold" selected as the completion.
    QApplication::sendEvent(&w.app.window(), &activate);
    QCOMPARE(w.app.window().windowOpacity(), transparent ? 153 / 255.0 : 1.0);
    QCOMPARE(w.app.window().windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    QCOMPARE(w.app.window().quickFavorites()->count(), 1);
    QCOMPARE(w.app.window().quickFavorites()->currentText(), QStringLiteral("twofold"));
    QCOMPARE(w.app.window().quickFavorites()->lineEdit()->selectedText(), QStringLiteral("fold"));
}

void TestEditorState::informationCommand()
{
    AppFixture w;
    w.app.editor()->SetText(QStringLiteral("Hello world 123 and more"));
    // With no selection, running the command shows no message.
    w.app.commands().run(cmd::selectionInformation);
    QVERIFY(w.fx.prompter.asked.isEmpty());  // nothing selected: nothing shown

    w.app.editor()->SetSelStart(0);
    w.app.editor()->SetSelLength(15);
    // This is called so the action's enabled state reflects the selection set by code before it is
    // checked.
    w.app.controller().refreshCommandState();
    QVERIFY(w.app.commands().action(cmd::selectionInformation)->isEnabled());
    w.app.commands().action(cmd::selectionInformation)->trigger();
    // The 15 selected characters are "Hello world 123", so the counts equal those in the editor's
    // tooltip, here with one count per CR LF line.
    QCOMPARE(w.fx.prompter.messages(),
             QStringList{QStringLiteral("There are:\r\n\r\n3 Words\r\n15 Characters ( 13 Letters + 2 Spaces)\r\n"
                                        "3 Numerics\r\n10 English Letters\r\n")});
    QCOMPARE(w.fx.prompter.lastMessage().title, QStringLiteral("Select"));
    QCOMPARE(w.fx.prompter.lastMessage().icon, QMessageBox::Information);
}

QTEST_MAIN(TestEditorState)
#include "tst_editorstate.moc"
