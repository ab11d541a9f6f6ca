// A real server for integration tests: a fresh data folder with a copy of a prepared database,
// fixture tables written into it before the server starts (client SQL may not create tables), and
// the server's services on free loopback ports, running on a thread of their own so the test's
// blocking client calls can be answered.
//
// The schema is built once per test process into a template database and copied for each server.
//
// Every client it hands out is logged in: it presents the token of an administrator session
// (user 1, admin), opened on first use and kept across restarts. Tests of the login itself take an
// anonymous client. Passwords are hashed with few rounds and a wrong one waits only a moment, so
// the tests stay fast; both are the server's settings, not shortcuts in its code.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <thread>

#include "dataset.h"
#include "tempdatafolder.h"

class QThread;
class ServerHost;
class WireClient;
struct sqlite3;

namespace testkit {

class TestServer {
public:
    struct Options {
        // SQLite statements run on the database before the server starts (CREATE TABLE, INSERT ...).
        QStringList fixtureSql;
        // Runs on the database's own connection after the fixture statements, before the server
        // starts (bulk rows for a benchmark); a text it returns is the error that stops the start.
        std::function<QString(sqlite3*)> fill;
        bool demo = false;
        int workers = 4;
        int passwordIterations = 1000;
        int wrongPasswordDelayMs = 5;
        // The pause's growth for repeated failures; 0 keeps every pause at wrongPasswordDelayMs.
        int wrongPasswordMaxDelayMs = 0;
        int sessionIdleMinutes = 12 * 60;
        int maxConnections = 1000;
        int maxConnectionsBeforeLogin = 100;
        int loginTimeoutMs = 30000;
        // The most the database file may grow to (0: no limit): a full disk in small.
        qint64 databaseMaxBytes = 0;
        // Client statements in worker processes of this program (the built Server), as the server
        // program runs them; empty: in this process.
        QString statementWorker;
        // A client statement's time limit; 0: the server's own default.
        int statementTimeLimitSeconds = 0;
    };

    TestServer();
    explicit TestServer(Options options);
    // The built server program beside this one (for Options::statementWorker).
    static QString serverProgram();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // False with error() set when the server did not come up.
    bool start();
    void stop();
    // Stops the server and starts it again on the same data folder and database, as a new process
    // would find them, listening on the same ports.
    bool restart();
    QString error() const { return m_error; }

    quint16 port() const { return m_port; }
    quint16 chatPort() const { return m_chatPort; }
    quint16 phonePort() const { return m_phonePort; }
    // The UDP port of the server's LAN responder.
    quint16 lanSearchPort() const { return m_lanSearchPort; }
    QString dataFolder() const { return m_folder.path(); }
    QString databasePath() const;

    // A new client of this server's services, with short time-outs, logged in as the administrator.
    std::unique_ptr<WireClient> client();
    // The same without a session: only the functions answered before login serve it.
    std::unique_ptr<WireClient> anonymousClient() const;
    // The administrator session's token that client() presents.
    QByteArray token();
    // A new session of any user, opened without a password (for tests of what a session may do).
    QByteArray sessionFor(qint64 userId, const QString& userName);

    // Another writer's lock on a database file (BEGIN IMMEDIATE on a connection of its own), taken
    // now and held for ms, as a long write elsewhere holds it: the server's writes wait (for at most
    // its busy time-out), its reads go on. Held at the latest until the WriteLock goes.
    class WriteLock {
    public:
        WriteLock(const WriteLock&) = delete;
        WriteLock& operator=(const WriteLock&) = delete;
        ~WriteLock() { join(); }
        bool taken() const { return m_taken; }
        // Waits until the lock is let go.
        void join() {
            if (m_holder.joinable()) m_holder.join();
        }

    private:
        friend class TestServer;
        WriteLock() = default;
        bool m_taken = false;
        std::thread m_holder;
    };
    static std::unique_ptr<WriteLock> lockForWrites(const QString& databaseFile, int ms);

    // Runs fixture statements (Options::fixtureSql) on a database as SQLite takes them, the id
    // counters raised past the rows they insert; the error, or empty.
    static QString applyFixture(sqlite3* db, const QStringList& fixtureSql);

    // Runs a statement straight on the database file, bypassing the server (for assertions).
    Dataset sql(const QString& sqliteStatement) const { return runSql(databasePath(), sqliteStatement); }
    // The same on any database file.
    static Dataset runSql(const QString& databaseFile, const QString& sqliteStatement);

    // Overwrites a few bytes at the head of a table's first page in the file, as a failing disk
    // would, while the server runs: the quick check at start would refuse such a file, a statement
    // at work meets it. The server's idle connections are closed, so the next statement reads the
    // page from the file. False (the test failed) when the file could not be written.
    bool damageTable(const QString& table);

    // The running host; touch it only between requests.
    ServerHost* host() const { return m_host; }

    // The path of a prepared database of the current schema (built once per process).
    static QString templateDatabase();

private:
    bool startHost();
    void pickPorts();

    Options m_options;
    QByteArray m_token;
    TempDataFolder m_folder;
    QString m_error;
    QThread* m_thread = nullptr;
    ServerHost* m_host = nullptr;
    quint16 m_port = 0, m_chatPort = 0, m_phonePort = 0, m_lanSearchPort = 0;
};

// A free TCP port on 127.0.0.1 at the moment of asking.
quint16 freeLoopbackPort();

}  // namespace testkit
