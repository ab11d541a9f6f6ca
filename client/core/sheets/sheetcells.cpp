#include "sheets/sheetcells.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace sheets {

QString numberText(double value) {
    if (!std::isfinite(value)) return QString();
    if (value == 0) return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    if (magnitude < 1e15 && std::trunc(value) == value) return QString::number(qint64(value));
    QString text = QString::number(value, 'g', 15);
    if (!text.contains(QLatin1Char('e'))) return text;
    if (magnitude >= 1e15 || magnitude < 1e-9) return text.toUpper();
    // Fifteen significant digits without the exponent, trailing zeros dropped.
    const int decimals = qBound(0, 14 - int(std::floor(std::log10(magnitude))), 30);
    text = QString::number(value, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text;
}

namespace {

// dateText with the seconds' decimals a format shows (up to three), rounded to them and not to
// the whole second.
QString dateTextWithDecimals(double serial, DateSystem system, DateKind kind, int decimals) {
    if (kind == DateKind::None || !std::isfinite(serial) || serial < 0 || serial >= 2958466)
        return numberText(serial);
    qint64 day = qint64(std::floor(serial));
    qint64 scale = 1;
    for (int d = 0; d < decimals; ++d) scale *= 10;
    // Rounded, so that 0.99999999 is the next midnight and not 23:59:59.
    qint64 units = std::llround((serial - double(day)) * 86400.0 * double(scale));
    if (units >= 86400 * scale) {
        ++day;
        units -= 86400 * scale;
    }
    QString time = QTime(0, 0).addSecs(int(units / scale)).toString(QStringLiteral("hh:mm:ss"));
    if (decimals > 0)
        time += QLatin1Char('.') + QString::number(units % scale).rightJustified(decimals, QLatin1Char('0'));
    if (kind == DateKind::Time) return time;
    QString date;
    if (system == DateSystem::From1904) {
        date = QDate(1904, 1, 1).addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
    } else if (day == 60) {
        date = QStringLiteral("1900-02-29");
    } else {
        date = (day < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30))
                   .addDays(day)
                   .toString(QStringLiteral("yyyy-MM-dd"));
    }
    return kind == DateKind::Date ? date : date + QLatin1Char(' ') + time;
}

}  // namespace

QString dateText(double serial, DateSystem system, DateKind kind) {
    return dateTextWithDecimals(serial, system, kind, 0);
}

DateKind builtinDateKind(int id) {
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 54) || id == 57 ||
        id == 58)
        return DateKind::Date;
    // 46, [h]:mm:ss, is an elapsed time: a duration, not a time of day.
    if ((id >= 18 && id <= 21) || id == 45 || id == 47 || (id >= 32 && id <= 35) || id == 55 || id == 56)
        return DateKind::Time;
    if (id == 22) return DateKind::DateTime;
    return DateKind::None;
}

QString builtinFormatCode(int id) {
    static const char* const codes[] = {
        "General",
        "0",
        "0.00",
        "#,##0",
        "#,##0.00",
        "",
        "",
        "",
        "",
        "0%",
        "0.00%",
        "0.00E+00",
        "# ?/?",
        "# ?\?/?\?",  // escaped: two question marks and a slash would read as a trigraph
        "mm-dd-yy",
        "d-mmm-yy",
        "d-mmm",
        "mmm-yy",
        "h:mm AM/PM",
        "h:mm:ss AM/PM",
        "h:mm",
        "h:mm:ss",
        "m/d/yy h:mm",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "#,##0 ;(#,##0)",
        "#,##0 ;[Red](#,##0)",
        "#,##0.00;(#,##0.00)",
        "#,##0.00;[Red](#,##0.00)",
        "",
        "",
        "",
        "",
        "mm:ss",
        "[h]:mm:ss",
        "mmss.0",
        "##0.0E+0",
        "@"};
    if (id < 0 || id >= int(std::size(codes))) return QString();
    return QString::fromLatin1(codes[id]);
}

namespace {

QStringList formatSections(const QString& code);

// A format's "_x" pads by the width of x, which the section names after the underscore; steps i
// past it (both halves of a character beyond the basic plane) and gives the spaces it is worth:
// two for a wide character (Chinese, kana, Hangul, full-width forms), one for any other.
int skipPadding(const QString& section, qsizetype& i) {
    if (i + 1 >= section.size()) {
        ++i;
        return 1;
    }
    char32_t c = section.at(++i).unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < section.size() && section.at(i + 1).isLowSurrogate())
        c = QChar::surrogateToUcs4(char16_t(c), section.at(++i).unicode());
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? 2 : 1;
}

