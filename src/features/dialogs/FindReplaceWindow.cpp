/*
 * A modeless search window over the main editor: two text boxes and three check boxes feed the
 * Find, Replace and Replace All buttons, which all work on the context's EditorBox. Find builds a
 * SearchRequest from the Find Previous and Match Case boxes and from m_point, selects the hit and
 * sets m_hitBefore; Replace runs Find first when nothing is selected; Replace All rewrites the
 * whole text or only the selection in one write. Both m_point and m_hitBefore live as long as the
 * window does. reject deletes the window, so the next one opened starts with fresh state.
 */
#include "features/dialogs/FindReplaceWindow.h"

#include "ui/editor/EditorBox.h"
#include "ui/editor/EditorContext.h"
#include "ui/platform/Platform.h"
#include "ui/widgets/LabelButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kMaxBoxLength = 16000;
const QString kTitle = QStringLiteral("Find and Replace");
const QString kTypeHere = QStringLiteral("Type here");

// Builds one of the two search boxes. It has a fixed height with a vertical scroll bar and no
// horizontal one. Tab moves the focus on instead of typing a tab into the box.
EditorBox* searchBox(const QString& name, QWidget* parent)
{
    auto* box = new EditorBox(parent);
    box->setObjectName(name);
    box->SetMaxLength(kMaxBoxLength);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setFixedHeight(54);
    box->setTabChangesFocus(true);
    box->setToolTip(kTypeHere);
    // The tip invites typing while the box is empty and goes once it holds text.
    QObject::connect(box, &EditorBox::Change, box,
                     [box] { box->setToolTip(box->TextLength() == 0 ? kTypeHere : QString()); });
    return box;
}

// The caption also serves as the tooltip, so a caption cut short by the layout can still be read
// in full.
QCheckBox* checkBox(const QString& name, const QString& caption, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setToolTip(caption);
    return box;
}

} // namespace

// The parent is the context's window, and setModal(false) leaves the editor taking input while the
// window is open.
FindReplaceWindow::FindReplaceWindow(EditorContext& context)
    : QDialog(context.window(), Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
{
    setObjectName(QStringLiteral("Formfind"));
    setWindowTitle(QStringLiteral(" Find and Replace"));
    setModal(false);

    m_findWhat = searchBox(QStringLiteral("Text1"), this);
    m_replaceWith = searchBox(QStringLiteral("Text2"), this);
    m_matchCase = checkBox(QStringLiteral("Check1"), QStringLiteral("Match Case"), this);
    m_findPrevious = checkBox(QStringLiteral("Check2"), QStringLiteral("Find Previous"), this);
    m_inSelection = checkBox(QStringLiteral("Check3"), QStringLiteral("Replace all in selected only"), this);

    m_find = new LabelButton(QStringLiteral("Label1"), QStringLiteral("Find"),
                             ThemeIcon(QStringLiteral("edit-find"), QStringLiteral("\u2315"), Qt::darkBlue), this);
    m_replace = new LabelButton(QStringLiteral("Label3"), QStringLiteral("Replace"),
                                ThemeIcon(QStringLiteral("edit-find-replace"), QStringLiteral("\u21C4"), Qt::darkBlue),
                                this);
    m_replaceAll = new LabelButton(QStringLiteral("Label4"), QStringLiteral("Replace All"),
                                   ThemeIcon(QStringLiteral("edit-select-all"), QStringLiteral("\u21C9"), Qt::darkBlue),
                                   this);
    m_cancel = new LabelButton(QStringLiteral("Label5"), QStringLiteral("Cancel"),
                               ThemeIcon(QStringLiteral("dialog-cancel"), QStringLiteral("\u2717"), Qt::darkRed), this);

    auto* findLabel = new QLabel(QStringLiteral("Find what:"), this);
    auto* replaceLabel = new QLabel(QStringLiteral("Replace with:"), this);
    // The buddies tie each label to the box it names, so giving focus to the label lands in that
    // box.
    findLabel->setBuddy(m_findWhat);
    replaceLabel->setBuddy(m_replaceWith);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_find);
    buttons->addWidget(m_replace);
    buttons->addWidget(m_replaceAll);
    buttons->addStretch();
    buttons->addWidget(m_cancel);

    auto* checks = new QHBoxLayout;
    checks->addWidget(m_matchCase);
    checks->addWidget(m_findPrevious);
    checks->addStretch();

    auto* boxes = new QVBoxLayout;
    boxes->addWidget(findLabel);
    boxes->addWidget(m_findWhat);
    boxes->addLayout(checks);
    boxes->addWidget(replaceLabel);
    boxes->addWidget(m_replaceWith);
    boxes->addWidget(m_inSelection);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(boxes, 1);
    layout->addLayout(buttons);
    // The layout places the controls inside a size that never changes: the boxes column takes the
    // spare width and the buttons keep their own.
    setFixedSize(360, 230);

    connect(m_find, &QAbstractButton::clicked, this, &FindReplaceWindow::find);
    connect(m_replace, &QAbstractButton::clicked, this, &FindReplaceWindow::replace);
    connect(m_replaceAll, &QAbstractButton::clicked, this, &FindReplaceWindow::replaceAll);
    // Cancel goes through the overridden reject, which also destroys the window.
    connect(m_cancel, &QAbstractButton::clicked, this, &FindReplaceWindow::reject);
}

