// The lunar calendar's answers for single dates: lunar dates and captions at the edges of the
// tables, in leap months and on term days; the names; the year text and the date heading under
// foreign locales; and the dates outside the tables.
#include <QLocale>
#include <QTest>

#include "gbk.h"
#include "lunarcalendar.h"
#include "testregistry.h"

using namespace reminders;

Q_DECLARE_METATYPE(reminders::LunarDate)

class TestLunarCalendar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dates_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<LunarDate>("lunar");
        QTest::addColumn<QString>("caption");
        auto row = [](const char* name, QDate date, LunarDate lunar, const char16_t* caption) {
            QTest::newRow(name) << date << lunar << QString::fromUtf16(caption);
        };
        row("first day of the tables", QDate(1901, 1, 1), {1900, 11, 11}, u"十一月十一");
        row("lunar 1900's last month", QDate(1901, 1, 20), {1900, 12, 1}, u"十二月初一");
        row("lunar 1900's last day", QDate(1901, 2, 18), {1900, 12, 30}, u"十二月三十");
        row("lunar new year 1901 is a term day", QDate(1901, 2, 19), {1901, 1, 1}, u"雨水");
        row("term before the new year", QDate(2000, 2, 4), {1999, 12, 29}, u"立春");
        row("new year 2000", QDate(2000, 2, 5), {2000, 1, 1}, u"正月初一");
        row("fourth month 2001", QDate(2001, 4, 23), {2001, 4, 1}, u"四月初一");
        row("its leap month", QDate(2001, 5, 23), {2001, 4, 1}, u"四月初一");
        row("month after the leap month", QDate(2001, 6, 22), {2001, 5, 2}, u"五月初二");
        row("second month 2023", QDate(2023, 2, 20), {2023, 2, 1}, u"二月初一");
        row("its leap month 2023", QDate(2023, 3, 22), {2023, 2, 1}, u"二月初一");
        row("tenth", QDate(2024, 3, 19), {2024, 2, 10}, u"二月初十");
        row("twentieth", QDate(2024, 3, 29), {2024, 2, 20}, u"二月二十");
        row("twenty-first", QDate(2024, 3, 30), {2024, 2, 21}, u"二月廿一");
        row("thirtieth", QDate(2024, 4, 8), {2024, 2, 30}, u"二月三十");
        row("winter solstice", QDate(2024, 12, 21), {2024, 11, 21}, u"冬至");
        row("twelfth month", QDate(2025, 1, 10), {2024, 12, 11}, u"十二月十一");
        row("white dew 2050", QDate(2050, 9, 7), {2050, 7, 22}, u"白露");
        row("last day of the tables", QDate(2050, 12, 31), {2050, 11, 18}, u"十一月十八");
    }
    void dates() {
        QFETCH(QDate, date);
        QFETCH(LunarDate, lunar);
        QFETCH(QString, caption);
        const std::optional<LunarDate> got = SolarToLunar(date);
        QVERIFY(got.has_value());
        QCOMPARE(*got, lunar);
        QCOMPARE(LunarDayCaption(date), caption);
    }

    void datesOutsideTheTablesHaveNoLunarDateAndAnEmptyCaption_data() {
        QTest::addColumn<QDate>("date");
        QTest::newRow("day before") << QDate(1900, 12, 31);
        QTest::newRow("day after") << QDate(2051, 1, 1);
        QTest::newRow("calendar's last year") << QDate(2555, 12, 31);
        QTest::newRow("invalid") << QDate();
    }
    void datesOutsideTheTablesHaveNoLunarDateAndAnEmptyCaption() {
        QFETCH(QDate, date);
        QVERIFY(!SolarToLunar(date).has_value());
        QCOMPARE(LunarDayCaption(date), QString());
        QCOMPARE(SolarTermOfDate(date.year(), date.month(), date.day()), 0);
    }

    void yearBoundFunctionsAnswerNothingOutsideTheirYears() {
        for (int year : {1900, 2051, 2555, -1}) {
            QCOMPARE(LunarLeapMonth(year), 0);
            QCOMPARE(LunarYearDays(year), 0);
            QCOMPARE(LunarMonthDays(year, 1), LunarMonthLength{});
        }
        QCOMPARE(LunarMonthDays(2001, 0), LunarMonthLength{});
        QCOMPARE(LunarMonthDays(2001, 13), LunarMonthLength{});
        QCOMPARE(SolarTermOfDate(2024, 13, 6), 0);
    }

    void monthLengthsOfTheLeapYear2001AndOf1901() {
        for (int month = 1; month <= 12; ++month)
            QCOMPARE(LunarMonthDays(2001, month).leapDays, month == 4 ? 29 : 0);
        QCOMPARE(LunarMonthDays(2001, 4), (LunarMonthLength{30, 29}));
        const int days1901[] = {29, 30, 29, 29, 30, 29, 30, 29, 30, 30, 30, 29};
        for (int month = 1; month <= 12; ++month)
            QCOMPARE(LunarMonthDays(1901, month), (LunarMonthLength{days1901[month - 1], 0}));
    }

    void names() {
        QStringList months;
        for (int m = 0; m <= 13; ++m) months << LunarMonthName(m);
        QCOMPARE(months.join(u' '),
                 QStringLiteral(" 正月 二月 三月 四月 五月 六月 七月 八月 九月 十月 十一月 十二月 "));
        QStringList days;
        for (int d = 0; d <= 31; ++d) days << LunarDayName(d);
        QCOMPARE(
            days.join(u' '),
            QStringLiteral(" 初一 初二 初三 初四 初五 初六 初七 初八 初九 初十 十一 十二 十三 十四 十五 "
                           "十六 十七 十八 十九 二十 廿一 廿二 廿三 廿四 廿五 廿六 廿七 廿八 廿九 三十 "));
    }

    void textTablesHoldOneDoubleByteGbkCharacterPerEntry() {
        QString all =
            HeavenlyStems.toString() + EarthlyBranches + ZodiacAnimals + MonthNumerals + DayTens + DayUnits;
        for (QStringView term : SolarTermNames) all += term;
        for (QStringView day : WeekdayNames) all += day;
        const QByteArray bytes = gbk::encode(all);
        QCOMPARE(bytes.size(), 2 * all.size());
        QCOMPARE(gbk::decode(bytes), all);
        QCOMPARE(SolarTermNames.size(), std::size_t(24));
        QCOMPARE(HeavenlyStems.size(), 10);
        QCOMPARE(EarthlyBranches.size(), 12);
        QCOMPARE(ZodiacAnimals.size(), 12);
    }

    void stemBranchYearText_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("text");
        QTest::newRow("cycle start") << 1984 << QStringLiteral("甲子 鼠年 ");
        QTest::newRow("2008") << 2008 << QStringLiteral("戊子 鼠年 ");
        QTest::newRow("2023") << 2023 << QStringLiteral("癸卯 兔年 ");
        QTest::newRow("2024") << 2024 << QStringLiteral("甲辰 龙年 ");
        QTest::newRow("first year") << 4 << QStringLiteral("甲子 鼠年 ");
        QTest::newRow("end of a cycle") << 2043 << QStringLiteral("癸亥 猪年 ");
        QTest::newRow("beyond the tables") << 2555 << QStringLiteral("乙未 羊年 ");
        QTest::newRow("before the first year") << 3 << QString();
    }
    void stemBranchYearText() {
        QFETCH(int, year);
        QFETCH(QString, text);
        QCOMPARE(StemBranchYearText(year), text);
    }

    void dateHeadingIgnoresTheLocale() {
        const QLocale before;
        for (const char* name : {"de_DE", "zh_CN", "en_US"}) {
            QLocale::setDefault(QLocale(QString::fromLatin1(name)));
            QCOMPARE(DateHeadingText(QDate(2024, 2, 4)), QStringLiteral("2024-02-04 星期日 甲辰 龙年 立春"));
            QCOMPARE(DateHeadingText(QDate(2024, 2, 5)),
                     QStringLiteral("2024-02-05 星期一 甲辰 龙年 十二月廿六"));
        }
        QLocale::setDefault(before);
    }

    void dateHeadingOutsideTheTablesKeepsDateWeekdayAndYear() {
        QCOMPARE(DateHeadingText(QDate(2051, 1, 1)), QStringLiteral("2051-01-01 星期日 辛未 羊年 "));
        QCOMPARE(DateHeadingText(QDate()), QString());
    }
};

ORDIX_TEST(TestLunarCalendar)
#include "test_lunarcalendar.moc"