// One piece of a date or time format's section: a literal to show, a run of one code letter
// ("yyyy", "mm", "aaaa"), an elapsed-time bracket ("[h]", "[mm]"), the 12-hour marker, or the
// decimals of the seconds (".00").
struct DatePart {
    enum Kind { Literal, Code, Elapsed, AmPm, SecondsFraction } kind;
    QString text;  // the literal; the code letters in lower case; the fraction's zeros
};

// The section's pieces, and the language of its locale bracket ("[$-804]" 0x804) in locale, 0
// when it names none. Text in quotes, escaped characters and the padding of _ and * are literals;
// colour and condition brackets show nothing; a single or double "a" is a literal, three or more
// a weekday.
QList<DatePart> dateParts(const QString& section, int& locale) {
    QList<DatePart> parts;
    locale = 0;
    const auto literal = [&parts](const QString& t) { parts.append(DatePart{DatePart::Literal, t}); };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        const char16_t lower = c.toLower().unicode();
        if (c == QLatin1Char('"')) {
            qsizetype end = section.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0) end = section.size();
            literal(section.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < section.size()) literal(QString(section.at(++i)));
        } else if (c == QLatin1Char('_')) {
            literal(QString(skipPadding(section, i), QLatin1Char(' ')));
        } else if (c == QLatin1Char('*')) {
            ++i;
        } else if (c == QLatin1Char('[')) {
            qsizetype end = section.indexOf(QLatin1Char(']'), i);
            if (end < 0) end = section.size();
            const QString inside = section.mid(i + 1, end - i - 1).toLower();
            if (!inside.isEmpty() && QStringLiteral("hms").contains(inside.at(0)) &&
                inside.count(inside.at(0)) == inside.size()) {
                parts.append(DatePart{DatePart::Elapsed, inside});
            } else if (inside.startsWith(QLatin1Char('$'))) {
                const qsizetype dash = inside.indexOf(QLatin1Char('-'));
                if (dash > 1) literal(inside.mid(1, dash - 1));
                bool ok = false;
                const int id = dash >= 0 ? inside.mid(dash + 1).toInt(&ok, 16) : 0;
                if (ok) locale = id & 0xFFFF;
            }
            i = end;
        } else if (QStringView(section).mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            parts.append(DatePart{DatePart::AmPm, QStringLiteral("AM/PM")});
            i += 4;
        } else if (QStringView(section).mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            parts.append(DatePart{DatePart::AmPm, section.mid(i, 3)});
            i += 2;
        } else if (c == QLatin1Char('.') && i + 1 < section.size() && section.at(i + 1) == QLatin1Char('0')) {
            qsizetype end = i + 1;
            while (end < section.size() && section.at(end) == QLatin1Char('0')) ++end;
            parts.append(DatePart{DatePart::SecondsFraction, section.mid(i + 1, end - i - 1)});
            i = end - 1;
        } else if (lower == u'y' || lower == u'm' || lower == u'd' || lower == u'h' || lower == u's' ||
                   lower == u'a') {
            qsizetype end = i + 1;
            while (end < section.size() && section.at(end).toLower() == c.toLower()) ++end;
            const QString run = section.mid(i, end - i).toLower();
            if (lower == u'a' && run.size() < 3)
                literal(section.mid(i, end - i));
            else
                parts.append(DatePart{DatePart::Code, run});
            i = end - 1;
        } else {
            literal(QString(c));
        }
    }
    return parts;
}

bool isElapsed(const QList<DatePart>& parts) {
    return std::any_of(parts.cbegin(), parts.cend(),
                       [](const DatePart& p) { return p.kind == DatePart::Elapsed; });
}

// The seconds' decimals a date or time format shows, up to three.
int secondsDecimals(const QList<DatePart>& parts) {
    for (const DatePart& p : parts)
        if (p.kind == DatePart::SecondsFraction) return std::min<int>(int(p.text.size()), 3);
    return 0;
}

DateKind kindOf(const QList<DatePart>& parts) {
    if (isElapsed(parts)) return DateKind::None;
    bool date = false, time = false, month = false;
    for (const DatePart& p : parts) {
        if (p.kind == DatePart::AmPm) time = true;
        if (p.kind != DatePart::Code) continue;
        switch (p.text.at(0).unicode()) {
            case 'y':
            case 'd':
            case 'a':
                date = true;
                break;
            case 'h':
            case 's':
                time = true;
                break;
            default:
                month = true;
                break;
        }
    }
    if (month && !time) date = true;
    if (date && time) return DateKind::DateTime;
    if (date) return DateKind::Date;
    return time ? DateKind::Time : DateKind::None;
}

