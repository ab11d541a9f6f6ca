#include "writequeue.h"

#include <QMutexLocker>
#include <algorithm>

std::optional<WriteQueue::Turn> WriteQueue::wait(qint64 user, const QDeadlineTimer& deadline) {
    QMutexLocker lock(&m_mutex);
    const quint64 ticket = m_nextTicket++;
    m_users[user].tickets.push_back(ticket);
    ++m_waiting;
    if (!m_writing) grantNext();
    while (m_granted != ticket) {
        if (m_changed.wait(&m_mutex, deadline) || m_granted == ticket) continue;
        // Too late: its place goes, and nobody waits for it.
        const auto it = m_users.find(user);
        it->tickets.erase(std::find(it->tickets.begin(), it->tickets.end(), ticket));
        if (it->tickets.empty() && it->turns.empty()) m_users.erase(it);
        --m_waiting;
        return std::nullopt;
    }
    return Turn(this, user, m_grantedAtMs);
}

int WriteQueue::length() const {
    QMutexLocker lock(&m_mutex);
    return m_waiting + (m_writing ? 1 : 0);
}

void WriteQueue::release(qint64 user, qint64 startMs) {
    QMutexLocker lock(&m_mutex);
    m_writing = false;
    m_users[user].turns.push_back({startMs, m_clock.elapsed()});
    grantNext();
}

WriteQueue::Standing WriteQueue::standing(User& u, qint64 nowMs) {
    const qint64 from = nowMs - WindowMs;
    while (!u.turns.empty() && u.turns.front().endMs <= from) u.turns.pop_front();
    Standing s;
    s.quick = !u.turns.empty();
    for (const Used& t : u.turns) {
        s.usedMs += t.endMs - std::max(t.startMs, from);
        s.quick = s.quick && t.endMs - t.startMs <= QuickMs;
    }
    s.quick = s.quick && s.usedMs <= QuickShareMs;
    return s;
}

void WriteQueue::grantNext() {
    // A user known to write quickly first, then who used the writer least; among equals, whose
    // writer came first.
    const qint64 now = m_clock.elapsed();
    User* next = nullptr;
    Standing nextStanding;
    for (auto it = m_users.begin(); it != m_users.end();) {
        const Standing s = standing(*it, now);
        if (it->tickets.empty()) {
            it = it->turns.empty() ? m_users.erase(it) : std::next(it);
            continue;
        }
        if (!next || s.before(nextStanding) ||
            (!nextStanding.before(s) && it->tickets.front() < next->tickets.front())) {
            next = &*it;
            nextStanding = s;
        }
        ++it;
    }
    if (!next) return;
    m_granted = next->tickets.front();
    next->tickets.pop_front();
    m_grantedAtMs = now;
    --m_waiting;
    m_writing = true;
    m_changed.wakeAll();
}
