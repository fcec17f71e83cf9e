// Whether the editor text equals the current document as ReadTextFile reads
// it. The file's content is kept between calls and read again only when the
// file on disk is another one or has changed (device, inode, size, change and
// modification times), so the check at every keystroke costs one stat().
#pragma once

#include <QByteArray>
#include <QString>

class SavedFileCheck {
public:
    bool sameAsFile(const QString& path, const QString& text);
    void forget() { m_valid = false; }

private:
    struct Stamp {
        unsigned long long device = 0, inode = 0;
        long long size = -1, mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
        bool operator==(const Stamp&) const = default;
    };
    bool stampOf(const QString& path, Stamp* stamp);

    bool m_valid = false;
    QString m_path;
    Stamp m_stamp;
    QString m_content;
    QString m_encodedPath;  // the path last looked at, and its bytes
    QByteArray m_encoded;
};
