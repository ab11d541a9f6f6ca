// The date bar's periods as plain values: the caption of a day, week or month, and a step to the
// previous or next period.
#pragma once

#include <QDate>
#include <QString>

namespace list {

// The view kinds, as the bar's caption keeps them.
inline constexpr int DayView = 10, WeekView = 20, MonthView = 30;

struct CalendarPeriod {
    QDate begin;
    QDate end;  // inclusive
    int year = 0;
    int month = 0;  // the month view's year and month
};

// Day of the month + "号", "第" + ISO week of the begin date + "周", or month + "月".
QString periodCaption(int view, const QDate& begin);

// The period of a view that holds a day: the day, its Monday-to-Sunday week, its month.
CalendarPeriod periodOf(int view, const QDate& day);

// One step back or forward: a day or a week moves both dates; a month goes by the year and month
// (January back is December of the year before, December forward January of the next).
CalendarPeriod stepPeriod(int view, const CalendarPeriod& current, bool forward);

// "yy-MM-dd至yy-MM-dd", the free range's caption.
QString rangeCaption(const QDate& begin, const QDate& end);

}  // namespace list
