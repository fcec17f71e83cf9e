// Undo and Redo of the editor through its menu items.
#include "support/AppFixture.h"

#include <QAction>
#include <QLabel>

namespace {
// Undo and Redo run through the command table, the same path the menu items take.
void undo(Application& app) { app.commands().run(cmd::undo); }
void redo(Application& app) { app.commands().run(cmd::redo); }
// Reads the enabled state of the menu action found by its name, here mnuundo or mnuredo.
bool enabled(Application& app, const char* name) { return app.commands().action(QString::fromLatin1(name))->isEnabled(); }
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

void TestUndo::threeUndosOfThreeLetters()
{
    AppFixture w;
    QVERIFY(!enabled(w.app, "mnuundo"));
    QTest::keyClicks(w.app.editor(), QStringLiteral("abc"));
    QVERIFY(enabled(w.app, "mnuundo"));
    // After three letters the position is 3: slots 1 to 3 hold each letter's result and undoing
    // all three gives the empty text that comes before them.
    QCOMPARE(w.app.controller().history().position, 3);
    QCOMPARE(w.app.controller().history().texts[1], QStringLiteral("a"));
    QCOMPARE(w.app.controller().history().texts[2], QStringLiteral("ab"));
    QCOMPARE(w.app.controller().history().texts[3], QStringLiteral("abc"));

    const QStringList expected{QStringLiteral("ab"), QStringLiteral("a"), QString()};
    for (const QString& text : expected) {
        undo(w.app);
        QCOMPARE(w.app.editor()->Text(), text);
        QCOMPARE(w.app.editor()->SelStart(), text.size());  // caret at the end
        QVERIFY(enabled(w.app, "mnuredo"));
    }
    QCOMPARE(w.fx.prompter.beeps, 0);
    // A fourth undo has no older slot: it beeps once, turns Undo off and leaves the text empty.
    undo(w.app);
    QCOMPARE(w.fx.prompter.beeps, 1);
    QVERIFY(!enabled(w.app, "mnuundo"));
    QCOMPARE(w.app.editor()->Text(), QString());
}

void TestUndo::redoWalksForwardToTheNewestChange()
{
    AppFixture w;
    QTest::keyClicks(w.app.editor(), QStringLiteral("abc"));
    undo(w.app);
    undo(w.app);
    redo(w.app);
    QCOMPARE(w.app.editor()->Text(), QStringLiteral("ab"));
    redo(w.app);
    QCOMPARE(w.app.editor()->Text(), QStringLiteral("abc"));
    QCOMPARE(w.app.editor()->SelStart(), 3);
    // Redo is still enabled at the newest slot; only the redo that finds nothing newer beeps and
    // turns it off.
    QVERIFY(enabled(w.app, "mnuredo"));
    redo(w.app);  // nothing newer
    QCOMPARE(w.fx.prompter.beeps, 1);
    QVERIFY(!enabled(w.app, "mnuredo"));
    QCOMPARE(w.app.editor()->Text(), QStringLiteral("abc"));

    // typing after an undo starts a new branch: Redo has nothing to bring back
    undo(w.app);
    // Typing X after an undo overwrites the slot that held "abc", so the newer text is gone.
    QTest::keyClicks(w.app.editor(), QStringLiteral("X"));
    QCOMPARE(w.app.editor()->Text(), QStringLiteral("abX"));
    redo(w.app);
    QCOMPARE(w.app.editor()->Text(), QStringLiteral("abX"));
    QCOMPARE(w.fx.prompter.beeps, 2);
    undo(w.app);
    // Undoing the X goes back to the slot before the branch.
    QCOMPARE(w.app.editor()->Text(), QStringLiteral("ab"));
}

void TestUndo::onlyTheLastHundredChangesCanBeUndone()
{
    AppFixture w;
    // 150 one-letter changes, but the history keeps at most 100 positions, so the position stops
    // at 100.
    QTest::keyClicks(w.app.editor(), QString(150, u'x'));
    QCOMPARE(w.app.controller().history().position, 100);
    int undos = 0;
    // The 200 limit ends the loop even if Undo never turns off.
    while (enabled(w.app, "mnuundo") && undos < 200) {
        undo(w.app);
        ++undos;
    }
    // 100 undos reach the oldest kept text, 50 letters; the 101st finds nothing older, beeps and
    // turns Undo off.
    QCOMPARE(undos, 101);  // the last one beeps at the oldest slot
    QCOMPARE(w.fx.prompter.beeps, 1);
    QCOMPARE(w.app.editor()->Text(), QString(50, u'x'));
}

void TestUndo::deletingTheLastCharacter()
{
    AppFixture w;
    QTest::keyClicks(w.app.editor(), QStringLiteral("a"));
    QTest::keyClick(w.app.editor(), Qt::Key_Backspace);
    QCOMPARE(w.app.editor()->Text(), QString());
    // Backspace is a change of its own, so slot 2 holds the empty text.
    QCOMPARE(w.app.controller().history().position, 2);
    QCOMPARE(w.app.controller().history().texts[2], QString());
    undo(w.app);
    QCOMPARE(w.app.editor()->Text(), QStringLiteral("a"));
    redo(w.app);
    QCOMPARE(w.app.editor()->Text(), QString());
}

void TestUndo::undoDoesNotRecordItsOwnWrite()
{
    AppFixture w;
    QTest::keyClicks(w.app.editor(), QStringLiteral("ab"));
    undo(w.app);
    // The position fell from 2 to 1 instead of growing, so the text the undo wrote was not
    // recorded as a new change.
    QCOMPARE(w.app.controller().history().position, 1);
    QVERIFY(!w.app.controller().history().replaying);
    // the other steps of a change still run for the undone text
    QVERIFY(!w.app.document().isSaved());
    // The autosave file holds the undone text.
    QCOMPARE(ReadTextFile(w.autosave()), QStringLiteral("a"));
}

void TestUndo::undoBackToTheSavedText()
{
    AppFixture w;
    const QString path = w.fx.path(QStringLiteral("note.txt"));
    QVERIFY(WriteTextFile(path, QStringLiteral("note text")));
    w.app.document().setFile(path, TextFormat{});
    w.app.editor()->SetText(QStringLiteral("note text"));
    w.app.editor()->SetSelStart(9);
    QTest::keyClicks(w.app.editor(), QStringLiteral("!"));
    // The title is checked only after a tick, which is when it follows the document.
    w.app.controller().tick();
    QCOMPARE(w.app.window().titleLabel()->text(), QStringLiteral("note (Modified)"));
    undo(w.app);
    w.app.controller().tick();
    QCOMPARE(w.app.window().titleLabel()->text(), QStringLiteral("note"));
    // Undoing back to the file's own text makes the document count as saved again.
    QVERIFY(w.app.document().isSaved());
}

void TestUndo::newCloseDisablesButKeepsTheHistory()
{
    AppFixture w;
    QTest::keyClicks(w.app.editor(), QStringLiteral("ab"));
    undo(w.app);
    // The prompt that New/Close raises is answered No.
    w.fx.prompter.answer(QMessageBox::No);
    w.app.commands().action(cmd::newClose)->trigger();
    // Both items are off after New/Close even though Redo had a step left, while the old slots
    // remain in the history.
    QVERIFY(!enabled(w.app, "mnuundo"));
    QVERIFY(!enabled(w.app, "mnuredo"));
    QCOMPARE(w.app.controller().history().texts[1], QStringLiteral("a"));
    QCOMPARE(w.app.controller().history().position, 2);  // the emptied editor is a change of its own
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
