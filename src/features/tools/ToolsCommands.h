// The commands of the text tools (Edit, Insert and Tools menus).
#pragma once

class CommandRegistry;
class EditorContext;

void registerToolsCommands(CommandRegistry& commands, EditorContext& context);
