// Tools > Check Spelling on the whole program: the loading window, the dialog,
// Replace and Ignore, and a missing word list.
#include "support/AppFixture.h"

#include "core/settings/SettingsStore.h"
#include "core/spell/WordDictionary.h"
#include "features/spell/SpellDialog.h"
#include "ui/commands/CommandIds.h"
#include "ui/platform/WindowEffects.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// The nine words of the test word list, and the count later expected in the Words settings.
const QStringList kWords{"and", "cat", "dog", "end", "one", "ten", "the", "tree", "two"};

struct Spelling : AppFixture {
    // A word list in the program folder, as the build makes it.
    void installWords(const QStringList& words = kWords)
    {
        QByteArray bytes;
        for (const QString& w : words)
            bytes += EncodeDictionaryLine(w) + "\r\n";
        fx.writeBytes(QStringLiteral("data/vltrspl.dat"), bytes);
    }
    void select(const QString& text, int selStart, int selLength)
    {
        app.editor()->SetText(text);
        app.editor()->SetSelStart(selStart);
        app.editor()->SetSelLength(selLength);
        // Refreshes command state so that Check Spelling sees the new text and selection.
        app.controller().refreshCommandState();
    }
    QWidget* window(const char* name) const
    {
        // Only visible top-level windows match, so a dialog that has closed but still exists
        // counts as absent.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return w;
        return nullptr;
    }
    // Runs Check Spelling and waits for its dialog.
    SpellDialog* open()
    {
        app.commands().run(cmd::checkSpelling);
        // The wait allows up to 5 s because the word list may load before the dialog appears; a
        // timeout returns null, which the tests check with QVERIFY.
        if (!QTest::qWaitFor([this] { return window("Form8") != nullptr; }, 5000))
            return nullptr;
        return qobject_cast<SpellDialog*>(window("Form8"));
    }
    static QStringList items(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    static void click(SpellDialog* dialog, const char* button)
    {
        // The name must match a child button of the dialog; the result is used without a check.
        dialog->findChild<QPushButton*>(QLatin1String(button))->click();
    }
    static void chooseSuggestion(SpellDialog* dialog, const QString& word)
    {
        const QList<QListWidgetItem*> found = dialog->suggestions()->findItems(word, Qt::MatchExactly);
        if (found.isEmpty())
            qFatal("no suggestion %s", qPrintable(word));
        dialog->suggestions()->setCurrentItem(found.front());
    }
};

} // namespace

class TestSpellCommands : public QObject {
    Q_OBJECT
private slots:
    void loadsOnceBehindTheLoadingWindow();
    void dialogListsAndSuggests();
    void completeWhenNothingIsWrong_data();
    void completeWhenNothingIsWrong();
    void replaceOnASelectionTwice();
    void replaceWholeWordsInTheWholeText();
    void replaceWithoutSuggestionChangesNothing();
    void ignoreTheLastWordCloses();
    void doubleClickOnTheBackgroundChecksAgain();
    void missingWordList();
    void dialogInFrontOfAnOnTopWindow();
};

void TestSpellCommands::loadsOnceBehindTheLoadingWindow()
{
    Spelling s;
    s.installWords();
    s.select(QStringLiteral("teh cat"), 0, 0);
    s.app.commands().run(cmd::checkSpelling);
    // The loading window is looked for right after the command returns, without waiting, so it
    // must already be visible by then.
    QWidget* loading = s.window("Form12");
    QVERIFY(loading);
    QCOMPARE(loading->windowTitle(), QStringLiteral("Loading Words ..."));
    QCOMPARE(loading->findChild<QLabel*>(QStringLiteral("Label26"))->text(),
             QStringLiteral("Loading Words ...\n\nFor the first time only"));
    QCOMPARE(loading->windowModality(), Qt::ApplicationModal);
    // Once the words are loaded, the dialog replaces the loading window, which is gone by the next
    // check.
    QTRY_VERIFY(s.window("Form8"));
    QVERIFY(!s.window("Form12"));
    // The number of words read is stored in the Words settings, nine here.
    QCOMPARE(GetSetting(QStringLiteral("Words"), QStringLiteral("Count")), QString::number(kWords.size()));
    s.window("Form8")->close();
    QTRY_VERIFY(!s.window("Form8"));

    // The second time the dialog comes at once, without the loading window.
    s.app.commands().run(cmd::checkSpelling);
    QVERIFY(!s.window("Form12"));
    // The dialog is checked without any wait, so the second run opens it during the command
    // itself.
    QVERIFY(s.window("Form8"));
}

