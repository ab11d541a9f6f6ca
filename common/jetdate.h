// Dates as the database keeps them: a day number, days since 1899-12-30 with the time of day as the
// fraction (0.5 is noon). Before the epoch the whole part counts days back and the fraction still
// adds time forward from midnight: -1.25 is 1899-12-29 06:00. The zero date 0.0 is 1899-12-30 00:00,
// which forms show as empty.
//
// Conversions use the wall-clock fields of a QDateTime and give local-time QDateTime values, so no
// time zone shift enters a stored date. Times round to the millisecond.
#pragma once

#include <QDate>
#include <QDateTime>

namespace jetdate {

inline QDate epoch() {
    return QDate(1899, 12, 30);
}

double fromDate(QDate date);
double fromDateTime(const QDateTime& dateTime);
QDateTime toDateTime(double dayNumber);
inline QDate toDate(double dayNumber) {
    return toDateTime(dayNumber).date();
}

}  // namespace jetdate
