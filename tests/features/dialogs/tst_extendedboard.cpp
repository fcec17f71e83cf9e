// The Extended Board: the text, caret and selection moving in and out, word
// wrap, the keys that close it or select all, its autosave, the windows it
// hides and the main window hidden while it is open.
#include "support/AppFixture.h"

#include "features/dialogs/ExtendedBoard.h"
#include "features/dialogs/FindReplaceWindow.h"
#include "ui/commands/CommandIds.h"
#include "ui/platform/WindowEffects.h"
#include "ui/widgets/LabelButton.h"

#include <QAction>
#include <QLabel>

namespace {

// Board is an AppFixture whose constructor shows the main window and waits until it is both
// exposed and active, so every test starts from a visible, focused main window and can then check
// that opening the board hides it.
struct Board : AppFixture {
    Board() { show(); }
    void show()
    {
        app.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
        app.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&app.window()));
    }
    // The text is set first, then the start, then the length, so the selection is placed in the
    // new text. The command state is refreshed afterwards so that it follows the new text, as
    // backgroundDoubleClickOpensIt needs when an empty text must keep the board from opening.
    void select(const QString& text, int selStart, int selLength = 0)
    {
        app.editor()->SetText(text);
        app.editor()->SetSelStart(selStart);
        app.editor()->SetSelLength(selLength);
        app.controller().refreshCommandState();
    }
    // Only a visible ExtendedBoard among the top-level widgets counts, so a board that has been
    // closed but not yet deleted already reads as gone (nullptr). This is how the tests check for
    // "closed".
    ExtendedBoard* board() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<ExtendedBoard*>(w); b && w->isVisible())
                return b;
        return nullptr;
    }
    // Runs the command and returns whatever visible board results, or nullptr if the command
    // opened none.
    ExtendedBoard* open()
    {
        app.commands().run(cmd::extendedBoard);
        return board();
    }
    // Start and length as one pair, so a selection can be checked with a single QCOMPARE.
    QPair<int, int> selection(const EditorBox* box) const { return {box->SelStart(), box->SelLength()}; }
};

} // namespace

// Each slot with a _data companion runs once per row added there, and QFETCH reads that row's
// columns.
class TestExtendedBoard : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void returnedEditMarksTheDocumentModified();
    void keysThatClose_data();
    void keysThatClose();
    void ctrlASelectsAll_data();
    void ctrlASelectsAll();
    void closeBoxAndButtonsClose_data();
    void closeBoxAndButtonsClose();
    void autosavesEveryChange();
    void hidesTheOtherWindows();
    void transparentStaysForTheMainWindow();
    void activationTakesTheMainWindowsState();
    void backgroundDoubleClickOpensIt();
};

void TestExtendedBoard::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");

    QTest::addRow("selection, unwrapped") << "one two three" << 4 << 3 << false << "" << "one two three" << 4;
    QTest::addRow("selection, wrapped") << "one two three" << 4 << 3 << true << "" << "one two three" << 4;
    // Positions count the \r\n as two characters (a=0, b=1, \r=2, \n=3, c=4), so 5 is the caret
    // between c and d on the second line.
    QTest::addRow("caret on the second line") << "ab\r\ncd" << 5 << 0 << false << "" << "ab\r\ncd" << 5;
    // The typed "2" replaces the selected "two" at 4..7, giving "one 2 three" with the caret at 4
    // + 1 = 5.
    QTest::addRow("typing over the selection") << "one two three" << 4 << 3 << false << "2" << "one 2 three" << 5;
    QTest::addRow("typing, wrapped") << "one two three" << 4 << 3 << true << "2" << "one 2 three" << 5;
    // Each Arabic letter here is one UTF-16 unit: five letters, a space at 5, then three letters,
    // so start 6 with length 3 selects the whole second word.
    QTest::addRow("Arabic") << QString::fromUtf8("مرحبا بكم") << 6 << 3 << true << "" << QString::fromUtf8("مرحبا بكم")
                            << 6;
    QTest::addRow("empty text") << "" << 0 << 0 << false << "x" << "X" << 1;
}

