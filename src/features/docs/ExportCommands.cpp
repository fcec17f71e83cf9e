/*
 * Registers the Print, e-mail draft, Text Viewer, Delete and Properties commands, each as a lambda
 * that holds the context by reference, so the context has to outlive the registry's commands.
 * Print first checks that a printer is installed, then asks for one, then prints the editor text
 * with its footer. The e-mail command writes the text to a draft file in the temp folder and hands
 * that file to the shell. Delete moves the file to the trash. Only when the path is gone
 * afterwards does it empty the editor and forget the document.
 */
#include "features/docs/ExportCommands.h"

#include "core/document/Document.h"
#include "core/document/EmailDraft.h"
#include "core/text/ProgramFolder.h"
#include "core/text/TextHelpers.h"
#include "features/docs/Printing.h"
#include "features/docs/PropertiesWindow.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/editor/EditorAppearance.h"
#include "ui/editor/EditorBox.h"
#include "ui/editor/EditorContext.h"
#include "ui/platform/Platform.h"
#include "ui/platform/WindowEffects.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QStandardPaths>

#include <memory>

namespace {

// Writes the draft as a new owner-only file (it holds the user's text), never
// through a link left in its place.
bool writeDraft(const QString& path, const QByteArray& bytes, QString* error)
{
    // The old draft is removed first so the NewOnly open below can succeed. If anything is put
    // back at the path in between, the open fails rather than writing through it.
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        *error = file.errorString();
        return false;
    }
    // A short write or a failed flush would leave a partial draft, so it is removed and the shell
    // never opens a cut-off file.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        *error = file.errorString();
        file.close();
        QFile::remove(path);
        return false;
    }
    file.close();
    // close() writes out what is still buffered, so an error can first appear here; the file is
    // discarded then too.
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        QFile::remove(path);
        return false;
    }
    return true;
}

void printCommand(EditorContext& context)
{
    if (InstalledPrinterCount() <= 0) {
        MsgBox(QStringLiteral("Printer not found!"), QStringLiteral("Print"), QMessageBox::Critical);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setCollateCopies(true);
    {
        // Staying on top is suspended only for the printer dialog. It comes back when this block
        // ends, before printing starts.
        OnTopSuspender inFront(context.windowEffects());
        if (!prompter().choosePrinter(printer))
            return;
    }
    // Set after the dialog, so grayscale wins over any colour mode chosen in it.
    printer.setColorMode(QPrinter::GrayScale);
    QString error;
    bool printed;
    {
        BusyCursor busy;
        printed = PrintText(printer, PrintedText(context.editor().Text()), context.editor().font(),
                            EditorTextColor(&context.editor()), &error);
    }
    if (!printed) {
        // 482 is the number the printer's errors have always been told with.
        MsgBox(QStringLiteral("Can't print the document!  482\r") + error, QStringLiteral("Print"),
               QMessageBox::Critical);
    }
}

void emailCommand(EditorContext& context)
{
    const QString text = context.editor().Text();
    // The length is checked before the trim. Text that is empty or only blanks writes no draft and
    // shows no message.
    if (text.size() > kMaxTextLength) {
        MsgBox(QStringLiteral("Sorry, Text is too large."), QStringLiteral("Export"), QMessageBox::Warning);
        return;
    }
    if (TrimText(text).isEmpty())
        return;
    const QString path = TempPath(QLatin1String(kEmailDraftName));
    QString error;
    bool written;
    {
        BusyCursor busy;
        written = writeDraft(path, EmailDraftBytes(text, context.document().format()), &error);
    }
    if (!written) {
        MsgBox(QStringLiteral("Sorry, '") + path + QStringLiteral("' could not be saved.\r\n") + error,
               QStringLiteral("Export"), QMessageBox::Critical);
        return;
    }
    OpenWithShell(path);
}

void textViewerCommand(EditorContext& context)
{
    // Unsaved changes would not be shown: the viewer reads the file.
    if (context.document().isSaved() && !context.document().isUntitled())
        OpenWithShell(context.document().path());
}

void deleteFileCommand(EditorContext& context)
{
    const QString path = context.document().path();
    if (path.isEmpty())
        return;
    if (MsgBox(QStringLiteral("Current file will be deleted.\r\nDo you want to close and delete it?"),
               QStringLiteral("Delete"), QMessageBox::Critical, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes) {
        // The command state is refreshed on every way out after the question, whether or not the
        // file was deleted.
        context.refreshCommandState();
        return;
    }
    QString reason;
    {
        BusyCursor busy;
        // The trash lives in the user's data folder, which a new account may not have yet.
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        QFile file(path);
        // The reason is kept only for the message. Success is judged below by whether the path
        // still exists.
        if (!file.moveToTrash())
            reason = file.errorString();
    }
    const QFileInfo info(path);
    // exists() follows links, so a link left behind whose target is gone reports false;
    // isSymLink() still catches the path.
    if (info.exists() || info.isSymLink()) {
        MsgBox(QStringLiteral("Sorry, '") + FileTitleOf(path) + QStringLiteral("' could not be moved to the trash.\r\n")
                   + (reason.isEmpty() ? QStringLiteral("Unknown error") : reason),
               QStringLiteral("Delete"), QMessageBox::Critical);
        context.refreshCommandState();
        return;
    }
    // The editor is emptied before the document is reset and the autosave file removed. Title and
    // command state are refreshed last, so they show the new empty document.
    context.editor().SetText(QString());
    context.document().reset();
    context.removeAutosave();
    context.startNewText();
    context.refreshTitle();
    context.refreshCommandState();
}

} // namespace

void registerExportCommands(CommandRegistry& commands, EditorContext& context)
{
    commands.define(cmd::print, [&context] { printCommand(context); });
    commands.define(cmd::sendByEmail, [&context] { emailCommand(context); });
    commands.define(cmd::textViewer, [&context] { textViewerCommand(context); });
    commands.define(cmd::deleteFile, [&context] { deleteFileCommand(context); });

    // The lambda's copies share this one QPointer. It turns null when the window is destroyed, so
    // the next use builds a new window; while the window lives, it is reused and shown the current
    // path.
    auto properties = std::make_shared<QPointer<PropertiesWindow>>();
    commands.define(cmd::properties, [&context, properties] {
        if (context.document().isUntitled())
            return;
        if (!*properties)
            *properties = new PropertiesWindow(context.window());
        PropertiesWindow* window = *properties;
        window->showFile(context.document().path());
        window->show();
        window->raise();
        window->activateWindow();
    });
}
