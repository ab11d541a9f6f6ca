// The field kinds' converters: a column's kind, the shown text, the bound parameter.
#include <QTest>

#include "jetdate.h"
#include "query/clientfield.h"
#include "record/fieldkind.h"
#include "testregistry.h"

Q_DECLARE_METATYPE(FieldKind)

class TestFieldKind : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kindFromTheFirstLetter() {
        QCOMPARE(FieldKinds::fromColumn(u"iFK6061"), FieldKind::Integer);
        QCOMPARE(FieldKinds::fromColumn(u"fMoney"), FieldKind::Money);
        QCOMPARE(FieldKinds::fromColumn(u"dDate"), FieldKind::Date);
        QCOMPARE(FieldKinds::fromColumn(u"sName"), FieldKind::Text);
        QCOMPARE(FieldKinds::fromColumn(u"IDinfo"), FieldKind::Text);
        // Every line table's quantity is fractional despite its letter.
        QCOMPARE(FieldKinds::fromColumn(u"iNumber"), FieldKind::Quantity);
    }

    void shown_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("text");
        auto row = [](const char* name, const QVariant& v, FieldKind k, int o, const char* t) {
            QTest::newRow(name) << v << k << o << QString::fromUtf8(t);
        };
        row("money zero", 0.0, FieldKind::Money, 0, "0.00");
        row("money rounds", 12.345, FieldKind::Money, 0, "12.35");
        row("duration rounds half away from zero", 1.25, FieldKind::Duration, 0, "1.3");
        row("duration in whole days", 61.0, FieldKind::Duration, 0, "61");
        row("a new duration", 0.0, FieldKind::Duration, 0, "0");
        row("duration with its tenth", 1.5, FieldKind::Duration, 0, "1.5");
        row("money 2.675 is read as typed", 2.675, FieldKind::Money, 0, "2.68");
        row("money never -0.00", -0.001, FieldKind::Money, 0, "0.00");
        row("quantity keeps its decimals", 2.5, FieldKind::Quantity, 0, "2.5");
        row("whole quantity", 3.0, FieldKind::Quantity, 0, "3");
        row("quantity at four decimals", 1.23456, FieldKind::Quantity, 0, "1.2346");
        row("unit price keeps eight decimals", 1.23456, FieldKind::UnitPrice, 0, "1.23456");
        row("whole unit price", 12.0, FieldKind::UnitPrice, 0, "12.00");
        row("integer", qint64(-3), FieldKind::Integer, 0, "-3");
        row("day 0 is empty", jetdate::epoch(), FieldKind::Date, 0, "");
        row("no date is empty", QDate(), FieldKind::Date, 0, "");
        row("a date", QDate(2026, 2, 17), FieldKind::Date, 0, "2026-02-17");
        row("1900 in a form", QDate(1900, 5, 1), FieldKind::Date, 0, "1900-05-01");
        row("1900 in a list", QDate(1900, 5, 1), FieldKind::Date, 1, "1900-05-01");
        row("1900-01-01 in a list", QDate(1900, 1, 1), FieldKind::Date, 1, "1900-01-01");
        row("day 0 in a list is empty", jetdate::epoch(), FieldKind::Date, 1, "");
        row("1901 in a list", QDate(1901, 1, 1), FieldKind::Date, 1, "1901-01-01");
        row("date-time", QDateTime(QDate(2026, 2, 17), QTime(9, 5, 7)), FieldKind::DateTime, 0,
            "2026-02-17 09:05:07");
    }
    void shown() {
        QFETCH(QVariant, value);
        QFETCH(FieldKind, kind);
        QFETCH(int, option);
        QFETCH(QString, text);
        QCOMPARE(FieldKinds::toDisplay(value, kind, FieldKinds::DisplayOption(option)), text);
    }

    // A record form shows money in the decimals the user chose for money.
    void moneyInTheUsersDecimals() {
        FieldKinds::DisplayContext shown(FieldKinds::FormOption);
        shown.moneyFormat = QStringLiteral("0.0000");
        QCOMPARE(FieldKinds::toDisplay(12.0, FieldKind::Money, shown), QStringLiteral("12.0000"));
        shown.moneyFormat = QStringLiteral("0");
        QCOMPARE(FieldKinds::toDisplay(12.4, FieldKind::Money, shown), QStringLiteral("12"));
    }

    void bound() {
        QCOMPARE(FieldKinds::toParam(QStringLiteral("  a b "), FieldKind::Text),
                 QVariant(QStringLiteral("a b")));
        QCOMPARE(FieldKinds::toParam(QStringLiteral("12.5"), FieldKind::Money), QVariant(12.5));
        QCOMPARE(FieldKinds::toParam(QStringLiteral("x"), FieldKind::Money), QVariant(0.0));
        QCOMPARE(FieldKinds::toParam(QStringLiteral("7"), FieldKind::Integer), QVariant(qint64(7)));
        QCOMPARE(FieldKinds::toParam(QDate(2026, 2, 17), FieldKind::Date), QVariant(QDate(2026, 2, 17)));
        QVERIFY(FieldKinds::toParam(QDate(), FieldKind::Date).isNull());
        // A date read from a row comes back as the record value.
        const ClientField cell(QDateTime(QDate(2026, 2, 17), QTime(0, 0)), FieldType::DateTime);
        QCOMPARE(FieldKinds::fromField(cell, FieldKind::Date), QVariant(QDate(2026, 2, 17)));
        QCOMPARE(FieldKinds::fromField(ClientField(), FieldKind::Money), QVariant(0.0));
    }

    // Each number kind is written at its stored precision, from an editor's text or a value.
    void boundAtTheStoredPrecision_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<double>("bound");
        QTest::newRow("money 2") << QVariant(1.23456) << FieldKind::Money << 1.23;
        QTest::newRow("money half away from zero")
            << QVariant(QStringLiteral("-0.125")) << FieldKind::Money << -0.13;
        QTest::newRow("quantity 4") << QVariant(QStringLiteral("2.50005")) << FieldKind::Quantity << 2.5001;
        QTest::newRow("unit price 8") << QVariant(1.234567891) << FieldKind::UnitPrice << 1.23456789;
        QTest::newRow("unit price shown and read back")
            << QVariant(FieldKinds::toDisplay(1.23456, FieldKind::UnitPrice)) << FieldKind::UnitPrice
            << 1.23456;
        QTest::newRow("duration as it comes") << QVariant(1.23456) << FieldKind::Duration << 1.23456;
    }
    void boundAtTheStoredPrecision() {
        QFETCH(QVariant, value);
        QFETCH(FieldKind, kind);
        QFETCH(double, bound);
        QCOMPARE(FieldKinds::toParam(value, kind).toDouble(), bound);
    }

    // Text that is no number reads 0 (forms relying on that keep it), and the check tells it apart.
    void numberTextCheck() {
        for (const char* ok : {"", "-", "1.", ".5", " -3.25 "}) {
            QVERIFY2(FieldKinds::isValidText(QString::fromLatin1(ok), FieldKind::Quantity), ok);
            QVERIFY2(FieldKinds::isValidText(QString::fromLatin1(ok), FieldKind::Money), ok);
        }
        for (const char* bad : {"5-", "1-2", "1.2.3", "abc"}) {
            QVERIFY2(!FieldKinds::isValidText(QString::fromLatin1(bad), FieldKind::UnitPrice), bad);
            QCOMPARE(FieldKinds::fromDisplay(QString::fromLatin1(bad), FieldKind::Money), QVariant(0.0));
        }
        QVERIFY(!FieldKinds::isValidText(QStringLiteral("1.5"), FieldKind::Integer));
        QVERIFY(FieldKinds::isValidText(QStringLiteral("5-"), FieldKind::Text));
    }
};

ORDIX_TEST(TestFieldKind)
#include "test_fieldkind.moc"
