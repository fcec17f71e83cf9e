// The notification-area icon of the program: frmSysTray hosts the icon, its
// tooltip, a small menu of its own and the balloon tips, and reports the
// mouse on the icon as events. The main window creates one at start-up and
// drops it at exit; Hide and Show/Hide go through it.
#pragma once

#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>
#include <functional>

class Form20;
class QAction;
class QMenu;

class frmSysTray : public QObject {
    Q_OBJECT
public:
    // Balloon icon kinds, as the flags of the old shell call: 1 information,
    // 2 warning, 3 error, plus 16 for no sound.
    enum BalloonIcon { balloonNone = 0, balloonInfo = 1, balloonWarning = 2, balloonError = 3, balloonNoSound = 16 };

    explicit frmSysTray(QObject* parent = nullptr);
    ~frmSysTray() override;  // the icon leaves the notification area

    static constexpr int kToolTipLimit = 128;
    static constexpr int kBalloonTextLimit = 256;
    static constexpr int kBalloonTitleLimit = 64;

    QString ToolTip() const { return m_toolTip; }
    void SetToolTip(const QString& sTip);  // cut to kToolTipLimit characters
    QIcon IconHandle() const { return m_icon.icon(); }
    void SetIconHandle(const QIcon& hIcon);

    // The host's own menu. The first call fills item 0, later calls add after
    // the last item; "-" makes a separator. Returns the item's index.
    int AddMenuItem(const QString& sCaption, const QString& sKey = QString(), bool bDefault = false);
    void EnableMenuItem(int lIndex, bool bState);  // out of range: ignored
    // Index 0 only loses its caption; a higher index closes the gap (captions
    // and keys move up one place, the last item goes). Out of range: nothing.
    void RemoveMenuItem(int iIndex);
    int MenuItemCount() const { return int(m_items.size()); }
    QString MenuItemCaption(int index) const;
    QString MenuItemKey(int index) const;
    bool MenuItemEnabled(int index) const;
    int DefaultMenuIndex() const { return m_defaultIndex; }
    void SetDefaultMenuIndex(int index);  // out of range gives 0
    QMenu* mnuPopup() const { return m_menu; }
    void ShowMenu();  // the host's menu as a pop-up at the mouse, its default item in bold

    // A balloon at the icon: message (cut to 256 characters), title (64), icon
    // kind and time-out. Left out where no notification area is running.
    void ShowBalloonTip(const QString& sMessage, const QString& sTitle = QString(), int eIcon = balloonNone,
                        int lTimeOutMs = 10000);

    // True while the icon sits in a running notification area.
    bool IconShown() const;
    QSystemTrayIcon* icon() { return &m_icon; }

    // Test seam: sees every balloon asked for, whether or not a notification
    // area is there to show it. An empty function removes the observer.
    using BalloonObserver = std::function<void(const QString& message, const QString& title, int eIcon, int timeOutMs)>;
    static void SetBalloonObserver(BalloonObserver observer);

signals:
    // eButton: 1 left, 2 right.
    void SysTrayMouseDown(int eButton);
    void SysTrayMouseUp(int eButton);
    void SysTrayDoubleClick(int eButton);
    void BalloonClicked();
    void MenuClick(int lIndex, const QString& sKey);

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void updateDefaultItem();

    QSystemTrayIcon m_icon;
    QMenu* m_menu = nullptr;
    QList<QAction*> m_items;
    QString m_toolTip;
    int m_defaultIndex = 0;
};

// Start-up: the tray host with the separator item, the tooltip "Velotra" and
// the main window's icon, wired to the main window's tray events.
void CreateSysTray(Form20& form);
// Exit: the icon leaves the notification area and the host is dropped.
void RemoveSysTray(Form20& form);
// A balloon of the main window: title "Velotra", information icon without
// sound, 30 seconds.
void TrayBalloon(Form20& form, const QString& message);

// True when hiding the window leaves a way back: a tray icon is on show.
bool CanHideToTray(const Form20& form);

void installTrayCommands(Form20& form);
