// The id functions through a real server: what a counter gives and keeps, the row that is missing,
// the block of ids, inisys ids above every row present, and the requests that are refused.
#include <QTest>

#include "testregistry.h"
#include "testserver.h"
#include "thrownclass.h"
#include "wireclient.h"

namespace {

qint64 call(WireClient& c, const QString& name, const QVariantList& args = {}) {
    return c.function(name, args).value.toLongLong();
}

qint64 counter(testkit::TestServer& server, int module) {
    return server.sql(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=%1").arg(module))
        .value(0, 0)
        .toLongLong();
}

}  // namespace

class TestIdCounters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordIdsCountOnFromTheCatalogue() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        auto c = server.client();
        const QString next = QStringLiteral("nextrecordid");
        // A counter at 0 gives 1; after three calls it stands at 3.
        QCOMPARE(call(*c, next, {6025}), 1);
        QCOMPARE(call(*c, next, {6025}), 2);
        QCOMPARE(call(*c, next, {6025}), 3);
        QCOMPARE(counter(server, 6025), 3);
        // A Null counter counts as 0.
        server.sql(QStringLiteral("UPDATE TllMyTable_f SET iValue=NULL WHERE iSerNo=6061"));
        QCOMPARE(call(*c, next, {6061}), 1);
        // A block of five: its first id, the counter past its last.
        const qint64 before = counter(server, -1005);
        QCOMPARE(call(*c, next, {-1005, 5}), before + 1);
        QCOMPARE(counter(server, -1005), before + 5);
        QCOMPARE(call(*c, next, {-1005}), before + 6);
    }

    void missingRowGivesMinusOneAndWritesNothing() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        const QString all = QStringLiteral("SELECT COUNT(*), SUM(COALESCE(iValue,0)) FROM TllMyTable_f");
        const Dataset before = server.sql(all);
        auto c = server.client();
        QCOMPARE(call(*c, QStringLiteral("nextrecordid"), {12345}), -1);
        QCOMPARE(call(*c, QStringLiteral("nextrecordid"), {12345, 10}), -1);
        QCOMPARE(server.sql(all).rows, before.rows);
    }

    void badRequestsAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<int>("errorClass");
        const QString next = QStringLiteral("nextrecordid");
        const int bad = int(WireError::Class::BadRequest);
        QTest::newRow("no module") << next << QVariantList{} << true << bad;
        QTest::newRow("module is no number") << next << QVariantList{QStringLiteral("x")} << true << bad;
        QTest::newRow("module beyond 32 bits")
            << next << QVariantList{Q_INT64_C(1099511627776)} << true << bad;
        QTest::newRow("block of none") << next << QVariantList{6025, 0} << true << bad;
        QTest::newRow("block too large") << next << QVariantList{6025, 100001} << true << bad;
        QTest::newRow("record id before login")
            << next << QVariantList{6025} << false << int(WireError::Class::NotLoggedIn);
        QTest::newRow("inisys id before login") << QStringLiteral("nextinisysid") << QVariantList{} << false
                                                << int(WireError::Class::NotLoggedIn);
    }
    void badRequestsAreRefused() {
        QFETCH(QString, name);
        QFETCH(QVariantList, args);
        QFETCH(bool, loggedIn);
        QFETCH(int, errorClass);
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        auto c = loggedIn ? server.client() : server.anonymousClient();
        QCOMPARE(int(testkit::thrownClass([&] { c->function(name, args); })), errorClass);
        QCOMPARE(counter(server, 6025), 0);
    }

    // The seed holds only the negative system row -106: the first id is 1.
    void inisysIdsStayAboveEveryRow() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        auto c = server.client();
        const QString next = QStringLiteral("nextinisysid");
        QCOMPARE(call(*c, next), 1);
        QCOMPARE(call(*c, next), 2);
        // Rows written without the counter (an older client, an import) are passed.
        c->execute(QStringLiteral("INSERT INTO inisys (iID, iflag) VALUES (41, 1)"));
        QCOMPARE(call(*c, next), 42);
        // An id given out but not used yet is not given again.
        QCOMPARE(call(*c, next), 43);
        // Without its counter row it starts over above the rows present.
        server.sql(QStringLiteral("DELETE FROM tllIdCounter"));
        QVERIFY(call(*c, next) > 41);
    }

    void inisysIdsStartAboveRowsOfAnOlderDatabase() {
        testkit::TestServer::Options o;
        o.fixtureSql = {
            QStringLiteral("INSERT INTO inisys (iID, iflag) VALUES (7, 1), (300, 80), (-110, 0)")};
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        QCOMPARE(call(*server.client(), QStringLiteral("nextinisysid")), 301);
    }
};

ORDIX_TEST(TestIdCounters)
#include "test_idcounters.moc"
