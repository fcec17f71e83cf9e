// The main window's effects: always on top and transparent. The one owner of
// both states; captions and marks are drawn from them, never read back.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

class WindowEffects : public QObject {
    Q_OBJECT
public:
    static constexpr int kTransparentPercent = 60;

    explicit WindowEffects(QWidget* window);

    QWidget* window() const { return m_window; }
    bool isOnTop() const { return m_onTop; }
    bool isTransparent() const { return m_transparent; }
    void setOnTop(bool on);
    void setTransparent(bool on);
    // The window in its states again (it was activated, or a dialog took it
    // out of the topmost band for a while).
    void reapply();
    // Out of the topmost band without changing the state (a dialog in front).
    void leaveTopBand();

signals:
    void onTopChanged(bool on);
    void transparentChanged(bool on);

private:
    QWidget* m_window;
    bool m_onTop = false;
    bool m_transparent = false;
};

// Keeps a dialog in front of a main window that stays on top. While the object
// lives the main window is out of the topmost band; afterwards it is back in
// it. Without a toggle the on-top state stays as it is; with one (the Always on
// top command, with its caption, mark and balloons) the suspension switches
// the state off and on through it. Nothing happens when the window is not on top.
class OnTopSuspender {
public:
    explicit OnTopSuspender(WindowEffects& effects, std::function<void()> toggle = {});
    ~OnTopSuspender();
    // The dialog and its main window are going away together: nothing to restore.
    void forget() { m_suspended = false; }
    OnTopSuspender(const OnTopSuspender&) = delete;
    OnTopSuspender& operator=(const OnTopSuspender&) = delete;

private:
    WindowEffects& m_effects;
    std::function<void()> m_toggle;
    bool m_suspended = false;
};
