/*
 * Defines the Help menu's commands on the CommandRegistry. The manual and the two web pages are
 * opened through OpenWithShell. About keeps at most one AboutWindow, tracked by a shared QPointer.
 * The update check uses one UpdateCheck parented to the main window, started each time with the
 * context's automatic-check flag.
 */
#include "features/dialogs/HelpCommands.h"

#include "core/text/ProgramFolder.h"
#include "core/text/Product.h"
#include "features/dialogs/AboutWindow.h"
#include "features/dialogs/UpdateCheck.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/editor/EditorContext.h"
#include "ui/platform/Platform.h"
#include "ui/platform/WindowEffects.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace {

// A QPointer turns null when its window is deleted, which WA_DeleteOnClose makes happen on close.
// So an open box is only raised, and a closed one is built again.
void showAbout(EditorContext& context, QPointer<AboutWindow>& about)
{
    if (about) {
        about->raise();
        about->activateWindow();
        return;
    }
    about = new AboutWindow(context.window());
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setWindowModality(Qt::ApplicationModal);
    QObject::connect(about, &AboutWindow::siteClicked, about, [&context] { context.commands().run(cmd::homePage); });
    // Always on top goes off, with its balloon, while the box is open.
    auto inFront = std::make_shared<std::optional<OnTopSuspender>>();
    inFront->emplace(context.windowEffects(), [&context] { context.commands().run(cmd::alwaysOnTop); });
    QObject::connect(about, &QDialog::finished, about, [inFront] { inFront->reset(); });
    // Destroyed without being closed: the main window is going too, and the
    // commands with it.
    QObject::connect(about, &QObject::destroyed, [inFront] {
        if (*inFront)
            (*inFront)->forget();
    });
    // The box is centred on the main window's frame.
    const QRect main = context.window()->frameGeometry();
    about->move(main.center() - QPoint(about->width() / 2, about->height() / 2));
    about->show();
    about->activateWindow();
}

} // namespace

void registerHelpCommands(CommandRegistry& commands, EditorContext& context)
{
    commands.define(cmd::viewHelp, [] {
        // The manual is looked up in the program's folder. When that path is not a regular file
        // the command does nothing.
        const QString manual = ProgramFolder() + QStringLiteral("/help/velotra.pdf");
        if (QFileInfo(manual).isFile())
            OpenWithShell(manual);
    });
    commands.define(cmd::velotraOnline, [] { OpenWithShell(QLatin1String(kProductPage)); });
    commands.define(cmd::homePage, [] { OpenWithShell(QLatin1String(kMakerSite)); });

    // A shared pointer keeps one QPointer alive across every run of the About command.
    auto about = std::make_shared<QPointer<AboutWindow>>();
    commands.define(cmd::about, [&context, about] { showAbout(context, *about); });

    auto* check = new UpdateCheck(context.window());
    check->setObjectName(QStringLiteral("updateCheck"));
    // The flag returned by takeAutomaticUpdateCheck becomes start's automatic argument. While a
    // check is under way, a second run only joins it.
    commands.define(cmd::checkForUpdates, [&context, check] { check->start(context.takeAutomaticUpdateCheck()); });
}
