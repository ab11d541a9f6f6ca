#include "writequeue.h"

#include <QMutexLocker>

WriteQueue::Turn WriteQueue::wait() {
    QMutexLocker lock(&m_mutex);
    const quint64 ticket = m_nextTicket++;
    while (m_serving != ticket) m_changed.wait(&m_mutex);
    return Turn(this);
}

int WriteQueue::length() const {
    QMutexLocker lock(&m_mutex);
    return int(m_nextTicket - m_serving);
}

void WriteQueue::release() {
    QMutexLocker lock(&m_mutex);
    ++m_serving;
    m_changed.wakeAll();
}
