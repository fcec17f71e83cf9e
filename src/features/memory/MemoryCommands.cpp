#include "features/memory/MemoryCommands.h"

#include "core/memory/MemoryFilters.h"
#include "core/text/TextFiles.h"
#include "core/text/TextHelpers.h"
#include "features/memory/FavoritesWindow.h"
#include "features/memory/MemoryArchive.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/editor/EditorBox.h"
#include "ui/editor/EditorContext.h"
#include "ui/platform/Platform.h"
#include "ui/platform/WindowEffects.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>

namespace {

const QString kTooLarge = QStringLiteral("Sorry, Memory text is too large.");

// Commands read the clipboard afresh: other programs change it at any time.
QString memoryText() { return QApplication::clipboard()->text(); }

void setMemoryText(const QString& text)
{
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    if (!text.isEmpty())
        clipboard->setText(text);
}

void refuseTooLarge(const QString& title) { MsgBox(kTooLarge, title, QMessageBox::Warning); }

// The selection replaced by insert, unless the text would then pass the
// editor's limit (refused whole, with the message under the given title).
bool replaceSelection(EditorBox& editor, const QString& insert, const QString& title)
{
    if (editor.TextLength() - editor.SelLength() + insert.size() > kMaxTextLength) {
        refuseTooLarge(title);
        return false;
    }
    editor.SetSelText(insert);
    return true;
}

void copy(EditorContext& context, bool pure)
{
    const QString selected = context.editor().SelText();
    setMemoryText(pure ? PureText(selected) : selected);
}

bool copyPlus(EditorContext& context)
{
    const QString memory = memoryText();
    const QString selected = context.editor().SelText();
    if (memory.size() + selected.size() > kMaxTextLength) {
        refuseTooLarge(QStringLiteral("Copy"));
        return false;
    }
    setMemoryText(memory + selected);
    return true;
}

void deleteSelection(EditorContext& context)
{
    context.editor().SetSelText(QString());
    context.editor().setFocus();
}

void deleteSimilar(EditorContext& context)
{
    BusyCursor busy;
    EditorBox& editor = context.editor();
    editor.SetText(TextWithout(editor.Text(), editor.SelText()));
}

enum class Paste { Plain, Pure, Without, Letters, Numbers };

void paste(EditorContext& context, Paste kind)
{
    EditorBox& editor = context.editor();
    const QString memory = memoryText();
    const QString title = kind == Paste::Numbers ? QStringLiteral("Velotra") : QStringLiteral("Paste");
    if (kind != Paste::Plain && kind != Paste::Pure && memory.size() > kMaxTextLength) {
        refuseTooLarge(title);
        return;
    }
    QString insert;
    switch (kind) {
    case Paste::Plain:
        insert = memory;
        break;
    case Paste::Pure:
        insert = PureText(memory);
        break;
    case Paste::Without:
        insert = TextWithout(memory, editor.SelText());
        break;
    case Paste::Letters: {
        BusyCursor busy;
        insert = LettersOnly(memory);
        break;
    }
    case Paste::Numbers: {
        BusyCursor busy;
        insert = DigitsOnly(memory);
        break;
    }
    }
    replaceSelection(editor, insert, title);
    if (kind == Paste::Plain || kind == Paste::Pure || kind == Paste::Without)
        editor.setFocus();
}

void saveMemoryText(EditorContext& context)
{
    const QString memory = memoryText();
    if (memory.size() > kMaxTextLength) {
        refuseTooLarge(QStringLiteral("Save"));
        return;
    }
    FileDialogRequest request;
    request.title = QStringLiteral("Memory");
    request.filter = QStringLiteral("Text Documents (*.txt)|*.txt|Other Format|*.*");
    request.filterIndex = 1;
    QString name;
    {
        OnTopSuspender dialogInFront(context.windowEffects());
        name = prompter().saveFileName(request);
    }
    if (name.isEmpty())
        return;
    if (FileExists(name)
        && MsgBox(FileTitleOf(name) + QStringLiteral(" already exist.\r\nDo you want to replace it?"),
                  QStringLiteral("Save"), QMessageBox::Critical, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
        return;
    QString error;
    bool written;
    {
        BusyCursor busy;
        written = WriteTextFile(name, memory, TextFormat{}, &error);
    }
    if (!written)
        MsgBox(QStringLiteral("Sorry, '") + name + QStringLiteral("' could not be saved.\r\n")
                   + (error.isEmpty() ? QStringLiteral("Unknown error") : error),
               QStringLiteral("Save"), QMessageBox::Critical);
}

void clearMemory()
{
    if (MsgBox(QStringLiteral("Do you want to delete memory text?"), QStringLiteral("Memory"), QMessageBox::Critical,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes)
        QApplication::clipboard()->clear();
}

// A satellite window shown in front of an always-on-top main window.
void showInFront(EditorContext& context, QWidget* window)
{
    OnTopSuspender inFront(context.windowEffects());
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

MemoryWindows registerMemoryCommands(CommandRegistry& commands, EditorContext& context)
{
    commands.define(cmd::cut, [&context] {
        copy(context, false);
        deleteSelection(context);
    });
    commands.define(cmd::cutPure, [&context] {
        copy(context, true);
        deleteSelection(context);
    });
    commands.define(cmd::cutPlus, [&context] {
        if (copyPlus(context))
            deleteSelection(context);
    });
    commands.define(cmd::copy, [&context] {
        copy(context, false);
        context.editor().setFocus();
    });
    commands.define(cmd::copyPure, [&context] { copy(context, true); });
    commands.define(cmd::copyPlus, [&context] { copyPlus(context); });
    commands.define(cmd::paste, [&context] { paste(context, Paste::Plain); });
    commands.define(cmd::pastePure, [&context] { paste(context, Paste::Pure); });
    commands.define(cmd::pasteWithout, [&context] { paste(context, Paste::Without); });
    commands.define(cmd::pasteLetters, [&context] { paste(context, Paste::Letters); });
    commands.define(cmd::pasteNumbers, [&context] { paste(context, Paste::Numbers); });
    commands.define(cmd::deleteSelection, [&context] { deleteSelection(context); });
    commands.define(cmd::deleteSimilar, [&context] { deleteSimilar(context); });
    commands.define(cmd::saveMemoryText, [&context] { saveMemoryText(context); });
    commands.define(cmd::traySaveMemory, [&context] { saveMemoryText(context); });
    commands.define(cmd::clearMemory, [] { clearMemory(); });
    commands.define(cmd::trayDeleteMemory, [] { clearMemory(); });

    MemoryWindows windows;
    auto* archive = new MemoryArchive(context, context.window());
    windows.archive = archive;
    commands.define(cmd::memoryArchive, [&context, archive] {
        if (!archive->isCollecting())
            archive->restart();
        if (archive->list()->count() == 0) {
            MsgBox(QStringLiteral("Memory Archive is empty"), QStringLiteral("Memory"), QMessageBox::Information);
            return;
        }
        showInFront(context, archive);
    });
    commands.define(cmd::trayMemoryArchive, [&commands] { commands.runIfEnabled(cmd::memoryArchive); });

    auto* favorites = new FavoritesWindow(context, context.window());
    windows.favorites = favorites;
    context.setQuickFavoritesSource([favorites] { return favorites->entries(); });
    QObject::connect(favorites, &FavoritesWindow::sentencesChanged, favorites,
                     [&context] { context.refillQuickFavorites(); });
    context.refillQuickFavorites();
    commands.define(cmd::favorites, [&context, favorites] { showInFront(context, favorites); });
    commands.define(cmd::copyToFavorites, [&context, &commands, favorites] {
        favorites->addSentence(context.editor().SelText());
        context.refillQuickFavorites();
        commands.run(cmd::favorites);
        context.editor().setFocus();
    });
    return windows;
}
