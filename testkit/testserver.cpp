#include "testserver.h"

#include <sqlite3.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "databasesetup.h"
#include "dataset.h"
#include "jetconnection.h"
#include "jettranslator.h"
#include "serverdatabase.h"
#include "serverhost.h"
#include "sessionstore.h"
#include "wireclient.h"

namespace testkit {

quint16 freeLoopbackPort() {
    // Below the kernel's ephemeral range (32768 and up), so a port handed to a test is not given to
    // some other connection's local end between our check and the server's bind. Random, so tests
    // running in parallel rarely pick the same one.
    for (int attempt = 0; attempt < 200; ++attempt) {
        const quint16 port = quint16(QRandomGenerator::global()->bounded(10000, 30000));
        QTcpServer s;
        if (s.listen(QHostAddress::LocalHost, port)) return port;
    }
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

namespace {

// The complete statements of a text, each with its closing ';' if it had one. SQLite's own test of
// completeness keeps a ';' inside a string, a quoted name or a trigger's body in its statement.
QStringList completeStatements(const QString& text) {
    QStringList statements;
    const QByteArray utf8 = text.toUtf8();
    qsizetype start = 0;
    for (qsizetype at = utf8.indexOf(';'); at >= 0; at = utf8.indexOf(';', at + 1)) {
        const QByteArray piece = utf8.mid(start, at + 1 - start);
        if (!sqlite3_complete(piece.constData())) continue;
        statements << QString::fromUtf8(piece).trimmed();
        start = at + 1;
    }
    const QString rest = QString::fromUtf8(utf8.mid(start)).trimmed();
    if (!rest.isEmpty()) statements << rest;
    return statements;
}

// A trigger's body holds statements of its own, which the dialect layer (one statement a text)
// refuses: such a text runs on SQLite directly.
bool holdsStatements(const QString& statement) {
    QString s = statement;
    while (s.endsWith(u';') || s.endsWith(u' ')) s.chop(1);
    return s.contains(u';');
}

void failTest(const QString& message) {
    QTest::qFail(qPrintable(QStringLiteral("test kit: ") + message), __FILE__, __LINE__);
}

// The modules' id counters kept past the rows a run of statements inserts: a new record the test
// adds next through the server must not take the id of one written here. The tables inserted into
// are counted and their counters raised at the end, or before a statement that names the catalogue,
// so a counter the fixture sets on purpose after its rows stays as it sets it.
class CounterKeeper {
public:
    explicit CounterKeeper(sqlite3* db) : m_db(db) {}

    // Before each statement; an error text when raising failed.
    QString before(const QString& statement) {
        return statement.contains(QLatin1String("TllMyTable_f"), Qt::CaseInsensitive) ? raise() : QString();
    }
    // After each statement that ran.
    void after(const QString& statement) {
        static const QRegularExpression insert(
            QStringLiteral("^\\s*(?:INSERT|REPLACE)(?:\\s+OR\\s+\\w+)?\\s+INTO\\s+[\\[\"`]?(\\w+)"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = insert.match(statement);
        if (m.hasMatch() && !m_tables.contains(m.captured(1), Qt::CaseInsensitive)) m_tables << m.captured(1);
    }
    QString raise() {
        if (m_tables.isEmpty()) return QString();
        const DbResult r = DatabaseSetup::raiseIdCounters(m_db, CodecKeys(), m_tables);
        m_tables.clear();
        return r ? QString() : QStringLiteral("raising the id counters: ") + r.message();
    }

private:
    sqlite3* m_db;
    QStringList m_tables;
};

}  // namespace

QString TestServer::templateDatabase() {
    static QMutex mutex;
    static std::unique_ptr<QTemporaryDir> dir;
    QMutexLocker lock(&mutex);
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/ordix-template-XXXXXX"));
        ServerDatabase db(dir->filePath(QStringLiteral("VXDB.db")));
        if (!db.prepare(CodecKeys())) qFatal("template database: %s", qPrintable(db.error()));
    }
    return dir->filePath(QStringLiteral("VXDB.db"));
}

TestServer::TestServer() : TestServer(Options()) {}

TestServer::TestServer(Options options) : m_options(std::move(options)) {}

TestServer::~TestServer() {
    stop();
}

QString TestServer::databasePath() const {
    return m_folder.filePath(QStringLiteral("VXDB.db"));
}

bool TestServer::start() {
    if (!m_options.demo && !QFile::copy(templateDatabase(), databasePath())) {
        m_error = QStringLiteral("cannot copy the template database");
        return false;
    }
    if (!m_options.fixtureSql.isEmpty() || m_options.fill) {
        if (m_options.demo) {
            // A demo database is created by the server; fixtures need the file first.
            ServerDatabase db(databasePath());
            if (!db.prepare(CodecKeys(), true)) {
                m_error = db.error();
                return false;
            }
            m_options.demo = false;
        }
        sqlite3* db = nullptr;
        sqlite3_open(databasePath().toUtf8().constData(), &db);
        if (const QString error = applyFixture(db, m_options.fixtureSql); !error.isEmpty()) {
            m_error = error;
            sqlite3_close(db);
            return false;
        }
        if (m_options.fill) {
            const QString error = m_options.fill(db);
            if (!error.isEmpty()) {
                m_error = QStringLiteral("fill failed: ") + error;
                sqlite3_close(db);
                return false;
            }
        }
        sqlite3_close(db);
    }
    // Ports below the system's range for outgoing connections: no connection's own end takes one of
    // them while a restart gives it up for a moment.
    pickPorts();
    if (startHost()) return true;
    pickPorts();
    return startHost();
}

bool TestServer::restart() {
    stop();
    // The stop gives the ports up, and another program may take one of them before the server binds
    // it again (ports are picked below the system's range for outgoing connections, but tests
    // running beside this one pick theirs at random too): then the server takes new ports, as the
    // first start did, rather than fail (tests point their clients at port() after a restart).
    if (startHost()) return true;
    pickPorts();
    return startHost();
}

void TestServer::pickPorts() {
    m_port = freeLoopbackPort();
    m_chatPort = freeLoopbackPort();
    m_phonePort = freeLoopbackPort();
}

QString TestServer::serverProgram() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Server");
}

bool TestServer::startHost() {
    ServerHost::Options o;
    o.dataFolder = m_folder.path();
    o.demo = m_options.demo;
    o.workers = m_options.workers;
    o.statementWorker = m_options.statementWorker;
    o.runCounterFile = m_folder.filePath(QStringLiteral("runcounter.ini"));
    ServerConfig c;
    c.listenAddress = QStringLiteral("127.0.0.1");
    // A restart listens where the server listened before, as the program started again would: the
    // clients it had find it without being pointed anywhere.
    c.serverPort = m_port;
    c.chatPort = m_chatPort;
    c.phonePort = m_phonePort;
    c.lanSearchPort = 0;
    c.passwordIterations = m_options.passwordIterations;
    c.wrongPasswordDelayMs = m_options.wrongPasswordDelayMs;
    c.wrongPasswordMaxDelayMs = m_options.wrongPasswordMaxDelayMs;
    c.sessionIdleMinutes = m_options.sessionIdleMinutes;
    c.maxConnections = m_options.maxConnections;
    c.maxConnectionsBeforeLogin = m_options.maxConnectionsBeforeLogin;
    c.loginTimeoutMs = m_options.loginTimeoutMs;
    c.databaseMaxBytes = m_options.databaseMaxBytes;
    if (m_options.statementTimeLimitSeconds > 0)
        c.statementTimeLimitSeconds = m_options.statementTimeLimitSeconds;
    o.config = c;

    m_thread = new QThread;
    m_thread->start();
    QSemaphore ready;
    ServerHost::StartResult result = ServerHost::StartResult::ServiceFailed;
    auto* starter = new QObject;
    starter->moveToThread(m_thread);
    QMetaObject::invokeMethod(starter, [&] {
        m_host = new ServerHost(o);
        result = m_host->start();
        m_port = m_host->serverPort();
        m_chatPort = m_host->chatPort();
        m_phonePort = m_host->phonePort();
        m_lanSearchPort = m_host->lanSearchPort();
        ready.release();
    });
    ready.acquire();
    starter->deleteLater();
    if (result != ServerHost::StartResult::Running) {
        m_error = QStringLiteral("server did not start (%1)").arg(int(result));
        stop();
        return false;
    }
    return true;
}

void TestServer::stop() {
    if (!m_thread) return;
    if (m_host) {
        ServerHost* host = m_host;
        QMetaObject::invokeMethod(
            host,
            [host] {
                host->shutdown();
                delete host;
            },
            Qt::BlockingQueuedConnection);
        m_host = nullptr;
    }
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

std::unique_ptr<WireClient> TestServer::anonymousClient() const {
    auto c = std::make_unique<WireClient>(QStringLiteral("127.0.0.1"), m_port);
    c->setConnectTimeout(5000);
    c->setRequestTimeout(20000);
    return c;
}

std::unique_ptr<WireClient> TestServer::client() {
    auto c = anonymousClient();
    c->setToken(token());
    return c;
}

QByteArray TestServer::token() {
    if (m_token.isEmpty()) m_token = sessionFor(1, QStringLiteral("admin"));
    return m_token;
}

QByteArray TestServer::sessionFor(qint64 userId, const QString& userName) {
    return m_host ? m_host->sessions().open(userId, userName) : QByteArray();
}

// One or more statements, ';' between them (a trigger's body keeps its own); the rows of the last
// are the answer. A statement that fails fails the running test with its text and SQLite's error,
// instead of handing back an empty table the test might take for a result. Rows inserted move the
// modules' id counters past them (CounterKeeper), as the fixture's rows do.
bool TestServer::damageTable(const QString& table) {
    m_host->database().closeIdle();
    sql(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));  // the page read from the file itself
    const qint64 pageSize = sql(QStringLiteral("PRAGMA page_size")).value(0, 0).toLongLong();
    const qint64 root = sql(QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name='%1'").arg(table))
                            .value(0, 0)
                            .toLongLong();
    QFile f(databasePath());
    if (root < 1 || !f.open(QIODevice::ReadWrite) || !f.seek((root - 1) * pageSize) ||
        f.write(QByteArray(8, '\x7f')) != 8) {
        failTest(QStringLiteral("cannot damage table ") + table);
        return false;
    }
    f.close();
    // Other connections' cached pages go: the next statement reads the file.
    m_host->database().closeIdle();
    return true;
}

std::unique_ptr<TestServer::WriteLock> TestServer::lockForWrites(const QString& databaseFile, int ms) {
    std::unique_ptr<WriteLock> lock(new WriteLock);
    QSemaphore taken;
    lock->m_holder = std::thread([&taken, &held = lock->m_taken, file = QFile::encodeName(databaseFile), ms] {
        sqlite3* db = nullptr;
        held = sqlite3_open(file.constData(), &db) == SQLITE_OK &&
               sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        taken.release();
        if (held) QThread::msleep(ulong(ms));
        sqlite3_close(db);  // the transaction, empty, goes with its connection
    });
    taken.acquire();
    if (!lock->taken()) failTest(QStringLiteral("cannot lock ") + databaseFile);
    return lock;
}

QString TestServer::applyFixture(sqlite3* db, const QStringList& fixtureSql) {
    CounterKeeper counters(db);
    for (const QString& text : fixtureSql) {
        for (const QString& s : completeStatements(text)) {
            if (QString error = counters.before(s); !error.isEmpty()) return error;
            char* msg = nullptr;
            if (sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
                const QString error = QStringLiteral("fixture failed: %1: %2").arg(s, QString::fromUtf8(msg));
                sqlite3_free(msg);
                return error;
            }
            counters.after(s);
        }
    }
    return counters.raise();
}

Dataset TestServer::runSql(const QString& databaseFile, const QString& sqliteStatement) {
    JetConnection c(std::make_shared<JetTranslator>(), JetConnectionOptions{.clientAuthorizer = false});
    if (!c.open(databaseFile)) {
        failTest(QStringLiteral("cannot open ") + databaseFile);
        return {};
    }
    Dataset last;
    CounterKeeper counters(c.handle());
    for (const QString& statement : completeStatements(sqliteStatement)) {
        if (const QString error = counters.before(statement); !error.isEmpty()) {
            failTest(error);
            return {};
        }
        counters.after(statement);
        if (holdsStatements(statement)) {
            if (const JetResult r = c.executeScript(statement); !r.ok()) {
                failTest(QStringLiteral("%1: %2").arg(statement, r.error));
                return {};
            }
            continue;
        }
        const JetResult r = c.runTrusted(statement);
        if (!r.ok()) {
            failTest(QStringLiteral("%1: %2").arg(statement, r.error));
            return {};
        }
        last = r.dataset;
    }
    if (const QString error = counters.raise(); !error.isEmpty()) failTest(error);
    return last;
}

}  // namespace testkit
