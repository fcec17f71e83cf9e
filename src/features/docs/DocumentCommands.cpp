/*
 * The File menu's commands on the EditorContext's document, editor, recent-files list and
 * autosave. Reading goes through ReadFileBytesOrReport and ReadFileOrReport, which explain any
 * refusal, and LoadDocument puts the text into the editor and the document. NewClose asks to save
 * before a new text or a load. SaveCommand hands off to the private-resave hook, SaveAsCommand or
 * a direct write, and finishSave marks success. registerDocumentCommands binds these to the
 * registry, the editor's drop handler and the recent-files menu.
 */
#include "features/docs/DocumentCommands.h"

#include "core/document/Document.h"
#include "core/document/RecentFiles.h"
#include "core/document/TextDocument.h"
#include "core/text/TextHelpers.h"
#include "core/text/TextFiles.h"
#include "features/docs/RecentFilesMenu.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/editor/EditorBox.h"
#include "ui/editor/EditorContext.h"
#include "ui/platform/Platform.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

namespace {

// Filters pair a description with a pattern, separated by "|". kWebPageFilter is the 1-based index
// of the web-page entry in kSaveAsFilter.
const QString kTextFilter = QStringLiteral("Text Documents (*.txt)|*.txt|Other Format|*.*");
const QString kSaveAsFilter =
    QStringLiteral("Text Documents (*.txt)|*.txt|Web Pages Files(*.htm)|*.htm|Other Format(*.*)|*.*|");
constexpr int kWebPageFilter = 2;

// Stays empty until SetPrivateResave sets it. While it is empty, SaveCommand refuses to save a
// private document.
std::function<bool(EditorContext&)>& privateResave()
{
    static std::function<bool(EditorContext&)> resave;
    return resave;
}


void sayNotFound(const QString& path, const QString& title)
{
    MsgBox(QStringLiteral("Sorry, '") + FileTitleOf(path) + QStringLiteral("' not Found."), title,
           QMessageBox::Critical);
}

FileDialogRequest dialogRequest(const QString& title, const QString& filter, const QString& fileName = QString())
{
    FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    // The dialog opens with the first filter chosen.
    request.filterIndex = 1;
    request.fileName = fileName;
    return request;
}

// Writes a file; on failure tells the user which file and why.
bool writeOrReport(const QString& path, const QString& text, const TextFormat& format, const QString& title)
{
    QString error;
    bool written;
    {
        // The busy cursor lasts only while the file is written and is gone before the error
        // message appears.
        BusyCursor busy;
        written = WriteTextFile(path, text, format, &error);
    }
    if (!written) {
        // A failed write that gave no reason still shows one.
        if (error.isEmpty())
            error = QStringLiteral("Unknown error");
        MsgBox(QStringLiteral("Sorry, '") + path + QStringLiteral("' could not be saved.\r\n") + error
                   + QStringLiteral("\r\nThe text is still in the editor."),
               title, QMessageBox::Critical);
    }
    return written;
}

bool askReplace(const QString& path)
{
    // No is the default button, so Enter keeps the existing file.
    return MsgBox(FileTitleOf(path) + QStringLiteral(" already exist.\r\nDo you want to replace it?"),
                  QStringLiteral("Save"), QMessageBox::Critical, QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::No)
        == QMessageBox::Yes;
}

// Runs New/Close for a command that is about to load a file.
bool closeForOpening(EditorContext& context) { return NewClose(context, CloseFor::Opening); }

// The end of a successful save: the document is saved and the autosave file goes.
void finishSave(EditorContext& context)
{
    context.document().markSaved();
    context.removeAutosave();
    context.refreshTitle();
    context.refreshCommandState();
}

} // namespace

void SayFileTooLarge(const QString& path, const QString& title)
{
    MsgBox(QStringLiteral("Sorry, '") + FileTitleOf(path) + QStringLiteral("' is too large."), title,
           QMessageBox::Warning);
}

// Reads the bytes, with every refusal reported, and then decodes them. The format the decoder
// detects is what LoadDocument later stores. A null text pointer is allowed.
bool ReadFileOrReport(const QString& path, const QString& title, QString* text, TextFormat* format)
{
    QByteArray bytes;
    if (!ReadFileBytesOrReport(path, title, &bytes))
        return false;
    BusyCursor busy;
    const QString read = DecodeTextFileBytes(bytes, format);
    if (text)
        *text = read;
    return true;
}

