// The server's login sessions: opened by a login, found by the token each request presents, ended
// by a logout, by idle time, all of one user's when the user is disabled or deleted, or all at once
// when the database is replaced.
//
// Sessions live in the table tllSession of the sessions' file beside the database (the digest of the
// token, the user, the creation and last-use times in seconds since 1970 UTC; a file of their own, so
// a login never waits for a write to the database: serverdatabase.h), so they outlive a stop and start
// of the services and a restart of the process. A memory cache in front of the table answers the
// requests; the stored last-use time is refreshed at most once per TouchSeconds, which bounds how
// much idle time a restart can forget. Thread-safe: request workers call it concurrently.
//
// Whoever holds something bound to a session (the relays' connections) learns of its end from the
// ended listener: it gets the token digests of the sessions that ended, whichever way they ended
// (logout, closeUser, closeAll, idle expiry noticed by find, alive or closeExpired).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class ServerDatabase;

struct Session {
    qint64 userId = 0;
    QString userName;
};

struct JetResult;

class SessionStore {
public:
    // Seconds since 1970-01-01 UTC.
    using Clock = std::function<qint64()>;
    // Called on the thread that ended the sessions, with the store's lock held: it must not call
    // back into the store, and should only hand the digests on (queue them to its own thread).
    using EndedListener = std::function<void(const QStringList& digests)>;
    static constexpr qint64 TouchSeconds = 60;

    SessionStore(ServerDatabase& database, int idleMinutes, Clock clock = {});

    // A new session for the user; the token to hand to the client (empty when it cannot be stored,
    // *failure then saying why).
    QByteArray open(qint64 userId, const QString& userName, JetResult* failure = nullptr);
    // The live session of a token, its idle time restarted; nothing for an unknown, malformed or
    // expired token (an expired one is removed).
    std::optional<Session> find(const QByteArray& token);
    // Logout: ends the token's session. False when there was none.
    bool close(const QByteArray& token);
    // Ends every session (the database is being replaced); the number ended.
    int closeAll();
    // Removes the sessions idle longer than the limit; the number removed.
    int closeExpired();
    // Ends every session of a user (disabled or deleted): the number of stored sessions removed.
    int closeUser(qint64 userId);
    // Whether the session of a token digest (SessionToken::digest) is live, without hashing a token:
    // for a holder of a session it found earlier, which stays in the cache until it ends. `used`
    // restarts its idle time as find() does; an expired one is removed.
    bool alive(const QString& digest, bool used);

    // Once it returns, the previous listener is not running and is never called again.
    void setEndedListener(EndedListener listener);

    int idleMinutes() const { return m_idleMinutes; }

private:
    struct Entry {
        Session session;
        qint64 lastUsed = 0;
        qint64 lastStored = 0;
    };
    using Cache = QHash<QString, Entry>;  // by token digest

    qint64 now() const;
    // Whether the cached session is live at `at`; `used` restarts its idle time. An expired one is
    // removed and its end told. Called with the lock held.
    bool keepAlive(Cache::iterator it, qint64 at, bool used);
    void removeStored(const QString& digest);
    void tellEnded(const QStringList& digests);
    bool expired(qint64 lastUsed, qint64 at) const { return at - lastUsed > qint64(m_idleMinutes) * 60; }

    ServerDatabase& m_database;
    int m_idleMinutes;
    Clock m_clock;
    QMutex m_mutex;
    Cache m_cache;
    EndedListener m_ended;
};
