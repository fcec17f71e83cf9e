// The editor's keys and mouse: phrase marks, the Edit menu as pop-up menu,
// links, Undo and Redo, and the automatic update check at the first key.
#include "ui/editor/EditorKeys.h"

#include "ui/editor/EditorBox.h"
#include "ui/shell/Form20.h"
#include "ui/platform/Platform.h"
#include "core/text/allMod.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// Characters a link word may extend over towards its start: ASCII letters, the underscore, and the
// code range from '-' to ':', which takes in hyphen, dot, slash, the digits and the colon.
bool inBackwardClass(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_' || (u >= u'-' && u <= u':');
}

// The class used towards the word's end: the same as the backward class except that the range
// stops at '9', so a colon ends the word going forward.
bool inForwardClass(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_' || (u >= u'-' && u <= u'9');
}

// Case-insensitive markers that make a word a link; LinkTarget cuts the word at the earliest one.
const QLatin1String kLinkMarks[] = {QLatin1String("http://"), QLatin1String("ftp://"), QLatin1String("www.")};

} // namespace

QString LinkWordAt(const QString& text, int p)
{
    const int length = int(text.size());
    if (p < 1)
        return QString();
    int start = p;
    // The length check keeps text.at in range when p is past the end; start then stays p and the
    // word comes out empty.
    while (start >= 1 && start <= length && inBackwardClass(text.at(start - 1)))
        --start;
    ++start;  // the position after the first character outside the class
    int end = p;
    while (end <= length && inForwardClass(text.at(end - 1)))
        ++end;
    if (end - 1 >= start)
        return text.mid(start - 1, end - start);
    return QString();
}

// A marker anywhere in the word counts, not only at its start.
bool IsLinkWord(const QString& word)
{
    for (const QLatin1String mark : kLinkMarks)
        if (word.contains(mark, Qt::CaseInsensitive))
            return true;
    return false;
}

QString LinkTarget(const QString& word)
{
    qsizetype first = -1;
    for (const QLatin1String mark : kLinkMarks) {
        const qsizetype at = word.indexOf(mark, 0, Qt::CaseInsensitive);
        if (at >= 0 && (first < 0 || at < first))
            first = at;
    }
    return first < 0 ? QString() : word.mid(first);
}

// Keys and mouse of the editor, the title label's click and the window's
// activation, seen through one event filter so that the editor box stays a
// plain text box.
class EditorEvents : public QObject {
public:
    // Keeps only a reference, so the form must outlive the filter; installEditorBehaviour hands
    // the filter to m_editorEvents.
    explicit EditorEvents(Form20& form)
        : f(form)
    {
    }

    // Routes events by their receiver: the editor's key events, the viewport's mouse events, a
    // left-button release inside the title label, and the window's activation changes, which
    // refresh the menus. Only the key and viewport handlers can swallow an event by returning
    // true; every other event passes on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == f.Text1) {
            if (event->type() == QEvent::KeyPress)
                return keyPress(static_cast<QKeyEvent*>(event));
            if (event->type() == QEvent::KeyRelease)
                return keyRelease(static_cast<QKeyEvent*>(event));
        } else if (watched == f.Text1->viewport()) {
            return mouse(event);
        } else if (watched == f.Label11) {
            if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
                && f.Label11->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                f.Label11Click();
        } else if (watched == &f) {
            if (event->type() == QEvent::WindowActivate) {
                f.MainWindowActivated();
                f.MenuStatus();
            } else if (event->type() == QEvent::WindowDeactivate) {
                f.MenuStatus();
            }
        }
        return false;
    }

