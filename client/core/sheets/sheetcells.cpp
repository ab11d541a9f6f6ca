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

QString dateText(double serial, DateSystem system, DateKind kind) {
    if (kind == DateKind::None || !std::isfinite(serial) || serial < 0 || serial >= 2958466)
        return numberText(serial);
    qint64 day = qint64(std::floor(serial));
    // Whole seconds, rounded, so that 0.99999999 is the next midnight and not 23:59:59.
    qint64 seconds = std::llround((serial - double(day)) * 86400.0);
    if (seconds >= 86400) {
        ++day;
        seconds -= 86400;
    }
    const QString time = QTime(0, 0).addSecs(int(seconds)).toString(QStringLiteral("hh:mm:ss"));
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

DateKind builtinDateKind(int id) {
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 54) || id == 57 ||
        id == 58)
        return DateKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47) || (id >= 32 && id <= 35) || id == 55 || id == 56)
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

DateKind dateKindOfCode(const QString& code) {
    bool date = false, time = false, month = false;
    bool inQuotes = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"')) inQuotes = false;
            continue;
        }
        if (c == QLatin1Char(';')) break;
        if (c == QLatin1Char('"')) {
            inQuotes = true;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;  // the next character is literal, or the padding
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i);
            if (end < 0) break;
            const QString inside = code.mid(i + 1, end - i - 1).toLower();
            if (!inside.isEmpty() && QStringLiteral("hms").contains(inside.at(0)) &&
                inside.count(inside.at(0)) == inside.size())
                time = true;
            i = end;
        } else {
            switch (c.toLower().unicode()) {
                case 'y':
                case 'd':
                    date = true;
                    break;
                case 'h':
                case 's':
                    time = true;
                    break;
                case 'm':
                    month = true;
                    break;
                default:
                    break;
            }
        }
    }
    if (month && !time) date = true;
    if (date && time) return DateKind::DateTime;
    if (date) return DateKind::Date;
    return time ? DateKind::Time : DateKind::None;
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
                ++i;
                literal(QStringLiteral(" "));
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

}  // namespace

QString formattedNumber(double value, const QString& code, DateSystem system) {
    if (!std::isfinite(value)) return QString();
    // The spreadsheet programs keep a format code within 255 characters; a longer one, which only a
    // made-up file holds, shows the number as General rather than spend without bound.
    if (code.size() > 255) return numberText(value);
    const DateKind kind = dateKindOfCode(code);
    if (kind != DateKind::None) return dateText(value, system, kind);
    const QStringList sections = formatSections(code);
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
    if (minus && !text.isEmpty()) text.prepend(QLatin1Char('-'));
    return text.trimmed();
}

}  // namespace sheets
