/*
 * Routes every dialog, message box and beep through one replaceable Prompter. prompter() hands out
 * a test's replacement when SetPrompter installed one, otherwise a function-local QtPrompter, and
 * the free helpers such as MsgBox and Beep always go through it. The Qt side parents its dialogs
 * to the active window and turns the program's pipe-separated filter strings into Qt name filters.
 * Beside it sit the window helpers (opacity, stay-on-top, forcing the foreground over X11 through
 * xcb), a wait on a monotonic clock that keeps events flowing, the shutdown call, a printer count
 * a test can override and a scoped busy cursor.
 */
#include "ui/platform/Platform.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QThread>
#include <QTime>
#include <QUrl>
#include <QWidget>

#include <QGuiApplication>

#include <cmath>
#include <xcb/xcb.h>

namespace {
// Never deleted here: whoever installs a replacement keeps it alive until SetPrompter(nullptr)
// puts the real one back.
Prompter* gReplacement = nullptr;

// Null when no window of the application is active, and the dialogs then open without a parent.
QWidget* dialogParent() { return QApplication::activeWindow(); }
} // namespace

Prompter& prompter()
{
    static QtPrompter real;
    // The QtPrompter is built at the first call, even when a replacement is already installed.
    return gReplacement ? *gReplacement : real;
}

void SetPrompter(Prompter* replacement) { gReplacement = replacement; }

namespace {
// Qt makes the No button of a Yes/No box its escape button, so Esc and the
// close box would answer No, and a No throws text away. Without a Cancel
// button among several, both come back as Cancel instead: "not answered".
class QuestionBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Only Esc and its Cancel sequence are caught; other keys, Enter included, go through Qt's
        // handling to the buttons.
        if (unanswerable() && e->matches(QKeySequence::Cancel)) {
            done(QMessageBox::Cancel);
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        // A close before any button was clicked counts as unanswered, and done() ends exec() with
        // Cancel.
        if (unanswerable() && !clickedButton()) {
            e->accept();
            done(QMessageBox::Cancel);
            return;
        }
        QMessageBox::closeEvent(e);
    }

private:
    // True for a Yes/No box: more than one button and no Cancel. A lone OK, or any box that has
    // Cancel, keeps Qt's own Esc and close handling.
    bool unanswerable() const { return buttons().size() > 1 && !button(QMessageBox::Cancel); }
};
} // namespace

QMessageBox::StandardButton QtPrompter::message(const PromptRequest& request)
{
    // With Yes|No, Esc or the close box returns Cancel rather than No, so a caller that tests for
    // Yes treats it as not answered.
    QuestionBox box(request.icon, request.title, request.text, request.buttons, dialogParent());
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    box.setWindowModality(Qt::ApplicationModal);
    // exec() gives the StandardButton of the pressed button, or the Cancel passed to done() above.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QStringList DialogFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(u'|');
    // Pairs are read two parts at a time, and an odd last part without a pattern is ignored.
    // Example: "Text Documents (*.txt)|*.txt|All|*.*" gives "Text Documents (*.txt)" and "All
    // (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The names may already show their patterns ("Text Documents (*.txt)"): Qt's
        // dialog reads the patterns from the parentheses, so they are written once.
        QString name = parts.at(i).trimmed();
        if (name.endsWith(u')')) {
            const qsizetype open = name.lastIndexOf(u'(');
            // open > 0 leaves a name that is nothing but a parenthesis, such as "(x)", unchanged.
            if (open > 0)
                name = name.left(open).trimmed();
        }
        // Empty entries are dropped, so "*.a;;*.b" gives the two patterns "*.a" and "*.b".
        QStringList patterns = parts.at(i + 1).split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");  // a Linux file name need not have a dot
        }
        result << QStringLiteral("%1 (%2)").arg(name, patterns.join(u' '));
    }
    return result;
}

static QString runFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(dialogParent(), request.title);
    dialog.setAcceptMode(mode);
    // Open accepts only an existing file; Save accepts any name, even one that is not there yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // the program asks its own replace question
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = DialogFilters(request.filter);
    dialog.setNameFilters(filters);
    // An index out of range leaves the dialog's own default filter selected.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(request.filterIndex - 1));
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // Cancel, or an accept with no file, gives the empty string that callers read as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    if (request.chosenFilter)
        *request.chosenFilter = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return dialog.selectedFiles().constFirst();
}

QString QtPrompter::openFileName(const FileDialogRequest& request)
{
    return runFileDialog(request, QFileDialog::AcceptOpen);
}

QString QtPrompter::saveFileName(const FileDialogRequest& request)
{
    return runFileDialog(request, QFileDialog::AcceptSave);
}

QFont QtPrompter::chooseFont(const QFont& initial, bool* ok)
{
    return QFontDialog::getFont(ok, initial, dialogParent());
}

