#include "serverdatabase.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "databasesetup.h"
#include "jettranslator.h"

Q_LOGGING_CATEGORY(lcSessionsFile, "ordix.session", QtInfoMsg)

namespace {
// SQLite's own page cache of one connection, the least a connection gets.
constexpr qint64 LeastConnectionCache = 2 * 1024 * 1024;
// What a statement worker takes beside the file's map and its cache: its program's libraries, a
// statement's share of SQLite's heap (192 MB), an answer of 64 MB as built, encoded and sent.
constexpr qint64 WorkerWorkBytes = 1536LL * 1024 * 1024;

// What SQLite keeps beside a database file: the write-ahead log and its index, or the rollback
// journal. They belong to that file alone: a log left beside a new file would be read into it.
constexpr const char* SideFiles[] = {"-wal", "-shm", "-journal"};

// The system's reason why an existing file cannot be opened for writing; empty when it can or when
// there is no such file. Tried by hand: SQLite opens a file it may not write read-only, and every
// write fails later.
QString unwritable(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    const int error = errno;
    return error == ENOENT ? QString() : QString::fromLocal8Bit(std::strerror(error));
}

// Moves a database file and its side files to a dated name beside it ("Sessions.damaged-20260101-
// 093000.db", its log "...db-wal"), so they still open together. The side files go first: a start
// stopped midway finds the file where it was and sets it aside again. The new name, or empty with
// *why set to the system's reason.
QString setAside(const QString& path, QString* why) {
    const QFileInfo info(path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside;
    for (int n = 1;; ++n) {
        aside =
            info.dir().filePath(QStringLiteral("%1.damaged-%2%3.%4")
                                    .arg(info.completeBaseName(), stamp,
                                         n > 1 ? QStringLiteral("-%1").arg(n) : QString(), info.suffix()));
        bool taken = QFileInfo::exists(aside);
        for (const char* side : SideFiles) taken = taken || QFileInfo::exists(aside + QLatin1String(side));
        if (!taken) break;
    }
    const auto move = [why](const QString& from, const QString& to) {
        if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
            return true;
        *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    };
    for (const char* side : SideFiles) {
        const QString from = path + QLatin1String(side);
        if (QFileInfo::exists(from) && !move(from, aside + QLatin1String(side))) return {};
    }
    return move(path, aside) ? aside : QString();
}
}  // namespace

qint64 DatabaseMemory::connectionCacheBytes() const {
    return std::max(LeastConnectionCache, cacheBytes / std::max(connections, 1));
}

ServerDatabase::ServerDatabase(QString path, DatabaseMemory memory)
    : m_path(std::move(path)), m_memory(memory), m_translator(std::make_shared<JetTranslator>()) {
    // Past this, SQLite's caches give back their own pages before the process takes more memory.
    sqlite3_soft_heap_limit64(std::max(m_memory.cacheBytes, LeastConnectionCache));
}

JetConnectionOptions ServerDatabase::connectionOptions(bool client) const {
    JetConnectionOptions o;
    o.clientAuthorizer = client;
    o.cacheBytes = m_memory.connectionCacheBytes();
    o.mapBytes = std::max<qint64>(m_memory.mapBytes, 0);
    o.maxBytes = std::max<qint64>(m_memory.maxBytes, 0);
    return o;
}

bool ServerDatabase::writes(const QString& jet) const {
    const JetTranslation::Kind kind = m_translator->kindOf(jet);
    return kind == JetTranslation::Kind::Insert || kind == JetTranslation::Kind::Update ||
           kind == JetTranslation::Kind::Delete;
}

ServerDatabase::~ServerDatabase() {
    {
        QMutexLocker lock(&m_poolMutex);
        m_endSpares = true;
        m_spareWanted.wakeAll();
    }
    if (m_spareMaker.joinable()) m_spareMaker.join();
}

StatementWorker::Setup ServerDatabase::workerSetup() const {
    StatementWorker::Setup setup;
    setup.program = m_workerProgram;
    setup.database = m_path;
    setup.options = connectionOptions(true);
    // The file's map, the page cache, and room for a statement's work and its answer.
    setup.addressSpaceBytes = setup.options.mapBytes + setup.options.cacheBytes + WorkerWorkBytes;
    return setup;
}

void ServerDatabase::makeSpares() {
    QMutexLocker lock(&m_poolMutex);
    while (!m_endSpares) {
        if (m_closed || !m_idle.empty()) {
            m_spareWanted.wait(&m_poolMutex);
            continue;
        }
        m_spawning = true;
        lock.unlock();
        QString why;
        auto c = std::make_unique<ClientStatements>();
        c->m_owner = this;
        // Not waited for once the server ends.
        JetWatch ending;
        ending.stopping = [this] { return m_endSpares.load(); };
        c->m_worker = StatementWorker::start(workerSetup(), &why, &ending);
        // Closed meanwhile (a restore replaces the file): the worker lets go of it before closeAll() returns.
        if (c->m_worker && (m_closed || m_endSpares)) c.reset();
        lock.relock();
        m_spawning = false;
        m_spareWanted.wakeAll();
        if (c && !c->m_worker) {
            // The lease that needs one says why; no loop of failed starts meanwhile.
            m_spareWanted.wait(&m_poolMutex, 1000);
            continue;
        }
        if (c) m_idle.push_back(std::move(c));
    }
}

ServerDatabase::Lease::~Lease() {
    if (!m_c) return;
    m_c->m_watch = nullptr;
    if (m_c->m_connection) m_c->m_connection->setWatch(nullptr);
    m_owner->giveBack(std::move(m_c));
}

JetResult ServerDatabase::ClientStatements::run(const QString& jet, const SqlParams& params,
                                                const JetQueryOptions& options, JetWriter writer) {
    if (!m_worker) return m_connection->run(jet, params, options, writer);
    JetResult r = m_worker->run(jet, params, options, writer, m_watch);
    if (m_worker->killed()) m_owner->boundLog();
    return r;
}

JetResult ServerDatabase::ClientStatements::runBatch(const QList<JetBatchStatement>& statements,
                                                     JetWriter writer) {
    if (!m_worker) return m_connection->runBatch(statements, writer);
    JetResult r = m_worker->runBatch(statements, writer, m_watch);
    if (m_worker->killed()) m_owner->boundLog();
    return r;
}

JetResult ServerDatabase::ClientStatements::runTrusted(const QString& sql) {
    if (m_connection) return m_connection->runTrusted(sql);
    JetResult r;
    r.errorKind = JetErrorKind::Sql;
    r.error = QStringLiteral("the statement worker runs client statements only");
    return r;
}

void ServerDatabase::boundLog() {
    // A commit of the trusted connection's users may hold it: the log waits for the next stop then.
    if (!m_trustedMutex.tryLock()) return;
    if (m_trusted && m_trusted->isOpen() && !m_closed) {
        sqlite3* db = m_trusted->handle();
        sqlite3_busy_timeout(db, 0);
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        sqlite3_busy_timeout(db, JetConnectionOptions().busyTimeoutMs);
    }
    m_trustedMutex.unlock();
}

QString ServerDatabase::damageOf(sqlite3* db, qint64 mapBytes) {
    constexpr int MostFindings = 5;
    // Read through the map, the pages cost no copy: a third less time for a large file.
    const QByteArray map = "PRAGMA mmap_size=" + QByteArray::number(std::max<qint64>(mapBytes, 0));
    sqlite3_exec(db, map.constData(), nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = "PRAGMA quick_check(" + QByteArray::number(MostFindings) + ")";
    int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    QStringList found;
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        // A row may hold several findings, under a heading naming the schema ("*** in database main ***").
        const QString row = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        for (const QString& line : row.split(u'\n', Qt::SkipEmptyParts))
            if (line != u"ok" && !line.startsWith(u"*** ")) found << line;
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK && rc != SQLITE_DONE) found << QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return found.join(QStringLiteral("; "));
}

bool ServerDatabase::refusesFile() {
    if (!QFile::exists(m_path)) return false;
    // The version is read without write access and without the write-ahead log, so a refused
    // file is left byte for byte as it was.
    sqlite3* ro = nullptr;
    const QByteArray path = m_path.toUtf8();
    if (sqlite3_open_v2(path.constData(), &ro, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // A damaged file is refused before anything reads it as data: served, its damage would
        // answer as rows that are missing or wrong.
        if (const QString damage = damageOf(ro, m_memory.mapBytes); !damage.isEmpty()) {
            m_refusal = Refusal::Damaged;
            m_error = damage;
            sqlite3_close_v2(ro);
            return true;
        }
        const std::optional<int> version = DatabaseSetup::schemaVersion(ro);
        const int latest = DatabaseSetup().latestVersion();
        if (version && *version > latest) {
            m_refusal = Refusal::Newer;
            m_foundVersion = *version;
            m_knownVersion = latest;
            m_error = QStringLiteral("%1 has schema version %2, newer than this server's %3")
                          .arg(m_path)
                          .arg(*version)
                          .arg(latest);
        }
    }
    sqlite3_close_v2(ro);
    if (m_refusal != Refusal::None) return true;
    // Opened for writing by hand: SQLite would open a file it may not write read-only, and every
    // write would fail later. The folder (for the log) was found writable with the lock file.
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    m_refusal = Refusal::ReadOnly;
    m_error = QString::fromLocal8Bit(std::strerror(errno));
    return true;
}

bool ServerDatabase::prepareSessions() {
    const QString path = sessionsPath(m_path);
    // Sessions can be thrown away, but a file the administrator made read-only is his to mend:
    // served, it would refuse every login.
    QStringList files{path};
    for (const char* side : SideFiles) files << path + QLatin1String(side);
    for (const QString& file : files) {
        if (const QString why = unwritable(file); !why.isEmpty()) {
            m_refusal = Refusal::ReadOnly;
            m_refusedPath = file;
            m_error = why;
            return false;
        }
    }
    if (QFileInfo::exists(path)) {
        // Checked as the database is, read-only; a header that is not SQLite's shows here as well.
        sqlite3* ro = nullptr;
        QString damage;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &ro, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK)
            damage = damageOf(ro, 0);
        else
            damage = QString::fromUtf8(ro ? sqlite3_errmsg(ro) : "cannot open the file");
        sqlite3_close_v2(ro);
        if (!damage.isEmpty()) {
            QStringList sides;
            for (const char* side : SideFiles)
                if (QFileInfo::exists(path + QLatin1String(side))) sides << QLatin1String(side);
            QString why;
            const QString aside = setAside(path, &why);
            if (aside.isEmpty()) {
                qCWarning(lcSessionsFile).noquote()
                    << "the sessions file" << path
                    << "is damaged (" + damage + ") and cannot be set aside:" << why;
                m_refusal = Refusal::ReadOnly;
                m_refusedPath = path;
                m_error = why;
                return false;
            }
            qCWarning(lcSessionsFile).noquote()
                << "the sessions file" << path << "is damaged (" + damage + "): set aside as" << aside
                << (sides.isEmpty() ? QStringLiteral("(no side files)")
                                    : QStringLiteral("(with its %1)").arg(sides.join(QStringLiteral(", "))))
                << "and a new one made; every user logs in again";
        }
    }
    QMutexLocker lock(&m_sessionsMutex);
    m_sessions.reset();
    if (const JetResult r = openSessions(); !r.ok()) {
        m_error = QStringLiteral("the sessions file %1: %2").arg(path, r.error);
        return false;
    }
    return true;
}

bool ServerDatabase::prepare(const CodecKeys& keys, bool withDemo, bool* created) {
    QMutexLocker lock(&m_trustedMutex);
    m_refusal = Refusal::None;
    m_refusedPath.clear();
    if (refusesFile() || !prepareSessions()) {
        // Closed for good: a later statement (the exit's offline mark on a signal) would open the
        // file for writing and switch it to the write-ahead log.
        m_closed = true;
        return false;
    }
    JetConnection& c = trusted();
    if (!c.isOpen()) {
        m_error = c.openError();
        return false;
    }
    bool isNew = false;
    const DatabaseSetup setup;
    const DbResult r = setup.prepare(c.handle(), keys, &isNew);
    if (!r) {
        m_error = r.message();
        return false;
    }
    if (isNew && withDemo) {
        const DbResult d = setup.loadDemo(c.handle(), keys);
        if (!d) {
            m_error = d.message();
            return false;
        }
    }
    if (created) *created = isNew;
    return true;
}

JetConnection& ServerDatabase::trusted() {
    if (!m_trusted) {
        m_trusted = std::make_unique<JetConnection>(m_translator, connectionOptions(false));
        // While closed it stays unopened: statements fail instead of creating a file.
        if (!m_closed) m_trusted->open(m_path);
    }
    return *m_trusted;
}

void ServerDatabase::closeAll() {
    std::vector<std::unique_ptr<ClientStatements>> idle;
    {
        QMutexLocker lock(&m_poolMutex);
        m_closed = true;
        while (m_spawning) m_spareWanted.wait(&m_poolMutex);
        idle = std::move(m_idle);
        m_idle.clear();
    }
    idle.clear();
    QMutexLocker lock(&m_trustedMutex);
    m_closed = true;
    if (m_trusted && m_trusted->isOpen())
        sqlite3_wal_checkpoint_v2(m_trusted->handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    m_trusted.reset();
}

void ServerDatabase::reopen() {
    QMutexLocker lock(&m_trustedMutex);
    m_trusted.reset();
    m_closed = false;
    QMutexLocker pool(&m_poolMutex);
    m_spareWanted.wakeAll();
}

QString ServerDatabase::sessionsPath(const QString& databasePath) {
    return QFileInfo(databasePath).dir().filePath(QStringLiteral("Sessions.db"));
}

JetResult ServerDatabase::runSessions(const QString& sql, const SqlParams& params) {
    QMutexLocker lock(&m_sessionsMutex);
    JetResult r;
    r.errorKind = JetErrorKind::Sql;
    if (m_refusal != Refusal::None) {
        r.error = QStringLiteral("the database was refused");
        return r;
    }
    if (!m_sessions || !m_sessions->isOpen()) {
        if (const JetResult opened = openSessions(); !opened.ok()) return opened;
    }
    return m_sessions->runTrusted(sql, params);
}

JetResult ServerDatabase::openSessions() {
    JetConnectionOptions o = connectionOptions(false);
    o.cacheBytes = 0;
    o.mapBytes = 0;
    o.maxBytes = 0;
    m_sessions = std::make_unique<JetConnection>(m_translator, o);
    if (!m_sessions->open(sessionsPath(m_path))) {
        JetResult r;
        r.errorKind = JetErrorKind::Sql;
        r.error = m_sessions->openError();
        m_sessions.reset();
        return r;
    }
    // The token is never stored, only its SHA-256 as lower-case hex: a copy of the file lets
    // nobody act as a user. Times are seconds since 1970-01-01 UTC.
    JetResult made = m_sessions->executeScript(
        QStringLiteral("CREATE TABLE IF NOT EXISTS tllSession (sTokenHash TEXT PRIMARY KEY, iUserID INTEGER "
                       "NOT NULL, iCreated INTEGER NOT NULL, iLastUsed INTEGER NOT NULL);"
                       "CREATE INDEX IF NOT EXISTS tllSession_iUserID ON tllSession (iUserID);"));
    if (!made.ok()) m_sessions.reset();
    return made;
}

JetResult ServerDatabase::runTrusted(const QString& sql, const SqlParams& params) {
    QMutexLocker lock(&m_trustedMutex);
    JetConnection& c = trusted();
    if (!c.isOpen()) {
        JetResult r;
        r.errorKind = JetErrorKind::Sql;
        r.error = c.openError();
        return r;
    }
    return c.runTrusted(sql, params);
}

ServerDatabase::Lease ServerDatabase::clientConnection(QString* error, const JetWatch* watch, bool* busy) {
    if (busy) *busy = false;
    if (m_closed) {
        if (error) *error = QStringLiteral("the database is closed for maintenance");
        return Lease(this, nullptr);
    }
    std::unique_ptr<ClientStatements> c;
    {
        QMutexLocker lock(&m_poolMutex);
        if (!m_idle.empty()) {
            c = std::move(m_idle.back());
            m_idle.pop_back();
        }
        if (!m_workerProgram.isEmpty() && m_idle.empty()) {
            if (!m_spareMaker.joinable()) m_spareMaker = std::thread([this] { makeSpares(); });
            m_spareWanted.wakeAll();
        }
    }
    if (!c) {
        c = std::make_unique<ClientStatements>();
        c->m_owner = this;
        QString why;
        if (!m_workerProgram.isEmpty()) {
            c->m_worker = StatementWorker::start(workerSetup(), &why, watch, busy);
        } else {
            c->m_connection = std::make_unique<JetConnection>(m_translator, connectionOptions(true));
            if (!c->m_connection->open(m_path)) {
                why = c->m_connection->openError();
                c->m_connection.reset();
            }
        }
        if (!c->m_worker && !c->m_connection) {
            if (error) *error = why;
            return Lease(this, nullptr);
        }
    }
    c->m_watch = watch;
    if (c->m_connection) c->m_connection->setWatch(watch);
    return Lease(this, std::move(c));
}

void ServerDatabase::giveBack(std::unique_ptr<ClientStatements> c) {
    // A worker that was ended is replaced by the next lease.
    if (m_closed || (c->m_worker && !c->m_worker->usable())) return;
    QMutexLocker lock(&m_poolMutex);
    m_idle.push_back(std::move(c));
}

void ServerDatabase::closeIdle() {
    QMutexLocker lock(&m_poolMutex);
    m_idle.clear();
}