// A format that shows a date only as its weekday ("aaaa", "[$-804]ddd"): the weekday is all the
// cell shows of its date.
bool weekdayOnly(const QList<DatePart>& parts) {
    bool weekday = false;
    for (const DatePart& p : parts) {
        if (p.kind == DatePart::Literal) continue;
        if (p.kind != DatePart::Code || p.text.size() < 3 || (p.text.at(0) != u'a' && p.text.at(0) != u'd'))
            return false;
        weekday = true;
    }
    return weekday;
}

// The weekday of a day serial, 0 for Sunday. The 1900 system's day 1 is a Sunday, as the
// spreadsheet program counts (its fictitious 1900-02-29 keeps the days after it on the calendar).
int weekdayOf(qint64 day, DateSystem system) {
    return int(((system == DateSystem::From1904 ? day + 5 : day + 6) % 7 + 7) % 7);
}

// The weekday's name as the spreadsheet program shows it: aaa and aaaa in the locale's language,
// Chinese unless it is Japanese (三, 星期三; 水, 水曜日); ddd and dddd likewise where the locale is
// Chinese or Japanese, else in English (Wed, Wednesday).
QString weekdayName(int weekday, const QString& code, int locale) {
    static const char* const chinese[] = {"日", "一", "二", "三", "四", "五", "六"};
    static const char* const japanese[] = {"日", "月", "火", "水", "木", "金", "土"};
    static const char* const english[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
    const bool full = code.size() >= 4;
    const int language = locale & 0xFF;
    if (language == 0x11) {
        const QString day = QString::fromUtf8(japanese[weekday]);
        return full ? day + QStringLiteral("曜日") : day;
    }
    if (code.at(0) == u'a' || language == 0x04) {
        const QString day = QString::fromUtf8(chinese[weekday]);
        return full ? QStringLiteral("星期") + day : day;
    }
    const QString day = QString::fromLatin1(english[weekday]);
    return full ? day : day.left(3);
}

QString weekdayText(double serial, DateSystem system, const QList<DatePart>& parts, int locale) {
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466) return numberText(serial);
    const int weekday = weekdayOf(qint64(std::floor(serial + 0.5 / 86400)), system);
    QString out;
    for (const DatePart& p : parts)
        out += p.kind == DatePart::Literal ? p.text : weekdayName(weekday, p.text, locale);
    return out;
}

// An elapsed time: the bracketed unit counts every hour (minute, second) of the value, the
// smaller units what is left of it, the seconds rounded to the decimals shown. A negative value
// shows a minus sign before its magnitude's time.
QString elapsedText(double value, const QList<DatePart>& parts) {
    if (!std::isfinite(value) || std::fabs(value) > 1e9) return numberText(value);
    const int decimals = secondsDecimals(parts);
    qint64 scale = 1;
    for (int d = 0; d < decimals; ++d) scale *= 10;
    const qint64 units = std::llround(std::fabs(value) * 86400.0 * double(scale));
    const qint64 seconds = units / scale, fraction = units % scale;
    // Minutes count within the hour unless no hour is shown, seconds within the minute unless no
    // minute is.
    bool hours = false, minutes = false;
    for (const DatePart& p : parts) {
        if (p.kind != DatePart::Elapsed && p.kind != DatePart::Code) continue;
        hours = hours || p.text.at(0) == u'h';
        minutes = minutes || (p.text.at(0) == u'm');
    }
    const auto padded = [](qint64 n, qsizetype width) {
        return QString::number(n).rightJustified(width, QLatin1Char('0'));
    };
    QString out = value < 0 && units > 0 ? QStringLiteral("-") : QString();
    for (const DatePart& p : parts) {
        const qsizetype width = std::min<qsizetype>(p.text.size(), 2);
        switch (p.kind) {
            case DatePart::Literal:
                out += p.text;
                break;
            case DatePart::Elapsed:
                out += padded(p.text.at(0) == u'h'   ? seconds / 3600
                              : p.text.at(0) == u'm' ? seconds / 60
                                                     : seconds,
                              p.text.size());
                break;
            case DatePart::Code:
                if (p.text.at(0) == u'h')
                    out += padded(seconds / 3600 % 24, width);
                else if (p.text.at(0) == u'm')
                    out += padded(hours ? seconds / 60 % 60 : seconds / 60, width);
                else if (p.text.at(0) == u's')
                    out += padded(minutes || hours ? seconds % 60 : seconds, width);
                break;
            case DatePart::SecondsFraction:
                out +=
                    QLatin1Char('.') + padded(fraction, decimals) + QString(p.text.size() - decimals, u'0');
                break;
            case DatePart::AmPm:
                break;
        }
    }
    return out;
}

}  // namespace