void TestSpellCommands::dialogListsAndSuggests()
{
    Spelling s;
    s.installWords();
    s.select(QStringLiteral("Teh cat teh, dgo end! TEH 42"), 0, 0);
    SpellDialog* d = s.open();
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral(" Check Spelling"));
    // teh and TEH are not listed apart from Teh, so words are listed once regardless of case, with
    // their first spelling; the number 42 is skipped.
    QCOMPARE(Spelling::items(d->incorrectWords()), (QStringList{"Teh", "dgo"}));
    QCOMPARE(d->incorrectWords()->currentRow(), 0);
    QCOMPARE(Spelling::items(d->suggestions()), (QStringList{"ten", "the"}));
    // When the dialog opens, the first word and its first suggestion are already selected.
    QCOMPARE(d->suggestions()->currentRow(), 0);  // the first suggestion is chosen on opening
    QCOMPARE(d->status(), QStringLiteral("2 Suggestions found!"));

    d->incorrectWords()->setCurrentRow(1);  // choosing a word runs the search for it
    QCOMPARE(Spelling::items(d->suggestions()), QStringList{"dog"});
    // A search started by choosing a word, unlike the one on opening, selects no suggestion.
    QCOMPARE(d->suggestions()->currentItem(), nullptr);
    QCOMPARE(d->status(), QStringLiteral("1 Suggestions found!"));
    for (const char* button : {"Label1", "Label3", "Label4", "Label5"}) {
        auto* b = d->findChild<QPushButton*>(QLatin1String(button));
        QVERIFY(b);
        // Each named button has an accessible name equal to its tooltip.
        QCOMPARE(b->accessibleName(), b->toolTip());
    }
    QTest::keyClick(d, Qt::Key_Escape);
    QTRY_VERIFY(!s.window("Form8"));
    // Closing with Escape must not cause any prompt the fixture did not expect.
    QVERIFY(!s.fx.prompter.unexpected);
}

void TestSpellCommands::completeWhenNothingIsWrong_data()
{
    QTest::addColumn<QString>("text");
    QTest::addRow("known words") << "The cat, the dog.";
    QTest::addRow("digits and punctuation") << "12, 3.4 !";
}

void TestSpellCommands::completeWhenNothingIsWrong()
{
    QFETCH(QString, text);
    Spelling s;
    s.installWords();
    s.select(text, 0, 0);
    s.app.commands().run(cmd::checkSpelling);
    // QTRY_COMPARE waits because the words load first, before the check can report that it is
    // complete.
    QTRY_COMPARE(s.fx.prompter.messages(), QStringList{"Spell checker is complete"});
    QCOMPARE(s.fx.prompter.lastMessage().title, QStringLiteral("Check Spelling"));
    QCOMPARE(s.fx.prompter.lastMessage().icon, QMessageBox::Information);
    // The short wait gives a late dialog or loading window the chance to appear before the checks
    // that they did not.
    QTest::qWait(50);
    QVERIFY(!s.window("Form8"));
    QVERIFY(!s.window("Form12"));
    QCOMPARE(s.app.editor()->Text(), text);
}

