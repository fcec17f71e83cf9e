// Which commands are enabled: one table of the conditions that disable each
// command, applied to a snapshot of the editor's state.
#pragma once

#include <QAction>
#include <optional>
#include <utility>
#include <vector>

class CommandRegistry;

// What the enable rules look at.
struct EditorSnapshot {
    bool locked = false;
    int length = 0;           // of the CR LF text
    int lineBreaks = -1;      // -1 for an empty text
    int selectionLength = 0;
    bool untitled = true;
    bool clipboardEmpty = true;
    bool saved = true;
    bool fontsChanged = false;
};

class CommandState {
public:
    explicit CommandState(CommandRegistry& commands);
    ~CommandState();
    CommandState(const CommandState&) = delete;
    CommandState& operator=(const CommandState&) = delete;
    // Enables and disables the command actions; only the actions whose state
    // changes are touched. Undo, Redo and Clear Recent keep their own state.
    void apply(const EditorSnapshot& state);

private:
    std::vector<std::pair<QAction*, unsigned>> m_rules;  // every command action with its disabling conditions
    std::optional<unsigned> m_applied;  // the conditions last applied; none once anything else changed an action
    bool m_applying = false;
    std::vector<QMetaObject::Connection> m_watches;
};

// The pictures beside the menu items.
void SetMenuIcons(CommandRegistry& commands);
