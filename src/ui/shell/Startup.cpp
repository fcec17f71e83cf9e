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
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QTimer>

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

QString CommandLineFile(const QStringList& arguments)
{
    const QString path = arguments.join(u' ').remove(u'"').trimmed();
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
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

    // Made absolute before anything else: the running editor that may open it
    // has another working folder.
    QString commandLine = CommandLineFile(app.arguments().mid(1));
    auto* instance = new SingleInstance(&app);
    if (instance->activateRunningInstance(commandLine))
        return 0;
    instance->listen();

    SetUpLookAndFeel();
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
    QObject::connect(instance, &SingleInstance::openRequested, &app, [&program, &commandLine](const QString& path) {
        if (!program) {
            commandLine = path;  // still in the splash: the load opens it
            return;
        }
        // After the socket's signal has returned: opening may ask questions.
        QTimer::singleShot(0, program.get(), [&program, path] { program->openFile(path); });
    });
    splash.start();
    const int code = app.exec();
    delete instance;  // no activation may reach the program while it goes
    return code;
}
