// The three lunar tables as a whole: every value against the reference calendar beside this file
// (lunarreference.txt, see the generator's README), the rows the tables are known by, the ranges
// each encoding allows, and a walk over every day of 1901-2050 in which each lunar date must
// follow from the day before.
#include <QFile>
#include <QTest>

#include "lunarcalendar.h"
#include "lunartables.h"
#include "testregistry.h"

using namespace reminders;

namespace {

// Term days on which the tables and the reference differ by one day: the reference's times come
// from a coarser computation, and each of these terms falls within minutes of midnight, where
// the tables keep the finer ephemeris's day (the generator's README lists them with their times).
struct TermAcrossMidnight {
    int year;
    int term;
    QDate tableDay;
    QDate referenceDay;
};
const TermAcrossMidnight TermsAcrossMidnight[] = {
    {1912, 19, QDate(1912, 10, 9), QDate(1912, 10, 8)}, {1917, 23, QDate(1917, 12, 8), QDate(1917, 12, 7)},
    {1923, 4, QDate(1923, 2, 19), QDate(1923, 2, 20)},  {1950, 8, QDate(1950, 4, 20), QDate(1950, 4, 21)},
    {2008, 10, QDate(2008, 5, 21), QDate(2008, 5, 20)}, {2011, 22, QDate(2011, 11, 23), QDate(2011, 11, 22)},
    {2014, 5, QDate(2014, 3, 6), QDate(2014, 3, 5)},    {2016, 13, QDate(2016, 7, 7), QDate(2016, 7, 6)},
    {2040, 19, QDate(2040, 10, 8), QDate(2040, 10, 7)}, {2045, 13, QDate(2045, 7, 7), QDate(2045, 7, 6)},
    {2047, 5, QDate(2047, 3, 6), QDate(2047, 3, 5)},
};

struct TellingRow {
    int year;
    int monthBits;
    int leapMonth;
    const char* termBytes;
};
const TellingRow TellingRows[] = {
    {1901, 0x4AE0, 0, "96 B4 96 A6 97 97 78 79 79 69 78 77"},
    {1903, 0x5268, 5, "96 A5 87 96 87 87 79 69 69 69 78 78"},
    {2000, 0xC960, 0, "96 B4 A5 B5 A6 A6 87 88 88 78 87 86"},
    {2001, 0xD4A8, 4, "A5 B3 A5 A5 A6 A6 88 88 88 78 87 87"},
    {2050, 0x55B0, 3, "A5 C3 A5 B5 A6 A6 87 88 78 78 87 87"},
};

QList<QStringList> referenceLines(QChar kind) {
    QFile file(QStringLiteral(":/lunar/lunarreference.txt"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<QStringList> lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QStringList fields = QString::fromUtf8(line).simplified().split(u' ');
        if (fields.first() == kind) lines << fields.mid(1);
    }
    return lines;
}

int monthsOf(int year) {
    return LunarLeapMonth(year) > 0 ? 13 : 12;
}

}  // namespace

class TestLunarTables : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void monthsEqualTheReference() {
        const QList<QStringList> lines = referenceLines(u'M');
        QCOMPARE(lines.size(), 150);
        for (const QStringList& line : lines) {
            const int year = line.at(0).toInt();
            const int leap = line.at(1).toInt();
            const QString where = QStringLiteral("lunar %1").arg(year);
            QVERIFY2(LunarLeapMonth(year) == leap, qPrintable(where));
            QCOMPARE(line.size(), 2 + monthsOf(year) + 1);
            QDate first = QDate::fromString(line.at(2), Qt::ISODate);
            int column = 2;
            auto startsHere = [&](int month) {
                const QDate expected = QDate::fromString(line.at(column++), Qt::ISODate);
                if (first != expected) return false;
                const std::optional<LunarDate> lunar = SolarToLunar(first);
                return !lunar || *lunar == LunarDate{year, month, 1};  // beyond 2050-12-31: none
            };
            for (int month = 1; month <= 12; ++month) {
                QVERIFY2(startsHere(month), qPrintable(where + QStringLiteral(" month %1").arg(month)));
                const LunarMonthLength length = LunarMonthDays(year, month);
                first = first.addDays(length.days);
                if (month == leap) {
                    QVERIFY2(startsHere(month), qPrintable(where + QStringLiteral(" leap month")));
                    first = first.addDays(length.leapDays);
                }
            }
            QVERIFY2(first == QDate::fromString(line.at(column), Qt::ISODate),
                     qPrintable(where + u" next year"));
        }
    }