bool ReadFileBytesOrReport(const QString& path, const QString& title, QByteArray* bytes)
{
    QString reason;
    FileRefusal refusal;
    {
        BusyCursor busy;
        // The read is capped at kMaxFileBytes. The byte cap is checked here, and the character cap
        // kMaxTextLength is checked later by each caller.
        refusal = ReadRegularFile(path, kMaxFileBytes, bytes, &reason);
    }
    // A path without a file-name part is shown in full.
    const QString name = QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
    switch (refusal) {
    case FileRefusal::None:
        return true;
    case FileRefusal::Missing:
        sayNotFound(path, title);
        return false;
    case FileRefusal::NotRegular:
        MsgBox(QStringLiteral("Sorry, '") + name + QStringLiteral("' is not a text file and cannot be opened.\r\n")
                   + reason,
               title, QMessageBox::Critical);
        return false;
    case FileRefusal::TooLarge:
        MsgBox(QStringLiteral("Sorry, '") + name + QStringLiteral("' is too large to open.\r\n") + reason, title,
               QMessageBox::Warning);
        return false;
    case FileRefusal::Unreadable:
        break;
    }
    // An existing file that cannot be read would load as an empty text, and a
    // later save would write that over it: refuse it with the reason instead.
    MsgBox(QStringLiteral("Sorry, '") + FileTitleOf(path) + QStringLiteral("' cannot be read.\r\n") + reason, title,
           QMessageBox::Critical);
    return false;
}

void LoadDocument(EditorContext& context, const QString& path, const QString& text, const TextFormat& format,
                  bool addToRecent)
{
    // The path and format go into the document before the editor receives the text. Adding to
    // recent files and the title refresh run under the busy cursor, and the command state is
    // refreshed after it.
    context.document().setFile(path, format);
    {
        BusyCursor busy;
        context.editor().SetText(text);
        if (addToRecent)
            context.recentFiles().add(path);
        context.refreshTitle();
    }
    context.refreshCommandState();
}

// NewClose runs before the read. A file that fails to read or is too large is reported, and the
// current text stays in the editor.
void OpenCommandLineFile(EditorContext& context, const QString& path)
{
    if (!NewClose(context, CloseFor::Opening))
        return;
    QString text;
    TextFormat format;
    if (!ReadFileOrReport(path, QStringLiteral("Open"), &text, &format))
        return;
    if (text.size() > kMaxTextLength)
        SayFileTooLarge(path, QStringLiteral("Open"));
    else
        LoadDocument(context, path, text, format, true);
}

void LoadDocument(EditorContext& context, const QString& path, bool addToRecent)
{
    TextFormat format;
    const QString text = ReadTextFile(path, &format);
    LoadDocument(context, path, text, format, addToRecent);
}

void SetPrivateResave(std::function<bool(EditorContext&)> resave) { privateResave() = std::move(resave); }

// Unsaved text gets the save question. For CloseFor::Opening, the editor and document are left for
// the load that follows. Otherwise they are cleared, the autosave is removed and a new text is
// started.
bool NewClose(EditorContext& context, CloseFor purpose)
{
    if (!context.document().isSaved()) {
        // Only an explicit No throws the text away; Cancel, Esc and the close
        // box leave everything as it was.
        const auto answer = MsgBox(QStringLiteral("Do you want to save changes?"), QStringLiteral("Save"),
                                   QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer != QMessageBox::Yes && answer != QMessageBox::No) {
            context.refreshCommandState();
            return false;
        }
        if (answer == QMessageBox::Yes) {
            SaveCommand(context);
            // The user wants this text kept: when it was not saved, close nothing.
            if (!context.document().isSaved() && !TrimText(context.editor().Text()).isEmpty()) {
                context.refreshCommandState();
                return false;
            }
        }
    }
    if (purpose == CloseFor::Opening)
        return true;
    context.editor().SetText(QString());
    context.document().reset();
    context.removeAutosave();
    context.refreshCommandState();
    context.startNewText();
    context.editor().setFocus();
    return true;
}

void OpenCommand(EditorContext& context)
{
    // With CloseFor::Opening the old text stays until LoadDocument replaces it, so cancelling the
    // file dialog after the save question leaves the text in the editor.
    if (!closeForOpening(context))
        return;
    const QString name = prompter().openFileName(dialogRequest(QStringLiteral("Open"), kTextFilter));
    if (name.isEmpty())
        return;
    QString text;
    TextFormat format;
    if (!ReadFileOrReport(name, QStringLiteral("Open"), &text, &format))
        return;
    if (text.size() > kMaxTextLength) {
        SayFileTooLarge(name, QStringLiteral("Open"));
        return;
    }
    LoadDocument(context, name, text, format, true);
}

void OpenRecentFileCommand(EditorContext& context, int index)
{
    // index is 1-based, and the path is the data of that recent-file action.
    const QString path = context.commands().action(cmd::recentFiles[index - 1])->data().toString();
    QString text;
    TextFormat format;
    // The file is read and size-checked before the save question, so a missing or oversized file
    // is reported and the current text is never put at risk.
    if (!ReadFileOrReport(path, QStringLiteral("Open"), &text, &format))
        return;
    if (text.size() > kMaxTextLength) {
        SayFileTooLarge(path, QStringLiteral("Open"));
        return;
    }
    if (!closeForOpening(context))
        return;
    LoadDocument(context, path, text, format, false);
}

