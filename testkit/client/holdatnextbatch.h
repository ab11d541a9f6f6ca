// A server that answers too late: the line between a client's pool and the test server held (as a
// network that stalls both ways) for a while from just before the next batch the pool sends; the
// batch reaches the server once the line goes on.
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

class HoldAtNextBatch {
public:
    // The pool goes through the relay from its next call on.
    HoldAtNextBatch(const ServerProcess& server, ConnectionPool& pool, int ms)
        : m_pool(pool), m_host(pool.host()), m_port(pool.port()), m_relay(server.port()) {
        pool.setServer(QStringLiteral("127.0.0.1"), m_relay.port());
        pool.setBeforeBatch([this, ms] {
            if (!m_relay.held()) m_relay.hold(ms);
        });
    }
    // The pool unhooked and straight to the server again, once the line went on and what it held
    // was answered.
    ~HoldAtNextBatch() {
        m_pool.setBeforeBatch({});
        m_relay.join();
        if (m_pool.port() == m_relay.port()) m_pool.setServer(m_host, m_port);
    }
    HoldAtNextBatch(const HoldAtNextBatch&) = delete;
    HoldAtNextBatch& operator=(const HoldAtNextBatch&) = delete;

    // Whether a batch came and the line was held.
    explicit operator bool() const { return m_relay.held(); }
    // Waits until the line goes on and the server has answered what it held: the held batch has
    // run (or was never to run, its server killed meanwhile).
    void join() { m_relay.join(); }

private:
    ConnectionPool& m_pool;
    const QString m_host;
    const quint16 m_port;
    HeldRelay m_relay;
};

}  // namespace testkit
