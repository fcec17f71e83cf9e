/*
 * Drives one favourites list shown in a list window, keeping m_entries in step with the list
 * widget row for row. m_saved holds what the list file last held, and comparing the two tells
 * whether there are unsaved changes. The list opens in one of two ways. While m_loadDefaultList is
 * set, openList loads the default or a dropped file without a dialog. After any successful load it
 * shows a file dialog instead. Close restores that flag so the default list comes back. Each
 * change to the sentences emits sentencesChanged for the main window.
 */
#include "features/memory/FavoritesWindow.h"

#include "core/memory/Favourites.h"
#include "core/text/ProgramFolder.h"
#include "core/text/TextHelpers.h"
#include "ui/editor/EditorBox.h"
#include "ui/editor/EditorContext.h"
#include "ui/platform/Platform.h"
#include "ui/widgets/LabelButton.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

namespace {

const QString kProgramTitle = QStringLiteral("Velotra");

QString defaultListPath() { return DataPath(QStringLiteral("vltrfav.dat")); }

bool isListFileDrop(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() <= kMaxFavouritesFileBytes && path.right(3).toLower() == QLatin1String("lpf");
}

} // namespace

FavoritesWindow::FavoritesWindow(EditorContext& context, QWidget* owner)
    : ListWindow(QStringLiteral("Form4"), QStringLiteral(" Favorites"), QStringLiteral("Sentences"), owner)
    , m_context(context)
{
    // Each button has its position in twips and the member it runs. A null member stands for Open
    // List.
    struct Button {
        const char* name;
        const char* toolTip;
        const char* icon;
        const char* glyph;
        int x;
        void (FavoritesWindow::*run)();
    };
    const Button buttons[] = {
        {"Label19", "New List", "document-new", "", 150, &FavoritesWindow::newList},
        {"Label18", "Open List", "document-open", "", 600, nullptr},
        {"Label17", "Save", "document-save", "", 1050, &FavoritesWindow::save},
        {"Label2", "Save As", "document-save-as", "", 1500, &FavoritesWindow::saveAs},
        {"Label16", "Paste/Add", "list-add", "+", 1950, &FavoritesWindow::pasteAdd},
        {"Label5", "Copy", "edit-copy", "", 2400, &FavoritesWindow::copySelected},
        {"Label4", "Delete (Del)", "edit-delete", "", 2850, &FavoritesWindow::deleteSelected},
        {"Label3", "Send to Velotra (Shift+F9)", "go-next", "", 3300, &FavoritesWindow::sendSelected},
        {"Label1", "Sentences Viewer (F2)", "document-preview", "\u2630", 3750, &FavoritesWindow::toggleViewer},
        {"closbtn", "Close (ESC)", "window-close", "\u2715", 5000, &FavoritesWindow::unload},
    };
    for (const Button& b : buttons) {
        LabelButton* button = addButton(QString::fromUtf8(b.name), QString::fromUtf8(b.toolTip), QString::fromUtf8(b.icon),
                                        QString::fromUtf8(b.glyph), b.x);
        // openList takes a default argument, so it cannot be held as a no-argument member pointer
        // and is called through a lambda instead.
        if (b.run)
            connect(button, &LabelButton::clicked, this, b.run);
        else
            connect(button, &LabelButton::clicked, this, [this] { openList(); });
    }
    connect(list(), &QListWidget::itemDoubleClicked, this, &FavoritesWindow::sendSelected);
    connect(list(), &QListWidget::itemClicked, this, &FavoritesWindow::showSelectedInViewer);
    list()->viewport()->setAcceptDrops(true);
    setAcceptDrops(true);

    // Refreshes the caption once a second.
    m_captionTimer.setInterval(1000);
    connect(&m_captionTimer, &QTimer::timeout, this, &FavoritesWindow::updateCaption);
    m_captionTimer.start();

    // m_loadDefaultList starts set, so the first open loads the default list without a dialog.
    openList();
}

void FavoritesWindow::showEntries(qsizetype select)
{
    // Rebuilds the widget from m_entries. A row outside the list, such as -1, leaves nothing
    // selected.
    list()->clear();
    list()->addItems(m_entries);
    if (select >= 0 && select < m_entries.size())
        list()->setCurrentRow(int(select));
}

// Reads a list file into the window; a refused file leaves the list as it was,
// with the reason told. A missing file is an empty list (Save creates it).
bool FavoritesWindow::load(const QString& path)
{
    BusyCursor busy;
    const FavouritesFile file = ReadFavouritesFile(path);
    // A missing file reports an error but is still taken as an empty list.
    if (!file.error.isEmpty() && !file.missing) {
        MsgBox(QStringLiteral("Sorry, the favourites list '") + path + QStringLiteral("' cannot be opened.\r\n")
                   + file.error,
               QStringLiteral("Open Favorites"), QMessageBox::Critical);
        return false;
    }
    m_entries = file.entries;
    // After a load, the entries and the saved copy match, so the list counts as unchanged.
    m_saved = file.entries;
    showEntries(0);
    if (file.linesTooLong > 0)
        MsgBox(QStringLiteral("%1 line(s) of '%2' are longer than %3 characters and were left out.")
                   .arg(file.linesTooLong)
                   .arg(path)
                   .arg(kMaxFavouriteLength),
               QStringLiteral("Open Favorites"), QMessageBox::Warning);
    return true;
}

