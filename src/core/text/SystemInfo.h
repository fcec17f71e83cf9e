// What the program asks about the system it runs on.
#pragma once

#include <QString>

int GetPlatformId();       // 2: the platform test of start-up always passes here
QString GetOSVersion();    // "2.10.0": never the version that skips menu pictures
QString GetSystemFolder(); // the folder of the system's programs
QString CurrentUserName(); // the login name
