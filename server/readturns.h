// The turns of the requests that are not writes: at most `turns` run at once, and at most `share`
// of them for one user, so a user's long statements (a runaway search sent from several windows or
// sessions) leave the other users their turns. A request waits for its turn without holding one,
// and no longer than its deadline. A turn that comes free goes to the waiting user who holds the
// fewest (his own requests in the order they came): a user whose requests hold none waits at most
// for the first turn to end, however many requests the others have waiting.
#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QWaitCondition>
#include <deque>
#include <optional>
#include <utility>

class ReadTurns {
public:
    ReadTurns(int turns, int share);

    // Holds a turn until it ends.
    class Turn {
    public:
        Turn(ReadTurns* turns, qint64 user) : m_turns(turns), m_user(user) {}
        Turn(Turn&& other) noexcept : m_turns(std::exchange(other.m_turns, nullptr)), m_user(other.m_user) {}
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        Turn& operator=(Turn&&) = delete;
        ~Turn() {
            if (m_turns) m_turns->release(m_user);
        }

    private:
        ReadTurns* m_turns;
        qint64 m_user;
    };

    // Waits until a turn is free and the user holds fewer than his share; user 0: the requests
    // without a session, together. Empty when the deadline came first.
    [[nodiscard]] std::optional<Turn> take(
        qint64 user, const QDeadlineTimer& deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    int share() const { return m_share; }

private:
    struct User {
        int held = 0;
        std::deque<quint64> tickets;  // his requests waiting, in the order they came
    };

    void release(qint64 user);
    // Gives the free turns to the waiting users who hold the fewest. Under m_mutex.
    void grant();

    QMutex m_mutex;
    QWaitCondition m_granted;
    int m_free;
    const int m_share;
    int m_waiting = 0;
    quint64 m_nextTicket = 1;
    QHash<qint64, User> m_users;  // those holding turns or waiting
    QSet<quint64> m_given;        // tickets granted, not yet taken up by their waiters
};
