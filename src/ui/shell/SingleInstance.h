// One running editor per user and program folder: a second start hands its
// request to the first over a local socket and ends.
#pragma once

#include <QObject>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);
    static QString serverName();

    // True when another instance answered and was asked to come to the front.
    bool activateRunningInstance();
    // Starts answering later starts; false when the socket cannot be made.
    bool listen();

signals:
    void activationRequested();

private:
    QLocalServer* m_server = nullptr;
};
