// Jet statements through a real SQLite connection with Jet's results: text compares ignoring case,
// dates as day numbers, TOP with its ties, Jet's names for duplicate columns, the multi-table
// delete, parameters, batches, and what the client authorizer refuses.
#include <sqlite3.h>

#include <QCborStreamReader>
#include <QCollator>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>
#include <numeric>

#include "jetcollation.h"
#include "jetdate.h"
#include "jetfixture.h"
#include "testregistry.h"
#include "wirevalue.h"

using namespace Qt::StringLiterals;

namespace {

QList<qint64> ids(const JetResult& r, QStringView column = u"iID") {
    QList<qint64> out;
    for (qsizetype i = 0; i < r.dataset.rowCount(); ++i) out << r.dataset.value(i, column).toLongLong();
    return out;
}

// JetCollation::ordersAsCodes on a plain connection to the fixture's file: the check reads the
// schema's pragmas, which the client connection's authorizer refuses outside the server's own
// statements.
bool ordersAsCodes(JetFixture& f, const QString& table, const QString& column, int maxValues = 1000) {
    sqlite3* db = nullptr;
    const bool opened = sqlite3_open_v2(f.folder.filePath(QStringLiteral("VXDB.db")).toUtf8().constData(),
                                        &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    const bool plain = opened && JetCollation::ordersAsCodes(db, table, column, maxValues);
    sqlite3_close_v2(db);
    return plain;
}

qint64 scalar(JetConnection& db, const QString& sql) {
    const JetResult r = db.runTrusted(sql);
    return r.ok() ? r.dataset.value(0, 0).toLongLong() : -1;
}

}  // namespace

class TestJetConnection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void selects_data() {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("text equality ignores case")
            << "SELECT iID FROM tlsalebill WHERE sName='ACME' ORDER BY iID" << QList<qint64>{1, 2};
        QTest::newRow("like ignores case")
            << "SELECT iID FROM tlsalebill WHERE sName LIKE 'ac%' ORDER BY iID" << QList<qint64>{1, 2};
        QTest::newRow("like underscore")
            << "SELECT iID FROM tlsalebill WHERE sNo LIKE 'XS-00_' AND iID<3 ORDER BY iID"
            << QList<qint64>{1, 2};
        QTest::newRow("date literal against day numbers")
            << "SELECT iID FROM tlsalebill WHERE dDate=#2025-12-12#" << QList<qint64>{1};
        QTest::newRow("between takes the first day's times but not the last's")
            << "SELECT iID FROM tlsalebill WHERE dDate BETWEEN #2025-12-12# AND #2025-12-13# ORDER BY iID"
            << QList<qint64>{1, 2, 3};
        QTest::newRow("zero date is a date")
            << "SELECT iID FROM tlsalebill WHERE dDate=0" << QList<qint64>{4};
        QTest::newRow("null date") << "SELECT iID FROM tlsalebill WHERE dDate Is Null" << QList<qint64>{5};
        QTest::newRow("top without order")
            << "SELECT TOP 2 iID FROM tlsalebill ORDER BY iID" << QList<qint64>{1, 2};
        QTest::newRow("top keeps ties at the last place")
            << "SELECT TOP 2 iID FROM tlsalebill ORDER BY fMoney, iID DESC" << QList<qint64>{1, 4};
        QTest::newRow("top ties on a duplicate value")
            << "SELECT TOP 2 iID FROM tlsalebill ORDER BY fMoney" << QList<qint64>{1, 2, 3, 4};
        QTest::newRow("top ties on an alias")
            << "SELECT TOP 1 iID AS k, fMoney AS m FROM tlsalebill ORDER BY m DESC" << QList<qint64>{5};
        QTest::newRow("top ties by position") << "SELECT TOP 1 sName, Count(*) AS n FROM tlsalebill WHERE "
                                                 "sName Is Not Null GROUP BY sName ORDER BY 2 DESC"
                                              << QList<qint64>{0};
        QTest::newRow("top ties ignore case")
            << "SELECT TOP 1 iID FROM tlsalebill WHERE iID<3 ORDER BY sName" << QList<qint64>{1, 2};
        QTest::newRow("multi-table in subquery") << "SELECT iID FROM tlsalebill WHERE iID IN (SELECT iFK6025 "
                                                    "FROM tlsaleprolit GROUP BY iFK6025 HAVING "
                                                    "Count(*)>1)"
                                                 << QList<qint64>{1};
    }
    void selects() {
        QFETCH(QString, jet);
        QFETCH(QList<qint64>, expected);
        JetFixture f;
        const JetResult r = f.db.run(jet);
        QVERIFY2(r.ok(), qPrintable(r.error));
        if (expected == QList<qint64>{0}) {  // a grouped row: one row, the first column's text
            QCOMPARE(r.dataset.rowCount(), 1);
            QCOMPARE(r.dataset.value(0, 0).toString().toLower(), u"acme");
            QCOMPARE(r.dataset.columns.size(), 2);
            return;
        }
        QCOMPARE(ids(r, r.dataset.columns.first().name), expected);
        QCOMPARE(r.rowCount, expected.size());
    }

