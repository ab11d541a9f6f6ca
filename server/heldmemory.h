// The memory the connections hold for requests being received and answers waiting to be sent, per
// user and in all.
//
// A request of up to 64 MiB arrives over seconds, and an answer of as much waits in the server until
// its client reads it: a client that sends most of a request and then nothing, or asks and never
// reads, would otherwise make the server hold that memory for as many connections as it opens. So
// each user (all his sessions and connections together; user 0: the connections without a session)
// may hold at most his share, and all users together at most the total, four shares. A request's
// bytes are taken before its body is read (the connection reads nothing more meanwhile, so its client
// waits); an answer's once it is built, and the user's next request runs only while he holds less
// than his share and the total has room (a read checks again once it has its turn, so he passes his
// share by at most the answers of his turns, readturns.h). What is not counted is what a request
// builds while it runs, which the request turns bound too.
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
        void release() {
            if (m_memory) std::exchange(m_memory, nullptr)->give(m_user, m_bytes);
        }

    private:
        HeldMemory* m_memory = nullptr;
        qint64 m_user = 0;
        qint64 m_bytes = 0;
    };

    // Waits until the bytes fit into the user's share and the total (a user who holds nothing may
    // take one largest frame, and so may anyone while nothing is held), and takes them. Empty at the
    // deadline or once stopped.
    std::optional<Bytes> take(qint64 user, qint64 bytes, const QDeadlineTimer& deadline);
    // Takes the bytes without waiting: an answer that is built already.
    Bytes add(qint64 user, qint64 bytes);
    // Waits until the user holds less than his share and the total has room, both counted without
    // `own` (the bytes of the caller's own request). Past the total, a user who holds less than a
    // quarter of his share (one who reads his answers as they come) goes on: the users who hold
    // the most wait. False at the deadline or once stopped.
    bool waitForRoom(qint64 user, qint64 own, const QDeadlineTimer& deadline);

    // While stopped every wait ends at once, failed (the server closes its connections).
    void setStopped(bool stopped);

    qint64 held(qint64 user) const;
    qint64 heldInAll() const;

private:
    void give(qint64 user, qint64 bytes);

    mutable QMutex m_mutex;
    QWaitCondition m_freed;
    qint64 m_total = 0;
    qint64 m_share = 0;
    qint64 m_heldInAll = 0;
    QHash<qint64, qint64> m_held;  // by user
    bool m_stopped = false;
};
