#include "dm/dmhelpers.h"

#include "amountcapitals.h"
#include "jetdate.h"

namespace {

// Quarters and half-years: the same day of the date's year.
struct FixedDay {
    int period, month, day;
};
const FixedDay fixedDays[] = {
    {DmHelpers::Quarter1Start, 1, 1},  {DmHelpers::Quarter1End, 3, 31},  {DmHelpers::Quarter2Start, 4, 1},
    {DmHelpers::Quarter2End, 6, 30},   {DmHelpers::Quarter3Start, 7, 1}, {DmHelpers::Quarter3End, 9, 30},
    {DmHelpers::Quarter4Start, 10, 1}, {DmHelpers::Quarter4End, 12, 31}, {DmHelpers::Half1Start, 1, 1},
    {DmHelpers::Half1End, 6, 30},      {DmHelpers::Half2Start, 7, 1},    {DmHelpers::Half2End, 12, 31},
};

QDateTime endOfDay(QDate d) {
    return QDateTime(d, QTime(23, 59, 59, 999));
}
QDateTime startOfDay(QDate d) {
    return QDateTime(d, QTime(0, 0));
}

bool allDigits(QStringView s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

DmHelpers::DmHelpers(DmClock clock) : m_clock(std::move(clock)) {}

QDateTime DmHelpers::now() const {
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

QString DmHelpers::AmountToChineseUpper(double amount) {
    return amountcapitals::of(amount);
}

QDateTime DmHelpers::PeriodDate(int periodCode, QDate date) const {
    switch (periodCode) {
        case WeekStart:
            return startOfDay(date.addDays(1 - date.dayOfWeek()));
        case WeekEnd:
            return endOfDay(date.addDays(7 - date.dayOfWeek()));
        case MonthStart:
            return startOfDay(QDate(date.year(), date.month(), 1));
        case MonthEnd:
            return endOfDay(QDate(date.year(), date.month(), date.daysInMonth()));
    }
    for (const FixedDay& f : fixedDays)
        if (f.period == periodCode) return startOfDay(QDate(date.year(), f.month, f.day));
    return startOfDay(today());
}

QDateTime DmHelpers::ParseDateOrTime(const QString& text, int mode) const {
    if (mode == 0) {
        const QStringView t(text);
        const QStringView y = t.mid(0, 4), m = t.mid(5, 2), d = t.mid(8, 2);
        const QDate date =
            allDigits(y) && allDigits(m) && allDigits(d) ? QDate(y.toInt(), m.toInt(), d.toInt()) : QDate();
        return startOfDay(date.isValid() ? date : today());
    }
    if (mode == 1) {
        QStringView h, min;
        if (text.size() == 4) {
            h = QStringView(text).mid(0, 1);
            min = QStringView(text).mid(2, 2);
        } else if (text.size() == 5) {
            h = QStringView(text).mid(0, 2);
            min = QStringView(text).mid(3, 2);
        } else {
            return QDateTime(jetdate::epoch(), now().time());
        }
        const QTime time = allDigits(h) && allDigits(min) ? QTime(h.toInt(), min.toInt()) : QTime();
        return time.isValid() ? QDateTime(jetdate::epoch(), time) : QDateTime();
    }
    return startOfDay(jetdate::epoch());
}

bool DmHelpers::IsMobileNumber(const QString& text) {
    const QString t = text.trimmed();
    return t.size() == 11 && (t.startsWith(QLatin1String("13")) || t.startsWith(QLatin1String("15")) ||
                              t.startsWith(QLatin1String("18")));
}
