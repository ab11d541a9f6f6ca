#include "idbudget.h"

#include <QMutexLocker>

IdBudget::Left& IdBudget::refilled(qint64 user) {
    const qint64 now = m_clock.elapsed();
    // A full budget is the same as none kept: forget those, so the table holds only the users who
    // drew lately.
    for (auto it = m_left.begin(); it != m_left.end();)
        it = it->ids + (now - it->atMs) * PerSecond / 1000 >= Ids ? m_left.erase(it) : std::next(it);
    auto it = m_left.find(user);
    if (it == m_left.end()) return m_left.insert(user, Left{Ids, now}).value();
    // Whole ids only; the part of one still coming stays in atMs.
    const qint64 gained = (now - it->atMs) * PerSecond / 1000;
    it->ids += gained;
    it->atMs += gained * 1000 / PerSecond;
    return it.value();
}

bool IdBudget::take(qint64 user, qint64 count) {
    QMutexLocker lock(&m_mutex);
    Left& left = refilled(user);
    if (count > left.ids) return false;
    left.ids -= count;
    return true;
}

void IdBudget::giveBack(qint64 user, qint64 count) {
    QMutexLocker lock(&m_mutex);
    Left& left = refilled(user);
    left.ids = qMin(Ids, left.ids + count);
}
