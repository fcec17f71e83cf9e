// The composition root: owns the document, the recent-files list, the main
// window with its commands, the window effects, the editor controller and the
// tray icon; registers every feature's commands; runs the start-up load and
// the exit. Nothing else knows every part.
#pragma once

#include "core/document/Document.h"
#include "core/document/RecentFiles.h"

#include <QObject>
#include <memory>

class CommandRegistry;
class EditorBox;
class EditorController;
class LockCover;
class MainWindow;
class TrayIcon;
class WindowEffects;

class Application : public QObject {
    Q_OBJECT
public:
    Application();  // everything but the splash; nothing shown yet
    ~Application() override;

    MainWindow& window() const { return *m_window; }
    EditorBox* editor() const;
    Document& document() { return m_document; }
    RecentFiles& recentFiles() { return m_recentFiles; }
    CommandRegistry& commands() const { return *m_commands; }
    EditorController& controller() const { return *m_controller; }
    WindowEffects& windowEffects() const { return *m_effects; }
    TrayIcon* trayIcon() const { return m_tray; }  // from load() to the exit
    bool isLocked() const;

    // The start-up load: settings, document state, the command-line file or
    // the unsaved text of the last run, the tray icon, the recent files.
    void load(const QString& commandLine);
    // A file named on the command line (here or by a later start): opened as
    // Open opens a file, asking first about unsaved text; a name that is not a
    // text file's is refused with a message.
    void openFile(const QString& path);
    // Exit/Quit: the questions, the settings (not after an exit with
    // keepSettings false, which Reset Settings makes), New/Close, then the end
    // of the program.
    void exit(bool keepSettings = true);
    bool isEnding() const { return m_ending; }

    // A balloon of the program: title "Velotra", information icon without
    // sound, 30 seconds.
    void trayBalloon(const QString& message);
    // True when hiding the window leaves a way back: a tray icon is on show.
    bool canHideToTray() const;

private:
    void registerShellCommands();
    void createTrayIcon();
    void removeTrayIcon();
    void hideWindow();
    void showOrHideWindow();
    void showTrayMenu();
    void toggleOnTop();
    void toggleTransparent();
    void lock();
    void unlock();
    void closeRequested();

    Document m_document;
    RecentFiles m_recentFiles;
    std::unique_ptr<MainWindow> m_window;
    CommandRegistry* m_commands = nullptr;  // children of the window
    WindowEffects* m_effects = nullptr;
    LockCover* m_lockCover = nullptr;
    EditorController* m_controller = nullptr;
    TrayIcon* m_tray = nullptr;
    bool m_ending = false;
    bool m_settingsReset = false;
};