bool FavoritesWindow::askSaveChanges()
{
    // Returns false both when nothing changed and when the user declines to save, so the caller
    // carries on. After a save it returns true and the caller stops.
    if (!hasUnsavedChanges())
        return false;
    if (MsgBox(QStringLiteral("Do you want to save changes?"), QStringLiteral("Save Favorites"), QMessageBox::Warning,
               QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    save();
    return true;
}

bool FavoritesWindow::addSentence(const QString& text)
{
    qsizetype position = -1;
    // AddFavourite inserts into m_entries in sorted place and reports the index. A too-long
    // sentence is refused here with no message.
    switch (AddFavourite(m_entries, text, &position)) {
    case AddResult::TooLong:
        return false;
    case AddResult::Empty:
        MsgBox(QStringLiteral("You have NOTHING to Add"), kProgramTitle, QMessageBox::Warning);
        return false;
    case AddResult::Duplicate:
        MsgBox(QStringLiteral("DUPLICATED in List, Check List!"), kProgramTitle, QMessageBox::Warning);
        return false;
    case AddResult::Added:
        break;
    }
    // Inserting at the same index keeps the widget row for row with m_entries without a rebuild.
    list()->insertItem(int(position), m_entries.at(position));
    if (list()->isVisible())
        list()->setFocus();
    list()->setCurrentRow(int(position));
    return true;
}

void FavoritesWindow::newList()
{
    // With no list file open there is nothing to close.
    if (m_listFile.isEmpty())
        return;
    if (askSaveChanges())
        return;
    // Clearing both copies leaves no unsaved changes.
    m_entries.clear();
    m_saved.clear();
    list()->clear();
    viewer()->clear();
    m_listFile.clear();
}

void FavoritesWindow::openList(const QString& droppedFile)
{
    QString path;
    // No save prompt is shown here, because the caller has already dealt with the current list.
    if (m_loadDefaultList) {
        path = droppedFile.isEmpty() ? defaultListPath() : droppedFile;
    } else {
        if (askSaveChanges())
            return;
        FileDialogRequest request;
        request.title = QStringLiteral("Open Favorites");
        request.filter = QStringLiteral("Favorite Files|*.lpf");
        path = prompter().openFileName(request);
        if (path.isEmpty())
            return;
    }
    // A refused file leaves m_listFile and the flag as they were.
    if (!load(path))
        return;
    m_listFile = path;
    // From now on Open List asks for a file.
    m_loadDefaultList = false;
    updateCaption();
    updateMainList();
}

void FavoritesWindow::save()
{
    // A list with no file gets a name through Save As.
    if (m_listFile.isEmpty()) {
        saveAs();
        return;
    }
    QString error;
    bool written;
    {
        BusyCursor busy;
        written = WriteFavouritesFile(m_listFile, m_entries, &error);
    }
    if (!written) {
        MsgBox(QStringLiteral("Sorry, '") + m_listFile + QStringLiteral("' could not be saved.\r\n") + error,
               QStringLiteral("Save Favorites"), QMessageBox::Critical);
        return;
    }
    // Re-reading the file makes both m_entries and m_saved what the file now holds.
    load(m_listFile);
}

void FavoritesWindow::saveAs()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Save Favorites As");
    request.filter = QStringLiteral("Favorites Files|*.lpf");
    request.fileName = m_lastDialogName;
    const QString name = prompter().saveFileName(request);
    if (name.isEmpty())
        return;
    // The name is kept for the next dialog even if the replace below is declined.
    m_lastDialogName = name;
    if (FileExists(name)
        && MsgBox(FileTitleOf(name) + QStringLiteral(" already exist.\r\nDo you want to replace it?"),
                  QStringLiteral("Confirm Save Favorites"), QMessageBox::Critical, QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::No)
            != QMessageBox::Yes)
        return;
    QString error;
    if (!WriteFavouritesFile(name, m_entries, &error)) {
        MsgBox(QStringLiteral("Sorry, '") + name + QStringLiteral("' could not be saved.\r\n") + error,
               QStringLiteral("Save Favorites"), QMessageBox::Critical);
        return;
    }
    m_listFile = name;
    // The saved copy is taken from the file as written, so the unsaved-changes check compares
    // against the file's contents.
    m_saved = ReadFavouritesFile(name).entries;
    updateCaption();
}

void FavoritesWindow::pasteAdd()
{
    // The main list is signalled whether or not the sentence was added.
    addSentence(QApplication::clipboard()->text());
    updateMainList();
}

void FavoritesWindow::copySelected()
{
    QClipboard* clipboard = QApplication::clipboard();
    // Cleared first, so with nothing selected the clipboard ends up empty.
    clipboard->clear();
    const QString entry = selectedEntry();
    if (!entry.isEmpty())
        clipboard->setText(entry);
}

void FavoritesWindow::deleteSelected()
{
    if (MsgBox(QStringLiteral("Do you want to delete ?"), QStringLiteral("Delete Favorite"), QMessageBox::Critical,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // This command never removes the last sentence of a one-sentence list.
    if (m_entries.size() == 1) {
        MsgBox(QStringLiteral("Sorry, you can't delete all but you can create new List"), QStringLiteral("Delete Favorite"),
               QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Cancel);
        return;
    }
    QListWidgetItem* item = list()->currentItem();
    if (!item || !item->isSelected())
        return;
    // The same row is removed from both m_entries and the widget to keep them parallel. takeItem
    // hands over the item, so it is deleted here.
    const int row = list()->row(item);
    m_entries.removeAt(row);
    delete list()->takeItem(row);
    updateMainList();
}

void FavoritesWindow::sendSelected()
{
    // Nothing is sent while the editor context reports it is locked.
    if (m_context.isLocked())
        return;
    const QString entry = selectedEntry();
    if (entry.isEmpty())
        MsgBox(QStringLiteral("Select to copy!"), QStringLiteral("Copy to Velotra"), QMessageBox::Warning);
    else
        m_context.editor().SetSelText(entry);
    updateMainList();
    m_context.editor().setFocus();
}

void FavoritesWindow::unload()
{
    // newList stops early when there is no file or the user chose to save, so m_listFile is
    // cleared again below before the default list is loaded.
    newList();
    hide();
    viewer()->clear();
    if (viewerShown())
        toggleViewer();
    m_loadDefaultList = true;
    m_listFile.clear();
    openList();
}

void FavoritesWindow::dropText(const QString& text) { addSentence(text); }

void FavoritesWindow::dropFile(const QString& path)
{
    if (!isListFileDrop(path))
        return;
    // The current list is closed first, then the flag makes openList load the dropped path without
    // a dialog.
    newList();
    m_loadDefaultList = true;
    openList(path);
}

void FavoritesWindow::updateCaption()
{
    const QString title = FileTitleOf(m_listFile);
    // A file whose title is the default list's name shows only "Favorites".
    setWindowTitle(title == QLatin1String("vltrfav") ? QStringLiteral("Favorites") : QStringLiteral("Favorites - ") + title);
}

// ListWindow passes only the Shift, Control and Alt bits, so an exact comparison with NoModifier
// works. Returning true consumes the key.
bool FavoritesWindow::key(int key, Qt::KeyboardModifiers modifiers, QObject*)
{
    if (modifiers == Qt::NoModifier) {
        if (key == Qt::Key_Delete) {
            deleteSelected();
            return true;
        }
        if (key == Qt::Key_Escape || key == Qt::Key_F9) {
            unload();
            return true;
        }
        return false;
    }
    if (modifiers == Qt::ShiftModifier && key == Qt::Key_F9) {
        sendSelected();
        return true;
    }
    if (modifiers == Qt::ControlModifier && key == Qt::Key_F2) {
        toggleViewer();
        return true;
    }
    return false;
}

void FavoritesWindow::dragEnterEvent(QDragEnterEvent* e)
{
    if (e->mimeData()->hasUrls() || e->mimeData()->hasText())
        e->acceptProposedAction();
}

void FavoritesWindow::dropEvent(QDropEvent* e)
{
    const QMimeData* data = e->mimeData();
    e->acceptProposedAction();
    if (data->hasUrls()) {
        // Only the first local file is taken. A URL drop with no local file does nothing, and text
        // is used only when no URLs came.
        for (const QUrl& url : data->urls())
            if (url.isLocalFile()) {
                dropFile(url.toLocalFile());
                return;
            }
        return;
    }
    if (data->hasText())
        dropText(data->text());
}

bool FavoritesWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The list is drag-only, so drag and drop events on its viewport are handled here as drops on
    // the window, and returning true keeps the list from handling them.
    if (watched == list()->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
            dragEnterEvent(static_cast<QDragEnterEvent*>(event));
            return true;
        case QEvent::DragMove:
            static_cast<QDragMoveEvent*>(event)->acceptProposedAction();
            return true;
        case QEvent::Drop:
            dropEvent(static_cast<QDropEvent*>(event));
            return true;
        default:
            break;
        }
    }
    return ListWindow::eventFilter(watched, event);
}
