#include "ui/shell/MainWindow.h"

#include "core/text/TextHelpers.h"
#include "core/text/SystemInfo.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/editor/EditorBox.h"
#include "ui/platform/Platform.h"
#include "ui/platform/ProgramIcon.h"
#include "ui/platform/Twips.h"
#include "ui/widgets/LabelButton.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kClientWidth = px(7290);
constexpr int kClientHeight = 300;

// The column of marks beside the editor: its frame, and where a mark's picture
// and caption sit in it.
constexpr int kMarksLeft = px(5700);
constexpr int kMarksRight = kClientWidth - 6;
constexpr int kMarkPictureX = kMarksLeft + 4;
constexpr int kMarkCaptionX = kMarkPictureX + 20;
constexpr int kMarkCaptionWidth = kMarksRight - 3 - kMarkCaptionX;
constexpr int kMarkHeight = 18;

class Canvas : public QWidget {
public:
    explicit Canvas(QWidget* parent)
        : QWidget(parent)
    {
        // Every pixel is painted here, so the window under it is not: the
        // Quick Favorites box, which follows the typing, is redrawn at every
        // key together with what lies under it.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient bg(0, 0, 0, height());
        bg.setColorAt(0, QColor(0x1b, 0x1f, 0x27));
        bg.setColorAt(1, QColor(0x05, 0x06, 0x08));
        p.fillRect(e->rect(), bg);
        // the strip, the tray and the frames lie above the Quick Favorites box
        if (e->rect().top() > px(1605) + px(1800) + 8)
            return;

        // top strip
        QLinearGradient strip(0, 0, 0, 32);
        strip.setColorAt(0, QColor(0x2c, 0x33, 0x40));
        strip.setColorAt(1, QColor(0x1e, 0x23, 0x2c));
        p.fillRect(QRect(0, 0, width(), 32), strip);
        p.setPen(QColor(0x3d, 0x8b, 0xc9));
        p.drawLine(0, 32, width(), 32);

        // the tool row sits on a light tray so that full-colour pictures read well
        QPainterPath tray;
        tray.addRoundedRect(QRectF(16, 42, width() - 32, 32), 7, 7);
        p.fillPath(tray, QColor(0xe8, 0xec, 0xf1));

        // frame of the editor and of the indicator column
        p.setPen(QPen(QColor(0x3d, 0x8b, 0xc9), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(px(450) - 3.5, px(1605) - 3.5, px(5025) + 7, px(1800) + 7), 4, 4);
        p.setPen(QPen(QColor(0x40, 0x46, 0x52), 1));
        p.drawRoundedRect(QRectF(kMarksLeft - 0.5, px(1605) - 3.5, kMarksRight - kMarksLeft, px(1800) + 7), 4, 4);
    }
};

// Hands the presses on a widget to a function and keeps them from the widget.
class PressFilter : public QObject {
public:
    PressFilter(QObject* parent, std::function<void(Qt::MouseButton)> handler)
        : QObject(parent)
        , m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        m_handler(static_cast<QMouseEvent*>(event)->button());
        return true;
    }

private:
    std::function<void(Qt::MouseButton)> m_handler;
};

// A button of the top strip or the tool row: the command it runs (null for
// none or a command wired by hand) and the menu its right button shows.
struct ButtonSpec {
    const char* objectName;
    const char* toolTip;
    const char* icon;   // theme name, "" for a drawn glyph only
    const char* glyph;  // drawn when the theme lacks the icon
    CommandId runs;
    CommandId popupMenu;
};

const ButtonSpec kWindowButtons[] = {
    {"Label8", "Favorites (F9)", "starred", "\u2605", cmd::favorites, {}},
    {"Label21", "Memory Archive (F6)", "edit-paste", "", cmd::memoryArchive, {}},
    {"Label22", "Extended Board (Ctrl+E)", "accessories-text-editor", "", cmd::extendedBoard, {}},
    {"Label23", "Velotra Keyboard (Ctrl+B)", "input-keyboard", "", cmd::keyboard, {}},
};

// From the right edge leftwards.
const ButtonSpec kRightButtons[] = {
    {"Label10", "Hide Velotra (ESC)", "go-down", "", {}, {}},
    {"Labelontop", "Always on top", "go-top", "", cmd::alwaysOnTop, {}},
    {"Labeltrans", "Transparent (Ctrl+T)", "weather-fog", "\u25D0", cmd::transparent, {}},
    {"clkworled", "Velotra Online (Shift+F1)", "web-browser", "", cmd::velotraOnline, {}},
    {"Labelhelp", "Help (F1)", "help-browser", "", cmd::viewHelp, {}},
};

