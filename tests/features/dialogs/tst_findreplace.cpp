// The Find and Replace window on the main editor: Find forward and backward,
// Match Case, Replace, Replace All in the text or the selection, the empty
// Find what, the opening with and without a selection, the closing.
#include "support/AppFixture.h"

#include "features/dialogs/FindReplaceWindow.h"
#include "ui/commands/CommandIds.h"
#include "ui/platform/WindowEffects.h"
#include "ui/widgets/LabelButton.h"

#include <QCheckBox>
#include <QSignalSpy>

namespace {

// Unlike a fixture that shows its window, Finder leaves the main window as it is. Only
// keyAndButtonOpenIt shows it, because that test needs keyboard input.
struct Finder : AppFixture {
    // The text is set first, then the selection. Refreshing the command state afterwards makes the
    // commands follow the new text, which keyAndButtonOpenIt depends on after emptying the editor.
    void select(const QString& text, int selStart, int selLength = 0)
    {
        app.editor()->SetText(text);
        app.editor()->SetSelStart(selStart);
        app.editor()->SetSelLength(selLength);
        app.controller().refreshCommandState();
    }
    // The window is looked up as the main window's child named Formfind, so this returns nullptr
    // once the window has been deleted.
    FindReplaceWindow* window() const { return app.window().findChild<FindReplaceWindow*>(QStringLiteral("Formfind")); }
    FindReplaceWindow* open()
    {
        app.commands().run(cmd::findReplace);
        return window();
    }
    // The window opened with `what` in Find what (the editor's selection is left as it was).
    FindReplaceWindow* open(const QString& what, const QString& with = QString())
    {
        FindReplaceWindow* w = open();
        w->findWhatBox()->SetText(what);
        w->replaceWithBox()->SetText(with);
        return w;
    }
    QString text() const { return app.editor()->Text(); }
    QPair<int, int> selection() const { return {app.editor()->SelStart(), app.editor()->SelLength()}; }
};

using Selection = QPair<int, int>;
// A marker in the expected lists only. What a miss leaves in the editor is worked out in
// successiveFinds.
const Selection kMiss{-1, -1};  // "Cannot FIND", the selection as it was

} // namespace

class TestFindReplace : public QObject {
    Q_OBJECT
private slots:
    void successiveFinds_data();
    void successiveFinds();
    void emptyFindWhatBeeps_data();
    void emptyFindWhatBeeps();
    void replace_data();
    void replace();
    void replaceAll_data();
    void replaceAll();
    void replaceAllIsOneUndoStep();
    void openingTakesTheSelection_data();
    void openingTakesTheSelection();
    void typeHereTip();
    void closingForgetsTheSearch();
    void doubleClickClosesOnlyWhenEmpty();
    void openingKeepsAlwaysOnTop();
    void keyAndButtonOpenIt();
};

