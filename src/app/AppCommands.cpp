/*
 * Registers every group of editor commands on the main form, one installer per area: conversion,
 * documents, settings, tray, window effects, lock and tools.
 */
#include "app/AppCommands.h"

#include "app/Lock.h"
#include "app/Settings.h"
#include "app/Tray.h"
#include "app/WindowEffects.h"

#include "convert/ConvertCommands.h"
#include "docs/DocumentCommands.h"
#include "tools/ToolsCommands.h"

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
