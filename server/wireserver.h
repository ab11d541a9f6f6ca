// The listener of the services: accepts connections, cuts their bytes into requests, runs each
// request and writes the answer back.
//
// Every connection has a thread of its own with a plain blocking socket: it reads a request, runs it
// and writes the answer in place, so a request costs no hand-over between threads and no event loop. At most
// `workers` requests run at once (the others wait for a turn), which also bounds the database connections in
// use. Requests that write wait in the database's write queue instead (writequeue.h: a request known
// to be quick goes first, then who used the writer least), and write one at a time without
// taking a turn from the reads. A connection's requests are answered in the order they came, one at
// a time. A malformed, truncated or oversized frame closes that connection and nothing else.
//
// A client's statement runs at most the statement time limit, and no longer than its client waits
// for it or the server runs: past the limit, once the client has closed its connection, or when
// close() is called, it is stopped and rolled back (jetconnection.h's JetWatch). The watch is made
// once per request, before it goes to its service, for every kind that runs a client's statement
// (QUERY, EXECUTE, BATCH, a report's rows). One user runs at
// most half of the request turns at once (readturns.h). Every wait of a request (room, a turn, the
// writer) and its statement end before its client stops waiting (AnswerWithinMs): a turn not had
// by then is answered Busy, nothing of the request done.
//
// At most maxConnections connections are served. A connection counts as logged in from its first
// request that carries a live session, or from the login that opened one; until then it may send
// only small frames (a larger one only when it carries a live session), it is closed when it has not
// logged in within the login time-out, and connections not logged in are capped below the total:
// when a new connection finds either cap full, a stranger gives way, one of the address that holds
// the most of them (strangershare.h), never one whose request is being answered (a login checking
// its password), so strangers can keep neither logged-in work nor new logins out, and a flood from
// one machine pushes out only its own. A wrong password is answered after its delay, which the
// connection waits out without holding a request's turn; the functions that hash a password (the
// login) take no request turn at all but one of the accounts' hashing pool, at most half as many.
//
// Sessions are checked per request, by the token it carries: without a live session only the
// functions of the table answered before login run; anything else is answered NotLoggedIn
// "not logged in". The request log line names the session's user ("-" without one).
//
// What a connection holds for a request being received and for an answer waiting to be sent is
// counted for its user (heldmemory.h): a request's body is read only once its bytes fit into the
// user's share and the total, and a request runs only once its answer has room there, taken before
// its turn; one that finds none within the statement time limit is refused, in words for the user.
// A request begun must arrive whole within the request time-out, else its connection is closed.
//
// A batch sent under an id claims it (batchoutcomes.h) before it waits for its turn, and its answer
// is kept for the session: a batch sent again under that id, and the client's ask what became of
// it, get that answer (waiting while the batch runs) instead of running anything.
//
// Requests name their service: the query service "RAVUDO_KBM_DB" takes statements and functions, the
// file service "RAVUDO_KBM_File" block transfers and its functions, the report service "REPORTS" report
// requests. The file transfers a connection leaves open end with it.
#pragma once

#include <QHostAddress>
#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QTcpServer>
#include <atomic>
#include <map>
#include <memory>
#include <unordered_map>

#include "batchoutcomes.h"
#include "descriptorbudget.h"
#include "heldmemory.h"
#include "readturns.h"
#include "serverfunctions.h"
#include "strangershare.h"
#include "wireservice.h"

class FileStore;
class PlainSocket;
class QThread;
class ReportService;
class ServerDatabase;
class SessionStore;
class UserAccounts;
struct Session;
struct WireAnswer;
struct WireRequest;

class WireServer : public QObject, public DescriptorBudget::Holder {
    Q_OBJECT
public:
    WireServer(ServerDatabase& database, SessionStore& sessions, UserAccounts& accounts, FileStore& files,
               int workers, int maxConnections, QObject* parent = nullptr);
    ~WireServer() override;

    // Before login: at most maxBeforeLogin such connections (kept below the total), each closed when
    // it has not logged in within timeoutMs.
    void setLoginLimits(int maxBeforeLogin, int timeoutMs);
    // The seconds a client's statement may run before it is stopped and rolled back.
    void setStatementTimeLimit(int seconds) { m_statementSeconds = qMax(1, seconds); }
    // The memory all connections may hold for requests being received and answers not yet sent
    // (a user a quarter of it), and the milliseconds a request begun has to arrive whole.
    void setMemoryLimits(qint64 heldBytes, int requestMs);
    const HeldMemory& heldMemory() const { return m_held; }
    // Shared with the other ports; it must outlive the listener.
    void setDescriptorBudget(DescriptorBudget* budget);
    std::optional<StrangerShare::Candidate> strangerToShed() const override;
    void shedStranger() override;
    // The largest frame a connection may send before it has logged in.
    static constexpr quint32 MaxPayloadBeforeLogin = 16 * 1024;

