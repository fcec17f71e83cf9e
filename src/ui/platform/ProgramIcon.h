// The program's icon for windows and the tray.
#pragma once

#include <QIcon>

// Drawn from PNG renderings at 16 to 256 pixels, so it shows on a desktop
// without Qt's SVG image plugin; the SVG is added for other sizes when the
// plugin is there.
QIcon ProgramIcon();
