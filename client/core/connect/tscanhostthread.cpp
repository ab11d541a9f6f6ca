#include "connect/tscanhostthread.h"

#include <QThreadPool>
#include <memory>
#include <vector>

#include "connect/tscanportthread.h"

TScanHostThread::TScanHostThread(quint32 host, const QList<quint16>& ports, int timeoutMs, QObject* parent)
    : QThread(parent), m_host(host), m_ports(ports), m_timeoutMs(timeoutMs) {}

TScanHostThread::~TScanHostThread() {
    stop();
    wait();
}

void TScanHostThread::run() {
    const int count = int(m_ports.size());
    Q_EMIT progress(0, count);
    std::vector<std::unique_ptr<TScanPortThread>> probes;
    QThreadPool pool;
    pool.setMaxThreadCount(MaxParallel);
    for (quint16 port : std::as_const(m_ports)) {
        probes.push_back(std::make_unique<TScanPortThread>(m_host, port, m_timeoutMs, &m_stop));
        pool.start(probes.back().get());
    }
    int reported = 0;
    while (!pool.waitForDone(PollMs)) {
        if (isInterruptionRequested()) m_stop = true;
        int finished = 0;
        for (const auto& p : probes) finished += p->done() ? 1 : 0;
        if (finished != reported) Q_EMIT progress(reported = finished, count);
    }
    m_result.clear();
    for (const auto& p : probes) m_result << p->open();
    Q_EMIT progress(0, count);
}