    bool listen(const QHostAddress& address, quint16 port);
    // Stops listening, lets the requests in flight finish and drops every connection.
    void close();
    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }
    int connectionCount() const;
    int connectionsBeforeLogin() const;
    // While on, every request is answered that the database is being backed up or restored, and
    // nothing touches the database: the tools have it to themselves, and the clients can tell the
    // user why their work waits (a closed port or a dropped connection would read as a lost
    // connection). Turning it on waits for the requests in flight to finish.
    void setMaintenance(bool on);
    bool inMaintenance() const { return m_maintenance; }

    FunctionContext::Counters& counters() { return m_counters; }

    struct Handled {
        QByteArray frame;          // the answer
        int pauseMs = 0;           // to wait before sending it (a wrong password)
        bool withSession = false;  // the request carried a live session
        qint64 user = 0;           // the session's user, 0 without one
        HeldMemory::Bytes held;    // the answer's bytes, held for the user until it is sent
    };
    // The client stops waiting for an answer this long after it sent its request (its wait, less
    // room for the answer's way back): every wait of a request and its statement end within it.
    static constexpr int AnswerWithinMs = WireService::DefaultRequestTimeoutMs - 3000;
    // Runs one decoded request of connection `key` (on the connection's thread) and gives its answer;
    // requestBytes only feeds the log line.
    Handled handle(quint64 key, const WireRequest& request, qint64 requestBytes);

private:
    struct Connection {
        QThread* thread = nullptr;
        int descriptor = -1;  // -1 once the connection's socket is closed
        bool loggedIn = false;
        bool dropped = false;    // told to end to make room
        bool answering = false;  // a request of it runs, or its answer is being sent
        quint64 stamp = 0;       // arrival, in the order of every port sharing the budget
        QString peer;            // its address
    };

    // Hands the accepted socket descriptors over, so each socket is made on its connection's thread;
    // they wait in the queue of pending connections (descriptorbudget.h) first, so a storm on this
    // port leaves the relays' ports, the budget's check and the reaping of ended connections, which
    // run on the same thread, their turns.
    class Listener : public BudgetedListener {
    public:
        // The next descriptor waiting, or -1.
        qintptr nextDescriptor();

    protected:
        void pend(qintptr descriptor) override;
    };

    void acceptPending();
    void accept(qintptr descriptor);
    // The connection thread's loop: read a request, run it, write its answer, until either side ends.
    void serve(quint64 key, PlainSocket& socket);
    void connectionEnded(quint64 key);
    void markLoggedIn(quint64 key);
    // A stranger's request is being answered (it may not give way meanwhile), or is done.
    void markAnswering(quint64 key, bool answering);
    // The user of the live session whose token the start of a request's payload carries, if any.
    std::optional<qint64> liveSessionUser(QByteArrayView payloadStart);
    bool queuesForWrite(const WireRequest& request) const;
    static bool checksPassword(const WireRequest& request);
    static bool takesNoTurn(const WireRequest& request);
    // The address of the connection's peer, or empty.
    QString peerOf(quint64 key) const;
    // The stranger to give way, for a newcomer from that address or, without one, for the budget.
    // Under m_mutex.
    StrangerShare::Pick<quint64> pickStranger(std::optional<QString> newcomer = std::nullopt) const;
    // Ends a connection not logged in to make room. Under m_mutex.
    void dropStranger(quint64 key);
    // answerBy: when the client stops waiting; answerLimit: the most bytes a query's rows may take,
    // and *passedRoom whether they passed it when it is less than an answer may carry. room: the
    // answer's room, which a report's pages grow as they are drawn (*noRoom when it could not).
    WireAnswer answer(quint64 key, const WireRequest& request, const Session* session,
                      const QDeadlineTimer& answerBy, qint64 answerLimit, bool* passedRoom = nullptr,
                      HeldMemory::Bytes* room = nullptr, bool* noRoom = nullptr);
    // Whether a connection's client has gone, and whether close() ends the connections.
    static bool clientGone(int descriptor);
    bool stopping() const;

    ServerDatabase& m_database;
    SessionStore& m_sessions;
    UserAccounts& m_accounts;
    FileStore& m_files;
    std::unique_ptr<ReportService> m_reports;
    Listener m_server;
    DescriptorBudget* m_budget = nullptr;
    quint64 m_stamps = 0;  // without a budget
    ReadTurns m_turns;
    HeldMemory m_held;
    std::atomic<int> m_requestMs = 60000;
    std::atomic<int> m_statementSeconds = 20;
    const int m_maxConnections;
    int m_maxBeforeLogin;
    int m_loginTimeoutMs = 30000;
    const int m_stopFd;  // readable while close() ends the connections
    FunctionContext::Counters m_counters;
    BatchOutcomes m_batches;
    std::atomic<bool> m_maintenance = false;
    QReadWriteLock m_requests;  // held for reading by every request, for writing to switch maintenance
    mutable QMutex m_mutex;     // guards m_connections and their counts
    std::map<quint64, Connection> m_connections;  // by key, so oldest first
    int m_beforeLogin = 0;                        // the open ones not logged in
    StrangerShare m_strangers;                    // the same, by address
    int m_open = 0;                               // connections neither dropped nor ended
    quint64 m_nextKey = 1;
};
