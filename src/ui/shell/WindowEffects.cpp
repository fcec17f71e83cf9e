/*
 * Provides the Always on top and Transparent commands of the main window and a drag of the window
 * by its background. Each command flips a flag in g() and sets the menu caption that names the
 * opposite state. OnTopSuspender lifts the topmost state for its lifetime and puts it back in its
 * destructor, either quietly or through the Always on top command. installWindowEffectCommands
 * must run on the form to register the commands, the on-top mark's press handler and the drag
 * filter.
 */
#include "ui/shell/WindowEffects.h"

#include "ui/shell/Form20.h"
#include "ui/widgets/LabelButton.h"
#include "ui/shell/Tray.h"
#include "ui/platform/Platform.h"
#include "core/text/allMod.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>

namespace {

void AlwaysOnTop(Form20& form)
{
    // The flag, not the window, holds the state; the mark Picture2 is shown only while on top.
    if (g().gOnTop) {
        SetNotTopmost(&form);
        g().gOnTop = false;
        form.item(QStringLiteral("mnuaot"))->setText(QStringLiteral("Always &on top"));
        form.Picture2->hide();
        TrayBalloon(form, QStringLiteral("Always on top: Deactivated"));
    } else {
        SetTopmost(&form);
        g().gOnTop = true;
        form.item(QStringLiteral("mnuaot"))->setText(QStringLiteral("Not &on top"));
        form.Picture2->show();
        TrayBalloon(form, QStringLiteral("Always on top: Activated"));
    }
}

void Transparent(Form20& form)
{
    if (g().gTransparent) {
        ClearWindowOpacity(&form);
        g().gTransparent = false;
        form.item(QStringLiteral("mnutrans"))->setText(QStringLiteral("Trans&parent"));
    } else {
        SetWindowOpacity(&form, 60);
        g().gTransparent = true;
        form.item(QStringLiteral("mnutrans"))->setText(QStringLiteral("Full O&pacity"));
    }
}

// Dragging the window by its background, with the hand cursors.
class BackgroundDrag : public QObject {
public:
    explicit BackgroundDrag(Form20& form)
        : QObject(&form)
        , m_form(form)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* background = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            background->setCursor(Qt::ClosedHandCursor);
            // The pointer's distance from the window corner is kept so the window follows without
            // a jump. Pressed at (500, 300) with the window at (400, 200) gives (100, 100), and a
            // move to (600, 350) puts the window at (500, 250).
            m_pressOffset = e->globalPosition().toPoint() - m_form.pos();
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            m_form.MenuStatus();
            if (e->buttons() & Qt::LeftButton)
                m_form.move(e->globalPosition().toPoint() - m_pressOffset);
            else
                background->setCursor(Qt::OpenHandCursor);
            if (LabelButton* onTop = m_form.button(QStringLiteral("Labelontop")))
                onTop->setToolTip(g().gOnTop ? QStringLiteral("Not on top") : QStringLiteral("Always on top"));
            return true;
        }
        case QEvent::MouseButtonRelease:
            background->setCursor(Qt::OpenHandCursor);
            m_form.MenuStatus();
            return true;
        default:
            // Other events pass on, while press, move and release are consumed so the background
            // widget itself never sees them.
            return false;
        }
    }

private:
    Form20& m_form;
    QPoint m_pressOffset;
};

} // namespace

OnTopSuspender::OnTopSuspender(Mode mode)
    : m_mode(mode)
{
    Form20* form = MainWindow();
    if (!form || !g().gOnTop)
        return;
    m_suspended = true;
    // ByCommand runs the command, which clears gOnTop; Quiet only lowers the window and leaves
    // gOnTop true.
    if (m_mode == Mode::ByCommand)
        form->runCommand(QStringLiteral("mnuaot"));
    else
        SetNotTopmost(form);
}

OnTopSuspender::~OnTopSuspender()
{
    Form20* form = MainWindow();
    if (!form || !m_suspended)
        return;
    if (m_mode == Mode::ByCommand) {
        // Restored only while the flag is still off, so if on top was switched back on meanwhile,
        // a second toggle does not turn it off again.
        if (!g().gOnTop)
            form->runCommand(QStringLiteral("mnuaot"));
    } else if (g().gOnTop) {
        SetTopmost(form);
    }
}

void installWindowEffectCommands(Form20& form)
{
    form.setCommand(QStringLiteral("mnuaot"), [&form] { AlwaysOnTop(form); });
    form.setCommand(QStringLiteral("mnutrans"), [&form] { Transparent(form); });

    // The on-top mark answers a press of any button but the right one like the Always on top button.
    form.onIndicatorPress(form.Picture2, [&form](Qt::MouseButton button) {
        if (button == Qt::RightButton)
            return;
        LabelButton* onTop = form.button(QStringLiteral("Labelontop"));
        if (onTop && onTop->isEnabled())
            form.runCommand(QStringLiteral("mnuaot"));
        else
            Beep();
    });

    if (QWidget* background = form.centralWidget()) {
        // Mouse tracking lets move events arrive with no button held, which the open-hand cursor
        // and the tooltip update depend on.
        background->setMouseTracking(true);
        background->installEventFilter(new BackgroundDrag(form));
    }
}
