// The query service through a real server on loopback: typed round trips, errors that leave the
// connection usable, batches that write all or nothing and keep their outcome under their id, paging
// options, the counters, concurrency.
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

#include <sqlite3.h>

#include "batchoutcome.h"
#include "rawconnection.h"
#include "serverdatabase.h"
#include "serverhost.h"
#include "serverprocess.h"
#include "testregistry.h"
#include "testserver.h"
#include "thrownclass.h"
#include "wireclient.h"

namespace {
const QString Fixture = QStringLiteral(
    "CREATE TABLE tFixture (iID INTEGER PRIMARY KEY, sName TEXT COLLATE NOCASE, fMoney REAL, dDate DATE, "
    "iNum INTEGER)");

testkit::TestServer::Options withFixture(QStringList extra = {}) {
    testkit::TestServer::Options o;
    o.fixtureSql = QStringList{Fixture} + extra;
    return o;
}
}  // namespace

class TestQueryService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedRoundTrip() {
        testkit::TestServer server(withFixture());
        QVERIFY2(server.start(), qPrintable(server.error()));
        auto c = server.client();
        const QDateTime when(QDate(2026, 12, 13), QTime(9, 30));
        QCOMPARE(c->execute(QStringLiteral("INSERT INTO tFixture (iID, sName, fMoney, dDate, iNum) "
                                           "VALUES (:aiID, :asName, :afMoney, :adDate, :aiNum)"),
                            {{QStringLiteral("aiID"), 1},
                             {QStringLiteral("asName"), QString::fromUtf8("客户甲")},
                             {QStringLiteral("afMoney"), 12.5},
                             {QStringLiteral("adDate"), when},
                             {QStringLiteral("aiNum"), QVariant()}}),
                 1);
        const Dataset d = c->query(QStringLiteral("SELECT * FROM tFixture WHERE sName=:asName"),
                                   {{QStringLiteral("asname"), QString::fromUtf8("客户甲")}});
        QCOMPARE(d.rowCount(), 1);
        QCOMPARE(d.value(0, u"IID").toLongLong(), 1);
        QCOMPARE(d.value(0, u"sName").toString(), QString::fromUtf8("客户甲"));
        QCOMPARE(d.value(0, u"fMoney").toDouble(), 12.5);
        QCOMPARE(d.value(0, u"dDate").toDateTime(), when);
        QVERIFY(d.value(0, u"iNum").isNull());
        QCOMPARE(d.columns.at(d.columnIndex(u"dDate")).type, FieldType::DateTime);
    }

    // Rows written by an older client or an import: a text in a date or Boolean column travels as
    // that text and the rest of the page shows; each odd cell is logged once, by row id and column.
    void oddTextCellsTravelAsText() {
        testkit::TestServer server(withFixture(
            {QStringLiteral(
                 "CREATE TABLE tOdd (iID INTEGER PRIMARY KEY, sName TEXT, dDate DATE, bDone BOOLEAN)"),
             QStringLiteral(
                 "INSERT INTO tOdd VALUES (1, 'a', 46085, 1), (2, 'b', '下周', 0), (3, 'c', 46086, '是')")}));
        QVERIFY2(server.start(), qPrintable(server.error()));
        auto c = server.client();
        const QString page =
            QStringLiteral("SELECT TOP 50 iID, sName, dDate, bDone FROM tOdd ORDER BY iID DESC");
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("column dDate of iID=2 holds 下周")));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("column bDone of iID=3 holds 是")));
        const Dataset d = c->query(page);
        QCOMPARE(d.rowCount(), 3);
        QCOMPARE(d.columns.at(d.columnIndex(u"dDate")).type, FieldType::DateTime);
        QCOMPARE(d.value(0, u"dDate").toDateTime(), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
        QCOMPARE(d.value(0, u"bDone"), QVariant(QString::fromUtf8("是")));
        QCOMPARE(d.value(1, u"dDate"), QVariant(QString::fromUtf8("下周")));
        QCOMPARE(d.value(1, u"bDone"), QVariant(false));
        QCOMPARE(d.value(2, u"bDone"), QVariant(true));
        // Logged once: the next load of the page adds nothing to the log.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("column of another type")));
        QCOMPARE(c->query(page).rowCount(), 3);
    }

    // Names sort in the order of the Chinese locale (pinyin), as users expect, on a page as on a skip.
    void namesSortAsChineseUsersExpect() {
        testkit::TestServer server(
            withFixture({QStringLiteral("INSERT INTO tFixture (iID, sName) VALUES (1, '张三'), (2, '李四'), "
                                        "(3, '王五'), (4, '阿明'), (5, '赵六')")}));
        QVERIFY2(server.start(), qPrintable(server.error()));
        auto c = server.client();
        const auto names = [](const Dataset& d) {
            QStringList n;
            for (qsizetype r = 0; r < d.rowCount(); ++r) n << d.value(r, 0).toString();
            return n.join(u',');
        };
        QCOMPARE(names(c->query(QStringLiteral("SELECT sName FROM tFixture ORDER BY sName"))),
                 QString::fromUtf8("阿明,李四,王五,张三,赵六"));
        QCOMPARE(names(c->query(QStringLiteral("SELECT sName FROM tFixture ORDER BY sName DESC"), {}, 2)),
                 QString::fromUtf8("王五,李四,阿明"));
    }

    // Mixed scripts sort as on a Chinese desktop: digits, Latin letters without regard to case, then
    // Chinese by pinyin; TOP keeps every row tied with its last place by that comparison.
    void digitsAndLatinSortBeforeChinese() {
        testkit::TestServer server(withFixture(
            {QStringLiteral("INSERT INTO tFixture (iID, sName) VALUES (1, '张三'), (2, 'Li'), (3, 'zhang'), "
                            "(4, '阿明'), (5, '3号'), (6, 'Zhang')")}));
        QVERIFY2(server.start(), qPrintable(server.error()));
        auto c = server.client();
        const auto names = [](const Dataset& d) {
            QStringList n;
            for (qsizetype r = 0; r < d.rowCount(); ++r) n << d.value(r, 0).toString().toLower();
            return n.join(u',');
        };
        QCOMPARE(names(c->query(QStringLiteral("SELECT sName FROM tFixture ORDER BY sName"))),
                 QString::fromUtf8("3号,li,zhang,zhang,阿明,张三"));
        QCOMPARE(names(c->query(QStringLiteral("SELECT TOP 3 sName FROM tFixture ORDER BY sName"))),
                 QStringLiteral("3号,li,zhang,zhang"));
        QCOMPARE(names(c->query(QStringLiteral("SELECT TOP 2 sName FROM tFixture ORDER BY sName DESC"))),
                 QString::fromUtf8("张三,阿明"));
    }

    void sqlErrorLeavesConnectionUsable() {
        testkit::TestServer server(withFixture());
        QVERIFY(server.start());
        auto c = server.client();
        try {
            c->query(QStringLiteral("SELECT nope FROM tFixture"));
            QFAIL("no error");
        } catch (const WireError& e) {
            QCOMPARE(e.errorClass(), WireError::Class::Sql);
            QVERIFY(e.message().contains(QStringLiteral("nope")));
        }
        QVERIFY(c->isConnected());
        QCOMPARE(c->count(QStringLiteral("SELECT * FROM tFixture")), 0);
    }

    void failedBatchLeavesNoTrace() {
        testkit::TestServer server(withFixture());
        QVERIFY(server.start());
        auto c = server.client();
        const QList<BatchStatement> batch{
            {QStringLiteral("INSERT INTO tFixture (iID, sName) VALUES (1, 'a')"), {}},
            {QStringLiteral("UPDATE tFixture SET fMoney=fMoney+5 WHERE iID=1"), {}},
            {QStringLiteral("INSERT INTO tFixture (iID, sName) VALUES (1, 'duplicate id')"), {}},
        };
        QVERIFY_THROWS_EXCEPTION(WireError, c->batch(batch));
        QCOMPARE(server.sql(QStringLiteral("SELECT COUNT(*) FROM tFixture")).value(0, 0).toLongLong(), 0);
        QCOMPARE(c->batch(batch.mid(0, 2)), 2);
    }

    // The answer names the statement that failed, counted from 1, and how many rows it changed.
    void aCountThatDoesNotMatchUndoesTheWholeBatch() {
        testkit::TestServer server(
            withFixture({QStringLiteral("INSERT INTO tFixture (iID, sName, fMoney) VALUES (1, 'a', 0), "
                                        "(2, 'b', 0), (3, 'b', 0)")}));
        QVERIFY(server.start());
        auto c = server.client();
        const QString money = QStringLiteral("SELECT Sum(fMoney) FROM tFixture");
        QList<BatchStatement> batch{
            {QStringLiteral("UPDATE tFixture SET fMoney=fMoney+5 WHERE iID=1"),
             {},
             RowExpectation::exactly(1)},
            {QStringLiteral("UPDATE tFixture SET fMoney=fMoney+1 WHERE iID=2"),
             {},
             RowExpectation::exactly(2)},
        };
        try {
            c->batch(batch);
            QFAIL("a statement changing one row of the two it expects went through");
        } catch (const WireError& e) {
            QCOMPARE(e.errorClass(), WireError::Class::NothingChanged);
            // The index travels as a field of the answer; the message is the reason alone.
            QCOMPARE(e.failedStatement(), qint64(1));
            QCOMPARE(e.message(), QStringLiteral("the statement changed 1 row, expected 2"));
        }
        QCOMPARE(server.sql(money).value(0, 0).toDouble(), 0.0);
        batch[1].statement = QStringLiteral("UPDATE tFixture SET fMoney=fMoney+1 WHERE sName='B'");
        QCOMPARE(c->batch(batch), 3);
        QCOMPARE(server.sql(money).value(0, 0).toDouble(), 7.0);
    }

    // A batch sent under an id keeps what became of it for its session: sent again it is answered
    // with its first run's answer and not run again; asked after, that answer is told, a failure
    // with the statement it stopped at; an id asked after before its batch came is given up, and
    // the batch is refused when it comes. What the server cannot tell (a sequence it received
    // nothing of in this run, as after a restart, or another session's) is said to be forgotten.
    void aBatchIdKeepsWhatBecameOfItsBatch() {
        testkit::TestServer server(withFixture());
        QVERIFY(server.start());
        auto c = server.client();
        const auto outcome = [](WireClient& client, qint64 id) {
            return BatchOutcome::fromValue(
                       client.function(QString::fromLatin1(BatchOutcome::Function), {id}).value)
                .value_or(BatchOutcome::of(BatchOutcome::State(-1)));
        };
        const qint64 sequence = qint64(0x2345) << 32;
        const QList<BatchStatement> insert{
            {QStringLiteral("INSERT INTO tFixture (iID, sName) VALUES (1, 'a')"), {}}};
        QCOMPARE(c->batch(insert, sequence + 1), 1);
        // Run again it would fail on the key.
        QCOMPARE(c->batch(insert, sequence + 1), 1);
        QCOMPARE(outcome(*c, sequence + 1).state, BatchOutcome::State::Done);
        QCOMPARE(outcome(*c, sequence + 1).rows, 1);

        const QList<BatchStatement> failing{
            {QStringLiteral("UPDATE tFixture SET sName='b' WHERE iID=1"), {}},
            {QStringLiteral("UPDATE tFixture SET sName='c' WHERE iID=2"), {}, RowExpectation::atLeastOne()}};
        QVERIFY_THROWS_EXCEPTION(WireError, c->batch(failing, sequence + 2));
        const BatchOutcome failed = outcome(*c, sequence + 2);
        QCOMPARE(failed.state, BatchOutcome::State::Failed);
        QCOMPARE(failed.error->errorClass(), WireError::Class::NothingChanged);
        QCOMPARE(failed.error->failedStatement(), qint64(1));

        QCOMPARE(outcome(*c, sequence + 3).state, BatchOutcome::State::NotRun);
        const QList<BatchStatement> late{{QStringLiteral("UPDATE tFixture SET sName='late'"), {}}};
        QVERIFY_THROWS_EXCEPTION(WireError, c->batch(late, sequence + 3));
        QCOMPARE(server.sql(QStringLiteral("SELECT sName FROM tFixture")).value(0, 0).toString(),
                 QStringLiteral("a"));

        QCOMPARE(outcome(*c, (qint64(0x99) << 32) + 7).state, BatchOutcome::State::Forgotten);
        // The same user's next session (a client started again) is told what its batches became;
        // another user's is told nothing.
        auto again = server.anonymousClient();
        again->setToken(server.sessionFor(1, QStringLiteral("admin")));
        QCOMPARE(outcome(*again, sequence + 1).state, BatchOutcome::State::Done);
        QCOMPARE(outcome(*again, sequence + 2).state, BatchOutcome::State::Failed);
        QVERIFY_THROWS_EXCEPTION(WireError, again->batch(late, sequence + 3));
        auto other = server.anonymousClient();
        other->setToken(server.sessionFor(2, QStringLiteral("zhang")));
        QCOMPARE(outcome(*other, sequence + 1).state, BatchOutcome::State::Forgotten);
    }

    // The outcomes are kept per session: another session's flood of batches, each of a sequence of
    // its own and more than the server keeps at all, pushes out only its own. A's batch told "not
    // run" stays refused when it comes late, and A's answered batch is still told; B's oldest
    // sequences went, and B's first batch, sent again, does not run twice.
    void anotherSessionsFloodLeavesAnOutcomeKept() {
        testkit::ServerProcess server;
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        WireClient a(QStringLiteral("127.0.0.1"), server.port());
        a.setToken(server.login());
        const QByteArray b = server.login();
        QVERIFY(!a.token().isEmpty() && !b.isEmpty());
        const auto outcome = [](WireClient& client, qint64 id) {
            return BatchOutcome::fromValue(
                       client.function(QString::fromLatin1(BatchOutcome::Function), {id}).value)
                .value_or(BatchOutcome::of(BatchOutcome::State(-1)));
        };
        const auto marker = [](int n) {
            return QList<BatchStatement>{
                {QStringLiteral("INSERT INTO inisys (iID, iPara1, iflag) VALUES (%1, 1, 77)").arg(n), {}}};
        };
        const qint64 sequence = qint64(0x4567) << 32;
        QCOMPARE(a.batch(marker(900001), sequence + 1), 1);
        QCOMPARE(outcome(a, sequence + 2).state, BatchOutcome::State::NotRun);

        // B's flood, sent without waiting for each answer.
        constexpr int Flood = 2100;
        static_assert(Flood > 2048);
        RawConnection flood;
        QVERIFY(flood.open(server.port()));
        WireFrameReader reader;  // answers come several to a read
        const auto next = [&]() -> std::optional<WireAnswer> {
            const QDeadlineTimer deadline(10000);
            for (;;) {
                if (const std::optional<QByteArray> payload = reader.next())
                    return WireAnswer::decode(*payload);
                QByteArray bytes;
                if (flood.socket.readSome(bytes, deadline) != PlainSocket::Status::Ok || !reader.feed(bytes))
                    return std::nullopt;
            }
        };
        int answered = 0;
        for (int sent = 0; sent < Flood; ++sent) {
            WireRequest r = WireRequest::batch(
                {{QStringLiteral("UPDATE inisys SET iPara1=iPara1 WHERE iID=-999999"), {}}});
            r.token = b;
            r.batchId = (qint64(0x10000 + sent) << 32) + 1;
            QVERIFY(flood.send(r));
            if (sent - answered >= 64) {
                const std::optional<WireAnswer> got = next();
                QVERIFY(got && !got->isError());
                ++answered;
            }
        }
        for (; answered < Flood; ++answered) {
            const std::optional<WireAnswer> got = next();
            QVERIFY(got && !got->isError());
        }

        QVERIFY_THROWS_EXCEPTION(WireError, a.batch(marker(900002), sequence + 2));
        QCOMPARE(
            server.sql(QStringLiteral("SELECT COUNT(*) FROM inisys WHERE iID=900002")).value(0, 0).toInt(),
            0);
        QCOMPARE(outcome(a, sequence + 1).state, BatchOutcome::State::Done);

        WireRequest again =
            WireRequest::batch({{QStringLiteral("INSERT INTO inisys (iID) VALUES (900003)"), {}}});
        again.token = b;
        again.batchId = (qint64(0x10000) << 32) + 1;
        const std::optional<WireAnswer> refused = flood.call(again);
        QVERIFY(refused && refused->isError());
        QCOMPARE(refused->errorClass, WireError::Class::Refused);
        QCOMPARE(
            server.sql(QStringLiteral("SELECT COUNT(*) FROM inisys WHERE iID=900003")).value(0, 0).toInt(),
            0);
    }

    // A batch the database holds back (another writer's lock) still runs when its client, its wait
    // run out, asks what became of it: the answer waits for the batch's end and tells it, where a
    // look at the rows then would have found nothing. So does the ask of the same user's next
    // session (the client started again); another user's session is told nothing of it.
    void anAskWaitsForTheBatchThatStillRuns_data() {
        QTest::addColumn<QString>("asker");
        QTest::addColumn<int>("told");
        QTest::newRow("its own session") << "own" << int(BatchOutcome::State::Done);
        QTest::newRow("the user's next session") << "next" << int(BatchOutcome::State::Done);
        QTest::newRow("another user's session") << "other" << int(BatchOutcome::State::Forgotten);
    }
    void anAskWaitsForTheBatchThatStillRuns() {
        QFETCH(QString, asker);
        QFETCH(int, told);
        testkit::TestServer server(withFixture());
        QVERIFY(server.start());
        constexpr qint64 Id = (qint64(0x3456) << 32) + 1;
        // Logged in first: the login writes its session.
        auto sender = server.client();
        auto asking = asker == u"own" ? server.client() : server.anonymousClient();
        if (asker == u"next") asking->setToken(server.sessionFor(1, QStringLiteral("admin")));
        if (asker == u"other") asking->setToken(server.sessionFor(2, QStringLiteral("zhang")));
        const auto lock = testkit::TestServer::lockForWrites(server.databasePath(), 1500);
        QFuture<qint64> sent = QtConcurrent::run([&sender]() -> qint64 {
            try {
                return sender->batch(
                    {{QStringLiteral("INSERT INTO tFixture (iID, sName) VALUES (1, 'a')"), {}}}, Id);
            } catch (const WireError&) {
                return -1;
            }
        });
        const auto done = qScopeGuard([&] { sent.waitForFinished(); });
        // Claimed and writing: held in the database by the lock.
        QTRY_COMPARE_WITH_TIMEOUT(server.host()->database().writeQueue().length(), 1, 1000);
        const std::optional<BatchOutcome> answer = BatchOutcome::fromValue(
            asking->function(QString::fromLatin1(BatchOutcome::Function), {Id}).value);
        QVERIFY(answer);
        QCOMPARE(int(answer->state), told);
        QCOMPARE(sent.result(), 1);
        QCOMPARE(server.sql(QStringLiteral("SELECT COUNT(*) FROM tFixture")).value(0, 0).toInt(), 1);
    }

    void skipAndCountOnly() {
        QStringList rows;
        for (int i = 1; i <= 30; ++i)
            rows << QStringLiteral("INSERT INTO tFixture (iID, sName) VALUES (%1, 'n%1')").arg(i);
        testkit::TestServer server(withFixture(rows));
        QVERIFY(server.start());
        auto c = server.client();
        const QString page = QStringLiteral("SELECT TOP 20 iID FROM tFixture ORDER BY iID");
        const Dataset d = c->query(page, {}, 15);
        QCOMPARE(d.rowCount(), 5);
        QCOMPARE(d.value(0, 0).toLongLong(), 16);
        QCOMPARE(c->count(QStringLiteral("SELECT iID FROM tFixture WHERE iID>10")), 20);
    }

    void stockNumberCounterInAnyCase() {
        testkit::TestServer server;
        QVERIFY(server.start());
        auto c = server.client();
        QCOMPARE(c->function(QStringLiteral("GetStockNo")).value.toLongLong(), 1);
        QCOMPARE(server.client()->function(QStringLiteral("getstockno")).value.toLongLong(), 2);
        QCOMPARE(c->function(QStringLiteral("GETSALENO")).value.toLongLong(), 1);
        try {
            c->function(QStringLiteral("dropEverything"));
            QFAIL("unknown function answered");
        } catch (const WireError& e) {
            QCOMPARE(e.errorClass(), WireError::Class::BadRequest);
        }
    }

    void clientStatementsCannotChangeTheSchema() {
        testkit::TestServer server;
        QVERIFY(server.start());
        auto c = server.client();
        QVERIFY_THROWS_EXCEPTION(WireError, c->execute(QStringLiteral("DROP TABLE Tllistp")));
        QVERIFY_THROWS_EXCEPTION(WireError, c->execute(QStringLiteral("ATTACH DATABASE '/tmp/x.db' AS x")));
        QCOMPARE(c->count(QStringLiteral("SELECT * FROM Tllistp WHERE iID=-1")), 1);
    }

    void fiveClientsWriteAndReadWithoutLoss() {
        testkit::TestServer server(withFixture());
        QVERIFY(server.start());
        constexpr int Clients = 5, Each = 60;
        QList<QFuture<int>> work;
        for (int k = 0; k < Clients; ++k) {
            work << QtConcurrent::run([&server, k] {
                auto c = server.client();
                int seen = 0;
                for (int i = 0; i < Each; ++i) {
                    const int id = k * 1000 + i;
                    c->execute(
                        QStringLiteral("INSERT INTO tFixture (iID, sName, fMoney) VALUES (:a, :b, 1)"),
                        {{QStringLiteral("a"), id}, {QStringLiteral("b"), QStringLiteral("c%1").arg(k)}});
                    seen = int(c->count(QStringLiteral("SELECT iID FROM tFixture WHERE sName=:b"),
                                        {{QStringLiteral("b"), QStringLiteral("c%1").arg(k)}}));
                }
                return seen;
            });
        }
        for (auto& f : work) QCOMPARE(f.result(), Each);
        QCOMPARE(server.sql(QStringLiteral("SELECT SUM(fMoney) FROM tFixture")).value(0, 0).toDouble(),
                 double(Clients * Each));
    }

    // The vouchers' print statements read the header through a derived table "a" joined to its
    // lines "c": every column both have comes back as "a.col" and "c.col", on the real schema.
    void printStatementsNameTheHeaderColumnsByAlias_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("key");
        QTest::newRow("stock-out") << "tlExpoProMang"
                                   << "tjExpoProLit"
                                   << "iFK6072";
        QTest::newRow("stock-in") << "tlInpoProMang"
                                  << "tjInpoProLit"
                                  << "iFK6071";
        QTest::newRow("sale bill") << "tlsalebill"
                                   << "tlsaleprolit"
                                   << "iFK6025";
        QTest::newRow("sale chance") << "tlsalechance"
                                     << "tlsalchprolit"
                                     << "iFK6017";
        QTest::newRow("price form") << "tlpriceform"
                                    << "tlpriformprolit"
                                    << "iFK6100";
        QTest::newRow("contract") << "tjConBaseInfo"
                                  << "tjConProLit"
                                  << "iFK7001";
        QTest::newRow("purchase contract") << "tjBuyConBaseInfo"
                                           << "tjBuyConProLit"
                                           << "iFK7015";
    }
    void printStatementsNameTheHeaderColumnsByAlias() {
        QFETCH(QString, header);
        QFETCH(QString, lines);
        QFETCH(QString, key);
        testkit::TestServer server;
        QVERIFY(server.start());
        server.sql(QStringLiteral("INSERT INTO %1 (iID) VALUES (5)").arg(header));
        server.sql(QStringLiteral("INSERT INTO %1 (iID, %2) VALUES (7, 5)").arg(lines, key));
        auto columnsOf = [&](const QString& table) {
            QStringList names;
            const Dataset d =
                server.sql(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
            for (qsizetype i = 0; i < d.rowCount(); ++i) names << d.value(i, 0).toString().toLower();
            return names;
        };
        const QStringList headerColumns = columnsOf(header), lineColumns = columnsOf(lines);
        QVERIFY(!headerColumns.isEmpty() && !lineColumns.isEmpty());
        const Dataset d =
            server.client()->query(QStringLiteral("SELECT a.*,c.* FROM (SELECT b.* FROM %1 as b WHERE iID=5) "
                                                  "as a LEFT JOIN %2 as c ON a.iID=c.%3")
                                       .arg(header, lines, key));
        QCOMPARE(d.rowCount(), 1);
        QStringList names;
        for (const auto& c : d.columns) names << c.name.toLower();
        QCOMPARE(names.size(), headerColumns.size() + lineColumns.size());
        int shared = 0;
        for (const QString& c : headerColumns) {
            if (!lineColumns.contains(c)) continue;
            ++shared;
            QVERIFY2(names.contains(u"a." + c) && names.contains(u"c." + c) && !names.contains(c),
                     qPrintable(c));
        }
        QVERIFY(shared > 1);
        QCOMPARE(d.value(0, u"a.iID").toLongLong(), 5);
        QCOMPARE(d.value(0, u"c.iID").toLongLong(), 7);
    }

    void malformedFrameClosesOnlyThatConnection() {
        testkit::TestServer server;
        QVERIFY(server.start());
        auto good = server.client();
        QVERIFY(good->count(QStringLiteral("SELECT * FROM Tllistp")) > 0);
        QTcpSocket bad;
        bad.connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(bad.waitForConnected(3000));
        bad.write(QByteArray(64, 'x'));
        QVERIFY(bad.waitForDisconnected(3000));
        QVERIFY(good->count(QStringLiteral("SELECT * FROM Tllistp")) > 0);
    }

    // Each connection holds a thread: past the limit a connection is closed on arrival, and the
    // place of one that ends is free again.
    void connectionsBeyondTheLimitAreClosed() {
        testkit::TestServer::Options o;
        o.maxConnections = 2;
        testkit::TestServer server(o);
        QVERIFY(server.start());
        auto first = server.client();
        auto second = server.client();
        QVERIFY(first->count(QStringLiteral("SELECT * FROM Tllistp")) >
                0);  // clients connect on their first call
        QVERIFY(second->count(QStringLiteral("SELECT * FROM Tllistp")) > 0);
        QTcpSocket third;
        third.connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(third.waitForConnected(3000));
        QVERIFY(third.waitForDisconnected(3000));
        QVERIFY(first->count(QStringLiteral("SELECT * FROM Tllistp")) > 0);
        second.reset();
        bool served = false;
        for (int attempt = 0; attempt < 50 && !served; ++attempt) {
            try {
                served = server.client()->count(QStringLiteral("SELECT * FROM Tllistp")) > 0;
            } catch (const WireError&) {
                QTest::qWait(20);  // the ended connection's thread is not reaped yet
            }
        }
        QVERIFY(served);
    }

    // Texts and bytes long enough to travel to and from a statement worker apart from the rest of
    // its frame come back whole and in their own places, beside short ones: written by an EXECUTE
    // and a BATCH of several statements, read back as a query's page and as the rows a report
    // reads (values, not the page's encoding), one row of a few MB.
    void longValuesReachTheWorkerWhole() {
        testkit::TestServer::Options o = withFixture({QStringLiteral(
            "CREATE TABLE tLong (iID INTEGER PRIMARY KEY, sMemo TEXT, sNote TEXT, bData BLOB)")});
        o.statementWorker = testkit::TestServer::serverProgram();
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        auto c = server.client();
        const QString memo = QString::fromUtf8("备注甲乙").repeated(40000);
        QByteArray data(300000, Qt::Uninitialized);
        for (qsizetype i = 0; i < data.size(); ++i) data[i] = char(i * 7);
        const QString insert = QStringLiteral(
            "INSERT INTO tLong (iID, sMemo, sNote, bData) VALUES (:aiID, :asMemo, :asNote, :abData)");
        const auto row = [&](int id, const QString& m, const QString& note, const QByteArray& d) {
            return SqlParams{{QStringLiteral("aiID"), id},
                             {QStringLiteral("asMemo"), m},
                             {QStringLiteral("asNote"), note},
                             {QStringLiteral("abData"), d}};
        };
        QCOMPARE(c->execute(insert, row(1, memo, QStringLiteral("short"), data)), 1);
        QCOMPARE(c->batch({{insert, row(2, QStringLiteral("x"), memo.left(70000), data.left(10))},
                           {insert, row(3, memo.right(100000), QString(), data)}}),
                 2);
        const QString large = QString::fromUtf8("长备注").repeated(1000000);
        QCOMPARE(c->execute(insert, row(4, QStringLiteral("y"), large, data.repeated(10))), 1);
        const std::vector<std::tuple<QString, QString, QByteArray>> expected = {
            {memo, QStringLiteral("short"), data},
            {QStringLiteral("x"), memo.left(70000), data.left(10)},
            {memo.right(100000), QString(), data},
            {QStringLiteral("y"), large, data.repeated(10)},
        };
        const auto check = [&](const char* how, const Dataset& d) {
            QVERIFY2(d.rowCount() == qsizetype(expected.size()), how);
            for (qsizetype i = 0; i < d.rowCount(); ++i) {
                const auto& [m, note, bytes] = expected[size_t(i)];
                QVERIFY2(d.value(i, u"iID").toLongLong() == i + 1, how);
                QVERIFY2(d.value(i, u"sMemo").toString() == m, how);
                QVERIFY2(d.value(i, u"sNote").toString() == note, how);
                QVERIFY2(d.value(i, u"bData").toByteArray() == bytes, how);
            }
        };
        const QString select = QStringLiteral("SELECT iID, sMemo, sNote, bData FROM tLong ORDER BY iID");
        check("query", c->query(select));
        QString error;
        const ServerDatabase::Lease lease = server.host()->database().clientConnection(&error, nullptr);
        QVERIFY2(lease, qPrintable(error));
        const JetResult rows = lease->run(select);
        QVERIFY2(rows.ok(), qPrintable(rows.error));
        check("report's rows", rows.dataset);
    }

    // A worker's answer whose lengths claim more than its frame holds (a cell's, the streamed
    // part's, the frame's own) is refused before anything of the claim is allocated or waited
    // for: answered as the statement's failed work, at once, though the worker holds the pair open.
    void aWorkersLyingLengthIsRefused_data() {
        QTest::addColumn<int>("lie");
        QTest::newRow("a cell past the frame's end") << 0;
        QTest::newRow("streamed bytes past the frame's end") << 1;
        QTest::newRow("a frame shorter than its own count") << 2;
        QTest::newRow("a frame past any answer") << 3;
    }
    void aWorkersLyingLengthIsRefused() {
        QFETCH(int, lie);
        // An answer of one column and one row whose cell claims 512 M characters of text to follow:
        // the frame holds 16 bytes of them, and the worker sends no more.
        QByteArray streamed;
        {
            QDataStream out(&streamed, QIODevice::WriteOnly);
            out << quint8(0) << QString() << qint32(-1) << qint32(1) << QStringLiteral("sMemo") << quint8(3)
                << qint32(1) << qint32(1) << quint8(2) << (qint64(1) << 29);
        }
        const auto raw = [](quint64 v) { return QByteArray(reinterpret_cast<const char*>(&v), sizeof v); };
        const quint64 whole = sizeof(qint64) + quint64(streamed.size()) + 16;
        const quint64 frame = lie == 0   ? whole
                              : lie == 1 ? sizeof(qint64) + 16
                              : lie == 2 ? 4
                                         : quint64(1) << 40;
        const QByteArray answer =
            "A" + raw(frame) + raw(quint64(streamed.size())) + streamed + QByteArray(16, 'x');
        const auto octal = [](const QByteArray& bytes) {
            QByteArray s;
            for (const char b : bytes) s += '\\' + QByteArray::number(quint8(b), 8).rightJustified(3, '0');
            return s;
        };
        QTemporaryDir bin;
        const QString liar = bin.filePath(QStringLiteral("lyingworker"));
        QFile script(liar);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '" + octal("H" + raw(0)) +
                     "' >&3\n[ -n \"$(head -c 1 <&3)\" ] || exit 0\nprintf '" + octal(answer) +
                     "' >&3\nexec sleep 30\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        testkit::TestServer::Options o = withFixture();
        o.statementWorker = liar;
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        auto c = server.client();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("statement worker \\d+ ended")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("ended before it answered")));
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(testkit::thrownClass([&] { c->query(QStringLiteral("SELECT sName FROM tFixture")); }),
                 WireError::Class::Refused);
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    }

    // A statement whose worker process does not start in the time the statement has (a machine too
    // busy to start a process) is answered Busy in words, whatever request carries it: the server
    // was busy, not broken, and nothing of it ran.
    void aWorkerNotStartedInTimeIsAnsweredBusy() {
        QTemporaryDir bin;
        const QString slow = bin.filePath(QStringLiteral("slowworker"));
        QFile script(slow);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexec sleep 30\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        testkit::TestServer::Options o = withFixture();
        o.statementWorker = slow;
        o.statementTimeLimitSeconds = 1;
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        auto c = server.client();
        const QString insert = QStringLiteral("INSERT INTO tFixture (iID) VALUES (1)");
        const std::vector<std::pair<const char*, std::function<void()>>> requests = {
            {"query", [&] { c->query(QStringLiteral("SELECT * FROM tFixture")); }},
            {"execute", [&] { c->execute(insert); }},
            {"batch",
             [&] {
                 c->batch({{insert, {}}});
             }},
        };
        for (const auto& [kind, call] : requests) {
            QString message;
            QCOMPARE(testkit::thrownClass(call, &message), WireError::Class::Busy);
            QVERIFY2(
                message.contains(QStringLiteral("too busy")) && message.contains(QStringLiteral("nothing")),
                qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(kind), message)));
        }
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(server.databasePath()).constData(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM tFixture", -1, &st, nullptr);
        QCOMPARE(sqlite3_step(st), SQLITE_ROW);
        QCOMPARE(sqlite3_column_int(st, 0), 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }

    // Damage met while the server runs is answered as a failure of its storage naming the file,
    // never as fewer rows: a query's as data that could not be read, naming the table it read, a
    // write's as a failed save.
    void aDamagedPageIsAnsweredAsDamage_data() {
        QTest::addColumn<int>("kind");  // 0 query, 1 execute, 2 batch
        QTest::addColumn<int>("errorClass");
        QTest::newRow("query") << 0 << int(WireError::Class::Unreadable);
        QTest::newRow("execute") << 1 << int(WireError::Class::Storage);
        QTest::newRow("batch") << 2 << int(WireError::Class::Storage);
    }
    void aDamagedPageIsAnsweredAsDamage() {
        QFETCH(int, kind);
        QFETCH(int, errorClass);
        testkit::TestServer server(withFixture());
        QVERIFY(server.start());
        auto c = server.client();
        const QString select = QStringLiteral("SELECT * FROM tllSysUser");
        const QString write = QStringLiteral("UPDATE tllSysUser SET iStat=1 WHERE iUserID=1");
        QVERIFY(c->query(select).rowCount() > 0);
        QVERIFY(server.damageTable(QStringLiteral("tllSysUser")));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("storage failure: .*VXDB\\.db")));
        QString message;
        const WireError::Class thrown = testkit::thrownClass(
            [&] {
                if (kind == 0) QFAIL(qPrintable(QStringLiteral("%1 rows").arg(c->query(select).rowCount())));
                if (kind == 1) c->execute(write);
                if (kind == 2) c->batch({{write, {}, {}}});
            },
            &message);
        QCOMPARE(int(thrown), errorClass);
        QVERIFY2(message.contains(u"VXDB.db"), qPrintable(message));
        if (kind == 0) QVERIFY2(message.contains(u"tllSysUser"), qPrintable(message));
    }
};

ORDIX_TEST(TestQueryService)
#include "test_queryservice.moc"