// The board shows the main editor's text, caret and selection; closing it
// gives the (edited) text, caret and selection back, also from the wrapped box.
void TestExtendedBoard::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(bool, wordWrap);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    Board b;
    b.select(text, selStart, selLength);
    // Only the empty-text row starts a new text on the controller before the board opens.
    if (text.isEmpty())
        b.app.controller().startNewText();
    ExtendedBoard* board = b.open();
    QVERIFY(board != nullptr);
    QVERIFY(!b.app.window().isVisible());
    QCOMPARE(board->windowTitle(), QStringLiteral("Velotra - Extended Board"));
    // The board always opens on its unwrapped box, whatever the row.
    QCOMPARE(board->box(), board->unwrappedBox());
    QCOMPARE(board->box()->Text(), text);
    QCOMPARE(b.selection(board->box()), (QPair<int, int>{selStart, selLength}));
    if (wordWrap) {
        // Clicking Label4 switches to the wrapped box. The text and selection must carry across,
        // the unwrapped box must hide, and the button's tip must change.
        board->button(QStringLiteral("Label4"))->click();
        QCOMPARE(board->box(), board->wrappedBox());
        QVERIFY(board->unwrappedBox()->isHidden());
        QCOMPARE(board->button(QStringLiteral("Label4"))->toolTip(), QStringLiteral("Word Release"));
        QCOMPARE(board->box()->Text(), text);
        QCOMPARE(b.selection(board->box()), (QPair<int, int>{selStart, selLength}));
    }
    typeText(board->box(), typed);
    // The board's selection is read before closing, because closing destroys the board. The main
    // editor must then show exactly this selection.
    const QPair<int, int> inBoard = b.selection(board->box());
    // A QPointer becomes null once the board is deleted. The QTRY_VERIFY at the end keeps the
    // event loop running until that happens or it times out.
    QPointer<ExtendedBoard> gone = board;
    // Label8 closes the board and hands the text, caret and selection back.
    board->button(QStringLiteral("Label8"))->click();
    QVERIFY(b.app.window().isVisible());
    QCOMPARE(b.app.editor()->Text(), expected);
    QCOMPARE(b.selection(b.app.editor()), inBoard);
    // For example, in the typing rows the caret comes back at 5, just after the inserted "2".
    QCOMPARE(b.app.editor()->SelStart(), caret);
    QTRY_VERIFY(gone.isNull());
}

void TestExtendedBoard::returnedEditMarksTheDocumentModified()
{
    Board b;
    const QString path = b.fx.home.filePath(QStringLiteral("note.txt"));
    QVERIFY(WriteTextFile(path, QStringLiteral("saved text")));
    b.fx.prompter.answerFile(path);
    b.app.commands().run(cmd::open);
    QCOMPARE(b.app.editor()->Text(), QStringLiteral("saved text"));
    // tick updates the main window's title label. The label shows the file name, and the board
    // copies it.
    b.app.controller().tick();
    QCOMPARE(b.app.window().titleLabel()->text(), QStringLiteral("note"));
    ExtendedBoard* board = b.open();
    QCOMPARE(board->titleLabel()->text(), QStringLiteral("note"));
    // "saved text" has 10 characters, so the "!" is appended at the end.
    board->box()->SetSelStart(10);
    typeText(board->box(), QStringLiteral("!"));
    QTest::keyClick(board->box(), Qt::Key_Escape);
    // Escape returns the text. After the next tick the title gains "(Modified)", and the document
    // no longer counts as saved.
    b.app.controller().tick();
    QCOMPARE(b.app.editor()->Text(), QStringLiteral("saved text!"));
    QCOMPARE(b.app.window().titleLabel()->text(), QStringLiteral("note (Modified)"));
    QVERIFY(!b.app.document().isSaved());
}

void TestExtendedBoard::keysThatClose_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<bool>("closes");
    // Escape, Ctrl+E and Shift+Alt+F4 close the board. Adding Shift to Escape or Ctrl+E, or
    // leaving Shift off Alt+F4, keeps it open, so the modifiers must match exactly.
    QTest::addRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false << true;
    QTest::addRow("Escape, wrapped") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true << true;
    QTest::addRow("Ctrl+E") << int(Qt::Key_E) << int(Qt::ControlModifier) << false << true;
    QTest::addRow("Ctrl+E, wrapped") << int(Qt::Key_E) << int(Qt::ControlModifier) << true << true;
    QTest::addRow("Shift+Alt+F4") << int(Qt::Key_F4) << int(Qt::ShiftModifier | Qt::AltModifier) << false << true;
    QTest::addRow("Shift+Escape keeps it") << int(Qt::Key_Escape) << int(Qt::ShiftModifier) << false << false;
    QTest::addRow("Ctrl+Shift+E keeps it") << int(Qt::Key_E) << int(Qt::ControlModifier | Qt::ShiftModifier) << false
                                           << false;
    QTest::addRow("Alt+F4 alone keeps it") << int(Qt::Key_F4) << int(Qt::AltModifier) << false << false;
}

