#include "features/docs/DocumentCommands.h"

#include "ui/editor/EditorBox.h"
#include "ui/shell/Form20.h"
#include "ui/platform/Platform.h"
#include "core/text/allMod.h"
#include "core/document/TextDocument.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

namespace {

const QString kTextFilter = QStringLiteral("Text Documents (*.txt)|*.txt|Other Format|*.*");
const QString kSaveAsFilter =
    QStringLiteral("Text Documents (*.txt)|*.txt|Web Pages Files(*.htm)|*.htm|Other Format(*.*)|*.*|");
constexpr int kWebPageFilter = 2;

std::function<bool(Form20&)>& privateResave()
{
    static std::function<bool(Form20&)> resave;
    return resave;
}

QString autosavePath() { return DataPath(QStringLiteral("vltrsave.dat")); }

void deleteAutosave() { QFile::remove(autosavePath()); }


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
        BusyCursor busy;
        written = WriteTextFile(path, text, format, &error);
    }
    if (!written) {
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
    return MsgBox(FileTitleOf(path) + QStringLiteral(" already exist.\r\nDo you want to replace it?"),
                  QStringLiteral("Save"), QMessageBox::Critical, QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::No)
        == QMessageBox::Yes;
}

// Runs New/Close for a command that is about to load a file.
bool closeForOpening(Form20& form)
{
    form.OpeningFile = true;
    return NewClose(form);
}

// The end of a successful save: the document is saved and the autosave file goes.
void finishSave(Form20& form)
{
    form.FileSaved = true;
    deleteAutosave();
    form.MenuStatus();
}

} // namespace

void SayFileTooLarge(const QString& path, const QString& title)
{
    MsgBox(QStringLiteral("Sorry, '") + FileTitleOf(path) + QStringLiteral("' is too large."), title,
           QMessageBox::Warning);
}

