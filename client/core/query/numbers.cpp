#include "query/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace numbers {

namespace {

// The value's magnitude at 15 significant digits: the digits and the power of ten of the first.
struct Decimal {
    std::string digits;  // 15 digits, the first not 0 unless the value is 0
    int exponent = 0;
};

Decimal decimalOf(double magnitude) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", magnitude);
    // "d.dddddddddddddde+XX"
    Decimal d;
    d.digits.reserve(15);
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
    if (*p == 'e') d.exponent = std::atoi(p + 1);
    return d;
}

}  // namespace

int decimalsOf(const QString& pattern) {
    const qsizetype dot = pattern.indexOf(u'.');
    return dot < 0 ? 0 : int(pattern.size() - dot - 1);
}

QString formatFixed(double value, int decimals) {
    decimals = std::max(decimals, 0);
    if (!std::isfinite(value)) value = 0;
    const bool negative = value < 0;
    Decimal d = decimalOf(std::fabs(value));
    // Digits kept: those before the point and `decimals` after it.
    int keep = d.exponent + 1 + decimals;
    std::string kept;
    int intDigits = d.exponent + 1;
    if (keep >= int(d.digits.size())) {
        kept = d.digits;
    } else if (keep >= 0) {
        kept = d.digits.substr(0, size_t(keep));
        if (d.digits[size_t(keep)] >= '5') {
            int i = keep - 1;
            for (; i >= 0 && kept[size_t(i)] == '9'; --i) kept[size_t(i)] = '0';
            if (i >= 0)
                ++kept[size_t(i)];
            else {
                kept.insert(kept.begin(), '1');
                ++intDigits;
            }
        }
    }
    // Built by sizes and characters only: GCC 12 sees a C string assigned here as a copy of
    // unbounded size (a false -Wstringop-overflow).
    std::string intPart, fraction;
    if (intDigits <= 0) {
        fraction.assign(size_t(-intDigits), '0');
        fraction += kept;
    } else {
        const size_t whole = size_t(intDigits);
        intPart = kept.substr(0, std::min(kept.size(), whole));
        intPart.resize(whole, '0');
        if (kept.size() > whole) fraction = kept.substr(whole);
        intPart.erase(0, std::min(intPart.find_first_not_of('0'), intPart.size()));
    }
    if (intPart.empty()) intPart.push_back('0');
    fraction.resize(size_t(decimals), '0');
    const bool zero =
        intPart.size() == 1 && intPart[0] == '0' && fraction.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (negative && !zero) out.push_back('-');
    out += intPart;
    if (decimals > 0) {
        out.push_back('.');
        out += fraction;
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString formatFixed(double value, const QString& pattern) {
    return formatFixed(value, decimalsOf(pattern));
}

QString formatShortest(double value, int least, int most) {
    QString text = formatFixed(value, most);
    if (most <= least) return text;
    const qsizetype dot = text.indexOf(u'.');
    qsizetype end = text.size();
    const qsizetype shortest = least > 0 ? dot + 1 + least : dot;
    while (end > shortest && text.at(end - 1) == u'0') --end;
    text.truncate(end);
    if (text.endsWith(u'.')) text.chop(1);
    if (text == u"-0") return QStringLiteral("0");
    return text;
}

QString plainText(double value) {
    if (!std::isfinite(value) || value == 0) return QStringLiteral("0");
    return formatShortest(value, 0, std::clamp(14 - decimalOf(std::fabs(value)).exponent, 0, 10));
}

bool heldExactly(double value, int decimals) {
    return std::isfinite(value) && std::fabs(value) < std::pow(10.0, ExactDigits - decimals);
}

double roundTo(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    const QByteArray text = formatFixed(value, decimals).toLatin1();
    double out = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), out);
    return out;
}

std::optional<double> parse(QStringView text) {
    const QStringView t = text.trimmed();
    if (t.isEmpty() || t == u"-") return 0.0;
    std::string s;
    s.reserve(size_t(t.size()) + 1);
    bool point = false, digit = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (c >= u'0' && c <= u'9') {
            digit = true;
            s.push_back(char(c));
        } else if (c == u'.' && !point) {
            point = true;
            if (!digit) s.push_back('0');
            s.push_back('.');
        } else if ((c == u'-' || c == u'+') && i == 0) {
            if (c == u'-') s.push_back('-');
        } else {
            return std::nullopt;
        }
    }
    if (!digit) return std::nullopt;
    if (s.back() == '.') s.pop_back();
    double out = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return out;
}

}  // namespace numbers
