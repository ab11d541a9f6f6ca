#include "sheets/sheetcells.h"

#include <QDate>
#include <QTime>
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

}  // namespace sheets