void TestExtendedBoard::keysThatClose()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, wordWrap);
    QFETCH(bool, closes);
    Board b;
    b.select(QStringLiteral("some text"), 2, 3);
    ExtendedBoard* board = b.open();
    // The wrap is toggled directly rather than through the button, so the keys are tried on the
    // wrapped box.
    if (wordWrap)
        board->toggleWordWrap();
    // The caret moves to 4 inside the board, so a close must return 4 and not the original
    // selection start of 2.
    board->box()->SetSelStart(4);
    QTest::keyClick(board->box(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Both checks follow the closes flag: when the board closes, the main window comes back, and
    // when it stays open, the main window stays hidden.
    QCOMPARE(b.board() == nullptr, closes);
    QCOMPARE(b.app.window().isVisible(), closes);
    if (closes) {
        QCOMPARE(b.app.editor()->Text(), QStringLiteral("some text"));
        QCOMPARE(b.app.editor()->SelStart(), 4);
    } else {
        // A board that stayed open is closed here, so no visible board is left behind when the row
        // ends.
        board->close();
    }
}

void TestExtendedBoard::ctrlASelectsAll_data()
{
    QTest::addColumn<bool>("wordWrap");
    QTest::addRow("unwrapped") << false;
    QTest::addRow("wrapped") << true;
}

void TestExtendedBoard::ctrlASelectsAll()
{
    QFETCH(bool, wordWrap);
    Board b;
    // "one\r\ntwo" has 3 + 2 + 3 = 8 characters, so select-all is (0, 8) in either box.
    b.select(QStringLiteral("one\r\ntwo"), 1);
    ExtendedBoard* board = b.open();
    if (wordWrap)
        board->toggleWordWrap();
    QTest::keyClick(board->box(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(b.selection(board->box()), (QPair<int, int>{0, 8}));
    // Ctrl+A only selects. Unlike Ctrl+E, it leaves the board open.
    QVERIFY(b.board() != nullptr);
    board->close();
    // Closing the window with close() also hands the selection back to the main editor.
    QCOMPARE(b.selection(b.app.editor()), (QPair<int, int>{0, 8}));
}

void TestExtendedBoard::closeBoxAndButtonsClose_data()
{
    QTest::addColumn<QString>("how");
    QTest::addRow("window close box") << "close";
    QTest::addRow("double click on the background") << "background";
    QTest::addRow("double click in an empty box") << "empty box";
}

void TestExtendedBoard::closeBoxAndButtonsClose()
{
    QFETCH(QString, how);
    Board b;
    // Only the empty-box row opens the board on an empty text. The other rows use "abc".
    b.select(how == QLatin1String("empty box") ? QString() : QStringLiteral("abc"), 0);
    ExtendedBoard* board = b.open();
    QVERIFY(QTest::qWaitForWindowExposed(board));
    if (how == QLatin1String("close"))
        board->close();
    else if (how == QLatin1String("background"))
        QTest::mouseDClick(board, Qt::LeftButton, {}, QPoint(board->width() / 2, 3));
    else
        QTest::mouseDClick(board->box()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(b.board() == nullptr);
    QVERIFY(b.app.window().isVisible());
}

// Every change of the box in use is written to the autosave file while it
// holds text, also when the document is saved.
void TestExtendedBoard::autosavesEveryChange()
{
    Board b;
    const QString path = b.fx.home.filePath(QStringLiteral("saved.txt"));
    QVERIFY(WriteTextFile(path, QStringLiteral("abc")));
    b.fx.prompter.answerFile(path);
    b.app.commands().run(cmd::open);
    QVERIFY(b.app.document().isSaved());
    ExtendedBoard* board = b.open();
    // The caret is placed after "abc", so each typed letter appends to the text.
    board->box()->SetSelStart(3);
    typeText(board->box(), QStringLiteral("d"));
    // The autosave follows the typing at once, even though the opened document was saved.
    QCOMPARE(ReadAutosaveFile(b.autosave()), QStringLiteral("abcd"));
    // After the switch the wrapped box is the one in use, and its changes are autosaved too.
    board->toggleWordWrap();
    typeText(board->box(), QStringLiteral("e"));
    QCOMPARE(ReadAutosaveFile(b.autosave()), QStringLiteral("abcde"));
    // back to the file's text: written too, as the board does not look at the document
    QTest::keyClick(board->box(), Qt::Key_Backspace);
    // Two Backspaces remove "e" and "d", bringing the text back to the file's "abc".
    QTest::keyClick(board->box(), Qt::Key_Backspace);
    QCOMPARE(ReadAutosaveFile(b.autosave()), QStringLiteral("abc"));
    // an empty box leaves the last text in the file
    board->box()->SetText(QString());
    QCOMPARE(ReadAutosaveFile(b.autosave()), QStringLiteral("abc"));
    board->close();
}

// The board takes the main window's place: Find and Replace (and the other
// windows that act on the main editor) go while it is open.
void TestExtendedBoard::hidesTheOtherWindows()
{
    Board b;
    b.select(QStringLiteral("abc"), 0, 1);
    b.app.commands().run(cmd::findReplace);
    // The Find and Replace window is a child of the main window named Formfind. It must be visible
    // before the board opens and hidden after.
    auto* find = b.app.window().findChild<FindReplaceWindow*>(QStringLiteral("Formfind"));
    QVERIFY(find && find->isVisible());
    ExtendedBoard* board = b.open();
    QVERIFY(!find->isVisible());
    QVERIFY(!b.app.window().isVisible());
    QVERIFY(board->isVisible());
    // opening it again only brings it forward
    b.app.commands().run(cmd::extendedBoard);
    QCOMPARE(b.board(), board);
    board->close();
}

// Transparent in the board is the program's state: the main window takes it
// at its next activation, while its menu still offers "Trans&parent".
void TestExtendedBoard::transparentStaysForTheMainWindow()
{
    Board b;
    b.select(QStringLiteral("abc"), 0);
    ExtendedBoard* board = b.open();
    // Ctrl+Shift+F4 in the board sets transparency in the shared window effects, and the board's
    // opacity becomes 0.6.
    QTest::keyClick(board->box(), Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(b.app.windowEffects().isTransparent());
    QCOMPARE(board->windowOpacity(), 0.6);
    // Labeltrans toggles it: the first click clears it (opacity 1.0), and the second sets it again
    // before the board closes.
    board->button(QStringLiteral("Labeltrans"))->click();
    QVERIFY(!b.app.windowEffects().isTransparent());
    QCOMPARE(board->windowOpacity(), 1.0);
    board->button(QStringLiteral("Labeltrans"))->click();
    board->close();
    // After closing, the main window takes the transparency with opacity 0.6, while its menu
    // action keeps its text.
    QVERIFY(b.app.windowEffects().isTransparent());
    QCOMPARE(b.app.window().windowOpacity(), 0.6);
    QCOMPARE(b.app.commands().action(cmd::transparent)->text(), QStringLiteral("Trans&parent"));
}

// Each activation: the title label's caption, the effects and the main editor's font and colour.
void TestExtendedBoard::activationTakesTheMainWindowsState()
{
    Board b;
    b.select(QStringLiteral("abc"), 0);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSize(17);
    font.setItalic(true);
    b.app.editor()->setFont(font);
    QPalette palette = b.app.editor()->palette();
    palette.setColor(QPalette::Text, QColor(0x12, 0x34, 0x56));
    b.app.editor()->setPalette(palette);
    // A tick after the font and colour change and before opening. The board's title label then
    // reads "Not Saved!" for this unsaved text.
    b.app.controller().tick();
    ExtendedBoard* board = b.open();
    QCOMPARE(board->titleLabel()->text(), QStringLiteral("Not Saved!"));
    // Both boxes are checked, including the hidden wrapped one, so either box shows the main
    // editor's font and text colour.
    for (EditorBox* box : {board->unwrappedBox(), board->wrappedBox()}) {
        QCOMPARE(box->font().pointSize(), 17);
        QVERIFY(box->font().italic());
        QCOMPARE(box->font().family(), font.family());
        QCOMPARE(box->palette().color(QPalette::Text), QColor(0x12, 0x34, 0x56));
    }
    // Labelontop sets on-top in the shared window effects and gives the board the stays-on-top
    // flag. The state remains after the board closes.
    board->button(QStringLiteral("Labelontop"))->click();
    QVERIFY(b.app.windowEffects().isOnTop());
    QVERIFY(board->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    board->close();
    QVERIFY(b.app.windowEffects().isOnTop());
}

void TestExtendedBoard::backgroundDoubleClickOpensIt()
{
    Board b;
    QWidget* background = b.app.window().background();
    b.select(QString(), 0);
    // On an empty text, a double-click on the main window's background opens no board. Once there
    // is text, the same double-click opens it.
    QTest::mouseDClick(background, Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(b.board() == nullptr);
    b.select(QStringLiteral("abc"), 0);
    QTest::mouseDClick(background, Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(b.board() != nullptr);
    b.board()->close();
}

QTEST_MAIN(TestExtendedBoard)
#include "tst_extendedboard.moc"