DateKind dateKindOfCode(const QString& code) {
    int locale = 0;
    return kindOf(dateParts(formatSections(code).value(0), locale));
}

namespace {

// The sections of a format code, split at the semicolons outside quotes, escapes and brackets.
QStringList formatSections(const QString& code) {
    QStringList parts;
    QString current;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char(';')) {
            parts << current;
            current.clear();
            continue;
        }
        current += c;
        if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            if (i + 1 < code.size()) current += code.at(++i);
        } else if (c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('"') ? QLatin1Char('"') : QLatin1Char(']');
            qsizetype end = code.indexOf(close, i + 1);
            if (end < 0) end = code.size() - 1;
            current += code.mid(i + 1, end - i);
            i = end;
        }
    }
    parts << current;
    return parts;
}

// True when the section has an @, the place of a text, outside quotes, escapes and brackets.
bool holdsText(const QString& section) {
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == QLatin1Char('@')) return true;
        if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const qsizetype end =
                section.indexOf(c == QLatin1Char('"') ? QLatin1Char('"') : QLatin1Char(']'), i + 1);
            if (end < 0) return false;
            i = end;
        }
    }
    return false;
}

// The section a text shows through: the fourth, else the only one with an @; -1 for none.
qsizetype textSection(const QStringList& sections) {
    if (sections.size() >= 4) return 3;
    qsizetype found = -1;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (!holdsText(sections.at(i))) continue;
        if (found >= 0) return -1;
        found = i;
    }
    return found;
}

// The sections a number shows through: the first three, less any for text.
QStringList numberSections(QStringList sections) {
    if (sections.size() > 3) sections.resize(3);
    sections.removeIf(holdsText);
    return sections;
}

// A section's condition ("[>=100]"), if it has one.
struct Condition {
    bool present = false;
    QString op;
    double bound = 0;

    bool holds(double v) const {
        if (op == QLatin1String("<")) return v < bound;
        if (op == QLatin1String("<=")) return v <= bound;
        if (op == QLatin1String(">")) return v > bound;
        if (op == QLatin1String(">=")) return v >= bound;
        if (op == QLatin1String("<>")) return v != bound;
        return v == bound;
    }
};

Condition conditionOf(const QString& section) {
    Condition c;
    for (qsizetype i = section.indexOf(QLatin1Char('[')); i >= 0;
         i = section.indexOf(QLatin1Char('['), i + 1)) {
        const qsizetype end = section.indexOf(QLatin1Char(']'), i);
        if (end < 0) break;
        const QString inside = section.mid(i + 1, end - i - 1).trimmed();
        qsizetype n = 0;
        while (n < inside.size() && QStringLiteral("<>=").contains(inside.at(n))) ++n;
        bool ok = false;
        const double bound = inside.mid(n).trimmed().toDouble(&ok);
        if (n > 0 && n <= 2 && ok) {
            c.present = true;
            c.op = inside.left(n);
            c.bound = bound;
            return c;
        }
    }
    return c;
}

// The decimal digits of a magnitude at 15 significant digits, rounded half away from zero to that
// many decimals: the integer digits without leading zeros (empty for none) and exactly that many
// fraction digits.
void roundedDigits(double magnitude, int decimals, QString& integer, QString& fraction) {
    QString digits;
    int point = 0;
    if (magnitude > 0) {
        const QString e = QString::number(magnitude, 'e', 14);
        const qsizetype at = e.indexOf(QLatin1Char('e'));
        digits = e.left(at).remove(QLatin1Char('.'));
        point = e.mid(at + 1).toInt() + 1;
    }
    if (point < 0) {
        digits.prepend(QString(-point, QLatin1Char('0')));
        point = 0;
    }
    if (digits.size() < point) digits += QString(point - digits.size(), QLatin1Char('0'));
    const qsizetype keep = point + decimals;
    if (keep < digits.size()) {
        const bool up = digits.at(keep) >= QLatin1Char('5');
        digits.truncate(keep);
        if (up) {
            qsizetype i = keep - 1;
            for (; i >= 0 && digits.at(i) == QLatin1Char('9'); --i) digits[i] = QLatin1Char('0');
            if (i >= 0) {
                digits[i] = QChar(digits.at(i).unicode() + 1);
            } else {
                digits.prepend(QLatin1Char('1'));
                ++point;
            }
        }
    }
    if (digits.size() < point + decimals)
        digits += QString(point + decimals - digits.size(), QLatin1Char('0'));
    integer = digits.left(point);
    while (integer.startsWith(QLatin1Char('0'))) integer.remove(0, 1);
    fraction = digits.mid(point, decimals);
}