    // A date-time literal and a date-time bound as a parameter at the same wall-clock time are one
    // day number: the rows stored from bound values are found by literals of their time.
    void dateTimeLiteralsMeetBoundDateTimes_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("equal") << "dDate=#2024-05-01 13:45:00#" << QList<qint64>{11};
        QTest::newRow("jet's order") << "dDate=#5/1/2024 13:45:00#" << QList<qint64>{11};
        QTest::newRow("less") << "dDate<#2024-05-01 13:45:00#" << QList<qint64>{10, 14};
        QTest::newRow("at most") << "dDate<=#2024-05-01 13:45:00#" << QList<qint64>{10, 11, 14};
        QTest::newRow("greater") << "dDate>#2024-05-01 13:45:00#" << QList<qint64>{12, 13};
        QTest::newRow("between the same time")
            << "dDate BETWEEN #2024-05-01 13:45:00# AND #2024-05-01 13:45:00#" << QList<qint64>{11};
        QTest::newRow("between to the second")
            << "dDate BETWEEN #2024-05-01 00:00:01# AND #2024-05-01 23:59:59#" << QList<qint64>{10, 11, 12};
        QTest::newRow("last second of the day") << "dDate=#2024-05-01 23:59:59#" << QList<qint64>{12};
        QTest::newRow("before the epoch") << "dDate=#1899-12-29 06:00:00#" << QList<qint64>{14};
    }
    void dateTimeLiteralsMeetBoundDateTimes() {
        QFETCH(QString, condition);
        QFETCH(QList<qint64>, expected);
        JetFixture f;
        const QList<std::pair<qint64, QDateTime>> stored{
            {10, QDateTime(QDate(2024, 5, 1), QTime(0, 0, 1))},
            {11, QDateTime(QDate(2024, 5, 1), QTime(13, 45))},
            {12, QDateTime(QDate(2024, 5, 1), QTime(23, 59, 59))},
            {13, QDateTime(QDate(2024, 5, 2), QTime(0, 0))},
            {14, QDateTime(QDate(1899, 12, 29), QTime(6, 0))}};
        for (const auto& [id, at] : stored)
            QVERIFY(f.db.run(QStringLiteral("INSERT INTO tlsalebill (iID,dDate) VALUES (:aiID,:adDate)"),
                             {{"aiID", id}, {"adDate", at}})
                        .ok());
        const JetResult r =
            f.db.run(u"SELECT iID FROM tlsalebill WHERE iID>=10 AND "_s + condition + u" ORDER BY iID"_s);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(ids(r), expected);
    }

    void resultColumnsAreTypedAsJetTypesThem() {
        JetFixture f;
        const JetResult r = f.db.run(QStringLiteral(
            "SELECT iID, sName, dDate, fMoney, Min(dDate) AS dFirst, Sum(fMoney) AS total, Count(*) AS n "
            "FROM tlsalebill WHERE iID IN (1, 4) GROUP BY iID, sName, dDate, fMoney ORDER BY iID"));
        QVERIFY2(r.ok(), qPrintable(r.error));
        const QList<FieldType> types{FieldType::Integer, FieldType::Text,     FieldType::DateTime,
                                     FieldType::Float,   FieldType::DateTime, FieldType::Float,
                                     FieldType::Integer};
        for (int i = 0; i < types.size(); ++i) QCOMPARE(r.dataset.columns[i].type, types[i]);
        QCOMPARE(r.dataset.value(0, u"dDate").toDateTime(), QDateTime(QDate(2025, 12, 12), QTime(0, 0)));
        QCOMPARE(r.dataset.value(0, u"dfirst").toDateTime(), QDateTime(QDate(2025, 12, 12), QTime(0, 0)));
        QCOMPARE(r.dataset.value(0, u"fMoney").typeId(), QMetaType::Double);
        // The zero date reads back as the zero date, not as a null.
        QCOMPARE(r.dataset.value(1, u"dDate").toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
        const JetResult none =
            f.db.run(QStringLiteral("SELECT dDate, Sum(fMoney) AS total FROM tlsalebill WHERE iID=5"));
        QVERIFY(none.dataset.value(0, 0).isNull());
        QCOMPARE(none.dataset.columns[0].type, FieldType::DateTime);
    }

    // Columns of one name are named "alias.column" by the table, or the derived table, they come
    // from. `values` checks some columns of the first row (by the name given) as text.
    void duplicateColumnsAreNamedByAlias_data() {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("values");
        const QStringList billAndLine{"a.iID", "a.sNo",   "sName", "a.dDate", "fMoney",
                                      "c.iID", "iFK6025", "c.sNo", "c.dDate", "iNumber"};
        QTest::newRow("two tables") << "SELECT a.*, b.sNo, b.dDate FROM tlsalebill AS a, tlsaleprolit AS b "
                                       "WHERE b.iFK6025=a.iID AND b.iID=3"
                                    << QStringList{"iID",    "a.sNo", "sName",  "a.dDate",
                                                   "fMoney", "b.sNo", "b.dDate"}
                                    << QStringList{"a.sNo=XS-002", "b.sNo=P-03",
                                                   "b.dDate=2025-12-14T00:00:00.000"};
        QTest::newRow("derived table and a table")
            << "SELECT a.*,c.* FROM (SELECT b.* FROM tlsalebill as b WHERE iID=1) as a  LEFT JOIN "
               "tlsaleprolit as c "
               "ON a.iID=c.iFK6025 ORDER BY c.iID"
            << billAndLine
            << QStringList{"a.sNo=XS-001", "a.dDate=2025-12-12T00:00:00.000", "c.sNo=P-01", "sName=Acme"};
        QTest::newRow("derived table without lines") << "SELECT a.*,c.* FROM (SELECT b.* FROM tlsalebill as "
                                                        "b WHERE iID=3) as a LEFT JOIN tlsaleprolit as c "
                                                        "ON a.iID=c.iFK6025"
                                                     << billAndLine << QStringList{"a.sNo=XS-003", "c.sNo="};
        QTest::newRow("two derived tables")
            << "SELECT a.*, c.* FROM (SELECT b.* FROM tlsalebill AS b WHERE iID=2) AS a INNER JOIN "
               "(SELECT x.* FROM tlsaleprolit AS x) AS c ON a.iID=c.iFK6025"
            << billAndLine << QStringList{"a.sNo=XS-002", "c.sNo=P-03", "c.dDate=2025-12-14T00:00:00.000"};
        QTest::newRow("a name shared only by the derived tables")
            << "SELECT a.*, c.* FROM (SELECT iID AS iBill, sNo FROM tlsalebill) AS a INNER JOIN "
               "(SELECT iFK6025, sNo FROM tlsaleprolit WHERE iID=3) AS c ON a.iBill=c.iFK6025"
            << QStringList{"iBill", "a.sNo", "iFK6025", "c.sNo"} << QStringList{"a.sNo=XS-002", "c.sNo=P-03"};
        QTest::newRow("one table in two derived tables")
            << "SELECT a.sNo, c.sNo FROM (SELECT * FROM tlsalebill WHERE iID=1) AS a, "
               "(SELECT * FROM tlsalebill WHERE iID=2) AS c"
            << QStringList{"a.sNo", "c.sNo"} << QStringList{"a.sNo=XS-001", "c.sNo=XS-002"};
    }
    void duplicateColumnsAreNamedByAlias() {
        QFETCH(QString, jet);
        QFETCH(QStringList, names);
        QFETCH(QStringList, values);
        JetFixture f;
        const JetResult r = f.db.run(jet);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QStringList got;
        for (const auto& c : r.dataset.columns) got << c.name;
        QCOMPARE(got, names);
        QVERIFY(r.dataset.rowCount() > 0);
        for (const QString& v : values) {
            const QString column = v.section(u'=', 0, 0);
            QCOMPARE(r.dataset.value(0, column).toString(), v.section(u'=', 1));
        }
        for (const auto& c : r.dataset.columns)
            if (c.name.section(u'.', -1).startsWith(u"dDate")) QCOMPARE(c.type, FieldType::DateTime);
    }

    void multiTableDeleteRemovesOnlyTheJoinedRows() {
        JetFixture f;
        const JetResult r = f.db.run(
            QStringLiteral(
                "DELETE a.* FROM tllSysUserLicense as a,TllMyTable_f as b WHERE (b.sOwnerSortNo LIKE "
                ":OwnerSortNo) AND (a.iUserGroupNo=:UserGroupNo) AND (a.iSerNo=b.iSerNo)"),
            {{"OwnerSortNo", "01%"}, {"UserGroupNo", 2}}, {}, JetWriter::UserAdministration);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.rowsAffected, 2);
        QCOMPARE(ids(f.db.run(QStringLiteral("SELECT iID FROM tllSysUserLicense ORDER BY iID"))),
                 (QList<qint64>{2, 4}));
        QCOMPARE(scalar(f.db, QStringLiteral("SELECT Count(*) FROM TllMyTable_f")), 3);
    }

    void deleteStarAndWrites() {
        JetFixture f;
        QCOMPARE(f.db.run(QStringLiteral("delete * from tlsaleprolit where iFK6025=1")).rowsAffected, 2);
        const JetResult ins =
            f.db.run(QStringLiteral("INSERT INTO tlsaleprolit (iID,iFK6025,sNo,dDate,iNumber) "
                                    "SELECT iID+10,iID,sNo,:adDate,:aiNumber FROM tlsalebill WHERE iID<3"),
                     {{"adDate", QDate(2026, 1, 2)}, {"aiNumber", 0.25}});
        QVERIFY2(ins.ok(), qPrintable(ins.error));
        QCOMPARE(ins.rowsAffected, 2);
        const JetResult back =
            f.db.run(QStringLiteral("SELECT dDate, iNumber FROM tlsaleprolit WHERE iID=11"));
        QCOMPARE(back.dataset.value(0, 0).toDateTime(), QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
        QCOMPARE(back.dataset.value(0, 1).toDouble(), 0.25);
        QCOMPARE(scalar(f.db, QStringLiteral("SELECT dDate*1 AS stored FROM tlsaleprolit WHERE iID=11")),
                 46024);
    }

    void parametersBindByNameIgnoringCase() {
        JetFixture f;
        auto first = [&](const QString& sql, const SqlParams& params) {
            const JetResult r = f.db.run(sql, params);
            return r.ok() && r.dataset.rowCount() ? r.dataset.value(0, 0).toLongLong() : -1;
        };
        QCOMPARE(first(QStringLiteral("SELECT iID FROM tlsalebill WHERE sNo=:asno"), {{"asNo", "XS-003"}}),
                 3);
        QCOMPARE(first(QStringLiteral("SELECT iID FROM tlsalebill WHERE sNo=:asNo"), {{"sNo", "XS-002"}}), 2);
        QCOMPARE(first(QStringLiteral("SELECT iID FROM tlsalebill WHERE iID=:A"), {{"x", 4}}), 4);
        QCOMPARE(
            first(QStringLiteral("SELECT iID FROM tlsalebill WHERE sNo=:n OR sName=:n ORDER BY iID DESC"),
                  {{"N", "Baker"}}),
            3);
        QCOMPARE(
            first(QStringLiteral("SELECT iID FROM tlsalebill WHERE dDate=:d"), {{"d", QDate(2025, 12, 13)}}),
            3);
        QCOMPARE(first(QStringLiteral("SELECT iID FROM tlsalebill WHERE dDate=:d"),
                       {{"d", QDateTime(QDate(2025, 12, 12), QTime(18, 0))}}),
                 2);
        const JetResult missing =
            f.db.run(QStringLiteral("SELECT * FROM tlsalebill WHERE iID=:aiID"), {{"x", 1}});
        QCOMPARE(missing.errorKind, JetErrorKind::Sql);
        QVERIFY(missing.error.contains(u":aiID"));
    }

    void skippedAndCountedRowsAreNotRead() {
        JetFixture f;
        const QString page = QStringLiteral("SELECT TOP 4 iID, sName FROM tlsalebill ORDER BY iID DESC");
        const JetResult skipped = f.db.run(page, {}, {.skipRows = 3});
        QCOMPARE(skipped.rowCount, 4);
        QCOMPARE(ids(skipped), (QList<qint64>{2}));
        const JetResult counted = f.db.run(page, {}, {.countOnly = true});
        QCOMPARE(counted.rowCount, 4);
        QCOMPARE(counted.dataset.rowCount(), 0);
        QCOMPARE(counted.dataset.columns.size(), 2);
    }

    // A skip gives the rows from the skip on, whichever way the statement lets it be taken: left to
    // SQLite, or stepped over here (TOP's ties, the LIMIT that TOP without ORDER BY becomes).
    void skipsGiveTheRowsFromTheSkipOn_data() {
        QTest::addColumn<QString>("jet");
        QTest::newRow("ordered")
            << "SELECT iID, sName, dDate FROM tlsalebill WHERE iID>:aiID ORDER BY iID DESC";
        QTest::newRow("grouped like") << "SELECT iID FROM tlsalebill WHERE (sName LIKE :asName) GROUP BY iID";
        QTest::newRow("top without order") << "SELECT TOP 3 iID FROM tlsalebill WHERE iID>:aiID";
        QTest::newRow("top with ties") << "SELECT TOP 2 iID FROM tlsalebill ORDER BY fMoney";
        QTest::newRow("a limit in its own text") << "SELECT iID FROM tlsalebill ORDER BY iID LIMIT 3";
        QTest::newRow("union")
            << "SELECT sNo FROM tlsalebill UNION SELECT sNo FROM tlsaleprolit WHERE iID>:aiID";
        QTest::newRow("join with duplicate names") << "SELECT a.*, c.* FROM tlsalebill AS a LEFT JOIN "
                                                      "tlsaleprolit AS c ON a.iID=c.iFK6025 ORDER BY a.iID";
        QTest::newRow("expression typed by its values")
            << "SELECT iID, fMoney*2 AS f2 FROM tlsalebill ORDER BY iID";
    }
    void skipsGiveTheRowsFromTheSkipOn() {
        QFETCH(QString, jet);
        JetFixture f;
        const SqlParams params{{"asName", "a%"}, {"aiID", 1}};
        const JetResult all = f.db.run(jet, params);
        QVERIFY2(all.ok(), qPrintable(all.error));
        for (qint64 skip : {1, 2, 100}) {
            const JetResult page = f.db.run(jet, params, {.skipRows = skip});
            QVERIFY2(page.ok(), qPrintable(page.error));
            QCOMPARE(page.dataset.columns, all.dataset.columns);
            QCOMPARE(page.dataset.rows,
                     all.dataset.rows.mid(std::min<qsizetype>(skip, all.dataset.rows.size())));
        }
        // The skipping statement and the plain one live side by side in the statement cache.
        QCOMPARE(f.db.run(jet, params).dataset.rows, all.dataset.rows);
    }

    // With the selection's count, a page past the middle of TOP's rows is read from the other end:
    // the rows and their order are those of stepping from the front, for every skip, as values and
    // encoded, whether TOP cuts the selection or holds all of it. Orders that could hold ties, and
    // statements that are not one table's, are stepped as before and answer the same.
    void farPagesReadFromTheOtherEndGiveTheSameRows_data() {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<qint64>("selection");
        QTest::newRow("newest first, all rows") << "SELECT TOP 100 iID, sName, dDate FROM tPage WHERE "
                                                   "(sSortNo LIKE '01%') ORDER BY iID DESC"
                                                << qint64(20);
        QTest::newRow("newest first, TOP cuts")
            << "SELECT TOP 12 iID, sName FROM tPage WHERE sSortNo LIKE :asSortNo ORDER BY iID DESC"
            << qint64(20);
        QTest::newRow("oldest first by two keys")
            << "SELECT TOP 15 iID, sName FROM tPage WHERE iID>:aiID ORDER BY sName DESC, iID" << qint64(37);
        QTest::newRow("a hidden key")
            << "SELECT TOP 9 sName FROM tPage ORDER BY sSortNo, iID DESC" << qint64(40);
        QTest::newRow("ties: not turned")
            << "SELECT TOP 12 iID, sName FROM tPage ORDER BY sName DESC" << qint64(40);
        QTest::newRow("join: not turned") << "SELECT TOP 30 a.iID, b.iID FROM tPage AS a LEFT JOIN tPage AS "
                                             "b ON b.iID=a.iID+1 ORDER BY a.iID"
                                          << qint64(40);
    }
    void farPagesReadFromTheOtherEndGiveTheSameRows() {
        QFETCH(QString, jet);
        QFETCH(qint64, selection);
        JetFixture f;
        QVERIFY(
            f.db.executeScript(
                    QStringLiteral("CREATE TABLE tPage (iID INTEGER PRIMARY KEY, sName TEXT COLLATE NOCASE, "
                                   "sSortNo TEXT COLLATE NOCASE, dDate DATE);"
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<40) "
                                   "INSERT INTO tPage SELECT i, 'name ' || (i % 7), CASE WHEN i % 2 = 0 THEN "
                                   "'01' || i ELSE '02' END, 45000 + i FROM n;"))
                .ok());
        const SqlParams params{{"asSortNo", "01%"}, {"aiID", 3}};
        const JetResult all = f.db.run(jet, params);
        QVERIFY2(all.ok(), qPrintable(all.error));
        for (qint64 skip = 1; skip < all.rowCount; ++skip) {
            for (const bool encoded : {false, true}) {
                const JetResult page =
                    f.db.run(jet, params, {.skipRows = skip, .encoded = encoded, .selectionRows = selection});
                QVERIFY2(page.ok(), qPrintable(page.error));
                QCOMPARE(page.statementRows, all.rowCount);
                Dataset rows = page.dataset;
                if (!page.encoded.isEmpty()) {
                    QCborStreamReader in(page.encoded);
                    rows = WireValue::readDataset(in);
                }
                QCOMPARE(rows.columns, all.dataset.columns);
                QCOMPARE(rows.rows, all.dataset.rows.mid(skip));
            }
        }
    }

    // A count-only run counts the rows the statement gives, inside SQLite or, for TOP's ties, here.
    void countsMatchTheRows_data() {
        QTest::addColumn<QString>("jet");
        QTest::newRow("grouped ids") << "SELECT iID FROM tlsalebill WHERE (sName LIKE :asName) GROUP BY iID";
        QTest::newRow("top without order") << "SELECT TOP 3 iID FROM tlsalebill WHERE iID>:aiID";
        QTest::newRow("top with ties") << "SELECT TOP 2 iID FROM tlsalebill ORDER BY fMoney";
        QTest::newRow("union")
            << "SELECT sNo FROM tlsalebill UNION SELECT sNo FROM tlsaleprolit WHERE iID>:aiID";
        QTest::newRow("join with duplicate names")
            << "SELECT a.*, c.* FROM tlsalebill AS a LEFT JOIN tlsaleprolit AS c "
               "ON a.iID=c.iFK6025 WHERE a.sName LIKE :asName";
        QTest::newRow("none") << "SELECT iID FROM tlsalebill WHERE iID>:aiID AND iID<0";
    }
    void countsMatchTheRows() {
        QFETCH(QString, jet);
        JetFixture f;
        const SqlParams params{{"asName", "a%"}, {"aiID", 1}};
        const JetResult rows = f.db.run(jet, params);
        const JetResult counted = f.db.run(jet, params, {.countOnly = true});
        QVERIFY2(counted.ok(), qPrintable(counted.error));
        QCOMPARE(counted.rowCount, rows.dataset.rowCount());
        QCOMPARE(counted.dataset.rowCount(), 0);
        QCOMPARE(counted.dataset.columns.size(), rows.dataset.columns.size());
        const JetResult bad =
            f.db.run(QStringLiteral("SELECT nosuch FROM tlsalebill"), {}, {.countOnly = true});
        QVERIFY(!bad.ok());
    }

    // A prefix test on a text column is counted over the range of text it lies in (an index can
    // serve it); the count is the rows' whatever the column's collation, and a column that holds
    // numbers is never given a range.
    void prefixCountsMatchTheRows_data() {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<bool>("ranged");
        QTest::newRow("category") << "SELECT iID FROM tCat WHERE (sSortNo LIKE '0001%') GROUP BY iID" << 3LL
                                  << true;
        QTest::newRow("binary collation") << "SELECT iID FROM tCat WHERE sCode LIKE '01%'" << 3LL << true;
        QTest::newRow("qualified, with another test")
            << "SELECT a.iID FROM tCat AS a WHERE a.iID>1 AND a.sSortNo LIKE '0001%'" << 2LL << true;
        QTest::newRow("chinese prefix") << "SELECT iID FROM tCat WHERE sName LIKE '科技%'" << 2LL << true;
        QTest::newRow("ends below a letter: no range")
            << "SELECT iID FROM tCat WHERE sName LIKE '@%'" << 1LL << false;
        QTest::newRow("letters: no range") << "SELECT iID FROM tCat WHERE sName LIKE 'ab%'" << 2LL << false;
        QTest::newRow("number column: no range")
            << "SELECT iID FROM tCat WHERE iNum LIKE '1%'" << 2LL << false;
        QTest::newRow("untyped column: no range")
            << "SELECT iID FROM tCat WHERE vAny LIKE '1%'" << 2LL << false;
        QTest::newRow("negated") << "SELECT iID FROM tCat WHERE NOT sSortNo LIKE '0001%'" << 2LL << true;
        QTest::newRow("inside a subquery: no range")
            << "SELECT iID FROM tCat WHERE iID IN (SELECT iID FROM tCat WHERE sSortNo LIKE '0001%')" << 3LL
            << false;
    }
    void prefixCountsMatchTheRows() {
        QFETCH(QString, jet);
        QFETCH(qint64, expected);
        QFETCH(bool, ranged);
        JetFixture f;
        QVERIFY(f.db.executeScript(QStringLiteral(R"(
            CREATE TABLE tCat (iID INTEGER PRIMARY KEY, sSortNo TEXT COLLATE NOCASE, sCode VARCHAR(20),
                sName TEXT COLLATE NOCASE, iNum INTEGER, vAny);
            CREATE INDEX ixCatSortNo ON tCat (sSortNo);
            INSERT INTO tCat VALUES (1, '0001', '01', 'ab', 12, 12), (2, '00010203', '0102', 'AB c', 3, '13'),
                (3, '000199', 'x01', '科技公司', 14, 2), (4, '0002', '02', '科技', NULL, NULL),
                (5, '0000', NULL, '@home', 2, 'a'), (6, NULL, '010', 'Az', 5, 5);
        )"))
                    .ok());
        const JetResult rows = f.db.run(jet);
        QVERIFY2(rows.ok(), qPrintable(rows.error));
        QCOMPARE(rows.dataset.rowCount(), expected);
        const JetResult counted = f.db.run(jet, {}, {.countOnly = true});
        QVERIFY2(counted.ok(), qPrintable(counted.error));
        QCOMPARE(counted.rowCount, expected);
        const auto tr = f.translator->translate(jet);
        QCOMPARE(!tr->rangedSql.isEmpty() && (tr->prefixColumns.first().column != u"iNum" &&
                                              tr->prefixColumns.first().column != u"vAny"),
                 ranged);
    }

    // A category's count is the same number whether it is read from the rows in its range or from
    // the rows outside it: categories that hold most rows, few, none, all but the Nulls, a code with
    // a quote, and the forms beside it that count as they did.
    void categoryCountsFromEitherSide_data() {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("most rows, grouped by the key")
            << "SELECT iID FROM tRange WHERE (sSortNo LIKE '0001%') GROUP BY iID" << 60LL;
        QTest::newRow("most rows, no grouping")
            << "SELECT iID FROM tRange WHERE sSortNo LIKE '0001%'" << 60LL;
        QTest::newRow("qualified")
            << "SELECT r.iID FROM tRange AS r WHERE ((r.sSortNo LIKE '0001%')) GROUP BY r.iID" << 60LL;
        QTest::newRow("few rows") << "SELECT iID FROM tRange WHERE (sSortNo LIKE '0002%') GROUP BY iID"
                                  << 3LL;
        QTest::newRow("none") << "SELECT iID FROM tRange WHERE (sSortNo LIKE '0009%') GROUP BY iID" << 0LL;
        QTest::newRow("all but the Nulls")
            << "SELECT iID FROM tRange WHERE (sSortNo LIKE '0%') GROUP BY iID" << 65LL;
        QTest::newRow("a quote in the code")
            << "SELECT iID FROM tRange WHERE (sSortNo LIKE '00''1%') GROUP BY iID" << 1LL;
        QTest::newRow("chinese code")
            << "SELECT iID FROM tRange WHERE (sName LIKE '科技%') GROUP BY iID" << 61LL;
        QTest::newRow("another test beside it")
            << "SELECT iID FROM tRange WHERE (sSortNo LIKE '0001%') AND iID>10 GROUP BY iID" << 50LL;
        QTest::newRow("ORed with another")
            << "SELECT iID FROM tRange WHERE (sSortNo LIKE '0001%') OR iID>62" << 68LL;
        QTest::newRow("a column without an index")
            << "SELECT iID FROM tRange WHERE (sPlain LIKE '0001%') GROUP BY iID" << 60LL;
        QTest::newRow("distinct values")
            << "SELECT DISTINCT sSortNo FROM tRange WHERE sSortNo LIKE '0001%'" << 31LL;
        QTest::newRow("an aggregate") << "SELECT Count(iID) FROM tRange WHERE sSortNo LIKE '0001%'" << 1LL;
    }
    void categoryCountsFromEitherSide() {
        QFETCH(QString, jet);
        QFETCH(qint64, expected);
        JetFixture f;
        QVERIFY(f.db.executeScript(QStringLiteral(R"(
            CREATE TABLE tRange (iID INTEGER PRIMARY KEY, sSortNo TEXT COLLATE NOCASE, sName TEXT COLLATE NOCASE,
                sPlain TEXT COLLATE NOCASE);
            CREATE INDEX ixRangeSortNo ON tRange (sSortNo);
            CREATE INDEX ixRangeName ON tRange (sName);
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<70)
            INSERT INTO tRange SELECT i,
                CASE WHEN i<=30 THEN '0001' WHEN i<=60 THEN '00010' || i WHEN i<=63 THEN '0002' || i
                     WHEN i=64 THEN '00''1' WHEN i=65 THEN '000' ELSE NULL END,
                CASE WHEN i<=61 THEN '科技' || i ELSE 'x' END,
                CASE WHEN i<=30 THEN '0001' WHEN i<=60 THEN '00010' || i ELSE NULL END FROM n;
        )"))
                    .ok());
        const JetResult rows = f.db.run(jet);
        QVERIFY2(rows.ok(), qPrintable(rows.error));
        QCOMPARE(rows.dataset.rowCount(), expected);
        const JetResult counted = f.db.run(jet, {}, {.countOnly = true});
        QVERIFY2(counted.ok(), qPrintable(counted.error));
        QCOMPARE(counted.rowCount, expected);
    }

    // A count grouped by the table's integer key is counted without the grouping; a grouping that
    // can merge rows (a key of two columns, a text key that holds Nulls) stays.
    void keyGroupedCounts_data() {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<bool>("grouped");
        // (a category's test alone is counted from its range: categoryCountsFromEitherSide)
        QTest::newRow("integer key")
            << "SELECT iID FROM tCat WHERE (sSortNo LIKE '0001%') AND iID>0 GROUP BY iID" << 3LL << false;
        QTest::newRow("qualified key")
            << "SELECT a.iID FROM tCat AS a WHERE a.iID>1 GROUP BY a.iID" << 5LL << false;
        QTest::newRow("subquery grouped too")
            << "SELECT iID FROM tCat WHERE iID IN (SELECT iKey FROM tTwo GROUP BY iKey) GROUP BY iID" << 2LL
            << false;
        QTest::newRow("first of two key columns") << "SELECT iKey FROM tTwo GROUP BY iKey" << 2LL << true;
        QTest::newRow("text key with Nulls") << "SELECT sKey FROM tText GROUP BY sKey" << 2LL << true;
        QTest::newRow("another column") << "SELECT iID FROM tCat GROUP BY sSortNo" << 6LL << true;
        QTest::newRow("join")
            << "SELECT c.iID FROM tCat AS c INNER JOIN tTwo AS t ON c.iID=t.iKey GROUP BY c.iID" << 2LL
            << true;
    }
    void keyGroupedCounts() {
        QFETCH(QString, jet);
        QFETCH(qint64, expected);
        QFETCH(bool, grouped);
        JetFixture f;
        QVERIFY(f.db.executeScript(QStringLiteral(R"(
            CREATE TABLE tCat (iID INTEGER PRIMARY KEY, sSortNo TEXT COLLATE NOCASE);
            CREATE INDEX ixCatSortNo ON tCat (sSortNo);
            INSERT INTO tCat VALUES (1, '0001'), (2, '00010203'), (3, '000199'), (4, '0002'), (5, '0000'),
                (6, NULL);
            CREATE TABLE tTwo (iKey INTEGER, iLine INTEGER, PRIMARY KEY (iKey, iLine));
            INSERT INTO tTwo VALUES (1, 1), (1, 2), (2, 1);
            CREATE TABLE tText (sKey TEXT PRIMARY KEY, sName TEXT);
            INSERT INTO tText VALUES (NULL, 'a'), (NULL, 'b'), ('x', 'c');
        )"))
                    .ok());
        const JetResult rows = f.db.run(jet);
        QVERIFY2(rows.ok(), qPrintable(rows.error));
        QCOMPARE(rows.dataset.rowCount(), expected);
        const JetResult counted = f.db.run(jet, {}, {.countOnly = true});
        QVERIFY2(counted.ok(), qPrintable(counted.error));
        QCOMPARE(counted.rowCount, expected);
        // The count's own statement, as the connection prepared it.
        QString count;
        for (sqlite3_stmt* st = sqlite3_next_stmt(f.db.handle(), nullptr); st;
             st = sqlite3_next_stmt(f.db.handle(), st)) {
            const QString text = QString::fromUtf8(sqlite3_sql(st));
            if (text.startsWith(u"SELECT count(*) FROM (")) count = text;
        }
        QVERIFY(!count.isEmpty());
        static const QRegularExpression outerGrouping(QStringLiteral("GROUP\\s+BY\\s+[\\w\".]+\\)$"));
        QCOMPARE(count.contains(outerGrouping), grouped);
    }

    // Grouped statements without an order return their groups in key order, even where SQLite would
    // walk an index of another order; a count of them is the same with or without the order.
    void groupsComeInKeyOrder_data() {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("by a column") << "SELECT sName AS k, COUNT(iID) AS n FROM tGroup GROUP BY sName"
                                     << QStringList{QString(), QStringLiteral("a"), QStringLiteral("b"),
                                                    QStringLiteral("c")};
        QTest::newRow("by the month")
            << "SELECT MONTH(dDate) AS k, COUNT(iID) AS n FROM tGroup GROUP BY MONTH(dDate)"
            << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("12")};
        QTest::newRow("pairs") << "SELECT iKind, sName AS k FROM tGroup WHERE sName>'' GROUP BY iKind, sName"
                               << QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")};
    }
    void groupsComeInKeyOrder() {
        QFETCH(QString, jet);
        QFETCH(QStringList, keys);
        JetFixture f;
        QVERIFY(f.db.executeScript(QStringLiteral(R"(
            CREATE TABLE tGroup (iID INTEGER PRIMARY KEY, sName TEXT COLLATE NOCASE, iKind INTEGER, dDate DATE);
            CREATE INDEX ixGroupKindName ON tGroup (iKind, sName);
            INSERT INTO tGroup VALUES (1, 'c', 1, 45658), (2, 'b', 1, 45689), (3, 'a', 2, 46022), (4, NULL, 3, 45658),
                (5, 'c', 1, 45689);
        )"))
                    .ok());
        const JetResult rows = f.db.run(jet);
        QVERIFY2(rows.ok(), qPrintable(rows.error));
        QStringList got;
        for (qsizetype r = 0; r < rows.dataset.rowCount(); ++r) got << rows.dataset.value(r, u"k").toString();
        QCOMPARE(got, keys);
        const JetResult counted = f.db.run(jet, {}, {.countOnly = true});
        QVERIFY2(counted.ok(), qPrintable(counted.error));
        QCOMPARE(counted.rowCount, qint64(keys.size()));
    }

    // The statistics' grouping by the column of an index whose order is another: the groups still come
    // in the order of the grouping.
    void groupingAgainstAnIndexKeepsKeyOrder() {
        JetFixture f;
        QVERIFY(f.db.executeScript(QStringLiteral(R"(
            CREATE TABLE tGroup (iID INTEGER PRIMARY KEY, sName TEXT COLLATE NOCASE, iKind INTEGER);
            CREATE INDEX ixGroupKindName ON tGroup (iKind, sName);
            INSERT INTO tGroup VALUES (1, 'c', 1), (2, 'b', 2), (3, 'a', 3), (4, 'a', 1);
        )"))
                    .ok());
        const JetResult rows =
            f.db.run(QStringLiteral("SELECT sName, iKind FROM tGroup GROUP BY sName, iKind"));
        QVERIFY2(rows.ok(), qPrintable(rows.error));
        QStringList got;
        for (qsizetype r = 0; r < rows.dataset.rowCount(); ++r)
            got << rows.dataset.value(r, 0).toString() + rows.dataset.value(r, 1).toString();
        QCOMPARE(got, (QStringList{QStringLiteral("a1"), QStringLiteral("a3"), QStringLiteral("b2"),
                                   QStringLiteral("c1")}));
    }

    // Text keys of ORDER BY sort as a Chinese desktop does (digits, Latin letters without regard to
    // case, then Chinese by pinyin); keys on columns that hold no text keep SQLite's plan, an index's
    // order or the table's.
    void textSortsInTheChineseOrder_data() {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<QString>("names");
        QTest::newRow("a name column") << "SELECT sName FROM tNames ORDER BY sName"
                                       << "Bob,阿明,李四,王五,张三,赵六";
        QTest::newRow("descending, qualified") << "SELECT n.sName FROM tNames AS n ORDER BY n.sName DESC"
                                               << "赵六,张三,王五,李四,阿明,Bob";
        QTest::newRow("by position, with TOP") << "SELECT TOP 3 sName, iID FROM tNames ORDER BY 1"
                                               << "Bob,阿明,李四";
        QTest::newRow("an expression, then the key") << "SELECT sName FROM tNames ORDER BY Trim(sName), iID"
                                                     << "Bob,阿明,李四,王五,张三,赵六";
        QTest::newRow("a subquery's order")
            << "SELECT sName FROM (SELECT TOP 2 iID, sName FROM tNames ORDER BY "
               "sName DESC) AS x ORDER BY iID"
            << "张三,赵六";
        QTest::newRow("numbers keep their order") << "SELECT sName FROM tNames ORDER BY fMoney, iID"
                                                  << "Bob,张三,李四,王五,阿明,赵六";
        QTest::newRow("equality and LIKE as before")
            << "SELECT sName FROM tNames WHERE sName='bob' OR sName LIKE '王%' ORDER BY sName"
            << "Bob,王五";
    }
    void textSortsInTheChineseOrder() {
        QFETCH(QString, jet);
        JetFixture f;
        QVERIFY(f.db
                    .executeScript(QStringLiteral(
                        "CREATE TABLE tNames (iID INTEGER PRIMARY KEY, sName TEXT COLLATE NOCASE, "
                        "fMoney REAL); CREATE INDEX ixNamesMoney ON tNames (fMoney);"
                        "INSERT INTO tNames VALUES (1, '张三', 1), (2, '李四', 2), (3, '王五', 3), "
                        "(4, '阿明', 4), (5, '赵六', 5), (6, 'Bob', 0);"))
                    .ok());
        const JetResult r = f.db.run(jet);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QStringList got;
        for (qsizetype i = 0; i < r.dataset.rowCount(); ++i) got << r.dataset.value(i, 0).toString();
        QTEST(got.join(u','), "names");
    }

    // Of a long text the collation reads its leading part, whatever the text's length, and orders
    // texts alike there by what follows.
    void longTextsSortByTheirLeadingPart() {
        JetFixture f;
        QVERIFY(
            f.db
                .executeScript(QStringLiteral(
                    "CREATE TABLE tNames (iID INTEGER PRIMARY KEY, sName TEXT COLLATE NOCASE);"
                    "INSERT INTO tNames SELECT 1, replace(printf('%.*c', 5000000, 'x'), 'x', '阿') || 'b';"
                    "INSERT INTO tNames SELECT 2, replace(printf('%.*c', 5000000, 'x'), 'x', '阿') || 'a';"
                    "INSERT INTO tNames VALUES (3, '张三'), (4, '阿'), (5, 'Bob');"))
                .ok());
        const JetResult r = f.db.run(QStringLiteral("SELECT iID FROM tNames ORDER BY sName"));
        QVERIFY2(r.ok(), qPrintable(r.error));
        QStringList got;
        for (qsizetype i = 0; i < r.dataset.rowCount(); ++i) got << r.dataset.value(i, 0).toString();
        QCOMPARE(got.join(u','), QStringLiteral("5,4,2,1,3"));
    }

    // The comparison itself, over the mixes that decide between classes and inside them.
    void mixedScriptsCompare_data() {
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("higher");
        QTest::newRow("digit before letter") << "3号"
                                             << "Li";
        QTest::newRow("letter before Chinese") << "Zhang"
                                               << "阿明";
        QTest::newRow("letters without regard to case") << "li"
                                                        << "Zhang";
        QTest::newRow("pinyin among Chinese") << "阿明"
                                              << "张三";
        QTest::newRow("mark before digit") << "(1)"
                                           << "1";
        QTest::newRow("a letter goes on before a Chinese character") << "Lia"
                                                                     << "Li张";
        QTest::newRow("a blank before a letter") << "Li 3"
                                                 << "Lia";
        QTest::newRow("shorter first") << "Li"
                                       << "Li张";
        QTest::newRow("digits as text") << "10"
                                        << "9";
        QTest::newRow("full-width letter is Latin") << QString::fromUtf8("\xEF\xBC\xA1") << "阿";
    }
    void mixedScriptsCompare() {
        QFETCH(QString, lower);
        QFETCH(QString, higher);
        QVERIFY(JetCollation::compare(lower, higher) < 0);
        QVERIFY(JetCollation::compare(higher, lower) > 0);
        QCOMPARE(JetCollation::compare(lower, lower), 0);
        QCOMPARE(JetCollation::compare(QStringLiteral("zhang"), QStringLiteral("ZHANG")), 0);
    }

    // Codes of letters and digits are compared without the collator; every order must stay the
    // full comparison's, among codes and between codes and any other text.
    void codesSortAsEveryTextSorts() {
        QStringList texts{QString(),
                          QStringLiteral("a-1"),
                          QStringLiteral("a 1"),
                          QStringLiteral("A_"),
                          QString::fromUtf8("科1"),
                          QString::fromUtf8("1科"),
                          QStringLiteral("-")};
        const QString alphabet = QStringLiteral("019aBzZ");
        for (QChar x : alphabet) {
            texts << QString(x);
            for (QChar y : alphabet) {
                texts << QString(x) + y;
                for (QChar z : alphabet) texts << QString(x) + y + z;
            }
        }
        JetFixture f;
        QVERIFY(f.db.executeScript(QStringLiteral("CREATE TABLE tCodes (iID INTEGER PRIMARY KEY, sCode TEXT "
                                                  "COLLATE NOCASE)"))
                    .ok());
        for (qsizetype i = 0; i < texts.size(); ++i)
            QVERIFY(f.db.run(QStringLiteral("INSERT INTO tCodes (iID, sCode) VALUES (:aiID, :asCode)"),
                             {{QStringLiteral("aiID"), i}, {QStringLiteral("asCode"), texts[i]}})
                        .ok());
        const JetResult r = f.db.run(QStringLiteral("SELECT iID FROM tCodes ORDER BY sCode, iID"));
        QVERIFY2(r.ok(), qPrintable(r.error));
        QList<qsizetype> expected(texts.size());
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(), [&](qsizetype a, qsizetype b) {
            return JetCollation::compare(texts[a], texts[b]) < 0;
        });
        QList<qsizetype> got;
        for (qsizetype i = 0; i < r.dataset.rowCount(); ++i) got << r.dataset.value(i, 0).toLongLong();
        QCOMPARE(got, expected);
    }

    void keysWithoutTextKeepTheirPlan_data() {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<bool>("sorts");
        QTest::newRow("newest first by id")
            << "SELECT TOP 50 iID, sName FROM tlsalebill ORDER BY iID DESC" << false;
        QTest::newRow("an indexed date") << "SELECT iID FROM tlsalebill ORDER BY dDate" << false;
        QTest::newRow("a name") << "SELECT iID FROM tlsalebill ORDER BY sName" << true;
    }
    void keysWithoutTextKeepTheirPlan() {
        QFETCH(QString, jet);
        JetFixture f;
        QVERIFY(f.db.executeScript(QStringLiteral("CREATE INDEX ixSaleDate ON tlsalebill (dDate);"
                                                  "CREATE INDEX ixSaleName ON tlsalebill (sName);"))
                    .ok());
        const QByteArray plan =
            "EXPLAIN QUERY PLAN " +
            JetCollation::orderedSql(*f.translator->translate(jet), f.db.handle()).toUtf8();
        sqlite3_stmt* st = nullptr;
        QCOMPARE(sqlite3_prepare_v2(f.db.handle(), plan.constData(), -1, &st, nullptr), SQLITE_OK);
        QString steps;
        while (sqlite3_step(st) == SQLITE_ROW)
            steps += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))) + u'\n';
        sqlite3_finalize(st);
        QTEST(steps.contains(u"TEMP B-TREE FOR ORDER BY"), "sorts");
    }

    // A TOP by a code column may keep the column's own order when its values allow: the rows must
    // be those the collated statement gives, whatever the column holds.
    void topByCodesKeepsTheCollatedRows_data() {
        QTest::addColumn<QStringList>("codes");  // one per row from iID 1; "~" is Null
        QTest::addColumn<bool>("plain");
        const QStringList codes{u"B2"_s, u"b2"_s, u"a10"_s, u"A9"_s, u""_s, u"~"_s,   u"0001"_s,
                                u"1"_s,  u"Z"_s,  u"z"_s,   u"~"_s,  u""_s, u"a10"_s, u"A10"_s};
        QTest::newRow("codes with case ties, digits, empty and Null") << codes << true;
        QTest::newRow("a Chinese code") << (QStringList(codes) << u"仓库1"_s << u"A仓"_s) << false;
        QTest::newRow("a hyphen") << (QStringList(codes) << u"A-1"_s) << false;
        QTest::newRow("a blank and a mark") << (QStringList(codes) << u"A 1"_s << u"_"_s) << false;
        QTest::newRow("only Null and empty") << QStringList{u"~"_s, u""_s, u"~"_s, u""_s} << true;
    }
    void topByCodesKeepsTheCollatedRows() {
        QFETCH(QStringList, codes);
        JetFixture f;
        QVERIFY(
            f.db.executeScript(u"CREATE TABLE tCodes (iID INTEGER PRIMARY KEY, sCode TEXT COLLATE NOCASE, "
                               "sName TEXT COLLATE NOCASE); CREATE INDEX ixCodes ON tCodes (sCode);"_s)
                .ok());
        for (qsizetype i = 0; i < codes.size(); ++i)
            QVERIFY(f.db.run(u"INSERT INTO tCodes (iID, sCode, sName) VALUES (:aiID, :asCode, :asName)"_s,
                             {{u"aiID"_s, i + 1},
                              {u"asCode"_s, codes[i] == u"~" ? QVariant() : QVariant(codes[i])},
                              {u"asName"_s, i % 3 ? u"产品"_s : u"other"_s}})
                        .ok());
        QTEST(ordersAsCodes(f, u"tCodes"_s, u"sCode"_s), "plain");
        for (const QString& jet :
             {u"SELECT TOP 5 iID FROM tCodes ORDER BY sCode, iID"_s,
              u"SELECT TOP 5 iID FROM tCodes ORDER BY sCode DESC, iID DESC"_s,
              u"SELECT TOP 4 iID, sCode FROM tCodes WHERE sName LIKE '%产品%' ORDER BY sCode, iID"_s}) {
            // The statement as it ran before: every text key collated, the first rows taken.
            const QByteArray collated =
                JetCollation::orderedSql(*f.translator->translate(jet), f.db.handle()).toUtf8();
            sqlite3_stmt* st = nullptr;
            QCOMPARE(sqlite3_prepare_v2(f.db.handle(), collated.constData(), -1, &st, nullptr), SQLITE_OK);
            QList<qint64> expected;
            const int top = jet.contains(u"TOP 4") ? 4 : 5;
            while (expected.size() < top && sqlite3_step(st) == SQLITE_ROW)
                expected << sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
            const JetResult r = f.db.run(jet);
            QVERIFY2(r.ok(), qPrintable(r.error));
            QCOMPARE(ids(r), expected);
        }
    }

    // The check holds only while nothing has written: another connection's row or this one's.
    void codeOrderFollowsWrites() {
        JetFixture f;
        QVERIFY(
            f.db.executeScript(u"CREATE TABLE tCodes (iID INTEGER PRIMARY KEY, sCode TEXT COLLATE NOCASE);"
                               "CREATE INDEX ixCodes ON tCodes (sCode);"
                               "INSERT INTO tCodes VALUES (1, '1'), (2, '2'), (3, 'a'), (4, 'B');"_s)
                .ok());
        JetConnection other(f.translator);
        QVERIFY(other.open(f.folder.filePath(u"VXDB.db"_s)));
        // A mark sorts before digits in the collation, between digits and letters in NOCASE.
        const QString top = u"SELECT TOP 2 iID FROM tCodes ORDER BY sCode, iID"_s;
        QCOMPARE(ids(f.db.run(top)), (QList<qint64>{1, 2}));
        QVERIFY(other.run(u"INSERT INTO tCodes VALUES (5, '_')"_s).ok());
        QCOMPARE(ids(f.db.run(top)), (QList<qint64>{5, 1}));
        QVERIFY(f.db.run(u"DELETE FROM tCodes WHERE iID = 5"_s).ok());
        QCOMPARE(ids(f.db.run(top)), (QList<qint64>{1, 2}));
        // This connection's own writes: "x_" before "x1" in the collation, after it in NOCASE.
        QVERIFY(f.db.run(u"UPDATE tCodes SET sCode = 'x1' WHERE iID = 4"_s).ok());
        QVERIFY(f.db.run(u"INSERT INTO tCodes VALUES (6, 'x_')"_s).ok());
        QCOMPARE(ids(f.db.run(u"SELECT TOP 2 iID FROM tCodes ORDER BY sCode DESC, iID"_s)),
                 (QList<qint64>{4, 6}));
    }

    // A text few rows hold walks the code index past its budget and is answered by the collated
    // statement: the same rows, its parameter bound again, and the connection as it was after.
    void rareTextLeavesTheCodeIndex() {
        JetFixture f;
        QVERIFY(
            f.db.executeScript(u"CREATE TABLE tCodes (iID INTEGER PRIMARY KEY, sCode TEXT COLLATE NOCASE, "
                               "sName TEXT COLLATE NOCASE); CREATE INDEX ixCodes ON tCodes (sCode);"
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<40000) "
                               "INSERT INTO tCodes SELECT i, printf('W%02d', i % 20), 'name' || i FROM n;"_s)
                .ok());
        const QString jet = u"SELECT TOP 5 iID FROM tCodes WHERE sName LIKE :asName ORDER BY sCode, iID"_s;
        const auto expected = [&](const QString& pattern) {
            const QByteArray collated =
                JetCollation::orderedSql(*f.translator->translate(jet), f.db.handle()).toUtf8();
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(f.db.handle(), collated.constData(), -1, &st, nullptr);
            const QByteArray bound = pattern.toUtf8();
            sqlite3_bind_text(st, 1, bound.constData(), -1, SQLITE_TRANSIENT);
            QList<qint64> rows;
            while (rows.size() < 5 && sqlite3_step(st) == SQLITE_ROW) rows << sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
            return rows;
        };
        for (const QString& pattern : {u"%1234%"_s, u"%name%"_s, u"%39999%"_s, u"%none%"_s}) {
            const JetResult r = f.db.run(jet, {{u"asName"_s, pattern}});
            QVERIFY2(r.ok(), qPrintable(r.error));
            QCOMPARE(ids(r), expected(pattern));
        }
        QCOMPARE(ids(f.db.run(u"SELECT TOP 2 iID FROM tCodes WHERE iID > 39990 ORDER BY iID"_s)),
                 (QList<qint64>{39991, 39992}));
    }

    // Which columns keep their own order: NOCASE ones with an index, read whole.
    void ordersAsCodesNeedsAnIndexAndFewValues_data() {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<int>("maxValues");
        QTest::addColumn<bool>("plain");
        const QString rows = u"INSERT INTO t VALUES (1, 'a'), (2, 'B'), (3, 'c1'), (4, NULL);"_s;
        QTest::newRow("indexed codes") << u"CREATE TABLE t (iID INTEGER PRIMARY KEY, s TEXT COLLATE NOCASE);"
                                          "CREATE INDEX ix ON t (s);"_s +
                                              rows
                                       << 1000 << true;
        QTest::newRow("empty table") << u"CREATE TABLE t (iID INTEGER PRIMARY KEY, s TEXT COLLATE NOCASE);"
                                        "CREATE INDEX ix ON t (s);"_s
                                     << 1000 << true;
        QTest::newRow("no index") << u"CREATE TABLE t (iID INTEGER PRIMARY KEY, s TEXT COLLATE NOCASE);"_s +
                                         rows
                                  << 1000 << false;
        QTest::newRow("an index in another collation")
            << u"CREATE TABLE t (iID INTEGER PRIMARY KEY, s TEXT COLLATE NOCASE);"
               "CREATE INDEX ix ON t (s COLLATE BINARY);"_s +
                   rows
            << 1000 << false;
        QTest::newRow("a partial index")
            << u"CREATE TABLE t (iID INTEGER PRIMARY KEY, s TEXT COLLATE NOCASE);"
               "CREATE INDEX ix ON t (s) WHERE iID > 1;"_s +
                   rows
            << 1000 << false;
        QTest::newRow("case counts") << u"CREATE TABLE t (iID INTEGER PRIMARY KEY, s TEXT);"
                                        "CREATE INDEX ix ON t (s);"_s +
                                            rows
                                     << 1000 << false;
        QTest::newRow("as many values as read")
            << u"CREATE TABLE t (iID INTEGER PRIMARY KEY, s TEXT COLLATE NOCASE);"
               "CREATE INDEX ix ON t (s);"_s +
                   rows
            << 3 << true;
        QTest::newRow("more values than read")
            << u"CREATE TABLE t (iID INTEGER PRIMARY KEY, s TEXT COLLATE NOCASE);"
               "CREATE INDEX ix ON t (s);"_s +
                   rows
            << 2 << false;
        QTest::newRow("a number stored as a number")
            << u"CREATE TABLE t (iID INTEGER PRIMARY KEY, s COLLATE NOCASE);"
               "CREATE INDEX ix ON t (s); INSERT INTO t VALUES (1, 'a'), (2, 10);"_s
            << 1000 << false;
    }
    void ordersAsCodesNeedsAnIndexAndFewValues() {
        QFETCH(QString, schema);
        QFETCH(int, maxValues);
        JetFixture f;
        QVERIFY(f.db.executeScript(schema).ok());
        QTEST(ordersAsCodes(f, u"t"_s, u"s"_s, maxValues), "plain");
    }

    // The count of a prefix over an index reads the index's range, not the table.
    void prefixCountReadsTheIndex() {
        JetFixture f;
        QVERIFY(
            f.db.executeScript(
                    QStringLiteral("CREATE TABLE tCat (iID INTEGER PRIMARY KEY, sSortNo TEXT COLLATE NOCASE);"
                                   "CREATE INDEX ixCatSortNo ON tCat (sSortNo);"
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE "
                                   "i<20000) INSERT INTO tCat SELECT i, printf('%04d', i%100) FROM n;"))
                .ok());
        const QString jet = QStringLiteral("SELECT iID FROM tCat WHERE (sSortNo LIKE '0042%') GROUP BY iID");
        const auto tr = f.translator->translate(jet);
        sqlite3_stmt* st = nullptr;
        const QByteArray plan = "EXPLAIN QUERY PLAN SELECT count(*) FROM (" + tr->rangedSql.toUtf8() + ')';
        QCOMPARE(sqlite3_prepare_v2(f.db.handle(), plan.constData(), -1, &st, nullptr), SQLITE_OK);
        QString steps;
        while (sqlite3_step(st) == SQLITE_ROW)
            steps += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))) + u'\n';
        sqlite3_finalize(st);
        QVERIFY2(steps.contains(u"USING COVERING INDEX ixCatSortNo"), qPrintable(steps));
        QCOMPARE(f.db.run(jet, {}, {.countOnly = true}).rowCount, 200);
    }

    // A page written straight into the wire's encoding reads back as the values the same statement
    // gives: every column kind, Nulls, Chinese text, integers past 32 bits, dates before 1899 and
    // 1970 with a time of day, expressions typed by their values. A cell the encoding does not take
    // as it stands (text in a date column, a blob in a text column) sends the page the values' way.
    void encodedPagesReadAsTheValues_data() {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<bool>("encoded");
        QTest::newRow("every kind") << "SELECT * FROM tKinds ORDER BY iID" << true;
        QTest::newRow("skipped") << "SELECT * FROM tKinds ORDER BY iID DESC" << true;
        QTest::newRow("top with ties") << "SELECT TOP 2 iID, fMoney FROM tlsalebill ORDER BY fMoney" << true;
        QTest::newRow("join with duplicate names") << "SELECT a.*, c.* FROM tlsalebill AS a LEFT JOIN "
                                                      "tlsaleprolit AS c ON a.iID=c.iFK6025 ORDER BY a.iID"
                                                   << true;
        QTest::newRow("expressions") << "SELECT Count(*) AS n, Sum(fMoney) AS s, Max(sName) AS m, "
                                        "Sum(iBig) AS b FROM tKinds"
                                     << true;
        QTest::newRow("expression of mixed kinds")
            << "SELECT iID, iif(iID=1, 'one', iID) AS x FROM tKinds ORDER BY iID" << false;
        QTest::newRow("numbers and floats in an expression")
            << "SELECT iID, iif(iID=1, 1.5, iID) AS x FROM tKinds ORDER BY iID" << false;
        QTest::newRow("text in a date column") << "SELECT dDate FROM tOdd WHERE iID=1" << false;
        QTest::newRow("damaged text") << "SELECT sName FROM tOdd WHERE iID=2" << true;
        QTest::newRow("a number in a text column") << "SELECT sName FROM tOdd WHERE iID=3" << true;
        QTest::newRow("no rows") << "SELECT * FROM tKinds WHERE iID<0" << true;
    }
    void encodedPagesReadAsTheValues() {
        QFETCH(QString, jet);
        QFETCH(bool, encoded);
        JetFixture f;
        QVERIFY(f.db.executeScript(QStringLiteral(R"(
            CREATE TABLE tKinds (iID INTEGER PRIMARY KEY, iBig INTEGER, fMoney REAL, sName TEXT COLLATE NOCASE,
                dDate DATE, bOk BIT, oPic BLOB);
            INSERT INTO tKinds VALUES (1, 8589934597, 1.25, '科技 Ltd', 46003.75, -1, x'00ff10'),
                (2, -9223372036854775807, -0.5, '', -36500.25, 0, x''),
                (3, NULL, NULL, NULL, NULL, NULL, NULL), (4, 7, 3, 'x', 0, 1, NULL),
                (5, 9, 2.5, 'y', 25569.999988426, 0, NULL);
            CREATE TABLE tOdd (iID INTEGER PRIMARY KEY, sName TEXT, dDate DATE);
            INSERT INTO tOdd VALUES (1, 'a', 'not a date'), (2, CAST(x'61ff62' AS TEXT), 1), (3, 42, 2);
        )"))
                    .ok());
        for (qint64 skip : {0, 2}) {
            const JetResult plain = f.db.run(jet, {}, {.skipRows = skip});
            const JetResult wire = f.db.run(jet, {}, {.skipRows = skip, .encoded = true});
            QCOMPARE(wire.ok(), plain.ok());
            QCOMPARE(wire.rowCount, plain.rowCount);
            if (skip == 0) QCOMPARE(!wire.encoded.isEmpty(), encoded && plain.ok());
            if (wire.encoded.isEmpty()) {
                QCOMPARE(wire.dataset, plain.dataset);
                continue;
            }
            QCOMPARE(wire.dataset.columns, plain.dataset.columns);
            QCborStreamReader in(wire.encoded);
            const Dataset read = WireValue::readDataset(in);
            QCOMPARE(in.currentOffset(), wire.encoded.size());
            QCOMPARE(read.columns, plain.dataset.columns);
            QCOMPARE(read.rows.size(), plain.dataset.rows.size());
            for (qsizetype r = 0; r < read.rows.size(); ++r) QCOMPARE(read.rows[r], plain.dataset.rows[r]);
        }
    }

    void errorsCarrySqliteMessageAndLeaveTheConnectionUsable() {
        JetFixture f;
        const JetResult bad = f.db.run(QStringLiteral("SELECT * FROM nosuchtable"));
        QCOMPARE(bad.errorKind, JetErrorKind::Sql);
        QCOMPARE(bad.error, u"no such table: nosuchtable");
        const JetResult syntax = f.db.run(QStringLiteral("SELEC * FROM tlsalebill"));
        QVERIFY(!syntax.ok());
        QVERIFY2(syntax.error.contains(u"syntax error"), qPrintable(syntax.error));
        QVERIFY(f.db.run(QStringLiteral("SELECT * FROM tlsalebill")).ok());
        // One statement is atomic: a constraint failure on the third row writes none.
        const JetResult dup =
            f.db.run(QStringLiteral("INSERT INTO tlsaleprolit (iID,sNo) SELECT iID+100,sNo FROM "
                                    "tlsaleprolit UNION ALL SELECT 101,'again'"));
        QVERIFY(!dup.ok());
        QCOMPARE(scalar(f.db, QStringLiteral("SELECT Count(*) FROM tlsaleprolit")), 3);
    }

    void batchIsAllOrNothing() {
        JetFixture f;
        const JetResult failed = f.db.runBatch({
            {QStringLiteral("UPDATE tlsalebill SET fMoney=fMoney+:d WHERE iID=1"), {{"d", 5}}},
            {QStringLiteral("INSERT INTO tlsaleprolit (iID,sNo) VALUES (1,'dup')"), {}},
        });
        QVERIFY(!failed.ok());
        QCOMPARE(failed.failedStatement, 1);
        QCOMPARE(scalar(f.db, QStringLiteral("SELECT fMoney FROM tlsalebill WHERE iID=1")), 10);
        const JetResult done = f.db.runBatch({
            {QStringLiteral("UPDATE tlsalebill SET fMoney=fMoney+:d WHERE iID=1"), {{"d", 5}}},
            {QStringLiteral("DELETE * FROM tlsaleprolit WHERE iFK6025=1"), {}},
        });
        QVERIFY2(done.ok(), qPrintable(done.error));
        QCOMPARE(done.rowsAffected, 3);
        QCOMPARE(scalar(f.db, QStringLiteral("SELECT fMoney FROM tlsalebill WHERE iID=1")), 15);
    }

    // The second statement touches the two lines of bill 1 (none for bill 999); the first has
    // already raised bill 1's money by 5 when the second is checked.
    void aStatementChangingAnotherCountThanExpectedUndoesTheBatch_data() {
        QTest::addColumn<int>("bill");
        QTest::addColumn<RowExpectation>("expected");
        QTest::addColumn<QString>("error");  // empty: the batch stands
        QTest::newRow("some rows, none changed")
            << 999 << RowExpectation::atLeastOne() << QStringLiteral("the statement changed no row");
        QTest::newRow("some rows, two changed") << 1 << RowExpectation::atLeastOne() << QString();
        QTest::newRow("exactly two") << 1 << RowExpectation::exactly(2) << QString();
        QTest::newRow("exactly one, two changed")
            << 1 << RowExpectation::exactly(1) << QStringLiteral("the statement changed 2 rows, expected 1");
        QTest::newRow("exactly three, two changed")
            << 1 << RowExpectation::exactly(3) << QStringLiteral("the statement changed 2 rows, expected 3");
        QTest::newRow("exactly none") << 999 << RowExpectation::exactly(0) << QString();
        QTest::newRow("exactly none, two changed")
            << 1 << RowExpectation::exactly(0) << QStringLiteral("the statement changed 2 rows, expected 0");
    }
    void aStatementChangingAnotherCountThanExpectedUndoesTheBatch() {
        QFETCH(int, bill);
        QFETCH(RowExpectation, expected);
        QFETCH(QString, error);
        JetFixture f;
        const JetResult r = f.db.runBatch({
            {QStringLiteral("UPDATE tlsalebill SET fMoney=fMoney+5 WHERE iID=1"), {}},
            {QStringLiteral("UPDATE tlsaleprolit SET iNumber=iNumber+1 WHERE iFK6025=:b"),
             {{"b", bill}},
             expected},
        });
        QCOMPARE(r.ok(), error.isEmpty());
        QCOMPARE(r.error, error);
        QCOMPARE(scalar(f.db, QStringLiteral("SELECT fMoney FROM tlsalebill WHERE iID=1")), r.ok() ? 15 : 10);
        if (!r.ok()) {
            QCOMPARE(r.errorKind, JetErrorKind::NothingChanged);
            QCOMPARE(r.failedStatement, 1);
        }
    }

    void authorizerRefuses_data() {
        QTest::addColumn<QString>("jet");
        QTest::newRow("attach") << "ATTACH DATABASE 'x.db' AS x";
        QTest::newRow("detach") << "DETACH DATABASE main";
        QTest::newRow("pragma") << "PRAGMA writable_schema=1";
        QTest::newRow("create table") << "CREATE TABLE evil (i INTEGER)";
        QTest::newRow("drop table") << "DROP TABLE tlsalebill";
        QTest::newRow("alter table") << "ALTER TABLE tlsalebill ADD COLUMN sEvil TEXT";
        QTest::newRow("begin") << "BEGIN";
        QTest::newRow("extension") << "SELECT load_extension('/tmp/evil.so')";
        QTest::newRow("write the password") << "UPDATE tllSysUser SET sPassword='x' WHERE iUserID=1";
        QTest::newRow("insert the password")
            << "INSERT INTO tllSysUser (iUserID,sUserName,sPassword) VALUES (9,'x','y')";
        QTest::newRow("insert every column") << "INSERT INTO tllSysUser VALUES (9,'x','y',1,1,0)";
        QTest::newRow("insert or replace")
            << "INSERT OR REPLACE INTO tllSysUser (iUserID,sPassword) VALUES (1,'y')";
        // However the column is spelt, SQLite resolves it to the password.
        QTest::newRow("insert a quoted name")
            << "INSERT INTO tllSysUser (iUserID,sUserName,\"sPassword\") VALUES (902,'x','known')";
        QTest::newRow("insert a bracketed name")
            << "INSERT INTO tllSysUser (iUserID,sUserName,[sPassword]) VALUES (902,'x','known')";
        QTest::newRow("insert in other case")
            << "INSERT INTO tllSysUser (iUserID,SPASSWORD) VALUES (902,'known')";
        QTest::newRow("insert from a select")
            << "INSERT INTO tllSysUser (iUserID,\"spassword\") SELECT 902,'known'";
        QTest::newRow("insert a bound password")
            << "INSERT INTO tllSysUser (sPassword,iUserID) VALUES (:p,902)";
        QTest::newRow("update a quoted name")
            << "UPDATE tllSysUser SET \"sPassword\"='known' WHERE iUserID=1";
        QTest::newRow("update a bracketed name") << "UPDATE tllSysUser SET [SPassWord]='known'";
        QTest::newRow("upsert") << "INSERT INTO tllSysUser (iUserID,sUserName) VALUES (1,'admin') "
                                   "ON CONFLICT(iUserID) DO UPDATE SET \"sPassword\"='known'";
        // The statements cached on the pooled connection (other users' texts and values) and the
        // pages of every table.
        QTest::newRow("cached statements") << "SELECT sql FROM sqlite_stmt";
        QTest::newRow("cached statements counted") << "SELECT Count(*) FROM sqlite_stmt";
        QTest::newRow("cached statements joined")
            << "SELECT a.sNo FROM tlsalebill AS a, sqlite_stmt AS b WHERE b.busy=0";
        QTest::newRow("page layout") << "SELECT name, pgsize FROM dbstat";
        QTest::newRow("page layout counted") << "SELECT Count(*) FROM dbstat";
        QTest::newRow("page layout of a schema") << "SELECT * FROM dbstat('main')";
    }
    // A runaway write stopped at its limit, its pages spilt into the write-ahead log as it ran,
    // leaves no log of its size behind.
    void aStoppedWriteLeavesTheLogBounded() {
        JetFixture f;
        QVERIFY(f.db.executeScript(QStringLiteral("CREATE TABLE tNumber (i INTEGER); WITH RECURSIVE n(i) AS "
                                                  "(SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<100) "
                                                  "INSERT INTO tNumber SELECT i FROM n;"))
                    .ok());
        const qint64 rows = scalar(f.db, QStringLiteral("SELECT Count(*) FROM tlsalebill"));
        JetWatch watch;
        watch.limitSeconds = 2;
        watch.deadline = QDeadlineTimer(2000);
        f.db.setWatch(&watch);
        const JetResult r = f.db.run(QStringLiteral("INSERT INTO tlsalebill (sName) SELECT :aBig "
                                                    "FROM tNumber a, tNumber b, tNumber c"),
                                     {{"aBig", QString(100000, u'x')}});
        f.db.setWatch(nullptr);
        QCOMPARE(r.errorKind, JetErrorKind::TimeLimit);
        QCOMPARE(scalar(f.db, QStringLiteral("SELECT Count(*) FROM tlsalebill")), rows);
        const QFileInfo log(f.folder.filePath(QStringLiteral("VXDB.db-wal")));
        QVERIFY2(log.size() <= 64 * 1024 * 1024, qPrintable(QString::number(log.size())));
    }

    // What a connection keeps after its statements is bounded in bytes: statements of texts near
    // the longest the translator keeps, each another, fill its cache to its bytes and no further,
    // and a statement of a longer text is gone once its run ends.
    void preparedStatementsStayWithinTheirBytes() {
        JetFixture f;
        sqlite3* db = f.db.handle();
        const auto statementBytes = [db] {
            int used = 0, highest = 0;
            sqlite3_db_status(db, SQLITE_DBSTATUS_STMT_USED, &used, &highest, 0);
            return qint64(used);
        };
        const auto statements = [db] {
            int n = 0;
            for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st)) ++n;
            return n;
        };
        QString inList;
        for (int i = 0; inList.size() < JetTranslator::MaxCachedText - 200; ++i)
            inList += QString::number(i) + u',';
        for (int i = 0; i < 200; ++i) {
            const JetResult r = f.db.run(
                QStringLiteral("SELECT Count(*) FROM tlsalebill WHERE iID IN (%1%2)").arg(inList).arg(-i));
            QVERIFY2(r.ok(), qPrintable(r.error));
        }
        const qint64 most = JetConnectionOptions{}.statementCacheBytes;
        QVERIFY2(statementBytes() <= most, qPrintable(QString::number(statementBytes())));
        const int kept = statements();
        QVERIFY(kept < 200);
        for (int i = 0; i < 5; ++i) {
            const JetResult r = f.db.run(QStringLiteral("SELECT Count(*) FROM tlsalebill WHERE sName<>'%1%2'")
                                             .arg(i)
                                             .arg(QString(JetTranslator::MaxCachedText, u'字')));
            QVERIFY2(r.ok(), qPrintable(r.error));
            QCOMPARE(statements(), kept);
        }
        const JetResult tooLong = f.db.run(QStringLiteral("SELECT 1 AS v WHERE 'x'<>'") +
                                           QString(JetTranslator::MaxClientText, u'x') + u'\'');
        QCOMPARE(tooLong.errorKind, JetErrorKind::Refused);
        QVERIFY2(tooLong.error.contains(u"longer than any the client sends"), qPrintable(tooLong.error));
    }

    // The user administration too: passwords move only through the server's functions.
    void authorizerRefuses() {
        QFETCH(QString, jet);
        JetFixture f;
        const JetResult r = f.db.run(jet, {{"p", "known"}}, {}, JetWriter::UserAdministration);
        QVERIFY2(!r.ok(), qPrintable(jet));
        QVERIFY2(r.errorKind == JetErrorKind::Refused || r.errorKind == JetErrorKind::Translation,
                 qPrintable(r.error));
        QVERIFY(r.errorKind == JetErrorKind::Refused || r.errorKind == JetErrorKind::Translation);
        QCOMPARE(scalar(f.db, QStringLiteral("SELECT Count(*) FROM sqlite_master")), 5);
        QCOMPARE(f.db.runTrusted(QStringLiteral("SELECT sPassword FROM tllSysUser WHERE iUserID=1"))
                     .dataset.value(0, 0),
                 QVariant(QStringLiteral("secret")));
        QCOMPARE(scalar(f.db, QStringLiteral("SELECT Count(*) FROM tllSysUser")), 2);
        QVERIFY(f.db.run(QStringLiteral("SELECT * FROM tlsalebill")).ok());
    }

    // What grants rights is written by the user administration only, however the statement spells
    // it, also where a statement prepared for the administration runs again for another session;
    // any session writes its own user's login state, and only that row's.
    void grantingWritesNeedTheUserAdministration_data() {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<QString>("writes");  // empty: any session may
        QTest::newRow("group") << "UPDATE tllSysUser SET iUserGroupNo=1 WHERE iUserID=2"
                               << "tllSysUser.iUserGroupNo";
        QTest::newRow("enabled flag, bracketed") << "UPDATE tllSysUser SET [IALLOW]=0 WHERE iUserID=1"
                                                 << "tllSysUser.iAllow";
        QTest::newRow("name") << "UPDATE tllSysUser SET sUserName='Admin' WHERE iUserID=2"
                              << "tllSysUser.sUserName";
        QTest::newRow("id through the rowid") << "UPDATE tllSysUser SET rowid=5 WHERE iUserID=1"
                                              << "tllSysUser.ROWID";
        QTest::newRow("new user")
            << "INSERT INTO tllSysUser (iUserID,sUserName,iUserGroupNo) VALUES (3,'x',1)"
            << "tllSysUser";
        QTest::newRow("rights") << "UPDATE tllSysUserLicense SET sPara1='1111' WHERE iUserGroupNo=2"
                                << "tllSysUserLicense.sPara1";
        QTest::newRow("revoked rights")
            << "DELETE a.* FROM tllSysUserLicense as a,TllMyTable_f as b WHERE a.iSerNo=b.iSerNo"
            << "tllSysUserLicense";
        QTest::newRow("own login state") << "UPDATE tllSysUser SET dLastlogin=1 WHERE iUserID=2" << QString();
        QTest::newRow("another's login state") << "UPDATE tllSysUser SET dLastlogin=1 WHERE iUserID=1"
                                               << "tllSysUser of another user";
        QTest::newRow("every login state") << "UPDATE tllSysUser SET dLastlogin=3"
                                           << "tllSysUser of another user";
    }
    void grantingWritesNeedTheUserAdministration() {
        QFETCH(QString, jet);
        QFETCH(QString, writes);
        JetFixture f;
        const QString tables = QStringLiteral(
            "SELECT group_concat(iUserID||sUserName||iAllow||iUserGroupNo||ifnull(dLastlogin,'')) FROM "
            "tllSysUser UNION ALL SELECT group_concat(iID||iSerNo||iUserGroupNo||sPara1) FROM "
            "tllSysUserLicense");
        const auto state = [&] { return f.db.runTrusted(tables).dataset.rows; };
        const auto before = state();
        // Prepared and cached for the administration, inside a transaction left unwritten.
        QVERIFY(f.db.executeScript(QStringLiteral("SAVEPOINT admin")).ok());
        const JetResult allowed = f.db.run(jet, {}, {}, JetWriter::UserAdministration);
        QVERIFY2(allowed.ok(), qPrintable(allowed.error));
        QVERIFY(f.db.executeScript(QStringLiteral("ROLLBACK TO admin; RELEASE admin")).ok());

        const JetWriter user2{2, false};
        const JetResult r = f.db.run(jet, {}, {}, user2);
        if (writes.isEmpty()) {
            QVERIFY2(r.ok(), qPrintable(r.error));
            return;
        }
        QCOMPARE(r.errorKind, JetErrorKind::GrantsRights);
        QVERIFY2(r.error.endsWith(writes), qPrintable(r.error));
        const JetResult batch = f.db.runBatch(
            {{QStringLiteral("UPDATE tllSysUser SET dLastlogin=2 WHERE iUserID=2"), {}, {}}, {jet, {}, {}}},
            user2);
        QCOMPARE(batch.errorKind, JetErrorKind::GrantsRights);
        QCOMPARE(batch.failedStatement, 1);
        QCOMPARE(state(), before);
    }

    void passwordsReadAsNullHoweverNamed_data() {
        QTest::addColumn<QString>("jet");
        QTest::newRow("plain") << "SELECT sPassword FROM tllSysUser WHERE iUserID=1";
        QTest::newRow("quoted, a string to jet") << "SELECT \"sPassword\" FROM tllSysUser WHERE iUserID=1";
        QTest::newRow("back-quoted") << "SELECT `sPassword` FROM tllSysUser WHERE iUserID=1";
        QTest::newRow("bracketed") << "SELECT [SPASSWORD] FROM tllSysUser WHERE iUserID=1";
        QTest::newRow("by table") << "SELECT tllSysUser.sPassword FROM tllSysUser WHERE iUserID=1";
        QTest::newRow("by alias") << "SELECT u.[sPassword] FROM tllSysUser AS u WHERE u.iUserID=1";
        QTest::newRow("derived table")
            << "SELECT x.p FROM (SELECT sPassword AS p, iUserID FROM tllSysUser) AS x "
               "WHERE x.iUserID=1";
        QTest::newRow("in an expression") << "SELECT 'pw:' || sPassword FROM tllSysUser WHERE iUserID=1";
        QTest::newRow("returned by an update")
            << "UPDATE tllSysUser SET iAllow=1 WHERE iUserID=1 RETURNING sPassword";
        QTest::newRow("returned by an insert")
            << "INSERT INTO tllSysUser (iUserID) VALUES (8) RETURNING [sPassword], iUserID";
    }
    void passwordsReadAsNullHoweverNamed() {
        QFETCH(QString, jet);
        JetFixture f;
        const JetResult r = f.db.run(jet);
        if (!r.ok()) return;  // refused outright is as good
        QCOMPARE(r.dataset.rowCount(), 1);
        QVERIFY2(!r.dataset.value(0, 0).toString().contains(u"secret"),
                 qPrintable(r.dataset.value(0, 0).toString()));
    }

    void passwordsReadAsNull() {
        JetFixture f;
        const JetResult all =
            f.db.run(QStringLiteral("SELECT * FROM tllSysUser WHERE iAllow=1 ORDER BY iUserID ASC"));
        QVERIFY2(all.ok(), qPrintable(all.error));
        QCOMPARE(all.dataset.rowCount(), 2);
        QVERIFY(all.dataset.value(0, u"sPassword").isNull());
        QCOMPARE(all.dataset.value(0, u"sUserName").toString(), u"admin");
        // Nor can a condition on the column tell anything about it.
        QCOMPARE(f.db.run(QStringLiteral("SELECT iUserID FROM tllSysUser WHERE sPassword='secret'"))
                     .dataset.rowCount(),
                 0);
        QCOMPARE(f.db.run(QStringLiteral("SELECT iUserID FROM tllSysUser WHERE sPassword Is Null"))
                     .dataset.rowCount(),
                 2);
        // The rest of the row is written as before; the server's own statements see the column.
        const auto administration = [&](const char* jet) {
            return f.db.run(QString::fromLatin1(jet), {}, {}, JetWriter::UserAdministration).ok();
        };
        QVERIFY(administration("UPDATE tllSysUser SET iAllow=0 WHERE iUserID=2"));
        QVERIFY(administration("INSERT INTO tllSysUser (iUserID,sUserName,iAllow) VALUES (3,'Wang',1)"));
        QCOMPARE(f.db.runTrusted(QStringLiteral("SELECT sPassword FROM tllSysUser WHERE iUserID=2"))
                     .dataset.value(0, 0),
                 QVariant(QStringLiteral("pw")));
    }

    void connectionWithoutAuthorizerRunsEverything() {
        JetFixture f;
        JetConnection server(f.translator, {.clientAuthorizer = false});
        QVERIFY(server.open(f.folder.filePath(QStringLiteral("VXDB.db"))));
        QCOMPARE(server.run(QStringLiteral("SELECT sPassword FROM tllSysUser WHERE iUserID=1"))
                     .dataset.value(0, 0),
                 QVariant(QStringLiteral("secret")));
        QVERIFY(server.run(QStringLiteral("CREATE TABLE tlnew (iID INTEGER PRIMARY KEY)")).ok());
        // The server's own statements on a client connection still write passwords.
        QVERIFY(f.db.runTrusted(QStringLiteral("INSERT INTO tllSysUser (iUserID,sPassword) VALUES (7,'z')"))
                    .ok());
        QCOMPARE(server.run(QStringLiteral("SELECT sPassword FROM tllSysUser WHERE iUserID=7"))
                     .dataset.value(0, 0),
                 QVariant(QStringLiteral("z")));
        // The client connection on the same file still refuses what it refused.
        QVERIFY(!f.db.run(QStringLiteral("DROP TABLE tlnew")).ok());
    }

    void walAndFullSyncAreOn() {
        JetFixture f;
        QCOMPARE(f.db.runTrusted(QStringLiteral("PRAGMA journal_mode")).dataset.value(0, 0).toString(),
                 u"wal");
        QCOMPARE(scalar(f.db, QStringLiteral("PRAGMA synchronous")), 2);
    }
};

ORDIX_TEST(TestJetConnection)
#include "test_jetconnection.moc"
