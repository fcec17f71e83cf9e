/*
 * Builds the main window and routes user actions through named commands. The constructor makes the
 * command registry and menu bar first, then the painted canvas with its tool buttons, indicators,
 * editor box and Quick Favorites box, then connects commands, a 250 ms timer and the settings and
 * autosave reporters. Buttons, popup menus and the close box reach behaviour only by command name,
 * through setCommand, runCommand and runIfEnabled. Load runs once after construction. ExitCommand
 * and closeEvent share the m_ending flag to decide when the window may really close. MainWindow()
 * reaches the window through a file-level pointer.
 */
#include "ui/shell/Form20.h"

#include "ui/editor/EditorBox.h"
#include "ui/widgets/LabelButton.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/platform/Platform.h"
#include "core/settings/SettingsStore.h"
#include "core/text/allMod.h"
#include "ui/shell/AppCommands.h"
#include "features/docs/DocumentCommands.h"
#include "ui/shell/Settings.h"
#include "ui/shell/Tray.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextBlock>

namespace {

// Set by the constructor and cleared by the destructor only while it still points at the window
// being destroyed.
Form20* gMainWindow = nullptr;

// Twips of the original layout to pixels at 96 dpi.
constexpr int px(int twips) { return twips / 15; }

constexpr int kClientWidth = px(7290);
// Given in pixels, not twips, so it is not passed through px.
constexpr int kClientHeight = 300;

class Canvas : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Draws the whole background the controls sit on: a dark gradient, a 32 px top strip with a
    // blue rule under it, a light rounded tray behind the tool row (y 42 to 74, where the buttons
    // are placed at y 47) and frames around the editor and the indicator column.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient bg(0, 0, 0, height());
        bg.setColorAt(0, QColor(0x1b, 0x1f, 0x27));
        bg.setColorAt(1, QColor(0x05, 0x06, 0x08));
        p.fillRect(rect(), bg);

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
        // The frame lies 3.5 px outside the editor's rectangle (30, 107, 335 by 120); the half
        // pixel puts the 1 px pen on whole pixels.
        p.drawRoundedRect(QRectF(px(450) - 3.5, px(1605) - 3.5, px(5025) + 7, px(1800) + 7), 4, 4);
        p.setPen(QPen(QColor(0x40, 0x46, 0x52), 1));
        p.drawRoundedRect(QRectF(px(5700) - 0.5, px(1605) - 3.5, width() - px(5700) - 16, px(1800) + 7), 4, 4);
    }
};

// Hands the presses on a widget to a function and keeps them from the widget.
class PressFilter : public QObject {
public:
    // The filter is a child of its parent, so it is deleted with the indicator it serves.
    PressFilter(QObject* parent, std::function<void(Qt::MouseButton)> handler)
        : QObject(parent)
        , m_handler(std::move(handler))
    {
    }

protected:
    // Only a press is consumed, so the widget never sees it; releases, double-clicks, Show and
    // Hide all pass on.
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

} // namespace

Form20* MainWindow() { return gMainWindow; }