void FindReplaceWindow::takeSelection()
{
    // An empty selection leaves the box empty. Selecting all of the box's text lets the first key
    // typed replace it.
    m_findWhat->SetText(m_context.editor().SelText());
    m_findWhat->selectAll();
    m_findWhat->setFocus();
}

// Sets the busy cursor for the whole search and moves focus to the editor before reading its
// caret. On a hit the hit is selected; on none a message box is shown and the selection stays
// where it was.
bool FindReplaceWindow::findString(const QString& what)
{
    BusyCursor busy;
    EditorBox& editor = m_context.editor();
    editor.setFocus();
    // m_point turns the caret position into the search start.
    const SearchRequest request{what,
                                m_findPrevious->isChecked() ? SearchDirection::Backward : SearchDirection::Forward,
                                m_matchCase->isChecked(), m_point.from(editor.SelStart())};
    // A negative result means no hit. Otherwise it is the index of the hit in the editor's text.
    const int hit = FindInText(editor.Text(), request);
    if (hit >= 0) {
        editor.SetSelStart(hit);
        // The selection is as long as the search text, so with Match Case off it covers the hit as
        // the text spells it.
        editor.SetSelLength(int(what.size()));
    } else {
        MsgBox(QStringLiteral("Cannot FIND \"%1\"").arg(what), kTitle, QMessageBox::Information);
    }
    // The caret is recorded after both outcomes, so m_point always knows where the last search
    // left off.
    m_point.searched(editor.SelStart());
    return hit >= 0;
}

// An empty Find what box only beeps.
void FindReplaceWindow::find()
{
    const QString what = m_findWhat->Text();
    if (what.isEmpty()) {
        Beep();
        return;
    }
    EditorBox& editor = m_context.editor();
    // One on from the start of the last hit: overlapping occurrences are found too.
    if (m_hitBefore)
        editor.SetSelStart(editor.SelStart() + 1);
    // A miss also beeps, after findString's message. m_hitBefore is never cleared, so from the
    // first hit on every Find steps on by one.
    if (findString(what)) {
        m_hitBefore = true;
        editor.setFocus();
    } else {
        Beep();
    }
}

// Nothing happens unless Find what holds text.
void FindReplaceWindow::replace()
{
    if (m_findWhat->TextLength() == 0) {
        Beep();
        return;
    }
    EditorBox& editor = m_context.editor();
    // With nothing selected, Find selects the next hit. When it finds none, the selection stays
    // empty and the branch below beeps.
    if (editor.SelLength() == 0)
        find();
    // Whatever is selected is replaced, also a selection the user made.
    if (editor.SelLength() != 0) {
        editor.SetSelText(m_replaceWith->Text());
        editor.setFocus();
    } else {
        Beep();
    }
}

// An empty Find what box only beeps. Each write below happens only when ReplaceEvery counts at
// least one occurrence, so a search with no hits leaves the editor untouched and adds no change
// step.
void FindReplaceWindow::replaceAll()
{
    const QString what = m_findWhat->Text();
    if (what.isEmpty()) {
        Beep();
        return;
    }
    BusyCursor busy;
    EditorBox& editor = m_context.editor();
    // Made on the string and written to the editor once: one change, one undo
    // step, whatever the number of occurrences.
    if (m_inSelection->isChecked()) {
        // With In selection checked but nothing selected, nothing is replaced and the text is left
        // as it is.
        if (editor.SelLength() != 0) {
            const Replaced replaced = ReplaceEvery(editor.SelText(), what, m_replaceWith->Text());
            if (replaced.count != 0)
                editor.SetSelText(replaced.text);
        }
    } else {
        const Replaced replaced = ReplaceEvery(editor.Text(), what, m_replaceWith->Text());
        if (replaced.count != 0)
            editor.SetText(replaced.text);
    }
    editor.setFocus();
}

// Hides the window, gives focus back to the editor and schedules deletion. deleteLater lets the
// button's clicked signal finish before the window and its children go.
void FindReplaceWindow::reject()
{
    QDialog::reject();
    m_context.editor().setFocus();
    deleteLater();
}

// A double-click on the window's background closes it only when both boxes are empty. Otherwise it
// gets the default handling.
void FindReplaceWindow::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (m_findWhat->TextLength() == 0 && m_replaceWith->TextLength() == 0)
        reject();
    else
        QDialog::mouseDoubleClickEvent(e);
}

// The whole client area is filled with a two-stop diagonal gradient from the top-left to the
// bottom-right corner, and the base paint is not called.
void FindReplaceWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, QColor(0xF4, 0xEC, 0xD8));
    gradient.setColorAt(1, QColor(0xD9, 0xC3, 0x9A));
    painter.fillRect(rect(), gradient);
}
