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
struct Search {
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
    QList<Search> searches;
    for (const JetTranslation::WordTest& test : tr.wordTests) {
        const std::optional<QString> word = wordOf(test.pattern, test.escaped, test.escape);
        if (!word) return std::nullopt;
        Search search;
        search.pairs = pairsOf(*word);
        if (search.pairs.isEmpty()) return std::nullopt;
        search.pairTable = pairTable(table, test.column);
        if (sqlite3_table_column_metadata(db, "main", search.pairTable.toUtf8().constData(), "sGram", nullptr,
                                          nullptr, nullptr, nullptr, nullptr) != SQLITE_OK)
            return std::nullopt;
        search.column = test.column;
        // Two characters make one pair, which is the word itself; any other word is tested.
        search.tested = search.pairs.size() != 1 || search.pairs.first() != *word;
        search.pattern = test.pattern;
        search.escaped = test.escaped;
        search.escape = test.escape;
        searches.append(search);
    }
    // A longer word is looked for under its rarest pair.
    for (Search& search : searches) {
        if (!search.tested || search.pairs.size() == 1) continue;
        sqlite3_stmt* probe =
            prepare(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM ") % identifier(search.pairTable) %
                    QStringLiteral(" WHERE sGram = ?1 LIMIT ") % QString::number(PairProbeCap) % u')');
        if (!probe) return std::nullopt;
        QString rarest;
        qint64 fewest = PairProbeCap + 1;
        search.pairs.removeDuplicates();
        for (const QString& pair : std::as_const(search.pairs)) {
            if (!bindText(probe, 1, pair)) return std::nullopt;
            const std::optional<qint64> n = single(probe);
            if (!n) return std::nullopt;
            if (*n < fewest) {
                fewest = *n;
                rarest = pair;
            }
        }
        search.pairs = {rarest};
    }
    QString sql;
    if (searches.size() == 1 && !searches.first().tested) {
        sql = QStringLiteral("SELECT count(*) FROM ") % identifier(searches.first().pairTable) %
              QStringLiteral(" WHERE sGram = ?");
    } else {
        QStringList selects;
        for (const Search& search : std::as_const(searches)) {
            if (!search.tested) {
                selects << QStringLiteral("SELECT iID FROM ") % identifier(search.pairTable) %
                               QStringLiteral(" WHERE sGram = ?");
                continue;
            }
            selects << QStringLiteral("SELECT g.iID FROM ") % identifier(search.pairTable) %
                           QStringLiteral(" AS g JOIN ") % identifier(table) %
                           QStringLiteral(" AS t ON t.iID = g.iID WHERE g.sGram = ? AND t.") %
                           identifier(search.column) % QStringLiteral(" LIKE ?") %
                           (search.escaped ? QStringLiteral(" ESCAPE ?") : QString());
        }
        sql = QStringLiteral("SELECT count(*) FROM (") % selects.join(QStringLiteral(" UNION ")) % u')';
    }
    sqlite3_stmt* st = prepare(sql);
    if (!st) return std::nullopt;
    int at = 0;
    for (const Search& search : std::as_const(searches)) {
        bool bound = bindText(st, ++at, search.pairs.first());
        if (search.tested) {
            bound = bound && bindText(st, ++at, search.pattern);
            if (search.escaped) bound = bound && bindText(st, ++at, search.escape);
        }
        if (!bound) {
            sqlite3_clear_bindings(st);
            return std::nullopt;
        }
    }
    return single(st);
}

}  // namespace jetwords
