#include "jetwordcount.h"

#include <sqlite3.h>

#include <QStringBuilder>
#include <algorithm>

namespace jetwords {

namespace {

// A pair listed by more rows than this is as good as any other for picking the rarest.
constexpr int PairProbeCap = 4096;

QString identifier(const QString& name) {
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

bool bindText(sqlite3_stmt* st, int i, const QString& text) {
    return sqlite3_bind_text16(st, i, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT) == SQLITE_OK;
}

// Steps a statement that answers one integer; nothing when it fails. Resets it either way.
std::optional<qint64> single(sqlite3_stmt* st) {
    std::optional<qint64> value;
    if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int64(st, 0);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return value;
}

// One test of the statement as the pair tables answer it.
struct Part {
    QString pairTable;
    QString column;
    QStringList pairs;
    bool tested = false;  // a longer word: the candidates are tested with the LIKE itself
    QString pattern;
    bool escaped = false;
    QString escape;
};

}  // namespace

std::optional<QString> wordOf(const QString& pattern, bool escaped, const QString& escape) {
    if (escaped && (escape.size() != 1 || escape == u"%" || escape == u"_" || escape.front().isSurrogate()))
        return std::nullopt;
    struct Unit {
        QChar c;
        bool live;
    };
    QList<Unit> units;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (escaped && c == escape.front()) {
            if (++i >= pattern.size()) return std::nullopt;
            units.append({pattern[i], false});
        } else {
            units.append({c, c == u'%' || c == u'_'});
        }
    }
    qsizetype first = 0, last = units.size();
    while (first < last && units[first].live && units[first].c == u'%') ++first;
    while (last > first && units[last - 1].live && units[last - 1].c == u'%') --last;
    if (first == 0 || last == units.size() || first >= last) return std::nullopt;
    QString word;
    for (qsizetype i = first; i < last; ++i) {
        if (units[i].live) return std::nullopt;
        word += units[i].c;
    }
    return word;
}

QStringList pairsOf(const QString& word) {
    QList<char32_t> points;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word[i];
        if (c.isHighSurrogate() && i + 1 < word.size() && word[i + 1].isLowSurrogate()) {
            points.append(QChar::surrogateToUcs4(c, word[i + 1]));
            ++i;
        } else if (c.isSurrogate() || c.unicode() == 0) {
            return {};
        } else {
            points.append(c.unicode());
        }
    }
    QStringList pairs;
    for (qsizetype i = 0; i + 1 < points.size(); ++i)
        if (points[i] >= 0x80 || points[i + 1] >= 0x80) pairs.append(QString::fromUcs4(&points[i], 2));
    return pairs;
}

QString pairTable(const QString& table, const QString& column) {
    return table % u'_' % column % QStringLiteral("_gram");
}

std::optional<qint64> count(sqlite3* db, const JetTranslation& tr, const Prepare& prepare) {
    if (tr.wordTests.isEmpty() || tr.sources.size() != 1) return std::nullopt;
    const QString table = tr.sources.first().table;
    QList<Part> parts;
    for (const JetTranslation::WordTest& test : tr.wordTests) {
        const std::optional<QString> word = wordOf(test.pattern, test.escaped, test.escape);
        if (!word) return std::nullopt;
        Part part;
        part.pairs = pairsOf(*word);
        if (part.pairs.isEmpty()) return std::nullopt;
        part.pairTable = pairTable(table, test.column);
        if (sqlite3_table_column_metadata(db, "main", part.pairTable.toUtf8().constData(), "sGram", nullptr,
                                          nullptr, nullptr, nullptr, nullptr) != SQLITE_OK)
            return std::nullopt;
        part.column = test.column;
        // Two characters make one pair, which is the word itself; any other word is tested.
        part.tested = part.pairs.size() != 1 || part.pairs.first() != *word;
        part.pattern = test.pattern;
        part.escaped = test.escaped;
        part.escape = test.escape;
        parts.append(part);
    }
    // A longer word is looked for under its rarest pair.
    for (Part& part : parts) {
        if (!part.tested || part.pairs.size() == 1) continue;
        sqlite3_stmt* probe =
            prepare(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM ") % identifier(part.pairTable) %
                    QStringLiteral(" WHERE sGram = ?1 LIMIT ") % QString::number(PairProbeCap) % u')');
        if (!probe) return std::nullopt;
        QString rarest;
        qint64 fewest = PairProbeCap + 1;
        part.pairs.removeDuplicates();
        for (const QString& pair : std::as_const(part.pairs)) {
            if (!bindText(probe, 1, pair)) return std::nullopt;
            const std::optional<qint64> n = single(probe);
            if (!n) return std::nullopt;
            if (*n < fewest) {
                fewest = *n;
                rarest = pair;
            }
        }
        part.pairs = {rarest};
    }
    QString sql;
    if (parts.size() == 1 && !parts.first().tested) {
        sql = QStringLiteral("SELECT count(*) FROM ") % identifier(parts.first().pairTable) %
              QStringLiteral(" WHERE sGram = ?");
    } else {
        QStringList selects;
        for (const Part& part : std::as_const(parts)) {
            if (!part.tested) {
                selects << QStringLiteral("SELECT iID FROM ") % identifier(part.pairTable) %
                               QStringLiteral(" WHERE sGram = ?");
                continue;
            }
            selects << QStringLiteral("SELECT g.iID FROM ") % identifier(part.pairTable) %
                           QStringLiteral(" AS g JOIN ") % identifier(table) %
                           QStringLiteral(" AS t ON t.iID = g.iID WHERE g.sGram = ? AND t.") %
                           identifier(part.column) % QStringLiteral(" LIKE ?") %
                           (part.escaped ? QStringLiteral(" ESCAPE ?") : QString());
        }
        sql = QStringLiteral("SELECT count(*) FROM (") % selects.join(QStringLiteral(" UNION ")) % u')';
    }
    sqlite3_stmt* st = prepare(sql);
    if (!st) return std::nullopt;
    int at = 0;
    for (const Part& part : std::as_const(parts)) {
        bool bound = bindText(st, ++at, part.pairs.first());
        if (part.tested) {
            bound = bound && bindText(st, ++at, part.pattern);
            if (part.escaped) bound = bound && bindText(st, ++at, part.escape);
        }
        if (!bound) {
            sqlite3_clear_bindings(st);
            return std::nullopt;
        }
    }
    return single(st);
}

}  // namespace jetwords
