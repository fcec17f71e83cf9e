// The window side of the common module: message boxes and dialogs through one
// Prompter, the window helpers and the hand-over to the desktop.
#pragma once

#include <QColor>
#include <QFont>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;
class QWidget;

// One question or message shown to the user.
struct PromptRequest {
    QString text;
    QString title;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// A file dialog request: title, filter list in the "Name|*.ext|Name|*.*" form,
// 1-based filter index and the name offered. When chosenFilter is set, it
// receives the 1-based index of the filter the user left selected.
struct FileDialogRequest {
    QString title;
    QString filter;
    int filterIndex = 1;
    QString fileName;
    QString folder;
    int* chosenFilter = nullptr;
};

// A line asked for in a modal dialog of the caller's own (the pass-phrase box):
// run shows it and gives the line typed, "" when the user cancelled.
struct DialogInputRequest {
    QString title;
    QString prompt;
    std::function<QString()> run;
};

// Everything the program asks the user goes through here, so that tests can
// script the answers. The real one shows Qt's dialogs.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual QMessageBox::StandardButton message(const PromptRequest& request) = 0;
    // "" when the user cancels.
    virtual QString openFileName(const FileDialogRequest& request) = 0;
    virtual QString saveFileName(const FileDialogRequest& request) = 0;
    // ok is false when the user cancels.
    virtual QFont chooseFont(const QFont& initial, bool* ok) = 0;
    virtual QColor chooseColor(const QColor& initial, bool* ok) = 0;
    // A line of text asked for; ok false on Cancel.
    virtual QString inputText(const QString& prompt, const QString& title, const QString& initial, bool* ok) = 0;
    // The real prompter runs the caller's dialog; "" when cancelled.
    virtual QString dialogInput(const DialogInputRequest& request) = 0;
    // The print dialog over a printer the caller set up; false on Cancel.
    virtual bool choosePrinter(QPrinter& printer) = 0;
    virtual void beep() = 0;
};

class QtPrompter : public Prompter {
public:
    QMessageBox::StandardButton message(const PromptRequest& request) override;
    QString openFileName(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;
    QFont chooseFont(const QFont& initial, bool* ok) override;
    QColor chooseColor(const QColor& initial, bool* ok) override;
    QString inputText(const QString& prompt, const QString& title, const QString& initial, bool* ok) override;
    QString dialogInput(const DialogInputRequest& request) override;
    bool choosePrinter(QPrinter& printer) override;
    void beep() override;
};

// The prompter in use (a QtPrompter unless a test installed another).
Prompter& prompter();
void SetPrompter(Prompter* replacement);  // nullptr goes back to the real one

// Shorthand for a message box.
QMessageBox::StandardButton MsgBox(const QString& text, const QString& title, QMessageBox::Icon icon,
                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
void Beep();

// "Name|*.a;*.b|Other|*.*" to Qt's "Name (*.a *.b);;Other (*.*)".
QStringList DialogFilters(const QString& filter);

// How many printers the system has (a test may replace the count).
int InstalledPrinterCount();
void SetInstalledPrinterCount(std::function<int()> count);  // empty: the system's own

// Hands a path, a web address or a mailto: link to the desktop's default program.
void OpenWithShell(const QString& target);

void SetWindowOpacity(QWidget* window, int percent);
void ClearWindowOpacity(QWidget* window);
void SetTopmost(QWidget* window);
void SetNotTopmost(QWidget* window);

// Brings a shown window to the foreground with the keyboard focus even when the
// request did not come from a user action of this process (X11; elsewhere nothing more than activateWindow).
void ForceForeground(QWidget* window);

// Keeps window events flowing for the given number of seconds.
void WaitSeconds(int seconds);

// Closes every window and ends the event loop (the process ends when main returns).
void UnloadAllAndEnd();

// The busy pointer for the lifetime of the object.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
