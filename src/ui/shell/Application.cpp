/*
 * Application owns the main window, the recent-files list and the document, and builds the command
 * registry, the window effects and the editor controller on top of them. The constructor registers
 * every command set; load() then restores settings, the autosaved text or a command-line file, and
 * the tray icon. Exit, lock and unlock, tray handling and the window's show, hide and on-top
 * toggles all go through the registry's commands. BackgroundDrag lets the user move the frameless
 * window by dragging its background.
 */
#include "ui/shell/Application.h"

#include "core/document/AutosaveFile.h"
#include "core/document/TextDocument.h"
#include "core/settings/SettingsStore.h"
#include "core/text/TextHelpers.h"
#include "core/text/TextFiles.h"
#include "core/text/ProgramFolder.h"
#include "features/convert/ConvertCommands.h"
#include "features/dialogs/HelpCommands.h"
#include "features/dialogs/DialogCommands.h"
#include "features/docs/DocumentCommands.h"
#include "features/docs/ExportCommands.h"
#include "features/memory/MemoryCommands.h"
#include "features/settings/SettingsCommands.h"
#include "features/spell/SpellCommands.h"
#include "features/tools/ToolsCommands.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/commands/CommandState.h"
#include "ui/editor/EditorBox.h"
#include "ui/editor/EditorController.h"
#include "ui/platform/CaretRest.h"
#include "ui/platform/Platform.h"
#include "ui/platform/WindowEffects.h"
#include "ui/shell/LockCover.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Startup.h"
#include "ui/shell/TrayIcon.h"
#include "ui/shell/WindowSettings.h"
#include "ui/widgets/LabelButton.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWindow>

namespace {

// Where the lock's cover waits while unlocked: just below the visible area.
constexpr int kCoverParkedTop = 300;

// Settings problems are reported in a warning box titled with the program's name.
void showSettingsMessage(const QString& message) { MsgBox(message, QStringLiteral("Velotra"), QMessageBox::Warning); }

// Reads the widget kept in the mark's "picture" dynamic property; the result is null when the
// property is missing or does not hold a widget.
QWidget* pictureOf(QWidget* mark) { return qobject_cast<QWidget*>(mark->property("picture").value<QObject*>()); }

class BackgroundDrag : public QObject {
public:
    // Parented to the window, so the filter is deleted together with it.
    BackgroundDrag(QWidget& window, EditorController& controller, WindowEffects& effects, LabelButton* onTopButton)
        : QObject(&window)
        , m_window(window)
        , m_controller(controller)
        , m_effects(effects)
        , m_onTopButton(onTopButton)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* background = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            background->setCursor(Qt::ClosedHandCursor);
            m_pressAt = e->globalPosition().toPoint();
            // Without a native window handle, the start frame keeps the value from the previous
            // press.
            if (QWindow* handle = m_window.windowHandle())
                m_startFrame = handle->framePosition();
            // Each handled mouse event returns true, so the background widget itself never sees
            // it.
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            m_controller.refreshCommandState();
            // A move with the left button held drags the window; a move without it only shows the
            // open hand.
            if (e->buttons() & Qt::LeftButton)
                moveBy(e->globalPosition().toPoint() - m_pressAt);
            else
                background->setCursor(Qt::OpenHandCursor);
            // Refreshed on every move, so the tooltip always offers the opposite of the current
            // on-top state.
            m_onTopButton->setToolTip(m_effects.isOnTop() ? QStringLiteral("Not on top") : QStringLiteral("Always on top"));
            return true;
        }
        case QEvent::MouseButtonRelease:
            background->setCursor(Qt::OpenHandCursor);
            m_controller.refreshCommandState();
            return true;
        case QEvent::MouseButtonDblClick:
            // A double-click opens the extended board only when the editor holds text.
            if (m_controller.editor().TextLength() != 0)
                m_controller.commands().run(cmd::extendedBoard);
            return true;
        default:
            return false;
        }
    }

private:
    // The frame goes where the mouse has taken it, always as a frame position:
    // the window was placed by its frame before it was shown, and the X11
    // plugin translates a position between frame and client with margins it
    // only measures when asked: a client position with stale margins put the
    // first drag off by the title bar's height.
    void moveBy(const QPoint& distance)
    {
        QWindow* handle = m_window.windowHandle();
        if (!handle)
            return;
        handle->frameMargins();  // measured now, not at the last configure
        // The distance is measured from the press, not from the last move, so small errors do not
        // add up. Example: press at (100,100) with the frame at (50,40), mouse now at (130,90),
        // frame goes to (80,30).
        handle->setFramePosition(m_startFrame + distance);
    }

    QWidget& m_window;
    EditorController& m_controller;
    WindowEffects& m_effects;
    LabelButton* m_onTopButton;
    QPoint m_pressAt;     // global position of the press
    QPoint m_startFrame;  // the window frame's top-left at the press
};

} // namespace

