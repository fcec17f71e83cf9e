// Every command of the program under its id: one QAction each, built with the
// menus from the layout table. Features define what a command does; menu
// items, tool buttons, tray items, keys and tests all trigger the same action.
#pragma once

#include "ui/commands/CommandIds.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class CommandRegistry : public QObject {
    Q_OBJECT
public:
    // What a tool button does while its menu item is disabled: run the command
    // anyway (the command copes with an empty editor or selection), or beep.
    enum class WhenDisabled { Run, Beep };

    // Builds every menu and action of the layout table; the actions belong to
    // window (their shortcuts work there), the menus of depth 0 go to bar
    // except the tray's menu, which is never shown in the bar.
    CommandRegistry(QWidget* window, QMenuBar* bar);

    // The action or menu of an id. An id the layout table does not hold stops
    // the program, whatever the build type: it is a programming error.
    QAction* action(CommandId id) const;
    // By object name, for code that holds names as data (tests' tables).
    QAction* action(const QString& objectName) const;
    QMenu* menu(CommandId id) const;
    // The command actions in menu order: no menus, no separators.
    const std::vector<QAction*>& commandActions() const { return m_commandActions; }
    QStringList names() const { return m_order; }

    // Defines what a command does. Defining an id twice is a programming error.
    void define(CommandId id, std::function<void()> handler, WhenDisabled whenDisabled = WhenDisabled::Run);
    bool isDefined(CommandId id) const;
    // Test seam: puts another handler in place of a command's (or defines it).
    void replaceHandler(CommandId id, std::function<void()> handler);

    void run(CommandId id);           // the handler, enabled or not; nothing while undefined
    void run(const QString& objectName) { runNamed(objectName); }
    void runIfEnabled(CommandId id);  // the handler while the action is enabled, else a beep
    void runFromButton(CommandId id); // as its definition says for a disabled action

    // The keys of the defined commands: the editor leaves them to the menus.
    QList<QKeySequence> definedShortcuts() const;

signals:
    void shortcutsChanged();

private:
    struct Command {
        std::function<void()> handler;
        WhenDisabled whenDisabled = WhenDisabled::Run;
    };
    QAction* lookUp(const QString& name) const;
    void runNamed(const QString& name);

    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, Command> m_commands;
    std::vector<QAction*> m_commandActions;
    QStringList m_order;
};
