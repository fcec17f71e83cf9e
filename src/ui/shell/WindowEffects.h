// Always on top, Transparent, and moving the main window by its background.
#pragma once

class Form20;

// Keeps a dialog in front of a main window that stays on top. While the
// object lives the main window is out of the topmost band; afterwards it is
// back in it. Quiet leaves the on-top setting alone; ByCommand switches it
// off and on with the Always on top command itself (caption, mark, balloons).
// Nothing happens when the main window is not on top.
class OnTopSuspender {
public:
    enum class Mode { Quiet, ByCommand };
    explicit OnTopSuspender(Mode mode = Mode::Quiet);
    ~OnTopSuspender();
    OnTopSuspender(const OnTopSuspender&) = delete;
    OnTopSuspender& operator=(const OnTopSuspender&) = delete;

private:
    Mode m_mode;
    bool m_suspended = false;
};

void installWindowEffectCommands(Form20& form);
