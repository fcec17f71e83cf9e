/*
 * Implements the Extended Board, a top-level window that takes over the main editor's text while
 * the main window is hidden. It holds two EditorBox widgets, one unwrapped and one wrapped, and
 * only the visible one is in use; toggling wrap copies the text, caret and selection across. On
 * each activation the board reads the main window's state: the title, transparency, on-top, font
 * and text colour. Its own buttons write the shared WindowEffects flags. Its event filter handles
 * the boxes' keys and their viewports' mouse events. Closing copies the box in use back into the
 * main editor once, shows the main window and deletes the board later.
 */
#include "features/dialogs/ExtendedBoard.h"

#include "core/text/LinkWords.h"
#include "core/text/ProgramFolder.h"
#include "core/text/TextHelpers.h"
#include "ui/editor/EditorBox.h"
#include "ui/editor/EditorContext.h"
#include "ui/platform/Platform.h"
#include "ui/platform/WindowEffects.h"
#include "ui/widgets/LabelButton.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {

// The targets that the site buttons, the product button and the button labels open or show.
const QString kMakerSite = QStringLiteral("https://www.kestrum.com/");
const QString kProductPage = QStringLiteral("https://www.kestrum.com/velotra.htm");
const QString kWordWrap = QStringLiteral("Word Wrap");
const QString kWordRelease = QStringLiteral("Word Release");

// Makes one box with the length limit and the wrap mode. A horizontal scroll bar appears only when
// the box does not wrap. The viewport tracks the mouse, so moves arrive without a button pressed
// and the filter can change the cursor over link words.
EditorBox* boardBox(const QString& name, const QString& family, bool wrap, QWidget* parent)
{
    auto* box = new EditorBox(parent);
    box->setObjectName(name);
    box->SetMaxLength(kMaxTextLength);
    box->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    QFont font(family);
    font.setPointSize(12);
    box->setFont(font);
    box->viewport()->setMouseTracking(true);
    return box;
}

// The text box's contents, caret and selection length into another box.
void moveText(const EditorBox& from, EditorBox& to)
{
    // The text is set before the caret and the selection length, so those positions apply to the
    // new text.
    to.SetText(from.Text());
    to.SetSelStart(from.SelStart());
    to.SetSelLength(from.SelLength());
}

// The link characters under a point of a box's viewport.
QString linkWordAt(const EditorBox& box, const QPoint& pos)
{
    const QString text = box.Text();
    // An empty text gives an empty string without looking up any position.
    if (text.isEmpty())
        return QString();
    const QTextCursor gap = box.cursorForPosition(pos);
    int documentPos = gap.position();
    const QTextBlock block = gap.block();
    if (const QTextLayout* layout = block.layout()) {
        const int inBlock = gap.position() - block.position();
        const QTextLine line = layout->lineForTextPosition(inBlock);
        if (line.isValid()) {
            // the character under the point, not the gap nearest to it
            const qreal offset = box.cursorRect(gap).left() - line.cursorToX(inBlock);
            documentPos = block.position() + line.xToCursor(pos.x() - offset, QTextLine::CursorOnCharacter);
        }
    }
    return LinkWordAt(text, box.fromDocumentPosition(documentPos) + 1);
}

} // namespace

