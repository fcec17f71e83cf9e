#include "ui/shell/Startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velotra"));
    QApplication::setQuitOnLastWindowClosed(false);
    return RunVelotra(app);
}
