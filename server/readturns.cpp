#include "readturns.h"

#include <QMutexLocker>
#include <algorithm>

ReadTurns::ReadTurns(int turns, int share)
    : m_free(std::max(1, turns)), m_share(std::clamp(share, 1, m_free)) {}

std::optional<ReadTurns::Turn> ReadTurns::take(qint64 user, const QDeadlineTimer& deadline) {
    QMutexLocker lock(&m_mutex);
    User& me = m_users[user];
    if (m_waiting == 0 && m_free > 0 && me.held < m_share) {
        --m_free;
        ++me.held;
        return Turn(this, user);
    }
    const quint64 ticket = m_nextTicket++;
    me.tickets.push_back(ticket);
    ++m_waiting;
    grant();
    while (!m_given.remove(ticket)) {
        if (m_granted.wait(&m_mutex, deadline) || m_given.remove(ticket)) continue;
        // Too late: its place goes.
        const auto it = m_users.find(user);
        it->tickets.erase(std::find(it->tickets.begin(), it->tickets.end(), ticket));
        --m_waiting;
        if (it->held == 0 && it->tickets.empty()) m_users.erase(it);
        return std::nullopt;
    }
    return Turn(this, user);
}

void ReadTurns::release(qint64 user) {
    QMutexLocker lock(&m_mutex);
    ++m_free;
    if (const auto it = m_users.find(user); it != m_users.end() && --it->held <= 0 && it->tickets.empty())
        m_users.erase(it);
    if (m_waiting > 0) grant();
}

void ReadTurns::grant() {
    bool given = false;
    while (m_free > 0 && m_waiting > 0) {
        User* next = nullptr;
        for (User& u : m_users) {
            if (u.tickets.empty() || u.held >= m_share) continue;
            if (!next || u.held < next->held ||
                (u.held == next->held && u.tickets.front() < next->tickets.front()))
                next = &u;
        }
        if (!next) break;
        m_given.insert(next->tickets.front());
        next->tickets.pop_front();
        --m_waiting;
        --m_free;
        ++next->held;
        given = true;
    }
    if (given) m_granted.wakeAll();
}