struct Token {
    enum Kind { Literal, Digit, Point, Comma, Percent, Exponent, General, Fraction } kind;
    QString text;  // the literal; the placeholder (0 # ?); the exponent's sign
};

QList<Token> tokens(const QString& section) {
    QList<Token> out;
    bool point = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        const auto literal = [&out](const QString& t) { out.append(Token{Token::Literal, t}); };
        switch (c.unicode()) {
            case '"': {
                qsizetype end = section.indexOf(QLatin1Char('"'), i + 1);
                if (end < 0) end = section.size();
                literal(section.mid(i + 1, end - i - 1));
                i = end;
                break;
            }
            case '\\':
                if (i + 1 < section.size()) literal(QString(section.at(++i)));
                break;
            case '_':
                literal(QString(skipPadding(section, i), QLatin1Char(' ')));
                break;
            case '*':
                ++i;
                break;
            case '[': {
                qsizetype end = section.indexOf(QLatin1Char(']'), i);
                if (end < 0) end = section.size();
                const QString inside = section.mid(i + 1, end - i - 1);
                // A currency bracket shows its symbol; colours, conditions and locales show nothing.
                if (inside.startsWith(QLatin1Char('$')))
                    literal(inside.mid(1).section(QLatin1Char('-'), 0, 0));
                i = end;
                break;
            }
            case '0':
            case '#':
            case '?':
                out.append(Token{Token::Digit, QString(c)});
                break;
            case '.':
                if (point) {
                    literal(QStringLiteral("."));
                } else {
                    point = true;
                    out.append(Token{Token::Point, {}});
                }
                break;
            case ',':
                out.append(Token{Token::Comma, {}});
                break;
            case '%':
                out.append(Token{Token::Percent, {}});
                break;
            case '/':
                out.append(Token{Token::Fraction, {}});
                break;
            case '@':
                out.append(Token{Token::General, {}});
                break;
            case 'E':
            case 'e':
                if (i + 1 < section.size() &&
                    (section.at(i + 1) == QLatin1Char('+') || section.at(i + 1) == QLatin1Char('-'))) {
                    out.append(Token{Token::Exponent, QString(section.at(++i))});
                    break;
                }
                literal(QString(c));
                break;
            default:
                if (QStringView(section).mid(i, 7).compare(QLatin1String("General"), Qt::CaseInsensitive) ==
                    0) {
                    out.append(Token{Token::General, {}});
                    i += 6;
                } else {
                    literal(QString(c));
                }
                break;
        }
    }
    return out;
}

// What a digit placeholder shows without a digit of the number: 0 a zero, ? a space, # nothing.
QString unfilled(const QString& placeholder) {
    if (placeholder == QLatin1String("0")) return QStringLiteral("0");
    return placeholder == QLatin1String("?") ? QStringLiteral(" ") : QString();
}

