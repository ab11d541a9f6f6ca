// The id functions through a real server: what a counter gives and keeps, the row that is missing,
// the block of ids, inisys ids above every row present, and the requests that are refused.
#include <QTest>

#include "idbudget.h"
#include "idcounters.h"
#include "testregistry.h"
#include "testserver.h"
#include "thrownclass.h"
#include "wireclient.h"

namespace {

qint64 call(WireClient& c, const QString& name, const QVariantList& args = {}) {
    return c.function(name, args).value.toLongLong();
}

// Rights strings: "1" at position 10 (use) only; at 11 (add); at 12 (edit) alone; and one that
// ends at 10, where a position past its end grants nothing.
const QString UseOnly = QStringLiteral("'0000000001000000000000000'");
const QString Adds = QStringLiteral("'0000000001100000000000000'");
const QString EditsOnly = QStringLiteral("'0000000001010000000000000'");
const QString Short = QStringLiteral("'0000000001'");

// Group 7 holds the user list (-1004), the own customers (6104) and a tree group (-6020) with
// add, the sale bills (6025) to look at and the quotes (6017) by a string ending before the add;
// 8 the stock-outs (6072) to edit; 9 the user administration (-1005); 10 the data initialisation
// (-1006).
const QStringList Users{
    QStringLiteral("INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES (7, '销售', 2), "
                   "(8, '仓库', 3), (9, '人事', 4), (10, '系统', 5)"),
    QStringLiteral("INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, sPara1) VALUES "
                   "(9001, -1004, 7, ''), (9002, -1005, 9, ''), (9003, 6104, 7, %1), (9004, 6025, 7, %2), "
                   "(9005, 6017, 7, %3), (9006, 6072, 8, %4), (9007, -1006, 10, ''), (9008, -6020, 7, %1)")
        .arg(Adds, UseOnly, Short, EditsOnly),
    QStringLiteral(
        "INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, sPassword, iAllow) "
        "VALUES (2, '张三', 8, '仓库', '', 1), (4, '王五', 7, '销售', '', 1), (6, '钱七', 9, '人事', '', 1), "
        "(8, '孙八', 10, '系统', '', 1)"),
};

QString nameOf(testkit::TestServer& server, qint64 user) {
    return server.sql(QStringLiteral("SELECT sUserName FROM tllSysUser WHERE iUserID=%1").arg(user))
        .value(0, 0)
        .toString();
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

    // The seed holds only the negative system row -106: the first id is 1. Rows written without
    // the counter (an older client, an import) are passed one by one, never jumped over: a row at
    // the top of the range costs the counter nothing, and nothing takes it past 2^31-1.
    void inisysIdsPassTheRowsPresent() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        auto c = server.client();
        const QString next = QStringLiteral("nextinisysid");
        QCOMPARE(call(*c, next), 1);
        QCOMPARE(call(*c, next), 2);
        c->execute(QStringLiteral("INSERT INTO inisys (iID, iflag) VALUES (3, 1), (4, 1), (2147483647, 1)"));
        QCOMPARE(call(*c, next), 5);
        // An id given out but not used yet is not given again.
        QCOMPARE(call(*c, next), 6);
        // Without its counter row it starts over above the rows present: here, at the top.
        server.sql(QStringLiteral("DELETE FROM tllIdCounter"));
        QCOMPARE(int(testkit::thrownClass([&] { c->function(next); })), int(WireError::Class::Refused));
        const Dataset left = server.sql(QStringLiteral("SELECT iValue FROM tllIdCounter"));
        QCOMPARE(left.value(0, 0).toLongLong(), Q_INT64_C(2147483647));
        // Set back by the administrator below the row, it gives the ids the rows left free.
        server.sql(QStringLiteral("UPDATE tllIdCounter SET iValue=2147483645"));
        QCOMPARE(call(*c, next), Q_INT64_C(2147483646));
        QCOMPARE(int(testkit::thrownClass([&] { c->function(next); })), int(WireError::Class::Refused));
    }

