/*
 * Provides the shared frame for small tool windows that show one list of sentences. It lays out,
 * in twips converted by px, a list with an optional read-only viewer to its right. Key presses on
 * the window, the list, its viewport and the viewer all pass through the virtual key with
 * modifiers reduced to Shift, Control and Alt. The window is moved by dragging its body, hides on
 * a double-click, and paints its own gradient background.
 */
#include "features/memory/ListWindow.h"

#include "ui/platform/Twips.h"
#include "ui/widgets/LabelButton.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>

namespace {
// Positions and sizes in twips. The narrow list leaves room for the viewer at 2250 twips.
constexpr int kListTop = 1110;
constexpr int kListLeft = 150;
constexpr int kNarrowList = 2085;
constexpr int kWideList = 5235;
constexpr int kListHeight = 1710;

// Entries are dragged out as plain text.
class TextDragList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        // A drag carries only the first dragged item's text.
        auto* data = new QMimeData;
        if (!items.isEmpty())
            data->setText(items.first()->text());
        return data;
    }
};
} // namespace

ListWindow::ListWindow(const QString& objectName, const QString& caption, const QString& countWord, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_countWord(countWord)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setFixedSize(px(5550), px(3000) - 20);  // the caption bar is the window manager's

    m_list = new TextDragList(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setGeometry(px(kListLeft), px(kListTop) - 20, px(kWideList), px(kListHeight));
    // Tracking lets mouse moves without a pressed button reach the viewport filter that refreshes
    // the tooltip.
    m_list->setMouseTracking(true);
    m_list->setDragEnabled(true);
    m_list->setDragDropMode(QAbstractItemView::DragOnly);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Filters on the list, its viewport and the viewer route their key presses to key.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    // While shown, the viewer follows the current row.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] {
        if (viewerShown())
            showSelectedInViewer();
    });

    m_viewer = new QPlainTextEdit(this);
    m_viewer->setObjectName(QStringLiteral("Text1"));
    m_viewer->setReadOnly(true);
    m_viewer->setGeometry(px(2250), px(kListTop) - 20, px(3135), px(1695));
    m_viewer->setFont(QFont(QStringLiteral("Tahoma"), 10));
    m_viewer->setAccessibleName(QStringLiteral("Sentences Viewer"));
    m_viewer->hide();
    m_viewer->installEventFilter(this);
}

LabelButton* ListWindow::addButton(const QString& objectName, const QString& toolTip, const QString& icon,
                                   const QString& glyph, int twipsX)
{
    auto* b = new LabelButton(objectName, toolTip, ThemeIcon(icon, glyph), this);
    // Buttons sit in one row at 450 twips, raised by 16 pixels.
    b->move(px(twipsX), px(450) - 16);
    return b;
}

LabelButton* ListWindow::button(const QString& objectName) const
{
    return findChild<LabelButton*>(objectName, Qt::FindDirectChildrenOnly);
}

QString ListWindow::selectedEntry() const
{
    const QListWidgetItem* item = m_list->currentItem();
    // A current item that is not selected counts as no selection.
    return item && item->isSelected() ? item->text() : QString();
}

bool ListWindow::viewerShown() const { return !m_viewer->isHidden(); }

void ListWindow::showSelectedInViewer() { m_viewer->setPlainText(selectedEntry()); }

void ListWindow::toggleViewer()
{
    if (viewerShown()) {
        m_viewer->clear();
        // Hiding the viewer widens the list back to the full width. Showing it narrows the list to
        // make room.
        m_list->resize(px(kWideList), m_list->height());
        m_viewer->hide();
    } else {
        m_list->resize(px(kNarrowList), m_list->height());
        m_viewer->show();
        showSelectedInViewer();
    }
}

void ListWindow::updateListToolTip()
{
    // For example, " 12 Sentences, " followed by the selected text.
    m_list->setToolTip(u' ' + QString::number(m_list->count()) + u' ' + m_countWord + QStringLiteral(", ")
                       + selectedEntry());
}

bool ListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        // Whatever key returns decides whether the event stops here.
        return key(e->key(), e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), watched);
    }
    if (watched == m_list->viewport() && event->type() == QEvent::MouseMove)
        updateListToolTip();
    return QWidget::eventFilter(watched, event);
}

void ListWindow::keyPressEvent(QKeyEvent* e)
{
    if (!key(e->key(), e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), this))
        QWidget::keyPressEvent(e);
}

void ListWindow::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    // Keeps the offset between the pointer and the window's corner so the window does not jump
    // while being dragged.
    m_pressOffset = e->globalPosition().toPoint() - pos();
    setCursor(Qt::ClosedHandCursor);
}

void ListWindow::mouseMoveEvent(QMouseEvent* e)
{
    // Moves only while the left button is still held after a press on the window's body.
    if (m_dragging && (e->buttons() & Qt::LeftButton))
        move(e->globalPosition().toPoint() - m_pressOffset);
}

void ListWindow::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
    setCursor(Qt::OpenHandCursor);
}

void ListWindow::mouseDoubleClickEvent(QMouseEvent*) { hide(); }

void ListWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A vertical gradient from the lighter top colour to the darker bottom colour.
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x2b, 0x3a, 0x4f));
    g.setColorAt(1, QColor(0x14, 0x1c, 0x28));
    p.fillRect(rect(), g);
}
