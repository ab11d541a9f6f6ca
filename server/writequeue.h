// The order in which requests write to the database: one at a time, the users taking turns.
//
// SQLite lets one writer in at a time and makes the others retry after growing pauses, which favours
// whoever retries at the right moment: under a steady stream of writes some clients wait seconds
// while others go on. Requests that write therefore queue here before they begin their write; they
// wait without holding a request slot, so reads go on meanwhile.
//
// The queue is shared per user (all his sessions and connections together), as the read turns are:
// when a write ends, the next turn goes to the waiting user whose last write is the oldest, and a
// user's own writes run in the order they came. So a save of another user waits at most for the write
// that runs (each held to the time limit), never for a queue of one user's writes: a user who keeps
// sending writes from several windows or sessions has each further one wait behind the others'.
#pragma once

#include <QHash>
#include <QMutex>
#include <QWaitCondition>
#include <deque>
#include <utility>

class WriteQueue {
public:
    // Holds the writer's turn until it ends.
    class Turn {
    public:
        explicit Turn(WriteQueue* queue) : m_queue(queue) {}
        Turn(Turn&& other) noexcept : m_queue(std::exchange(other.m_queue, nullptr)) {}
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        Turn& operator=(Turn&&) = delete;
        ~Turn() {
            if (m_queue) m_queue->release();
        }

    private:
        WriteQueue* m_queue;
    };

    // Waits for the user's turn (his earlier writes first, then the users whose turn came longer
    // ago), then gives the caller its turn. User 0: the writes without a session, together.
    [[nodiscard]] Turn wait(qint64 user = 0);
    // Writers waiting or writing now.
    int length() const;

private:
    struct Waiting {
        std::deque<quint64> tickets;  // in the order they came
        quint64 lastTurn = 0;         // the turn he last had; 0: none yet
    };

    void release();
    // Gives the turn to the next writer, if one waits. Under m_mutex.
    void grantNext();

    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    quint64 m_nextTicket = 1;
    quint64 m_granted = 0;  // the ticket whose turn it is; 0: none
    bool m_writing = false;
    quint64 m_turns = 0;  // turns given so far
    int m_waiting = 0;
    // The users with writers waiting, and those whose last turn is still the most recent of theirs;
    // a user is forgotten once his turn is older than every waiting user's.
    QHash<qint64, Waiting> m_users;
};
