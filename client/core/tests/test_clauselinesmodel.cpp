// The clause lines of a contract without a server: numbering by place, deletes that do not
// renumber, the last grid row, and the date texts clauses keep.
#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QTest>

#include "lines/clauselinesmodel.h"
#include "testregistry.h"

using lines::ClauseLine;
using lines::ClauseLinesModel;

class TestClauseLinesModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two stored clauses, then two picked: the picked ones are unwritten and numbered by their
    // place; a delete moves the rows below up with their numbers, and the next pick takes the
    // number of its own place.
    void picksAreNumberedByPlaceAndDeletesDoNotRenumber() {
        ClauseLinesModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(m.lastGridRow(), 3);
        ClauseLine stored;
        stored.id = 41;
        stored.rowNo = 1;
        stored.memo = QStringLiteral("甲方付款");
        ClauseLine second = stored;
        second.id = 42;
        second.rowNo = 2;
        m.setRows({stored, second});
        QCOMPARE(m.lastGridRow(), 5);

        ClauseLine picked;
        picked.id = 99;  // a library row's id is not the line's
        picked.memo = QStringLiteral("违约责任");
        QCOMPARE(m.appendClause(picked), 2);
        QCOMPARE(m.appendClause(picked), 3);
        QCOMPARE(m.row(2).id, qint64(0));
        QCOMPARE(m.text(2, ClauseLinesModel::Seq), QStringLiteral("3"));
        QCOMPARE(m.text(3, ClauseLinesModel::Seq), QStringLiteral("4"));
        QCOMPARE(m.lastGridRow(), 7);

        QVERIFY(m.removeRows(1, 1));
        QCOMPARE(m.rowCount(), 3);
        QCOMPARE(m.row(1).id, qint64(0));
        QCOMPARE(m.text(1, ClauseLinesModel::Seq), QStringLiteral("3"));
        QCOMPARE(m.appendClause(picked), 3);
        QCOMPARE(m.text(3, ClauseLinesModel::Seq), QStringLiteral("4"));
        QVERIFY(!m.removeRows(3, 2));
    }

    void aClauseFromALibraryRow() {
        const QHash<QString, QVariant> row{
            {QStringLiteral("sMemo"), QStringLiteral("条款正文")},
            {QStringLiteral("sNo"), QStringLiteral("TK-1")},
            {QStringLiteral("sSortName"), QStringLiteral("付款")},
            {QStringLiteral("sHabitus"), QStringLiteral("使用中")},
            {QStringLiteral("sEmAgent"), QStringLiteral("admin")},
            {QStringLiteral("dDate"), QDateTime(QDate(2026, 3, 9), QTime())},
            {QStringLiteral("sName"), QStringLiteral("付款方式")},
            {QStringLiteral("sKeywords"), QStringLiteral("付款")},
            {QStringLiteral("sItems"), QStringLiteral("说明")},
            {QStringLiteral("sSortNo"), QStringLiteral("000101")},
        };
        ClauseLinesModel m;
        m.appendClause(ClauseLine::fromRow([&](QStringView f) { return row.value(f.toString()); }));
        QStringList texts;
        for (int c = 0; c < ClauseLinesModel::ColumnCount; ++c) texts << m.text(0, c);
        QCOMPARE(texts, QStringList({"1", "条款正文", "TK-1", "付款", "使用中", "admin", "2026-03-09",
                                     "付款方式", "付款", "说明", "000101"}));
    }

    void dateTexts_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QVariant() << QString();
        QTest::newRow("day 0 is no date") << QVariant(QDateTime(QDate(1899, 12, 30), QTime())) << QString();
        QTest::newRow("a day") << QVariant(QDateTime(QDate(2025, 1, 2), QTime()))
                               << QStringLiteral("2025-01-02");
        QTest::newRow("with its time") << QVariant(QDateTime(QDate(2025, 1, 2), QTime(8, 5, 7)))
                                       << QStringLiteral("2025-01-02 08:05:07");
        QTest::newRow("text that is no date") << QVariant(QStringLiteral("下周")) << QStringLiteral("下周");
    }
    void dateTexts() {
        QFETCH(QVariant, value);
        QTEST(lines::clauseDateText(value), "text");
    }
};

ORDIX_TEST(TestClauseLinesModel)
#include "test_clauselinesmodel.moc"
