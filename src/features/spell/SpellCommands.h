// Tools > Check Spelling: the dictionary, loaded once behind the loading
// window, and the spelling dialog.
#pragma once

class CommandRegistry;
class EditorContext;

void registerSpellCommands(CommandRegistry& commands, EditorContext& context);
