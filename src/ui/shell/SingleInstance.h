// One running editor per user and program folder: a second start hands its
// request to the first over a local socket and ends.
#pragma once

#include <QObject>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);
    // The socket's full path in the user's private runtime folder
    // (XDG_RUNTIME_DIR, owned by the user with mode 0700, else
    // $XDG_CACHE_HOME/velotra-runtime made so); "" when there is none.
    static QString serverName();

    // True when another instance of this user answered "ok" and was asked to
    // come to the front (and to open filePath, an absolute path, when one is
    // given); false (start normally) for anything else on the name.
    bool activateRunningInstance(const QString& filePath = QString());
    // Starts answering later starts; false when the socket cannot be made.
    bool listen();

signals:
    void activationRequested();
    // A later start named this file (an absolute path); comes after activationRequested.
    void openRequested(const QString& filePath);

private:
    QLocalServer* m_server = nullptr;
};
