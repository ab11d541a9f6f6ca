#include "jettokenizer.h"

#include <QLocale>
#include <cmath>

#include "jetdate.h"

namespace {

bool isWordStart(QChar c) {
    return c.isLetter() || c == u'_' || c.unicode() >= 0x80;
}
bool isWordChar(QChar c) {
    return isWordStart(c) || c.isDigit();
}

QString quoted(QStringView s, QChar quote) {
    QString out;
    out.reserve(s.size() + 2);
    out += quote;
    for (QChar c : s) {
        out += c;
        if (c == quote) out += c;
    }
    out += quote;
    return out;
}

// Whole non-negative number of at most 4 digits, or -1.
int smallNumber(QStringView s) {
    if (s.isEmpty() || s.size() > 4) return -1;
    int v = 0;
    for (QChar c : s) {
        if (!c.isDigit()) return -1;
        v = v * 10 + c.digitValue();
    }
    return v;
}

bool parseTime(QStringView s, QTime& time) {
    const auto parts = s.split(u':');
    if (parts.size() < 2 || parts.size() > 3) return false;
    const int h = smallNumber(parts[0]), m = smallNumber(parts[1]);
    int sec = 0, ms = 0;
    if (parts.size() == 3) {
        const auto secParts = parts[2].split(u'.');
        if (secParts.size() > 2) return false;
        sec = smallNumber(secParts[0]);
        if (secParts.size() == 2) {
            const QStringView frac = secParts[1].left(3);
            ms = smallNumber(frac);
            if (ms < 0) return false;
            for (qsizetype i = frac.size(); i < 3; ++i) ms *= 10;
        }
    }
    if (h < 0 || m < 0 || sec < 0) return false;
    time = QTime(h, m, sec, ms);
    return time.isValid();
}

bool parseDay(QStringView s, QDate& date) {
    const QChar sep = s.contains(u'-') ? u'-' : u'/';
    const auto parts = s.split(sep);
    if (parts.size() != 3) return false;
    int a = smallNumber(parts[0]), b = smallNumber(parts[1]), c = smallNumber(parts[2]);
    if (a < 0 || b < 0 || c < 0) return false;
    // Year first as the statements write it; month/day/year is Jet's own literal order.
    if (parts[0].size() == 4)
        date = QDate(a, b, c);
    else if (parts[2].size() == 4)
        date = QDate(c, a, b);
    else
        return false;
    return date.isValid();
}

}  // namespace

bool JetTokenizer::parseDate(QStringView text, double& dayNumber) {
    const QStringView t = text.trimmed();
    const qsizetype blank = t.indexOf(u' ');
    QDate date;
    QTime time(0, 0);
    if (blank < 0) {
        if (t.contains(u':')) {
            if (!parseTime(t, time)) return false;
            dayNumber = double(time.msecsSinceStartOfDay()) / 86400000.0;
            return true;
        }
        if (!parseDay(t, date)) return false;
    } else {
        if (!parseDay(t.left(blank), date) || !parseTime(t.mid(blank + 1).trimmed(), time)) return false;
    }
    dayNumber = jetdate::fromDateTime(QDateTime(date, time));
    return true;
}

QString JetTokenizer::dayNumberText(double dayNumber) {
    if (dayNumber == std::trunc(dayNumber)) return QString::number(qint64(dayNumber));
    // The shortest text that reads back as the very same double: a literal must equal a date bound
    // as a parameter at the same wall-clock time, or = and BETWEEN miss at that exact time.
    return QString::number(dayNumber, 'f', QLocale::FloatingPointShortest);
}

bool JetTokenizer::tokenize(QStringView jet, QList<JetToken>& tokens, QString& error) {
    tokens.clear();
    const qsizetype n = jet.size();
    qsizetype i = 0;
    auto fail = [&](const QString& message) {
        error = message;
        tokens.clear();
        return false;
    };
    while (i < n) {
        const QChar c = jet[i];
        const qsizetype start = i;
        JetToken t;
        if (c.isSpace()) {
            while (i < n && jet[i].isSpace()) ++i;
            t.kind = JetToken::Space;
            t.text = jet.mid(start, i - start).toString();
        } else if (c == u'\'' || c == u'"') {
            // Jet takes both quotes for strings; a doubled quote is one quote character.
            QString value;
            ++i;
            for (;;) {
                if (i >= n) return fail(QStringLiteral("unterminated string starting at %1").arg(start + 1));
                if (jet[i] == c) {
                    if (i + 1 < n && jet[i + 1] == c) {
                        value += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += jet[i++];
            }
            t.kind = JetToken::String;
            t.text = quoted(value, u'\'');
            t.value = value;
        } else if (c == u'[') {
            const qsizetype close = jet.indexOf(u']', i + 1);
            if (close < 0) return fail(QStringLiteral("unterminated name starting at %1").arg(start + 1));
            const QStringView name = jet.mid(i + 1, close - i - 1);
            if (name.trimmed().isEmpty()) return fail(QStringLiteral("empty name at %1").arg(start + 1));
            i = close + 1;
            t.kind = JetToken::Name;
            t.value = name.toString();
            t.text = quoted(name, u'"');
        } else if (c == u'#') {
            const qsizetype close = jet.indexOf(u'#', i + 1);
            if (close < 0)
                return fail(QStringLiteral("unterminated date literal starting at %1").arg(start + 1));
            const QStringView inner = jet.mid(i + 1, close - i - 1);
            double day = 0;
            if (!parseDate(inner, day))
                return fail(QStringLiteral("malformed date literal #%1#").arg(inner.toString()));
            i = close + 1;
            t.kind = JetToken::Date;
            t.text = dayNumberText(day);
        } else if (c == u':') {
            ++i;
            while (i < n && isWordChar(jet[i])) ++i;
            if (i == start + 1) return fail(QStringLiteral("parameter without a name at %1").arg(start + 1));
            t.kind = JetToken::Param;
            t.value = jet.mid(start + 1, i - start - 1).toString();
            t.text = QStringLiteral("?");
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && jet[i + 1].isDigit())) {
            while (i < n && jet[i].isDigit()) ++i;
            if (i < n && jet[i] == u'.') {
                ++i;
                while (i < n && jet[i].isDigit()) ++i;
            }
            if (i < n && (jet[i] == u'e' || jet[i] == u'E')) {
                qsizetype j = i + 1;
                if (j < n && (jet[j] == u'+' || jet[j] == u'-')) ++j;
                if (j < n && jet[j].isDigit()) {
                    i = j;
                    while (i < n && jet[i].isDigit()) ++i;
                }
            }
            if (i < n && isWordStart(jet[i]))
                return fail(
                    QStringLiteral("malformed number near \"%1\"").arg(jet.mid(start, i - start + 1)));
            t.kind = JetToken::Number;
            t.text = jet.mid(start, i - start).toString();
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(jet[i])) ++i;
            t.kind = JetToken::Word;
            t.text = jet.mid(start, i - start).toString();
            t.value = t.text;
        } else {
            static const QString singles = QStringLiteral("(),.;+-*/=<>&");
            if (!singles.contains(c)) return fail(QStringLiteral("unrecognized token: \"%1\"").arg(c));
            ++i;
            if ((c == u'<' && i < n && (jet[i] == u'>' || jet[i] == u'=')) ||
                (c == u'>' && i < n && jet[i] == u'='))
                ++i;
            t.kind = JetToken::Punct;
            t.text = jet.mid(start, i - start).toString();
            t.value = t.text;
        }
        tokens.append(std::move(t));
    }
    return true;
}