Application::Application()
    : m_recentFiles(DataPath(QStringLiteral("rcntfils.ini")))
    , m_window(std::make_unique<MainWindow>())
{
    MainWindow& window = *m_window;
    // The registry is built first because the controller and every register call below take it.
    m_commands = new CommandRegistry(&window, window.menuBar());
    m_effects = new WindowEffects(&window);
    EditorView view;
    view.window = &window;
    view.editor = window.editor();
    view.titleLabel = window.titleLabel();
    view.insertWordLabel = window.insertWordLabel();
    view.quickFavorites = window.quickFavorites();
    view.memoryMark = window.memoryMark();
    view.onTopMark = window.onTopMark();
    view.privateMark = window.privateMark();
    // A key of a defined command belongs to the menu, not to the editor box.
    connect(m_commands, &CommandRegistry::shortcutsChanged, this,
            [this] { editor()->SetReservedShortcuts(m_commands->definedShortcuts()); });
    m_controller = new EditorController(view, m_document, m_recentFiles, *m_commands, *m_effects, this);
    m_controller->setExitHandler([this](bool keepSettings) { exit(keepSettings); });
    // Parented to this object, which owns it; no pointer is kept.
    new CaretRest(CaretRest::kRestAfterMs, this);
    window.attachCommands(*m_commands);
    connect(&window, &MainWindow::closeRequested, this, &Application::closeRequested);

    registerShellCommands();
    registerConvertCommands(*m_commands, *m_controller);
    registerDocumentCommands(*m_commands, *m_controller);
    registerPrivateCommands(*m_commands, *m_controller);
    registerExportCommands(*m_commands, *m_controller);
    registerSettingsCommands(*m_commands, *m_controller);
    registerToolsCommands(*m_commands, *m_controller);
    registerHelpCommands(*m_commands, *m_controller);
    registerMemoryCommands(*m_commands, *m_controller);
    // The memory mark: the right button clears the memory, any other saves it.
    window.onMarkPress(window.memoryMark(), [this](Qt::MouseButton button) {
        // runIfEnabled skips the command while it is disabled, for example while the window is
        // locked.
        m_commands->runIfEnabled(button == Qt::RightButton ? cmd::clearMemory : cmd::saveMemoryText);
    });
    registerSpellCommands(*m_commands, *m_controller);
    registerDialogCommands(*m_commands, *m_controller);

    SetSettingsMessageHandler(showSettingsMessage);
}

Application::~Application()
{
    delete m_controller;  // before the window it watches
    m_controller = nullptr;
    removeTrayIcon();
}

EditorBox* Application::editor() const { return m_window->editor(); }

bool Application::isLocked() const { return m_controller->isLocked(); }

void Application::registerShellCommands()
{
    MainWindow& window = *m_window;
    m_commands->define(cmd::exit, [this] { exit(); });
    m_commands->define(cmd::trayExit, [this] { exit(); });
    m_commands->define(cmd::hide, [this] { hideWindow(); });
    m_commands->define(cmd::showOrHide, [this] { showOrHideWindow(); });
    m_commands->define(cmd::alwaysOnTop, [this] { toggleOnTop(); });
    m_commands->define(cmd::transparent, [this] { toggleTransparent(); });
    // A single command both locks and unlocks, and the menu text is switched between the two in
    // lock() and unlock().
    m_commands->define(cmd::lock, [this] {
        if (isLocked())
            unlock();
        else
            lock();
    });

    // The on-top mark answers a press of any button but the right one like the Always on top button.
    window.onMarkPress(window.onTopMark(), [this](Qt::MouseButton button) {
        if (button == Qt::RightButton)
            return;
        LabelButton* onTop = m_window->button(QStringLiteral("Labelontop"));
        // A missing button or a disabled one gets a beep instead of the command.
        if (onTop && onTop->isEnabled())
            m_commands->run(cmd::alwaysOnTop);
        else
            Beep();
    });
    // The unlock mark: any button but the right one unlocks (while Lock is enabled).
    window.onMarkPress(window.unlockMark(), [this](Qt::MouseButton button) {
        if (button == Qt::RightButton)
            Beep();
        else
            m_commands->runIfEnabled(cmd::lock);
    });

    QWidget* background = window.background();
    background->setMouseTracking(true);
    background->installEventFilter(
        new BackgroundDrag(window, *m_controller, *m_effects, window.button(QStringLiteral("Labelontop"))));

    m_lockCover = new LockCover(background);
    m_lockCover->setObjectName(QStringLiteral("Image1"));
    // Sized to the background as it is now and parked below the visible area, lowered behind the
    // other widgets until lock() raises it.
    m_lockCover->setGeometry(0, kCoverParkedTop, background->width(), background->height());
    m_lockCover->lower();
}

