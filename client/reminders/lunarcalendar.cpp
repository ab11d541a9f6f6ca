#include "lunarcalendar.h"

#include <bit>

#include "lunartables.h"
#include "query/clientformats.h"

namespace reminders {

namespace {

// Lunar 1901 begins 49 days after 1901-01-01. The days before it close lunar 1900, which the
// tables do not hold: 1901-01-01 is its eleventh month's eleventh day, and its twelfth month
// begins 19 days later.
constexpr int DaysBeforeLunar1901 = 49;
constexpr int Lunar1900Month12Start = 19;

// The first and last day of the tables as Julian days (1901-01-01, 2050-12-31).
constexpr qint64 FirstTableDay = 2415386;
constexpr qint64 LastTableDay = 2470172;

bool inLunarYears(int year) {
    return year >= FirstLunarYear && year <= LastLunarYear;
}

// The table readers below take a year's index from 1901 and trust it; the public functions
// check the year first. The conversion calls them once for each year it walks.
int leapMonthAt(std::size_t index) {
    const int packed = LunarLeapMonths[index / 2];
    return index % 2 == 0 ? packed >> 4 : packed & 0x0F;
}

int yearDaysAt(std::size_t index) {
    // 29 days for each of the year's months and one more for each set bit among them; bits below
    // them are masked off, so the sum is that of LunarMonthDays.
    const int months = leapMonthAt(index) > 0 ? 13 : 12;
    const unsigned used = 0xFFFFu << (16 - months) & 0xFFFFu;
    return 29 * months + std::popcount(LunarMonthBits[index] & used);
}

std::size_t yearIndex(int year) {
    return static_cast<std::size_t>(year - FirstLunarYear);
}

}  // namespace

int LunarLeapMonth(int year) {
    return inLunarYears(year) ? leapMonthAt(yearIndex(year)) : 0;
}

LunarMonthLength LunarMonthDays(int year, int month) {
    if (!inLunarYears(year) || month < 1 || month > 12) return {};
    const int leap = leapMonthAt(yearIndex(year));
    const int word = LunarMonthBits[yearIndex(year)];
    const int bit = leap > 0 && month > leap ? 15 - month : 16 - month;
    LunarMonthLength length;
    length.days = (word >> bit) & 1 ? 30 : 29;
    if (month == leap) length.leapDays = (word >> (bit - 1)) & 1 ? 30 : 29;
    return length;
}

int LunarYearDays(int year) {
    return inLunarYears(year) ? yearDaysAt(yearIndex(year)) : 0;
}

std::optional<LunarDate> SolarToLunar(QDate date) {
    if (!date.isValid()) return std::nullopt;
    const qint64 julianDay = date.toJulianDay();
    if (julianDay < FirstTableDay || julianDay > LastTableDay) return std::nullopt;
    auto n = static_cast<int>(julianDay - FirstTableDay);
    if (n < DaysBeforeLunar1901) {
        if (n >= Lunar1900Month12Start)
            return LunarDate{FirstLunarYear - 1, 12, n - Lunar1900Month12Start + 1};
        return LunarDate{FirstLunarYear - 1, 11, n + 11};
    }
    n -= DaysBeforeLunar1901;
    std::size_t index = 0;
    // The bound holds for every date in range; it only keeps a damaged table from walking off.
    for (int days = yearDaysAt(index); n >= days && index + 1 < LunarMonthBits.size();
         days = yearDaysAt(++index))
        n -= days;
    // The months in their order within the year are the word's bits from 15 down, the leap month
    // right after the month it follows (the same bits LunarMonthDays reads).
    const int year = FirstLunarYear + static_cast<int>(index);
    const int leap = leapMonthAt(index);
    const int word = LunarMonthBits[index];
    int bit = 15;
    for (int month = 1; month <= 12; ++month) {
        for (int pass = month == leap ? 2 : 1; pass > 0; --pass) {
            const int days = (word >> bit--) & 1 ? 30 : 29;
            if (n < days) return LunarDate{year, month, n + 1};
            n -= days;
        }
    }
    return std::nullopt;
}

int SolarTermOfDate(int year, int month, int day) {
    if (!inLunarYears(year) || month < 1 || month > 12) return 0;
    const int packed = SolarTermDays[yearIndex(year) * 12 + static_cast<std::size_t>(month - 1)];
    if (day >= 15) return day == 15 + (packed & 0x0F) ? 2 * month : 0;
    return day == 15 - (packed >> 4) ? 2 * month - 1 : 0;
}

namespace {

void appendMonthName(QString& text, int month) {
    if (month <= 10) {
        text += MonthNumerals.at(month - 1);
    } else {
        text += MonthNumerals.at(9);
        text += DayUnits.at(month - 11);
    }
    text += u'月';
}

void appendDayName(QString& text, int day) {
    if (day == 20 || day == 30) {
        text += DayUnits.at(day / 10 - 1);
        text += DayUnits.at(9);
    } else {
        text += DayTens.at((day - 1) / 10);
        text += DayUnits.at((day - 1) % 10);
    }
}

}  // namespace

QString LunarMonthName(int month) {
    if (month < 1 || month > 12) return {};
    QString text;
    appendMonthName(text, month);
    return text;
}

QString LunarDayName(int day) {
    if (day < 1 || day > 30) return {};
    QString text;
    appendDayName(text, day);
    return text;
}

QString LunarDayCaption(QDate date) {
    if (!date.isValid()) return {};
    const int term = SolarTermOfDate(date.year(), date.month(), date.day());
    if (term > 0) return SolarTermNames[static_cast<std::size_t>(term - 1)].toString();
    const std::optional<LunarDate> lunar = SolarToLunar(date);
    if (!lunar) return {};
    QString caption;
    caption.reserve(5);
    appendMonthName(caption, lunar->month);
    appendDayName(caption, lunar->day);
    return caption;
}

QString StemBranchYearText(int year) {
    if (year < 4) return {};
    const int i = year - 4;
    return QString(HeavenlyStems.at(i % 10)) + EarthlyBranches.at(i % 12) + u' ' + ZodiacAnimals.at(i % 12) +
           u'年' + u' ';
}

QString DateHeadingText(QDate date) {
    if (!date.isValid()) return {};
    return ClientFormats::dateText(date) + u' ' +
           WeekdayNames[static_cast<std::size_t>(date.dayOfWeek() - 1)] + u' ' +
           StemBranchYearText(date.year()) + LunarDayCaption(date);
}

}  // namespace reminders
