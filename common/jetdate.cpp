#include "jetdate.h"

#include <cmath>

namespace jetdate {

static constexpr qint64 MsPerDay = 86400000;

double fromDate(QDate date) {
    return double(epoch().daysTo(date));
}

double fromDateTime(const QDateTime& dateTime) {
    const qint64 days = epoch().daysTo(dateTime.date());
    const double fraction = double(dateTime.time().msecsSinceStartOfDay()) / double(MsPerDay);
    // Before the epoch the fraction is added to the magnitude: -1 and 06:00 is -1.25.
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

QDateTime toDateTime(double dayNumber) {
    const double whole = std::trunc(dayNumber);
    qint64 ms = std::llround(std::fabs(dayNumber - whole) * double(MsPerDay));
    qint64 days = qint64(whole);
    if (ms >= MsPerDay) {  // rounding reached the next midnight
        ms -= MsPerDay;
        days += dayNumber >= 0 ? 1 : -1;
    }
    return QDateTime(epoch().addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

}  // namespace jetdate
