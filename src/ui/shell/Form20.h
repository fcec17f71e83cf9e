// The main window: the editor box, the tool row, the window buttons along the
// top strip and the whole menu tree. Subsystems connect their commands to the
// menu items by name (see the install...Commands functions).
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QDate>
#include <QTimer>
#include <functional>
#include <memory>

#include "core/document/AutosaveFile.h"
#include "core/document/SavedFileCheck.h"
#include "core/document/UndoHistory.h"
#include "core/text/allMod.h"

class CommandRegistry;
class EditorBox;
class LabelButton;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class frmSysTray;

class Form20 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form20(QWidget* parent = nullptr);
    ~Form20() override;

    // The start-up load: settings, document state, the command-line file or
    // the unsaved text of the last run, menu state.
    void Load(const QString& commandLine);

    QAction* item(const QString& name) const;  // a menu item by its name; asserts that it exists
    QMenu* menu(const QString& name) const;    // a menu or submenu by its name
    LabelButton* button(const QString& name) const;
    QStringList itemNames() const;
    CommandRegistry& commands() const { return *m_commands; }
    // Connects a menu item's command. Tool buttons, keys and the tray run the same item.
    void setCommand(const QString& name, std::function<void()> handler);
    // Runs an item's command, enabled or not (nothing when none is connected yet).
    void runCommand(const QString& name);
    // Runs an item's command only while the item is enabled; beeps otherwise.
    void runIfEnabled(const QString& name);

    // Runs handler when a mouse button is pressed on an indicator (the label or its picture).
    void onIndicatorPress(QLabel* indicator, std::function<void(Qt::MouseButton)> handler);

    // The common shape of a text command: convert the selection, or the whole
    // text when nothing is selected, with the busy pointer.
    void replaceSelectionOrAll(const std::function<QString(const QString&)>& convert);

    void MenuStatus();
    // The recent-files list of the File menu (src/docs/RecentFiles.cpp).
    void GetRecentFiles();   // reads the list file (at start and after the program's own writes) and shows it
    void ShowRecentFiles();  // shows the list as last read; no file access (MenuStatus, at every key)
    void UpdateFileMenu(const QString& path);
    void WriteRecentFiles(const QString& path);
    bool OnRecentFilesList(const QString& path) const;
    void DeleteRecentFiles();

    // Exit/Quit: the questions, the settings, New/Close, then the end of the program.
    void ExitCommand();
    bool IsEnding() const { return m_ending; }

    // Brings the window to the front, restored (a second start of the program asks for it).
    void BringToFront();

    void Timer1Tick();

    // The editor's state, keys and undo (EditorState.cpp, EditorKeys.cpp, MenuStatus.cpp).
    void Text1Change();              // the steps after every change of the editor text
    QString CurrentPhrase() const;   // the phrase being typed, from gPhraseStart on
    QString QuickFavoritesPhrase() const;  // the phrase as the Quick Favorites box shows it
    void Label11Click();
    void SetMenuPictures();
    void Undo();
    void Redo();
    QString WordAtMouse() const;     // the link characters around the character under the mouse
    QString WordAtPoint(const QPoint& viewportPos) const;
    void ShowEditPopupMenu(const QPoint& globalPos);
    void FlushAutosave();            // waits until the autosave file holds the last unsaved text
    // The outcome of an autosave write, on this thread: the first failure of a
    // streak is told to the user; a success ends the streak.
    void AutosaveWritten(bool ok, const QString& path, const QString& reason);
    QString ClipboardText() const { return m_clipboardText; }  // kept current by the clipboard's signal
    QString Text2;                   // the mirror of the clipboard text, refreshed by Timer1
    UndoHistory History;
    std::function<QDate()> Today = &QDate::currentDate;  // the update-check day is decided on it

    // Document state.
    QString CurrentFile;
    TextFormat CurrentFormat;  // encoding and line ends CurrentFile was read in; a new document: UTF-8, CR LF
    bool FileSaved = true;
    bool OpeningFile = false;
    bool AutoUpdatePending = true;
    bool SilentUpdateCheck = false;

    EditorBox* Text1 = nullptr;
    QLabel* Label11 = nullptr;  // the title label
    QLabel* Label26 = nullptr;  // the insert-word label
    QComboBox* cboProducts = nullptr;
    QLabel* Picture1 = nullptr;  // "Text in Memory"
    QLabel* Picture2 = nullptr;  // "Always on top"
    QLabel* Image2 = nullptr;    // "Private File"
    QLabel* Image6 = nullptr;    // "Unlock (F11)"
    QLabel* lblDRG = nullptr;    // "DEG"
    QWidget* Image1 = nullptr;   // the lock's cover picture
    frmSysTray* SysTray = nullptr;  // the notification-area icon, from Load to Exit
    QTimer Timer1;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    void installOwnCommands();
    LabelButton* addButton(const QString& name, const QString& toolTip, const QIcon& icon, const QPoint& pos,
                           const QString& runs, const QString& popupMenu = QString());
    QLabel* addIndicator(const QString& name, const QString& text, const QIcon& icon, int y);

    QWidget* m_canvas = nullptr;
    CommandRegistry* m_commands = nullptr;
    QHash<QString, LabelButton*> m_buttons;
    bool m_ending = false;

    // editor state (EditorState.cpp, EditorKeys.cpp, MenuStatus.cpp)
    void installEditorBehaviour();
    void MainWindowActivated();
    void FeedQuickFavorites();      // the Quick Favorites completion of the phrase being typed
    void RefillQuickFavorites();    // the Quick Favorites list from the favourites
    QString m_clipboardText;
    bool m_toldFull = false;        // "Text is too large." shown since the text last reached the limit
    SavedFileCheck m_savedFile;
    AutosaveWriter m_autosave;
    bool m_autosaveFailing = false;  // the user was told; quiet until a write succeeds
    QHash<QString, QString> m_recentEntries;  // the list file's [Recent Files] as last read
    std::vector<std::pair<QAction*, unsigned>> m_menuRules;
    friend class EditorEvents;
    // Last member, so destroyed first: the window's own teardown (hiding,
    // deactivation) must not reach the editor's handlers.
    std::unique_ptr<QObject> m_editorEvents;
};

// The one main window of the program (null before it is built).
Form20* MainWindow();
