/*
 * Registers the Edit menu's dialog-related commands, each as a lambda that holds the EditorContext
 * by reference. The Find/Replace window and the Extended Board live in a DialogWindows object
 * parented to the main window. Each one is made once and reused, and its QPointer turns null once
 * it has been deleted. The prompts for Repeat and Go to Line run inside an OnTopSuspender scope,
 * which turns Always on top off while they are open. The edits that follow happen after that scope
 * has ended.
 */
#include "features/dialogs/DialogCommands.h"

#include "core/text/TextHelpers.h"
#include "core/tools/RepeatText.h"
#include "features/dialogs/CaretMoves.h"
#include "features/dialogs/ExtendedBoard.h"
#include "features/dialogs/FindReplaceWindow.h"
#include "features/dialogs/NumberDialog.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/editor/EditorBox.h"
#include "ui/editor/EditorContext.h"
#include "ui/platform/Platform.h"
#include "ui/platform/WindowEffects.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTextDocument>

namespace {

// The windows of this feature that live between commands.
class DialogWindows : public QObject {
public:
    explicit DialogWindows(QWidget* parent)
        : QObject(parent)
    {
    }
    // Deleting a null QPointer does nothing, so a board that has already closed and deleted itself
    // is skipped here.
    ~DialogWindows() override { delete board; }  // the board has no parent of its own

    QPointer<FindReplaceWindow> find;
    QPointer<ExtendedBoard> board;
};

// A dialog in front of a main window that stays on top: the Always on top
// command switches it off first and on again afterwards.
std::function<void()> onTopToggle(EditorContext& context)
{
    // The context is captured by reference and must outlive the returned function.
    return [&context] { context.commands().run(cmd::alwaysOnTop); };
}

void OpenFindReplace(EditorContext& context, DialogWindows& windows)
{
    // The suspender lasts to the end of the function, so it covers both the creation and the
    // showing of the window.
    OnTopSuspender onTop(context.windowEffects(), onTopToggle(context));
    if (!windows.find) {
        windows.find = new FindReplaceWindow(context);
        windows.find->setAttribute(Qt::WA_DeleteOnClose);
        const QRect owner = context.window()->frameGeometry();
        // The window is centred on the main window's frame only when it is first created;
        // reopening it keeps wherever it was moved to.
        windows.find->move(owner.center() - windows.find->rect().center());
    }
    windows.find->show();
    windows.find->raise();
    windows.find->activateWindow();
    windows.find->takeSelection();
}

void Repeat(EditorContext& context)
{
    QString answer;
    {
        // This block limits the suspender to the prompt, so on-top is restored before the text is
        // changed.
        OnTopSuspender onTop(context.windowEffects(), onTopToggle(context));
        answer = AskRepeatCount(context.window());
    }
    if (answer.isEmpty())
        return;
    EditorBox& editor = context.editor();
    const bool selection = editor.SelLength() != 0;
    const QString source = selection ? editor.SelText() : editor.Text();
    // LeadingNumber reads the number at the start of the answer. RepeatText gives nothing when the
    // result would exceed kMaxTextLength, and then the text is left untouched.
    const std::optional<QString> copies = RepeatText(source, LeadingNumber(answer), kMaxTextLength);
    if (!copies) {
        MsgBox(QStringLiteral("Sorry, Text will be too large."), QStringLiteral("Repeat"), QMessageBox::Warning);
        return;
    }
    BusyCursor busy;
    const int caret = editor.SelStart();
    if (selection)
        editor.SetSelText(*copies);
    else
        editor.SetText(*copies);
    // The caret goes just after where the copies end, measured from the old caret and clamped to
    // the text. For example, a caret at 10 with 30 characters of copies in a 35-character text
    // ends at 35.
    editor.SetSelStart(std::min(caret + int(copies->size()), editor.TextLength()));
}

void GoToLine(EditorContext& context)
{
    EditorBox& editor = context.editor();
    QString answer;
    {
        OnTopSuspender onTop(context.windowEffects(), onTopToggle(context));
        // The prompt receives the line count as the number of carriage returns plus one.
        answer = AskLineNumber(context.window(), [&editor] { return int(editor.Text().count(u'\r')) + 1; });
    }
    if (answer.isEmpty())
        return;
    long long line = LeadingNumber(answer);
    // Numbers above 32767 become 0, which MoveCaretToVisualLine treats as the start of the text.
    if (line > 32767)
        line = 0;
    MoveCaretToVisualLine(editor, int(line));
    editor.setFocus();
}

// The caret to the middle of the text: half the length, a half rounded to even.
void GoToMiddle(EditorContext& context)
{
    EditorBox& editor = context.editor();
    const int length = editor.TextLength();
    // For example, a length of 7 gives 3, which is odd, so the caret goes to 4; a length of 9
    // gives 4, which stays; a length of 8 gives 4.
    int middle = length / 2;
    if (length % 2 != 0 && middle % 2 != 0)
        ++middle;
    editor.SetSelStart(middle);
}

void SelectAll(EditorContext& context)
{
    EditorBox& editor = context.editor();
    editor.SetSelStart(0);
    // Selects from 0 across the whole length, which leaves the caret at the end.
    editor.SetSelLength(editor.TextLength());
    editor.setFocus();
}

void SelectLine(EditorContext& context)
{
    EditorBox& editor = context.editor();
    editor.setFocus();
    SelectVisualLine(editor);
}

void OpenExtendedBoard(EditorContext& context, DialogWindows& windows)
{
    // A second request only brings the open board forward; it never makes a second board.
    if (windows.board) {
        windows.board->raise();
        windows.board->activateWindow();
        return;
    }
    // The board takes the main window's place; the windows that act on the main editor go.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const QString name = w->objectName();
        // Hides the top-level windows that have these object names before the board takes the main
        // window's place.
        if (name == QLatin1String("Form4") || name == QLatin1String("Form5") || name == QLatin1String("Formfind")
            || name == QLatin1String("Form11"))
            w->hide();
    }
    windows.board = new ExtendedBoard(context);
    ExtendedBoard* board = windows.board;
    // The board is centred on the available area of the main window's screen, which is read before
    // that window is hidden.
    const QRect screen = context.window()->screen()->availableGeometry();
    board->move(screen.center() - board->rect().center());
    board->show();
    // The board's box takes the focus before the main window is hidden and the board is raised.
    board->box()->setFocus();
    context.window()->hide();
    board->raise();
    board->activateWindow();
}

} // namespace

void registerDialogCommands(CommandRegistry& commands, EditorContext& context)
{
    // Parented to the main window, so it is deleted with that window, and its destructor then
    // deletes the board.
    auto* windows = new DialogWindows(context.window());
    commands.define(cmd::findReplace, [&context, windows] { OpenFindReplace(context, *windows); },
                    CommandRegistry::WhenDisabled::Beep);
    commands.define(cmd::repeat, [&context] { Repeat(context); });
    commands.define(cmd::goToLine, [&context] { GoToLine(context); });
    commands.define(cmd::goToMiddle, [&context] { GoToMiddle(context); });
    commands.define(cmd::selectAll, [&context] { SelectAll(context); });
    commands.define(cmd::selectLine, [&context] { SelectLine(context); });
    commands.define(cmd::extendedBoard, [&context, windows] { OpenExtendedBoard(context, *windows); });
}
