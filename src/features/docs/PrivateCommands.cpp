// The private documents' commands: Save Private, Open Private and the re-save
// of an open private document by Save.
#include "features/docs/DocumentCommands.h"

#include "core/document/Document.h"
#include "core/document/PrivateDocument.h"
#include "core/document/TextDocument.h"
#include "core/text/TextFiles.h"
#include "core/text/TextHelpers.h"
#include "features/docs/PasswordDialog.h"
#include "ui/commands/CommandIds.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/editor/EditorBox.h"
#include "ui/editor/EditorContext.h"
#include "ui/platform/Platform.h"
#include "ui/platform/WindowEffects.h"

#include <QObject>
#include <QPointer>

namespace {

const QString kSaveTitle = QStringLiteral("Save Private");
const QString kOpenTitle = QStringLiteral("Open Private");
const QString kFilter = QStringLiteral("Private Text Documents (*.txt)|*.txt");

// The state of the private documents' commands: the pass phrase, held from the
// dialog's OK to the end of the command that asked for it, never written
// anywhere (not with the document, the settings or the autosave file).
class PrivateDocuments : public QObject {
public:
    PrivateDocuments(EditorContext& context, QObject* parent)
        : QObject(parent)
        , m_context(context)
    {
    }
    ~PrivateDocuments() override { forgetPassPhrase(); }

    void savePrivate();
    void openPrivate();
    bool resave();

private:
    // Shows the dialog; false when no pass phrase was given.
    bool askPassPhrase();
    void forgetPassPhrase()
    {
        m_passPhrase.fill(QChar(u'\0'));
        m_passPhrase.clear();
    }
    // The body of the editor text, or nothing after telling the user why.
    std::optional<QString> encodeOrRefuse(const QString& text);
    bool writeBody(const QString& path, const QString& body);
    void sayRefused();

