// A server that answers too late: the test server held (as an administrator's SIGSTOP does) for a
// while from just before the next batch a client's pool sends; the batch runs once it goes on.
#pragma once

#include <memory>

#include "query/connectionpool.h"
#include "serverprocess.h"

namespace testkit {

class HoldAtNextBatch {
public:
    HoldAtNextBatch(const ServerProcess& server, ConnectionPool& pool, int ms) : m_pool(pool) {
        pool.setBeforeBatch([this, &server, ms] {
            if (!m_held) m_held = server.hold(ms);
        });
    }
    // The pool unhooked; the server goes on at the latest now.
    ~HoldAtNextBatch() { m_pool.setBeforeBatch({}); }
    HoldAtNextBatch(const HoldAtNextBatch&) = delete;
    HoldAtNextBatch& operator=(const HoldAtNextBatch&) = delete;

    // Whether a batch came and the server was held.
    explicit operator bool() const { return m_held != nullptr; }
    // Waits until the server goes on.
    void join() {
        if (m_held) m_held->join();
    }

private:
    ConnectionPool& m_pool;
    std::unique_ptr<ServerProcess::Hold> m_held;
};

}  // namespace testkit