// Returns true only when the text counts as saved afterwards. An already saved document returns
// true without writing.
bool SaveCommand(EditorContext& context)
{
    const QString text = context.editor().Text();
    if (text.size() > kMaxTextLength) {
        MsgBox(QStringLiteral("Sorry, Text is too large."), QStringLiteral("Save Private"), QMessageBox::Warning);
        return false;
    }
    context.refreshCommandState();
    // Empty text in an untitled document returns false with no message. Empty text in a named
    // document is written only after an explicit Yes, since No is the default.
    if (text.isEmpty()) {
        if (context.document().isUntitled())
            return false;
        const auto answer =
            MsgBox(QStringLiteral("No text to save!\r\nDo you want to save it as Empty file?"), QStringLiteral("Save"),
                   QMessageBox::Information, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
    if (context.document().isSaved())
        return true;
    if (context.document().isPrivate()) {
        if (!privateResave() || !privateResave()(context))
            return false;
        finishSave(context);
        return true;
    }
    Document& document = context.document();
    if (document.isUntitled()) {
        // The autosave file goes only with a real save: a cancelled dialog or a
        // web-page export leaves the text unsaved, and the autosave keeps it.
        if (SaveAsCommand(context) && document.isSaved()) {
            context.removeAutosave();
            return true;
        }
        return false;
    }
    // A named document is written back to its own path in its own format.
    if (!writeOrReport(document.path(), text, document.format(), QStringLiteral("Save"))) {
        context.refreshCommandState();
        return false;
    }
    finishSave(context);
    return true;
}

// Returns true only after a text file was written and the document was moved to it. Untitled blank
// text returns false without a dialog.
bool SaveAsCommand(EditorContext& context)
{
    const QString text = context.editor().Text();
    if (text.size() > kMaxTextLength) {
        MsgBox(QStringLiteral("Sorry, Text is too large."), QStringLiteral("Save as"), QMessageBox::Warning);
        return false;
    }
    const bool blank = TrimText(text).isEmpty();
    Document& document = context.document();
    if (document.isUntitled() && blank)
        return false;

    int chosenFilter = 1;
    FileDialogRequest request = dialogRequest(QStringLiteral("Save"), kSaveAsFilter);
    // Only an untitled document with text gets a suggested name made from that text.
    if (!blank && document.isUntitled())
        request.fileName = SuggestFileName(text, 16);
    // The dialog reports the filter the user picked through this pointer.
    request.chosenFilter = &chosenFilter;
    const QString name = prompter().saveFileName(request);
    if (name.isEmpty())
        return false;

    if (chosenFilter == kWebPageFilter) {
        // An export: the document keeps its file, its title and its private mark,
        // and still counts as unsaved.
        const QString target = WebPageTarget(name);
        if (FileExists(target) && !askReplace(target))
            return false;
        // The web page is always written as UTF-8, and the function returns false whether or not
        // the write worked.
        writeOrReport(target, BuildWebPage(text), TextEncoding::Utf8, QStringLiteral("Save"));
        document.markModified();
        context.refreshCommandState();
        return false;
    }

    // A text document named without an extension gets ".txt", as the filter says.
    const QString target = chosenFilter == 1 && QFileInfo(name).suffix().isEmpty() ? name + QStringLiteral(".txt") : name;
    if (FileExists(target) && !askReplace(target))
        return false;
    if (!writeOrReport(target, text, document.format(), QStringLiteral("Save"))) {
        context.refreshCommandState();
        return false;
    }
    // The document takes the new path and keeps its format, and the path goes to the top of recent
    // files.
    document.setFile(target, document.format());
    context.recentFiles().add(target);
    context.refreshTitle();
    context.refreshCommandState();
    return true;
}

void SaveSelectionCommand(EditorContext& context)
{
    const QString selected = context.editor().SelText();
    // A blank selection does nothing.
    if (TrimText(selected).isEmpty())
        return;
    const QString name = prompter().saveFileName(
        dialogRequest(QStringLiteral("Save select"), kTextFilter, SuggestFileName(selected, 16)));
    if (name.isEmpty())
        return;
    if (FileExists(name) && !askReplace(name))
        return;
    // a new file: written as a new document is
    writeOrReport(name, selected, TextFormat{}, QStringLiteral("Save select"));
}

// The file's text is added at the end of the editor's text, not at the caret. The combined length
// must stay within kMaxTextLength.
void InsertTextFileCommand(EditorContext& context)
{
    const QString name = prompter().openFileName(dialogRequest(QStringLiteral("Insert file"), kTextFilter));
    if (name.isEmpty())
        return;
    QString inserted;
    if (!ReadFileOrReport(name, QStringLiteral("Insert file"), &inserted))
        return;
    if (inserted.size() + context.editor().TextLength() > kMaxTextLength) {
        SayFileTooLarge(name, QStringLiteral("Insert file"));
        return;
    }
    // The inserted file only lends its text: the document keeps its own path
    // and format, and the change steps of the editor mark it unsaved.
    {
        BusyCursor busy;
        context.editor().SetText(context.editor().Text() + inserted);
        // The caret moves to the end, after the inserted text.
        context.editor().moveCursor(QTextCursor::End);
    }
    context.refreshCommandState();
}

void ClearRecentCommand(EditorContext& context)
{
    // No is the default, so Enter keeps the list.
    const auto answer = MsgBox(QStringLiteral("Are you sure?\r\nDo you want to clear recent files list?"),
                               QStringLiteral("Open Recent"), QMessageBox::Warning,
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes)
        context.recentFiles().clear();
}

// Dropped text replaces the selection. For dropped files only the first is used, with quotes
// stripped. A non-text file can only have its path inserted, and the current document's own file
// is ignored. For a text file, an empty editor opens it directly. Otherwise Yes inserts its
// content, No opens it and Cancel does nothing.
void DropOnEditor(EditorContext& context, const QString& text, const QStringList& files)
{
    context.refreshCommandState();
    EditorBox* editor = &context.editor();
    if (files.isEmpty()) {
        if (text.size() > kMaxTextLength) {
            MsgBox(QStringLiteral("Sorry, Text is too large."), QStringLiteral("Drag text"), QMessageBox::Warning,
                   QMessageBox::Ok | QMessageBox::Cancel);
            return;
        }
        editor->SetSelText(text);
        editor->setFocus();
        return;
    }

    const QString path = QString(files.constFirst()).remove(u'"');
    const auto insertPath = [&] { editor->SetSelText(path); };
    if (!IsTextFileName(path)) {
        if (MsgBox(QStringLiteral("Drag file.\r\nInsert dragged file path?"), QStringLiteral("Drag file"),
                   QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes)
            insertPath();
        editor->setFocus();
        return;
    }
    // Dropping the file already open does nothing.
    if (path == context.document().path())
        return;
    QString content;
    TextFormat format;
    if (!ReadFileOrReport(path, QStringLiteral("Drag file"), &content, &format)) {
        editor->setFocus();
        return;
    }
    if (content.size() > kMaxTextLength) {
        if (MsgBox(QStringLiteral("Text file is too large.\r\nInsert dragged file path?"), QStringLiteral("Drag file"),
                   QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes)
            insertPath();
        return;
    }

    // Blank text, spaces only included, counts as empty, so the file is opened without a question.
    bool open = TrimText(editor->Text()).isEmpty();
    if (!open) {
        const auto answer =
            MsgBox(QStringLiteral("Drag text file.\r\nInsert text content of dragged file?\r\n"
                                  "Press 'NO' to open it for editing."),
                   QStringLiteral("Drag file"), QMessageBox::Question,
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel)
            return;
        if (answer == QMessageBox::Yes) {
            editor->SetSelText(content);
        } else {
            open = true;
        }
    }
    // closeForOpening still asks to save unsaved text, and its Cancel stops the open.
    if (open && closeForOpening(context))
        LoadDocument(context, path, content, format, true);
    editor->setFocus();
}

void registerDocumentCommands(CommandRegistry& commands, EditorContext& context)
{
    commands.define(cmd::newClose, [&context] { NewClose(context); });
    commands.define(cmd::open, [&context] { OpenCommand(context); });
    commands.define(cmd::save, [&context] { SaveCommand(context); });
    commands.define(cmd::saveAs, [&context] { SaveAsCommand(context); });
    commands.define(cmd::saveSelection, [&context] { SaveSelectionCommand(context); });
    commands.define(cmd::insertTextFile, [&context] { InsertTextFileCommand(context); });
    commands.define(cmd::clearRecent, [&context] { ClearRecentCommand(context); });
    // Recent-file commands are numbered from 1, and each lambda captures its own index by value.
    for (int i = 1; i <= RecentFiles::kCount; ++i)
        commands.define(cmd::recentFiles[i - 1], [&context, i] { OpenRecentFileCommand(context, i); });
    context.editor().SetDropHandler(
        [&context](const QString& text, const QStringList& files) { DropOnEditor(context, text, files); });

    // The File menu shows the recent-files list as it changes.
    auto* menu = new RecentFilesMenu(commands, context.recentFiles(), context.window());
    menu->refresh();
}