ExtendedBoard::ExtendedBoard(EditorContext& context)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_context(context)
{
    // Not a child of the main window: that window is hidden while the board is open.
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Velotra - Extended Board"));
    // The board uses the main window's icon.
    setWindowIcon(context.window()->windowIcon());
    setFixedSize(770, 480);  // 11550 by 7200 twips
    setMouseTracking(true);

    m_unwrapped = boardBox(QStringLiteral("Text1"), QStringLiteral("Arial"), false, this);
    m_wrapped = boardBox(QStringLiteral("Text2"), QStringLiteral("Tahoma"), true, this);
    // The board starts unwrapped; box() returns whichever of the two is visible.
    m_wrapped->hide();

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("Label11"));
    m_title->setToolTip(QStringLiteral("File Name"));
    m_title->setStyleSheet(QStringLiteral("QLabel { color: #d6dde6; font-weight: bold; }"));

    // Every button is added to m_buttons, so button() can find it by object name.
    const auto addButton = [this](const char* name, const QString& tip, const char* icon, const QString& glyph) {
        auto* button = new LabelButton(QString::fromLatin1(name), tip, ThemeIcon(QString::fromLatin1(icon), glyph), this);
        m_buttons << button;
        return button;
    };
    LabelButton* wrap = addButton("Label4", kWordWrap, "format-justify-fill", QStringLiteral("\u21B5"));
    LabelButton* trans = addButton("Labeltrans", QStringLiteral("Transparent (Ctrl+T)"), "view-reveal-symbolic",
                                   QStringLiteral("\u25D0"));
    LabelButton* onTop = addButton("Labelontop", QStringLiteral("Always on top"), "go-top", QStringLiteral("\u21A5"));
    LabelButton* help = addButton("Labelhelp", QStringLiteral("Help (F1)"), "help-browser", QStringLiteral("?"));
    LabelButton* online = addButton("Label2", QStringLiteral("Velotra Online"), "web-browser", QStringLiteral("\u2295"));
    LabelButton* site1 = addButton("Label1", QStringLiteral("Kestrum"), "go-home", QStringLiteral("K"));
    LabelButton* site3 = addButton("Label3", QStringLiteral("Kestrum"), "go-home", QStringLiteral("K"));
    LabelButton* back = addButton("Label8", QStringLiteral("Back to Velotra (ESC)"), "go-previous",
                                  QStringLiteral("\u2190"));

    auto* strip = new QHBoxLayout;
    strip->addWidget(site1);
    strip->addWidget(m_title, 1);
    // site1 is placed before the title and the others after it; the title's stretch of 1 takes the
    // spare width.
    for (LabelButton* b : {wrap, trans, onTop, help, online, site3, back})
        strip->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(strip);
    layout->addWidget(m_unwrapped, 1);
    layout->addWidget(m_wrapped, 1);

    connect(wrap, &QAbstractButton::clicked, this, &ExtendedBoard::toggleWordWrap);
    connect(trans, &QAbstractButton::clicked, this, &ExtendedBoard::toggleTransparent);
    connect(onTop, &QAbstractButton::clicked, this, &ExtendedBoard::toggleOnTop);
    connect(help, &QAbstractButton::clicked, this, [] { OpenWithShell(ProgramFolder() + QStringLiteral("/help/velotra.pdf")); });
    connect(online, &QAbstractButton::clicked, this, [] { OpenWithShell(kProductPage); });
    connect(site1, &QAbstractButton::clicked, this, [] { OpenWithShell(kMakerSite); });
    connect(site3, &QAbstractButton::clicked, this, [] { OpenWithShell(kMakerSite); });
    connect(back, &QAbstractButton::clicked, this, &QWidget::close);

    // Each box and its viewport are both filtered: the box receives the key events and its
    // viewport receives the mouse events.
    for (EditorBox* b : {m_unwrapped, m_wrapped}) {
        b->installEventFilter(this);
        b->viewport()->installEventFilter(this);
        // Every change is reported to boxChanged, which ignores the hidden box.
        connect(b, &EditorBox::Change, this, [this, b] { boxChanged(b); });
    }

    // The board starts with the main editor's text, caret and selection; activated() then copies
    // the window state.
    moveText(context.editor(), *m_unwrapped);
    activated();
}

EditorBox* ExtendedBoard::box() const { return m_wrapped->isHidden() ? m_unwrapped : m_wrapped; }

LabelButton* ExtendedBoard::button(const QString& objectName) const
{
    for (LabelButton* b : m_buttons)
        if (b->objectName() == objectName)
            return b;
    // Returns nullptr for an unknown name; the names used in this file are all made in the
    // constructor.
    return nullptr;
}

