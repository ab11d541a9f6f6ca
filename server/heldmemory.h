// The memory the connections hold for requests being received and answers being built or waiting to
// be sent, per user and in all.
//
// A request of up to 64 MiB arrives over seconds, and an answer of as much waits in the server until
// its client reads it: a client that sends most of a request and then nothing, or asks and never
// reads, would otherwise make the server hold that memory for as many connections as it opens. So
// all users together hold at most the total, and each user (all his sessions and connections
// together; user 0: the connections without a session) at most his share, a quarter of it. The
// last quarter of the total is kept for the users who hold little (less than a quarter of their
// share: those who read their answers as they come), so the users who leave answers unread cannot
// keep the others waiting. A request's bytes are taken before its body is read (the connection
// reads nothing more meanwhile, so its client waits); an answer's room before it is built (the rows
// of a query stop there), and once built the answer holds what it is until its client has read it. What a
// request builds besides its answer is not counted here: the request turns bound it.
#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QWaitCondition>
#include <optional>
#include <utility>

class HeldMemory {
public:
    // The total; a share is a quarter of it, never below the largest frame.
    explicit HeldMemory(qint64 totalBytes);
    void setTotal(qint64 totalBytes);
    qint64 total() const;
    qint64 share() const;

    // Bytes held for a user until the object ends.
    class Bytes {
    public:
        Bytes() = default;
        Bytes(HeldMemory* memory, qint64 user, qint64 bytes)
            : m_memory(memory), m_user(user), m_bytes(bytes) {}
        Bytes(Bytes&& other) noexcept
            : m_memory(std::exchange(other.m_memory, nullptr)),
              m_user(other.m_user),
              m_bytes(other.m_bytes) {}
        Bytes& operator=(Bytes&& other) noexcept {
            if (this != &other) {
                release();
                m_memory = std::exchange(other.m_memory, nullptr);
                m_user = other.m_user;
                m_bytes = other.m_bytes;
            }
            return *this;
        }
        Bytes(const Bytes&) = delete;
        Bytes& operator=(const Bytes&) = delete;
        ~Bytes() { release(); }
        qint64 size() const { return m_memory ? m_bytes : 0; }
        // Holds `bytes` instead, without waiting: what an answer built inside its room turned out
        // to be (more only for what no room bounds, a few bytes beyond it).
        void resize(qint64 bytes) {
            if (m_memory) m_memory->change(m_user, bytes - std::exchange(m_bytes, bytes));
        }
        // Holds `bytes` instead if that fits the user's share and the total now, without waiting:
        // what a report's pages take as they grow. Less is always held.
        bool tryResize(qint64 bytes) {
            if (!m_memory) return false;
            if (!m_memory->tryChange(m_user, bytes - m_bytes)) return false;
            m_bytes = bytes;
            return true;
        }
        void release() {
            if (m_memory) std::exchange(m_memory, nullptr)->change(m_user, -m_bytes);
        }

    private:
        HeldMemory* m_memory = nullptr;
        qint64 m_user = 0;
        qint64 m_bytes = 0;
    };

    // Waits until at least `least` bytes fit into the user's share and the total, and takes a
    // third of what fits, at least `least` and at most `most` (so the user's other requests find
    // room too). A user who holds a quarter of his share or more waits for `most`: his answers
    // are built one whole room at a time, so those who leave answers unread build no more than
    // the total's first three quarters hold. Empty at the deadline or once stopped.
    std::optional<Bytes> take(qint64 user, qint64 least, qint64 most, const QDeadlineTimer& deadline);
    // Takes the bytes without waiting: an answer built already, of a request before login.
    Bytes add(qint64 user, qint64 bytes);

    // While stopped every wait ends at once, failed (the server closes its connections).
    void setStopped(bool stopped);

    qint64 held(qint64 user) const;
    qint64 heldInAll() const;

private:
    // How many of the bytes wanted fit for the user now. Under m_mutex.
    qint64 room(qint64 user) const;
    void change(qint64 user, qint64 bytes);
    // change() when it shrinks, or when the growth fits the user's room now; false otherwise.
    bool tryChange(qint64 user, qint64 bytes);

    mutable QMutex m_mutex;
    QWaitCondition m_freed;
    qint64 m_total = 0;
    qint64 m_share = 0;
    qint64 m_heldInAll = 0;
    QHash<qint64, qint64> m_held;  // by user
    bool m_stopped = false;
};
