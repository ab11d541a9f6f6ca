// A server that answers too late: the line between a client's pool and the test server held (as a
// network that stalls both ways) for a while; HoldAtNextBatch holds it from just before the next
// batch the pool sends, and the batch reaches the server once the line goes on.
//
// The server itself is not stopped: while held it runs on, never sees the client give up and
// close, and when let go it runs the held batch with its client still there, to its end, however
// long the machine's load makes that (a server stops a write whose client it sees gone). A server
// restarted while held never gets the batch.
#pragma once

#include "heldrelay.h"
#include "query/connectionpool.h"
#include "serverprocess.h"

namespace testkit {

// When a hold ends: after its time; or as the client, having given up waiting for what was held,
// asks after it (on a connection of its own), so that the asking is answered within the client's
// whole wait however long the server then takes, its time being the latest.
enum class LetGo { AfterTheTime, AtTheAsking };

// The pool through a relay to the server from its next call on, held when the test says (from a
// hook of its own, just before what it holds leaves).
class HeldLine {
public:
    HeldLine(const ServerProcess& server, ConnectionPool& pool)
        : m_pool(pool), m_host(pool.host()), m_port(pool.port()), m_relay(server.port()) {
        pool.setServer(QStringLiteral("127.0.0.1"), m_relay.port());
    }
    // Straight to the server again, once the line went on and what it held was answered.
    ~HeldLine() {
        m_relay.join();
        if (m_pool.port() == m_relay.port()) m_pool.setServer(m_host, m_port);
    }
    HeldLine(const HeldLine&) = delete;
    HeldLine& operator=(const HeldLine&) = delete;

    // Held from now for ms.
    void hold(int ms, LetGo letGo = LetGo::AfterTheTime) { m_relay.hold(ms, letGo == LetGo::AtTheAsking); }
    // Whether it was held.
    explicit operator bool() const { return m_relay.held(); }
    // Waits until the line goes on and the server has answered what it held: the held batch has
    // run (or was never to run, its server killed meanwhile).
    void join() { m_relay.join(); }
    ConnectionPool& pool() const { return m_pool; }

private:
    ConnectionPool& m_pool;
    const QString m_host;
    const quint16 m_port;
    HeldRelay m_relay;
};

class HoldAtNextBatch {
public:
    HoldAtNextBatch(const ServerProcess& server, ConnectionPool& pool, int ms,
                    LetGo letGo = LetGo::AfterTheTime)
        : m_line(server, pool) {
        pool.setBeforeBatch([this, ms, letGo] {
            if (!m_line) m_line.hold(ms, letGo);
        });
    }
    ~HoldAtNextBatch() { m_line.pool().setBeforeBatch({}); }
    HoldAtNextBatch(const HoldAtNextBatch&) = delete;
    HoldAtNextBatch& operator=(const HoldAtNextBatch&) = delete;

    // Whether a batch came and the line was held.
    explicit operator bool() const { return bool(m_line); }
    void join() { m_line.join(); }

private:
    HeldLine m_line;
};

}  // namespace testkit
