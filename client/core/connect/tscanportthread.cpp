#include "connect/tscanportthread.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include "connect/lansearchrange.h"

TScanPortThread::TScanPortThread(quint32 host, quint16 port, int timeoutMs, const std::atomic_bool* stop)
    : m_host(host), m_port(port), m_timeoutMs(timeoutMs), m_stop(stop) {
    setAutoDelete(false);
}

void TScanPortThread::run() {
    if (LanSearchRange::mayContact(m_host) && !m_stop->load()) {
        // A local loop rather than waitForConnected: that call cannot be stopped half-way.
        QTcpSocket socket;
        QEventLoop loop;
        QTimer tick;
        QElapsedTimer clock;
        QObject::connect(&socket, &QTcpSocket::connected, &loop, &QEventLoop::quit);
        QObject::connect(&socket, &QAbstractSocket::errorOccurred, &loop, &QEventLoop::quit);
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            if (m_stop->load() || clock.elapsed() >= m_timeoutMs) loop.quit();
        });
        clock.start();
        tick.start(PollMs);
        socket.connectToHost(QHostAddress(m_host), m_port);
        if (socket.state() != QAbstractSocket::UnconnectedState &&
            socket.state() != QAbstractSocket::ConnectedState)
            loop.exec();
        m_open = socket.state() == QAbstractSocket::ConnectedState;
        socket.abort();
    }
    m_done = true;
}