    void termsEqualTheReference() {
        const QList<QStringList> lines = referenceLines(u'T');
        QCOMPARE(lines.size(), 150);
        int acrossMidnight = 0;
        for (const QStringList& line : lines) {
            const int year = line.at(0).toInt();
            QCOMPARE(line.size(), 25);
            for (int term = 1; term <= 24; ++term) {
                const QString monthDay = line.at(term);
                QDate day(year, monthDay.left(2).toInt(), monthDay.mid(3).toInt());
                for (const TermAcrossMidnight& t : TermsAcrossMidnight) {
                    if (t.year == year && t.term == term) {
                        QCOMPARE(day, t.referenceDay);
                        day = t.tableDay;
                        ++acrossMidnight;
                    }
                }
                const QString where = QStringLiteral("term %1 of %2").arg(term).arg(year);
                QVERIFY2(day.month() == (term + 1) / 2, qPrintable(where));
                QVERIFY2(SolarTermOfDate(year, day.month(), day.day()) == term, qPrintable(where));
            }
        }
        QCOMPARE(acrossMidnight, int(std::size(TermsAcrossMidnight)));
    }

    void tellingRowsEqualTheTables() {
        for (const TellingRow& row : TellingRows) {
            const auto index = static_cast<std::size_t>(row.year - FirstLunarYear);
            QCOMPARE(int(LunarMonthBits[index]), row.monthBits);
            QCOMPARE(LunarLeapMonth(row.year), row.leapMonth);
            const QList<QByteArray> bytes = QByteArray(row.termBytes).split(' ');
            for (int month = 1; month <= 12; ++month) {
                // The 2050 row's September byte (0x78) would put 白露 on the 8th; the sun reaches
                // 165 degrees on 7 September 2050, about 18:00 China time.
                if (row.year == 2050 && month == 9) continue;
                QCOMPARE(int(SolarTermDays[index * 12 + std::size_t(month - 1)]),
                         bytes.at(month - 1).toInt(nullptr, 16));
            }
        }
        QCOMPARE(SolarTermOfDate(2050, 9, 7), 17);
        QCOMPARE(SolarTermOfDate(2050, 9, 8), 0);
    }

    void tableValuesStayInTheirEncodings() {
        int leapYears = 0;
        for (int year = FirstLunarYear; year <= LastLunarYear; ++year) {
            const QString where = QString::number(year);
            const int leap = LunarLeapMonth(year);
            if (leap > 0) {
                ++leapYears;
                QVERIFY2(leap >= 2 && leap <= 11, qPrintable(where));
            }
            const int word = LunarMonthBits[std::size_t(year - FirstLunarYear)];
            QVERIFY2((word & ((1 << (16 - monthsOf(year))) - 1)) == 0, qPrintable(where + u" unused bits"));
            int sum = 0;
            for (int month = 1; month <= 12; ++month) {
                const LunarMonthLength length = LunarMonthDays(year, month);
                sum += length.days + length.leapDays;
                const int packed = SolarTermDays[std::size_t((year - FirstLunarYear) * 12 + month - 1)];
                QVERIFY2((packed >> 4) >= 6 && (packed >> 4) <= 12, qPrintable(where + u" first term"));
                QVERIFY2((packed & 0x0F) >= 3 && (packed & 0x0F) <= 9, qPrintable(where + u" second term"));
            }
            QVERIFY2(LunarYearDays(year) == sum, qPrintable(where));
            QVERIFY2(sum >= 353 && sum <= 385, qPrintable(where));
        }
        QCOMPARE(leapYears, 55);
        // Both halves of the last byte are years of the tables.
        QCOMPARE(LunarLeapMonth(2049), LunarLeapMonths[74] >> 4);
        QCOMPARE(LunarLeapMonth(2050), LunarLeapMonths[74] & 0x0F);
    }

    void everyDayFollowsFromTheDayBefore() {
        // Lunar 1900 is not in the tables: its eleventh month has 29 days, its twelfth 30.
        LunarDate before = *SolarToLunar(QDate(1901, 1, 1));
        bool inLeapMonth = false;
        for (QDate day(1901, 1, 2); day <= QDate(LastLunarYear, 12, 31); day = day.addDays(1)) {
            const int length = before.year == 1900 ? (before.month == 11 ? 29 : 30)
                               : inLeapMonth       ? LunarMonthDays(before.year, before.month).leapDays
                                                   : LunarMonthDays(before.year, before.month).days;
            LunarDate expected{before.year, before.month, before.day + 1};
            if (before.day == length) {
                if (!inLeapMonth && before.year > 1900 && LunarLeapMonth(before.year) == before.month) {
                    expected = {before.year, before.month, 1};
                    inLeapMonth = true;
                } else {
                    expected = before.month == 12 ? LunarDate{before.year + 1, 1, 1}
                                                  : LunarDate{before.year, before.month + 1, 1};
                    inLeapMonth = false;
                }
            }
            const std::optional<LunarDate> lunar = SolarToLunar(day);
            QVERIFY2(lunar && *lunar == expected, qPrintable(day.toString(Qt::ISODate)));
            if (expected.month == 1 && expected.day == 1 && !inLeapMonth)
                QVERIFY2(day >= QDate(day.year(), 1, 21) && day <= QDate(day.year(), 2, 20),
                         qPrintable(day.toString(Qt::ISODate)));
            before = *lunar;
        }
        QCOMPARE(before, (LunarDate{2050, 11, 18}));
    }
};

ORDIX_TEST(TestLunarTables)
#include "test_lunartables.moc"
