// The conversion commands: Arabic to Velotra and back, Arabic to Qalam, English
// to SMS, the keyboard-layout corrections and reading aloud.
#pragma once

class CommandRegistry;
class EditorContext;

void registerConvertCommands(CommandRegistry& commands, EditorContext& context);