    // A draw that would take a counter past what the client stores is refused whole, nothing
    // written; what still fits is given out to the last id.
    void recordIdsStopAtTheLargestId_data() {
        QTest::addColumn<qint64>("stands");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("first");  // -2: refused
        QTest::newRow("last id") << Q_INT64_C(2147483646) << 1 << Q_INT64_C(2147483647);
        QTest::newRow("block to the last id") << Q_INT64_C(2147383647) << 100000 << Q_INT64_C(2147383648);
        QTest::newRow("counter at the top") << Q_INT64_C(2147483647) << 1 << Q_INT64_C(-2);
        QTest::newRow("block one past the top") << Q_INT64_C(2147383648) << 100000 << Q_INT64_C(-2);
        QTest::newRow("counter above the top") << Q_INT64_C(5000000000) << 1 << Q_INT64_C(-2);
    }
    void recordIdsStopAtTheLargestId() {
        QFETCH(qint64, stands);
        QFETCH(int, count);
        QFETCH(qint64, first);
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        server.sql(QStringLiteral("UPDATE TllMyTable_f SET iValue=%1 WHERE iSerNo=6061").arg(stands));
        auto c = server.client();
        const QVariantList args{6061, count};
        if (first == -2) {
            QCOMPARE(int(testkit::thrownClass([&] { c->function(QStringLiteral("nextrecordid"), args); })),
                     int(WireError::Class::Refused));
            QCOMPARE(counter(server, 6061), stands);
        } else {
            QCOMPARE(call(*c, QStringLiteral("nextrecordid"), args), first);
            QCOMPARE(counter(server, 6061), stands + count);
        }
    }

    // A session sending block after block, as no client does: the user (all his sessions) draws
    // his budget and is refused then, nothing written; another user draws on.
    void oneUserDrawsNoMoreThanHisBudget() {
        testkit::TestServer::Options o;
        o.fixtureSql = Users;
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        auto first = server.client(), second = server.client(), other = server.client();
        first->setToken(server.sessionFor(4, QStringLiteral("王五")));
        second->setToken(server.sessionFor(4, QStringLiteral("王五")));
        other->setToken(server.sessionFor(6, QStringLiteral("钱七")));
        const QVariantList block{6061, int(IdCounters::MaxBlock)};
        int given = 0;
        for (int i = 0; i < 20; ++i) {
            WireClient& c = i % 2 ? *second : *first;
            try {
                c.function(QStringLiteral("nextrecordid"), block);
                ++given;
            } catch (const WireError& e) {
                QCOMPARE(int(e.errorClass()), int(WireError::Class::Refused));
            }
        }
        QCOMPARE(given, int(IdBudget::Ids / IdCounters::MaxBlock));
        QCOMPARE(counter(server, 6061), qint64(given) * IdCounters::MaxBlock);
        // What comes back is a few ids a second: no block of a thousand before two seconds.
        QCOMPARE(int(testkit::thrownClass([&] {
                     first->function(QStringLiteral("nextrecordid"), {6061, 1000});
                 })),
                 int(WireError::Class::Refused));
        QCOMPARE(call(*other, QStringLiteral("nextrecordid"), block),
                 qint64(given) * IdCounters::MaxBlock + 1);
    }

    // A session asking for ids of a module its group may not write into, as no client does, is
    // refused, nothing drawn: the right to write rows comes from the module itself or from one
    // writing into it (its own-records view, a document's host, a company for its contacts). The
    // users' and rights rows' counters are the administration's, which draws every counter; what
    // everybody keeps for himself (the journal, the option lists) is open to all.
    void drawsFollowTheRightToWrite_data() {
        QTest::addColumn<qint64>("user");
        QTest::addColumn<int>("module");
        QTest::addColumn<bool>("given");
        QTest::newRow("administrator, rights rows") << qint64(1) << -1005 << true;
        QTest::newRow("administration, users") << qint64(6) << -1004 << true;
        QTest::newRow("administration, customers") << qint64(6) << 6061 << true;
        QTest::newRow("user list only, users") << qint64(4) << -1004 << false;
        QTest::newRow("nothing held, rights rows") << qint64(2) << -1005 << false;
        QTest::newRow("nothing held, lookup rows") << qint64(2) << -1002 << true;
        QTest::newRow("nothing held, journal") << qint64(2) << 6089 << true;
        QTest::newRow("nothing held, customers") << qint64(2) << 6061 << false;
        QTest::newRow("own customers to add, customers") << qint64(4) << 6061 << true;
        QTest::newRow("own customers to add, their contacts") << qint64(4) << 6067 << true;
        QTest::newRow("own customers to add, dealers") << qint64(4) << 6066 << false;
        QTest::newRow("sale bills to look at, their lines") << qint64(4) << 6026 << false;
        QTest::newRow("string ending before the add, quotes") << qint64(4) << 6017 << false;
        QTest::newRow("tree group with add, its counter") << qint64(4) << -6020 << false;
        QTest::newRow("stock-outs to edit, their lines") << qint64(2) << 7012 << true;
        QTest::newRow("data initialisation, customers") << qint64(8) << 6061 << false;
    }
    void drawsFollowTheRightToWrite() {
        QFETCH(qint64, user);
        QFETCH(int, module);
        QFETCH(bool, given);
        testkit::TestServer::Options o;
        o.fixtureSql = Users;
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        const qint64 before = counter(server, module);
        auto c = server.client();
        c->setToken(server.sessionFor(user, nameOf(server, user)));
        if (given) {
            QCOMPARE(call(*c, QStringLiteral("nextrecordid"), {module, 3}), before + 1);
            QCOMPARE(counter(server, module), before + 3);
        } else {
            try {
                c->function(QStringLiteral("nextrecordid"), {module, 3});
                QFAIL("drawn");
            } catch (const WireError& e) {
                QCOMPARE(int(e.errorClass()), int(WireError::Class::Refused));
                QVERIFY2(e.message().contains(QString::number(module)), qPrintable(e.message()));
            }
            QCOMPARE(counter(server, module), before);
        }
    }