bool ReadFileOrReport(const QString& path, const QString& title, QString* text, TextFormat* format)
{
    QByteArray bytes;
    QString reason;
    FileRefusal refusal;
    {
        BusyCursor busy;
        refusal = ReadRegularFile(path, kMaxFileBytes, &bytes, &reason);
    }
    const QString name = QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
    switch (refusal) {
    case FileRefusal::None: {
        BusyCursor busy;
        const QString read = DecodeTextFileBytes(bytes, format);
        if (text)
            *text = read;
        return true;
    }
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

void LoadDocument(Form20& form, const QString& path, const QString& text, const TextFormat& format,
                  bool addToRecent)
{
    form.CurrentFile = path;
    form.CurrentFormat = format;
    {
        BusyCursor busy;
        form.Text1->SetText(text);
        if (addToRecent)
            form.UpdateFileMenu(form.CurrentFile);
        form.FileSaved = true;
        form.Label11->setText(FileTitleOf(form.CurrentFile));
    }
    g().gPrivateFile = false;
    form.MenuStatus();
}

void LoadDocument(Form20& form, const QString& path, bool addToRecent)
{
    TextFormat format;
    const QString text = ReadTextFile(path, &format);
    LoadDocument(form, path, text, format, addToRecent);
}

void SetPrivateResave(std::function<bool(Form20&)> resave) { privateResave() = std::move(resave); }

bool NewClose(Form20& form)
{
    if (!form.FileSaved) {
        // Only an explicit No throws the text away; Cancel, Esc and the close
        // box leave everything as it was.
        const auto answer = MsgBox(QStringLiteral("Do you want to save changes?"), QStringLiteral("Save"),
                                   QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer != QMessageBox::Yes && answer != QMessageBox::No) {
            form.OpeningFile = false;
            form.MenuStatus();
            return false;
        }
        if (answer == QMessageBox::Yes) {
            SaveCommand(form);
            // The user wants this text kept: when it was not saved, close nothing.
            if (!form.FileSaved && !TrimText(form.Text1->Text()).isEmpty()) {
                form.OpeningFile = false;
                form.MenuStatus();
                return false;
            }
        }
    }
    if (form.OpeningFile) {
        form.OpeningFile = false;
        return true;
    }
    form.Text1->SetText(QString());
    form.CurrentFile.clear();
    form.CurrentFormat = TextFormat{};
    form.FileSaved = true;
    // emptied first, so that nothing survives if the delete fails
    WriteTextFile(autosavePath(), QString());
    deleteAutosave();
    form.MenuStatus();
    form.item(QStringLiteral("mnuundo"))->setEnabled(false);
    form.item(QStringLiteral("mnuredo"))->setEnabled(false);
    g().gPrivateFile = false;
    g().gCapitalizeFirst = true;
    form.Text1->setFocus();
    return true;
}

void OpenCommand(Form20& form)
{
    if (!closeForOpening(form))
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
    LoadDocument(form, name, text, format, true);
}

void OpenRecentFileCommand(Form20& form, int index)
{
    const QString path = form.item(QStringLiteral("mnuRecentFile(%1)").arg(index))->data().toString();
    QString text;
    TextFormat format;
    if (!ReadFileOrReport(path, QStringLiteral("Open"), &text, &format))
        return;
    if (text.size() > kMaxTextLength) {
        SayFileTooLarge(path, QStringLiteral("Open"));
        return;
    }
    if (!closeForOpening(form))
        return;
    LoadDocument(form, path, text, format, false);
}

bool SaveCommand(Form20& form)
{
    const QString text = form.Text1->Text();
    if (text.size() > kMaxTextLength) {
        MsgBox(QStringLiteral("Sorry, Text is too large."), QStringLiteral("Save Private"), QMessageBox::Warning);
        return false;
    }
    form.MenuStatus();
    if (text.isEmpty()) {
        if (form.CurrentFile.isEmpty())
            return false;
        const auto answer =
            MsgBox(QStringLiteral("No text to save!\r\nDo you want to save it as Empty file?"), QStringLiteral("Save"),
                   QMessageBox::Information, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
    if (form.FileSaved)
        return true;
    if (g().gPrivateFile) {
        if (!privateResave() || !privateResave()(form))
            return false;
        finishSave(form);
        return true;
    }
    if (form.CurrentFile.isEmpty()) {
        // The autosave file goes only with a real save: a cancelled dialog or a
        // web-page export leaves the text unsaved, and the autosave keeps it.
        if (SaveAsCommand(form) && form.FileSaved) {
            deleteAutosave();
            return true;
        }
        return false;
    }
    form.Label11->setText(FileTitleOf(form.CurrentFile));
    if (!writeOrReport(form.CurrentFile, text, form.CurrentFormat, QStringLiteral("Save"))) {
        form.FileSaved = false;
        form.MenuStatus();
        return false;
    }
    g().gPrivateFile = false;
    finishSave(form);
    return true;
}

bool SaveAsCommand(Form20& form)
{
    const QString text = form.Text1->Text();
    if (text.size() > kMaxTextLength) {
        MsgBox(QStringLiteral("Sorry, Text is too large."), QStringLiteral("Save as"), QMessageBox::Warning);
        return false;
    }
    const bool blank = TrimText(text).isEmpty();
    if (form.CurrentFile.isEmpty() && blank)
        return false;

    int chosenFilter = 1;
    FileDialogRequest request = dialogRequest(QStringLiteral("Save"), kSaveAsFilter);
    if (!blank && form.CurrentFile.isEmpty())
        request.fileName = SuggestFileName(text, 16);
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
        writeOrReport(target, BuildWebPage(text), TextEncoding::Utf8, QStringLiteral("Save"));
        form.FileSaved = false;
        form.MenuStatus();
        return false;
    }

    if (FileExists(name) && !askReplace(name))
        return false;
    if (!writeOrReport(name, text, form.CurrentFormat, QStringLiteral("Save"))) {
        form.FileSaved = false;
        form.MenuStatus();
        return false;
    }
    form.CurrentFile = name;
    form.Label11->setText(FileTitleOf(form.CurrentFile));
    form.FileSaved = true;
    g().gPrivateFile = false;
    form.MenuStatus();
    return true;
}

void SaveSelectionCommand(Form20& form)
{
    const QString selected = form.Text1->SelText();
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

void InsertTextFileCommand(Form20& form)
{
    const QString name = prompter().openFileName(dialogRequest(QStringLiteral("Insert file"), kTextFilter));
    if (name.isEmpty())
        return;
    QString inserted;
    if (!ReadFileOrReport(name, QStringLiteral("Insert file"), &inserted))
        return;
    if (inserted.size() + form.Text1->TextLength() > kMaxTextLength) {
        SayFileTooLarge(name, QStringLiteral("Insert file"));
        return;
    }
    // The inserted file only lends its text: the document keeps its own path
    // and format, and the change steps of the editor mark it unsaved.
    {
        BusyCursor busy;
        form.Text1->SetText(form.Text1->Text() + inserted);
        form.Text1->moveCursor(QTextCursor::End);
    }
    form.MenuStatus();
}

void ClearRecentCommand(Form20& form)
{
    const auto answer = MsgBox(QStringLiteral("Are you sure?\r\nDo you want to clear recent files list?"),
                               QStringLiteral("Open Recent"), QMessageBox::Warning,
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes)
        form.DeleteRecentFiles();
}

void DropOnEditor(Form20& form, const QString& text, const QStringList& files)
{
    form.MenuStatus();
    EditorBox* editor = form.Text1;
    if (files.isEmpty()) {
        if (text.size() > kMaxTextLength) {
            MsgBox(QStringLiteral("Sorry, Text is too large."), QStringLiteral("Drag text"), QMessageBox::Warning,
                   QMessageBox::Ok | QMessageBox::Cancel);
            return;
        }
        editor->SetSelText(text);
        form.FileSaved = false;
        editor->setFocus();
        return;
    }

    const QString path = QString(files.constFirst()).remove(u'"');
    const auto insertPath = [&] {
        editor->SetSelText(path);
        form.FileSaved = false;
    };
    if (!IsTextFileName(path)) {
        if (MsgBox(QStringLiteral("Drag file.\r\nInsert dragged file path?"), QStringLiteral("Drag file"),
                   QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes)
            insertPath();
        editor->setFocus();
        return;
    }
    if (path == form.CurrentFile)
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
            form.FileSaved = false;
        } else {
            open = true;
        }
    }
    if (open && closeForOpening(form))
        LoadDocument(form, path, content, format, true);
    editor->setFocus();
}

void installDocumentCommands(Form20& form)
{
    form.setCommand(QStringLiteral("mnunew"), [&form] { NewClose(form); });
    form.setCommand(QStringLiteral("mnuopen"), [&form] { OpenCommand(form); });
    form.setCommand(QStringLiteral("mnusave"), [&form] { SaveCommand(form); });
    form.setCommand(QStringLiteral("mnusaveas"), [&form] { SaveAsCommand(form); });
    form.setCommand(QStringLiteral("mnusavesel"), [&form] { SaveSelectionCommand(form); });
    form.setCommand(QStringLiteral("mnuaddtxtfl"), [&form] { InsertTextFileCommand(form); });
    form.setCommand(QStringLiteral("mnuclerarrcnt"), [&form] { ClearRecentCommand(form); });
    for (int i = 1; i <= 8; ++i)
        form.setCommand(QStringLiteral("mnuRecentFile(%1)").arg(i), [&form, i] { OpenRecentFileCommand(form, i); });
    form.Text1->SetDropHandler(
        [&form](const QString& text, const QStringList& files) { DropOnEditor(form, text, files); });
}
