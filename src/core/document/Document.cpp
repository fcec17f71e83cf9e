/*
 * Keeps the document's path, format, private mark and saved state, and emits changed() only when
 * the path, the private mark or the saved state differs from before. A change of the format alone
 * emits nothing.
 */
#include "core/document/Document.h"

#include "core/text/TextHelpers.h"
#include "core/text/TextFiles.h"

QString Document::title() const { return FileTitleOf(m_path); }

void Document::setFile(const QString& path, const TextFormat& format, bool isPrivate)
{
    // Worked out before the fields are overwritten; !m_saved counts because setFile makes the
    // document saved, so an unsaved document set to its own file still emits.
    const bool differs = path != m_path || isPrivate != m_private || !m_saved;
    m_path = path;
    m_format = format;
    m_private = isPrivate;
    m_saved = true;
    if (differs)
        emit changed();
}

void Document::setPrivate(bool isPrivate)
{
    if (std::exchange(m_private, isPrivate) != isPrivate)
        emit changed();
}

void Document::reset() { setFile(QString(), TextFormat{}, false); }

// SavedFileCheck decides the comparison; this only turns its answer into the saved state.
void Document::compareWith(const QString& text) { setSaved(m_check.sameAsFile(m_path, text)); }

void Document::markSaved() { setSaved(true); }

void Document::markModified() { setSaved(false); }

void Document::setSaved(bool saved)
{
    if (saved == m_saved)
        return;
    m_saved = saved;
    emit changed();
}
