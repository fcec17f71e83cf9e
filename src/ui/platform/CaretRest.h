// The text caret stops blinking after a while without keys or mouse, as the
// desktop's own toolkits do: a blinking caret redraws twice a second for as
// long as the window has the focus. The next key or click brings the blinking
// back.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class CaretRest : public QObject {
    Q_OBJECT
public:
    static constexpr int kRestAfterMs = 10000;

    explicit CaretRest(int restAfterMs = kRestAfterMs, QObject* parent = nullptr);
    ~CaretRest() override;  // the blinking comes back

    bool resting() const { return m_resting; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void check();
    void wake();

    const int m_restAfterMs;
    int m_flashTime = 0;    // the desktop's blinking, kept while the caret rests
    bool m_resting = false;
    QElapsedTimer m_sinceInput;
    QTimer m_timer;  // single-shot: one wake-up per rest period, not one per key
};
