// The editor's behaviour in the main window: the steps after every change of
// the text (saved state, autosave, size warning, undo history, the phrase
// being typed), the keys and the mouse, the tick (title, caption,
// marks), the command state, undo and redo. It is the EditorContext that the
// features get.
#pragma once

#include "core/document/AutosaveFile.h"
#include "core/document/UndoHistory.h"
#include "core/tools/TextInformation.h"
#include "ui/commands/CommandState.h"
#include "ui/editor/EditorContext.h"

#include <QDate>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QComboBox;
class QLabel;

// The widgets of the main window that the controller keeps in step.
struct EditorView {
    QWidget* window = nullptr;
    EditorBox* editor = nullptr;
    QLabel* titleLabel = nullptr;       // file name, "Not Saved!", "Locked!" ...
    QLabel* insertWordLabel = nullptr;  // the Quick Favorites completion above the editor
    QComboBox* quickFavorites = nullptr;
    QLabel* memoryMark = nullptr;       // "Text in Memory"
    QLabel* onTopMark = nullptr;        // "Always on top"
    QLabel* privateMark = nullptr;      // "Private File"
};

class EditorController : public QObject, public EditorContext {
    Q_OBJECT
public:
    EditorController(const EditorView& view, Document& document, RecentFiles& recentFiles, CommandRegistry& commands,
                     WindowEffects& effects, QObject* parent = nullptr);
    ~EditorController() override;

    // EditorContext
    EditorBox& editor() override { return *m_view.editor; }
    Document& document() override { return m_document; }
    RecentFiles& recentFiles() override { return m_recentFiles; }
    CommandRegistry& commands() override { return m_commands; }
    WindowEffects& windowEffects() override { return m_effects; }
    QWidget* window() override { return m_view.window; }
    bool isLocked() const override { return m_locked; }
    void refreshCommandState() override;
    void refreshTitle() override { tick(); }
    void replaceSelectionOrAll(const std::function<QString(const QString&)>& convert,
                               Pointer pointer = Pointer::Busy, Reading reading = Reading::AsShown) override;
    QString asTyped(const QString& textFromStart) const override;
    void startNewText() override;
    QString titleCaption() const override;
    void writeAutosave(const QString& text) override;
    void flushAutosave() override;
    void removeAutosave() override;
    void requestExit(bool keepSettings = true) override;
    bool takeAutomaticUpdateCheck() override { return std::exchange(silentUpdateCheck, false); }
    void setQuickFavoritesSource(std::function<QStringList()> source) override { m_favouritesSource = std::move(source); }
    void refillQuickFavorites() override;  // the Quick Favorites list from the favourites

    // Lock sets it; everything else reads isLocked().
    void setLocked(bool locked);
    void setExitHandler(std::function<void(bool keepSettings)> handler) { m_exitHandler = std::move(handler); }
    // Start-up: the first letter of the first text is typed in upper case.
    void setCapitalizeFirst(bool on) { m_capitalizeFirst = on; }
    bool capitalizeFirst() const { return m_capitalizeFirst; }

    void textChanged();              // the steps after every change of the editor text
    void tick();                     // title, caption, marks, when one of their inputs changed
    void titleClicked();
    void windowActivated();
    void undo();
    void redo();
    UndoHistory& history() { return m_history; }

    QString currentPhrase() const;         // the phrase being typed, from phraseStart() on
    QString quickFavoritesPhrase() const;  // the phrase as the Quick Favorites box shows it
    // The Quick Favorites box: a change of its text completes the phrase from
    // the favourites; a click on the insert-word label inserts the completion.
    void quickFavoritesChanged();
    void insertCompletion();
    int phraseStart() const { return m_phraseStart; }  // 1-based
    void setPhraseStart(int start) { m_phraseStart = start; }
    QString wordAtPoint(const QPoint& viewportPos) const;  // the link characters under a point of the editor
    QString wordAtMouse() const;
    void showEditPopupMenu(const QPoint& globalPos);

    QString clipboardText() const { return m_clipboardText; }  // kept current by the clipboard's signal
    // The outcome of an autosave write, on this thread: the first failure of a
    // streak is told to the user; a success ends the streak.
    void autosaveWritten(bool ok, const QString& path, const QString& reason);

    // The automatic update check at the first key of a run, on the 1st and the 15th.
    std::function<QDate()> today = &QDate::currentDate;
    bool updateCheckPending = true;
    bool silentUpdateCheck = false;

    QTimer& timer() { return m_timer; }

private:
    friend class EditorEvents;
    void phraseStartsHere();
    void tickSoon();  // a tick once the event loop is free
    void showPhraseInQuickFavorites();  // the phrase being typed, completed from the favourites

    // What the tick reads and what it writes: a tick that finds both as it
    // left them has nothing to do.
    struct TickState {
        quint64 inputs = 0;  // changes of the document and the clipboard
        bool hasText = false;
        bool locked = false;
        bool editorEnabled = false;
        bool insertWordShown = false;
        bool privateShown = false;
        bool memoryShown = false;
        QString insertWord, caption, tip, windowCaption, memoryTip;
        bool operator==(const TickState&) const = default;
    };
    TickState tickState() const;
    void updateTitleAndMarks();

    EditorView m_view;
    Document& m_document;
    RecentFiles& m_recentFiles;
    CommandRegistry& m_commands;
    WindowEffects& m_effects;
    CommandState m_commandState;
    UndoHistory m_history;
    AutosaveWriter m_autosave;
    QString m_autosavePath;  // found at the first write: it is looked for at every key
    QTimer m_timer;     // while the window is shown: a tick a second
    QTimer m_tickSoon;  // a tick at the next turn of the event loop
    TextTally m_tally;  // the editor tooltip's figures, kept by each change
    bool m_tallied = false;
    QString m_clipboardText;
    quint64 m_tickInputs = 0;
    std::optional<TickState> m_lastTick;
    std::function<void(bool)> m_exitHandler;
    std::function<QStringList()> m_favouritesSource;
    QStringList m_favourites;        // the Quick Favorites box's sentences, sorted ignoring case
    int m_lastComboKey = 0;          // the last key pressed in the Quick Favorites box
    bool m_writingQuickFavorites = false;
    int m_phraseStart = 1;
    bool m_capitalizeFirst = false;
    QChar m_typedFirst;      // the letter the user typed, while the program's capital of it stands
    bool m_capitalizing = false;
    bool m_locked = false;
    bool m_toldFull = false;         // "Text is too large." shown since the text last reached the limit
    bool m_autosaveFailing = false;  // the user was told; quiet until a write succeeds
    // Last member, so destroyed first: the window's own teardown (hiding,
    // deactivation) must not reach the editor's handlers.
    std::unique_ptr<QObject> m_events;
};