void TestFindReplace::successiveFinds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<QList<Selection>>("after");  // the selection after each press of Find

    // From caret 0, "aa" is found at (0, 2). The next Find also finds the overlapping (1, 2). From
    // there only one "a" is left, so the third Find misses.
    QTest::addRow("aa in aaa, then overlapping") << "aaa" << 0 << "aa" << false << false
                                                 << QList<Selection>{{0, 2}, {1, 2}, kMiss};
    // The caret at 5 stands inside the first "two" (4..7), so the forward search skips it and
    // finds the one at 12.
    QTest::addRow("forward from the caret") << "one two one two" << 5 << "two" << false << false
                                            << QList<Selection>{{12, 3}, kMiss};
    // Without Match Case, "Abc" matches "abc" at 2 and "ABC" at 6.
    QTest::addRow("case ignored") << "x abc ABC" << 0 << "Abc" << false << false
                                  << QList<Selection>{{2, 3}, {6, 3}, kMiss};
    // With Match Case, only the "Abc" at 10 matches. The "abc" at 2 and the "ABC" at 6 are passed
    // over.
    QTest::addRow("case matched") << "x abc ABC Abc" << 0 << "Abc" << true << false
                                  << QList<Selection>{{10, 3}, kMiss};
    // Backward from caret 2, the "a" at 1, just before the caret, is expected to be a miss.
    QTest::addRow("backward one character right before the caret") << "xax" << 2 << "a" << false << true
                                                                   << QList<Selection>{kMiss};
    QTest::addRow("backward through three") << "a-a-a" << 5 << "a" << false << true
                                            << QList<Selection>{{2, 1}, {0, 1}, kMiss};
    // Each backward Find steps to the previous "ab" at 6, 3 and 0, and the fourth misses.
    QTest::addRow("backward words") << "ab ab ab" << 8 << "ab" << false << true
                                    << QList<Selection>{{6, 2}, {3, 2}, {0, 2}, kMiss};
    // The \r\n counts as two characters, so the second line starts at 5 and its "bc" is at 6.
    QTest::addRow("on the second line") << "abc\r\nxbc" << 0 << "bc" << false << false
                                        << QList<Selection>{{1, 2}, {6, 2}, kMiss};
    // A search text that contains the line break matches across it: "b\r\nc" is four characters
    // starting at 1.
    QTest::addRow("across a line break") << "ab\r\ncd" << 0 << "b\r\nc" << false << false
                                         << QList<Selection>{{1, 4}, kMiss};
    // Each letter here is one UTF-16 unit, so the second word's first letter is at 4, after the
    // space at 3.
    QTest::addRow("Arabic") << QString::fromUtf8("قال قلم") << 0 << QString::fromUtf8("ق") << false << false
                            << QList<Selection>{{0, 1}, {4, 1}, kMiss};
    QTest::addRow("not there") << "abc" << 0 << "z" << false << false << QList<Selection>{kMiss};
}

// Each press of Find selects the next hit; without one it says so, beeps and
// leaves the selection as it was (the caret one on from the last hit).
void TestFindReplace::successiveFinds()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, what);
    QFETCH(bool, matchCase);
    QFETCH(bool, backward);
    QFETCH(QList<Selection>, after);
    Finder f;
    f.select(text, caret);
    FindReplaceWindow* w = f.open(what);
    w->matchCaseBox()->setChecked(matchCase);
    w->findPreviousBox()->setChecked(backward);
    int misses = 0;
    for (qsizetype i = 0; i < after.size(); ++i) {
        const Selection before = f.selection();
        QTest::mouseClick(w->findButton(), Qt::LeftButton);
        if (after[i] == kMiss) {
            ++misses;
            // On a miss, a non-empty selection collapses to the caret at its start + 1, and a
            // caret alone stays put. For example, in "aaa" a miss after (1, 2) leaves (2, 0).
            const Selection expected{before.first + (before.second != 0 ? 1 : 0), 0};
            QCOMPARE(f.selection(), before.second != 0 ? expected : before);
            // Each miss adds exactly one message, so the count of messages must equal the misses
            // so far.
            QCOMPARE(f.fx.prompter.messages().size(), misses);
            const PromptRequest& message = f.fx.prompter.lastMessage();
            QCOMPARE(message.text, QStringLiteral("Cannot FIND \"%1\"").arg(what));
            QCOMPARE(message.title, QStringLiteral("Find and Replace"));
            QCOMPARE(message.icon, QMessageBox::Information);
        } else {
            QCOMPARE(f.selection(), after[i]);
            QCOMPARE(f.app.editor()->SelText(), text.mid(after[i].first, after[i].second));
        }
    }
    // Each miss also beeps once. Finding never changes the text.
    QCOMPARE(f.fx.prompter.beeps, misses);
    QCOMPARE(f.text(), text);
}

void TestFindReplace::emptyFindWhatBeeps_data()
{
    QTest::addColumn<QString>("button");
    // Each row's button name is the one used for that button in the window.
    QTest::addRow("Find") << "Label1";
    QTest::addRow("Replace") << "Label3";
    QTest::addRow("Replace All") << "Label4";
}

void TestFindReplace::emptyFindWhatBeeps()
{
    QFETCH(QString, button);
    Finder f;
    f.select(QStringLiteral("abc abc"), 0, 3);
    FindReplaceWindow* w = f.open(QString(), QStringLiteral("x"));
    QTest::mouseClick(w->findChild<LabelButton*>(button), Qt::LeftButton);
    // With an empty Find what, each button only beeps: no message, and the text and selection stay
    // unchanged.
    QCOMPARE(f.fx.prompter.beeps, 1);
    QVERIFY(f.fx.prompter.asked.isEmpty());
    QCOMPARE(f.text(), QStringLiteral("abc abc"));
    QCOMPARE(f.selection(), Selection(0, 3));
}