QColor QtPrompter::chooseColor(const QColor& initial, bool* ok)
{
    const QColor color = QColorDialog::getColor(initial, dialogParent());
    if (ok)
        *ok = color.isValid();
    // Cancel yields an invalid colour; the caller then gets its initial colour back, with ok
    // false.
    return color.isValid() ? color : initial;
}

QString QtPrompter::inputText(const QString& prompt, const QString& title, const QString& initial, bool* ok)
{
    return QInputDialog::getText(dialogParent(), title, prompt, QLineEdit::Normal, initial, ok);
}

QString QtPrompter::dialogInput(const DialogInputRequest& request)
{
    // Without a run function nothing is shown, and the result is the same as a cancel.
    return request.run ? request.run() : QString();
}

bool QtPrompter::choosePrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    // No printing to a file, no page range, no selection; copies collated.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    // The printer starts out collated; the dialog option only offers the collate control.
    printer.setCollateCopies(true);
    return dialog.exec() == QDialog::Accepted;
}

void QtPrompter::beep() { QApplication::beep(); }

namespace {
std::function<int()>& printerCountOverride()
{
    static std::function<int()> count;
    return count;
}
} // namespace

int InstalledPrinterCount()
{
    // An installed function wins. An empty std::function tests false and falls back to the
    // system's printer list.
    if (printerCountOverride())
        return printerCountOverride()();
    return int(QPrinterInfo::availablePrinterNames().size());
}

void SetInstalledPrinterCount(std::function<int()> count) { printerCountOverride() = std::move(count); }

QMessageBox::StandardButton MsgBox(const QString& text, const QString& title, QMessageBox::Icon icon,
                                   QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return prompter().message(PromptRequest{text, title, buttons, icon, defaultButton});
}

void Beep() { prompter().beep(); }

void OpenWithShell(const QString& target)
{
    if (target.isEmpty())
        return;
    QUrl url;
    if (target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        url = QUrl(target);
    else if (target.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        url = QUrl(QStringLiteral("http://") + target);
    else
        url = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

void SetWindowOpacity(QWidget* window, int percent)
{
    if (!window)
        return;
    // Example: 60 percent gives 60 * 255 * 0.01 = 153, so the opacity becomes 153 / 255 = 0.6.
    const double alpha = std::nearbyint(percent * 255 * 0.01);  // ties to even, like the original rounding
    // A value outside 0 to 100, for example 101 (which gives 258), leaves the opacity as it was.
    if (alpha < 0 || alpha > 255)
        return;
    window->setWindowOpacity(alpha / 255.0);
}

void ClearWindowOpacity(QWidget* window)
{
    if (window)
        window->setWindowOpacity(1.0);
}

static void setStaysOnTop(QWidget* window, bool on)
{
    // Returning when the flag already matches avoids the hide and re-show that a flag change
    // causes.
    if (!window || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible)
        window->show();  // changing a window flag hides a shown window
}

void SetTopmost(QWidget* window) { setStaysOnTop(window, true); }
void SetNotTopmost(QWidget* window) { setStaysOnTop(window, false); }

void ForceForeground(QWidget* window)
{
    if (!window || !window->isVisible())
        return;
    window->activateWindow();
    // Null on platforms other than X11, where only activateWindow above has acted.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* c = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const char name[] = "_NET_ACTIVE_WINDOW";
    // A round trip to the server. The reply is allocated by xcb and released with free below; a
    // null reply skips the message.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof(name) - 1, name), nullptr);
    if (atom) {
        // source indication 2: a pager, which window managers obey
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = atom->atom;
        event.data.data32[0] = 2;
        event.data.data32[1] = XCB_CURRENT_TIME;
        // The message goes to the first screen's root window with the substructure masks, which is
        // where window managers listen for activation requests.
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        xcb_send_event(c, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        free(atom);
    }
    // without a window manager nobody answers that message: take the focus directly
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    xcb_flush(c);
}

void WaitSeconds(int seconds)
{
    // Measured on a monotonic clock: a wait counted in whole seconds of the
    // time of day, rounded, ended anywhere from half a second to one and a half.
    QElapsedTimer waited;
    waited.start();
    // Counted in 64 bits, so a large count does not overflow; zero or a negative count returns at
    // once.
    const qint64 span = seconds * 1000LL;
    while (waited.elapsed() < span) {
        // Events are handled for at most 20 ms, or for the time left if that is less, so the wait
        // does not run long.
        QApplication::processEvents(QEventLoop::AllEvents, int(std::min<qint64>(20, span - waited.elapsed())));
        // The short sleep keeps the loop from spinning; the max() guards against a negative
        // remainder when the deadline has already passed.
        QThread::msleep(std::min<qint64>(10, std::max<qint64>(0, span - waited.elapsed())));
    }
}

void UnloadAllAndEnd()
{
    // Windows are closed first, so each gets its close event before the event loop is told to end.
    QApplication::closeAllWindows();
    QApplication::quit();
}

// Qt keeps a stack of override cursors, so nested BusyCursor objects each push and pop one and
// stay balanced.
BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }
