#include "sessionstore.h"

#include <QDateTime>
#include <QLoggingCategory>

#include "serverdatabase.h"
#include "sessiontoken.h"

Q_LOGGING_CATEGORY(lcSession, "ordix.session", QtInfoMsg)

namespace {
const QString Hash = QStringLiteral("asTokenHash");
}

SessionStore::SessionStore(ServerDatabase& database, int idleMinutes, Clock clock)
    : m_database(database), m_idleMinutes(qMax(1, idleMinutes)), m_clock(std::move(clock)) {}

qint64 SessionStore::now() const {
    return m_clock ? m_clock() : QDateTime::currentSecsSinceEpoch();
}

QByteArray SessionStore::open(qint64 userId, const QString& userName, JetResult* failure) {
    const QByteArray token = SessionToken::create();
    const QString digest = SessionToken::digest(token);
    const qint64 at = now();
    const JetResult r = m_database.runSessions(
        QStringLiteral(
            "INSERT INTO tllSession (sTokenHash, iUserID, iCreated, iLastUsed) VALUES (:asTokenHash, "
            ":aiUserID, :aiCreated, :aiCreated)"),
        {{Hash, digest}, {QStringLiteral("aiUserID"), userId}, {QStringLiteral("aiCreated"), at}});
    if (!r.ok()) {
        qCWarning(lcSession).noquote() << "cannot store a session in"
                                       << ServerDatabase::sessionsPath(m_database.path()) + ":" << r.error;
        if (failure) *failure = r;
        return {};
    }
    QMutexLocker lock(&m_mutex);
    m_cache.insert(digest, Entry{Session{userId, userName}, at, at});
    return token;
}

std::optional<Session> SessionStore::find(const QByteArray& token) {
    if (!SessionToken::isWellFormed(token)) return std::nullopt;
    const QString digest = SessionToken::digest(token);
    const qint64 at = now();
    QMutexLocker lock(&m_mutex);
    auto it = m_cache.find(digest);
    if (it == m_cache.end()) {
        // Not seen since this process started: the table decides.
        const JetResult r = m_database.runSessions(
            QStringLiteral("SELECT iUserID, iLastUsed FROM tllSession WHERE sTokenHash=:asTokenHash"),
            {{Hash, digest}});
        if (!r.ok() || r.dataset.rowCount() == 0) return std::nullopt;
        const qint64 userId = r.dataset.value(0, 0).toLongLong();
        const qint64 lastUsed = r.dataset.value(0, 1).toLongLong();
        const JetResult user =
            m_database.runTrusted(QStringLiteral("SELECT sUserName FROM tllSysUser WHERE iUserID=:aiUserID"),
                                  {{QStringLiteral("aiUserID"), userId}});
        if (!user.ok()) return std::nullopt;
        if (user.dataset.rowCount() == 0 || user.dataset.value(0, 0).isNull() || expired(lastUsed, at)) {
            // The user is gone or the session idled out while nobody looked.
            removeStored(digest);
            return std::nullopt;
        }
        it = m_cache.insert(digest,
                            Entry{Session{userId, user.dataset.value(0, 0).toString()}, lastUsed, lastUsed});
    }
    if (!keepAlive(it, at, true)) return std::nullopt;
    return it->session;
}

bool SessionStore::alive(const QString& digest, bool used) {
    const qint64 at = now();
    QMutexLocker lock(&m_mutex);
    const auto it = m_cache.find(digest);
    return it != m_cache.end() && keepAlive(it, at, used);
}

bool SessionStore::keepAlive(Cache::iterator it, qint64 at, bool used) {
    const QString digest = it.key();
    if (expired(it->lastUsed, at)) {
        m_cache.erase(it);
        removeStored(digest);
        tellEnded({digest});
        return false;
    }
    if (!used) return true;
    it->lastUsed = at;
    if (at - it->lastStored >= TouchSeconds) {
        m_database.runSessions(
            QStringLiteral("UPDATE tllSession SET iLastUsed=:aiLastUsed WHERE sTokenHash=:asTokenHash"),
            {{QStringLiteral("aiLastUsed"), at}, {Hash, digest}});
        it->lastStored = at;
    }
    return true;
}

void SessionStore::removeStored(const QString& digest) {
    m_database.runSessions(QStringLiteral("DELETE FROM tllSession WHERE sTokenHash=:asTokenHash"),
                           {{Hash, digest}});
}

void SessionStore::tellEnded(const QStringList& digests) {
    if (m_ended && !digests.isEmpty()) m_ended(digests);
}

void SessionStore::setEndedListener(EndedListener listener) {
    QMutexLocker lock(&m_mutex);
    m_ended = std::move(listener);
}

bool SessionStore::close(const QByteArray& token) {
    if (!SessionToken::isWellFormed(token)) return false;
    const QString digest = SessionToken::digest(token);
    QMutexLocker lock(&m_mutex);
    if (m_cache.remove(digest)) tellEnded({digest});
    const JetResult r = m_database.runSessions(
        QStringLiteral("DELETE FROM tllSession WHERE sTokenHash=:asTokenHash"), {{Hash, digest}});
    return r.ok() && r.rowsAffected > 0;
}

int SessionStore::closeAll() {
    QMutexLocker lock(&m_mutex);
    // Whatever holds a session found it through the cache, so its keys name every one held.
    const QStringList ended = m_cache.keys();
    m_cache.clear();
    tellEnded(ended);
    const JetResult r = m_database.runSessions(QStringLiteral("DELETE FROM tllSession"));
    return r.ok() ? int(r.rowsAffected) : 0;
}

int SessionStore::closeExpired() {
    const qint64 limit = now() - qint64(m_idleMinutes) * 60;
    QMutexLocker lock(&m_mutex);
    QStringList ended;
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        if (it->lastUsed < limit) {
            ended.append(it.key());
            it = m_cache.erase(it);
        } else {
            ++it;
        }
    }
    tellEnded(ended);
    const JetResult r =
        m_database.runSessions(QStringLiteral("DELETE FROM tllSession WHERE iLastUsed<:aiLimit"),
                               {{QStringLiteral("aiLimit"), limit}});
    return r.ok() ? int(r.rowsAffected) : 0;
}

int SessionStore::closeUser(qint64 userId) {
    QMutexLocker lock(&m_mutex);
    QStringList ended;
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        if (it->session.userId == userId) {
            ended.append(it.key());
            it = m_cache.erase(it);
        } else {
            ++it;
        }
    }
    // The stored rows too: a session not cached yet must not come back through find().
    const JetResult r =
        m_database.runSessions(QStringLiteral("DELETE FROM tllSession WHERE iUserID=:aiUserID"),
                               {{QStringLiteral("aiUserID"), userId}});
    tellEnded(ended);
    if (!r.ok())
        qCWarning(lcSession).noquote() << "cannot end the sessions of user" << userId << ":" << r.error;
    return r.ok() ? int(r.rowsAffected) : 0;
}