Form20::Form20(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                              | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    // Set first, so code reached from the steps below can already find the window through
    // MainWindow().
    gMainWindow = this;
    setObjectName(QStringLiteral("Form20"));
    setWindowTitle(QStringLiteral("Velotra"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/velotra.svg")));
    // Menus come before the controls because addButton looks up popup menus and the Save button
    // looks up items in m_commands.
    buildMenus();
    buildControls();
    installOwnCommands();
    // Feature commands are connected after the controls exist, and the editor behaviour is
    // installed last.
    installAllCommands(*this);
    installEditorBehaviour();

    // Timer1Tick runs every 250 ms for the window's whole life.
    Timer1.setInterval(250);
    connect(&Timer1, &QTimer::timeout, this, &Form20::Timer1Tick);
    Timer1.start();

    SetSettingsMessageHandler([](const QString& message) {
        MsgBox(message, QStringLiteral("Velotra"), QMessageBox::Warning);
    });
    // The writer may report from another thread; queuing with this window as context runs
    // AutosaveWritten on the window's thread and drops the call if the window is gone.
    m_autosave.SetResultHandler([this](bool ok, const QString& path, const QString& reason) {
        QMetaObject::invokeMethod(this, [this, ok, path, reason] { AutosaveWritten(ok, path, reason); },
                                  Qt::QueuedConnection);
    });
}

Form20::~Form20()
{
    SetSettingsMessageHandler([](const QString& message) {
        MsgBox(message, QStringLiteral("Velotra"), QMessageBox::Warning);
    });
    m_autosave.SetResultHandler(nullptr);  // the writer outlives this body; nothing may be queued to a dying window
    if (gMainWindow == this)
        gMainWindow = nullptr;
}

void Form20::buildMenus()
{
    m_commands = new CommandRegistry(this, menuBar());
    // Text1 does not exist yet while buildMenus runs, so a signal before buildControls must be
    // skipped.
    connect(m_commands, &CommandRegistry::shortcutsChanged, this, [this] {
        // a key of a defined command belongs to the menu, not to the editor box
        if (Text1)
            Text1->SetReservedShortcuts(m_commands->definedShortcuts());
    });
    // The recent-file items stay hidden, and the submenu and Clear disabled, until Load calls
    // GetRecentFiles.
    for (CommandId id : cmd::recentFiles)
        m_commands->action(id)->setVisible(false);
    m_commands->action(cmd::recentFilesSeparator)->setVisible(false);
    m_commands->action(cmd::openRecentMenu)->setEnabled(false);
    m_commands->action(cmd::clearRecent)->setEnabled(false);
}

QAction* Form20::item(const QString& name) const { return m_commands->action(name); }

QMenu* Form20::menu(const QString& name) const { return m_commands->menu(CommandId(qPrintable(name))); }

QStringList Form20::itemNames() const { return m_commands->names(); }

LabelButton* Form20::button(const QString& name) const { return m_buttons.value(name); }

// Calling it again for a name replaces the handler instead of defining the command twice. The
// Latin-1 bytes are kept in a local so the pointer given to CommandId stays valid through define
// and replaceHandler.
void Form20::setCommand(const QString& name, std::function<void()> handler)
{
    const QByteArray latin = name.toLatin1();
    const CommandId id(latin.constData());
    if (m_commands->isDefined(id))
        m_commands->replaceHandler(id, std::move(handler));
    else
        m_commands->define(id, std::move(handler));
}

void Form20::runCommand(const QString& name) { m_commands->run(CommandId(qPrintable(name))); }

void Form20::runIfEnabled(const QString& name) { m_commands->runIfEnabled(CommandId(qPrintable(name))); }

// The button is a child of the canvas and is registered by name; a second button with the same
// name takes the name's entry in m_buttons.
LabelButton* Form20::addButton(const QString& name, const QString& toolTip, const QIcon& icon, const QPoint& pos,
                               const QString& runs, const QString& popupMenu)
{
    auto* b = new LabelButton(name, toolTip, icon, m_canvas);
    b->move(pos);
    m_buttons.insert(name, b);
    if (!runs.isEmpty()) {
        // A tool button runs its command even when the menu item is disabled;
        // the command copes with an empty editor or selection.
        connect(b, &QAbstractButton::clicked, this, [this, runs] { runCommand(runs); });
    }
    if (!popupMenu.isEmpty()) {
        b->SetPopupMenu(menu(popupMenu));
        connect(b, &LabelButton::rightPressed, this, [this, b](const QPoint& at) {
            // drop any mouse capture of the editor before the menu takes the mouse
            Text1->setEnabled(false);
            Text1->setEnabled(true);
            b->PopupMenu()->exec(at);
            // After the menu closes, typing goes back to the editor.
            Text1->setFocus();
        });
    }
    return b;
}

// The picture is a sibling widget, not part of the label; the label holds it in its "picture"
// property and eventFilter shows and hides it with the label. Both start hidden.
QLabel* Form20::addIndicator(const QString& name, const QString& text, const QIcon& icon, int y)
{
    auto* l = new QLabel(m_canvas);
    l->setObjectName(name);
    l->setToolTip(text);
    l->setAccessibleName(text);
    l->setTextFormat(Qt::RichText);
    l->setText(QStringLiteral("<span style='color:#d6dde6'>%1</span>").arg(text.toHtmlEscaped()));
    // The window is already at its fixed width here, so width() is 486 and the label spans x 406
    // for 66 px; the picture sits at x 386.
    l->setGeometry(px(5700) + 26, y, width() - px(5700) - 40, 18);
    auto* pic = new QLabel(l->parentWidget());
    pic->setPixmap(icon.pixmap(16, 16));
    pic->setGeometry(px(5700) + 6, y + 1, 16, 16);
    pic->setVisible(false);
    l->installEventFilter(this);  // the picture follows its label
    l->setProperty("picture", QVariant::fromValue<QObject*>(pic));
    l->setVisible(false);
    return l;
}

// One filter is installed on both the label and its picture, so a press on either calls handler
// once and neither widget receives it.
void Form20::onIndicatorPress(QLabel* indicator, std::function<void(Qt::MouseButton)> handler)
{
    auto* filter = new PressFilter(indicator, std::move(handler));
    indicator->installEventFilter(filter);
    if (auto* picture = qobject_cast<QWidget*>(indicator->property("picture").value<QObject*>()))
        picture->installEventFilter(filter);
}

// Every control is laid out at a fixed position on the fixed-size canvas, with editor and Quick
// Favorites geometry taken from twip values through px.
void Form20::buildControls()
{
    m_canvas = new Canvas(this);
    m_canvas->setObjectName(QStringLiteral("canvas"));
    setCentralWidget(m_canvas);
    m_canvas->setFixedSize(kClientWidth, kClientHeight);
    // The window height adds the menu bar to the canvas height, and setFixedSize then keeps the
    // user from resizing it.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    setFixedSize(size());

    // Window buttons of the top strip.
    int x = 8;
    const int y = 5;
    addButton(QStringLiteral("Label8"), QStringLiteral("Favorites (F9)"), ThemeIcon(QStringLiteral("starred"), QStringLiteral("\u2605")), {x, y}, QStringLiteral("mnufaf"));
    addButton(QStringLiteral("Label21"), QStringLiteral("Memory Archive (F6)"), ThemeIcon(QStringLiteral("edit-paste")), {x += 24, y}, QStringLiteral("mnumsen"));
    addButton(QStringLiteral("Label22"), QStringLiteral("Extended Board (Ctrl+E)"), ThemeIcon(QStringLiteral("accessories-text-editor")), {x += 24, y}, QStringLiteral("mnuexttxt"));
    addButton(QStringLiteral("Label23"), QStringLiteral("Velotra Keyboard (Ctrl+B)"), ThemeIcon(QStringLiteral("input-keyboard")), {x += 24, y}, QStringLiteral("mnukeyboard"));

    // The right-hand buttons are laid out from the right edge leftwards, 24 px apart: x 456, 432,
    // 408, 384, 360.
    x = kClientWidth - 8 - 22;
    LabelButton* hide = addButton(QStringLiteral("Label10"), QStringLiteral("Hide Velotra (ESC)"), ThemeIcon(QStringLiteral("go-down")), {x, y}, QString());
    addButton(QStringLiteral("Labelontop"), QStringLiteral("Always on top"), ThemeIcon(QStringLiteral("go-top")), {x -= 24, y}, QStringLiteral("mnuaot"));
    addButton(QStringLiteral("Labeltrans"), QStringLiteral("Transparent (Ctrl+T)"), ThemeIcon(QStringLiteral("weather-fog"), QStringLiteral("\u25D0")), {x -= 24, y}, QStringLiteral("mnutrans"));
    addButton(QStringLiteral("clkworled"), QStringLiteral("Velotra Online (Shift+F1)"), ThemeIcon(QStringLiteral("web-browser")), {x -= 24, y}, QStringLiteral("mnuminiphp"));
    addButton(QStringLiteral("Labelhelp"), QStringLiteral("Help (F1)"), ThemeIcon(QStringLiteral("help-browser")), {x -= 24, y}, QStringLiteral("mnuhelpe"));
    // Hide runs only while its menu item is enabled, and already on the press of any but the right button.
    connect(hide, &QAbstractButton::pressed, this, [this] {
        if (QApplication::mouseButtons() != Qt::RightButton)
            runIfEnabled(QStringLiteral("mnumtt"));
    });

    Label11 = new QLabel(m_canvas);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setAlignment(Qt::AlignCenter);
    // The title fills the gap between the two button groups: x 110 to 352, which ends before the
    // leftmost right-hand button at 360.
    Label11->setGeometry(8 + 4 * 24 + 6, 4, kClientWidth - 2 * (8 + 5 * 24) + 12, 24);
    Label11->setStyleSheet(QStringLiteral("color:#f2f5f8; font-weight:600;"));
    Label11->setText(QStringLiteral("Welcome, ") + CurrentUserName());
    Label11->setCursor(Qt::PointingHandCursor);

    // The tool row.
    struct Tool {
        const char* name;
        const char* tip;
        const char* icon;
        const char* glyph;
        const char* runs;
        const char* popup;
    };
    static const Tool tools[] = {
        {"Label19", "New/Close (Ctrl+N)", "document-new", "", "mnunew", ""},
        {"Label18", "Open (Ctrl+O)", "document-open", "", "mnuopen", ""},
        {"Label17", "Save (Ctrl+S)", "document-save", "", "", ""},
        {"Label16", "Cut (Ctrl+X)", "edit-cut", "", "mnucut", "mnucutmnu"},
        {"Label5", "Copy (Ctrl+C)", "edit-copy", "", "mnucopy", "mnucoy"},
        {"Label4", "Paste (Ctrl+V)", "edit-paste", "", "mnupaste", "xzfsZ"},
        {"Label3", "Delete (Del)", "edit-delete", "", "mnudelete", "mnsdel"},
        {"Label2", "Find/Replace (Ctrl+F)", "edit-find-replace", "", "mnfind", ""},
        {"Label7", "Correct Input to Arabic", "", "\u0639", "", "mnucor"},
        {"Label15", "Check Spelling (F7)", "tools-check-spelling", "", "mnushk", ""},
        {"Label154", "Translate into Velotra (F8)", "", "3\u2190", "", "mnuclet"},
        {"Label14", "Proper Case", "", "Aa", "mnuProper", "mnulcs"},
        {"Label12", "Insert Full Hijeri Date (Ctrl + F5)", "x-office-calendar", "", "mnuhijjery", "mnudatetime"},
        {"Label1", "Calculate (F3)", "accessories-calculator", "", "sdsad", ""},
    };
    const int pitch = 30;
    // Centres the row: with 14 tools, (486 − 13 × 30 − 22) / 2 gives a first x of 37.
    x = (kClientWidth - (int(std::size(tools)) - 1) * pitch - 22) / 2;
    const QColor ink(0x1f, 0x5f, 0x99);
    for (const Tool& t : tools) {
        const QString glyph = QString::fromUtf8(t.glyph);
        // A tool with an icon name gets ThemeIcon with its glyph passed along; one with an empty
        // name is drawn from its glyph alone, both in ink.
        const QIcon icon = *t.icon ? ThemeIcon(QString::fromLatin1(t.icon), glyph, ink) : GlyphIcon(glyph, ink);
        addButton(QString::fromLatin1(t.name), QString::fromUtf8(t.tip), icon, {x, 47}, QString::fromLatin1(t.runs),
                  QString::fromLatin1(t.popup));
        x += pitch;
    }
    // Label17 has no command of its own, so this handler is all it runs: Save when enabled,
    // otherwise Save As, otherwise a beep.
    connect(button(QStringLiteral("Label17")), &QAbstractButton::clicked, this, [this] {
        if (item(QStringLiteral("mnusave"))->isEnabled())
            item(QStringLiteral("mnusave"))->trigger();
        else if (item(QStringLiteral("mnusaveas"))->isEnabled())
            item(QStringLiteral("mnusaveas"))->trigger();
        else
            Beep();
    });
    connect(button(QStringLiteral("Label154")), &QAbstractButton::clicked, this, [this] { runIfEnabled(QStringLiteral("mnu")); });

    Label26 = new QLabel(m_canvas);
    Label26->setObjectName(QStringLiteral("Label26"));
    Label26->setAlignment(Qt::AlignCenter);
    Label26->setGeometry(px(450), px(1230) - 2, px(5025), 20);
    Label26->setStyleSheet(QStringLiteral("color:#9fd0ff; font-weight:bold;"));
    Label26->setCursor(Qt::PointingHandCursor);

    Text1 = new EditorBox(m_canvas);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(px(450), px(1605), px(5025), px(1800));
    // Load refuses a command-line file longer than this same limit before it reaches the box.
    Text1->SetMaxLength(kMaxTextLength);
    Text1->setToolTip(QStringLiteral("Type here"));
    Text1->setAccessibleName(QStringLiteral("Type here"));
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont editorFont(QStringLiteral("Tahoma"));
    editorFont.setPointSizeF(9.75);
    Text1->setFont(editorFont);
    QPalette pal = Text1->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, QColor(0x0F, 0x0F, 0x0F));
    // the selection stays visible when the box loses the focus
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    Text1->setPalette(pal);
    Text1->setAcceptDrops(true);

    // Indicators down the column beside the editor.
    int iy = px(1605) + 2;
    Picture1 = addIndicator(QStringLiteral("Picture1"), QStringLiteral("Text in Memory"), ThemeIcon(QStringLiteral("edit-paste")), iy);
    Picture2 = addIndicator(QStringLiteral("Picture2"), QStringLiteral("Always on top"), ThemeIcon(QStringLiteral("go-top")), iy += 22);
    Image2 = addIndicator(QStringLiteral("Image2"), QStringLiteral("Private File"), ThemeIcon(QStringLiteral("changes-prevent"), QStringLiteral("P")), iy += 22);
    Image6 = addIndicator(QStringLiteral("Image6"), QStringLiteral("Unlock (F11)"), ThemeIcon(QStringLiteral("changes-allow"), QStringLiteral("U")), iy += 22);
    lblDRG = addIndicator(QStringLiteral("lblDRG"), QStringLiteral("DEG"), GlyphIcon(QStringLiteral("\u00B0")), iy += 22);

    // Disabled at first; Load copies its current text into Label26 and, when the editor starts
    // with text, puts that text in its edit field.
    cboProducts = new QComboBox(m_canvas);
    cboProducts->setObjectName(QStringLiteral("cboProducts"));
    cboProducts->setEditable(true);
    cboProducts->setEnabled(false);
    cboProducts->setToolTip(QStringLiteral("Quick Favorites (Tab)"));
    cboProducts->setAccessibleName(QStringLiteral("Quick Favorites (Tab)"));
    cboProducts->setGeometry(px(450), px(4020) - 4, kClientWidth - 2 * px(450), 24);

    Text1->setFocus();
}

// Any watched QLabel without a "picture" property yields a null cast and is left alone. The base
// result is returned, so Show and Hide still reach the label.
bool Form20::eventFilter(QObject* watched, QEvent* event)
{
    // an indicator's picture is shown and hidden with it
    if (auto* l = qobject_cast<QLabel*>(watched); l && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        if (auto* pic = qobject_cast<QWidget*>(l->property("picture").value<QObject*>()))
            pic->setVisible(event->type() == QEvent::Show);
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form20::installOwnCommands()
{
    // Both item names end the program the same way.
    setCommand(QStringLiteral("mnuexit2"), [this] { ExitCommand(); });
    setCommand(QStringLiteral("mnux"), [this] { ExitCommand(); });
}

void Form20::replaceSelectionOrAll(const std::function<QString(const QString&)>& convert)
{
    // The busy pointer lasts until the function returns.
    BusyCursor busy;
    // Only a non-empty selection limits the conversion; with none, the whole text is converted and
    // replaced.
    if (Text1->SelLength() != 0)
        Text1->SetSelText(convert(Text1->SelText()));
    else
        Text1->SetText(convert(Text1->Text()));
}

// Must run once, after construction and before the window is used: the document starts new and
// saved, and then either a file or the autosaved text is loaded.
void Form20::Load(const QString& commandLine)
{
    SilentUpdateCheck = false;
    AutoUpdatePending = true;
    SetMenuPictures();
    Label26->setText(cboProducts->currentText());
    lblDRG->setText(QStringLiteral("<span style='color:#d6dde6'>DEG</span>"));
    LoadWindowSettings(*this);
    FileSaved = true;
    CurrentFile.clear();
    CurrentFormat = TextFormat{};

    // The program's own autosave is restored whole, whatever its length.
    const QString unsavedText = ReadAutosaveFile(DataPath(QStringLiteral("vltrsave.dat")));
    // An autosave holding only whitespace counts as no unsaved text.
    const bool unsavedTextWaiting = !TrimText(unsavedText).isEmpty();
    // The autosaved text wins: a command-line file is opened only when nothing unsaved is waiting.
    if (!commandLine.isEmpty() && !unsavedTextWaiting) {
        // Quotes are removed wherever they appear and then the ends trimmed, so
        // "\"/tmp/notes.txt\" " becomes /tmp/notes.txt.
        const QString path = QString(commandLine).remove(u'"').trimmed();
        // Compares only the last three characters, case-insensitively: NOTES.TXT is accepted and
        // notes.text is not.
        if (path.right(3).toLower() == QLatin1String("txt")) {
            OpeningFile = true;
            // New/Close runs before the file is read, so the editor and document state start
            // clean.
            runCommand(QStringLiteral("mnunew"));
            QString text;
            TextFormat format;
            if (ReadFileOrReport(path, QStringLiteral("Open"), &text, &format)) {
                if (text.size() > kMaxTextLength)
                    SayFileTooLarge(path, QStringLiteral("Open"));
                else
                    LoadDocument(*this, path, text, format, true);
            }
        }
    }
    if (unsavedTextWaiting)
        Text1->SetText(unsavedText);
    MenuStatus();
    CreateSysTray(*this);
    // Done after MenuStatus, so the loaded text starts with Undo and Redo off.
    item(QStringLiteral("mnuredo"))->setEnabled(false);
    item(QStringLiteral("mnuundo"))->setEnabled(false);
    GetRecentFiles();
    if (!Text1->Text().isEmpty()) {
        cboProducts->setEditText(Text1->Text());
        // The caret goes to the end of the loaded text, ready for typing on.
        QTextCursor end = Text1->textCursor();
        end.movePosition(QTextCursor::End);
        Text1->setTextCursor(end);
    }
}


void Form20::ExitCommand()
{
    // The question defaults to No; only a Yes continues.
    if (!FileSaved) {
        const auto answer = MsgBox(QStringLiteral("Are you sure?\r\nDo you want to exit?"), QStringLiteral("Exit"),
                                   QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    // Settings are saved before New/Close, so they are written even when the exit stops below.
    SaveWindowSettings(*this);
    runCommand(QStringLiteral("mnunew"));
    if (!FileSaved)
        return;  // the save the user asked for did not happen: keep the text and the window
    QFile::remove(TempPath(QStringLiteral("mail.eml")));
    RemoveSysTray(*this);
    // Set before UnloadAllAndEnd so the closeEvent this causes is accepted without asking again.
    m_ending = true;
    UnloadAllAndEnd();
}

void Form20::closeEvent(QCloseEvent* e)
{
    if (m_ending) {
        e->accept();
        return;
    }
    // Ignored first, so every return below keeps the window open unless ExitCommand reached the
    // end.
    e->ignore();
    // A locked editor blocks the exit altogether; no question is asked.
    if (Text1->Locked()) {
        MsgBox(QStringLiteral("Sorry, You must unlock Velotra."), QStringLiteral("Exit"), QMessageBox::Warning);
        return;
    }
    ExitCommand();
    if (m_ending)
        e->accept();
}

void Form20::BringToFront()
{
    // showNormal covers both a minimized and a hidden window.
    if (isMinimized() || !isVisible())
        showNormal();
    raise();
    activateWindow();
    // The request comes from another process, so this one holds no recent user
    // time and the X server would refuse it the focus: ask as the desktop's pager does.
    ForceForeground(this);
}
