// DmHelpers: the text, number and date helpers that forms share - an amount in Chinese capital
// numerals, the start and end of a period, date and time texts, the mobile-number test.
//
// "Today" and "now" come from the clock the helpers were given, so tests can fix them. Dates are
// QDateTime in local wall-clock time; a time of day alone is a QDateTime on the zero date
// 1899-12-30 (jetdate.h), as the database keeps times.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

using DmClock = std::function<QDateTime()>;

class DmHelpers {
public:
    // Periods of PeriodDate.
    enum Period {
        WeekStart = 20,
        WeekEnd = 21,
        MonthStart = 30,
        MonthEnd = 31,
        Quarter1Start = 41,
        Quarter1End = 410,
        Quarter2Start = 42,
        Quarter2End = 420,
        Quarter3Start = 43,
        Quarter3End = 430,
        Quarter4Start = 44,
        Quarter4End = 440,
        Half1Start = 50,
        Half1End = 51,
        Half2Start = 52,
        Half2End = 53,
    };

    // No clock: the machine's.
    explicit DmHelpers(DmClock clock = {});

    QDateTime now() const;
    QDate today() const { return now().date(); }

    // The amount rounded to cents, every digit with its numeral and unit, zeros included:
    // 100 gives 壹佰零拾零元零角零分, -8.07 负捌元零角柒分 (common/amountcapitals.h, which the
    // server's statements use too).
    static QString AmountToChineseUpper(double amount);
    // The start or end of the period containing date (ends at 23:59:59.999 for weeks and months,
    // quarter and half-year ends at 00:00 of their last day); any other code gives today.
    QDateTime PeriodDate(int periodCode, QDate date) const;
    // mode 0: a "yyyy-MM-dd" text, today when it is not a date.
    // mode 1: "h:mm" or "hh:mm" as a time of day; the current time for a text of another length;
    //         an invalid QDateTime when the hour or minutes are not digits or not a time of day.
    // Any other mode: the zero date.
    QDateTime ParseDateOrTime(const QString& text, int mode) const;
    // 11 characters after trimming, starting with 13, 15 or 18.
    static bool IsMobileNumber(const QString& text);

private:
    DmClock m_clock;
};
