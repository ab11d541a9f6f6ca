// The order in which requests write to the database: one at a time, the users taking turns.
//
// SQLite lets one writer in at a time and makes the others retry after growing pauses, which favours
// whoever retries at the right moment: under a steady stream of writes some clients wait seconds
// while others go on. Requests that write therefore queue here before they begin their write; they
// wait without holding a request slot, so reads go on meanwhile.
//
// The queue is shared per user (all his sessions and connections together), as the read turns are:
// when a write ends, the next turn goes first to the users known to write quickly (whose turns within
// the last minute all held the writer for milliseconds, QuickMs, and together for little of it,
// QuickShareMs), and among them, or when none of them waits, to the waiting user who has used the
// writer least over the last minute (the time his turns held it); a user's own writes run in the
// order they came. So a user whose writes take milliseconds waits at most for the write that runs
// (each held to the time limit), never for the long writes other users send one after another from
// several windows or sessions, nor for those of users who have not written for a minute and whose
// writes are not known to be quick (a first write may run to the limit): each of those goes after
// his. A writer that cannot have its turn by its deadline (its client would stop waiting) gives up
// its place and gets none.
#pragma once

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QWaitCondition>
#include <deque>
#include <optional>
#include <utility>

class WriteQueue {
public:
    // The time over which the writer's use is summed per user.
    static constexpr qint64 WindowMs = 60000;
    // A turn that held the writer at most this long is a quick one; a user whose turns within the
    // window were all quick, and together held it at most QuickShareMs, goes before the others.
    static constexpr qint64 QuickMs = 1000;
    static constexpr qint64 QuickShareMs = 15000;

    WriteQueue() { m_clock.start(); }

    // Holds the writer's turn until it ends.
    class Turn {
    public:
        Turn(WriteQueue* queue, qint64 user, qint64 startMs)
            : m_queue(queue), m_user(user), m_startMs(startMs) {}
        Turn(Turn&& other) noexcept
            : m_queue(std::exchange(other.m_queue, nullptr)),
              m_user(other.m_user),
              m_startMs(other.m_startMs) {}
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        Turn& operator=(Turn&&) = delete;
        ~Turn() {
            if (m_queue) m_queue->release(m_user, m_startMs);
        }

    private:
        WriteQueue* m_queue;
        qint64 m_user;
        qint64 m_startMs;
    };

    // Waits for the user's turn (his earlier writes first, then the users who used the writer less),
    // then gives the caller its turn; empty when the deadline came first (the writer was not used).
    // User 0: the writes without a session, together.
    [[nodiscard]] std::optional<Turn> wait(
        qint64 user = 0, const QDeadlineTimer& deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    // Writers waiting or writing now.
    int length() const;

private:
    struct Used {
        qint64 startMs;
        qint64 endMs;
    };
    struct User {
        std::deque<quint64> tickets;  // in the order they came
        std::deque<Used> turns;       // his turns that ended within the window, oldest first
    };

    void release(qint64 user, qint64 startMs);
    // Gives the turn to the next writer, if one waits. Under m_mutex.
    void grantNext();
    // The milliseconds his turns held the writer within the window, and whether he is known to
    // write quickly; forgets the older turns. Under m_mutex.
    struct Standing {
        bool quick = false;
        qint64 usedMs = 0;
        // Whether it goes before `other`; among equals, whose writer came first.
        bool before(const Standing& other) const {
            return quick != other.quick ? quick : usedMs < other.usedMs;
        }
    };
    static Standing standing(User& u, qint64 nowMs);

    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    QElapsedTimer m_clock;
    quint64 m_nextTicket = 1;
    quint64 m_granted = 0;  // the ticket whose turn it is; 0: none
    bool m_writing = false;
    int m_waiting = 0;
    qint64 m_grantedAtMs = 0;
    // The users with writers waiting or turns within the window.
    QHash<qint64, User> m_users;
};
