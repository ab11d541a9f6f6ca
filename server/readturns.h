// The turns of the requests that are not writes: at most `turns` run at once, and at most `share`
// of them for one user, so a user's long statements (a runaway search sent from several windows or
// sessions) leave the other users their turns. A request waits for its turn without holding one,
// and no longer than its deadline.
#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QWaitCondition>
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
    [[nodiscard]] std::optional<Turn> take(qint64 user,
                                           const QDeadlineTimer& deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    int share() const { return m_share; }

private:
    void release(qint64 user);

    QMutex m_mutex;
    QWaitCondition m_freed;
    int m_free;
    const int m_share;
    QHash<qint64, int> m_held;  // turns held, by user
};
