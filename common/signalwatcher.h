// Turns SIGINT and SIGTERM into a Qt signal on the main thread, so a program ends in order instead of
// dying mid-write: a headless server stops its services and marks every user offline, a client
// ends its run whatever windows are open (offline mark, logout stamp, logout).
#pragma once

#include <QObject>

class QSocketNotifier;

class SignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit SignalWatcher(QObject* parent = nullptr);
    ~SignalWatcher() override;

Q_SIGNALS:
    void terminationRequested(int signalNumber);

private:
    QSocketNotifier* m_notifier = nullptr;
};
