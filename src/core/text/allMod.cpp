/*
 * Keeps one AppFlags object, built on first use; ResetFlags restores its defaults.
 */
#include "core/text/allMod.h"

AppFlags& g()
{
    static AppFlags flags;
    return flags;
}

void ResetFlags() { g() = AppFlags{}; }
