// The wire server against clients that do not log in or that wait: the small frames and the time-out
// before a login, the cap of connections without one, wrong passwords that must not hold the
// request turns, and writes waiting for the database that must not hold the reads' turns.
#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <atomic>
#include <thread>

#include "accountfixture.h"
#include "plainsocket.h"
#include "rawconnection.h"
#include "serverprocess.h"
#include "testregistry.h"
#include "testserver.h"
#include "wireanswer.h"
#include "wireclient.h"
#include "wireframe.h"
#include "wireframereader.h"
#include "wirerequest.h"
#include "wireserver.h"

namespace {

WireRequest withToken(WireRequest r, const QByteArray& token) {
    r.token = token;
    return r;
}

// Resident memory of a process, in KiB.
qint64 residentKiB(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

}  // namespace

class TestWireLimits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Large frames announced by connections that never log in: the server process reads none of them
    // (sixteen times 16 MiB grew it by hundreds of MiB), while a logged-in client's large first
    // request on a new connection is still served.
    void strangersCannotMakeTheServerHoldLargeFrames() {
        testkit::ServerProcess server;
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const quint16 port = server.port();
        const QByteArray token = server.login();
        QVERIFY(!token.isEmpty());
        const qint64 before = residentKiB(server.processId());

        std::atomic<int> refused{0};
        std::vector<std::thread> strangers;
        for (int i = 0; i < 16; ++i)
            strangers.emplace_back([&] {
                RawConnection c;
                if (!c.open(port)) return;
                // A header announcing 16 MiB, then the bytes, until the server stops taking them.
                QByteArray header(WireFrame::Magic, sizeof WireFrame::Magic);
                header.append(char(0)).append(char(WireFrame::ProtocolVersion));
                const quint32 length = 16 * 1024 * 1024;
                for (int shift = 24; shift >= 0; shift -= 8) header.append(char((length >> shift) & 0xff));
                bool ended = c.socket.writeAll(header, QDeadlineTimer(5000)) != PlainSocket::Status::Ok;
                const QByteArray chunk(64 * 1024, 'z');
                for (quint32 sent = 0; !ended && sent < length; sent += chunk.size())
                    ended = c.socket.writeAll(chunk, QDeadlineTimer(5000)) != PlainSocket::Status::Ok;
                if (ended || c.closedByServer(5000)) ++refused;
            });
        for (auto& t : strangers) t.join();
        QCOMPARE(refused.load(), 16);
        const qint64 after = residentKiB(server.processId());
        QVERIFY2(after - before < 32 * 1024,
                 qPrintable(QStringLiteral("grew by %1 KiB").arg(after - before)));

        RawConnection fresh;
        QVERIFY(fresh.open(port));
        const QString large(40000, u'x');
        const auto answer = fresh.call(withToken(
            WireRequest::query(QStringLiteral("SELECT :s AS s"), {{QStringLiteral("s"), large}}), token));
        QVERIFY(answer && !answer->isError());
        QCOMPARE(answer->dataset.value(0, 0).toString().size(), large.size());
        // Without a live session the same request ends the connection.
        RawConnection stranger;
        QVERIFY(stranger.open(port));
        QVERIFY(!stranger.call(
            withToken(WireRequest::query(QStringLiteral("SELECT :s AS s"), {{QStringLiteral("s"), large}}),
                      QByteArray(32, 'k'))));
    }

    void silentConnectionsAreClosedAfterTheLoginTimeOut() {
        testkit::TestServer::Options o;
        o.loginTimeoutMs = 400;
        testkit::TestServer server(o);
        QVERIFY(server.start());
        RawConnection silent, anonymous, member;
        QVERIFY(silent.open(server.port()) && anonymous.open(server.port()) && member.open(server.port()));
        // Asking what the login window asks is no login.
        QVERIFY(anonymous.call(WireRequest::function(QStringLiteral("getloginusers"))));
        QVERIFY(member.call(withToken(WireRequest::query(QStringLiteral("SELECT 1 AS n")), server.token())));
        QElapsedTimer t;
        t.start();
        QVERIFY(silent.closedByServer(3000));
        QVERIFY(t.elapsed() < 2000);
        QVERIFY(anonymous.closedByServer(3000));
        QTest::qWait(300);
        const auto later =
            member.call(withToken(WireRequest::query(QStringLiteral("SELECT 2 AS n")), server.token()));
        QVERIFY(later && !later->isError());
    }

