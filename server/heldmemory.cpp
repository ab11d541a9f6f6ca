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

std::optional<HeldMemory::Bytes> HeldMemory::take(qint64 user, qint64 bytes, const QDeadlineTimer& deadline) {
    QMutexLocker lock(&m_mutex);
    for (;;) {
        if (m_stopped) return std::nullopt;
        const qint64 mine = m_held.value(user);
        if ((mine == 0 || mine + bytes <= m_share) && (m_heldInAll == 0 || m_heldInAll + bytes <= m_total))
            break;
        if (!m_freed.wait(&m_mutex, deadline)) return std::nullopt;
    }
    m_held[user] += bytes;
    m_heldInAll += bytes;
    return Bytes(this, user, bytes);
}

HeldMemory::Bytes HeldMemory::add(qint64 user, qint64 bytes) {
    QMutexLocker lock(&m_mutex);
    m_held[user] += bytes;
    m_heldInAll += bytes;
    return Bytes(this, user, bytes);
}

bool HeldMemory::waitForRoom(qint64 user, qint64 own, const QDeadlineTimer& deadline) {
    QMutexLocker lock(&m_mutex);
    for (;;) {
        if (m_stopped) return false;
        const qint64 mine = m_held.value(user) - own;
        if (mine < m_share && (m_heldInAll - own < m_total || mine < m_share / 4)) return true;
        if (!m_freed.wait(&m_mutex, deadline)) return false;
    }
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

void HeldMemory::give(qint64 user, qint64 bytes) {
    QMutexLocker lock(&m_mutex);
    if (const auto it = m_held.find(user); it != m_held.end() && (*it -= bytes) <= 0) m_held.erase(it);
    m_heldInAll -= bytes;
    m_freed.wakeAll();
}
