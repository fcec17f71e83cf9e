/*
 * Drives the main window's notification-area icon. frmSysTray holds a QSystemTrayIcon with a
 * tooltip, balloon tips and a pop-up menu of its own, whose QAction items sit in m_items by index,
 * and it turns icon activations into signals numbered by button. CreateSysTray builds one host
 * owned by the main window. It ties the host's double-click to the Show/Hide command and its right
 * press to the window's tray menu, and RemoveSysTray deletes the host. Hiding and balloons go
 * through form.SysTray and are skipped while it is null, and hiding only hides the window when the
 * icon is on show.
 */
#include "ui/shell/Tray.h"

#include "ui/editor/EditorBox.h"
#include "ui/shell/Form20.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>

namespace {

// One observer serves every host in this file, held in a function-local static, and ShowBalloonTip
// calls it whenever it is non-empty.
frmSysTray::BalloonObserver& balloonObserver()
{
    static frmSysTray::BalloonObserver observer;
    return observer;
}

void setItem(QAction* action, const QString& caption, const QString& key)
{
    // A caption of "-" makes a separator and any other caption turns it back into a normal item,
    // so a reused slot can change kind.
    action->setSeparator(caption == QLatin1String("-"));
    action->setText(caption);
    action->setData(key);
}

// The lock item's caption holds the state: it reads "Un&lock" while locked.
bool isLocked(const Form20& form) { return form.item(QStringLiteral("mnulock"))->text() == QLatin1String("Un&lock"); }

void HideMainWindow(Form20& form)
{
    form.repaint();
    form.showMinimized();
    if (!isLocked(form))
        TrayBalloon(form, QStringLiteral("You can use some features here."));
    // Without a notification area a hidden window could not be brought back:
    // it stays minimised on the task bar instead.
    if (CanHideToTray(form))
        form.hide();
}

void ShowOrHideMainWindow(Form20& form)
{
    // Minimised or hidden both count as away and lead to a restore, while a window on show is
    // hidden, which makes the command a toggle.
    if (form.isMinimized() || !form.isVisible()) {
        // restored before it is mapped: a window mapped while still minimised
        // comes back iconic
        form.showNormal();
        form.raise();
        form.activateWindow();
        if (form.Text1->isVisible() && form.Text1->isEnabled())
            form.Text1->setFocus();
        else
            form.setFocus();
    } else {
        HideMainWindow(form);
    }
}

void ShowTrayMenu(Form20& form)
{
    QMenu* menu = form.menu(QStringLiteral("mnutray"));
    // Show/Hide is drawn as the default item; this is the main window's tray menu, not the host's
    // own.
    menu->setDefaultAction(form.item(QStringLiteral("mnusmp")));
    menu->popup(QCursor::pos());
}

} // namespace

frmSysTray::frmSysTray(QObject* parent)
    : QObject(parent)
    , m_menu(new QMenu)
{
    m_menu->setObjectName(QStringLiteral("mnuPopup"));
    connect(&m_icon, &QSystemTrayIcon::activated, this, &frmSysTray::onActivated);
    connect(&m_icon, &QSystemTrayIcon::messageClicked, this, &frmSysTray::BalloonClicked);
    SetToolTip(QApplication::applicationDisplayName());
    SetIconHandle(QApplication::windowIcon());
}

frmSysTray::~frmSysTray()
{
    m_icon.hide();
    // The menu was made without a parent, so it is deleted here, and the item actions, as its
    // children, go with it.
    delete m_menu;
}

void frmSysTray::SetToolTip(const QString& sTip)
{
    m_toolTip = sTip.left(kToolTipLimit);
    m_icon.setToolTip(m_toolTip);
}

void frmSysTray::SetIconHandle(const QIcon& hIcon)
{
    if (hIcon.cacheKey() != m_icon.icon().cacheKey())
        m_icon.setIcon(hIcon);
    // the icon enters the notification area once it has a picture
    if (!m_icon.icon().isNull() && !m_icon.isVisible())
        m_icon.show();
}

int frmSysTray::AddMenuItem(const QString& sCaption, const QString& sKey, bool bDefault)
{
    auto* action = new QAction(m_menu);
    setItem(action, sCaption, sKey);
    // The index is looked up at click time, and because RemoveMenuItem moves captions rather than
    // actions, it still names the slot that was clicked.
    connect(action, &QAction::triggered, this, [this, action] {
        const int index = int(m_items.indexOf(action));
        if (index >= 0)
            emit MenuClick(index, action->data().toString());
    });
    m_menu->addAction(action);
    m_items.append(action);
    const int index = int(m_items.size()) - 1;
    // The default is refreshed even when this item is not chosen, since the stored index may only
    // now name a real item: with 0 stored, the first item added turns bold unless it is a
    // separator.
    if (bDefault)
        SetDefaultMenuIndex(index);
    else
        updateDefaultItem();
    return index;
}

void frmSysTray::EnableMenuItem(int lIndex, bool bState)
{
    if (lIndex >= 0 && lIndex < m_items.size())
        m_items.at(lIndex)->setEnabled(bState);
}

