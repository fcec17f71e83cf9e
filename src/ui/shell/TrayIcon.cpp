/*
 * Keeps the program's icon in the notification area with a tooltip and balloon tips, and turns its
 * activations into signals numbered by button, 1 for left and 2 for right. The icon shows itself
 * once setIcon gives it a non-null picture, starting with ProgramIcon() in the constructor, and
 * the destructor hides it. Every balloon request is first cut to the limits and then goes to one
 * observer shared by all instances from this file.
 */
#include "ui/shell/TrayIcon.h"

#include "ui/platform/ProgramIcon.h"

#include <QApplication>

namespace {
TrayIcon::BalloonObserver& balloonObserver()
{
    static TrayIcon::BalloonObserver observer;
    return observer;
}
} // namespace

TrayIcon::TrayIcon(QObject* parent)
    : QObject(parent)
{
    connect(&m_icon, &QSystemTrayIcon::activated, this, &TrayIcon::onActivated);
    connect(&m_icon, &QSystemTrayIcon::messageClicked, this, &TrayIcon::balloonClicked);
    setToolTip(QApplication::applicationDisplayName());
    setIcon(ProgramIcon());
}

TrayIcon::~TrayIcon() { m_icon.hide(); }

void TrayIcon::setToolTip(const QString& tip)
{
    m_toolTip = tip.left(kToolTipLimit);
    m_icon.setToolTip(m_toolTip);
}

void TrayIcon::setIcon(const QIcon& icon)
{
    if (icon.cacheKey() != m_icon.icon().cacheKey())
        m_icon.setIcon(icon);
    // the icon enters the notification area once it has a picture
    if (!m_icon.icon().isNull() && !m_icon.isVisible())
        m_icon.show();
}

void TrayIcon::showBalloon(const QString& message, const QString& title, int icon, int timeOutMs)
{
    const QString shownMessage = message.left(kBalloonTextLimit);
    const QString shownTitle = title.left(kBalloonTitleLimit);
    // The observer runs before the availability check, so tests also see balloons that a missing
    // notification area would drop.
    if (balloonObserver())
        balloonObserver()(shownMessage, shownTitle, icon, timeOutMs);
    if (!isShown() || !QSystemTrayIcon::supportsMessages())
        return;
    QSystemTrayIcon::MessageIcon kind = QSystemTrayIcon::NoIcon;
    // The low four bits pick the picture: BalloonError | BalloonNoSound is 19, and 19 & 0x0F is 3,
    // Critical.
    switch (icon & 0x0F) {
    case BalloonInfo: kind = QSystemTrayIcon::Information; break;
    case BalloonWarning: kind = QSystemTrayIcon::Warning; break;
    case BalloonError: kind = QSystemTrayIcon::Critical; break;
    default: break;
    }
    m_icon.showMessage(shownTitle, shownMessage, kind, timeOutMs);
}

bool TrayIcon::isShown() const { return m_icon.isVisible() && QSystemTrayIcon::isSystemTrayAvailable(); }

void TrayIcon::setBalloonObserver(BalloonObserver observer) { balloonObserver() = std::move(observer); }

void TrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        emit mouseDown(1);
        break;
    case QSystemTrayIcon::Context:
        // A context request is a single activation, so press and release are reported together.
        emit mouseDown(2);
        emit mouseUp(2);
        break;
    case QSystemTrayIcon::DoubleClick:
        emit doubleClicked(1);
        break;
    default:
        break;
    }
}
