// The recent-files list: kept in memory, written to its file on change. The
// file is an INI file with section [Recent Files] and keys RecentFile1 (the
// newest) .. RecentFile8, each a path or "Not Used" for a free slot; it is
// read and written through the profile-file functions (UTF-8, an older file
// in the Arabic code page still reads; the owner's only).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class RecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int kCount = 8;

    explicit RecentFiles(QString file, QObject* parent = nullptr);  // nothing read yet

    // Reads the file into memory, once at start: after that the list is read
    // again only by add(), after its own writes. A file over the profile-file
    // size limit is not parsed: the list starts empty, load() gives false and
    // *problem the message for the user. A missing file is an empty list.
    bool load(QString* problem = nullptr);

    QString file() const { return m_file; }
    // The paths, newest first, free slots left out.
    QStringList paths() const;
    bool contains(const QString& path) const;  // exact comparison, case included

    // As opening a document does: a path already on the list changes nothing
    // (it does not move to the top); another one goes into RecentFile1 and
    // each used slot of the file moves one down (the eighth drops off), then
    // the list is read back from the file. false, with *error, when a write
    // fails; the list in memory then stays as it was.
    bool add(const QString& path, QString* error = nullptr);
    // Sets every slot to "Not Used" in the file and empties the list (even
    // when a write fails: the user asked for an empty list).
    bool clear(QString* error = nullptr);

signals:
    void changed();  // the list in memory changed (read, added to or cleared)

private:
    void readSlots();
    QString writeError() const;

    QString m_file;
    std::array<QString, kCount> m_slots;  // RecentFile1.. ; "" for a free slot
};