    // Connections that never log in fill their own cap, and the oldest of them gives way: logged-in
    // connections stay, and a new client still logs in and works.
    void strangersCannotKeepLoginsOut() {
        testkit::TestServer::Options o;
        o.maxConnections = 12;
        o.maxConnectionsBeforeLogin = 4;
        testkit::TestServer server(o);
        QVERIFY(server.start());
        std::vector<RawConnection> members(6);
        for (auto& m : members) {
            QVERIFY(m.open(server.port()));
            QVERIFY(m.call(withToken(WireRequest::query(QStringLiteral("SELECT 1 AS n")), server.token())));
        }
        std::vector<RawConnection> strangers(30);
        for (auto& s : strangers) QVERIFY(s.open(server.port()));
        QTest::qWait(200);
        QVERIFY(server.host()->wireServer().connectionsBeforeLogin() <= 4);
        QVERIFY(server.host()->wireServer().connectionCount() <= 12);

        auto newcomer = server.anonymousClient();
        const QVariantMap login = accountfixture::login(*newcomer, 1, QString());
        QCOMPARE(accountfixture::step(login), QStringLiteral("ok"));
        newcomer->setToken(login.value(QStringLiteral("token")).toByteArray());
        QCOMPARE(newcomer->query(QStringLiteral("SELECT 7 AS n")).value(0, 0).toInt(), 7);
        for (auto& m : members) {
            const auto a =
                m.call(withToken(WireRequest::query(QStringLiteral("SELECT 2 AS n")), server.token()));
            QVERIFY(a && !a->isError());
        }
    }

    // A login whose password is being checked does not give way to the strangers that arrive
    // meanwhile from its own address, and once it opened a session its connection is its user's,
    // also before it sends its next request.
    void aLoginBeingAnsweredStays() {
        testkit::TestServer::Options o;
        o.maxConnectionsBeforeLogin = 4;
        o.passwordIterations = 1000000;  // a check that outlasts the strangers' arrival
        testkit::TestServer server(o);
        QVERIFY(accountfixture::start(server));
        // Thirty of them, from the login's own address, each pushing an older stranger out.
        const auto strangers = [&] {
            std::vector<RawConnection> crowd(30);
            for (auto& s : crowd)
                if (!s.open(server.port())) return false;
            QTest::qWait(300);
            return server.host()->wireServer().connectionsBeforeLogin() <= 4;
        };
        RawConnection login;
        QVERIFY(login.open(server.port()));
        QVERIFY(login.send(accountfixture::loginRequest(4, QStringLiteral("pw4"))));
        QTest::qWait(500);  // the server reads it and begins the check
        QVERIFY(strangers());
        const auto answer = login.answer(60000);
        QVERIFY2(answer, "the login was closed unanswered");
        const QVariantMap session = answer->value.toMap();
        QCOMPARE(accountfixture::step(session), QStringLiteral("ok"));
        QVERIFY(strangers());
        const auto next = login.call(withToken(WireRequest::query(QStringLiteral("SELECT 3 AS n")),
                                               session.value(QStringLiteral("token")).toByteArray()));
        QVERIFY2(next && !next->isError(), "the connection that logged in was closed");
    }

    // An address whose connections all wait for their answers (wrong passwords, each held) fills the
    // cap of strangers: one more of its own is refused, a login from another still comes in, and
    // every one waiting gets its answer.
    void awaitedAnswersOfOneAddressKeepNoOtherOut() {
        testkit::TestServer::Options o;
        o.maxConnectionsBeforeLogin = 4;
        o.wrongPasswordDelayMs = 3000;
        testkit::TestServer server(o);
        QVERIFY(accountfixture::start(server));
        std::vector<RawConnection> guessers(4);
        for (auto& g : guessers) {
            QVERIFY(g.open(server.port(), "127.0.0.2"));
            QVERIFY(g.send(accountfixture::loginRequest(4, QStringLiteral("guess"))));
        }
        QTest::qWait(500);
        RawConnection more;
        QVERIFY(more.open(server.port(), "127.0.0.2"));
        QVERIFY(more.closedByServer(2000));
        RawConnection other;
        QVERIFY(other.open(server.port(), "127.0.0.3"));
        const auto admitted = other.call(accountfixture::loginRequest(1, QString()), 10000);
        QVERIFY2(admitted, "the login of another address was closed");
        QCOMPARE(accountfixture::step(admitted->value.toMap()), QStringLiteral("ok"));
        for (auto& g : guessers) {
            const auto refused = g.answer(10000);
            QVERIFY(refused);
            QCOMPARE(accountfixture::step(refused->value.toMap()), QStringLiteral("password"));
        }
    }

