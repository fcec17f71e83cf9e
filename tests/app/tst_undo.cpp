// Undo and Redo of the editor through its menu items.
#include "EditorTesting.h"

#include <QAction>
#include <QLabel>

namespace {
void undo(Form20& form) { form.runCommand(QStringLiteral("mnuundo")); }
void redo(Form20& form) { form.runCommand(QStringLiteral("mnuredo")); }
bool enabled(Form20& form, const char* name) { return form.item(QString::fromLatin1(name))->isEnabled(); }
} // namespace

class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void threeUndosOfThreeLetters();
    void redoWalksForwardToTheNewestChange();
    void onlyTheLastHundredChangesCanBeUndone();
    void deletingTheLastCharacter();
    void undoDoesNotRecordItsOwnWrite();
    void undoBackToTheSavedText();
    void newCloseDisablesButKeepsTheHistory();
};

// Each typed letter fills the next History slot, counting from 1. Undo walks back and puts the
// caret at the end of the restored text. One undo too many only beeps and disables the item.
void TestUndo::threeUndosOfThreeLetters()
{
    Window w;
    QVERIFY(!enabled(w.form, "mnuundo"));
    QTest::keyClicks(w.form.Text1, QStringLiteral("abc"));
    QVERIFY(enabled(w.form, "mnuundo"));
    QCOMPARE(w.form.History.UndoPos, 3);
    QCOMPARE(w.form.History.UndoText[1], QStringLiteral("a"));
    QCOMPARE(w.form.History.UndoText[2], QStringLiteral("ab"));
    QCOMPARE(w.form.History.UndoText[3], QStringLiteral("abc"));

    const QStringList expected{QStringLiteral("ab"), QStringLiteral("a"), QString()};
    for (const QString& text : expected) {
        undo(w.form);
        QCOMPARE(w.form.Text1->Text(), text);
        QCOMPARE(w.form.Text1->SelStart(), text.size());  // caret at the end
        QVERIFY(enabled(w.form, "mnuredo"));
    }
    QCOMPARE(w.fx.prompter.beeps, 0);
    undo(w.form);
    QCOMPARE(w.fx.prompter.beeps, 1);
    QVERIFY(!enabled(w.form, "mnuundo"));
    QCOMPARE(w.form.Text1->Text(), QString());
}

// Redo steps forward again up to the newest slot, where one more Redo beeps and disables the item.
// Typing after an undo drops the newer slots, so Redo beeps again and Undo returns to "ab".
void TestUndo::redoWalksForwardToTheNewestChange()
{
    Window w;
    QTest::keyClicks(w.form.Text1, QStringLiteral("abc"));
    undo(w.form);
    undo(w.form);
    redo(w.form);
    QCOMPARE(w.form.Text1->Text(), QStringLiteral("ab"));
    redo(w.form);
    QCOMPARE(w.form.Text1->Text(), QStringLiteral("abc"));
    QCOMPARE(w.form.Text1->SelStart(), 3);
    QVERIFY(enabled(w.form, "mnuredo"));
    redo(w.form);  // nothing newer
    QCOMPARE(w.fx.prompter.beeps, 1);
    QVERIFY(!enabled(w.form, "mnuredo"));
    QCOMPARE(w.form.Text1->Text(), QStringLiteral("abc"));

    // typing after an undo starts a new branch: Redo has nothing to bring back
    undo(w.form);
    QTest::keyClicks(w.form.Text1, QStringLiteral("X"));
    QCOMPARE(w.form.Text1->Text(), QStringLiteral("abX"));
    redo(w.form);
    QCOMPARE(w.form.Text1->Text(), QStringLiteral("abX"));
    QCOMPARE(w.fx.prompter.beeps, 2);
    undo(w.form);
    QCOMPARE(w.form.Text1->Text(), QStringLiteral("ab"));
}

// History keeps 100 slots. After 150 letters UndoPos stays at 100, and 100 undos lead back to 150
// − 100 = 50 x. The 101st call beeps at the oldest slot and disables the item.
void TestUndo::onlyTheLastHundredChangesCanBeUndone()
{
    Window w;
    QTest::keyClicks(w.form.Text1, QString(150, u'x'));
    QCOMPARE(w.form.History.UndoPos, 100);
    int undos = 0;
    while (enabled(w.form, "mnuundo") && undos < 200) {
        undo(w.form);
        ++undos;
    }
    QCOMPARE(undos, 101);  // the last one beeps at the oldest slot
    QCOMPARE(w.fx.prompter.beeps, 1);
    QCOMPARE(w.form.Text1->Text(), QString(50, u'x'));
}

// Clearing the text is a change of its own. Slot 2 holds the empty string, and Undo brings back
// "a".
void TestUndo::deletingTheLastCharacter()
{
    Window w;
    QTest::keyClicks(w.form.Text1, QStringLiteral("a"));
    QTest::keyClick(w.form.Text1, Qt::Key_Backspace);
    QCOMPARE(w.form.Text1->Text(), QString());
    QCOMPARE(w.form.History.UndoPos, 2);
    QCOMPARE(w.form.History.UndoText[2], QString());
    undo(w.form);
    QCOMPARE(w.form.Text1->Text(), QStringLiteral("a"));
    redo(w.form);
    QCOMPARE(w.form.Text1->Text(), QString());
}

// After typing "ab", UndoPos is 2. Undo moves it to 1 and must not push the restored "a" as slot
// 3. The edit still marks the file unsaved and rewrites the autosave.
void TestUndo::undoDoesNotRecordItsOwnWrite()
{
    Window w;
    QTest::keyClicks(w.form.Text1, QStringLiteral("ab"));
    undo(w.form);
    QCOMPARE(w.form.History.UndoPos, 1);
    QVERIFY(!w.form.History.UndoRunning);
    // the other steps of a change still run for the undone text
    QVERIFY(!w.form.FileSaved);
    QCOMPARE(ReadTextFile(w.autosave()), QStringLiteral("a"));
}

// SetText makes the editor match the file, then a typed "!" marks it modified. Timer1Tick
// refreshes the caption. Undoing back to the file's text clears the (Modified) mark and sets
// FileSaved.
void TestUndo::undoBackToTheSavedText()
{
    Window w;
    const QString path = w.fx.path(QStringLiteral("note.txt"));
    QVERIFY(WriteTextFile(path, QStringLiteral("note text")));
    w.form.CurrentFile = path;
    w.form.Text1->SetText(QStringLiteral("note text"));
    w.form.Text1->SetSelStart(9);
    QTest::keyClicks(w.form.Text1, QStringLiteral("!"));
    w.form.Timer1Tick();
    QCOMPARE(w.form.Label11->text(), QStringLiteral("note (Modified)"));
    undo(w.form);
    w.form.Timer1Tick();
    QCOMPARE(w.form.Label11->text(), QStringLiteral("note"));
    QVERIFY(w.form.FileSaved);
}

// New/Close, answered No to saving, empties the editor. Undo and Redo are disabled, but slot 1 is
// kept and the emptied text becomes slot 2.
void TestUndo::newCloseDisablesButKeepsTheHistory()
{
    Window w;
    QTest::keyClicks(w.form.Text1, QStringLiteral("ab"));
    undo(w.form);
    w.fx.prompter.answer(QMessageBox::No);
    w.form.item(QStringLiteral("mnunew"))->trigger();
    QVERIFY(!enabled(w.form, "mnuundo"));
    QVERIFY(!enabled(w.form, "mnuredo"));
    QCOMPARE(w.form.History.UndoText[1], QStringLiteral("a"));
    QCOMPARE(w.form.History.UndoPos, 2);  // the emptied editor is a change of its own
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
