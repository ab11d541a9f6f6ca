// The query objects against a real server on loopback, and against a stand-in peer where the test
// needs to see the requests themselves: typed round trips, what a failure shows, time-outs without
// retries, the session token, and the cap of five connections under load.
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <atomic>
#include <thread>

#include "dialogs.h"
#include "query/clientbatch.h"
#include "query/clientcoremessages.h"
#include "query/connectionpool.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "serverhost.h"
#include "testpeer.h"
#include "testregistry.h"
#include "testserver.h"

namespace {
const QString Fixture = QStringLiteral(
    "CREATE TABLE tQueryFixture (iID INTEGER PRIMARY KEY, sName TEXT COLLATE NOCASE, fMoney REAL, "
    "dDate DATETIME, bFlag BOOLEAN, oData BLOB, iNum INTEGER)");

// A call site's own text, as the subsystems' tables hold them.
constexpr ui::MessageText SiteText{"test.site", ui::MessageKind::Error, ui::CaptionError,
                                   "访问数据库出现错误101210-01！"};

testkit::TestServer::Options withFixture() {
    testkit::TestServer::Options o;
    o.fixtureSql = {Fixture};
    return o;
}

void pointAt(ConnectionPool& pool, quint16 port, int requestMs = 20000) {
    pool.setServer(QStringLiteral("127.0.0.1"), port);
    pool.setTimeouts(5000, requestMs);
}

// The real server serves only logged-in connections: the pool presents the test kit's session.
void pointAt(ConnectionPool& pool, testkit::TestServer& server) {
    pointAt(pool, server.port());
    pool.setToken(server.token());
}

// Answers every query with one empty dataset and every other request with one row affected.
void answerEverything(testkit::TestPeer& peer, int delayMs = 0) {
    peer.setResponder([delayMs](const WireRequest& r) -> std::optional<testkit::TestPeer::Reply> {
        if (delayMs) QThread::msleep(delayMs);
        const WireAnswer a =
            r.kind == WireRequest::Kind::Query
                ? WireAnswer::ofDataset(r.id, Dataset{{{QStringLiteral("x"), FieldType::Integer}}, {}})
                : WireAnswer::rowsAffected(r.id, 1);
        return testkit::TestPeer::Reply{a.toFrame()};
    });
}

}  // namespace

class TestClientQuery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedRoundTrip() {
        testkit::TestServer server(withFixture());
        QVERIFY2(server.start(), qPrintable(server.error()));
        ConnectionPool pool;
        pointAt(pool, server);
        TClientQuery q(pool);
        const QDateTime when(QDate(2026, 12, 13), QTime(9, 30, 15));
        q.SQL = QStringLiteral(
            "INSERT INTO tQueryFixture (iID, sName, fMoney, dDate, bFlag, oData, iNum) "
            "VALUES (:aiID, :asName, :afMoney, :adDate, :abFlag, :aoData, :aiNum)");
        q.param(u"aiid") = 1;
        q.param(u"asName") = QString::fromUtf8("客户甲");
        q.param(u"afMoney") = 12.345;
        q.param(u"adDate") = when;
        q.param(u"abFlag") = true;
        q.param(u"aoData") = QByteArray("\x00\xff", 2);
        q.param(u"aiNum").setNull();
        q.ExecSQL();
        QCOMPARE(q.RowsAffected(), 1);
        q.SQL = QStringLiteral("INSERT INTO tQueryFixture (iID, sName, dDate) VALUES (2, 'b', :adDate)");
        q.param(u"adDate") = QDate(2026, 1, 2);
        q.ExecSQL();

