#include "loginthrottle.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <algorithm>

namespace {

qint64 monotonicMs() {
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

}  // namespace

LoginThrottle::LoginThrottle(Rules rules, Clock clock)
    : m_rules(rules), m_clock(clock ? std::move(clock) : Clock(monotonicMs)) {}

int LoginThrottle::add(QHash<QString, Count>& counts, const QString& key, qint64 now) {
    if (key.isEmpty()) return 0;
    auto it = counts.find(key);
    if (it == counts.end()) {
        if (counts.size() >= MaxKeys)
            counts.removeIf([&](const auto& c) { return now - c.value().lastMs > m_rules.windowMs; });
        if (counts.size() >= MaxKeys) return 1;
        it = counts.insert(key, Count{});
    }
    if (now - it->lastMs > m_rules.windowMs) it->failures = 0;
    ++it->failures;
    it->lastMs = now;
    return it->failures;
}

void LoginThrottle::lock(QHash<QString, Count>& counts, const QString& key, qint64 until) {
    const auto it = counts.find(key);
    if (it != counts.end()) it->lockedUntil = std::max(it->lockedUntil, until);
}

qint64 LoginThrottle::lockedUntil(const QHash<QString, Count>& counts, const QString& key) {
    const auto it = counts.constFind(key);
    return it == counts.constEnd() ? 0 : it->lockedUntil;
}

LoginThrottle::Pause LoginThrottle::failed(const QString& user, const QString& address) {
    if (m_rules.baseMs <= 0) return {};
    const qint64 now = m_clock();
    QMutexLocker lock(&m_mutex);
    const int failures = std::max(add(m_users, user, now), add(m_addresses, address, now));
    const qint64 cap = std::max(m_rules.baseMs, m_rules.maxMs);
    qint64 pause = m_rules.baseMs;
    for (int i = 1; i < failures && pause < cap; ++i) pause *= 2;
    pause = std::min(pause, cap);
    Pause p;
    p.holdMs = int(std::min<qint64>(pause, std::max(m_rules.baseMs, MaxHoldMs)));
    p.waitMs = int(pause - p.holdMs);
    if (p.waitMs > 0) {
        if (!user.isEmpty()) this->lock(m_users, user, now + pause);
        if (!address.isEmpty()) this->lock(m_addresses, address, now + pause);
    }
    return p;
}

int LoginThrottle::lockedMs(const QString& user, const QString& address) {
    const qint64 now = m_clock();
    QMutexLocker lock(&m_mutex);
    const qint64 until = std::max(user.isEmpty() ? 0 : lockedUntil(m_users, user),
                                  address.isEmpty() ? 0 : lockedUntil(m_addresses, address));
    return int(std::max<qint64>(0, until - now));
}

void LoginThrottle::succeeded(const QString& user, const QString& address) {
    QMutexLocker lock(&m_mutex);
    if (!user.isEmpty()) m_users.remove(user);
    if (!address.isEmpty()) m_addresses.remove(address);
}
