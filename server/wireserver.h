// The listener of the services: accepts connections, cuts their bytes into requests, runs each
// request on a bounded pool of worker threads and writes the answer back.
//
// Sockets live on the thread that owns the WireServer (the main thread); only the handling of a
// decoded request moves to a worker. A connection's requests are answered in the order they came,
// one at a time. A malformed, truncated or oversized frame closes that connection and nothing else.
//
// Sessions are checked per request, by the token it carries: without a live session only the
// functions of the table answered before login run; anything else is answered NotLoggedIn
// "not logged in". The request log line names the session's user ("-" without one).
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QThreadPool>
#include <deque>

#include "serverfunctions.h"
#include "wireframereader.h"
#include "wirerequest.h"

class QTcpSocket;
class ServerDatabase;
class SessionStore;
class UserAccounts;

class WireServer : public QObject {
    Q_OBJECT
public:
    WireServer(ServerDatabase& database, SessionStore& sessions, UserAccounts& accounts, int workers,
               QObject* parent = nullptr);
    ~WireServer() override;

    bool listen(const QHostAddress& address, quint16 port);
    // Stops listening, drops every connection and waits for requests in flight.
    void close();
    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }
    int connectionCount() const { return int(m_connections.size()); }

    FunctionContext::Counters& counters() { return m_counters; }

private:
    struct Connection {
        QTcpSocket* socket = nullptr;
        WireFrameReader reader;
        std::deque<std::pair<WireRequest, qint64>> pending;  // request and its payload size
        bool busy = false;
    };

    void acceptPending();
    void onReadyRead(quint64 key);
    void dropConnection(quint64 key);
    void startNext(quint64 key);
    void finish(quint64 key, const QByteArray& frame);

    ServerDatabase& m_database;
    SessionStore& m_sessions;
    UserAccounts& m_accounts;
    QTcpServer m_server;
    QThreadPool m_pool;
    FunctionContext::Counters m_counters;
    QHash<quint64, Connection*> m_connections;
    quint64 m_nextKey = 1;
};
