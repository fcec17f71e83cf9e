// The text transformations of the Format (letter case), Edit (Reverse, Lines,
// Delete) and Tools (Fun) menus.
#pragma once

class CommandRegistry;
class EditorContext;

void registerTransformCommands(CommandRegistry& commands, EditorContext& context);