// A magnitude in one section's tokens (its sign is the caller's).
QString formatSection(double magnitude, const QList<Token>& toks) {
    qsizetype pointAt = -1, exponentAt = -1, firstDigit = -1, lastDigit = -1;
    int percents = 0;
    for (qsizetype i = 0; i < toks.size(); ++i) {
        switch (toks[i].kind) {
            case Token::Point:
                pointAt = i;
                break;
            case Token::Exponent:
                if (exponentAt < 0) exponentAt = i;
                break;
            case Token::Percent:
                ++percents;
                break;
            case Token::Fraction:
                return numberText(magnitude);
            case Token::Digit:
                if (exponentAt < 0) {
                    if (firstDigit < 0) firstDigit = i;
                    lastDigit = i;
                }
                break;
            default:
                break;
        }
    }
    const double general = magnitude;
    for (int p = 0; p < percents; ++p) magnitude *= 100;
    const qsizetype mantissaEnd = exponentAt >= 0 ? exponentAt : toks.size();
    const qsizetype integerEnd = pointAt >= 0 && pointAt < mantissaEnd ? pointAt : mantissaEnd;
    // Commas between digit placeholders of the integer part group it by thousands; commas right
    // after the last placeholder divide by a thousand each; any other comma is a comma.
    bool grouping = false;
    QList<bool> commaIsLiteral(toks.size(), false);
    for (qsizetype i = 0; i < toks.size(); ++i) {
        if (toks[i].kind != Token::Comma) continue;
        qsizetype next = i + 1;
        while (next < toks.size() && toks[next].kind == Token::Comma) ++next;
        const bool afterDigit = i > 0 && toks[i - 1].kind == Token::Digit;
        if (firstDigit >= 0 && i > firstDigit && i < integerEnd && next < toks.size() &&
            toks[next].kind == Token::Digit) {
            grouping = true;
        } else if (lastDigit >= 0 && i > lastDigit &&
                   (afterDigit || (i > 0 && toks[i - 1].kind == Token::Comma))) {
            magnitude /= 1000;
        } else {
            commaIsLiteral[i] = true;
        }
    }
    int fractionDigits = 0, integerPlaceholders = 0;
    for (qsizetype i = 0; i < mantissaEnd; ++i)
        if (toks[i].kind == Token::Digit) ++(i < integerEnd ? integerPlaceholders : fractionDigits);
    if (!std::isfinite(magnitude)) return numberText(general);

    int exponent = 0;
    if (exponentAt >= 0 && magnitude > 0) {
        const int places = std::max(1, integerPlaceholders);
        const bool engineering = places > 1 && firstDigit >= 0 && toks[firstDigit].text == QLatin1String("#");
        const auto exponentFor = [&](double m) {
            const int e10 = int(std::floor(std::log10(m)));
            return engineering ? int(std::floor(double(e10) / places)) * places : e10 - (places - 1);
        };
        exponent = exponentFor(magnitude);
        QString i0, f0;
        roundedDigits(magnitude / std::pow(10.0, exponent), fractionDigits, i0, f0);
        // Rounding can carry into another digit (9.96 to 10.0): the exponent takes it.
        if (!engineering && i0.size() > places) exponent += 1;
        magnitude /= std::pow(10.0, exponent);
    }
    QString integer, fraction;
    roundedDigits(magnitude, fractionDigits, integer, fraction);

    // The integer digits fill the placeholders from the right; the first placeholder takes what is
    // left over. A placeholder without a digit shows 0 for 0, a space for ?, nothing for #.
    QString integerText;
    if (grouping) {
        int zeros = 0;
        for (qsizetype i = 0; i < integerEnd; ++i)
            if (toks[i].kind == Token::Digit && toks[i].text == QLatin1String("0")) ++zeros;
        QString digits = integer;
        if (digits.size() < zeros) digits.prepend(QString(zeros - digits.size(), QLatin1Char('0')));
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
        integerText = digits;
    }
    QList<QString> shown(toks.size());
    if (!grouping) {
        qsizetype left = integer.size();
        for (qsizetype i = integerEnd - 1; i >= 0; --i) {
            if (toks[i].kind != Token::Digit) continue;
            if (i == firstDigit) {
                shown[i] = integer.left(left);
                if (shown[i].isEmpty()) shown[i] = unfilled(toks[i].text);
            } else if (left > 0) {
                shown[i] = integer.at(--left);
            } else {
                shown[i] = unfilled(toks[i].text);
            }
        }
    }
    // Fraction digits: trailing zeros drop under # and turn to spaces under ?.
    {
        QList<qsizetype> places;
        for (qsizetype i = integerEnd; i < mantissaEnd; ++i)
            if (toks[i].kind == Token::Digit) places << i;
        bool trailing = true;
        for (qsizetype k = places.size() - 1; k >= 0; --k) {
            const QChar d = fraction.at(k);
            const QString& p = toks[places[k]].text;
            if (trailing && d == QLatin1Char('0') && p != QLatin1String("0")) {
                shown[places[k]] = unfilled(p);
                continue;
            }
            trailing = false;
            shown[places[k]] = QString(d);
        }
    }
    if (exponentAt >= 0) {
        int zeros = 0;
        for (qsizetype i = exponentAt + 1; i < toks.size(); ++i)
            if (toks[i].kind == Token::Digit && toks[i].text == QLatin1String("0")) ++zeros;
        QString e = QString::number(std::abs(exponent));
        if (e.size() < zeros) e.prepend(QString(zeros - e.size(), QLatin1Char('0')));
        const QString sign =
            exponent < 0 ? QStringLiteral("-")
                         : (toks[exponentAt].text == QLatin1String("+") ? QStringLiteral("+") : QString());
        // The exponent's placeholders only give its least number of digits.
        shown[exponentAt] = QStringLiteral("E") + sign + e;
    }

    QString out;
    for (qsizetype i = 0; i < toks.size(); ++i) {
        const Token& t = toks[i];
        switch (t.kind) {
            case Token::Literal:
                out += t.text;
                break;
            case Token::Digit:
                if (grouping && i < integerEnd) {
                    if (i == firstDigit) out += integerText;
                } else {
                    out += shown[i];
                }
                break;
            case Token::Point:
                out += QLatin1Char('.');
                break;
            case Token::Comma:
                if (commaIsLiteral[i]) out += QLatin1Char(',');
                break;
            case Token::Percent:
                out += QLatin1Char('%');
                break;
            case Token::Exponent:
                out += shown[i];
                break;
            case Token::General:
                out += numberText(magnitude);
                break;
            case Token::Fraction:
                break;
        }
    }
    return out;
}

