// The commands that hand the document to the outside world: Print, the e-mail
// draft, Text Viewer, Properties and Delete (to the trash).
#pragma once

class CommandRegistry;
class EditorContext;

void registerExportCommands(CommandRegistry& commands, EditorContext& context);

// The e-mail draft's file name in the program's temp/ folder.
inline constexpr char kEmailDraftName[] = "mail.eml";
