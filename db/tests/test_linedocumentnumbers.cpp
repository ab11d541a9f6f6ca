// The product lines of an older database that were written without their document's number or
// category take them from their document on the upgrade; what a line already carries stays, and a
// line whose document is gone is left as it was.
#include <QFile>
#include <QTest>

#include "databasesetup.h"
#include "stringcodec.h"
#include "tempdatafolder.h"
#include "testdatabase.h"
#include "testregistry.h"

class TestLineDocumentNumbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void blankLinesTakeTheirDocumentsNumberAndCategory_data() {
        QTest::addColumn<QString>("lineTable");
        QTest::addColumn<QString>("documentTable");
        QTest::addColumn<QString>("link");
        QTest::newRow("quote") << "tlsalchprolit"
                               << "tlsalechance"
                               << "iFK6017";
        QTest::newRow("return") << "tlbackprolit"
                                << "tlproback"
                                << "iFK6023";
        QTest::newRow("sale bill") << "tlsaleprolit"
                                   << "tlsalebill"
                                   << "iFK6025";
        QTest::newRow("stock in") << "tjInpoProLit"
                                  << "tlInpoProMang"
                                  << "iFK6071";
        QTest::newRow("stock out") << "tjExpoProLit"
                                   << "tlExpoProMang"
                                   << "iFK6072";
        QTest::newRow("price list") << "tlpriformprolit"
                                    << "tlpriceform"
                                    << "iFK6100";
        QTest::newRow("sales contract") << "tjConProLit"
                                        << "tjConBaseInfo"
                                        << "iFK7001";
        QTest::newRow("purchase contract") << "tjBuyConProLit"
                                           << "tjBuyConBaseInfo"
                                           << "iFK7015";
    }
    void blankLinesTakeTheirDocumentsNumberAndCategory() {
        QFETCH(QString, lineTable);
        QFETCH(QString, documentTable);
        QFETCH(QString, link);
        TestDatabase db;
        {
            // The shipped migrations as they stood before the lines were filled.
            testkit::TempDataFolder old;
            for (const Migration& m : DatabaseSetup().migrations()) {
                if (m.number >= 740) continue;
                QFile file(m.path);
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(m.path));
                QVERIFY(old.write(QStringLiteral("migrations/") + m.path.section(u'/', -1), file.readAll()));
            }
            QVERIFY(DatabaseSetup(old.path()).prepare(db.handle(), CodecKeys()).ok());
        }
        QVERIFY2(db.exec(QStringLiteral("INSERT INTO %1 (iID, sNo, sSortNo, sSortName) VALUES "
                                        "(7, 'XS-261216-000007', '0001', '所有销售单据'), "
                                        "(8, 'XS-261216-000008', '000102', '批发')")
                             .arg(documentTable)),
                 qPrintable(db.lastError()));
        // 1 and 2 blank (NULL and blanks), 3 with its own values, 4 half filled, 5 of a document
        // that is gone.
        QVERIFY2(db.exec(QStringLiteral("INSERT INTO %1 (iID, %2, sNo, sSortInfo, sSortNo, sSortName) VALUES "
                                        "(1, 7, 'CP1', NULL, NULL, NULL), "
                                        "(2, 8, 'CP2', '  ', '', ' '), "
                                        "(3, 7, 'CP3', 'BJ-1', '09', '旧类别'), "
                                        "(4, 8, 'CP4', 'XS-261216-000008', '000102', ''), "
                                        "(5, 99, 'CP5', '', '', '')")
                             .arg(lineTable, link)),
                 qPrintable(db.lastError()));

        const DbResult r = DatabaseSetup().prepare(db.handle(), CodecKeys());
        QVERIFY2(r.ok(), qPrintable(r.message()));
        const auto rows =
            db.rows(QStringLiteral(
                        "SELECT sNo || '|' || coalesce(sSortInfo, '-') || '|' || coalesce(sSortNo, '-') || "
                        "'|' || coalesce(sSortName, '-') FROM %1 ORDER BY iID")
                        .arg(lineTable));
        QStringList got;
        for (const QVariantList& row : rows) got << row.value(0).toString();
        QCOMPARE(got,
                 (QStringList{QStringLiteral("CP1|XS-261216-000007|0001|所有销售单据"),
                              QStringLiteral("CP2|XS-261216-000008|000102|批发"),
                              QStringLiteral("CP3|BJ-1|09|旧类别"),
                              QStringLiteral("CP4|XS-261216-000008|000102|批发"), QStringLiteral("CP5|||")}));
    }
};

ORDIX_TEST(TestLineDocumentNumbers)
#include "test_linedocumentnumbers.moc"