// Each replacement writes the working copy over the selected range and selects
// it again; what lies outside the selection stays as it was.
void TestSpellCommands::replaceOnASelectionTwice()
{
    Spelling s;
    s.installWords();
    s.select(QStringLiteral("teh cta tehran teh cta teh"), 4, 18);  // "cta tehran teh cta"
    SpellDialog* d = s.open();
    QVERIFY(d);
    // Only the selected range is checked: cta, tehran and teh in order of first appearance, each
    // listed once.
    QCOMPARE(Spelling::items(d->incorrectWords()), (QStringList{"cta", "tehran", "teh"}));

    Spelling::chooseSuggestion(d, QStringLiteral("cat"));
    // Label4 replaces; both cta inside the selection become cat, and the replacement, being the
    // same length, keeps the selection at 18 characters.
    Spelling::click(d, "Label4");
    QCOMPARE(s.app.editor()->Text(), QStringLiteral("teh cat tehran teh cat teh"));
    QCOMPARE(s.app.editor()->SelText(), QStringLiteral("cat tehran teh cat"));
    QCOMPARE(Spelling::items(d->incorrectWords()), (QStringList{"tehran", "teh"}));

    // Row 1 is now teh, since cta has left the list.
    d->incorrectWords()->setCurrentRow(1);
    Spelling::chooseSuggestion(d, QStringLiteral("the"));
    Spelling::click(d, "Label4");
    // Only the teh inside the selection changes; the ones at the start and at the end of the text
    // stay as they were.
    QCOMPARE(s.app.editor()->Text(), QStringLiteral("teh cat tehran the cat teh"));
    QCOMPARE(s.app.editor()->SelText(), QStringLiteral("cat tehran the cat"));
    QCOMPARE(Spelling::items(d->incorrectWords()), QStringList{"tehran"});
    // The dialog stays open while any listed word remains.
    QVERIFY(s.window("Form8"));
}

void TestSpellCommands::replaceWholeWordsInTheWholeText()
{
    Spelling s;
    s.installWords();
    s.select(QStringLiteral("teh tehran\r\nsteh (teh) Teh"), 0, 0);
    SpellDialog* d = s.open();
    QVERIFY(d);
    QCOMPARE(Spelling::items(d->incorrectWords()), (QStringList{"teh", "tehran", "steh"}));
    Spelling::chooseSuggestion(d, QStringLiteral("the"));
    // Emitting the signal stands in for the double click, which replaces the word with the chosen
    // suggestion.
    emit d->suggestions()->itemDoubleClicked(d->suggestions()->currentItem());  // a double click on it
    // only the exact spelling, only whole words
    QCOMPARE(s.app.editor()->Text(), QStringLiteral("the tehran\r\nsteh (the) Teh"));
    // Teh stays in the text but is not listed, since words are listed once regardless of case.
    QCOMPARE(Spelling::items(d->incorrectWords()), (QStringList{"tehran", "steh"}));
}

void TestSpellCommands::replaceWithoutSuggestionChangesNothing()
{
    Spelling s;
    s.installWords();
    s.select(QStringLiteral("teh dgo"), 0, 0);
    SpellDialog* d = s.open();
    QVERIFY(d);
    // Choosing row 1 runs a search that leaves no suggestion selected, though suggestions exist.
    d->incorrectWords()->setCurrentRow(1);  // the search selects no suggestion
    QVERIFY(d->suggestions()->count() > 0);
    const int beeps = s.fx.prompter.beeps;
    Spelling::click(d, "Label4");
    QCOMPARE(s.app.editor()->Text(), QStringLiteral("teh dgo"));
    QCOMPARE(Spelling::items(d->incorrectWords()), (QStringList{"teh", "dgo"}));
    // Replace with nothing selected only beeps once, and the word stays in the list.
    QCOMPARE(s.fx.prompter.beeps, beeps + 1);
}

