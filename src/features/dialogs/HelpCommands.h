// The Help menu: the user manual, the About box, the maker's pages and the
// update check.
#pragma once

class CommandRegistry;
class EditorContext;

void registerHelpCommands(CommandRegistry& commands, EditorContext& context);
