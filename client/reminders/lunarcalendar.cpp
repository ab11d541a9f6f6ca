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

bool inLunarYears(int year) {
    return year >= FirstLunarYear && year <= LastLunarYear;
}

QDate firstTableDate() {
    return QDate(FirstLunarYear, 1, 1);
}

QDate lastTableDate() {
    return QDate(LastLunarYear, 12, 31);
}

int monthBits(int year) {
    return LunarMonthBits[static_cast<std::size_t>(year - FirstLunarYear)];
}

}  // namespace

int LunarLeapMonth(int year) {
    if (!inLunarYears(year)) return 0;
    const int offset = year - FirstLunarYear;
    const int packed = LunarLeapMonths[static_cast<std::size_t>(offset / 2)];
    return offset % 2 == 0 ? packed >> 4 : packed & 0x0F;
}

LunarMonthLength LunarMonthDays(int year, int month) {
    if (!inLunarYears(year) || month < 1 || month > 12) return {};
    const int leap = LunarLeapMonth(year);
    const int word = monthBits(year);
    const int bit = leap > 0 && month > leap ? 15 - month : 16 - month;
    LunarMonthLength length;
    length.days = (word >> bit) & 1 ? 30 : 29;
    if (month == leap) length.leapDays = (word >> (bit - 1)) & 1 ? 30 : 29;
    return length;
}

int LunarYearDays(int year) {
    if (!inLunarYears(year)) return 0;
    // The sum of the months' lengths: 29 days each, one more for each set bit among the year's
    // months. Bits below them are masked off, so the sum is that of LunarMonthDays.
    const int months = LunarLeapMonth(year) > 0 ? 13 : 12;
    const unsigned used = 0xFFFFu << (16 - months) & 0xFFFFu;
    return 29 * months + std::popcount(static_cast<unsigned>(monthBits(year)) & used);
}

std::optional<LunarDate> SolarToLunar(QDate date) {
    if (!date.isValid() || date < firstTableDate() || date > lastTableDate()) return std::nullopt;
    auto n = static_cast<int>(firstTableDate().daysTo(date));
    if (n < DaysBeforeLunar1901) {
        if (n >= Lunar1900Month12Start) return LunarDate{FirstLunarYear - 1, 12, n - Lunar1900Month12Start + 1};
        return LunarDate{FirstLunarYear - 1, 11, n + 11};
    }
    n -= DaysBeforeLunar1901;
    int year = FirstLunarYear;
    // The bounds hold for every date in range; they only keep a damaged table from walking off.
    while (year < LastLunarYear && n >= LunarYearDays(year)) {
        n -= LunarYearDays(year);
        ++year;
    }
    const int leap = LunarLeapMonth(year);
    for (int month = 1; month <= 12; ++month) {
        const LunarMonthLength length = LunarMonthDays(year, month);
        if (n < length.days) return LunarDate{year, month, n + 1};
        n -= length.days;
        if (month == leap) {
            if (n < length.leapDays) return LunarDate{year, month, n + 1};
            n -= length.leapDays;
        }
    }
    return std::nullopt;
}

int SolarTermOfDate(int year, int month, int day) {
    if (!inLunarYears(year) || month < 1 || month > 12) return 0;
    const int packed = SolarTermDays[static_cast<std::size_t>((year - FirstLunarYear) * 12 + month - 1)];
    if (day >= 15) return day == 15 + (packed & 0x0F) ? 2 * month : 0;
    return day == 15 - (packed >> 4) ? 2 * month - 1 : 0;
}

QString LunarMonthName(int month) {
    if (month < 1 || month > 12) return {};
    if (month <= 10) return QString(MonthNumerals.at(month - 1)) + u'月';
    return QString(MonthNumerals.at(9)) + DayUnits.at(month - 11) + u'月';
}

QString LunarDayName(int day) {
    if (day < 1 || day > 30) return {};
    if (day == 20) return QStringLiteral("二十");
    if (day == 30) return QStringLiteral("三十");
    return QString(DayTens.at((day - 1) / 10)) + DayUnits.at((day - 1) % 10);
}

QString LunarDayCaption(QDate date) {
    if (!date.isValid()) return {};
    const int term = SolarTermOfDate(date.year(), date.month(), date.day());
    if (term > 0) return SolarTermNames[static_cast<std::size_t>(term - 1)].toString();
    const std::optional<LunarDate> lunar = SolarToLunar(date);
    if (!lunar) return {};
    return LunarMonthName(lunar->month) + LunarDayName(lunar->day);
}

QString StemBranchYearText(int year) {
    if (year < 4) return {};
    const int i = year - 4;
    return QString(HeavenlyStems.at(i % 10)) + EarthlyBranches.at(i % 12) + u' ' + ZodiacAnimals.at(i % 12) +
           u'年' + u' ';
}

QString DateHeadingText(QDate date) {
    if (!date.isValid()) return {};
    return ClientFormats::dateText(date) + u' ' + WeekdayNames[static_cast<std::size_t>(date.dayOfWeek() - 1)] +
           u' ' + StemBranchYearText(date.year()) + LunarDayCaption(date);
}

}  // namespace reminders