void Application::load(const QString& commandLine)
{
    MainWindow& window = *m_window;
    EditorBox* editorBox = editor();
    m_controller->silentUpdateCheck = false;
    m_controller->updateCheckPending = true;
    SetMenuIcons(*m_commands);
    window.insertWordLabel()->setText(window.quickFavorites()->currentText());
    window.angleUnitMark()->setText(QStringLiteral("<span style='color:#d6dde6'>DEG</span>"));
    // Window settings are loaded before the document is reset and any text is put in the editor.
    LoadWindowSettings(&window, editorBox);
    m_document.reset();

    // The program's own autosave is restored whole, whatever its length.
    const QString unsavedText = ReadAutosaveFile(AutosavePath());
    // Autosave text that is only whitespace counts as none.
    const bool unsavedTextWaiting = !TrimText(unsavedText).isEmpty();
    // Unsaved autosave text takes precedence: the command-line file is then not opened at all.
    if (!commandLine.isEmpty() && !unsavedTextWaiting) {
        // Relative to the folder the program was started in, before anything else.
        openFile(CommandLineFile({commandLine}));
    }
    if (unsavedTextWaiting)
        editorBox->SetText(unsavedText);
    m_controller->refreshCommandState();
    createTrayIcon();
    // Disabled after the text is loaded, so loading itself cannot be undone.
    m_commands->action(cmd::redo)->setEnabled(false);
    m_commands->action(cmd::undo)->setEnabled(false);
    QString problem;
    // A failed load with an empty problem text passes silently.
    if (!m_recentFiles.load(&problem) && !problem.isEmpty())
        MsgBox(problem, QStringLiteral("Velotra"), QMessageBox::Warning);
    if (!editorBox->Text().isEmpty()) {
        window.quickFavorites()->setEditText(editorBox->Text());
        // The caret goes to the end of the restored text.
        QTextCursor end = editorBox->textCursor();
        end.movePosition(QTextCursor::End);
        editorBox->setTextCursor(end);
    }
}

void Application::openFile(const QString& path)
{
    if (path.isEmpty())
        return;  // a command line of quotes and spaces names nothing
    if (!IsTextFileName(path)) {
        // The message shows only the file name part, not the whole path.
        MsgBox(QStringLiteral("Sorry, '%1' is not a text file.").arg(QFileInfo(path).fileName()), QStringLiteral("Open"),
               QMessageBox::Warning);
        return;
    }
    OpenCommandLineFile(*m_controller, path);
}