void TestFindReplace::replace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");

    // The "one" at 0 starts before the caret at 1, so Replace finds the "one" at 8 and replaces
    // it.
    QTest::addRow("no selection: the next hit") << "one two one" << 1 << 0 << "one" << "1" << "one two 1" << 0;
    QTest::addRow("no selection, case ignored") << "x ABC" << 0 << 0 << "abc" << "d" << "x d" << 0;
    // An existing selection is replaced as it stands. Here "def" becomes "X" although it does not
    // match "abc".
    QTest::addRow("a user selection, whatever it holds") << "abc def" << 4 << 3 << "abc" << "X" << "abc X" << 0;
    // An empty Replace with deletes the hit.
    QTest::addRow("to nothing") << "a-b" << 0 << 0 << "-" << "" << "ab" << 0;
    // The replacement may insert a line break.
    QTest::addRow("with a line break") << "a b" << 0 << 0 << " " << "\r\n" << "a\r\nb" << 0;
    // Find says "Cannot FIND" and beeps, then Replace beeps for want of a selection
    QTest::addRow("no hit") << "abc" << 0 << 0 << "z" << "y" << "abc" << 2;
}

void TestFindReplace::replace()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, what);
    QFETCH(QString, with);
    QFETCH(QString, expected);
    QFETCH(int, beeps);
    Finder f;
    f.select(text, selStart, selLength);
    FindReplaceWindow* w = f.open(what, with);
    QTest::mouseClick(w->replaceButton(), Qt::LeftButton);
    QCOMPARE(f.text(), expected);
    QCOMPARE(f.fx.prompter.beeps, beeps);
}

void TestFindReplace::replaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("with");
    QTest::addColumn<bool>("inSelection");
    QTest::addColumn<QString>("expected");

    QTest::addRow("whole text") << "a b a b a" << 0 << 0 << "a" << "xy" << false << "xy b xy b xy";
    QTest::addRow("whole text though a part is selected") << "a b a b a" << 0 << 3 << "a" << "-" << false
                                                          << "- b - b -";
    // Match Case is left unchecked, yet only the exact "Abc" is replaced: Replace All always
    // matches case.
    QTest::addRow("exact case whatever Match Case says") << "Abc abc Abc" << 0 << 0 << "Abc" << "x" << false
                                                         << "x abc x";
    // Hits are taken left to right without overlap, at 0 and 2. The last "a" is left over, giving
    // "bba".
    QTest::addRow("no overlaps") << "aaaaa" << 0 << 0 << "aa" << "b" << false << "bba";
    // The selection 2..6 is "b a b". Only the "a" at 4 lies inside it, so only that one is
    // replaced.
    QTest::addRow("in the selection only") << "a b a b a" << 2 << 5 << "a" << "X" << true << "a b X b a";
    // Length 4 from 0 covers "a\r\na", so the first two lines change and the third keeps its "a".
    QTest::addRow("selection of several lines") << "a\r\na\r\na" << 0 << 4 << "a" << "b" << true
                                                << "b\r\nb\r\na";
    // In-selection with nothing selected replaces nothing.
    QTest::addRow("selection only, nothing selected") << "a b a" << 1 << 0 << "a" << "X" << true << "a b a";
    QTest::addRow("nothing to replace") << "abc" << 0 << 0 << "z" << "y" << false << "abc";
}

void TestFindReplace::replaceAll()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, what);
    QFETCH(QString, with);
    QFETCH(bool, inSelection);
    QFETCH(QString, expected);
    Finder f;
    f.select(text, selStart, selLength);
    FindReplaceWindow* w = f.open(what, with);
    w->inSelectionBox()->setChecked(inSelection);
    QTest::mouseClick(w->replaceAllButton(), Qt::LeftButton);
    QCOMPARE(f.text(), expected);
    // Replace All shows no message and makes no beep, even when nothing was replaced.
    QVERIFY(f.fx.prompter.asked.isEmpty());
    QCOMPARE(f.fx.prompter.beeps, 0);
}