const ButtonSpec kToolRow[] = {
    {"Label19", "New/Close (Ctrl+N)", "document-new", "", cmd::newClose, {}},
    {"Label18", "Open (Ctrl+O)", "document-open", "", cmd::open, {}},
    {"Label17", "Save (Ctrl+S)", "document-save", "", {}, {}},
    {"Label16", "Cut (Ctrl+X)", "edit-cut", "", cmd::cut, cmd::cutMenu},
    {"Label5", "Copy (Ctrl+C)", "edit-copy", "", cmd::copy, cmd::copyMenu},
    {"Label4", "Paste (Ctrl+V)", "edit-paste", "", cmd::paste, cmd::pasteMenu},
    {"Label3", "Delete (Del)", "edit-delete", "", cmd::deleteSelection, cmd::deleteMenu},
    {"Label2", "Find/Replace (Ctrl+F)", "edit-find-replace", "", cmd::findReplace, {}},
    {"Label7", "Correct Input to Arabic", "", "\u0639", cmd::correctToArabic, cmd::correctInputMenu},
    {"Label15", "Check Spelling (F7)", "tools-check-spelling", "", cmd::checkSpelling, {}},
    {"Label154", "Translate into Velotra (F8)", "", "3\u2190", cmd::arabicToVelotra, cmd::translateMenu},
    {"Label14", "Proper Case", "", "Aa", cmd::properCase, cmd::letterCaseMenu},
    {"Label12", "Insert Full Hijeri Date (Ctrl + F5)", "x-office-calendar", "", cmd::insertFullHijriDate, cmd::dateTimeMenu},
    {"Label1", "Calculate (F3)", "accessories-calculator", "", cmd::calculate, {}},
};

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                              | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("Form20"));
    setWindowTitle(QStringLiteral("Velotra"));
    setWindowIcon(ProgramIcon());
    buildControls();
}

LabelButton* MainWindow::addButton(const QString& objectName, const QString& toolTip, const QIcon& icon,
                                   const QPoint& pos)
{
    auto* b = new LabelButton(objectName, toolTip, icon, m_canvas);
    b->move(pos);
    m_buttons.insert(objectName, b);
    return b;
}

QLabel* MainWindow::addMark(const QString& objectName, const QString& text, const QIcon& icon, int y)
{
    auto* l = new QLabel(m_canvas);
    l->setObjectName(objectName);
    l->setToolTip(text);
    l->setAccessibleName(text);
    l->setProperty("caption", text);
    l->setTextFormat(Qt::RichText);
    l->setText(QStringLiteral("<span style='color:#d6dde6'>%1</span>").arg(text.toHtmlEscaped()));
    l->setGeometry(kMarkCaptionX, y, kMarkCaptionWidth, kMarkHeight);
    m_marks.append(l);
    auto* pic = new QLabel(l->parentWidget());
    pic->setPixmap(icon.pixmap(16, 16));
    pic->setGeometry(kMarkPictureX, y + 1, 16, 16);
    pic->setVisible(false);
    l->installEventFilter(this);  // the picture follows its label
    l->setProperty("picture", QVariant::fromValue<QObject*>(pic));
    l->setVisible(false);
    return l;
}

void MainWindow::fitMarkCaptions()
{
    // The column is narrow: the captions share the largest font, no larger than
    // the window's, in which each of them fits whole.
    QFont font = m_canvas->font();
    if (font.pointSizeF() <= 0)
        font.setPointSizeF(QFontInfo(font).pointSizeF());
    const auto fits = [this](const QFont& f) {
        for (QLabel* mark : std::as_const(m_marks)) {
            mark->setFont(f);
            if (mark->sizeHint().width() > mark->width() || mark->sizeHint().height() > mark->height())
                return false;
        }
        return true;
    };
    while (!fits(font) && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.25);
}

void MainWindow::onMarkPress(QLabel* mark, std::function<void(Qt::MouseButton)> handler)
{
    auto* filter = new PressFilter(mark, std::move(handler));
    mark->installEventFilter(filter);
    if (auto* picture = qobject_cast<QWidget*>(mark->property("picture").value<QObject*>()))
        picture->installEventFilter(filter);
}

