// The main window's menu tree as data, in menu order: layout only (what each
// command does is defined where its feature registers it).
#pragma once

#include "ui/commands/CommandIds.h"

#include <span>

struct MenuEntry {
    CommandId id;          // null for a separator
    const char* caption;   // with & before the access key
    const char* shortcut;  // QKeySequence text, "" for none
    int depth;             // 0: a menu of the bar; 1: its item; 2: an item of a submenu...
};

std::span<const MenuEntry> MainMenuTable();
