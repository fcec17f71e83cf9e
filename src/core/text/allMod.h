// Temporary: the process-wide flags, and the headers that the common module
// was split into, for the code that still includes this one. Code in src/core,
// src/cli and bench includes the headers it needs instead.
#pragma once

#include "core/text/ProgramFolder.h"
#include "core/text/SystemInfo.h"
#include "core/text/TextFiles.h"
#include "core/text/TextHelpers.h"

#include <QString>

// Process-wide flags. One object, so that tests can reset it between cases.
struct AppFlags {
    bool gOnTop = false;
    bool gTransparent = false;
    bool gPrivateFile = false;
    bool gCapitalizeFirst = false;
    bool gSettingsReset = false;
    int gPhraseStart = 1;
    QString gPassword;
    bool gPassError = false;
};
AppFlags& g();
void ResetFlags();
