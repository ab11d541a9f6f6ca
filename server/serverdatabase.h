// The server's database: VXDB.db in the data folder, and the connections that use it.
//
// Client requests run on worker threads; each takes a connection from this pool (client authorizer
// on) and gives it back, so a connection is only ever used by one thread at a time. The pool opens
// connections as they are needed, up to the worker count. The server's own statements (start-up
// checks, the exit's offline mark, id counters) run on a trusted connection without the authorizer,
// guarded by a mutex, since the request workers use it too for the server's own functions.
// One translator (and its cache) serves every connection. The connections' page caches share one
// budget for the whole process, so memory levels off however many connections the load opens: each
// has its part of the budget (never less than SQLite's own 2 MB), and past the budget a connection
// reuses its own pages rather than take more. Reads go through a memory map of the file where one is
// set: its pages sit once in the system's file cache whichever connection reads them.
//
// The login sessions live in a file of their own beside the database (Sessions.db), on a connection
// of their own: storing a login's session never waits for the lock of a write to the database,
// however long that write runs, nor for the server's own statements. Sessions can be thrown away:
// a damaged sessions' file is set aside at start (kept under a dated name, with its side files) and
// a new one made; one that cannot be written refuses the start, as the database does.
#pragma once

#include <QMutex>
#include <QString>
#include <QWaitCondition>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "jetconnection.h"
#include "statementworker.h"
#include "stringcodec.h"
#include "writequeue.h"

class JetTranslator;
struct sqlite3;

// How the database may use memory (Settings.ini's DatabaseCacheMB and DatabaseMapMB).
struct DatabaseMemory {
    qint64 cacheBytes = 64 * 1024 * 1024;    // the page caches of every connection together
    qint64 mapBytes = 2048LL * 1024 * 1024;  // the file read through a memory map; 0: none
    int connections = 16;                    // the pool's most connections, the server's own one too
    qint64 maxBytes = 0;                     // the file's most size; 0: as large as the disk allows
    // One connection's page cache.
    qint64 connectionCacheBytes() const;
};

class ServerDatabase {
public:
    explicit ServerDatabase(QString path, DatabaseMemory memory = {});
    ~ServerDatabase();

    // Creates the database from the migrations when it is missing (with the demo data when asked),
    // or applies pending migrations. False with error() set when it cannot. A damaged file, one this
    // server may not write, or one of a newer schema than its migrations, is refused before anything opens it
    // for writing: opening would switch it to the write-ahead log and so change its bytes. A refused
    // file stays closed (as after closeAll()) for every later statement. The sessions' file is opened
    // here too, before the database is opened for writing: one that cannot be written is refused
    // (ReadOnly, refusedPath() naming it), a damaged one set aside and logged.
    bool prepare(const CodecKeys& keys, bool withDemo = false, bool* created = nullptr);
    QString error() const { return m_error; }
    enum class Refusal { None, ReadOnly, Newer, Damaged };
    // Why prepare() refused the file, when it did; for Newer, the file's schema version and this
    // server's; for Damaged, error() is what SQLite's quick check found.
    Refusal refusal() const { return m_refusal; }
    // The file refused: the database, or for ReadOnly the sessions' file (or a side file of it).
    QString refusedPath() const { return m_refusedPath.isEmpty() ? m_path : m_refusedPath; }
    int foundVersion() const { return m_foundVersion; }
    int knownVersion() const { return m_knownVersion; }
    QString path() const { return m_path; }
    // What SQLite's quick check finds wrong with the file, in its words (the first few findings);
    // empty when the file is sound. It reads every page once and checks that each is what it should
    // be, but not that the indexes match their tables, which would cost a sort of every index.
    // mapBytes: how much of the file it reads through a memory map.
    static QString damageOf(sqlite3* db, qint64 mapBytes);

    // Where a lease's client statements run: a statement worker's process (statementworker.h), or,
    // without a worker program, a connection of this process.
    class ClientStatements {
    public:
        JetResult run(const QString& jet, const SqlParams& params = {}, const JetQueryOptions& options = {},
                      JetWriter writer = {});
        JetResult runBatch(const QList<JetBatchStatement>& statements, JetWriter writer = {});
        // The server's own statement on the lease's connection of this process (tests of its set-up);
        // it fails on a worker.
        JetResult runTrusted(const QString& sql);

