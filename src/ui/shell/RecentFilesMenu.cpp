// The recent-files list of the File menu, kept in data/rcntfils.ini:
// section [Recent Files], keys RecentFile1 (newest) .. RecentFile8, each a
// path or "Not Used".
#include "ui/shell/Form20.h"

#include "ui/platform/Platform.h"
#include "core/text/allMod.h"
#include "core/text/ProfileFile.h"

#include <QAction>
#include <QSet>

namespace {

constexpr int kRecentCount = 8;
const QString kSection = QStringLiteral("Recent Files");
const QString kNotUsed = QStringLiteral("Not Used");

QString listFile() { return DataPath(QStringLiteral("rcntfils.ini")); }
QString keyOf(int i) { return QStringLiteral("RecentFile%1").arg(i); }
bool isFree(const QString& value) { return value.isEmpty() || value.startsWith(kNotUsed); }

// A menu caption shows '&' only when doubled; the path itself is kept as the item's data.
QString captionFor(const QString& path) { return QString(path).replace(u'&', QLatin1String("&&")); }

} // namespace

// Reads the list file: at start and after the program's own writes to it. A
// file over kMaxProfileFileSize is not parsed; the user is told once.
void Form20::GetRecentFiles()
{
    const QString file = listFile();
    if (ProfileFileTooLarge(file)) {
        static QSet<QString> told;
        if (!told.contains(file)) {
            told.insert(file);
            MsgBox(QStringLiteral("The recent-files list \"%1\" is larger than 1 MB and was not read. "
                                  "The list starts empty and replaces that file when a document is opened.")
                       .arg(file),
                   QStringLiteral("Velotra"), QMessageBox::Warning);
        }
        m_recentEntries.clear();
    } else {
        m_recentEntries = GetProfileSection(file, kSection);
    }
    ShowRecentFiles();
}

// Runs with every MenuStatus, so it never touches the file.
void Form20::ShowRecentFiles()
{
    bool any = false;
    for (int i = 1; i <= kRecentCount; ++i) {
        const QString value = m_recentEntries.value(keyOf(i).toLower(), kNotUsed);
        if (isFree(value))
            continue;
        item(QStringLiteral("mnuRecentFile(9)"))->setVisible(true);
        QAction* entry = item(QStringLiteral("mnuRecentFile(%1)").arg(i));
        entry->setText(captionFor(value));
        entry->setData(value);
        entry->setVisible(true);
    }
    for (int i = 1; i <= kRecentCount; ++i)
        any = any || item(QStringLiteral("mnuRecentFile(%1)").arg(i))->isVisible();
    if (any) {
        item(QStringLiteral("mnuclerarrcnt"))->setEnabled(true);
        item(QStringLiteral("mnuopn"))->setEnabled(true);
    }
}

void Form20::WriteRecentFiles(const QString& path)
{
    const QHash<QString, QString> entries = GetProfileSection(listFile(), kSection);
    for (int i = kRecentCount - 1; i >= 1; --i) {
        const QString value = entries.value(keyOf(i).toLower(), kNotUsed);
        if (!isFree(value))
            WriteProfileString(listFile(), kSection, keyOf(i + 1), value);
    }
    WriteProfileString(listFile(), kSection, keyOf(1), path);
}

bool Form20::OnRecentFilesList(const QString& path) const
{
    for (int i = 1; i <= kRecentCount; ++i) {
        if (item(QStringLiteral("mnuRecentFile(%1)").arg(i))->data().toString() == path)
            return true;
    }
    return false;
}

void Form20::UpdateFileMenu(const QString& path)
{
    if (!OnRecentFilesList(path))
        WriteRecentFiles(path);
    GetRecentFiles();
}

void Form20::DeleteRecentFiles()
{
    for (int i = 1; i <= kRecentCount; ++i) {
        WriteProfileString(listFile(), kSection, keyOf(i), kNotUsed);
        QAction* entry = item(QStringLiteral("mnuRecentFile(%1)").arg(i));
        entry->setText(kNotUsed);
        entry->setData(kNotUsed);
        entry->setVisible(false);
    }
    item(QStringLiteral("mnuRecentFile(9)"))->setVisible(false);
    item(QStringLiteral("mnuclerarrcnt"))->setEnabled(false);
    item(QStringLiteral("mnuopn"))->setEnabled(false);
    m_recentEntries.clear();
}