void TestSpellCommands::ignoreTheLastWordCloses()
{
    Spelling s;
    s.installWords();
    s.select(QStringLiteral("teh dgo"), 0, 0);
    SpellDialog* d = s.open();
    QVERIFY(d);
    // Label1 ignores the current word; the next word becomes current and its search runs.
    Spelling::click(d, "Label1");
    QCOMPARE(Spelling::items(d->incorrectWords()), QStringList{"dgo"});
    QCOMPARE(d->incorrectWords()->currentRow(), 0);
    QCOMPARE(Spelling::items(d->suggestions()), QStringList{"dog"});  // the search ran for the next word
    Spelling::click(d, "Label1");
    // Ignoring the last listed word closes the dialog without showing the completion message.
    QTRY_VERIFY(!s.window("Form8"));
    QVERIFY(s.fx.prompter.messages().isEmpty());
    QCOMPARE(s.app.editor()->Text(), QStringLiteral("teh dgo"));
}

void TestSpellCommands::doubleClickOnTheBackgroundChecksAgain()
{
    Spelling s;
    s.installWords();
    s.select(QStringLiteral("teh dgo"), 0, 0);
    SpellDialog* d = s.open();
    QVERIFY(d);
    Spelling::click(d, "Label1");
    QCOMPARE(Spelling::items(d->incorrectWords()), QStringList{"dgo"});
    // A double click on the dialog's background checks the text again, which brings back the teh
    // that had been ignored.
    QTest::mouseDClick(d, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(Spelling::items(d->incorrectWords()), (QStringList{"teh", "dgo"}));
    // The new check also repeats the search for the first word.
    QCOMPARE(Spelling::items(d->suggestions()), (QStringList{"ten", "the"}));

    s.app.editor()->SetText(QStringLiteral("the dog"));  // nothing wrong any more: said, and closed
    QTest::mouseDClick(d, Qt::LeftButton, {}, QPoint(2, 2));
    // Once nothing is wrong, the new check reports completion, as the command itself does.
    QCOMPARE(s.fx.prompter.messages(), QStringList{"Spell checker is complete"});
    QTRY_VERIFY(!s.window("Form8"));
}

// Without its word list the checker says so once per command, naming the
// file, and lists nothing; it does not try to read the file again.
void TestSpellCommands::missingWordList()
{
    Spelling s;
    s.select(QStringLiteral("teh cat"), 0, 0);
    s.app.commands().run(cmd::checkSpelling);
    // Exactly one message is shown, and it names the word list's path from DictionaryPath().
    QTRY_COMPARE(s.fx.prompter.messages().size(), 1);
    QVERIFY2(s.fx.prompter.lastMessage().text.contains(DictionaryPath()), qPrintable(s.fx.prompter.lastMessage().text));
    QCOMPARE(s.fx.prompter.lastMessage().title, QStringLiteral("Check Spelling"));
    QTest::qWait(50);
    QVERIFY(!s.window("Form8"));
    QVERIFY(!s.window("Form12"));
    // Without a word list, no word count is stored in the settings.
    QVERIFY(GetSetting(QStringLiteral("Words"), QStringLiteral("Count")).isEmpty());

    s.installWords();  // too late for this run
    s.app.commands().run(cmd::checkSpelling);
    QVERIFY(!s.window("Form12"));
    // The second report is counted without waiting, and no loading window appears, so the program
    // does not try to load the file again.
    QCOMPARE(s.fx.prompter.messages().size(), 2);
    QVERIFY(!s.window("Form8"));
}

void TestSpellCommands::dialogInFrontOfAnOnTopWindow()
{
    Spelling s;
    s.installWords();
    s.select(QStringLiteral("teh"), 0, 0);
    // Always On Top is switched on before the dialog opens.
    s.app.commands().run(cmd::alwaysOnTop);
    QVERIFY(s.app.windowEffects().isOnTop());
    SpellDialog* d = s.open();
    QVERIFY(d);
    // While the dialog is open, the main window is not kept on top, so it cannot cover the dialog.
    QVERIFY(!s.app.windowEffects().isOnTop());
    d->close();
    // Closing the dialog puts the main window back on top.
    QTRY_VERIFY(s.app.windowEffects().isOnTop());
}

QTEST_MAIN(TestSpellCommands)
#include "tst_spellcommands.moc"
