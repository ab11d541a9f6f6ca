// One port probe of the LAN search: a TCP connect to one port of one host, given up after the connect
// time-out or when the host probe is stopped (checked every 25 ms). Run on the host probe's pool;
// the owner reads open() once done() is true.
#pragma once

#include <QRunnable>
#include <atomic>

class TScanPortThread : public QRunnable {
public:
    static constexpr int PollMs = 25;

    TScanPortThread(quint32 host, quint16 port, int timeoutMs, const std::atomic_bool* stop);
    void run() override;

    bool done() const { return m_done.load(); }
    bool open() const { return m_open.load(); }

private:
    quint32 m_host;
    quint16 m_port;
    int m_timeoutMs;
    const std::atomic_bool* m_stop;
    std::atomic_bool m_done{false};
    std::atomic_bool m_open{false};
};
