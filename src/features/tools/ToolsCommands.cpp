#include "features/tools/ToolsCommands.h"

#include "ui/editor/EditorBox.h"
#include "ui/shell/Form20.h"
#include "ui/platform/Platform.h"
#include "core/tools/TextInformation.h"

namespace {

// Edit > Select > Information: the make-up of the selected text.
void ShowTextInformation(Form20& form)
{
    const QString selected = form.Text1->SelText();
    if (selected.isEmpty())
        return;
    MsgBox(QStringLiteral("There are:\r\n\r\n") + TextInformation(selected), QStringLiteral("Select"),
           QMessageBox::Information);
}

} // namespace

void installToolsCommands(Form20& form)
{
    form.setCommand(QStringLiteral("mnucol"), [&form] { ShowTextInformation(form); });
}