        q.Close();
        q.SQL = QStringLiteral("SELECT * FROM tQueryFixture WHERE iID>=:aiID ORDER BY iID");
        q.Params.item(0) = 1;
        q.Open();
        QCOMPARE(q.RecordCount(), 2);
        QCOMPARE(q.field(u"IID").asInteger(), 1);
        QCOMPARE(q.field(u"sname").asString(), QString::fromUtf8("客户甲"));
        QCOMPARE(q.field(u"fMoney").asFloat(), 12.345);
        QCOMPARE(q.field(u"dDate").asDateTime(), when);
        QCOMPARE(q.field(u"dDate").asString(), QStringLiteral("2026-12-13 09:30:15"));
        QVERIFY(q.field(u"bFlag").asBoolean());
        QCOMPARE(q.field(u"oData").asBytes(), QByteArray("\x00\xff", 2));
        QVERIFY(q.field(u"iNum").isNull());
        QCOMPARE(q.field(u"iNum").asInteger(), 0);
        q.Next();
        QVERIFY(!q.Eof());
        // The second row's empty columns read as empty text and zero.
        QCOMPARE(q.FieldByName(u"dDate").asString(), QStringLiteral("2026-01-02"));
        QCOMPARE(q.field(u"fMoney").asString(), QString());
        QCOMPARE(q.field(u"fMoney").asFloat(), 0.0);
        QVERIFY(!q.field(u"bFlag").asBoolean());
        q.Next();
        QVERIFY(q.Eof());
        QVERIFY(q.field(u"sName").isNull());