    EditorContext& m_context;
    QString m_passPhrase;
};

bool PrivateDocuments::askPassPhrase()
{
    forgetPassPhrase();
    // the dialog stays in front of an always-on-top main window
    OnTopSuspender suspended(m_context.windowEffects());
    m_passPhrase = AskPassPhrase(m_context.window());
    return !m_passPhrase.isEmpty();
}

void PrivateDocuments::sayRefused()
{
    MsgBox(QStringLiteral("Refused password!"), QStringLiteral("Password"), QMessageBox::Critical);
}

std::optional<QString> PrivateDocuments::encodeOrRefuse(const QString& text)
{
    std::optional<QString> body;
    if (askPassPhrase())
        body = EncodePrivate(text, m_passPhrase);
    forgetPassPhrase();
    if (body && body->size() > kMaxPrivateBody) {
        MsgBox(QStringLiteral("Sorry, Text is too large."), kSaveTitle, QMessageBox::Warning);
        body.reset();
    }
    if (!body)
        sayRefused();
    return body;
}

bool PrivateDocuments::writeBody(const QString& path, const QString& body)
{
    QString error;
    bool written;
    {
        BusyCursor busy;
        written = WriteFileBytes(path, PrivateFileBytes(body), &error);
    }
    if (!written) {
        if (error.isEmpty())
            error = QStringLiteral("Unknown error");
        MsgBox(QStringLiteral("Sorry, '") + path + QStringLiteral("' could not be saved.\r\n") + error
                   + QStringLiteral("\r\nThe text is still in the editor."),
               kSaveTitle, QMessageBox::Critical);
    }
    return written;
}

void PrivateDocuments::savePrivate()
{
    const QString text = m_context.editor().Text();
    if (text.size() > kMaxTextLength) {
        MsgBox(QStringLiteral("Sorry, Text is too large."), kSaveTitle, QMessageBox::Warning);
        return;
    }
    m_context.refreshCommandState();
    Document& document = m_context.document();
    const bool blank = TrimText(text).isEmpty();
    if (blank && document.isUntitled())
        return;

    FileDialogRequest request;
    request.title = kSaveTitle;
    request.filter = kFilter;
    request.filterIndex = 1;
    if (!blank && document.isUntitled())
        request.fileName = SuggestFileName(text, 16);
    const QString name = prompter().saveFileName(request);
    if (name.isEmpty())
        return;
    if (FileExists(name)
        && MsgBox(FileTitleOf(name) + QStringLiteral(" already exist.\r\nDo you want to replace it?"), kSaveTitle,
                  QMessageBox::Critical, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
        return;

    const std::optional<QString> body = encodeOrRefuse(text);
    if (!body || !writeBody(name, *body)) {
        m_context.refreshCommandState();
        return;
    }
    // The note for whoever finds the file without the program; not the user's
    // text, so a failure to write it is not worth a message.
    WriteTextFile(PrivateCompanionPath(name), PrivateCompanionText(name), TextEncoding::CodePage1256);

    document.setFile(name, TextEncoding::CodePage1256, true);
    // The text is in its file now: its plain copy in the autosave file goes,
    // as after any save.
    m_context.removeAutosave();
    m_context.refreshTitle();
    m_context.refreshCommandState();
}

bool PrivateDocuments::resave()
{
    const Document& document = m_context.document();
    const std::optional<QString> body = encodeOrRefuse(m_context.editor().Text());
    if (!body || !writeBody(document.path(), *body)) {
        m_context.refreshCommandState();
        return false;
    }
    return true;  // Save marks the document saved and removes the autosave file
}

void PrivateDocuments::openPrivate()
{
    m_context.refreshCommandState();
    if (!NewClose(m_context, CloseFor::Opening))
        return;
    FileDialogRequest request;
    request.title = kOpenTitle;
    request.filter = kFilter;
    request.filterIndex = 1;
    const QString name = prompter().openFileName(request);
    // Cancelled: the document in the editor stays as it was, private mark
    // included, so a later Save does not write it in plain text.
    if (name.isEmpty())
        return;
    QByteArray bytes;
    if (!ReadFileBytesOrReport(name, kOpenTitle, &bytes))
        return;
    QString body;
    if (bytes.size() <= kMaxPrivateFileBytes)
        body = PrivateBodyFromBytes(bytes);
    if (bytes.size() > kMaxPrivateFileBytes || body.size() > kMaxPrivateBody) {
        SayFileTooLarge(name, kOpenTitle);
        return;
    }

    std::optional<QString> text;
    if (askPassPhrase()) {
        BusyCursor busy;
        text = DecodePrivate(body, m_passPhrase);
    }
    forgetPassPhrase();

    Document& document = m_context.document();
    if (text) {
        {
            BusyCursor busy;
            document.setFile(name, TextEncoding::CodePage1256, true);
            m_context.editor().SetText(*text);
            // The first letter of a new text is typed in upper case; a loaded
            // one-character text is not typed, and the second write is taken whole.
            if (m_context.editor().Text() != *text)
                m_context.editor().SetText(*text);
            document.markSaved();
        }
        // Taking the text in wrote it to the autosave file as an unsaved
        // change; nothing was typed yet, so no plain copy of it is kept.
        m_context.removeAutosave();
    } else {
        MsgBox(QStringLiteral("Incorrect password!"), QStringLiteral("Password"), QMessageBox::Critical);
        // As New/Close leaves it: no file, an empty editor and no autosave.
        m_context.editor().SetText(QString());
        document.reset();
        m_context.removeAutosave();
        m_context.startNewText();
    }
    m_context.refreshTitle();
    m_context.refreshCommandState();
}

} // namespace

void registerPrivateCommands(CommandRegistry& commands, EditorContext& context)
{
    auto* state = new PrivateDocuments(context, context.window());
    commands.define(cmd::savePrivate, [state] { state->savePrivate(); });
    commands.define(cmd::openPrivate, [state] { state->openPrivate(); });
    SetPrivateResave([guard = QPointer<PrivateDocuments>(state)](EditorContext&) {
        return guard && guard->resave();
    });
}
