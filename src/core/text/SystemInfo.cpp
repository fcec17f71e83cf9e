/*
 * Fixed platform, version and folder answers, and the current login name.
 */
#include "core/text/SystemInfo.h"

#include <pwd.h>
#include <unistd.h>

int GetPlatformId() { return 2; }

QString GetOSVersion() { return QStringLiteral("2.10.0"); }

QString GetSystemFolder() { return QStringLiteral("/usr/bin"); }

QString CurrentUserName()
{
    // Falls back to $USER when getpwuid finds no name.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}