void MainWindow::buildControls()
{
    m_canvas = new Canvas(this);
    m_canvas->setObjectName(QStringLiteral("canvas"));
    setCentralWidget(m_canvas);
    m_canvas->setFixedSize(kClientWidth, kClientHeight);

    // Window buttons of the top strip.
    int x = 8;
    const int y = 5;
    for (const ButtonSpec& b : kWindowButtons) {
        addButton(QString::fromLatin1(b.objectName), QString::fromUtf8(b.toolTip),
                  ThemeIcon(QString::fromLatin1(b.icon), QString::fromUtf8(b.glyph)), {x, y});
        x += 24;
    }
    x = kClientWidth - 8 - 22;
    for (const ButtonSpec& b : kRightButtons) {
        addButton(QString::fromLatin1(b.objectName), QString::fromUtf8(b.toolTip),
                  ThemeIcon(QString::fromLatin1(b.icon), QString::fromUtf8(b.glyph)), {x, y});
        x -= 24;
    }

    m_titleLabel = new QLabel(m_canvas);
    m_titleLabel->setObjectName(QStringLiteral("Label11"));
    MakeAccessibleButton(m_titleLabel);  // its click runs Save, Save As, Properties or Lock
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setGeometry(8 + 4 * 24 + 6, 4, kClientWidth - 2 * (8 + 5 * 24) + 12, 24);
    m_titleLabel->setStyleSheet(QStringLiteral("color:#f2f5f8; font-weight:600;"));
    m_titleLabel->setTextFormat(Qt::PlainText);  // a file name is shown as it is, never as markup
    m_titleLabel->setText(QStringLiteral("Welcome, ") + CurrentUserName());
    m_titleLabel->setCursor(Qt::PointingHandCursor);

    // The tool row.
    const int pitch = 30;
    x = (kClientWidth - (int(std::size(kToolRow)) - 1) * pitch - 22) / 2;
    const QColor ink(0x1f, 0x5f, 0x99);
    for (const ButtonSpec& t : kToolRow) {
        const QString glyph = QString::fromUtf8(t.glyph);
        const QIcon icon = *t.icon ? ThemeIcon(QString::fromLatin1(t.icon), glyph, ink) : GlyphIcon(glyph, ink);
        addButton(QString::fromLatin1(t.objectName), QString::fromUtf8(t.toolTip), icon, {x, 47});
        x += pitch;
    }

    m_insertWordLabel = new QLabel(m_canvas);
    m_insertWordLabel->setObjectName(QStringLiteral("Label26"));
    m_insertWordLabel->setAlignment(Qt::AlignCenter);
    m_insertWordLabel->setGeometry(px(450), px(1230) - 2, px(5025), 20);
    m_insertWordLabel->setStyleSheet(QStringLiteral("color:#9fd0ff; font-weight:bold;"));
    m_insertWordLabel->setCursor(Qt::PointingHandCursor);

    m_editor = new EditorBox(m_canvas);
    m_editor->setObjectName(QStringLiteral("Text1"));
    m_editor->setGeometry(px(450), px(1605), px(5025), px(1800));
    m_editor->SetMaxLength(kMaxTextLength);
    m_editor->setToolTip(QStringLiteral("Type here"));
    m_editor->setAccessibleName(QStringLiteral("Type here"));
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont editorFont(QStringLiteral("Tahoma"));
    editorFont.setPointSizeF(9.75);
    m_editor->setFont(editorFont);
    QPalette pal = m_editor->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, QColor(0x0F, 0x0F, 0x0F));
    // the selection stays visible when the box loses the focus
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    m_editor->setPalette(pal);
    m_editor->setAcceptDrops(true);

    // Marks down the column beside the editor.
    int iy = px(1605) + 2;
    m_memoryMark = addMark(QStringLiteral("Picture1"), QStringLiteral("Text in Memory"), ThemeIcon(QStringLiteral("edit-paste")), iy);
    m_onTopMark = addMark(QStringLiteral("Picture2"), QStringLiteral("Always on top"), ThemeIcon(QStringLiteral("go-top")), iy += 22);
    m_privateMark = addMark(QStringLiteral("Image2"), QStringLiteral("Private File"), ThemeIcon(QStringLiteral("changes-prevent"), QStringLiteral("P")), iy += 22);
    m_unlockMark = addMark(QStringLiteral("Image6"), QStringLiteral("Unlock (F11)"), ThemeIcon(QStringLiteral("changes-allow"), QStringLiteral("U")), iy += 22);
    m_angleUnitMark = addMark(QStringLiteral("lblDRG"), QStringLiteral("DEG"), GlyphIcon(QStringLiteral("\u00B0")), iy += 22);

    fitMarkCaptions();

    m_quickFavorites = new QComboBox(m_canvas);
    m_quickFavorites->setObjectName(QStringLiteral("cboProducts"));
    m_quickFavorites->setEditable(true);
    m_quickFavorites->setEnabled(false);
    m_quickFavorites->setToolTip(QStringLiteral("Quick Favorites (Tab)"));
    m_quickFavorites->setAccessibleName(QStringLiteral("Quick Favorites (Tab)"));
    m_quickFavorites->setGeometry(px(450), px(4020) - 4, kClientWidth - 2 * px(450), 24);

    // Tab types a tab in the editor, so Ctrl+Tab, which no command uses, takes
    // the keyboard to the picture buttons and back; Esc on a button goes back too.
    m_editor->installEventFilter(this);
    for (LabelButton* b : std::as_const(m_buttons))
        b->installEventFilter(this);

    m_editor->setFocus();
}