void ExtendedBoard::toggleWordWrap()
{
    // The text moves from the box in use to the other box, which is shown before the copy and
    // takes the focus.
    EditorBox* from = box();
    EditorBox* to = from == m_unwrapped ? m_wrapped : m_unwrapped;
    to->show();
    moveText(*from, *to);
    from->hide();
    to->setFocus();
    // The tip is set after the switch, so once the board wraps it reads Word Release.
    button(QStringLiteral("Label4"))->setToolTip(m_wrapped->isHidden() ? kWordWrap : kWordRelease);
}

// The flags are the main window's; its menu captions are not touched here,
// and the main window takes its state again at its next activation.
void ExtendedBoard::toggleTransparent()
{
    WindowEffects& effects = m_context.windowEffects();
    effects.setTransparent(!effects.isTransparent());
    if (effects.isTransparent())
        SetWindowOpacity(this, WindowEffects::kTransparentPercent);
    else
        ClearWindowOpacity(this);
}

void ExtendedBoard::toggleOnTop()
{
    WindowEffects& effects = m_context.windowEffects();
    effects.setOnTop(!effects.isOnTop());
    if (effects.isOnTop())
        SetTopmost(this);
    else
        SetNotTopmost(this);
}

void ExtendedBoard::activated()
{
    m_title->setText(m_context.titleCaption());
    const WindowEffects& effects = m_context.windowEffects();
    if (effects.isTransparent())
        SetWindowOpacity(this, WindowEffects::kTransparentPercent);
    else
        ClearWindowOpacity(this);
    // The topmost state is changed only when the window's flag disagrees with the shared setting.
    if (effects.isOnTop() != windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        if (effects.isOnTop())
            SetTopmost(this);
        else
            SetNotTopmost(this);
    }
    button(QStringLiteral("Label4"))->setToolTip(m_wrapped->isHidden() ? kWordWrap : kWordRelease);
    const EditorBox& main = m_context.editor();
    for (EditorBox* b : {m_unwrapped, m_wrapped}) {
        // Both boxes take the main editor's font and text colour, so the hidden box also matches
        // when it is later shown.
        b->setFont(main.font());
        QPalette palette = b->palette();
        palette.setColor(QPalette::Text, main.palette().color(QPalette::Text));
        b->setPalette(palette);
    }
}

void ExtendedBoard::boxChanged(EditorBox* changed)
{
    // The box in use is kept safe whatever the document's state.
    if (changed != box())
        return;
    const QString text = changed->Text();
    // An empty text is not written, so clearing the box keeps the last autosave.
    if (!text.isEmpty())
        m_context.writeAutosave(text);
}

bool ExtendedBoard::boardKey(QKeyEvent* e)
{
    // Other modifier bits, such as the keypad bit, are dropped so that the exact comparisons below
    // can match.
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = e->key();
    if (key == Qt::Key_A && mods == Qt::ControlModifier) {
        box()->SetSelStart(0);
        box()->SetSelLength(box()->TextLength());
        return true;
    }
    // Esc, Ctrl+E and Shift+Alt+F4 close the board, while Ctrl+Shift+F4 below toggles
    // transparency.
    if ((key == Qt::Key_Escape && mods == Qt::NoModifier) || (key == Qt::Key_E && mods == Qt::ControlModifier)
        || (key == Qt::Key_F4 && mods == (Qt::ShiftModifier | Qt::AltModifier))) {
        close();
        return true;
    }
    if (key == Qt::Key_F1 && mods == Qt::NoModifier) {
        OpenWithShell(ProgramFolder() + QStringLiteral("/help/velotra.pdf"));
        return true;
    }
    if (key == Qt::Key_F4 && mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        toggleTransparent();
        return true;
    }
    return false;
}

