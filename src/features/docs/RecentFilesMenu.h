// The File menu's "Open Recent" submenu, following the recent-files list.
#pragma once

#include <QObject>

class CommandRegistry;
class RecentFiles;

class RecentFilesMenu : public QObject {
    Q_OBJECT
public:
    RecentFilesMenu(CommandRegistry& commands, RecentFiles& list, QObject* parent);
    // The entries show the list's paths, newest first; the submenu and Clear
    // Recent are enabled while the list holds any.
    void refresh();

private:
    CommandRegistry& m_commands;
    RecentFiles& m_list;
};
