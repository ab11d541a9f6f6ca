// The listener of the services: accepts connections, cuts their bytes into requests, runs each
// request and writes the answer back.
//
// Every connection has a thread of its own with a plain blocking socket: it reads a request, runs it
// and writes the answer in place, so a request costs no hand-over between threads and no event loop. At most `workers`
// requests run at once (the others wait for a turn), which also bounds the database connections in
// use; at most maxConnections connections are served, further ones are closed at once. A
// connection's requests are answered in the order they came, one at a time. A malformed, truncated
// or oversized frame closes that connection and nothing else.
//
// Sessions are checked per request, by the token it carries: without a live session only the
// functions of the table answered before login run; anything else is answered NotLoggedIn
// "not logged in". The request log line names the session's user ("-" without one).
//
// Requests name their service: the query service "RAVUDO_KBM_DB" takes statements and functions, the
// file service "RAVUDO_KBM_File" block transfers and its functions, the report service "REPORTS" report
// requests. The file transfers a connection leaves open end with it.
#pragma once

#include <QHostAddress>
#include <QMutex>
#include <QObject>
#include <QSemaphore>
#include <QTcpServer>
#include <memory>
#include <unordered_map>

#include "serverfunctions.h"

class FileStore;
class QThread;
class ReportService;
class ServerDatabase;
class SessionStore;
class UserAccounts;
struct Session;
struct WireAnswer;
struct WireRequest;

class WireServer : public QObject {
    Q_OBJECT
public:
    WireServer(ServerDatabase& database, SessionStore& sessions, UserAccounts& accounts, FileStore& files, int workers,
               int maxConnections, QObject* parent = nullptr);
    ~WireServer() override;

    bool listen(const QHostAddress& address, quint16 port);
    // Stops listening, lets the requests in flight finish and drops every connection.
    void close();
    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }
    int connectionCount() const;

    FunctionContext::Counters& counters() { return m_counters; }

    // Runs one decoded request of connection `key` (on the connection's thread) and gives its answer
    // frame; requestBytes only feeds the log line.
    QByteArray handle(quint64 key, const WireRequest& request, qint64 requestBytes);

private:
    // Hands the accepted socket descriptor over, so the socket is made on the connection's thread.
    class Listener : public QTcpServer {
    public:
        explicit Listener(WireServer* owner) : m_owner(owner) {}

    protected:
        void incomingConnection(qintptr descriptor) override { m_owner->accept(descriptor); }

    private:
        WireServer* m_owner;
    };

    void accept(qintptr descriptor);
    // The connection thread's loop: read a request, run it, write its answer, until either side ends.
    void serve(quint64 key, int descriptor);
    void connectionEnded(quint64 key);
    WireAnswer answer(quint64 key, const WireRequest& request, const Session* session);

    ServerDatabase& m_database;
    SessionStore& m_sessions;
    UserAccounts& m_accounts;
    FileStore& m_files;
    std::unique_ptr<ReportService> m_reports;
    Listener m_server{this};
    QSemaphore m_turns;
    const int m_maxConnections;
    const int m_stopFd;  // readable while close() ends the connections
    FunctionContext::Counters m_counters;
    mutable QMutex m_mutex;  // guards m_connections
    std::unordered_map<quint64, QThread*> m_connections;
    quint64 m_nextKey = 1;
};
