#include "ui/shell/Startup.h"

#include "ui/shell/Application.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/SplashWindow.h"
#include "ui/editor/EditorController.h"
#include "ui/shell/SingleInstance.h"
#include "core/text/TextHelpers.h"
#include "core/text/ProgramFolder.h"
#include "core/text/SystemInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QIcon>

void SetUpLookAndFeel()
{
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    // The editor asks for Tahoma; these carry Latin and Arabic well on Linux.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Arabic UI"),
                                QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Naskh Arabic")});
}

int RunVelotra(QApplication& app)
{
    if (GetPlatformId() < 2)
        return 0;

    // First run after installation: act once, then forget the marker.
    const QString marker = ProgramFolder() + QStringLiteral("/once.sys");
    if (FileExists(marker)) {
        for (const char* sub : {"data", "temp", "help"})
            QDir(ProgramFolder()).mkpath(QString::fromLatin1(sub));
        QFile::remove(marker);
    }

    auto* instance = new SingleInstance(&app);
    if (instance->activateRunningInstance())
        return 0;
    instance->listen();

    SetUpLookAndFeel();
    const QString commandLine = app.arguments().mid(1).join(u' ');
    std::unique_ptr<Application> program;
    SplashWindow splash(
        [&program, &commandLine]() -> MainWindow* {
            program = std::make_unique<Application>();
            program->load(commandLine);
            return &program->window();
        },
        [&program] { program->controller().setCapitalizeFirst(true); });
    QObject::connect(instance, &SingleInstance::activationRequested, &app, [&program] {
        if (program)
            program->window().bringToFront();
    });
    splash.start();
    const int code = app.exec();
    delete instance;  // no activation may reach the program while it goes
    return code;
}