private:
    // Stores one past the selection start, the 1-based position from which CurrentPhrase slices
    // the phrase.
    void phraseStartsHere() { g().gPhraseStart = f.Text1->SelStart() + 1; }

    // Sees each key before the editor box does: true swallows the key, false lets the box type it
    // or act on it. Menus are refreshed first so that the enabled checks below see the current
    // state.
    bool keyPress(QKeyEvent* e)
    {
        f.MenuStatus();
        // The flag is cleared before the day is tested, so the first key uses it up even on a day
        // when no check runs.
        if (f.AutoUpdatePending) {
            f.AutoUpdatePending = false;
            const int day = f.Today().day();
            if (day == 1 || day == 15) {
                f.SilentUpdateCheck = true;
                f.runCommand(QStringLiteral("mnuerrors"));
            }
        }

        const int key = e->key();
        // Only Shift, Control and Alt take part in the comparisons below, so Meta and the keypad
        // flag never stop a match.
        const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Set again at every press, so any other key pressed between Alt's press and release
        // clears it and the Edit menu stays closed.
        m_altAlone = key == Qt::Key_Alt && (mods & ~Qt::AltModifier) == Qt::NoModifier;

        // Escape is swallowed even when the command is disabled.
        if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
            if (f.item(QStringLiteral("mnumtt"))->isEnabled())
                f.runCommand(QStringLiteral("mnumtt"));
            return true;
        }
        if (enter && mods == Qt::AltModifier) {
            f.runIfEnabled(QStringLiteral("mnuProperties"));
            return true;
        }
        // Swallowing Ctrl+Z and Ctrl+Y keeps the editor box from acting on them, so only the
        // form's History steps the text.
        if (key == Qt::Key_Z && mods == Qt::ControlModifier) {
            f.runIfEnabled(QStringLiteral("mnuundo"));
            return true;
        }
        if (key == Qt::Key_Y && mods == Qt::ControlModifier) {
            f.runIfEnabled(QStringLiteral("mnuredo"));
            return true;
        }
        if (m_altAlone)
            return true;  // the Edit menu opens when Alt is let go alone (keyRelease)
        // Space marks a new phrase unless the cboProducts line edit holds a selection of two or
        // more characters; in both cases the space is still typed.
        if (key == Qt::Key_Space && mods == Qt::NoModifier) {
            if (f.cboProducts->lineEdit() == nullptr || f.cboProducts->lineEdit()->selectedText().size() < 2)
                phraseStartsHere();
            return false;
        }
        if (enter && (mods == Qt::NoModifier || mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::AltModifier)
                      || mods == (Qt::ShiftModifier | Qt::AltModifier))) {
            phraseStartsHere();
            return false;  // the editor box types the line break, within its length limit
        }
        // The keypad comma is recognised from the unmasked modifiers, because the mask above drops
        // the keypad flag.
        if ((key == Qt::Key_Tab && mods == Qt::NoModifier)
            || (key == Qt::Key_Comma && mods == Qt::NoModifier && e->modifiers().testFlag(Qt::KeypadModifier))) {
            phraseStartsHere();
            return false;
        }
        // Ctrl+Insert writes the combo box's selected text over the editor's selection and is
        // swallowed, so the editor box does not act on the key as well.
        if (key == Qt::Key_Insert && mods == Qt::ControlModifier) {
            if (f.cboProducts->lineEdit())
                f.Text1->SetSelText(f.cboProducts->lineEdit()->selectedText());
            phraseStartsHere();
            return true;
        }
        return false;
    }

    // Opens the Edit menu at the mouse pointer only when Alt was pressed and released with nothing
    // in between.
    bool keyRelease(QKeyEvent* e)
    {
        if (e->key() == Qt::Key_Alt && m_altAlone) {
            m_altAlone = false;
            f.ShowEditPopupMenu(QCursor::pos());
            return true;
        }
        return false;
    }

    bool mouse(QEvent* event)
    {
        switch (event->type()) {
        // Mouse tracking, turned on when the filter is installed, delivers moves with no button
        // held; the cursor shape is set only when it changes.
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            const bool link = IsLinkWord(f.WordAtPoint(e->position().toPoint()));
            const Qt::CursorShape shape = link ? Qt::PointingHandCursor : Qt::IBeamCursor;
            if (f.Text1->viewport()->cursor().shape() != shape)
                f.Text1->viewport()->setCursor(shape);
            return false;
        }
        case QEvent::MouseButtonPress: {
            // A click between Alt's press and release keeps the menu from opening on the release.
            m_altAlone = false;
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::RightButton) {
                // The release below reads and clears this flag.
                m_rightPressShowedMenu = true;
                f.ShowEditPopupMenu(e->globalPosition().toPoint());
                return true;
            }
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::RightButton) {
                f.setCursor(Qt::ArrowCursor);
                // The menu of the press usually takes the release; when it
                // reaches the editor anyway, the menu is not shown twice.
                if (!std::exchange(m_rightPressShowedMenu, false))
                    f.ShowEditPopupMenu(e->globalPosition().toPoint());
                return true;
            }
            // A left click on a link word opens the text from its first marker on through
            // OpenWithShell; the release still goes on to the editor.
            if (e->button() == Qt::LeftButton) {
                f.MenuStatus();
                const QString word = f.WordAtPoint(e->position().toPoint());
                if (IsLinkWord(word))
                    OpenWithShell(LinkTarget(word));
            }
            return false;
        }
        case QEvent::MouseButtonDblClick:
            // decided after the editor has selected the word under the mouse
            QMetaObject::invokeMethod(this, [this] { doubleClicked(); }, Qt::QueuedConnection);
            return false;
        default:
            return false;
        }
    }

    void doubleClicked()
    {
        f.MenuStatus();
        // SelLength is read only after the editor's own double-click handling, so it is zero only
        // when that handling selected nothing.
        if (f.Text1->SelLength() == 0 && f.FileSaved)
            f.runIfEnabled(QStringLiteral("mnuopen"));
    }

    Form20& f;
    bool m_altAlone = false;
    bool m_rightPressShowedMenu = false;
};