    // Raising a counter is the administration's, so no session's statement takes one out of the
    // id functions' bounds; setting one back is the data initialisation's, after it emptied the
    // table, since a counter under the ids in use fails the next saves of everybody.
    void whoSetsACounter_data() {
        QTest::addColumn<qint64>("user");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<bool>("written");
        QTest::newRow("nothing held, up") << qint64(2) << Q_INT64_C(2147483647) << false;
        QTest::newRow("nothing held, back") << qint64(2) << Q_INT64_C(0) << false;
        QTest::newRow("own customers to add, back") << qint64(4) << Q_INT64_C(10) << false;
        QTest::newRow("data initialisation, back") << qint64(8) << Q_INT64_C(0) << true;
        QTest::newRow("data initialisation, up") << qint64(8) << Q_INT64_C(70) << false;
        QTest::newRow("administration, up") << qint64(6) << Q_INT64_C(70) << true;
        QTest::newRow("administration, back") << qint64(6) << Q_INT64_C(0) << true;
    }
    void whoSetsACounter() {
        QFETCH(qint64, user);
        QFETCH(qint64, value);
        QFETCH(bool, written);
        testkit::TestServer::Options o;
        o.fixtureSql = Users;
        o.fixtureSql << QStringLiteral("UPDATE TllMyTable_f SET iValue=50 WHERE iSerNo=6061");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        auto c = server.client();
        c->setToken(server.sessionFor(user, nameOf(server, user)));
        QString message;
        const WireError::Class got = testkit::thrownClass(
            [&] {
                c->execute(QStringLiteral("UPDATE TllMyTable_f SET iValue=%1 WHERE iSerNo=6061").arg(value));
            },
            &message);
        QCOMPARE(int(got), int(written ? WireError::Class(0) : WireError::Class::Refused));
        QCOMPARE(counter(server, 6061), written ? value : 50);
        // The refusal names the right that would have allowed it.
        if (!written)
            QVERIFY2(message.contains(value < 50 ? u"[数据初始化]" : u"[用户授权]"), qPrintable(message));
    }

    // The data initialisation's batch as its window sends it, by a user whose group holds it: the
    // table emptied and its counter set back, so the next customer is number 1.
    void dataInitialisationSetsTheCounterBack() {
        testkit::TestServer::Options o;
        o.fixtureSql = Users;
        o.fixtureSql << QStringLiteral("INSERT INTO tlcustomercom (iID, sName) VALUES (40, '甲'), (50, '乙')")
                     << QStringLiteral("UPDATE TllMyTable_f SET iValue=50 WHERE iSerNo=6061");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        auto c = server.client();
        c->setToken(server.sessionFor(8, QStringLiteral("孙八")));
        c->batch({{QStringLiteral("DELETE FROM tlcustomercom"), {}},
                  {QStringLiteral("UPDATE TllMyTable_f SET iValue=0 WHERE iSerNo=:aiSerNo"),
                   {{QStringLiteral("aiSerNo"), 6061}}}});
        QCOMPARE(server.sql(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom")).value(0, 0).toInt(), 0);
        QCOMPARE(counter(server, 6061), 0);
        QCOMPARE(call(*server.client(), QStringLiteral("nextrecordid"), {6061}), 1);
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