void Application::exit(bool keepSettings)
{
    if (!m_document.isSaved()) {
        // No is the default. Esc or the close box returns Cancel, which is not Yes, so the program
        // keeps running.
        const auto answer = MsgBox(QStringLiteral("Are you sure?\r\nDo you want to exit?"), QStringLiteral("Exit"),
                                   QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    // After a reset nothing of this run is stored, whatever ends it.
    m_settingsReset = m_settingsReset || !keepSettings;
    if (!m_settingsReset)
        SaveWindowSettings(m_window.get(), editor());
    m_commands->run(cmd::newClose);
    if (!m_document.isSaved())
        return;  // the save the user asked for did not happen: keep the text and the window
    QFile::remove(TempPath(QStringLiteral("mail.eml")));
    removeTrayIcon();
    // Set before the window is allowed to close and the loop is ended.
    m_ending = true;
    m_window->allowClose();
    UnloadAllAndEnd();
}

void Application::closeRequested()
{
    if (isLocked()) {
        // While locked the window cannot be closed; only the message is shown.
        MsgBox(QStringLiteral("Sorry, You must unlock Velotra."), QStringLiteral("Exit"), QMessageBox::Warning);
        return;
    }
    exit();
}

void Application::createTrayIcon()
{
    // Any earlier icon is deleted first, so repeated calls leave a single tray icon.
    removeTrayIcon();
    m_tray = new TrayIcon(this);
    m_tray->setToolTip(QStringLiteral("Velotra"));
    m_tray->setIcon(m_window->windowIcon());
    connect(m_tray, &TrayIcon::doubleClicked, this, [this](int) { m_commands->run(cmd::showOrHide); });
    connect(m_tray, &TrayIcon::mouseDown, this, [this](int button) {
        // Only a press reported as button 2 opens the tray menu.
        if (button == 2)
            showTrayMenu();
    });
}

void Application::removeTrayIcon()
{
    delete m_tray;
    m_tray = nullptr;
}

void Application::trayBalloon(const QString& message)
{
    // Does nothing when there is no tray icon.
    if (m_tray)
        m_tray->showBalloon(message, QStringLiteral("Velotra"), TrayIcon::BalloonInfo | TrayIcon::BalloonNoSound,
                            30000);
}

// A window is hidden only when the tray icon exists and is actually shown, because otherwise it
// could not be brought back.
bool Application::canHideToTray() const { return m_tray && m_tray->isShown(); }

void Application::showTrayMenu()
{
    QMenu* menu = m_commands->menu(cmd::trayMenu);
    // The default action is Show or Hide, and the menu pops up where the mouse is.
    menu->setDefaultAction(m_commands->action(cmd::showOrHide));
    menu->popup(QCursor::pos());
}

void Application::hideWindow()
{
    MainWindow& window = *m_window;
    window.repaint();
    window.showMinimized();
    // No balloon while locked.
    if (!isLocked())
        trayBalloon(QStringLiteral("You can use some features here."));
    // Without a notification area a hidden window could not be brought back:
    // it stays minimised on the task bar instead.
    if (canHideToTray())
        window.hide();
}

void Application::showOrHideWindow()
{
    MainWindow& window = *m_window;
    if (window.isMinimized() || !window.isVisible()) {
        // restored before it is mapped: a window mapped while still minimised
        // comes back iconic
        window.showNormal();
        window.raise();
        window.activateWindow();
        // The editor is hidden and disabled while locked, and then the window itself takes the
        // focus.
        if (editor()->isVisible() && editor()->isEnabled())
            editor()->setFocus();
        else
            window.setFocus();
    } else {
        hideWindow();
    }
}

void Application::toggleOnTop()
{
    const bool on = !m_effects->isOnTop();
    m_effects->setOnTop(on);
    // The menu text, the on-top mark and the balloon all follow the new state.
    m_commands->action(cmd::alwaysOnTop)->setText(on ? QStringLiteral("Not &on top") : QStringLiteral("Always &on top"));
    m_window->onTopMark()->setVisible(on);
    trayBalloon(on ? QStringLiteral("Always on top: Activated") : QStringLiteral("Always on top: Deactivated"));
}

void Application::toggleTransparent()
{
    const bool on = !m_effects->isTransparent();
    m_effects->setTransparent(on);
    // The menu text names the next action, not the current state.
    m_commands->action(cmd::transparent)->setText(on ? QStringLiteral("Full O&pacity") : QStringLiteral("Trans&parent"));
}

void Application::lock()
{
    MainWindow& window = *m_window;
    // The on-screen keyboard and the Favourites window would show or type text.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("Form5") || w->objectName() == QLatin1String("Form4"))
            w->hide();
    }
    window.unlockMark()->show();
    m_commands->action(cmd::lock)->setText(QStringLiteral("Un&lock"));
    editor()->hide();
    // Hidden and disabled, so it can neither be seen nor typed into.
    editor()->setEnabled(false);
    m_controller->setLocked(true);
    window.quickFavorites()->setEnabled(false);
    window.memoryMark()->hide();

    // The cover goes over everything but the title label, the unlock mark and Hide.
    m_lockCover->move(0, 0);
    m_lockCover->raise();
    for (QWidget* w : {static_cast<QWidget*>(window.titleLabel()), static_cast<QWidget*>(window.unlockMark()),
                       static_cast<QWidget*>(window.button(QStringLiteral("Label10")))}) {
        w->raise();
        // Each mark's picture is raised together with it, so it stays above the cover.
        if (QWidget* picture = pictureOf(w))
            picture->raise();
    }
    // Refreshed last, so the menus reflect the locked state.
    m_controller->refreshCommandState();
}

void Application::unlock()
{
    MainWindow& window = *m_window;
    m_commands->action(cmd::lock)->setText(QStringLiteral("&Lock"));
    window.unlockMark()->hide();
    editor()->show();
    editor()->setEnabled(true);
    m_controller->setLocked(false);
    editor()->setFocus();
    // The cover goes back to its parked place below the visible area and behind the other widgets.
    // The windows hidden by lock() are not shown again.
    m_lockCover->move(0, kCoverParkedTop);
    m_lockCover->lower();
    window.quickFavorites()->setEnabled(true);
    m_controller->refreshCommandState();
}
