// The program's icon in the notification area: its tooltip, the balloon tips,
// and the mouse on the icon reported as signals. The Application creates one
// at start-up and drops it at exit; Hide and Show/Hide go through it.
#pragma once

#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>
#include <functional>

class TrayIcon : public QObject {
    Q_OBJECT
public:
    // Balloon icon kinds: 1 information, 2 warning, 3 error, plus 16 for no sound.
    enum BalloonIcon { BalloonNone = 0, BalloonInfo = 1, BalloonWarning = 2, BalloonError = 3, BalloonNoSound = 16 };

    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;  // the icon leaves the notification area

    static constexpr int kToolTipLimit = 128;
    static constexpr int kBalloonTextLimit = 256;
    static constexpr int kBalloonTitleLimit = 64;

    QString toolTip() const { return m_toolTip; }
    void setToolTip(const QString& tip);  // cut to kToolTipLimit characters
    QIcon icon() const { return m_icon.icon(); }
    void setIcon(const QIcon& icon);

    // A balloon at the icon: message (cut to 256 characters), title (64), icon
    // kind and time-out. Left out where no notification area is running.
    void showBalloon(const QString& message, const QString& title = QString(), int icon = BalloonNone,
                     int timeOutMs = 10000);

    // True while the icon sits in a running notification area.
    bool isShown() const;
    QSystemTrayIcon* systemTrayIcon() { return &m_icon; }

    // Test seam: sees every balloon asked for, whether or not a notification
    // area is there to show it. An empty function removes the observer.
    using BalloonObserver = std::function<void(const QString& message, const QString& title, int icon, int timeOutMs)>;
    static void setBalloonObserver(BalloonObserver observer);

signals:
    // button: 1 left, 2 right.
    void mouseDown(int button);
    void mouseUp(int button);
    void doubleClicked(int button);
    void balloonClicked();

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon m_icon;
    QString m_toolTip;
};
