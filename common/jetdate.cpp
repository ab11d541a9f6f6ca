#include "jetdate.h"

#include <array>
#include <cmath>
#include <limits>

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
    if (ms != 0) return QDateTime(epoch().addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
    // A local date-time costs a look into the time zone's rules; pages repeat the same few hundred
    // days, so each thread keeps the midnights it made lately (the zone is set once, at start).
    struct Made {
        qint64 days = std::numeric_limits<qint64>::min();
        QDateTime midnight;
    };
    thread_local std::array<Made, 512> made;
    Made& m = made[size_t(quint64(days) % made.size())];
    if (m.days != days) {
        m.midnight = QDateTime(epoch().addDays(days), QTime(0, 0));
        m.days = days;
    }
    return m.midnight;
}

}  // namespace jetdate
