#include "features/docs/RecentFilesMenu.h"

#include "core/document/RecentFiles.h"
#include "ui/commands/CommandRegistry.h"

#include <QAction>
#include <QMenu>

namespace {
const QString kNotUsed = QStringLiteral("Not Used");
// A menu caption shows '&' only when doubled; the path itself is kept as the item's data.
QString captionFor(const QString& path) { return QString(path).replace(u'&', QLatin1String("&&")); }
} // namespace

RecentFilesMenu::RecentFilesMenu(CommandRegistry& commands, RecentFiles& list, QObject* parent)
    : QObject(parent)
    , m_commands(commands)
    , m_list(list)
{
    connect(&list, &RecentFiles::changed, this, &RecentFilesMenu::refresh);
}

void RecentFilesMenu::refresh()
{
    const QStringList paths = m_list.paths();
    for (int i = 0; i < RecentFiles::kCount; ++i) {
        QAction* entry = m_commands.action(cmd::recentFiles[i]);
        const bool used = i < paths.size();
        entry->setText(used ? captionFor(paths.at(i)) : kNotUsed);
        entry->setData(used ? paths.at(i) : kNotUsed);
        entry->setVisible(used);
    }
    const bool any = !paths.isEmpty();
    m_commands.action(cmd::recentFilesSeparator)->setVisible(any);
    m_commands.action(cmd::clearRecent)->setEnabled(any);
    // The submenu itself, not only its action: a menu re-enables its action whenever
    // the window around it is enabled again (the splash disables it for a second).
    m_commands.menu(cmd::openRecentMenu)->setEnabled(any);
    m_commands.action(cmd::openRecentMenu)->setEnabled(any);
}
