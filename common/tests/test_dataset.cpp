// Datasets' lookup by name and the day-number conversions every date goes through.
#include <QTest>

#include "dataset.h"
#include "jetdate.h"
#include "testregistry.h"

class TestDataset : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lookupIgnoresCaseAndKeepsNull() {
        Dataset d;
        d.columns = {{QStringLiteral("iID"), FieldType::Integer}, {QStringLiteral("sName"), FieldType::Text}};
        d.rows = {{qint64(1), QVariant()}};
        QCOMPARE(d.columnIndex(u"SNAME"), 1);
        QCOMPARE(d.columnIndex(u"nope"), -1);
        QVERIFY(d.value(0, u"sname").isNull());
        QCOMPARE(d.value(0, u"iid").toLongLong(), 1);
        QVERIFY(!d.value(5, 0).isValid());
    }

    void dayNumbers_data() {
        QTest::addColumn<double>("day");
        QTest::addColumn<QDateTime>("dateTime");
        QTest::newRow("zero date") << 0.0 << QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        QTest::newRow("noon") << 46003.5 << QDateTime(QDate(2025, 12, 12), QTime(12, 0));
        QTest::newRow("day one") << 1.0 << QDateTime(QDate(1899, 12, 31), QTime(0, 0));
        QTest::newRow("before epoch") << -1.25 << QDateTime(QDate(1899, 12, 29), QTime(6, 0));
        QTest::newRow("leap day") << 36585.75 << QDateTime(QDate(2000, 2, 29), QTime(18, 0));
    }
    void dayNumbers() {
        QFETCH(double, day);
        QFETCH(QDateTime, dateTime);
        QCOMPARE(jetdate::toDateTime(day), dateTime);
        QCOMPARE(jetdate::fromDateTime(dateTime), day);
    }

    void secondsSurviveTheRoundTrip() {
        const QDateTime t(QDate(2026, 12, 13), QTime(23, 59, 59));
        QCOMPARE(jetdate::toDateTime(jetdate::fromDateTime(t)), t);
        QCOMPARE(jetdate::fromDate(QDate(2026, 12, 13)), std::floor(jetdate::fromDateTime(t)));
    }
};

ORDIX_TEST(TestDataset)
#include "test_dataset.moc"
