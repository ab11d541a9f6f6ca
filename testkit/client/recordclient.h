// One client of a test server without a data module: its own pool (so its own connection) and the
// services a widget-free record session and a document's lines take. Two of them stand for two users
// writing the same rows.
#pragma once

#include <QString>

#include "dm/dmhelpers.h"
#include "dm/dmrunvalues.h"
#include "dm/documentnumbers.h"
#include "dm/recordservices.h"
#include "query/connectionpool.h"
#include "query/recordids.h"
#include "testserver.h"

namespace testkit {

struct RecordClient {
    explicit RecordClient(TestServer& server, int readTimeoutMs = 20000)
        : RecordClient(server.port(), server.token(), readTimeoutMs) {}
    // A server of another process (ServerProcess), with a session it opened.
    RecordClient(quint16 port, const QByteArray& token, int readTimeoutMs) {
        pool.setServer(QStringLiteral("127.0.0.1"), port);
        pool.setTimeouts(5000, readTimeoutMs);
        pool.setToken(token);
    }
    ConnectionPool pool;
    RecordIds ids{pool};
    DocumentNumbers numbers{pool};
    DmHelpers clock;
    DmRunValues run;
    RecordServices services{pool, ids, numbers, clock, run};
};

}  // namespace testkit
