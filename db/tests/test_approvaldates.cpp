// The approval documents' review dates turned from texts into day numbers by the upgrade: rows
// written before it keep every column, their stored texts become the days they name, and empty or
// unreadable ones day 0.
#include <QFile>
#include <QTest>

#include "databasesetup.h"
#include "stringcodec.h"
#include "tempdatafolder.h"
#include "testdatabase.h"
#include "testregistry.h"

class TestApprovalDates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reviewDatesBecomeDayNumbers() {
        TestDatabase db;
        {
            // The shipped migrations as they stood before the review dates were dates.
            testkit::TempDataFolder old;
            for (const Migration& m : DatabaseSetup().migrations()) {
                if (m.number >= 290) continue;
                QFile file(m.path);
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(m.path));
                QVERIFY(old.write(QStringLiteral("migrations/") + m.path.section(u'/', -1), file.readAll()));
            }
            QVERIFY(DatabaseSetup(old.path()).prepare(db.handle(), CodecKeys()).ok());
        }
        // 46091 is 2026-03-10.
        QVERIFY2(
            db.exec(QStringLiteral(
                "INSERT INTO tloffercondoc (iID, sNo, sName, dDate, smidstCondate, slastCondate, fconmoney, "
                "sReserve1, sHabitus) VALUES "
                "(1, 'CP-1', '购置电脑', 46090, '2026-03-10', '2026-03-10 14:30:00', 500, '等待拨款', "
                "'已终审'),"
                "(2, 'CP-2', '差旅', 46090, '', NULL, 0, '', '待初审'),"
                "(3, 'CP-3', '会务', 46090, '46091', '2026/03/10', 0, '', '已初审'),"
                "(4, 'CP-4', '培训', 46090, '不详', 46091, 0, '', '待终审')")),
            qPrintable(db.lastError()));

        const DbResult r = DatabaseSetup().prepare(db.handle(), CodecKeys());
        QVERIFY2(r.ok(), qPrintable(r.message()));
        const auto rows = db.rows(QStringLiteral(
            "SELECT iID, smidstCondate, slastCondate, sNo, sName, fconmoney, sReserve1, sHabitus FROM "
            "tloffercondoc ORDER BY iID"));
        QCOMPARE(rows.size(), 4);
        const QList<std::pair<double, double>> days{{46091, 46091}, {0, 0}, {46091, 46091}, {0, 46091}};
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i][1].toDouble(), days[i].first);
            QCOMPARE(rows[i][2].toDouble(), days[i].second);
            QCOMPARE(rows[i][3].toString(), QStringLiteral("CP-%1").arg(i + 1));
        }
        QCOMPARE(rows[0][4].toString(), QStringLiteral("购置电脑"));
        QCOMPARE(rows[0][5].toDouble(), 500.0);
        QCOMPARE(rows[0][6].toString(), QStringLiteral("等待拨款"));
        QCOMPARE(rows[3][7].toString(), QStringLiteral("待终审"));
        QCOMPARE(db.value(QStringLiteral("SELECT group_concat(type) FROM pragma_table_info('tloffercondoc') "
                                         "WHERE name IN ('smidstCondate', 'slastCondate')"))
                     .toString(),
                 QStringLiteral("DATE,DATE"));
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND "
                                         "tbl_name='tloffercondoc'"))
                     .toInt(),
                 2);
    }
};

ORDIX_TEST(TestApprovalDates)
#include "test_approvaldates.moc"