    // The pause after a wrong password is waited out by its connection, not by a request turn.
    void wrongPasswordsDoNotHoldTheTurns() {
        testkit::TestServer::Options o;
        o.workers = 4;
        o.wrongPasswordDelayMs = 3000;
        testkit::TestServer server(o);
        QVERIFY(accountfixture::start(server));
        std::atomic<int> refused{0};
        std::atomic<int> answered{0};
        std::vector<std::thread> guessers;
        for (int i = 0; i < 32; ++i)
            guessers.emplace_back([&] {
                auto c = server.anonymousClient();
                QElapsedTimer t;
                t.start();
                const QString step =
                    accountfixture::step(accountfixture::login(*c, 4, QStringLiteral("guess")));
                ++answered;
                if (step == u"password" && t.elapsed() >= 3000) ++refused;
            });
        QTest::qWait(300);
        auto c = server.client();
        QCOMPARE(c->query(QStringLiteral("SELECT iUserID FROM tllSysUser WHERE iUserID=1")).rowCount(), 1);
        // Had the pauses held the four turns, the query would have waited for a guess to be answered.
        const int answeredBeforeQuery = answered.load();
        for (auto& g : guessers) g.join();
        QCOMPARE(answeredBeforeQuery, 0);
        QCOMPARE(refused.load(), 32);
    }

    // Logins hash their passwords in a pool of their own: while guesses keep every hashing turn busy,
    // a logged-in query finds a request turn at once instead of waiting for a hash to end.
    void loginHashingLeavesTheTurnsFree() {
        testkit::TestServer::Options o;
        o.workers = 4;  // two hashing turns
        o.passwordIterations = 150000;
        o.wrongPasswordDelayMs = 0;
        testkit::TestServer server(o);
        QVERIFY(accountfixture::start(server));
        QElapsedTimer t;
        t.start();
        {
            auto c = server.anonymousClient();
            c->setRequestTimeout(120000);
            QCOMPARE(accountfixture::step(accountfixture::login(*c, 4, QStringLiteral("guess"))),
                     u"password");
        }
        const qint64 oneHash = t.elapsed();
        std::atomic<int> refused{0};
        std::vector<std::thread> guessers;
        for (int i = 0; i < 8; ++i)
            guessers.emplace_back([&] {
                auto c = server.anonymousClient();
                c->setRequestTimeout(120000);
                try {
                    if (accountfixture::step(accountfixture::login(*c, 4, QStringLiteral("guess"))) ==
                        u"password")
                        ++refused;
                } catch (const WireError&) {
                }
            });
        QTest::qWait(int(qMin<qint64>(oneHash / 2, 300)));
        auto c = server.client();
        c->setRequestTimeout(120000);
        t.restart();
        QCOMPARE(c->query(QStringLiteral("SELECT iUserID FROM tllSysUser WHERE iUserID=1")).rowCount(), 1);
        const qint64 took = t.elapsed();
        for (auto& g : guessers) g.join();
        QCOMPARE(refused.load(), 8);
        QVERIFY2(took < oneHash / 2,
                 qPrintable(QStringLiteral("%1 ms, a hash %2 ms").arg(took).arg(oneHash)));
    }

    // Writes waiting for the database's write lock wait in their queue, not in the reads' turns.
    void waitingWritesLeaveTheReadsTheirTurns() {
        testkit::TestServer::Options o;
        o.workers = 2;
        o.fixtureSql = {
            QStringLiteral("CREATE TABLE tlwrite (iID INTEGER PRIMARY KEY, sName TEXT COLLATE NOCASE)")};
        testkit::TestServer server(o);
        QVERIFY(server.start());
        server.token();  // the session is stored before the database is held
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(server.databasePath().toUtf8().constData(), &other), SQLITE_OK);
        auto closeOther = qScopeGuard([&] { sqlite3_close(other); });
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

        std::atomic<int> written{0};
        std::vector<std::thread> writers;
        for (int i = 0; i < 4; ++i)
            writers.emplace_back([&, i] {
                auto c = server.client();
                written +=
                    int(c->execute(QStringLiteral("INSERT INTO tlwrite (iID, sName) VALUES (:aiID, 'w')"),
                                   {{QStringLiteral("aiID"), i + 1}}));
            });
        QTest::qWait(300);
        auto reader = server.client();
        QElapsedTimer t;
        t.start();
        QCOMPARE(reader->query(QStringLiteral("SELECT Count(*) AS n FROM tlwrite")).value(0, 0).toInt(), 0);
        const qint64 took = t.elapsed();
        QCOMPARE(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        for (auto& w : writers) w.join();
        QVERIFY2(took < 500, qPrintable(QStringLiteral("%1 ms").arg(took)));
        QCOMPARE(written.load(), 4);
    }
};

ORDIX_TEST(TestWireLimits)
#include "test_wirelimits.moc"
