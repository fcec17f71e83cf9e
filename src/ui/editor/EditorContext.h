// What a feature gets to work with: the editor box, the document, the
// recent-files list, the commands, the window effects and the few view
// operations a feature may ask for. Features never see the main window.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class CommandRegistry;
class Document;
class EditorBox;
class QWidget;
class RecentFiles;
class WindowEffects;

class EditorContext {
public:
    virtual ~EditorContext() = default;

    virtual EditorBox& editor() = 0;
    virtual Document& document() = 0;
    virtual RecentFiles& recentFiles() = 0;
    virtual CommandRegistry& commands() = 0;
    virtual WindowEffects& windowEffects() = 0;
    virtual QWidget* window() = 0;  // the parent of a feature's dialogs and windows

    virtual bool isLocked() const = 0;

    // Which commands are enabled, from the editor's state, now.
    virtual void refreshCommandState() = 0;
    // The title label and the window caption, now rather than at the next tick.
    virtual void refreshTitle() = 0;

    // The common shape of a text command: convert the selection, or the whole
    // text when nothing is selected (with the busy pointer when asked).
    // Reading::AsTyped gives the conversion the text's first letter as the user
    // typed it when the program upper-cased it (see asTyped()).
    enum class Pointer { Busy, AsItIs };
    enum class Reading { AsShown, AsTyped };
    virtual void replaceSelectionOrAll(const std::function<QString(const QString&)>& convert,
                                       Pointer pointer = Pointer::Busy, Reading reading = Reading::AsShown) = 0;
    // A text taken from the start of the editor, with its first letter as the
    // user typed it when the program upper-cased that letter and nothing has
    // touched it since (in Velotra and on the keys, s and S are different letters).
    virtual QString asTyped(const QString& textFromStart) const = 0;

    // The editor starts a new text: no undo or redo yet, and its first letter
    // is typed in upper case.
    virtual void startNewText() = 0;
    // The caption of the main window's title label (file name, "Not Saved!" ...).
    virtual QString titleCaption() const = 0;
    // Writes text to the autosave file, whatever the document's state (a
    // window that edits the text in place of the main editor keeps it safe).
    virtual void writeAutosave(const QString& text) = 0;
    // The autosave file holds the last unsaved text once the writes under way are done.
    virtual void flushAutosave() = 0;
    // The unsaved text of the last run is no longer wanted (the text was saved or closed).
    virtual void removeAutosave() = 0;

    // True once when the update check now starting was started by the first
    // key of a run (it then stays silent unless there is an update).
    virtual bool takeAutomaticUpdateCheck() = 0;
    // The Quick Favorites box: where its sentences come from (a list sorted
    // alphabetically, ignoring case), and a refill from there now.
    virtual void setQuickFavoritesSource(std::function<QStringList()> source) = 0;
    virtual void refillQuickFavorites() = 0;

    // Ends the program as Exit does (questions, settings, New/Close); with
    // keepSettings false the window's settings are not stored (after a reset).
    virtual void requestExit(bool keepSettings = true) = 0;
};