    private:
        friend class ServerDatabase;
        ServerDatabase* m_owner = nullptr;
        std::unique_ptr<JetConnection> m_connection;
        std::unique_ptr<StatementWorker> m_worker;
        const JetWatch* m_watch = nullptr;
    };
    // Client statements for the calling thread, returned to the pool when the lease ends, unwatched.
    class Lease {
    public:
        Lease(ServerDatabase* owner, std::unique_ptr<ClientStatements> c)
            : m_owner(owner), m_c(std::move(c)) {}
        Lease(Lease&&) = default;
        ~Lease();
        ClientStatements* operator->() const { return m_c.get(); }
        explicit operator bool() const { return m_c != nullptr; }

    private:
        ServerDatabase* m_owner;
        std::unique_ptr<ClientStatements> m_c;
    };
    // Empty lease (false) when the file cannot be opened; *error says why, and *busy (when given)
    // whether it is only that no statement worker started in the time the statement had (the
    // machine was too busy), which its client may try again. Every client statement the lease runs
    // is under `watch` (its time limit, its client gone, the server stopping; none when null),
    // whatever kind of request runs it: the one door to a client's statement.
    Lease clientConnection(QString* error, const JetWatch* watch, bool* busy = nullptr);

    // Runs the server's own statement on the trusted connection (thread-safe).
    JetResult runTrusted(const QString& sql, const SqlParams& params = {});
    // Runs the sessions' statement on the sessions' file (thread-safe; SQLite text). The file and
    // its table are made by prepare() (or the first statement); none runs once prepare() refused.
    JetResult runSessions(const QString& sql, const SqlParams& params = {});
    // The sessions' file of the database at databasePath.
    static QString sessionsPath(const QString& databasePath);

    // Runs fn with the trusted connection locked, for work of several statements.
    template <typename Fn>
    auto withTrusted(Fn fn) {
        QMutexLocker lock(&m_trustedMutex);
        return fn(trusted());
    }

    // The program whose `--statement-worker` runs the client statements in processes of their own
    // (statementworker.h); empty: they run on connections of this process.
    void setStatementWorker(const QString& program) { m_workerProgram = program; }

    // Closes every idle connection (the next request opens new ones).
    void closeIdle();

    // Closes every connection and keeps the file closed until reopen(): a restore replaces the file
    // meanwhile. Requests must have ended (the services stopped); statements meanwhile fail and no
    // connection creates an empty file in its place. The write-ahead log is merged into the file
    // first, so the file alone holds every committed write.
    void closeAll();
    void reopen();
    bool isClosed() const { return m_closed; }
    // Client writes take their turn here before they begin (see writequeue.h).
    WriteQueue& writeQueue() { return m_writeQueue; }
    // Whether a client statement writes (INSERT, UPDATE, DELETE), from its cached translation.
    bool writes(const QString& jet) const;

private:
    JetConnection& trusted();
    void giveBack(std::unique_ptr<ClientStatements> c);
    StatementWorker::Setup workerSetup() const;
    // Keeps one worker started ahead, so that a request rarely waits for a worker's start (a tenth of
    // a second, seconds on a loaded machine) inside its statement's time. On a thread of its own,
    // begun by the first lease.
    void makeSpares();
    // After a worker was killed in the middle of a write: its part of the write-ahead log merged away
    // when nobody uses the log, as a stopped write's is (never waits).
    void boundLog();

    JetConnectionOptions connectionOptions(bool client) const;
    bool refusesFile();
    // The sessions' file checked, set aside when damaged, and opened; false with the refusal or
    // error set. Called with m_trustedMutex held, before the database is opened for writing.
    bool prepareSessions();
    // Opens the sessions' connection and makes its table; under m_sessionsMutex.
    JetResult openSessions();

    QString m_path;
    DatabaseMemory m_memory;
    QString m_error;
    Refusal m_refusal = Refusal::None;
    QString m_refusedPath;
    int m_foundVersion = 0;
    int m_knownVersion = 0;
    std::shared_ptr<JetTranslator> m_translator;
    QMutex m_poolMutex;
    std::vector<std::unique_ptr<ClientStatements>> m_idle;
    QString m_workerProgram;
    QWaitCondition m_spareWanted;  // with m_poolMutex
    std::thread m_spareMaker;
    std::atomic<bool> m_endSpares = false;
    bool m_spawning = false;  // a spare is being started
    QMutex m_trustedMutex;
    std::unique_ptr<JetConnection> m_trusted;
    QMutex m_sessionsMutex;
    std::unique_ptr<JetConnection> m_sessions;
    std::atomic<bool> m_closed = false;
    WriteQueue m_writeQueue;
};
