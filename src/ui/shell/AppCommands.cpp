/*
 * Calls each subsystem's install function on the main window form in turn. This file keeps no
 * state of its own.
 */
#include "ui/shell/AppCommands.h"

#include "ui/shell/Lock.h"
#include "ui/shell/Settings.h"
#include "ui/shell/Tray.h"
#include "ui/shell/WindowEffects.h"

#include "features/convert/ConvertCommands.h"
#include "features/docs/DocumentCommands.h"
#include "features/tools/ToolsCommands.h"

void installAllCommands(Form20& form)
{
    installConvertCommands(form);
    installDocumentCommands(form);
    installSettingsCommands(form);
    installTrayCommands(form);
    installWindowEffectCommands(form);
    installLockCommands(form);
    installToolsCommands(form);
}
