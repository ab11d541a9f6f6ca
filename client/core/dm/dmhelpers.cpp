#include "dm/dmhelpers.h"

#include <cmath>

#include "jetdate.h"

namespace {

const char* const numerals[] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
// Units of the digit positions -2 (分) to 11 (仟); higher positions repeat the last.
const char* const units[] = {"分", "角", "元", "拾", "佰", "仟", "万",
                             "拾", "佰", "仟", "亿", "拾", "佰", "仟"};

// The digits of |amount| in cents, rounded half up as the decimal text of the amount reads to 15
// significant digits (so 1.005 gives 101 cents, although its binary value lies just below).
QString centsDigits(double amount) {
    const double a = std::fabs(amount);
    const int whole = a < 1 ? 1 : int(std::floor(std::log10(a))) + 1;
    QString t = QString::number(a, 'f', qMax(3, 15 - whole));
    const qsizetype point = t.indexOf(u'.');
    const bool up = t.at(point + 3) >= u'5';
    QString digits = t.left(point) + t.mid(point + 1, 2);
    for (qsizetype i = digits.size() - 1; up && i >= 0; --i) {
        if (digits[i] == u'9') {
            digits[i] = u'0';
            if (i == 0) digits.prepend(u'1');
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            break;
        }
    }
    return digits;
}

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
    if (!std::isfinite(amount)) return QString();
    const QString digits = centsDigits(amount);
    QString out;
    int unit = -2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i, ++unit) {
        const int u = qMin(unit, 11) + 2;
        out.prepend(QString::fromUtf8(numerals[digits[i].unicode() - u'0']) + QString::fromUtf8(units[u]));
    }
    // An amount that rounds to nothing has no sign to show.
    const bool negative = amount < 0 && digits.count(u'0') != digits.size();
    return negative ? QString::fromUtf8("负") + out : out;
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
