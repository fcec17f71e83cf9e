/*
 * Builds one icon from eight bundled PNG sizes, and adds the SVG only when an svg image reader is
 * available.
 */
#include "ui/platform/ProgramIcon.h"

#include <QImageReader>

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/png/velotra-%1.png").arg(size), QSize(size, size));
    if (QImageReader::supportedImageFormats().contains("svg"))
        icon.addFile(QStringLiteral(":/icons/velotra.svg"));
    return icon;
}