void frmSysTray::RemoveMenuItem(int iIndex)
{
    if (iIndex < 0 || iIndex >= m_items.size())
        return;
    // Item 0 is never deleted: it keeps its key but gets an empty caption, which also makes it a
    // normal item rather than a separator.
    if (iIndex == 0) {
        setItem(m_items.at(0), QString(), m_items.at(0)->data().toString());
        return;
    }
    // With items A, B, C and index 1, slot 1 takes C's caption and key and the last action is
    // deleted, leaving A, C; a default of 2 then falls back to 0.
    for (int i = iIndex; i + 1 < m_items.size(); ++i)
        setItem(m_items.at(i), m_items.at(i + 1)->text(), m_items.at(i + 1)->data().toString());
    delete m_items.takeLast();
    if (m_defaultIndex >= m_items.size())
        m_defaultIndex = 0;
    updateDefaultItem();
}

QString frmSysTray::MenuItemCaption(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index)->text() : QString();
}

QString frmSysTray::MenuItemKey(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index)->data().toString() : QString();
}

bool frmSysTray::MenuItemEnabled(int index) const
{
    return index >= 0 && index < m_items.size() && m_items.at(index)->isEnabled();
}

void frmSysTray::SetDefaultMenuIndex(int index)
{
    m_defaultIndex = index >= 0 && index < m_items.size() ? index : 0;
    updateDefaultItem();
}

void frmSysTray::updateDefaultItem()
{
    QAction* def = m_defaultIndex >= 0 && m_defaultIndex < m_items.size() ? m_items.at(m_defaultIndex) : nullptr;
    m_menu->setDefaultAction(def && !def->isSeparator() ? def : nullptr);
}

void frmSysTray::ShowMenu()
{
    updateDefaultItem();
    m_menu->popup(QCursor::pos());
    m_menu->activateWindow();
}

void frmSysTray::ShowBalloonTip(const QString& sMessage, const QString& sTitle, int eIcon, int lTimeOutMs)
{
    const QString message = sMessage.left(kBalloonTextLimit);
    const QString title = sTitle.left(kBalloonTitleLimit);
    // The observer gets the shortened text before the checks below, so it hears of balloons even
    // where none can be shown.
    if (balloonObserver())
        balloonObserver()(message, title, eIcon, lTimeOutMs);
    if (!IconShown() || !QSystemTrayIcon::supportsMessages())
        return;
    QSystemTrayIcon::MessageIcon icon = QSystemTrayIcon::NoIcon;
    // Only the low four bits pick the picture: balloonInfo | balloonNoSound is 17, and 17 & 0x0F
    // is 1, Information; 0 and 4 to 15 give no icon.
    switch (eIcon & 0x0F) {
    case balloonInfo: icon = QSystemTrayIcon::Information; break;
    case balloonWarning: icon = QSystemTrayIcon::Warning; break;
    case balloonError: icon = QSystemTrayIcon::Critical; break;
    default: break;
    }
    m_icon.showMessage(title, message, icon, lTimeOutMs);
}

bool frmSysTray::IconShown() const { return m_icon.isVisible() && QSystemTrayIcon::isSystemTrayAvailable(); }

void frmSysTray::SetBalloonObserver(BalloonObserver observer) { balloonObserver() = std::move(observer); }

void frmSysTray::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        emit SysTrayMouseDown(1);
        break;
    case QSystemTrayIcon::Context:
        // A context request arrives as one activation, so the right button's press and release are
        // reported together.
        emit SysTrayMouseDown(2);
        emit SysTrayMouseUp(2);
        break;
    case QSystemTrayIcon::DoubleClick:
        emit SysTrayDoubleClick(1);
        break;
    default:
        break;
    }
}

void CreateSysTray(Form20& form)
{
    // Deleting any earlier host first keeps a second call from leaving two icons in the
    // notification area.
    RemoveSysTray(form);
    auto* tray = new frmSysTray(&form);
    form.SysTray = tray;
    // Item 0 is a separator, so the host's own menu starts with no default item.
    tray->AddMenuItem(QStringLiteral("-"), QString(), false);
    tray->SetToolTip(QStringLiteral("Velotra"));
    tray->SetIconHandle(form.windowIcon());
    QObject::connect(tray, &frmSysTray::SysTrayDoubleClick, &form,
                     [&form](int) { form.runCommand(QStringLiteral("mnusmp")); });
    QObject::connect(tray, &frmSysTray::SysTrayMouseDown, &form, [&form](int button) {
        if (button == 2)
            ShowTrayMenu(form);
    });
}

void RemoveSysTray(Form20& form)
{
    delete form.SysTray;
    form.SysTray = nullptr;
}

void TrayBalloon(Form20& form, const QString& message)
{
    if (form.SysTray)
        form.SysTray->ShowBalloonTip(message, QStringLiteral("Velotra"), frmSysTray::balloonInfo | frmSysTray::balloonNoSound,
                                     30000);
}

bool CanHideToTray(const Form20& form) { return form.SysTray && form.SysTray->IconShown(); }

void installTrayCommands(Form20& form)
{
    form.setCommand(QStringLiteral("mnumtt"), [&form] { HideMainWindow(form); });
    form.setCommand(QStringLiteral("mnusmp"), [&form] { ShowOrHideMainWindow(form); });
}
