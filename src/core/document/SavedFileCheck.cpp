/*
 * Tells whether the editor text matches the saved file. It keeps the decoded file content together
 * with a stat stamp of the file. sameAsFile gets a fresh stamp through stampOf and reads the file
 * again only when the path, the stamp or forget() calls for it.
 */
#include "core/document/SavedFileCheck.h"

#include "core/text/TextFiles.h"

#include <QFile>
#include <sys/stat.h>

bool SavedFileCheck::stampOf(const QString& path, Stamp* stamp)
{
    // The encoded bytes are reused while the path stays the same, so a check at each keystroke
    // skips encoding the path again.
    if (path != m_encodedPath) {
        m_encodedPath = path;
        m_encoded = QFile::encodeName(path);
    }
    struct stat st {};
    if (::stat(m_encoded.constData(), &st) != 0)
        return false;
    stamp->device = st.st_dev;
    stamp->inode = st.st_ino;
    stamp->size = st.st_size;
    stamp->mtimeSec = st.st_mtim.tv_sec;
    stamp->mtimeNsec = st.st_mtim.tv_nsec;
    stamp->ctimeSec = st.st_ctim.tv_sec;
    stamp->ctimeNsec = st.st_ctim.tv_nsec;
    return true;
}

bool SavedFileCheck::sameAsFile(const QString& path, const QString& text)
{
    if (path.isEmpty())
        return text.isEmpty();
    Stamp now;
    if (!stampOf(path, &now)) {
        m_valid = false;
        return text.isEmpty();  // a file that cannot be read reads as ""
    }
    if (!m_valid || m_path != path || !(m_stamp == now)) {
        m_content = ReadTextFile(path);
        m_path = path;
        m_stamp = now;
        m_valid = true;
    }
    return text == m_content;
}
