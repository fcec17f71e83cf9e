#include "core/document/RecentFiles.h"

#include "core/text/ProfileFile.h"

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("Recent Files");
const QString kNotUsed = QStringLiteral("Not Used");

QString keyOf(int slot) { return QStringLiteral("RecentFile%1").arg(slot + 1); }

// Any value that starts with "Not Used" marks a free slot, as does an empty one.
bool isFree(const QString& value) { return value.isEmpty() || value.startsWith(kNotUsed); }

} // namespace

RecentFiles::RecentFiles(QString file, QObject* parent)
    : QObject(parent)
    , m_file(std::move(file))
{
}

bool RecentFiles::load(QString* problem)
{
    if (ProfileFileTooLarge(m_file)) {
        m_slots = {};
        if (problem)
            *problem = QStringLiteral("The recent-files list \"%1\" is larger than 1 MB and was not read. "
                                      "The list starts empty and replaces that file when a document is opened.")
                           .arg(m_file);
        emit changed();
        return false;
    }
    readSlots();
    if (problem)
        problem->clear();
    emit changed();
    return true;
}

void RecentFiles::readSlots()
{
    const QHash<QString, QString> entries = GetProfileSection(m_file, kSection);
    for (int i = 0; i < kCount; ++i) {
        const QString value = entries.value(keyOf(i).toLower());
        m_slots[i] = isFree(value) ? QString() : value;
    }
}

QStringList RecentFiles::paths() const
{
    QStringList list;
    for (const QString& value : m_slots)
        if (!value.isEmpty())
            list << value;
    return list;
}

bool RecentFiles::contains(const QString& path) const
{
    return !isFree(path) && std::find(m_slots.begin(), m_slots.end(), path) != m_slots.end();
}

QString RecentFiles::writeError() const
{
    return QStringLiteral("Cannot write the recent-files list \"%1\".").arg(m_file);
}

bool RecentFiles::add(const QString& path, QString* error)
{
    if (contains(path))
        return true;
    // The shift works on the file as it is now (another program may have
    // written it since it was read), one key at a time: a free slot is not
    // moved, so the slot below it keeps its value.
    const QHash<QString, QString> entries = GetProfileSection(m_file, kSection);
    for (int i = kCount - 2; i >= 0; --i) {
        const QString value = entries.value(keyOf(i).toLower(), kNotUsed);
        if (!isFree(value) && !WriteProfileString(m_file, kSection, keyOf(i + 1), value)) {
            if (error)
                *error = writeError();
            return false;
        }
    }
    if (!WriteProfileString(m_file, kSection, keyOf(0), path)) {
        if (error)
            *error = writeError();
        return false;
    }
    readSlots();
    emit changed();
    return true;
}

bool RecentFiles::clear(QString* error)
{
    bool written = true;
    for (int i = 0; i < kCount; ++i)
        written = WriteProfileString(m_file, kSection, keyOf(i), kNotUsed) && written;
    m_slots = {};
    emit changed();
    if (!written && error)
        *error = writeError();
    return written;
}
