// The Favourites window Form4: one favourites list at a time (the default list
// data/vltrfav.dat, or an .lpf file), kept sorted ignoring case; add, delete,
// copy and send sentences; new, open, save and save as; drops of text and of
// .lpf files. Its sentences feed the Quick Favorites box of the main window.
#pragma once

#include "features/memory/ListWindow.h"

#include <QStringList>
#include <QTimer>

class EditorContext;

class FavoritesWindow : public ListWindow {
    Q_OBJECT
public:
    FavoritesWindow(EditorContext& context, QWidget* owner);

    const QStringList& entries() const { return m_entries; }
    QString listFile() const { return m_listFile; }
    bool hasUnsavedChanges() const { return m_entries != m_saved; }

    // Adds a sentence with its refusals told; true when it was added.
    bool addSentence(const QString& text);
    void newList();
    void openList(const QString& droppedFile = QString());
    void save();
    void saveAs();
    void pasteAdd();
    void copySelected();
    void deleteSelected();
    void sendSelected();
    // Close, Esc and F9: New List (which offers to save), then the default list again.
    void unload();
    void dropText(const QString& text);
    void dropFile(const QString& path);
    void updateCaption();  // every second

    QTimer& captionTimer() { return m_captionTimer; }

protected:
    bool key(int key, Qt::KeyboardModifiers modifiers, QObject* from) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showEntries(qsizetype select);
    bool load(const QString& path);
    bool askSaveChanges();  // true when the user chose to save (the command then ends)
    void updateMainList() { emit sentencesChanged(); }

signals:
    void sentencesChanged();

private:
    EditorContext& m_context;
    QStringList m_entries;  // sorted ignoring case
    QStringList m_saved;    // as last read from or written to m_listFile
    QString m_listFile;
    QString m_lastDialogName;
    bool m_loadDefaultList = true;
    QTimer m_captionTimer;
};
