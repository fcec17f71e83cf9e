// The memory text (the clipboard) and the lists of remembered text: Cut, Copy
// and Paste in their variants, Delete and Delete Similar, Save Memory Text and
// Clear Memory (Edit and Tools menus, tray), the Memory Archive and the
// Favourites with the Quick Favorites box.
#pragma once

class CommandRegistry;
class EditorContext;
class FavoritesWindow;
class MemoryArchive;

struct MemoryWindows {
    MemoryArchive* archive = nullptr;
    FavoritesWindow* favorites = nullptr;
};

// Creates the archive (collecting from now on) and the favourites (the default
// list read), both hidden, parented to the main window.
MemoryWindows registerMemoryCommands(CommandRegistry& commands, EditorContext& context);
