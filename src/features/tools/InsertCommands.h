// The Insert menu: dates and times, the Hijri date, characters, emoticons,
// the current file's name and folder, the user name, line numbers and random
// characters, each put at the caret in place of the selection.
#pragma once

class CommandRegistry;
class EditorContext;

void registerInsertCommands(CommandRegistry& commands, EditorContext& context);
