// The ids each user may still draw from the id counters (idcounters.h), all his sessions together:
// Ids at first, refilled at PerSecond up to Ids again. So over any t seconds one user draws at most
// Ids + PerSecond * t ids, whatever he sends: a counter's 2^31 ids last him seven weeks of drawing
// nothing else, while a person's saves, a document's lines (one block) and an import (one id per
// record and round trip) stay far inside it. Kept in memory: a restart fills every budget.
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>

class IdBudget {
public:
    static constexpr qint64 Ids = 200000;
    static constexpr qint64 PerSecond = 500;

    IdBudget() { m_clock.start(); }
    // Takes count ids from the user's budget; false, taking nothing, when fewer are left.
    bool take(qint64 user, qint64 count);
    // Returns what a draw took and did not give out (its counter refused it).
    void giveBack(qint64 user, qint64 count);

private:
    struct Left {
        qint64 ids = Ids;
        qint64 atMs = 0;  // when ids was last refilled
    };
    // The user's budget, refilled up to now. Under m_mutex.
    Left& refilled(qint64 user);

    QMutex m_mutex;
    QElapsedTimer m_clock;
    QHash<qint64, Left> m_left;
};
