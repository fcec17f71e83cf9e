// The Memory Archive: the memory texts (clipboard texts) seen while the
// program runs, oldest first, none twice ignoring case, at most 50; and its
// window Form11, from which an entry is copied back, viewed or sent to the editor.
#pragma once

#include "features/memory/ListWindow.h"

#include <QStringList>

class EditorContext;
class QMimeData;

// The newest entries kept.
inline constexpr int kArchiveSize = 50;

class MemoryArchive : public ListWindow {
    Q_OBJECT
public:
    MemoryArchive(EditorContext& context, QWidget* owner);

    QStringList entries() const;
    // Adds text as the newest entry (and selects it) unless it is "" or equal
    // to an entry ignoring case; the oldest entries go beyond kArchiveSize.
    void add(const QString& text);
    // The clipboard changed: its text is added, unless a password manager
    // marked it secret.
    void clipboardChanged(const QMimeData* data);
    // Collecting stops when the window is discarded (F6 in the list) and
    // starts again, from the current memory text, at the next Memory Archive.
    bool isCollecting() const { return m_collecting; }
    void restart();
    void discard();

    // The window's commands.
    void copySelected();
    void deleteSelected();
    void deleteAll();
    void sendSelected();

protected:
    bool key(int key, Qt::KeyboardModifiers modifiers, QObject* from) override;

private:
    EditorContext& m_context;
    bool m_collecting = true;
};

// Whether clipboard data is marked as a password manager's secret.
bool IsPasswordManagerSecret(const QMimeData* data);
