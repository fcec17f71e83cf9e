/*
 * Binds the "mnu" command to converting the selection, or the whole text, from Arabic script to
 * Velotra.
 */
#include "convert/ConvertCommands.h"

#include "app/Form20.h"
#include "convert/Velotra.h"

void installConvertCommands(Form20& form)
{
    form.setCommand(QStringLiteral("mnu"), [&form] { form.replaceSelectionOrAll(ArabicToVelotra); });
}
