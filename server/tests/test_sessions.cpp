// Sessions: what a request without one may do, logging in and out, idle expiry, sessions that
// outlive a stop of the services and a restart of the server, the relay connections that end
// with their session, and a sessions' file found damaged or read-only at start.
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTest>

#include "accountfixture.h"
#include "chatrelay.h"
#include "phonerelay.h"
#include "relayharness.h"
#include "relaysessions.h"
#include "serverdatabase.h"
#include "serverprocess.h"
#include "sessionstore.h"
#include "sessiontoken.h"
#include "tempdatafolder.h"
#include "testregistry.h"
#include "thrownclass.h"

using namespace accountfixture;

namespace {

QMutex g_logMutex;
QStringList g_log;
void captureLog(QtMsgType, const QMessageLogContext&, const QString& message) {
    QMutexLocker lock(&g_logMutex);
    g_log.append(message);
}

// A relay client of a server on its own thread, so it may wait blocking.
struct BlockingRelayClient {
    QTcpSocket socket;
    RelayFrameReader reader;

    BlockingRelayClient(quint16 port, RelayFrameReader::Stream stream, const QByteArray& hello)
        : reader(stream) {
        socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        socket.write(hello);
    }
    // The next frame; empty when none came within 5 s or the relay closed the connection.
    QByteArray next() {
        for (;;) {
            if (std::optional<RelayFrame> f = reader.next()) return f->bytes;
            if (!socket.waitForReadyRead(5000)) return {};
            reader.feed(socket.readAll());
        }
    }
    bool closedByRelay() {
        return socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(5000);
    }
};

// A copy of the prepared database in a folder of its own, for a store the test drives itself.
struct DatabaseCopy {
    testkit::TempDataFolder folder;
    QString path = folder.filePath(QStringLiteral("VXDB.db"));
    bool copied = QFile::copy(testkit::TestServer::templateDatabase(), path);
    ServerDatabase db{path};
};

using testkit::fileBytes;

// A sessions' file as the server makes it, holding a few hundred sessions (several pages), put into
// folder. withLog: some more still in its write-ahead log beside it, as a server that ended without
// closing the file leaves them.
void putSessionsFile(const QString& folder, bool withLog) {
    testkit::TempDataFolder scratch;
    const QString db = scratch.filePath(QStringLiteral("VXDB.db"));
    const QString rows = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) INSERT INTO tllSession "
        "SELECT lower(hex(randomblob(32))), 1 + i % 5, i, i FROM n");
    ServerDatabase(db).runSessions(rows.arg(300));
    ServerDatabase open(db);
    if (withLog) open.runSessions(rows.arg(20));
    const QString sessions = ServerDatabase::sessionsPath(db);
    for (const char* side : {"", "-wal", "-shm"})
        if (QFile::exists(sessions + QLatin1String(side)))
            QFile::copy(sessions + QLatin1String(side),
                        QDir(folder).filePath(QStringLiteral("Sessions.db") + QLatin1String(side)));
}

QByteArray chatHello(const QByteArray& token, int userId, const QString& name) {
    return RelayFrame::token(token) + RelayFrame::toRelay('F', QString::number(userId), name);
}

}  // namespace

