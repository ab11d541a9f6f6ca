// The date and text helpers: period dates and parsed dates against a fixed clock, the mobile-number
// test. (Amounts in capitals are common/amountcapitals.h, tested beside it.)
#include <QTest>

#include "dm/dmhelpers.h"
#include "jetdate.h"
#include "testregistry.h"

namespace {
// Tuesday 17 February 2026, 10:20:30.
const QDateTime Now(QDate(2026, 2, 17), QTime(10, 20, 30));
DmHelpers frozen() {
    return DmHelpers([] { return Now; });
}
QDateTime at(int y, int m, int d, QTime t = QTime(0, 0)) {
    return QDateTime(QDate(y, m, d), t);
}
const QTime LastMs(23, 59, 59, 999);
}  // namespace

class TestDmHelpers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void periodDates_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDateTime>("result");
        const QDate tue(2026, 2, 17);
        QTest::newRow("week start") << 20 << tue << at(2026, 2, 16);
        QTest::newRow("week start from Sunday") << 20 << QDate(2026, 2, 22) << at(2026, 2, 16);
        QTest::newRow("week end") << 21 << tue << at(2026, 2, 22, LastMs);
        QTest::newRow("month start") << 30 << tue << at(2026, 2, 1);
        QTest::newRow("month end") << 31 << tue << at(2026, 2, 28, LastMs);
        QTest::newRow("month end, leap year") << 31 << QDate(2028, 2, 3) << at(2028, 2, 29, LastMs);
        QTest::newRow("Q1") << 41 << tue << at(2026, 1, 1);
        QTest::newRow("Q1 end") << 410 << tue << at(2026, 3, 31);
        QTest::newRow("Q2") << 42 << tue << at(2026, 4, 1);
        QTest::newRow("Q2 end") << 420 << tue << at(2026, 6, 30);
        QTest::newRow("Q3") << 43 << tue << at(2026, 7, 1);
        QTest::newRow("Q3 end") << 430 << tue << at(2026, 9, 30);
        QTest::newRow("Q4") << 44 << tue << at(2026, 10, 1);
        QTest::newRow("Q4 end") << 440 << tue << at(2026, 12, 31);
        QTest::newRow("H1") << 50 << tue << at(2026, 1, 1);
        QTest::newRow("H1 end") << 51 << tue << at(2026, 6, 30);
        QTest::newRow("H2") << 52 << tue << at(2026, 7, 1);
        QTest::newRow("H2 end") << 53 << tue << at(2026, 12, 31);
        QTest::newRow("other code: today") << 99 << QDate(2020, 5, 5) << at(2026, 2, 17);
    }
    void periodDates() {
        QFETCH(int, code);
        QFETCH(QDate, date);
        QFETCH(QDateTime, result);
        QCOMPARE(frozen().PeriodDate(code, date), result);
    }

    void parsedDatesAndTimes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QDateTime>("result");
        const QDate zero = jetdate::epoch();
        QTest::newRow("date") << QStringLiteral("2026-03-04") << 0 << at(2026, 3, 4);
        QTest::newRow("no such date: today") << QStringLiteral("2026-02-30") << 0 << at(2026, 2, 17);
        QTest::newRow("not a date: today") << QStringLiteral("2026/3/4x") << 0 << at(2026, 2, 17);
        QTest::newRow("empty: today") << QString() << 0 << at(2026, 2, 17);
        QTest::newRow("h:mm") << QStringLiteral("9:05") << 1 << QDateTime(zero, QTime(9, 5));
        QTest::newRow("hh:mm") << QStringLiteral("21:45") << 1 << QDateTime(zero, QTime(21, 45));
        QTest::newRow("other length: now") << QStringLiteral("9:5") << 1 << QDateTime(zero, Now.time());
        // Where the time cannot be read, the caller gets an invalid value to refuse.
        QTest::newRow("letters") << QStringLiteral("ab:cd") << 1 << QDateTime();
        QTest::newRow("no such hour") << QStringLiteral("25:00") << 1 << QDateTime();
        QTest::newRow("other mode") << QStringLiteral("2026-03-04") << 2 << QDateTime(zero, QTime(0, 0));
    }
    void parsedDatesAndTimes() {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(QDateTime, result);
        QCOMPARE(frozen().ParseDateOrTime(text, mode), result);
    }

    void mobileNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mobile");
        QTest::newRow("13 with blanks around") << QStringLiteral("  13912345678 ") << true;
        QTest::newRow("15") << QStringLiteral("15012345678") << true;
        QTest::newRow("18") << QStringLiteral("18012345678") << true;
        QTest::newRow("17") << QStringLiteral("17012345678") << false;
        QTest::newRow("ten digits") << QStringLiteral("1391234567") << false;
        QTest::newRow("twelve digits") << QStringLiteral("139123456789") << false;
    }
    void mobileNumbers() {
        QFETCH(QString, text);
        QFETCH(bool, mobile);
        QCOMPARE(DmHelpers::IsMobileNumber(text), mobile);
    }
};

ORDIX_TEST(TestDmHelpers)
#include "test_dmhelpers.moc"
