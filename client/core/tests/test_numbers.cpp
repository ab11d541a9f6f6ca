// The client's number rules: a value in a pattern of zeros, and the one parser of typed numbers.
#include <QTest>

#include "query/numbers.h"
#include "testregistry.h"

class TestNumbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formatted_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, double v, const char* p, const char* t) {
            QTest::newRow(name) << v << QString::fromLatin1(p) << QString::fromLatin1(t);
        };
        row("half up", 0.125, "0.00", "0.13");
        row("binary 2.67499.. read as 2.675", 2.675, "0.00", "2.68");
        row("binary 1.00499.. read as 1.005", 1.005, "0.00", "1.01");
        row("negative half away from zero", -0.125, "0.00", "-0.13");
        row("no -0.00", -0.001, "0.00", "0.00");
        row("quantity pattern 0", 2.5, "0", "3");
        row("no separators", 1000000, "0.00", "1000000.00");
        row("carry into a new digit", 9.995, "0.00", "10.00");
        row("below the last decimal", 0.004, "0.00", "0.00");
        row("rounds up from nothing", 0.006, "0.00", "0.01");
        row("eight decimals", 1.234567891, "0.00000000", "1.23456789");
        row("large with decimals", 123456789.125, "0.00", "123456789.13");
        row("zero", 0, "0.0000", "0.0000");
        row("sum noise cleaned", 0.1 + 0.2, "0.0000000000", "0.3000000000");
    }
    void formatted() {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QCOMPARE(numbers::formatFixed(value, pattern), text);
    }

    void shortestAndRounded() {
        QCOMPARE(numbers::formatShortest(2.5, 0, 4), QStringLiteral("2.5"));
        QCOMPARE(numbers::formatShortest(3, 2, 8), QStringLiteral("3.00"));
        QCOMPARE(numbers::formatShortest(-0.00001, 0, 4), QStringLiteral("0"));
        QCOMPARE(numbers::roundTo(2.675, 2), 2.68);
        QCOMPARE(numbers::roundTo(-2.5, 0), -3.0);
        QCOMPARE(numbers::roundTo(1.5 * 1.23456789, 8), 1.85185184);
    }

    void parsed_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("value");
        const auto ok = [](const char* t, double v) {
            QTest::newRow(t) << QString::fromLatin1(t) << true << v;
        };
        const auto bad = [](const char* t) { QTest::newRow(t) << QString::fromLatin1(t) << false << 0.0; };
        ok("", 0);
        ok("-", 0);
        ok("1.", 1);
        ok(".5", 0.5);
        ok("-.5", -0.5);
        ok(" 12.25 ", 12.25);
        ok("+3", 3);
        ok("007", 7);
        bad("5-");
        bad("1-2");
        bad("1.2.3");
        bad(".");
        bad("1e5");
        bad("1,5");
        bad("abc");
        bad("--1");
    }
    void parsed() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(double, value);
        const std::optional<double> n = numbers::parse(text);
        QCOMPARE(n.has_value(), accepted);
        if (accepted) QCOMPARE(*n, value);
    }
};

ORDIX_TEST(TestNumbers)
#include "test_numbers.moc"