bool ExtendedBoard::eventFilter(QObject* watched, QEvent* event)
{
    for (EditorBox* b : {m_unwrapped, m_wrapped}) {
        if (watched == b) {
            if (event->type() == QEvent::ShortcutOverride) {
                // the board's keys win over the box's own (Ctrl+A, Ctrl+E)
                auto* e = static_cast<QKeyEvent*>(event);
                // Accepting the ShortcutOverride claims the key for the box, so it comes back as a
                // KeyPress that the branch below passes to boardKey.
                const bool ctrlOnly = (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
                if (ctrlOnly && (e->key() == Qt::Key_A || e->key() == Qt::Key_E))
                    e->accept();
                return false;
            }
            // Any other key is the box's own; the box with the focus is the one in use.
            if (event->type() == QEvent::KeyPress && boardKey(static_cast<QKeyEvent*>(event))) {
                // A key that closed the board has already set m_returned, and then the focus is
                // not put back into a box of a board that is closing.
                if (!m_returned)
                    box()->setFocus();
                return true;
            }
            return false;
        }
        if (watched == b->viewport())
            return boxMouse(b, event);
    }
    return QWidget::eventFilter(watched, event);
}

bool ExtendedBoard::boxMouse(EditorBox* b, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto* e = static_cast<QMouseEvent*>(event);
        const bool link = IsLinkWord(linkWordAt(*b, e->position().toPoint()));
        const Qt::CursorShape shape = link ? Qt::PointingHandCursor : Qt::IBeamCursor;
        // The cursor is replaced only when its shape changes.
        if (b->viewport()->cursor().shape() != shape)
            b->viewport()->setCursor(shape);
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            const QString word = linkWordAt(*b, e->position().toPoint());
            if (IsLinkWord(word))
                OpenWithShell(LinkTarget(word));
        }
        // Returning false lets the box still handle the click, for example by placing the caret.
        return false;
    }
    case QEvent::MouseButtonDblClick:
        // A double-click on an empty box closes the board; on text, it reaches the box as usual.
        if (b->TextLength() == 0) {
            close();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool ExtendedBoard::event(QEvent* e)
{
    // Every activation copies the main window's state to the board again.
    if (e->type() == QEvent::WindowActivate)
        activated();
    // Keys that reach the board itself rather than a box also go through boardKey.
    if (e->type() == QEvent::KeyPress && boardKey(static_cast<QKeyEvent*>(e)))
        return true;
    return QWidget::event(e);
}

void ExtendedBoard::closeEvent(QCloseEvent* e)
{
    // The text goes back before the close is accepted. deleteLater frees the board after its event
    // handling ends, and DialogWindows' QPointer then turns null.
    returnText();
    e->accept();
    deleteLater();
}

void ExtendedBoard::returnText()
{
    // exchange returns the old flag, so a second call returns early and the text goes back only
    // once.
    if (std::exchange(m_returned, true))
        return;
    QWidget* main = m_context.window();
    main->show();
    main->raise();
    main->activateWindow();
    EditorBox& editor = m_context.editor();
    // The text, caret and selection come from whichever box is visible.
    moveText(*box(), editor);
    editor.setFocus();
}

void ExtendedBoard::mousePressEvent(QMouseEvent* e)
{
    setCursor(Qt::ClosedHandCursor);
    // Stores the distance from the window's origin to the press point. For example, a press at
    // (500,300) with the window at (400,250) gives (100,50); dragging to (520,310) then moves the
    // window to (420,260).
    m_pressOffset = e->globalPosition().toPoint() - pos();
}

void ExtendedBoard::mouseMoveEvent(QMouseEvent* e)
{
    if (e->buttons() & Qt::LeftButton)
        move(e->globalPosition().toPoint() - m_pressOffset);
    // Mouse tracking delivers moves without a button, so the on-top button's tip is refreshed
    // whenever the pointer moves over the board.
    button(QStringLiteral("Labelontop"))
        ->setToolTip(m_context.windowEffects().isOnTop() ? QStringLiteral("Not on top") : QStringLiteral("Always on top"));
}

void ExtendedBoard::mouseReleaseEvent(QMouseEvent*) { setCursor(Qt::OpenHandCursor); }

// A double-click on the board's background closes it, the same as Esc.
void ExtendedBoard::mouseDoubleClickEvent(QMouseEvent*) { close(); }

void ExtendedBoard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A vertical gradient from dark grey at the top to black at the bottom.
    QLinearGradient gradient(rect().topLeft(), rect().bottomLeft());
    gradient.setColorAt(0, QColor(0x20, 0x24, 0x2a));
    gradient.setColorAt(1, Qt::black);
    painter.fillRect(rect(), gradient);
}