        // A new statement closes the query and starts from its own parameters.
        q.SQL = QStringLiteral("SELECT Sum(fMoney) AS fTotal FROM tQueryFixture WHERE iID>:aiID");
        QVERIFY(!q.Active());
        QCOMPARE(q.RecordCount(), 0);
        q.param(u"aiID") = 5;
        q.Open();
        QCOMPARE(q.RecordCount(), 1);
        QCOMPARE(q.field(u"fTotal").asFloat(), 0.0);  // an empty Sum reads as 0
        QVERIFY(q.field(u"nope").isNull());
    }

    void failureShows_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("siteText");
        QTest::addColumn<QString>("shownId");
        QTest::newRow("sql error, site text")
            << QStringLiteral("SELECT nope FROM tQueryFixture") << true << QStringLiteral("test.site");
        // The server's words are English, for the log: the user reads the class's own text.
        QTest::newRow("sql error, no site text") << QStringLiteral("SELECT nope FROM tQueryFixture") << false
                                                 << QStringLiteral("client.query.sqlFailed");
        // A parameter the caller forgot is not sent as a null: the server refuses the statement.
        QTest::newRow("unset parameter") << QStringLiteral("DELETE FROM tQueryFixture WHERE iID=:aiID")
                                         << false << QStringLiteral("client.query.sqlFailed");
        // A session the server no longer knows (a restore ended it): the user must log in again,
        // whatever the call site would say.
        QTest::newRow("session ended, site text") << QStringLiteral("SELECT * FROM tQueryFixture") << true
                                                  << QStringLiteral("client.query.sessionEnded");
    }
    void failureShows() {
        QFETCH(QString, statement);
        QFETCH(bool, siteText);
        QFETCH(QString, shownId);
        testkit::TestServer server(withFixture());
        QVERIFY(server.start());
        ConnectionPool pool;
        pointAt(pool, server);
        TClientQuery q(pool);
        ui::DialogRecorder rec;
        q.SQL = statement;
        if (shownId.endsWith(u"sessionEnded")) server.host()->endAllSessions();
        const bool ok = statement.startsWith(u"SELECT")
                            ? (siteText ? q.tryOpen(SiteText) : q.tryOpen())
                            : (siteText ? q.tryExecSQL(SiteText) : q.tryExecSQL());
        QVERIFY(!ok);
        QVERIFY(!q.Active());
        QCOMPARE(rec.ids(), QStringList{shownId});
        if (!siteText) {
            QCOMPARE(rec.entries().first().caption, QString::fromUtf8("错误"));
            QVERIFY2(!rec.lastText().contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                     qPrintable(rec.lastText()));
            QVERIFY(rec.lastText() != WireError::lostConnectionText());
        }
        if (shownId.endsWith(u"sessionEnded")) return;
        // The connection stays good for the next call.
        q.SQL = QStringLiteral("SELECT Count(*) AS n FROM tQueryFixture");
        QVERIFY(q.tryOpen());
        QCOMPARE(pool.openConnections(), 1);
    }

    // The server's words reach the user only where it wrote them for him: a refusal or a rejected
    // value in Chinese. English, also English quoting a Chinese name, and the database's words
    // read as the failure's class; the same in a box and in a text the call site shows itself.
    void serverWordsForTheUserOnly_data() {
        QTest::addColumn<int>("errorClass");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        const QString refused = QString::fromUtf8("服务端拒绝了此操作！");
        QTest::newRow("refusal for the user")
            << int(WireError::Class::Refused) << QString::fromUtf8("admin的密码必须保留不能被清空")
            << QString::fromUtf8("admin的密码必须保留不能被清空");
        QTest::newRow("rejected value for the user")
            << int(WireError::Class::BadRequest) << QString::fromUtf8("请先录入短信帐号")
            << QString::fromUtf8("请先录入短信帐号");
        QTest::newRow("english refusal")
            << int(WireError::Class::Refused) << QStringLiteral("a write cannot return rows") << refused;
        QTest::newRow("english quoting a chinese path")
            << int(WireError::Class::Refused) << QString::fromUtf8("\"附件\" is a folder") << refused;
        QTest::newRow("database words quoting a chinese column")
            << int(WireError::Class::Sql) << QString::fromUtf8("no such column: 名称")
            << QString::fromUtf8("服务端执行数据库操作出错，操作未完成！");
        QTest::newRow("lost connection")
            << int(WireError::Class::Transport) << QStringLiteral("Connection refused")
            << QString::fromUtf8("与服务器连接丢失！");
        // A login or a save held up by another's long statement reads as a busy server, not as a
        // database error.
        const QString busy = QString::fromUtf8(client::msg::ServerBusy.text);
        QTest::newRow("statement past the time limit")
            << int(WireError::Class::Busy)
            << QStringLiteral("the statement ran past the time limit of 20 s (StatementTimeLimitSeconds)")
            << busy;
        QTest::newRow("database locked")
            << int(WireError::Class::Busy) << QStringLiteral("database is locked") << busy;
    }
    void serverWordsForTheUserOnly() {
        QFETCH(int, errorClass);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        const WireError error(WireError::Class(errorClass), message);
        QCOMPARE(QueryFailure::userText(error), shown);
        ui::DialogRecorder rec;
        QueryFailure::show(error);
        QCOMPARE(rec.lastText(), shown);
        QTest::qWait(0);
    }

    void transportFailureReadsAsLostConnection() {
        ConnectionPool pool;
        pointAt(pool, testkit::TestPeer::refusingPort());
        TClientQuery q(pool);
        ui::DialogRecorder rec;
        q.SQL = QStringLiteral("SELECT 1");
        QVERIFY(!q.tryOpen());
        QVERIFY(!q.tryExecSQL(SiteText));  // the site's own text would hide what happened
        ClientBatch b(pool);
        b.add(QStringLiteral("DELETE FROM t"));
        QVERIFY(!b.tryExec(SiteText));
        // Three calls of one action, one box.
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("client.query.lostConnection")});
        QCOMPARE(rec.lastText(), QString::fromUtf8("与服务器连接丢失！"));
        QCOMPARE(b.count(), 1);  // kept, to be sent again
        // The action over (its event loop waits again), the next one is told again.
        QTest::qWait(0);
        QVERIFY(!q.tryOpen());
        QCOMPARE(rec.ids(), QStringList(2, QStringLiteral("client.query.lostConnection")));
        QTest::qWait(0);
    }

    // A failure of the server's state (its damaged storage, a backup, an ended session) met by
    // every call of one action, as a form filling its lists meets it, is one box; another cause
    // in the same action is its own box. The action over, the next one is told again.
    void eachCauseIsToldOncePerAction_data() {
        QTest::addColumn<int>("errorClass");
        QTest::addColumn<QString>("shownId");
        QTest::newRow("storage") << int(WireError::Class::Storage)
                                 << QStringLiteral("client.query.storageFailed");
        QTest::newRow("unreadable storage")
            << int(WireError::Class::Unreadable) << QStringLiteral("client.query.storageUnreadable");
        QTest::newRow("maintenance") << int(WireError::Class::Maintenance)
                                     << QStringLiteral("client.query.maintenance");
        QTest::newRow("session ended")
            << int(WireError::Class::NotLoggedIn) << QStringLiteral("client.query.sessionEnded");
    }
    void eachCauseIsToldOncePerAction() {
        QFETCH(int, errorClass);
        QFETCH(QString, shownId);
        const WireError error(WireError::Class(errorClass),
                              QStringLiteral("database disk image is malformed"));
        ui::DialogRecorder rec;
        QueryFailure::show(error);
        QueryFailure::show(error, &SiteText);
        QueryFailure::showText(QueryFailure::siteText(error, SiteText));
        QCOMPARE(rec.ids(), QStringList{shownId});
        QueryFailure::show(WireError::transport(QStringLiteral("Connection refused")));
        QCOMPARE(rec.ids(), (QStringList{shownId, QStringLiteral("client.query.lostConnection")}));
        QTest::qWait(0);
        QueryFailure::show(error);
        QCOMPARE(rec.ids(), (QStringList{shownId, QStringLiteral("client.query.lostConnection"), shownId}));
        QTest::qWait(0);
    }

    void stalledServerTimesOutOnceWithoutRetry() {
        testkit::TestPeer peer;
        peer.neverAnswer();
        ConnectionPool pool;
        pointAt(pool, peer.port(), 300);
        TClientQuery q(pool);
        ui::DialogRecorder rec;
        q.SQL = QStringLiteral("SELECT * FROM tQueryFixture");
        QElapsedTimer t;
        t.start();
        QVERIFY(!q.tryOpen(SiteText));
        QVERIFY(t.elapsed() >= 290);
        QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("client.query.lostConnection")});
        QThread::msleep(300);
        QCOMPARE(peer.requests().size(), 1);
        QCOMPARE(peer.connectionCount(), 1);
        QCOMPARE(pool.openConnections(), 0);  // a late answer can never be taken for the next call's
    }

    void batchIsOneRequestAllOrNothing() {
        testkit::TestPeer peer;
        answerEverything(peer);
        ConnectionPool pool;
        pointAt(pool, peer.port());
        ClientBatch b(pool);
        QVERIFY(b.tryExec());  // nothing to send
        QCOMPARE(peer.connectionCount(), 0);
        b.add(QStringLiteral("INSERT INTO tQueryFixture (iID, sName) VALUES (:aiID, :asName)"))[u"aiID"] = 1;
        b.add(QStringLiteral("UPDATE tQueryFixture SET fMoney=fMoney+:afD WHERE iID=:aiID"),
              RowExpectation::exactly(1));
        QCOMPARE(b.count(), 2);
        // The peer answers one row for every batch: its receipt's, not counted.
        QCOMPARE(b.Exec(), 0);
        QVERIFY(b.isEmpty());
        const QList<WireRequest> got = peer.requests();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].kind, WireRequest::Kind::Batch);
        // The statements, then the batch's receipt, written in the same transaction.
        QCOMPARE(got[0].statements.size(), 4);
        for (qsizetype i : {2, 3}) {
            QVERIFY(got[0].statements[i].statement.contains(QStringLiteral("tllBatchReceipt")));
            QCOMPARE(got[0].statements[i].params.at(1).value.toLongLong(), got[0].batchId);
        }
        QCOMPARE(got[0].statements[0].params, (SqlParams{{QStringLiteral("aiID"), 1}}));
        QCOMPARE(got[0].statements[0].expectedRows, RowExpectation::any());
        QCOMPARE(got[0].statements[1].expectedRows, RowExpectation::exactly(1));

        testkit::TestServer server(withFixture());
        QVERIFY(server.start());
        pointAt(pool, server);
        ui::DialogRecorder rec;
        ClientParams& first =
            b.add(QStringLiteral("INSERT INTO tQueryFixture (iID, fMoney) VALUES (:aiID, 5)"));
        first[u"aiID"] = 1;
        b.add(QStringLiteral("UPDATE tQueryFixture SET fMoney=fMoney+2 WHERE iID=1"));
        b.add(QStringLiteral("INSERT INTO tQueryFixture (iID) VALUES (1)"));  // duplicate key
        QVERIFY(!b.tryExec(SiteText));
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("test.site")});
        QCOMPARE(server.sql(QStringLiteral("SELECT Count(*) FROM tQueryFixture")).value(0, 0).toInt(), 0);
        QCOMPARE(b.count(), 3);
        // Without the duplicate: the rows the statements changed, the receipt's not among them.
        b.clear();
        b.add(QStringLiteral("INSERT INTO tQueryFixture (iID, fMoney) VALUES (1, 5)"));
        b.add(QStringLiteral("UPDATE tQueryFixture SET fMoney=fMoney+2 WHERE iID=1"));
        QCOMPARE(b.Exec(), 2);
    }

    void sessionTokenReachesEveryConnection() {
        testkit::TestPeer peer;
        answerEverything(peer);
        ConnectionPool pool;
        pointAt(pool, peer.port());
        TClientQuery a(pool), b(pool);
        a.SQL = QStringLiteral("UPDATE t SET x=1");
        a.ExecSQL();  // opens the connection before there is a token
        pool.setToken("session-1");
        a.ExecSQL();
        b.SQL = QStringLiteral("SELECT x FROM t");
        b.Open();
        const QList<WireRequest> got = peer.requests();
        QCOMPARE(got.size(), 3);
        QCOMPARE(got[0].token, QByteArray());
        QCOMPARE(got[1].token, QByteArray("session-1"));
        QCOMPARE(got[2].token, QByteArray("session-1"));
    }

    void oneConnectionForTheUserInterfaceThread() {
        testkit::TestPeer peer;
        answerEverything(peer);
        ConnectionPool pool;
        pointAt(pool, peer.port());
        std::vector<std::unique_ptr<TClientQuery>> queries;
        for (int i = 0; i < 22; ++i) queries.push_back(std::make_unique<TClientQuery>(pool));
        for (int round = 0; round < 10; ++round) {
            for (auto& q : queries) {
                q->SQL = QStringLiteral("SELECT x FROM t");
                q->Open();  // every one stays open while the others run
            }
            for (auto& q : queries) {
                q->SQL = QStringLiteral("UPDATE t SET x=x+1");
                q->ExecSQL();
            }
        }
        QCOMPARE(peer.requests().size(), 440);
        QCOMPARE(peer.connectionCount(), 1);
        QCOMPARE(pool.peakConnections(), 1);
    }

    void neverMoreThanFiveConnections() {
        testkit::TestPeer peer;
        answerEverything(peer, 2);
        ConnectionPool pool;
        pointAt(pool, peer.port());
        constexpr int Threads = 12, Calls = 15;
        std::atomic<int> failures{0};
        std::vector<std::thread> load;
        for (int t = 0; t < Threads; ++t)
            load.emplace_back([&] {
                TClientQuery q(pool);
                for (int i = 0; i < Calls; ++i) {
                    q.SQL = QStringLiteral("UPDATE t SET x=:ax");
                    q.param(u"ax") = i;
                    try {
                        q.ExecSQL();
                    } catch (const WireError&) {
                        ++failures;
                    }
                }
            });
        for (auto& t : load) t.join();
        QCOMPARE(failures.load(), 0);
        QCOMPARE(peer.requests().size(), Threads * Calls);
        // The calls overlapped, and never on more than five connections.
        QVERIFY2(pool.peakConnections() > 1 && pool.peakConnections() <= 5,
                 qPrintable(QString::number(pool.peakConnections())));
        QCOMPARE(pool.openConnections(), 0);  // other threads' connections close when they come back
    }

    void callsBeyondFiveWaitForAConnection() {
        // A server that answers nothing keeps every connection it gets: the sixth call must wait.
        testkit::TestPeer peer;
        peer.neverAnswer();
        ConnectionPool pool;
        pointAt(pool, peer.port(), 1500);
        constexpr int Threads = 7;
        std::atomic<int> lost{0};
        std::vector<std::thread> load;
        for (int t = 0; t < Threads; ++t)
            load.emplace_back([&] {
                TClientQuery q(pool);
                q.SQL = QStringLiteral("SELECT x FROM t");
                try {
                    q.Open();
                } catch (const WireError& e) {
                    if (e.isConnectionLost()) ++lost;
                }
            });
        QVERIFY(peer.waitForRequests(5));
        QThread::msleep(300);
        QCOMPARE(peer.connectionCount(), 5);
        QCOMPARE(peer.requests().size(), 5);
        for (auto& t : load) t.join();
        // Each timed out once on its own connection, none was sent twice.
        QCOMPARE(lost.load(), Threads);
        QCOMPARE(peer.requests().size(), Threads);
        QCOMPARE(peer.connectionCount(), Threads);
    }
};

ORDIX_TEST(TestClientQuery)
#include "test_clientquery.moc"
