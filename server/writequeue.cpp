#include "writequeue.h"

#include <QMutexLocker>

WriteQueue::Turn WriteQueue::wait(qint64 user) {
    QMutexLocker lock(&m_mutex);
    const quint64 ticket = m_nextTicket++;
    m_users[user].tickets.push_back(ticket);
    ++m_waiting;
    if (!m_writing) grantNext();
    while (m_granted != ticket) m_changed.wait(&m_mutex);
    return Turn(this);
}

int WriteQueue::length() const {
    QMutexLocker lock(&m_mutex);
    return m_waiting + (m_writing ? 1 : 0);
}

void WriteQueue::release() {
    QMutexLocker lock(&m_mutex);
    m_writing = false;
    grantNext();
}

void WriteQueue::grantNext() {
    // The waiting user whose last turn is the oldest; among those who never had one, who came first.
    auto next = m_users.end();
    quint64 oldestWaiting = m_turns + 1;
    for (auto it = m_users.begin(); it != m_users.end(); ++it) {
        if (it->tickets.empty()) continue;
        oldestWaiting = qMin(oldestWaiting, it->lastTurn);
        if (next == m_users.end() || it->lastTurn < next->lastTurn ||
            (it->lastTurn == next->lastTurn && it->tickets.front() < next->tickets.front()))
            next = it;
    }
    if (next == m_users.end()) {
        m_users.clear();  // nobody waits: no turn of the past decides the next one
        return;
    }
    m_granted = next->tickets.front();
    next->tickets.pop_front();
    next->lastTurn = ++m_turns;
    --m_waiting;
    m_writing = true;
    // Users who wait for nothing and whose last turn came before every waiting user's would come
    // after those anyway.
    m_users.removeIf([&](const auto& entry) {
        return entry.value().tickets.empty() && entry.value().lastTurn < oldestWaiting;
    });
    m_changed.wakeAll();
}
