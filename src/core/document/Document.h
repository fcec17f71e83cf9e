// The document being edited: its file, the format that file was read in, the
// private mark and whether the editor text is saved. The one place that sets
// the file and the saved state; the editor's change steps call compareWith().
#pragma once

#include "core/document/SavedFileCheck.h"
#include "core/text/TextFiles.h"

#include <QObject>
#include <QString>

class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    const QString& path() const { return m_path; }
    bool isUntitled() const { return m_path.isEmpty(); }
    QString title() const;  // the file's name without its extension, as the title shows it
    // Encoding and line ends of the file; a new document: UTF-8 with CR LF.
    const TextFormat& format() const { return m_format; }
    bool isPrivate() const { return m_private; }
    bool isSaved() const { return m_saved; }

    // The document is now the file at path, as just read or written: saved.
    void setFile(const QString& path, const TextFormat& format, bool isPrivate = false);
    // The private mark alone (a private document's file is read or written by
    // its own commands).
    void setPrivate(bool isPrivate);
    // A new, untitled, empty document (New/Close): saved.
    void reset();
    // After a change of the editor text: saved exactly when the text is what the
    // file holds (an untitled document: when the text is empty).
    void compareWith(const QString& text);
    // The text was written to the document's own file.
    void markSaved();
    // The text is to count as unsaved whatever the file holds, until the next
    // change (a web-page export leaves the document so).
    void markModified();

signals:
    void changed();  // the path, the private mark or the saved state changed

private:
    void setSaved(bool saved);

    QString m_path;
    TextFormat m_format;
    bool m_private = false;
    bool m_saved = true;
    SavedFileCheck m_check;
};
