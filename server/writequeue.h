// The order in which requests write to the database: first come, first served.
//
// SQLite lets one writer in at a time and makes the others retry after growing pauses, which favours
// whoever retries at the right moment: under a steady stream of writes some clients wait seconds
// while others go on. Requests that write therefore queue here, in the order they arrive, before
// they begin their write; they wait without holding a request slot, so reads go on meanwhile.
#pragma once

#include <QMutex>
#include <QWaitCondition>

class WriteQueue {
public:
    // Holds the writer's turn until it ends.
    class Turn {
    public:
        explicit Turn(WriteQueue* queue) : m_queue(queue) {}
        Turn(Turn&& other) noexcept : m_queue(other.m_queue) { other.m_queue = nullptr; }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        Turn& operator=(Turn&&) = delete;
        ~Turn() {
            if (m_queue) m_queue->release();
        }

    private:
        WriteQueue* m_queue;
    };

    // Waits for every writer that came before, then gives the caller its turn.
    [[nodiscard]] Turn wait();
    // Writers waiting or writing now.
    int length() const;

private:
    void release();

    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    quint64 m_nextTicket = 0;
    quint64 m_serving = 0;
};
