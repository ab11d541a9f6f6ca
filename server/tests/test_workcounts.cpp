// The home page's warehouse and finance counts through a real server: each answered only to a
// session whose group holds the tile's module, with the company's figures.
#include <QTest>

#include "accountfixture.h"
#include "testregistry.h"
#include "testserver.h"
#include "thrownclass.h"
#include "wireclient.h"
#include "wireerror.h"

class TestWorkCounts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachCountOnlyToTheGroupsHoldingItsModule() {
        testkit::TestServer server;
        QVERIFY(accountfixture::start(server));
        // Group 9 "财务" holds the finance group, 8 "仓库" the warehouse group, 7 "销售" neither.
        server.sql(QStringLiteral(
            "INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES (9, '财务', 4)"));
        server.sql(
            QStringLiteral("INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, sPara1) VALUES "
                           "(9101, -6048, 8, ''), (9102, -6027, 9, '')"));
        server.sql(
            QStringLiteral("INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, "
                           "sPassword, iAllow, sTitle, iReserve4, sReserve1) VALUES "
                           "(6, '陈静', 9, '财务', '', 1, '', 0, '')"));
        // Two bills released to ship (one already shipped), three with money open (one closed).
        server.sql(QStringLiteral(
            "INSERT INTO tlsalebill (iID, sNo, sHabitus, sAlProd, fprocount, fExpoprocou, fRealTotalMoney, "
            "fgetmoney, fwritinvo) VALUES "
            "(1, 'B1', '进行中', '同意发货', 5, 0, 100, 100, 100), "
            "(2, 'B2', '进行中', '同意发货', 5, 2, 100, 0, 100), "
            "(3, 'B3', '进行中', '同意发货', 5, 5, 100, 100, 40), "
            "(4, 'B4', '进行中', '', 5, 0, 100, 99.999, 100), "
            "(5, 'B5', '已完成', '同意发货', 5, 0, 100, 0, 0)"));
        auto c = server.anonymousClient();
        const auto as = [&](qint64 id, const QString& name) { c->setToken(server.sessionFor(id, name)); };
        const auto count = [&](const char* function) {
            return c->function(QString::fromLatin1(function)).value.toLongLong();
        };
        const auto refused = [&](const char* function) {
            QString message;
            const WireError::Class cls = testkit::thrownClass([&] { count(function); }, &message);
            return cls == WireError::Class::Refused && message.contains(QStringLiteral("权限"));
        };

        as(2, QStringLiteral("张三"));  // 仓库
        QCOMPARE(count("countbillstoship"), 2);
        QVERIFY(refused("countopenreceivables"));
        as(6, QStringLiteral("陈静"));  // 财务
        QCOMPARE(count("countopenreceivables"), 2);
        QVERIFY(refused("countbillstoship"));
        as(4, QStringLiteral("王五"));  // 销售
        QVERIFY(refused("countbillstoship"));
        QVERIFY(refused("countopenreceivables"));
        // Before login neither is answered.
        c->setToken(QByteArray());
        QCOMPARE(testkit::thrownClass([&] { count("countbillstoship"); }), WireError::Class::NotLoggedIn);
    }
};

ORDIX_TEST(TestWorkCounts)
#include "test_workcounts.moc"
