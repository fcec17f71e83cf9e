/*
 * Builds the menu bar and a QAction for every entry of MainMenuTable in one pass, keyed by each
 * command's id string, and binds handlers to those actions later. define stores a handler and
 * connects the action's triggered signal to runNamed, so menu clicks, shortcuts, trigger() and
 * run() all reach the same stored function. Looking up an id that is absent from the table calls
 * qFatal. The constructor fills every hash before define, action or menu can read them.
 */
#include "ui/commands/CommandRegistry.h"

#include "ui/commands/MenuTable.h"
#include "ui/platform/Platform.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

CommandRegistry::CommandRegistry(QWidget* window, QMenuBar* bar)
    : QObject(window)
{
    // parents[d] is the open menu at depth d. Resizing it to e.depth before each entry drops the
    // deeper menus that the table has already left, so parents.back() is the menu one level above
    // the current entry.
    std::vector<QMenu*> parents;  // by depth
    const auto entries = MainMenuTable();
    for (size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry& e = entries[i];
        const QString name = e.id.isNull() ? QString() : e.id.toString();
        const QString caption = QString::fromUtf8(e.caption);
        // An entry opens a submenu when the next entry is deeper. For depths 1, 2, 2, the first
        // entry becomes a submenu that holds the two after it.
        const bool hasChildren = i + 1 < entries.size() && entries[i + 1].depth > e.depth;
        parents.resize(e.depth);

        QAction* action = nullptr;
        if (e.depth == 0) {
            auto* m = new QMenu(caption, window);
            m->setObjectName(name);
            // The tray menu is built like the other top-level menus but is kept off the bar;
            // menu(cmd::trayMenu) still finds it.
            if (!(e.id == cmd::trayMenu))
                bar->addMenu(m);
            m_menus.insert(name, m);
            action = m->menuAction();
            parents.push_back(m);
        } else if (hasChildren) {
            QMenu* m = parents.back()->addMenu(caption);
            m->setObjectName(name);
            m_menus.insert(name, m);
            action = m->menuAction();
            parents.push_back(m);
        } else if (caption == QLatin1String("-")) {
            action = parents.back()->addSeparator();
        } else {
            action = parents.back()->addAction(caption);
            if (*e.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
            // Only named leaf items go into m_commandActions, in table order; submenus and
            // separators never do.
            if (!name.isEmpty())
                m_commandActions.push_back(action);
        }
        // Every named entry, menus included, gets an object name and a place in m_actions, so
        // action() also finds a menu's action.
        if (name.isEmpty())
            continue;
        action->setObjectName(name);
        m_actions.insert(name, action);
        m_order << name;
    }
    // The tray menu's shortcuts still belong to the window.
    window->addActions(menu(cmd::trayMenu)->actions());
}

QAction* CommandRegistry::lookUp(const QString& name) const
{
    // A missing name is fatal in every build, so callers never receive a null action.
    QAction* a = m_actions.value(name);
    if (!a)
        qFatal("CommandRegistry: no command \"%s\" in the menu layout", qPrintable(name));
    return a;
}

QAction* CommandRegistry::action(CommandId id) const { return lookUp(id.toString()); }
QAction* CommandRegistry::action(const QString& name) const { return lookUp(name); }

QMenu* CommandRegistry::menu(CommandId id) const
{
    QMenu* m = m_menus.value(id.toString());
    if (!m)
        qFatal("CommandRegistry: no menu \"%s\" in the menu layout", id.name() ? id.name() : "(null)");
    return m;
}

void CommandRegistry::define(CommandId id, std::function<void()> handler, WhenDisabled whenDisabled)
{
    // action(id) runs first, so an id that is not in the layout stops the program before anything
    // is stored.
    QAction* a = action(id);
    const QString name = id.toString();
    if (m_commands.contains(name))
        qFatal("CommandRegistry: command \"%s\" defined twice", id.name());
    m_commands.insert(name, Command{std::move(handler), whenDisabled});
    // The lambda captures the name, not the handler, so a later replaceHandler also takes effect
    // for menu clicks and keys.
    connect(a, &QAction::triggered, this, [this, name] { runNamed(name); });
    // shortcutsChanged fires only when the newly defined action has a key, because only then does
    // definedShortcuts() change.
    if (!a->shortcut().isEmpty())
        emit shortcutsChanged();
}

bool CommandRegistry::isDefined(CommandId id) const { return m_commands.contains(id.toString()); }

void CommandRegistry::replaceHandler(CommandId id, std::function<void()> handler)
{
    // When the id has no handler yet, this defines it with WhenDisabled::Run. Otherwise only the
    // function is swapped, and its whenDisabled setting and its single triggered connection stay
    // as they were.
    const auto it = m_commands.find(id.toString());
    if (it == m_commands.end())
        define(id, std::move(handler));
    else
        it->handler = std::move(handler);
}

void CommandRegistry::run(CommandId id) { runNamed(id.toString()); }

void CommandRegistry::runNamed(const QString& name)
{
    if (const auto it = m_commands.constFind(name); it != m_commands.cend())
        it->handler();
}

void CommandRegistry::runIfEnabled(CommandId id)
{
    // Going through trigger() sends the call along the triggered connection to the handler. A
    // disabled action beeps instead.
    QAction* a = action(id);
    if (a->isEnabled())
        a->trigger();
    else
        Beep();
}

void CommandRegistry::runFromButton(CommandId id)
{
    const auto it = m_commands.constFind(id.toString());
    // Only a defined command marked Beep checks the enabled state. Undefined ids and Run commands
    // go to run(), which calls the handler even while the action is disabled.
    if (it != m_commands.cend() && it->whenDisabled == WhenDisabled::Beep)
        runIfEnabled(id);
    else
        run(id);
}

QList<QKeySequence> CommandRegistry::definedShortcuts() const
{
    QList<QKeySequence> keys;
    // Walks every named action, menus included, but keeps a key only when a handler is defined for
    // that name.
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it)
        if (!it.value()->shortcut().isEmpty() && m_commands.contains(it.key()))
            keys << it.value()->shortcut();
    return keys;
}