class TestSessions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutSessionOnlyTheLoginFunctionsAnswer_data() {
        QTest::addColumn<QByteArray>("token");
        QTest::newRow("no token") << QByteArray();
        QTest::newRow("malformed token") << QByteArray("abc");
        QTest::newRow("unknown token") << SessionToken::create();
    }
    void withoutSessionOnlyTheLoginFunctionsAnswer() {
        QFETCH(QByteArray, token);
        testkit::TestServer server;
        QVERIFY(accountfixture::start(server));
        auto c = server.anonymousClient();
        c->setToken(token);
        const QList<WireRequest> refused{
            WireRequest::query(QStringLiteral("SELECT * FROM tllSysUser")),
            WireRequest::count(QStringLiteral("SELECT * FROM tllSysUser")),
            WireRequest::execute(QStringLiteral("UPDATE tllSysUser SET iStat=1")),
            WireRequest::batch({{QStringLiteral("UPDATE tllSysUser SET iStat=1"), {}}}),
            WireRequest::function(QStringLiteral("getstockno")),
            WireRequest::function(QStringLiteral("changepassword"), {QString(), QStringLiteral("x")}),
            WireRequest::function(QStringLiteral("nosuchfunction")),
            WireRequest::file(QStringLiteral("getfileid")),
            WireRequest::report(QStringLiteral("SELECT 1")),
        };
        for (const WireRequest& r : refused) {
            QString message;
            QCOMPARE(testkit::thrownClass([&] { c->call(r); }, &message), WireError::Class::NotLoggedIn);
            QCOMPARE(message, QStringLiteral("not logged in"));
        }
        QCOMPARE(server.sql(QStringLiteral("SELECT COUNT(*) FROM tllSysUser WHERE iStat=1"))
                     .value(0, 0)
                     .toLongLong(),
                 0);

        QCOMPARE(c->function(QStringLiteral("getloginmode")).value.toLongLong(), 0);
        server.sql(QStringLiteral("UPDATE inisys SET iPara1=1 WHERE iID=-106"));
        QCOMPARE(c->function(QStringLiteral("GetLoginMode")).value.toLongLong(), 1);
        const Dataset users = c->function(QStringLiteral("getloginusers")).dataset;
        QCOMPARE(users.columns.size(), 3);
        QCOMPARE(users.rowCount(), 4);  // the disabled user is not listed
        QCOMPARE(users.value(0, u"sUserName").toString(), QStringLiteral("admin"));
        QCOMPARE(users.value(1, u"sUGroupName").toString(), QStringLiteral("仓库"));
        const Dataset versions = c->function(QStringLiteral("getversionrows")).dataset;
        QCOMPARE(versions.rowCount(), 2);
        QCOMPARE(versions.value(0, u"iID").toLongLong(), -1);
        QCOMPARE(versions.value(1, u"iPara4").toLongLong(), 470);
        QCOMPARE(
            c->function(QStringLiteral("login"), {4, QStringLiteral("pw4"), OtherAddress, 712, QString()})
                .value.toMap()
                .value(QStringLiteral("step"))
                .toString(),
            QStringLiteral("ok"));
    }

    void loginOpensASessionAndLogoutEndsIt() {
        testkit::TestServer server;
        QVERIFY(accountfixture::start(server));
        auto c = server.anonymousClient();
        const QByteArray token =
            login(*c, 4, QStringLiteral("pw4")).value(QStringLiteral("token")).toByteArray();
        QCOMPARE(token.size(), SessionToken::Size);
        QVERIFY(token != login(*c, 4, QStringLiteral("pw4")).value(QStringLiteral("token")).toByteArray());
        // The table holds the digest, never the token.
        const Dataset stored =
            testkit::TestServer::runSql(ServerDatabase::sessionsPath(server.databasePath()),
                                        QStringLiteral("SELECT sTokenHash, iUserID FROM tllSession"));
        QVERIFY(stored.rowCount() >= 2);
        for (qsizetype i = 0; i < stored.rowCount(); ++i)
            QVERIFY(!stored.value(i, 0).toString().contains(QString::fromLatin1(token.toHex())));

        c->setToken(token);
        QCOMPARE(c->count(QStringLiteral("SELECT * FROM tllSysUser")), 5);
        QCOMPARE(c->function(QStringLiteral("getstockno")).value.toLongLong(), 1);
        QCOMPARE(c->function(QStringLiteral("logout")).value.toBool(), true);
        QCOMPARE(testkit::thrownClass([&] { c->count(QStringLiteral("SELECT * FROM tllSysUser")); }),
                 WireError::Class::NotLoggedIn);
        QCOMPARE(testkit::thrownClass([&] { c->function(QStringLiteral("logout")); }),
                 WireError::Class::NotLoggedIn);
    }

    void clientStatementsCannotTouchTheSessions() {
        testkit::TestServer server;
        QVERIFY(accountfixture::start(server));
        auto c = server.client();
        const QString forged = SessionToken::digest(SessionToken::create());
        for (const QString& sql :
             {QStringLiteral("SELECT * FROM tllSession"), QStringLiteral("SELECT COUNT(*) FROM tllSession"),
              QStringLiteral(
                  "INSERT INTO tllSession (sTokenHash, iUserID, iCreated, iLastUsed) VALUES ('%1', 1, 0, 0)")
                  .arg(forged),
              QStringLiteral("UPDATE tllSession SET iUserID=1"), QStringLiteral("DELETE FROM tllSession")})
            QCOMPARE(testkit::thrownClass([&] { c->execute(sql); }), WireError::Class::Refused);
        QCOMPARE(sessionCount(server.databasePath()), 1);
    }

    void requestLogNamesTheSessionsUser() {
        testkit::TestServer server;
        QVERIFY(accountfixture::start(server));
        auto c = server.anonymousClient();
        c->setToken(server.sessionFor(4, QStringLiteral("王五")));
        const QtMessageHandler previous = qInstallMessageHandler(captureLog);
        c->count(QStringLiteral("SELECT * FROM tllSysUser"));
        c->setToken({});
        c->function(QStringLiteral("getloginmode"));
        qInstallMessageHandler(previous);
        QMutexLocker lock(&g_logMutex);
        QVERIFY2(!g_log.filter(QStringLiteral("user=王五 kind=query")).isEmpty(),
                 qPrintable(g_log.join(u'\n')));
        QVERIFY(!g_log.filter(QStringLiteral("user=- kind=function")).isEmpty());
    }

    // Sessions can be thrown away: a sessions' file found damaged at start is set aside under a dated
    // name with its write-ahead log, the log names both, and a new one serves the logins. One the
    // server may not write refuses the start with its code, naming the file (or the folder), and
    // both files keep their bytes. Read-only as the administrator would make it: by a read-only
    // mount, which binds root too.
    void damagedOrReadOnlySessionsFileAtStart_data() {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<int>("exitCode");   // 0: the server runs
        QTest::addColumn<QString>("named");  // in the data folder; empty: the folder
        const QString file = QStringLiteral("Sessions.db");
        QTest::newRow("header overwritten") << QStringLiteral("header") << 0 << file;
        QTest::newRow("header overwritten, its log beside it") << QStringLiteral("header-log") << 0 << file;
        QTest::newRow("a page damaged inside") << QStringLiteral("page") << 0 << file;
        QTest::newRow("read-only file") << QStringLiteral("read-only") << 7 << file;
        QTest::newRow("read-only write-ahead log")
            << QStringLiteral("read-only-log") << 7 << QStringLiteral("Sessions.db-wal");
        QTest::newRow("read-only folder") << QStringLiteral("read-only-folder") << 6 << QString();
    }
    void damagedOrReadOnlySessionsFileAtStart() {
        QFETCH(QString, breakage);
        QFETCH(int, exitCode);
        QFETCH(QString, named);
        testkit::ServerProcess::Options o;
        if (breakage.startsWith(QLatin1String("read-only"))) {
            if (!testkit::ServerProcess::canGiveADisk()) QSKIP("no mount namespace for a read-only file");
            o.readOnly = {named.isEmpty() ? QStringLiteral(".") : named};
        }
        testkit::ServerProcess server(o);
        const QDir folder(server.dataFolder());
        const QString sessions = folder.filePath(QStringLiteral("Sessions.db"));
        putSessionsFile(folder.path(), breakage.endsWith(QLatin1String("log")));
        if (breakage.startsWith(QLatin1String("header")) || breakage == QLatin1String("page")) {
            // 16 bytes over SQLite's header, or 8 over the head of the sessions table's first page.
            qint64 at = 0;
            QByteArray over(16, '\x7f');
            if (breakage == QLatin1String("page")) {
                const auto number = [&](const char* sql) {
                    return testkit::TestServer::runSql(sessions, QLatin1String(sql)).value(0, 0).toLongLong();
                };
                at = (number("SELECT rootpage FROM sqlite_schema WHERE name='tllSession'") - 1) *
                     number("PRAGMA page_size");
                over.resize(8);
            }
            QFile f(sessions);
            QVERIFY(f.open(QIODevice::ReadWrite) && f.seek(at) && f.write(over) == over.size());
        }
        const QByteArray before = fileBytes(sessions), logBefore = fileBytes(sessions + u"-wal");
        QVERIFY(!before.isEmpty());

        const QString started = server.start();
        if (exitCode != 0) {
            QVERIFY2(!started.isEmpty(), "the server started");
            QCOMPARE(server.exitCode(), exitCode);
            const QString path = named.isEmpty() ? folder.path() : folder.filePath(named);
            QVERIFY2(server.log().contains(path), qPrintable(server.log()));
            QVERIFY(fileBytes(sessions) == before);
            QVERIFY(fileBytes(server.databasePath()) == fileBytes(testkit::TestServer::templateDatabase()));
            return;
        }
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QStringList aside = folder.entryList({QStringLiteral("Sessions.damaged-*.db")});
        QCOMPARE(aside.size(), 1);
        QVERIFY(fileBytes(folder.filePath(aside[0])) == before);
        if (!logBefore.isEmpty()) QVERIFY(fileBytes(folder.filePath(aside[0] + u"-wal")) == logBefore);
        QVERIFY2(server.log().contains(sessions) && server.log().contains(folder.filePath(aside[0])),
                 qPrintable(server.log()));
        // The new file is sound and holds the session of the login that start() made.
        QCOMPARE(testkit::TestServer::runSql(sessions, QStringLiteral("PRAGMA quick_check")).value(0, 0),
                 QVariant(QStringLiteral("ok")));
        QVERIFY(sessionCount(server.databasePath()) >= 1);
    }

    void sessionOutlivesStopStartAndRestart() {
        testkit::TestServer server;
        QVERIFY(accountfixture::start(server));
        auto c = server.anonymousClient();
        c->setToken(login(*c, 4, QStringLiteral("pw4")).value(QStringLiteral("token")).toByteArray());
        QCOMPARE(c->count(QStringLiteral("SELECT * FROM tllSysUser")), 5);

        ServerHost* host = server.host();
        bool started = false;
        quint16 port = 0;
        QMetaObject::invokeMethod(
            host,
            [host, &started, &port] {
                host->StopService();
                started = host->StartService();
                port = host->serverPort();  // the test server asks for any free port
            },
            Qt::BlockingQueuedConnection);
        QVERIFY(started);
        c->setServer(QStringLiteral("127.0.0.1"), port);
        QCOMPARE(c->count(QStringLiteral("SELECT * FROM tllSysUser")), 5);

        QVERIFY2(server.restart(), qPrintable(server.error()));
        c->setServer(QStringLiteral("127.0.0.1"), server.port());
        QCOMPARE(c->count(QStringLiteral("SELECT * FROM tllSysUser")), 5);

        // A restore ends them all.
        QCOMPARE(server.host()->endAllSessions(), 1);
        QCOMPARE(testkit::thrownClass([&] { c->count(QStringLiteral("SELECT * FROM tllSysUser")); }),
                 WireError::Class::NotLoggedIn);
    }

    // The store on its own, with a clock the test moves.
    void idleSessionsEnd() {
        DatabaseCopy d;
        QVERIFY(d.copied);
        const QString& path = d.path;
        ServerDatabase& db = d.db;
        qint64 now = 1'000'000;
        const auto clock = [&now] { return now; };
        const int idleMinutes = 10;
        SessionStore store(db, idleMinutes, clock);
        const QByteArray a = store.open(1, QStringLiteral("admin"));
        const QByteArray b = store.open(1, QStringLiteral("admin"));

        now += idleMinutes * 60;  // exactly the limit: still alive, and used now
        QVERIFY(store.find(a));
        now += idleMinutes * 60 - 1;
        QCOMPARE(store.find(a)->userName, QStringLiteral("admin"));
        QVERIFY(!store.find(b));  // idle since its opening
        QCOMPARE(sessionCount(path), 1);

        // A new process reads the last use that was stored (at most a minute old).
        SessionStore restarted(db, idleMinutes, clock);
        QVERIFY(restarted.find(a));
        now += idleMinutes * 60 + 1;
        SessionStore later(db, idleMinutes, clock);
        QCOMPARE(later.closeExpired(), 1);
        QVERIFY(!later.find(a));
        QCOMPARE(sessionCount(path), 0);
    }

    // Through the running server: a logout, the user's disabling or deletion, or the end of every
    // session, reaches the relays on their own thread and closes the connections bound to the ended
    // sessions on both relays.
    void endedSessionClosesItsRelayConnections_data() {
        QTest::addColumn<QString>("how");
        for (const char* how : {"logout", "disableuser", "deleteuser", "all"}) QTest::newRow(how) << how;
    }
    void endedSessionClosesItsRelayConnections() {
        QFETCH(QString, how);
        const bool all = how == QLatin1String("all");
        testkit::TestServer server;
        QVERIFY(server.start());
        server.sql(QStringLiteral(
            "INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, iAllow) VALUES "
            "(7, 'A', 0, '', 1), (9, 'B', 0, '', 1)"));
        const QString A = QStringLiteral("A"), B = QStringLiteral("B");
        const QByteArray a = server.sessionFor(7, A), b = server.sessionFor(9, B);
        const auto toChat = RelayFrameReader::Stream::FromChatRelay;
        BlockingRelayClient chatA(server.chatPort(), toChat, chatHello(a, 7, A));
        QCOMPARE(chatA.next(), gbkBytes(u"QD%@F7,@UA,$&%@A\n"));
        BlockingRelayClient chatB(server.chatPort(), toChat, chatHello(b, 9, B));
        QCOMPARE(chatB.next(), gbkBytes(u"QD%@F9,7,@UB,A,$&%@B\n"));
        QCOMPARE(chatA.next(), gbkBytes(u"QD%@F9,7,@UB,A,$&%@B\n"));
        BlockingRelayClient phoneB(server.phonePort(), RelayFrameReader::Stream::Voice,
                                   RelayFrame::token(b) + RelayFrame::signal(B, u"CALL", A));
        QCOMPARE(phoneB.next(), RelayFrame::signal(B, u"CALO", A));

        if (all) {
            QCOMPARE(server.host()->endAllSessions(), 2);
        } else if (how == QLatin1String("logout")) {
            auto c = server.anonymousClient();
            c->setToken(b);
            QCOMPARE(c->function(QStringLiteral("logout")).value.toBool(), true);
        } else {
            QCOMPARE(server.client()->function(how, {9}).value.toBool(), true);
            auto c = server.anonymousClient();
            c->setToken(b);
            QCOMPARE(testkit::thrownClass([&] { c->query(QStringLiteral("SELECT 1")); }),
                     WireError::Class::NotLoggedIn);
        }
        QVERIFY(chatB.closedByRelay());
        QVERIFY(phoneB.closedByRelay());
        if (all) {
            QVERIFY(chatA.closedByRelay());
            return;
        }
        // B is offline to A: its departure announced, a message to it comes back undelivered.
        QCOMPARE(chatA.next(), gbkBytes(u"QD%@O7,@UA,$&%@B\n"));
        chatA.socket.write(RelayFrame::toRelay('S', u"9,", u"[A To B]:hi"));
        QCOMPARE(chatA.next(), gbkBytes(u"QD%@E9,@B,@U[A To B]:hi$&%@\n"));
    }

    // Idle expiry, with the store's clock: the sweep closes the connections of an expired session on
    // the relay that swept and, through the store, on the other; a session in use stays.
    void idleSessionsRelayConnectionsClosedBySweep() {
        DatabaseCopy d;
        QVERIFY(d.copied);
        qint64 now = 1'000'000;
        const int idleMinutes = 10;
        SessionStore store(d.db, idleMinutes, [&now] { return now; });
        ChatRelay chat(RelaySessions::check(store));
        PhoneRelay phone(RelaySessions::check(store));
        chat.setSessionAlive(RelaySessions::alive(store));
        phone.setSessionAlive(RelaySessions::alive(store));
        QObject context;
        RelaySessions::follow(store, &context, {&chat, &phone});

        const QString A = QStringLiteral("A"), B = QStringLiteral("B");
        const QByteArray a = store.open(7, A), b = store.open(9, B);
        const QByteArray f97 = gbkBytes(u"QD%@F9,7,@UB,A,$&%@B\n");
        RelayHarness chatClients, phoneClients;
        QVERIFY(chatClients.start(chat, 2, RelayFrameReader::Stream::FromChatRelay));
        QVERIFY(phoneClients.start(phone, 1, RelayFrameReader::Stream::Voice));
        chatClients.run({{0, chatHello(a, 7, A), false, {{0, gbkBytes(u"QD%@F7,@UA,$&%@A\n")}}},
                         {1, chatHello(b, 9, B), false, {{0, f97}, {1, f97}}}});
        phoneClients.run({{0,
                           RelayFrame::token(b) + RelayFrame::signal(B, u"CALL", A),
                           false,
                           {{0, RelayFrame::signal(B, u"CALO", A)}}}});
        if (QTest::currentTestFailed()) return;

        now += idleMinutes * 60 - 10;
        QVERIFY(store.find(a));
        now += 20;  // B idle past the limit, A not
        chat.sweepSessions();
        QCOMPARE(tableRows(chat.table()), QStringList{"A|7|1|"});
        QTRY_COMPARE(phone.connectionCount(), 0);
        QCOMPARE(phone.table().rowCount(), 0);
        QTRY_COMPARE(chatClients.client(0).received.size(), 3);
        QCOMPARE(chatClients.client(0).received.last(), gbkBytes(u"QD%@O7,@UA,$&%@B\n"));
        chat.sweepSessions();
        QCOMPARE(chat.connectionCount(), 1);
    }

private:
    static qint64 sessionCount(const QString& path) {
        return testkit::TestServer::runSql(ServerDatabase::sessionsPath(path),
                                           QStringLiteral("SELECT COUNT(*) FROM tllSession"))
            .value(0, 0)
            .toLongLong();
    }
};

ORDIX_TEST(TestSessions)
#include "test_sessions.moc"
