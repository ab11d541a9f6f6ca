// Reading the module catalogue from a real server's database: the seed's coded columns decode under
// the catalogue key, a missing row is no row, a coded value that is no codec text reads as empty
// while the rest of the row stays, and a joined query's current row reads the same way.
#include <QTest>

#include "clientfixture.h"
#include "dm/modulecatalogue.h"
#include "query/tclientquery.h"
#include "testregistry.h"

class TestModuleCatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheDecodedRow() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture client(server);
        const std::optional<ModuleCatalogue::Row> r = client.dm().catalogue().row(6025);
        QVERIFY(r);
        QCOMPARE(r->iSerNo, 6025);
        QCOMPARE(r->sTableName, QStringLiteral("tlsalebill"));
        QCOMPARE(r->sTableNameAli, QString::fromUtf8("销售单"));
        QCOMPARE(r->sIDName, QStringLiteral("iID"));
        QCOMPARE(r->sSortNoName, QStringLiteral("sSortNo"));
        QCOMPARE(r->sOwnerSortNo, QStringLiteral("0311"));
        QCOMPARE(r->iSortTypeNo, 6410);
        QCOMPARE(r->iMysys, 2);
        QCOMPARE(r->sFilter, QString());  // empty coded column: empty text
        QVERIFY(r->undecodable.isEmpty());
        // The stored text is the coded form, not the name.
        QVERIFY(server.sql(QStringLiteral("SELECT sTableName FROM TllMyTable_f WHERE iSerNo=6025"))
                    .value(0, 0)
                    .toString() != QStringLiteral("tlsalebill"));

        QVERIFY(!client.dm().catalogue().row(12345));
    }

    void malformedCodedValueReadsAsEmpty_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not hexadecimal") << "Z1A2B3";
        QTest::newRow("a seed without data") << "A1";
        QTest::newRow("plain name") << "tlsalebill";
    }
    void malformedCodedValueReadsAsEmpty() {
        QFETCH(QString, stored);
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        server.sql(QStringLiteral("UPDATE TllMyTable_f SET sTableName='%1' WHERE iSerNo=6025").arg(stored));
        testkit::ClientFixture client(server);
        const std::optional<ModuleCatalogue::Row> r = client.dm().catalogue().row(6025);
        QVERIFY(r);
        QCOMPARE(r->sTableName, QString());
        QCOMPARE(r->undecodable, QStringList{QStringLiteral("sTableName")});
        QCOMPARE(r->sTableNameAli, QString::fromUtf8("销售单"));
        QCOMPARE(r->iSortTypeNo, 6410);

        // Reading on over many rows is not ended by the bad one.
        TClientQuery q(client.dmNormal().pool());
        q.SQL = QStringLiteral(
            "SELECT a.*,b.sPara1 FROM TllMyTable_f as a,tllSysUserLicense as b WHERE a.iSerNo=b.iSerNo AND "
            "b.iUserGroupNo=0 AND a.sOwnerSortNo LIKE '03%' ORDER BY a.sOwnerSortNo");
        q.Open();
        QList<int> bad;
        QStringList names;
        for (; !q.Eof(); q.Next()) {
            const ModuleCatalogue::Row row = client.dm().catalogue().rowOf(q);
            names << row.sTableName;
            if (!row.undecodable.isEmpty()) bad << row.iSerNo;
        }
        QCOMPARE(bad, QList<int>{6025});
        QCOMPARE(names.size(), q.RecordCount());
        QCOMPARE(names.last(), QString());  // 6088 has no table: read after the bad row
        QVERIFY(names.contains(QStringLiteral("tlcustomercom")));
        QVERIFY(names.contains(QStringLiteral("tlsaleprolit")));
    }
};

ORDIX_TEST(TestModuleCatalogue)
#include "test_modulecatalogue.moc"
