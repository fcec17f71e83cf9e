#include "ui/shell/Startup.h"

#include "ui/shell/Form1.h"
#include "ui/shell/Form20.h"
#include "ui/shell/SingleInstance.h"
#include "core/text/allMod.h"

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
    QObject::connect(instance, &SingleInstance::activationRequested, &app, [] {
        if (Form20* main = MainWindow())
            main->BringToFront();
    });

    SetUpLookAndFeel();
    const QStringList args = app.arguments().mid(1);
    Form1 splash(args.join(u' '));
    splash.Start();
    return app.exec();
}
