// The order in which requests write to the database: one at a time, the users taking turns.
//
// SQLite lets one writer in at a time and makes the others retry after growing pauses, which favours
// whoever retries at the right moment: under a steady stream of writes some clients wait seconds
// while others go on. Requests that write therefore queue here before they begin their write; they
// wait without holding a request slot, so reads go on meanwhile.
//
// The queue is shared per user (all his sessions and connections together), as the read turns are.
// What goes first is what is known to be quick: a request whose shape (its statements' texts without
// their literals, or the function it calls; shapeOf) ran before, from any user, and the last time it
// ran held the writer at most QuickMs and was not stopped (at its limit or deadline: a write cut short
// is a long one). A shape never seen is not known. When a write ends, the turn goes to the waiting quick
// requests first, the user whose quick turns held the writer least over the last minute (WindowMs)
// before the others, and then to the other requests, the user who used the writer least over the last
// minute first (the time all his turns held it); among equals, whose request came first, and a user's
// own requests of one class in the order they came. So a quick save waits for the write that runs
// and the quick ones before it, never for the long writes other users send one after another from
// several windows or sessions, nor for the first writes of users who have not written for a minute,
// and not more because its own user wrote long a moment ago: his long turns do not count against his
// quick ones. A request known to be quick that runs long anyway (the same statement with other values)
// makes its shape a long one for every request of it that still waits, and it counts in its user's
// quick turns: a user whose quick turns held the writer more than QuickShareMs within the minute has
// his requests go with the others. A writer that cannot have its turn by its deadline (its client
// would stop waiting) gives up its place and gets none.
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <QWaitCondition>
#include <deque>
#include <optional>
#include <utility>

class WriteQueue {
public:
    // The time over which the writer's use is summed per user.
    static constexpr qint64 WindowMs = 60000;
    // A turn that held the writer at most this long is a quick one. A user whose quick turns within
    // the window held it more than QuickShareMs has his requests go with the others.
    static constexpr qint64 QuickMs = 1000;
    static constexpr qint64 QuickShareMs = 15000;
    // The shapes whose history is kept; past it, the least recently run that is not known quick
    // goes first, so one user's flood of new shapes cannot push out those every save uses.
    static constexpr int MaxShapes = 16384;

    // A request's shape: what its history is kept under. kind names the request's kind; texts are
    // its statements (a function's name) in order. Literals (quoted texts, numbers, #dates#),
    // letter case and spacing do not count, so a save that splices its values into the text has one
    // shape.
    static QByteArray shapeOf(QStringView kind, const QStringList& texts);

    WriteQueue() { m_clock.start(); }

    // Holds the writer's turn until it ends.
    class Turn {
    public:
        Turn(WriteQueue* queue, qint64 user, qint64 startMs, QByteArray shape, bool quick)
            : m_queue(queue), m_user(user), m_startMs(startMs), m_shape(std::move(shape)), m_quick(quick) {}
        Turn(Turn&& other) noexcept
            : m_queue(std::exchange(other.m_queue, nullptr)),
              m_user(other.m_user),
              m_startMs(other.m_startMs),
              m_shape(std::move(other.m_shape)),
              m_quick(other.m_quick),
              m_cut(other.m_cut) {}
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        Turn& operator=(Turn&&) = delete;
        ~Turn() {
            if (m_queue) m_queue->release(*this);
        }
        // The write was stopped (at its limit, its deadline, its client gone): its shape counts as
        // long whatever time it held the writer.
        void setCut() { m_cut = true; }

    private:
        friend class WriteQueue;
        WriteQueue* m_queue;
        qint64 m_user;
        qint64 m_startMs;
        QByteArray m_shape;
        bool m_quick;
        bool m_cut = false;
    };

    // Waits for the turn of the user's request of this shape (see above), then gives the caller its
    // turn; empty when the deadline came first (the writer was not used). User 0: the writes without
    // a session, together.
    [[nodiscard]] std::optional<Turn> wait(
        qint64 user = 0, const QByteArray& shape = {},
        const QDeadlineTimer& deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    // Writers waiting or writing now.
    int length() const;

private:
    struct Used {
        qint64 startMs;
        qint64 endMs;
        bool quick;  // a turn of the quick ones
    };
    struct Waiting {
        quint64 ticket;
        QByteArray shape;
    };
    struct User {
        std::deque<Waiting> waiting;  // in the order they came
        std::deque<Used> turns;       // his turns that ended within the window, oldest first
    };
    struct Shape {
        bool quick = false;  // its last run held the writer at most QuickMs and was not stopped
        qint64 lastMs = 0;   // when it last ran
    };

    void release(const Turn& turn);
    // Gives the turn to the next writer, if one waits. Under m_mutex.
    void grantNext();
    bool knownQuick(const QByteArray& shape) const;
    // The milliseconds his turns, and his quick ones, held the writer within the window; forgets the
    // older turns. Under m_mutex.
    struct Standing {
        qint64 usedMs = 0;
        qint64 quickMs = 0;
    };
    static Standing standing(User& u, qint64 nowMs);
    // Makes room for one more shape. Under m_mutex.
    void forgetAShape();

    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    QElapsedTimer m_clock;
    quint64 m_nextTicket = 1;
    quint64 m_granted = 0;  // the ticket whose turn it is; 0: none
    bool m_grantedQuick = false;
    bool m_writing = false;
    int m_waiting = 0;
    qint64 m_grantedAtMs = 0;
    // The users with writers waiting or turns within the window.
    QHash<qint64, User> m_users;
    QHash<QByteArray, Shape> m_shapes;
};