void MainWindow::attachCommands(CommandRegistry& commands)
{
    // the menus are in the bar now: the window takes its final, fixed size
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    setFixedSize(size());

    const auto wire = [this, &commands](const ButtonSpec& entry) {
        LabelButton* b = button(QString::fromLatin1(entry.objectName));
        if (!entry.runs.isNull()) {
            const CommandId id = entry.runs;
            connect(b, &QAbstractButton::clicked, this, [&commands, id] { commands.runFromButton(id); });
        }
        if (!entry.popupMenu.isNull()) {
            b->setPopupMenu(commands.menu(entry.popupMenu));
            connect(b, &LabelButton::rightPressed, this, [this, b](const QPoint& at) {
                // drop any mouse capture of the editor before the menu takes the mouse
                m_editor->setEnabled(false);
                m_editor->setEnabled(true);
                b->popupMenu()->exec(at);
                m_editor->setFocus();
            });
        }
    };
    for (const ButtonSpec& b : kWindowButtons)
        wire(b);
    for (const ButtonSpec& b : kRightButtons)
        wire(b);
    for (const ButtonSpec& b : kToolRow)
        wire(b);

    // Hide runs only while its menu item is enabled, and already on the press of any but the right button.
    connect(button(QStringLiteral("Label10")), &QAbstractButton::pressed, this, [&commands] {
        if (QApplication::mouseButtons() != Qt::RightButton)
            commands.runIfEnabled(cmd::hide);
    });
    // Save saves, or asks for a name when the document has none.
    connect(button(QStringLiteral("Label17")), &QAbstractButton::clicked, this, [&commands] {
        if (commands.action(cmd::save)->isEnabled())
            commands.action(cmd::save)->trigger();
        else if (commands.action(cmd::saveAs)->isEnabled())
            commands.action(cmd::saveAs)->trigger();
        else
            Beep();
    });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const bool ctrlTab = e->key() == Qt::Key_Tab && mods == Qt::ControlModifier;
        if (watched == m_editor && ctrlTab) {
            const QList<LabelButton*> buttons = m_buttons.value(QStringLiteral("Label8"))->siblingsInReadingOrder();
            if (!buttons.isEmpty())
                buttons.first()->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (qobject_cast<LabelButton*>(watched) && (ctrlTab || (e->key() == Qt::Key_Escape && mods == Qt::NoModifier))) {
            m_editor->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    // a mark's picture is shown and hidden with it
    if (auto* l = qobject_cast<QLabel*>(watched); l && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        if (auto* pic = qobject_cast<QWidget*>(l->property("picture").value<QObject*>()))
            pic->setVisible(event->type() == QEvent::Show);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    if (m_closing) {
        e->accept();
        return;
    }
    e->ignore();
    emit closeRequested();
    if (m_closing)
        e->accept();
}

void MainWindow::bringToFront()
{
    if (isMinimized() || !isVisible())
        showNormal();
    raise();
    activateWindow();
    // The request comes from another process, so this one holds no recent user
    // time and the X server would refuse it the focus: ask as the desktop's pager does.
    ForceForeground(this);
}