// The Chinese numerals of a [DBNum1] (lower: 一百二十三) or [DBNum2] (financial: 壹佰贰拾叁)
// section; 0 for a section without one, or with a style that keeps the digits.
int chineseNumeralStyle(const QString& section) {
    for (const int style : {1, 2}) {
        if (section.contains(QStringLiteral("[DBNum%1]").arg(style), Qt::CaseInsensitive)) return style;
    }
    return 0;
}

// A whole number in Chinese numerals: groups of four digits under 万 and 亿, each digit with its
// place (十, 百, 千), a zero said once where places are skipped inside the number and not at its
// end; 12 is 一十二, as the spreadsheet programs write it.
QString chineseInteger(const QString& digits, int style) {
    const QString numerals =
        style == 2 ? QStringLiteral("零壹贰叁肆伍陆柒捌玖") : QStringLiteral("〇一二三四五六七八九");
    const QString places = style == 2 ? QStringLiteral("拾佰仟") : QStringLiteral("十百千");
    QString number = digits;
    while (number.size() > 1 && number.startsWith(QLatin1Char('0'))) number.remove(0, 1);
    // Beyond 万亿 the digits are only transliterated.
    if (number.size() > 16) {
        QString out;
        for (const QChar d : number) out += numerals.at(d.unicode() - '0');
        return out;
    }
    if (number == QLatin1String("0")) return numerals.at(0);
    const int groups = int((number.size() + 3) / 4);
    number = number.rightJustified(groups * 4, QLatin1Char('0'));
    QString out;
    bool zero = false;
    for (int g = 0; g < groups; ++g) {
        const QStringView group = QStringView(number).mid(g * 4, 4);
        const int rank = groups - 1 - g;  // 0 units, 1 万, 2 亿, 3 万亿
        if (group == u"0000") {
            zero = !out.isEmpty();
            continue;
        }
        for (int p = 0; p < 4; ++p) {
            const int d = group.at(p).unicode() - '0';
            if (d == 0) {
                zero = zero || !out.isEmpty();
                continue;
            }
            if (zero) out += numerals.at(0);
            zero = false;
            out += numerals.at(d);
            if (p < 3) out += places.at(2 - p);
        }
        if (rank == 1 || rank == 3) out += QStringLiteral("万");
        if (rank == 2 || (rank == 3 && QStringView(number).mid((g + 1) * 4, 4) == u"0000"))
            out += QStringLiteral("亿");
    }
    return out;
}

// The digits of a formatted number in Chinese numerals: the whole part spelt out, the decimals
// digit by digit after the style's point (一百二十三．四五, 壹佰贰拾叁点肆伍).
QString chineseNumerals(const QString& text, int style) {
    const QString numerals =
        style == 2 ? QStringLiteral("零壹贰叁肆伍陆柒捌玖") : QStringLiteral("〇一二三四五六七八九");
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        if (!text.at(i).isDigit() || text.at(i).unicode() > '9') {
            out += text.at(i++);
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text.at(end).unicode() >= '0' && text.at(end).unicode() <= '9') ++end;
        const QString run = text.mid(i, end - i);
        if (i > 0 && text.at(i - 1) == QLatin1Char('.')) {
            out.chop(1);
            out += style == 2 ? QStringLiteral("点") : QStringLiteral("．");
            for (const QChar d : run) out += numerals.at(d.unicode() - '0');
        } else {
            out += chineseInteger(run, style);
        }
        i = end;
    }
    return out;
}

}  // namespace

