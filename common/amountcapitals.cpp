#include "amountcapitals.h"

#include <cmath>

namespace amountcapitals {

namespace {

const char* const numerals[] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
// Units of the digit positions -2 (分) to 15 (仟 of 万亿), the most digits an amount has capitals for;
// far past it, as a stored double holds an amount to the cent below 13 digits before the point.
const char* const units[] = {"分", "角", "元", "拾", "佰", "仟", "万", "拾", "佰",
                             "仟", "亿", "拾", "佰", "仟", "万", "拾", "佰", "仟"};
constexpr qsizetype MostDigits = sizeof units / sizeof *units;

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

}  // namespace

QString of(double amount) {
    if (!std::isfinite(amount)) return QString();
    const QString digits = centsDigits(amount);
    if (digits.size() > MostDigits) return QString();
    QString out;
    for (qsizetype i = digits.size() - 1, u = 0; i >= 0; --i, ++u)
        out.prepend(QString::fromUtf8(numerals[digits[i].unicode() - u'0']) + QString::fromUtf8(units[u]));
    // An amount that rounds to nothing has no sign to show.
    const bool negative = amount < 0 && digits.count(u'0') != digits.size();
    return negative ? QString::fromUtf8("负") + out : out;
}

}  // namespace amountcapitals
