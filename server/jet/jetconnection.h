// One SQLite connection that runs Jet statements: the server gives each worker thread its own.
//
// The file is opened in WAL mode with synchronous=FULL (a committed write survives a crash) and a
// busy time-out; prepared statements are cached per connection by their SQLite text. Client
// statements run under an authorizer (see jetconnection.cpp for what it refuses); the server's own
// statements go through runTrusted or executeScript without it.
//
// Results are typed as the Dataset says: columns declared DATE, DATETIME or TIME, and result columns
// named 'd' + capital letter, hold QDateTime values converted from day numbers; other columns take
// their declared type, or for expressions the type of their values. Two result columns of one name
// (a join's a.sNo and b.sNo) are named "alias.column", as Jet names them; the alias of a derived
// table "(SELECT ...) AS a" names the columns it reads.
#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "dataset.h"
#include "jetfunctions.h"
#include "jetresult.h"
#include "rowexpectation.h"

class JetTranslator;
struct sqlite3;

struct JetConnectionOptions {
    bool clientAuthorizer = true;  // false: every statement runs as the server's own
    int busyTimeoutMs = 10000;
    // The prepared client statements kept: at most so many, and so many bytes of their texts and
    // SQLite's memory for them; a text longer than the translator keeps is never kept.
    int statementCacheSize = 128;
    qint64 statementCacheBytes = 8 * 1024 * 1024;
    // Page cache of this connection and how much of the file it reads through a memory map; 0
    // keeps SQLite's own (a 2 MB cache, no map).
    qint64 cacheBytes = 0;
    qint64 mapBytes = 0;
    // The most the file may grow to (SQLite's max_page_count); past it a write fails as on a full
    // disk. 0: no limit of its own.
    qint64 maxBytes = 0;
};

// Whose client statements run. Every session writes the business tables and its own user's login
// state; only a session of the user administration writes the tables that grant rights (the users'
// groups, names, enabled flags and bindings, the groups, the groups' rights), the settings tables
// (jetconnection.cpp names them), the system rows of inisys and other users' login rows: any other
// gets GrantsRights and nothing is written.
struct JetWriter {
    qint64 userId = 0;         // the session's user, whose login row it writes; 0: none
    bool administers = false;  // the session holds the user administration

    static const JetWriter Session;             // no user of its own
    static const JetWriter UserAdministration;  // the administration, of no user
};

// What ends a client's statements before they end by themselves: a time limit, and questions,
// asked every few tens of milliseconds while one runs, whether it is still wanted: whether the
// server stops (asked before it starts, too), and whether its client is still there (asked once it
// has run a while: a save whose client gave up while the server was held up still runs when it
// gets its turn, and the client asks what became of it). The functions that do long work in one
// call ask the same questions as they go (jetfunctions.h). A stopped statement fails as TimeLimit or
// Stopped and is rolled back, a batch whole. The server's own statements run unwatched.
struct JetWatch {
    QDeadlineTimer deadline{QDeadlineTimer::Forever};
    int limitSeconds = 0;  // what the deadline keeps to, named in the failure's message
    // True: stop now. Called on the connection's thread.
    std::function<bool()> stopping;
    std::function<bool()> clientGone;
    int clientGraceMs = 1000;  // how long a statement runs before its client's presence is asked
    int askEveryMs = 50;
    // Told as a client statement's write begins to commit (none when null): from there on it is
    // written or not as one, however it ends.
    std::function<void()> committing;

    // What a statement stopped by a watch fails with: past the time limit of so many seconds, or no
    // longer wanted (its client gone, the server stopping).
    static JetResult timeLimitFailure(int limitSeconds);
    static JetResult stoppedFailure();
};

struct JetBatchStatement {
    QString sql;
    SqlParams params;
    RowExpectation expectedRows{};
};

class JetConnection {
public:
    explicit JetConnection(std::shared_ptr<JetTranslator> translator, JetConnectionOptions options = {});
    ~JetConnection();
    JetConnection(const JetConnection&) = delete;
    JetConnection& operator=(const JetConnection&) = delete;

    // Opens (creating when missing) the database file; false with openError() set.
    bool open(const QString& path);
    QString openError() const;
    bool isOpen() const;
    void close();

    // A client's Jet statement. A statement with result columns answers a dataset (cut by the
    // options); any other answers the rows it wrote. One statement is atomic. A SELECT that cannot
    // read the file fails as Unreadable, a write as Storage.
    JetResult run(const QString& jet, const SqlParams& params = {}, const JetQueryOptions& options = {},
                  JetWriter writer = {});

    // Client statements as one transaction: all are written or none. The result is the last
    // statement's, with rowsAffected summed; on failure failedStatement says which one failed. A
    // statement that changes another number of rows than it expects fails the batch (NothingChanged).
    JetResult runBatch(const QList<JetBatchStatement>& statements, JetWriter writer = {});

    // The server's own statement (Jet or plain SQLite text), without the authorizer.
    JetResult runTrusted(const QString& jet, const SqlParams& params = {},
                         const JetQueryOptions& options = {});

    // The server's own SQLite script of several statements (migrations), without the authorizer.
    JetResult executeScript(const QString& sqliteScript);

    // The watch of the client statements that run from now on (nullptr: none); it must outlive
    // their runs.
    void setWatch(const JetWatch* watch);

    // The clock Now() and Date() read on this connection.
    void setClock(JetClock clock);

    sqlite3* handle() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
