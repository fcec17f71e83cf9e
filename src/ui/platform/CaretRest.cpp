/*
 * Stops the caret blinking once no key press, mouse press, wheel or input-method event has reached
 * the application for the rest period, by setting Qt's cursor flash time to zero. It restores the
 * saved flash time at the next such event or on destruction. An application-wide event filter
 * restarts the idle clock, and a single-shot timer checks that clock and rearms itself for the
 * time still missing.
 */
#include "ui/platform/CaretRest.h"

#include <QApplication>
#include <QEvent>

CaretRest::CaretRest(int restAfterMs, QObject* parent)
    : QObject(parent)
    , m_restAfterMs(restAfterMs)
{
    m_sinceInput.start();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CaretRest::check);
    m_timer.start(m_restAfterMs);
    qApp->installEventFilter(this);
}

CaretRest::~CaretRest()
{
    qApp->removeEventFilter(this);
    wake();
}

bool CaretRest::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::InputMethod:
        m_sinceInput.restart();
        if (m_resting)
            wake();
        if (!m_timer.isActive())
            m_timer.start(m_restAfterMs);
        break;
    default:
        break;
    }
    return false;
}

void CaretRest::check()
{
    // The timer is not moved at every key; when it ends early it waits out the rest.
    const qint64 idle = m_sinceInput.elapsed();
    if (idle < m_restAfterMs) {
        // Example: with a 10000 ms period and the last key 7000 ms ago, the timer waits 3000 ms
        // more.
        m_timer.start(int(m_restAfterMs - idle));
        return;
    }
    if (m_resting)
        return;
    m_flashTime = QApplication::cursorFlashTime();
    if (m_flashTime <= 0)
        return;  // the desktop does not blink it
    m_resting = true;
    QApplication::setCursorFlashTime(0);  // the caret stays drawn
}

void CaretRest::wake()
{
    if (!m_resting)
        return;
    m_resting = false;
    QApplication::setCursorFlashTime(m_flashTime);
}
