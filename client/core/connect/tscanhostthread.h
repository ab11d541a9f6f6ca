// The LAN search's probe of one host: every port of the port list, at most MaxParallel port probes at
// a time, each given the connect time-out. The result holds one open/closed flag per port, in the
// order of the list, and is read by the owner after the thread has finished.
#pragma once

#include <QList>
#include <QThread>
#include <atomic>

using TPortStateArray = QList<bool>;

class TScanHostThread : public QThread {
    Q_OBJECT
public:
    static constexpr int MaxParallel = 30;
    static constexpr int PollMs = 75;

    TScanHostThread(quint32 host, const QList<quint16>& ports, int timeoutMs, QObject* parent = nullptr);
    ~TScanHostThread() override;

    quint32 host() const { return m_host; }
    const TPortStateArray& result() const { return m_result; }

    // Tells the running port probes to give up; the thread ends within one poll.
    void stop() { m_stop = true; }

Q_SIGNALS:
    void progress(int position, int maximum);

protected:
    void run() override;

private:
    quint32 m_host;
    QList<quint16> m_ports;
    int m_timeoutMs;
    std::atomic_bool m_stop{false};
    TPortStateArray m_result;
};