QString formattedNumber(double value, const QString& code, DateSystem system) {
    if (!std::isfinite(value)) return QString();
    // The spreadsheet programs keep a format code within 255 characters; a longer one, which only a
    // made-up file holds, shows the number as General rather than spend without bound.
    if (code.size() > 255) return numberText(value);
    // A section for text (the fourth, or one with an @) never shows a number; a format that has
    // no other shows it as General.
    const QStringList sections = numberSections(formatSections(code));
    if (sections.isEmpty()) return numberText(value);
    // A date shows by the rule for dates, with the seconds' decimals it shows, unless all it shows
    // is its weekday; an elapsed time shows its hours (minutes, seconds) as its format lays them out.
    int locale = 0;
    const QList<DatePart> parts = dateParts(sections.at(0), locale);
    if (isElapsed(parts)) return elapsedText(value, parts);
    const DateKind kind = kindOf(parts);
    if (kind != DateKind::None) {
        if (weekdayOnly(parts)) return weekdayText(value, system, parts, locale);
        return dateTextWithDecimals(value, system, kind, secondsDecimals(parts));
    }
    // The section for the value: by the sections' own conditions where they have them, else
    // positive (and zero without a third); negative; zero. A negative value in a section of its
    // own shows no minus sign: the section says how it looks.
    qsizetype chosen = 0;
    bool minus = value < 0;
    QList<Condition> conditions;
    for (qsizetype i = 0; i < std::min<qsizetype>(sections.size(), 3); ++i)
        conditions << conditionOf(sections[i]);
    if (std::any_of(conditions.cbegin(), conditions.cend(), [](const Condition& c) { return c.present; })) {
        chosen = conditions.size() - 1;
        for (qsizetype i = 0; i < conditions.size(); ++i) {
            if (!conditions[i].present || conditions[i].holds(value)) {
                chosen = i;
                break;
            }
        }
    } else if (value < 0 && sections.size() >= 2) {
        chosen = 1;
        minus = false;
    } else if (value == 0 && sections.size() >= 3) {
        chosen = 2;
    }
    const QList<Token> toks = tokens(sections.value(chosen));
    const bool general = toks.isEmpty() && sections.size() == 1;
    QString text = general ? numberText(std::fabs(value)) : formatSection(std::fabs(value), toks);
    if (const int style = chineseNumeralStyle(sections.value(chosen))) text = chineseNumerals(text, style);
    if (minus && !text.isEmpty()) text.prepend(QLatin1Char('-'));
    return text.trimmed();
}

QString formattedText(const QString& text, const QString& code) {
    if (code.size() > 255) return text;
    const QStringList sections = formatSections(code);
    const qsizetype at = textSection(sections);
    if (at < 0) return text;
    const QString section = sections.at(at);
    QString out;
    // A _x pads by the width of x: spaces between what the section shows, nothing at its
    // edges (as a number's section is trimmed); the text's own spaces stay as they are.
    int padding = 0;
    const auto put = [&out, &padding](const QString& part) {
        if (part.isEmpty()) return;
        if (!out.isEmpty()) out += QString(padding, QLatin1Char(' '));
        padding = 0;
        out += part;
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == QLatin1Char('"')) {
            qsizetype end = section.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0) end = section.size();
            put(section.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < section.size()) put(QString(section.at(++i)));
        } else if (c == QLatin1Char('_')) {
            padding += skipPadding(section, i);
        } else if (c == QLatin1Char('*')) {
            // Filling the cell's width with a character: nothing of the text.
            ++i;
        } else if (c == QLatin1Char('[')) {
            qsizetype end = section.indexOf(QLatin1Char(']'), i);
            if (end < 0) end = section.size();
            const QString inside = section.mid(i + 1, end - i - 1);
            if (inside.startsWith(QLatin1Char('$'))) put(inside.mid(1).section(QLatin1Char('-'), 0, 0));
            i = end;
        } else if (c == QLatin1Char('@')) {
            put(text);
        } else {
            put(QString(c));
        }
    }
    return out;
}

int shownSheet(const QList<bool>& visible, const QList<bool>& worksheets) {
    for (int i = 0; i < visible.size(); ++i)
        if (visible.at(i) && i < worksheets.size() && worksheets.at(i)) return i;
    // Every sheet hidden, which the spreadsheet programs do not allow: the first worksheet.
    for (int i = 0; i < worksheets.size(); ++i)
        if (worksheets.at(i)) return i;
    return -1;
}

}  // namespace sheets
