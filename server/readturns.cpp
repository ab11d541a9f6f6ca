#include "readturns.h"

#include <QMutexLocker>
#include <algorithm>

ReadTurns::ReadTurns(int turns, int share)
    : m_free(std::max(1, turns)), m_share(std::clamp(share, 1, m_free)) {}

std::optional<ReadTurns::Turn> ReadTurns::take(qint64 user, const QDeadlineTimer& deadline) {
    QMutexLocker lock(&m_mutex);
    while (m_free == 0 || m_held.value(user) >= m_share)
        if (!m_freed.wait(&m_mutex, deadline) && (m_free == 0 || m_held.value(user) >= m_share))
            return std::nullopt;
    --m_free;
    ++m_held[user];
    return Turn(this, user);
}

void ReadTurns::release(qint64 user) {
    QMutexLocker lock(&m_mutex);
    ++m_free;
    if (const auto it = m_held.find(user); it != m_held.end() && --*it <= 0) m_held.erase(it);
    m_freed.wakeAll();
}
