// Find and Replace, Repeat, Go to (Middle, Line), Select (All, Line) and the
// Extended Board.
#pragma once

class CommandRegistry;
class EditorContext;

void registerDialogCommands(CommandRegistry& commands, EditorContext& context);
