// The lunar calendar beside the Gregorian dates of the work desk, the schedule calendar and the
// contact schedule: one set of pure functions over three constant tables (lunartables.h), shared by
// all three.
//
// The tables cover the lunar years 1901 to 2050, that is the Gregorian dates 1901-01-01 to
// 2050-12-31 (lunar 1900, month 11, day 11 to lunar 2050, month 11, day 18):
// - LunarMonthBits, one word per lunar year: its months read from bit 15 downwards in their order
//   within the year, a set bit a month of 30 days, a clear bit one of 29. With a leap month after
//   month L, months 1..L take bits 15..16-L, the leap month bit 15-L and months L+1..12 bits
//   14-L..3; without one, month m is bit 16-m. Bits below the last month are zero.
// - LunarLeapMonths, two years to a byte (the earlier year in the high nibble): the month the leap
//   month follows, 0 for none.
// - SolarTermDays, twelve bytes per Gregorian year, one per month: its first solar term (number
//   2m-1) falls on day 15 minus the high nibble, its second (2m) on day 15 plus the low nibble.
//
// Outside that range the year-bound functions answer 0 or nothing and never read past a table:
// the calendars page through the years 1910 to 2555 and show days of the neighbouring months.
// Texts are QStrings; the calendars' lunar texts never leave the program as bytes.
#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace reminders {

inline constexpr int FirstLunarYear = 1901;
inline constexpr int LastLunarYear = 2050;

inline constexpr QStringView HeavenlyStems = u"甲乙丙丁戊己庚辛壬癸";
inline constexpr QStringView EarthlyBranches = u"子丑寅卯辰巳午未申酉戌亥";
inline constexpr QStringView ZodiacAnimals = u"鼠牛虎兔龙蛇马羊猴鸡狗猪";  // in branch order
inline constexpr QStringView MonthNumerals = u"正二三四五六七八九十";      // months 1 to 10
inline constexpr QStringView DayTens = u"初十廿三";
inline constexpr QStringView DayUnits = u"一二三四五六七八九十";
// Solar terms by number (1 to 24, two to a Gregorian month from January).
inline constexpr std::array<QStringView, 24> SolarTermNames = {
    u"小寒", u"大寒", u"立春", u"雨水", u"惊蛰", u"春分", u"清明", u"谷雨",
    u"立夏", u"小满", u"芒种", u"夏至", u"小暑", u"大暑", u"立秋", u"处暑",
    u"白露", u"秋分", u"寒露", u"霜降", u"立冬", u"小雪", u"大雪", u"冬至",
};
// Day-of-week names from Monday (QDate::dayOfWeek() - 1), whatever the machine's locale.
inline constexpr std::array<QStringView, 7> WeekdayNames = {
    u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六", u"星期日",
};

struct LunarMonthLength {
    int days = 0;      // 29 or 30
    int leapDays = 0;  // 29 or 30 when the year's leap month follows this month, else 0
    bool operator==(const LunarMonthLength&) const = default;
};

// A lunar date. A day of a leap month carries the number of the month it follows: the calendars
// show no leap mark.
struct LunarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const LunarDate&) const = default;
};

// The month the year's leap month follows (2 to 11 in the tables), 0 for none or outside
// 1901..2050.
int LunarLeapMonth(int year);

// Month 1..12 of lunar year 1901..2050; {0, 0} outside.
LunarMonthLength LunarMonthDays(int year, int month);

// Days of lunar year 1901..2050 (353 to 385), 0 outside.
int LunarYearDays(int year);

// The lunar date of a Gregorian date 1901-01-01..2050-12-31; nothing outside that range or for
// an invalid date.
std::optional<LunarDate> SolarToLunar(QDate date);

// The number (1..24) of the solar term on that Gregorian day of 1901..2050, 0 when none.
int SolarTermOfDate(int year, int month, int day);

// 正月 .. 十月, 十一月, 十二月; empty outside 1..12.
QString LunarMonthName(int month);

// 初一 .. 初十, 十一 .. 十九, 二十, 廿一 .. 廿九, 三十; empty outside 1..30.
QString LunarDayName(int day);

// The solar term's name on a term day, else the lunar month and day (十一月廿三); empty outside
// 1901-01-01..2050-12-31.
QString LunarDayCaption(QDate date);

// Stem and branch, a blank, the animal, "年" and a trailing blank ("戊子 鼠年 " for 2008), by the
// Gregorian year number; empty before the year 4.
QString StemBranchYearText(int year);

// "2024-02-04 星期日 甲辰 龙年 立春": the client's date format, the weekday, the year text and the
// day's caption; empty for an invalid date.
QString DateHeadingText(QDate date);

}  // namespace reminders