// 5,000 replacements are one change of the editor: one Undo brings the text back.
void TestFindReplace::replaceAllIsOneUndoStep()
{
    Finder f;
    // Each piece is 6 characters and holds one "a", so 5000 pieces make exactly 30000 characters.
    // The truncate keeps everything, leaving 5000 hits.
    QString text;
    for (int i = 0; i < 5000; ++i)
        text += i % 2 ? QStringLiteral("a bcd ") : QStringLiteral("a efg ");
    text.truncate(30000);
    f.select(QStringLiteral("start"), 5);
    f.app.editor()->SetText(text);  // the text as one change after "start"
    int changes = 0;
    // Counts every Change signal of the main editor.
    QObject::connect(f.app.editor(), &EditorBox::Change, [&changes] { ++changes; });
    FindReplaceWindow* w = f.open(QStringLiteral("a"), QStringLiteral("the"));
    // The count is reset after opening, so only the changes made by Replace All are counted.
    changes = 0;
    QTest::mouseClick(w->replaceAllButton(), Qt::LeftButton);
    QCOMPARE(changes, 1);
    QCOMPARE(f.text().count(QStringLiteral("the ")), 5000);
    // One Undo must bring back the whole pre-replacement text, not just one replacement.
    f.app.commands().run(cmd::undo);
    QCOMPARE(f.text(), text);
}

void TestFindReplace::openingTakesTheSelection_data()
{
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("findWhat");
    QTest::addRow("a word selected") << 4 << 3 << "two";
    // Length 11 covers "one two" (7), the \r\n (2) and "ab" (2).
    QTest::addRow("two lines selected") << 0 << 11 << "one two\r\nab";
    QTest::addRow("nothing selected") << 3 << 0 << "";
}

// Find what gets the selection, all of it selected so that typing replaces it.
void TestFindReplace::openingTakesTheSelection()
{
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, findWhat);
    Finder f;
    f.select(QStringLiteral("one two\r\nabc"), selStart, selLength);
    // Opened with "old" in Find what. The second run of the command must replace that with the
    // selection, or empty it when nothing is selected.
    FindReplaceWindow* w = f.open(QStringLiteral("old"));
    f.app.commands().run(cmd::findReplace);  // opened again: only brought forward, with the new selection
    QCOMPARE(f.window(), w);
    QVERIFY(w->isVisible());
    // The expected title starts with a space.
    QCOMPARE(w->windowTitle(), QStringLiteral(" Find and Replace"));
    QCOMPARE(w->findWhatBox()->Text(), findWhat);
    // All of Find what is selected: it starts at 0 and its length equals the text's length, which
    // is 0 when the text is empty.
    QCOMPARE(w->findWhatBox()->SelLength(), int(findWhat.size()));
    QCOMPARE(w->findWhatBox()->SelStart(), 0);
}

void TestFindReplace::typeHereTip()
{
    Finder f;
    f.select(QStringLiteral("abc"), 0);
    FindReplaceWindow* w = f.open();
    // The tip shows while a box is empty, goes once something is typed, and comes back when the
    // box is emptied. Each box keeps its own tip.
    QCOMPARE(w->findWhatBox()->toolTip(), QStringLiteral("Type here"));
    QCOMPARE(w->replaceWithBox()->toolTip(), QStringLiteral("Type here"));
    QTest::keyClicks(w->findWhatBox(), QStringLiteral("b"));
    QCOMPARE(w->findWhatBox()->toolTip(), QString());
    QCOMPARE(w->replaceWithBox()->toolTip(), QStringLiteral("Type here"));
    QTest::keyClick(w->findWhatBox(), Qt::Key_Backspace);
    QCOMPARE(w->findWhatBox()->toolTip(), QStringLiteral("Type here"));
}

