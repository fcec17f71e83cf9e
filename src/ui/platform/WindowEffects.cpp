/*
 * Keeps the main window's always-on-top and transparent states and applies them through the
 * Platform window helpers. The setters signal only real changes, and reapply restores both states
 * after the window manager or a dialog has disturbed them. OnTopSuspender takes the window out of
 * the topmost band for a dialog's lifetime, either leaving the state untouched or switching it off
 * and on through a toggle.
 */
#include "ui/platform/WindowEffects.h"

#include "ui/platform/Platform.h"

// Parented to the window, so the effects object is deleted along with it.
WindowEffects::WindowEffects(QWidget* window)
    : QObject(window)
    , m_window(window)
{
}

void WindowEffects::setOnTop(bool on)
{
    if (on)
        SetTopmost(m_window);
    else
        SetNotTopmost(m_window);
    // std::exchange returns the old state, so the signal fires only when the state actually
    // changes, while the window flag is applied on every call.
    if (std::exchange(m_onTop, on) != on)
        emit onTopChanged(on);
}

void WindowEffects::setTransparent(bool on)
{
    if (on)
        SetWindowOpacity(m_window, kTransparentPercent);
    else
        ClearWindowOpacity(m_window);
    if (std::exchange(m_transparent, on) != on)
        emit transparentChanged(on);
}

void WindowEffects::reapply()
{
    if (m_transparent)
        SetWindowOpacity(m_window, kTransparentPercent);
    else
        ClearWindowOpacity(m_window);
    // When not on top nothing is cleared, so a window that leaveTopBand took out stays out until
    // the state is set again.
    if (m_onTop)
        SetTopmost(m_window);
}

void WindowEffects::leaveTopBand() { SetNotTopmost(m_window); }

OnTopSuspender::OnTopSuspender(WindowEffects& effects, std::function<void()> toggle)
    : m_effects(effects)
    , m_toggle(std::move(toggle))
{
    if (!m_effects.isOnTop())
        return;
    m_suspended = true;
    if (m_toggle)
        m_toggle();
    else
        m_effects.leaveTopBand();
}

OnTopSuspender::~OnTopSuspender()
{
    if (!m_suspended)
        return;
    if (m_toggle) {
        // The toggle is called again only if the state is still off, so if the user turned on top
        // back on meanwhile, it is not switched off a second time.
        if (!m_effects.isOnTop())
            m_toggle();
    } else if (m_effects.isOnTop()) {
        SetTopmost(m_effects.window());
    }
}
