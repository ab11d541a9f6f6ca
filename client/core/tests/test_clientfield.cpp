// Reading a field as the caller's type: nulls, conversions between types, dates in the client's
// formats.
#include <QTest>

#include "query/clientfield.h"
#include "testregistry.h"

Q_DECLARE_METATYPE(FieldType)

class TestClientField : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reads_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<FieldType>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<double>("number");
        const QDateTime noon(QDate(2026, 3, 4), QTime(12, 0));
        for (FieldType t : {FieldType::Integer, FieldType::Float, FieldType::Text, FieldType::DateTime,
                            FieldType::Boolean, FieldType::Blob})
            QTest::addRow("null %d", int(t)) << QVariant() << t << QString() << qint64(0) << 0.0;
        QTest::newRow("integer") << QVariant(qint64(42)) << FieldType::Integer << QStringLiteral("42")
                                 << qint64(42) << 42.0;
        QTest::newRow("float rounds")
            << QVariant(2.5) << FieldType::Float << QStringLiteral("2.5") << qint64(3) << 2.5;
        QTest::newRow("float negative")
            << QVariant(-1.5) << FieldType::Float << QStringLiteral("-1.5") << qint64(-2) << -1.5;
        QTest::newRow("float money") << QVariant(0.1 + 0.2) << FieldType::Float << QStringLiteral("0.3")
                                     << qint64(0) << 0.1 + 0.2;
        QTest::newRow("text number") << QVariant(QStringLiteral(" 17 ")) << FieldType::Text
                                     << QStringLiteral(" 17 ") << qint64(17) << 17.0;
        QTest::newRow("text not a number") << QVariant(QString::fromUtf8("甲")) << FieldType::Text
                                           << QString::fromUtf8("甲") << qint64(0) << 0.0;
        QTest::newRow("date-time") << QVariant(noon) << FieldType::DateTime
                                   << QStringLiteral("2026-03-04 12:00:00") << qint64(46085) << 46085.5;
        QTest::newRow("date alone") << QVariant(QDateTime(QDate(2026, 3, 4), QTime(0, 0)))
                                    << FieldType::DateTime << QStringLiteral("2026-03-04") << qint64(46085)
                                    << 46085.0;
        QTest::newRow("boolean") << QVariant(true) << FieldType::Boolean << QStringLiteral("True")
                                 << qint64(-1) << -1.0;
        // An old row's text in a typed column: shown as it is, empty to the number helpers.
        QTest::newRow("text in a date column") << QVariant(QString::fromUtf8("下周 3")) << FieldType::DateTime
                                               << QString::fromUtf8("下周 3") << qint64(0) << 0.0;
        QTest::newRow("text in a Boolean column")
            << QVariant(QStringLiteral("1")) << FieldType::Boolean << QStringLiteral("1") << qint64(0) << 0.0;
        QTest::newRow("text in a number column")
            << QVariant(QStringLiteral("12")) << FieldType::Float << QStringLiteral("12") << qint64(0) << 0.0;
    }
    void reads() {
        QFETCH(QVariant, value);
        QFETCH(FieldType, type);
        QFETCH(QString, text);
        QFETCH(qint64, integer);
        QFETCH(double, number);
        const ClientField f(value, type);
        QCOMPARE(f.isNull(), !value.isValid());
        QCOMPARE(f.asString(), text);
        QCOMPARE(f.asInteger(), integer);
        QCOMPARE(f.asFloat(), number);
    }

    void datesFromAnyType() {
        const QDateTime noon(QDate(2026, 3, 4), QTime(12, 0));
        QVERIFY(
            !ClientField(QVariant(QStringLiteral("2026-03-04")), FieldType::DateTime).asDateTime().isValid());
        QVERIFY(!ClientField(QVariant(QStringLiteral("1")), FieldType::Boolean).asBoolean());
        QCOMPARE(ClientField(QVariant(46085.5), FieldType::Float).asDateTime(), noon);
        QCOMPARE(ClientField(QVariant(QStringLiteral("2026-03-04 12:00:00")), FieldType::Text).asDateTime(),
                 noon);
        QVERIFY(!ClientField(QVariant(), FieldType::DateTime).asDateTime().isValid());
        QVERIFY(!ClientField(QVariant(QStringLiteral("4.3.2026")), FieldType::Text).asDateTime().isValid());
    }
};

ORDIX_TEST(TestClientField)
#include "test_clientfield.moc"
