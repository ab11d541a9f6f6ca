#include "heldmemory.h"

#include <QMutexLocker>

#include "wireframe.h"

namespace {
constexpr qint64 LargestFrame = qint64(WireFrame::MaxPayloadSize) + WireFrame::HeaderSize;
}

HeldMemory::HeldMemory(qint64 totalBytes) {
    setTotal(totalBytes);
}

void HeldMemory::setTotal(qint64 totalBytes) {
    QMutexLocker lock(&m_mutex);
    m_share = qMax(totalBytes / 4, LargestFrame);
    m_total = qMax(totalBytes, m_share);
    m_freed.wakeAll();
}

qint64 HeldMemory::total() const {
    QMutexLocker lock(&m_mutex);
    return m_total;
}

qint64 HeldMemory::share() const {
    QMutexLocker lock(&m_mutex);
    return m_share;
}

qint64 HeldMemory::room(qint64 user) const {
    const qint64 mine = m_held.value(user);
    // Who holds a quarter of his share or more leaves the last quarter of the total to the others.
    const qint64 ceiling = mine < m_share / 4 ? m_total : m_total - m_total / 4;
    return qMin(m_share - mine, ceiling - m_heldInAll);
}

std::optional<HeldMemory::Bytes> HeldMemory::take(qint64 user, qint64 least, qint64 most,
                                                  const QDeadlineTimer& deadline) {
    QMutexLocker lock(&m_mutex);
    for (;;) {
        if (m_stopped) return std::nullopt;
        const qint64 wanted = m_held.value(user) < m_share / 4 ? least : most;
        if (const qint64 fits = room(user); fits >= wanted) {
            const qint64 bytes = qMax(wanted, qMin(most, fits / 3));
            m_held[user] += bytes;
            m_heldInAll += bytes;
            return Bytes(this, user, bytes);
        }
        if (!m_freed.wait(&m_mutex, deadline)) return std::nullopt;
    }
}

HeldMemory::Bytes HeldMemory::add(qint64 user, qint64 bytes) {
    change(user, bytes);
    return Bytes(this, user, bytes);
}

void HeldMemory::setStopped(bool stopped) {
    QMutexLocker lock(&m_mutex);
    m_stopped = stopped;
    m_freed.wakeAll();
}

qint64 HeldMemory::held(qint64 user) const {
    QMutexLocker lock(&m_mutex);
    return m_held.value(user);
}

qint64 HeldMemory::heldInAll() const {
    QMutexLocker lock(&m_mutex);
    return m_heldInAll;
}

bool HeldMemory::tryChange(qint64 user, qint64 bytes) {
    if (bytes > 0) {
        QMutexLocker lock(&m_mutex);
        if (room(user) < bytes) return false;
        m_held[user] += bytes;
        m_heldInAll += bytes;
        return true;
    }
    change(user, bytes);
    return true;
}

void HeldMemory::change(qint64 user, qint64 bytes) {
    if (bytes == 0) return;
    QMutexLocker lock(&m_mutex);
    const auto it = m_held.find(user);
    if (it == m_held.end())
        m_held.insert(user, bytes);
    else if ((*it += bytes) <= 0)
        m_held.erase(it);
    m_heldInAll += bytes;
    // Only what is freed can let a waiter in.
    if (bytes < 0) m_freed.wakeAll();
}
