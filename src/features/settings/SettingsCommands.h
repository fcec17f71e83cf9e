// The look of the editor (font, colour, alignment) and Reset Settings.
#pragma once

class CommandRegistry;
class EditorContext;

void registerSettingsCommands(CommandRegistry& commands, EditorContext& context);
