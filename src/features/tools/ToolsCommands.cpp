#include "features/tools/ToolsCommands.h"

#include "core/tools/TextInformation.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/editor/EditorBox.h"
#include "ui/editor/EditorContext.h"
#include "ui/platform/Platform.h"

namespace {

// Edit > Select > Information: the make-up of the selected text.
void ShowTextInformation(EditorContext& context)
{
    const QString selected = context.editor().SelText();
    if (selected.isEmpty())
        return;
    MsgBox(QStringLiteral("There are:\r\n\r\n") + TextInformation(selected), QStringLiteral("Select"),
           QMessageBox::Information);
}

} // namespace

void registerToolsCommands(CommandRegistry& commands, EditorContext& context)
{
    commands.define(cmd::selectionInformation, [&context] { ShowTextInformation(context); });
}
