/*
 * Asks for the update page without blocking, through a QNetworkAccessManager. start builds the
 * address, bounds the request by a transfer timeout, a deadline timer and a byte cap, and stores
 * the reply in m_reply. A non-null m_reply marks a check under way, so only one runs at a time.
 * replyFinished reads the page title, answers the user according to m_silent and emits finished.
 */
#include "features/dialogs/UpdateCheck.h"

#include "core/settings/SettingsStore.h"
#include "core/text/Product.h"
#include "core/text/UpdatePage.h"
#include "ui/platform/Platform.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

// The option is trimmed and falls back to kMakerSite when empty. The trailing slash matters
// because resolving a relative page path against an address whose last segment has no slash
// replaces that segment instead of adding to it.
QString UpdateSiteAddress()
{
    QString site = GetOption("UpdateSite").trimmed();
    if (site.isEmpty())
        site = QLatin1String(kMakerSite);
    if (!site.endsWith(u'/'))
        site += u'/';
    return site;
}

UpdateCheck::UpdateCheck(QObject* parent)
    : QObject(parent)
{
}

void UpdateCheck::start(bool automatic)
{
    if (m_reply) {
        // A request arriving mid-check stays silent only if both it and the running check are
        // automatic, so a manual request makes the running check speak.
        m_silent = m_silent && automatic;
        return;
    }
    m_silent = automatic;
    QNetworkRequest request(QUrl(UpdateSiteAddress()).resolved(QUrl(QLatin1String(kUpdatePagePath))));
    // Redirects are followed, except from https to http. AlwaysNetwork skips any cached copy of
    // the page.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(m_timeoutMs);
    QNetworkReply* reply = m_network.get(request);
    m_reply = reply;
    // The transfer timeout restarts with every byte; this one ends the whole check.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(m_timeoutMs);
    // A page growing past kMaxPageBytes is aborted while it downloads.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxPageBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, &UpdateCheck::replyFinished);
}

void UpdateCheck::replyFinished()
{
    // m_reply is cleared before any message box is shown, so a start() during that modal box
    // begins a new check. The null test covers a reply that was already destroyed.
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    if (!reply)
        return;
    reply->deleteLater();
    // silent is copied because a check started during the modal box below would overwrite
    // m_silent.
    const bool silent = m_silent;
    // No network, a refused or timed-out connection, an error page: the check
    // ends without a word, as a page whose title does not begin with "v" does.
    UpdateAnswer answer = UpdateAnswer::NotAnUpdatePage;
    // At most kMaxPageBytes are read, and only from a reply without an error.
    if (reply->error() == QNetworkReply::NoError)
        answer = ReadUpdateTitle(HtmlPageTitle(reply->read(kMaxPageBytes)));

    // "Up to date" is said only to a manual check. A new version is always offered.
    if (answer == UpdateAnswer::UpToDate && !silent) {
        MsgBox(QStringLiteral("No Update available"), QStringLiteral("Update"), QMessageBox::Information);
    } else if (answer == UpdateAnswer::NewVersion) {
        if (MsgBox(QStringLiteral("A new update available do you want to download it?"), QStringLiteral("Update"),
                   QMessageBox::Information, QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            OpenWithShell(QLatin1String(kProductPage));
    }
    emit finished();
}