// Esc on the window, a box or a check box, and Cancel, close it; the next
// opening starts afresh (the first Find searches from the caret again).
void TestFindReplace::closingForgetsTheSearch()
{
    Finder f;
    f.select(QStringLiteral("aaa"), 0);
    // Escape in either text box or in the Match Case box, and the Cancel button, each make one
    // round.
    const QList<std::function<void(FindReplaceWindow*)>> closers{
        [](FindReplaceWindow* w) { QTest::keyClick(w->findWhatBox(), Qt::Key_Escape); },
        [](FindReplaceWindow* w) { QTest::keyClick(w->replaceWithBox(), Qt::Key_Escape); },
        [](FindReplaceWindow* w) { QTest::keyClick(w->matchCaseBox(), Qt::Key_Escape); },
        [](FindReplaceWindow* w) { QTest::mouseClick(w->cancelButton(), Qt::LeftButton); },
    };
    for (const auto& close : closers) {
        // The caret goes back to 0 each round, because the previous Find left a selection behind.
        f.app.editor()->SetSelStart(0);
        QPointer<FindReplaceWindow> w = f.open(QStringLiteral("aa"));
        QTest::mouseClick(w->findButton(), Qt::LeftButton);
        QCOMPARE(f.selection(), Selection(0, 2));
        close(w);
        QVERIFY(!w->isVisible());
        // The window is deleted after it is hidden, so its deletion is awaited.
        QTRY_VERIFY(w.isNull());
        // A fresh window: the first Find does not step over the hit the caret stands on.
        f.app.editor()->SetSelStart(0);
        FindReplaceWindow* again = f.open(QStringLiteral("aa"));
        QTest::mouseClick(again->findButton(), Qt::LeftButton);
        // The fresh window finds (0, 2) again rather than stepping on to (1, 2), so no search
        // state outlives the closed window.
        QCOMPARE(f.selection(), Selection(0, 2));
        again->reject();
        QTRY_VERIFY(f.window() == nullptr);
    }
}

void TestFindReplace::doubleClickClosesOnlyWhenEmpty()
{
    Finder f;
    f.select(QStringLiteral("abc"), 0);
    QPointer<FindReplaceWindow> w = f.open(QString(), QStringLiteral("x"));
    // With "x" in Replace with, a double-click keeps the window open. Only after both boxes are
    // empty does the same double-click close it.
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(w->isVisible());
    w->replaceWithBox()->SetText(QString());
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(3, 3));
    QTRY_VERIFY(w.isNull());
}

// The window opens in front of a main window that stays on top: the on-top
// state goes off and straight back on.
void TestFindReplace::openingKeepsAlwaysOnTop()
{
    Finder f;
    f.select(QStringLiteral("abc"), 0);
    f.app.commands().run(cmd::alwaysOnTop);
    QVERIFY(f.app.windowEffects().isOnTop());
    // The spy records each on-top change during the opening: first off, then back on, leaving the
    // state on.
    QSignalSpy changes(&f.app.windowEffects(), &WindowEffects::onTopChanged);
    f.open();
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes.at(0).at(0).toBool(), false);
    QCOMPARE(changes.at(1).at(0).toBool(), true);
    QVERIFY(f.app.windowEffects().isOnTop());
}

void TestFindReplace::keyAndButtonOpenIt()
{
    Finder f;
    // This test shows and activates the main window itself, so Ctrl+F reaches the editor.
    f.app.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.app.window()));
    f.app.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.app.window()));
    f.select(QStringLiteral("abc"), 1, 1);
    // Ctrl+F opens the window with the selected "b" in Find what.
    QTest::keyClick(f.app.editor(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(f.window() != nullptr);
    QCOMPARE(f.window()->findWhatBox()->Text(), QStringLiteral("b"));
    f.window()->reject();
    QTRY_VERIFY(f.window() == nullptr);
    // The main window's Label2 button opens the window too.
    f.app.window().button(QStringLiteral("Label2"))->click();
    QVERIFY(f.window() != nullptr);
    // the tool button of an empty editor only beeps
    f.window()->reject();
    QTRY_VERIFY(f.window() == nullptr);
    // The emptied text is followed by a refresh of the command state. The button then opens
    // nothing and beeps exactly once.
    f.app.editor()->SetText(QString());
    f.app.controller().refreshCommandState();
    QTest::mouseClick(f.app.window().button(QStringLiteral("Label2")), Qt::LeftButton);
    QVERIFY(f.window() == nullptr);
    QCOMPARE(f.fx.prompter.beeps, 1);
}

QTEST_MAIN(TestFindReplace)
#include "tst_findreplace.moc"