void Form20::installEditorBehaviour()
{
    // Every connection below ends with this object, before the window's teardown.
    auto* events = new EditorEvents(*this);
    m_editorEvents.reset(events);

    Label11->setTextFormat(Qt::PlainText);  // a file name is shown as it is, never as markup
    connect(Text1, &EditorBox::Change, events, [this] { Text1Change(); });

    // On X11 every read of the clipboard asks its owner; the text is read once per change.
    QClipboard* clipboard = QApplication::clipboard();
    // Filled once here because dataChanged fires only on later changes; Timer1Tick copies this
    // cached text.
    m_clipboardText = clipboard->text();
    connect(clipboard, &QClipboard::dataChanged, events, [this, clipboard] { m_clipboardText = clipboard->text(); });

    Text1->installEventFilter(events);
    Text1->viewport()->installEventFilter(events);
    // Without tracking, the viewport gets moves only while a button is held, and the link cursor
    // would not follow the pointer.
    Text1->viewport()->setMouseTracking(true);
    Label11->installEventFilter(events);
    installEventFilter(events);

    setCommand(QStringLiteral("mnuundo"), [this] { Undo(); });
    setCommand(QStringLiteral("mnuredo"), [this] { Redo(); });
    // Both start disabled; a recorded change enables Undo, and an Undo that succeeds enables Redo.
    item(QStringLiteral("mnuundo"))->setEnabled(false);
    item(QStringLiteral("mnuredo"))->setEnabled(false);
}

// Blocks in QMenu::exec until the menu closes. The combo box is disabled meanwhile and gets its
// earlier state back afterwards, and the focus returns to the editor.
void Form20::ShowEditPopupMenu(const QPoint& globalPos)
{
    const bool boxEnabled = cboProducts->isEnabled();
    cboProducts->setEnabled(false);
    // drop the editor's mouse capture so that it shows no menu of its own
    const bool editorEnabled = Text1->isEnabled();
    Text1->setEnabled(false);
    Text1->setEnabled(editorEnabled);
    menu(QStringLiteral("mnuedit"))->exec(globalPos);
    cboProducts->setEnabled(boxEnabled);
    Text1->setFocus();
}

// UndoRunning is raised around SetText so that Text1Change, if the write triggers it, stops before
// recording the restored text as a new step. With nothing to undo, the item is disabled and a beep
// sounds instead.
void Form20::Undo()
{
    if (!History.CanUndo()) {
        item(QStringLiteral("mnuundo"))->setEnabled(false);
        Beep();
        return;
    }
    History.UndoRunning = true;
    const QString text = History.StepBack();
    Text1->SetText(text);
    History.UndoRunning = false;
    Text1->SetSelStart(Text1->TextLength());
    item(QStringLiteral("mnuredo"))->setEnabled(true);
}

// Steps forward under the same UndoRunning guard as Undo.
void Form20::Redo()
{
    if (!History.CanRedo()) {
        item(QStringLiteral("mnuredo"))->setEnabled(false);
        Beep();
        return;
    }
    History.UndoRunning = true;
    const QString text = History.StepForward();
    Text1->SetText(text);
    History.UndoRunning = false;
    Text1->SetSelStart(Text1->TextLength());
}

// Returns the link-class word under a viewport point, or an empty string when the editor is empty.
QString Form20::WordAtPoint(const QPoint& viewportPos) const
{
    const QString text = Text1->Text();
    if (text.isEmpty())
        return QString();
    // the character under the point, not the gap nearest to it
    const QTextCursor gap = Text1->cursorForPosition(viewportPos);
    const QTextBlock block = gap.block();
    int documentPos = gap.position();
    if (QTextLayout* layout = block.layout()) {
        const int inBlock = gap.position() - block.position();
        const QTextLine line = layout->lineForTextPosition(inBlock);
        if (line.isValid()) {
            // offset turns viewport x into the line's own x. If the gap is drawn at viewport x 104
            // and the line puts it at 100, offset is 4, and a point at x 110 is looked up at 106.
            const qreal offset = Text1->cursorRect(gap).left() - line.cursorToX(inBlock);
            documentPos = block.position() + line.xToCursor(viewportPos.x() - offset, QTextLine::CursorOnCharacter);
        }
    }
    // LinkWordAt takes a 1-based position, hence the +1.
    return LinkWordAt(text, Text1->fromDocumentPosition(documentPos) + 1);
}

// The same lookup at the mouse pointer, mapped from screen into viewport coordinates.
QString Form20::WordAtMouse() const { return WordAtPoint(Text1->viewport()->mapFromGlobal(QCursor::pos())); }
