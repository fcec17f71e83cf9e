// The update check: reads the title of the maker's update page without
// holding up the window, and tells the user what it says.
#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>

// The address of the maker's site the check asks (Options/UpdateSite, or the
// maker's own when the setting is empty), always ending in "/".
QString UpdateSiteAddress();

class UpdateCheck : public QObject {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 10000;
    static constexpr qint64 kMaxPageBytes = 1024 * 1024;  // the page is a title; anything larger is not it

    explicit UpdateCheck(QObject* parent);

    // Starts a check; an automatic one says nothing when there is no update.
    // While a check is under way another request joins it (and a manual one
    // makes it speak).
    void start(bool automatic);
    bool isRunning() const { return m_reply != nullptr; }
    void setTimeout(int ms) { m_timeoutMs = ms; }

signals:
    void finished();  // the check is over, its message (if any) answered

private:
    void replyFinished();

    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
    bool m_silent = false;
    int m_timeoutMs = kTimeoutMs;
};
