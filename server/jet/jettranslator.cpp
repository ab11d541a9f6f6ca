#include "jettranslator.h"

#include <QMutexLocker>
#include <algorithm>

#include "jettokenizer.h"

namespace {

bool wordish(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c.unicode() >= 0x80;
}

bool isPlainName(QStringView s) {
    if (s.isEmpty() || s.front().isDigit()) return false;
    for (QChar c : s)
        if (!wordish(c)) return false;
    return true;
}

QString sqlName(const QString& name) {
    if (isPlainName(name)) return name;
    QString out = QStringLiteral("\"");
    for (QChar c : name) {
        out += c;
        if (c == u'"') out += c;
    }
    return out + u'"';
}

JetToken synthetic(const QString& text) {
    return JetToken{JetToken::Punct, text, text};
}

// Words that end a table reference in a FROM clause rather than alias it.
bool isClauseWord(QStringView w) {
    static const char16_t* const words[] = {u"ON",    u"WHERE", u"INNER",  u"LEFT",  u"RIGHT",  u"OUTER",
                                            u"FULL",  u"CROSS", u"JOIN",   u"GROUP", u"ORDER",  u"HAVING",
                                            u"UNION", u"SET",   u"VALUES", u"LIMIT", u"SELECT", u"AS"};
    for (const char16_t* k : words)
        if (w.compare(QStringView(k), Qt::CaseInsensitive) == 0) return true;
    return false;
}

class Rewriter {
public:
    JetTranslation run(QStringView jet);

private:
    QList<JetToken> t;
    QList<int> s;      // indices into t of the significant tokens
    QList<int> depth;  // parenthesis depth of each significant token ('(' and ')' count as outside)
    QHash<int, QList<JetToken>> before;  // tokens inserted before t[index]; index t.size() is the end
    JetTranslation out;

    bool fail(const QString& message) {
        out.error = message;
        return false;
    }
    int count() const { return int(s.size()); }
    const JetToken& tok(int k) const { return t[s[k]]; }
    bool word(int k, QStringView w) const {
        return k >= 0 && k < count() && tok(k).kind == JetToken::Word &&
               tok(k).value.compare(w, Qt::CaseInsensitive) == 0;
    }
    bool punct(int k, QStringView p) const {
        return k >= 0 && k < count() && tok(k).kind == JetToken::Punct && tok(k).value == p;
    }
    bool isName(int k) const {
        return k >= 0 && k < count() &&
               (tok(k).kind == JetToken::Name ||
                (tok(k).kind == JetToken::Word && !isClauseWord(tok(k).value)));
    }
    // Removes a significant token and the blank after it.
    void remove(int k) {
        const int i = s[k];
        t[i].text.clear();
        if (i + 1 < t.size() && t[i + 1].kind == JetToken::Space) t[i + 1].text.clear();
    }
    void insertBefore(int tokenIndex, const QList<JetToken>& tokens) { before[tokenIndex] += tokens; }
    int tokenIndexAfter(int k) const { return s[k] + 1; }
    // First significant token at depth d from k on that is one of the words, or count().
    int findWord(int k, int d, std::initializer_list<QStringView> words) const {
        for (; k < count(); ++k) {
            if (depth[k] < d) return count();
            if (depth[k] != d) continue;
            for (QStringView w : words)
                if (word(k, w)) return k;
        }
        return count();
    }
    int matchingClose(int k) const {
        for (int j = k + 1; j < count(); ++j)
            if (depth[j] == depth[k] && punct(j, u")")) return j;
        return count();
    }

    bool structure();
    bool rewriteTop(int k);
    bool rewriteOuterTop(int k, int n);
    bool parseSources(int from, int end, bool& simple, QList<JetTranslation::Source>& into);
    QStringList tablesWithin(int open, int close);
    bool rewriteDelete();
    bool readInsert();
    void prefixRanges();
    void reversedOrder();
    void wordShape();
    bool wordItem(int& k, int end, QList<JetTranslation::WordTest>& tests) const;
    bool wordTerms(int& k, int end, QList<JetTranslation::WordTest>& tests) const;
    bool namesSource(int k) const;
    void orderGroups();
    void markOrderKeys();
    QString assemble();

    QList<int> marks;  // where assemble() met each order key's marker, by key
};

// Stands after an ORDER BY key's expression; assemble() notes where it falls and writes nothing.
const QChar OrderKeyMark(0x1);

// The bounds of the text a LIKE pattern "prefix%" matches, when case folding cannot touch them: no
// ASCII letter, no wildcard, and a last character whose successor is no letter either.
bool prefixBounds(const QString& pattern, QString& low, QString& high) {
    if (pattern.size() < 2 || !pattern.endsWith(u'%')) return false;
    low = pattern.left(pattern.size() - 1);
    for (QChar c : std::as_const(low)) {
        const char16_t u = c.unicode();
        if (u == u'%' || u == u'_' || (u < 0x80 && QChar(u).isLetter()) || c.isSurrogate() || u < 0x20)
            return false;
    }
    const char16_t last = low.back().unicode();
    const char16_t next = char16_t(last + 1);
    if (last == 0xD7FF || last >= 0xFFFD || (next < 0x80 && QChar(next).isLetter())) return false;
    high = low.left(low.size() - 1) + QChar(next);
    return true;
}

QString quoted(const QString& text) {
    QString q = text;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

bool Rewriter::structure() {
    int d = 0;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i].kind == JetToken::Space) continue;
        if (t[i].kind == JetToken::Punct && t[i].value == u")") {
            if (--d < 0) return fail(QStringLiteral("unbalanced parentheses: ')' without '('"));
        }
        s.append(i);
        depth.append(d);
        if (t[i].kind == JetToken::Punct && t[i].value == u"(") ++d;
    }
    if (d != 0) return fail(QStringLiteral("unbalanced parentheses: '(' without ')'"));
    // One statement per text, as Jet takes it; a trailing ';' is allowed.
    for (int k = 0; k < count(); ++k) {
        if (!punct(k, u";")) continue;
        if (depth[k] != 0) return fail(QStringLiteral("near \";\": syntax error"));
        for (int j = k; j < count(); ++j) {
            if (!punct(j, u";")) return fail(QStringLiteral("only one statement can be run at a time"));
            t[s[j]].text.clear();
        }
        s.resize(k);
        depth.resize(k);
        break;
    }
    if (s.isEmpty()) return fail(QStringLiteral("empty statement"));
    return true;
}

bool Rewriter::rewriteTop(int k) {
    int j = k + 1;
    if (word(j, u"DISTINCTROW")) t[s[j]].text = QStringLiteral("DISTINCT");
    if (word(j, u"DISTINCT") || word(j, u"DISTINCTROW") || word(j, u"ALL")) ++j;
    if (!word(j, u"TOP")) return true;
    bool numberOk = j + 1 < count() && tok(j + 1).kind == JetToken::Number;
    const int n = numberOk ? tok(j + 1).text.toInt(&numberOk) : 0;
    if (!numberOk || n < 0) return fail(QStringLiteral("TOP must be followed by a whole number"));
    if (word(j + 2, u"PERCENT")) return fail(QStringLiteral("TOP ... PERCENT is not supported"));
    remove(j);
    remove(j + 1);

    const int level = depth[k];
    // The SELECT's scope: from its opening parenthesis (or the start) to the closing one (or the end).
    int end = k + 1;
    while (end < count() && depth[end] >= level && !(depth[end] == level && punct(end, u")"))) ++end;
    int begin = k - 1;
    while (begin >= 0 && depth[begin] >= level && !(depth[begin] == level && punct(begin, u"("))) --begin;
    for (int u = begin + 1; u < end; ++u)
        if (depth[u] == level && word(u, u"UNION"))
            return fail(QStringLiteral("TOP in a UNION is not supported"));
    if (k == 0) return rewriteOuterTop(k, n);
    const int at = end < count() ? s[end] : int(t.size());
    insertBefore(at, {synthetic(QStringLiteral(" LIMIT ")), synthetic(QString::number(n))});
    return true;
}

// Jet's TOP keeps the rows tied with the last place. Without ORDER BY there are no ties and SQLite
// cuts the rows itself; with it, the connection cuts them and compares the ORDER BY keys, which it
// reads from the result: a column given by position or alias, or a hidden copy of the expression.
bool Rewriter::rewriteOuterTop(int k, int n) {
    int order = -1;
    for (int j = k; j + 1 < count(); ++j)
        if (depth[j] == 0 && word(j, u"ORDER") && word(j + 1, u"BY")) order = j;
    if (order < 0) {
        insertBefore(int(t.size()), {synthetic(QStringLiteral(" LIMIT ")), synthetic(QString::number(n))});
        out.limited = true;
        return true;
    }
    out.top = n;
    const int from = findWord(k + 1, 0, {u"FROM"});
    const int listEnd = std::min(from, order);
    QStringList aliases;
    for (int j = k + 1; j + 1 < listEnd; ++j)
        if (depth[j] == 0 && word(j, u"AS") &&
            (tok(j + 1).kind == JetToken::Word || tok(j + 1).kind == JetToken::Name))
            aliases << tok(j + 1).value;

    QList<JetToken> hidden;
    int a = order + 2;
    while (a < count()) {
        int b = a;
        while (b < count() && !(depth[b] == 0 && punct(b, u","))) ++b;
        int last = b;
        if (last > a && (word(last - 1, u"ASC") || word(last - 1, u"DESC"))) --last;
        if (last == a) return fail(QStringLiteral("near \"ORDER BY\": syntax error"));
        JetTranslation::TieKey key;
        bool isInt = false;
        const int position = last == a + 1 && tok(a).kind == JetToken::Number ? tok(a).text.toInt(&isInt) : 0;
        if (isInt) {
            key.how = JetTranslation::TieKey::Position;
            key.index = position - 1;
        } else if (last == a + 1 && (tok(a).kind == JetToken::Word || tok(a).kind == JetToken::Name) &&
                   aliases.contains(tok(a).value, Qt::CaseInsensitive)) {
            key.how = JetTranslation::TieKey::Alias;
            key.alias = tok(a).value;
        } else {
            key.how = JetTranslation::TieKey::Hidden;
            key.index = out.hiddenColumns++;
            hidden << synthetic(QStringLiteral(", "));
            for (int i = s[a]; i <= s[last - 1]; ++i) hidden << t[i];
        }
        out.tieKeys << key;
        a = b + 1;
    }
    if (!hidden.isEmpty()) insertBefore(tokenIndexAfter(listEnd - 1), hidden);
    return true;
}

// The tables a derived table "( SELECT ... )" between open and close reads, in the order its FROM
// clauses (of every SELECT of a UNION) name them, the tables of nested derived tables included.
QStringList Rewriter::tablesWithin(int open, int close) {
    QStringList tables;
    const int d = depth[open] + 1;
    for (int k = open + 1; k < close; ++k) {
        if (depth[k] != d || !word(k, u"SELECT")) continue;
        const int from = std::min(findWord(k + 1, d, {u"FROM"}), close);
        if (from >= close) continue;
        const int end =
            std::min(findWord(from + 1, d, {u"WHERE", u"GROUP", u"ORDER", u"HAVING", u"UNION"}), close);
        bool simple = true;
        QList<JetTranslation::Source> inner;
        parseSources(from + 1, end, simple, inner);
        for (const auto& src : std::as_const(inner)) {
            if (!src.table.isEmpty()) tables << src.table;
            tables << src.within;
        }
        k = end - 1;
    }
    return tables;
}

bool Rewriter::parseSources(int from, int end, bool& simple, QList<JetTranslation::Source>& into) {
    simple = true;
    bool expectTable = true;
    int onDepth = -1;  // inside an ON condition opened at this depth
    for (int k = from; k < end; ++k) {
        if (onDepth >= 0) {
            const bool closes = depth[k] < onDepth || (depth[k] == onDepth && punct(k, u")"));
            const bool next =
                depth[k] == onDepth && (punct(k, u",") || word(k, u"JOIN") || word(k, u"INNER") ||
                                        word(k, u"LEFT") || word(k, u"RIGHT") || word(k, u"CROSS"));
            if (!closes && !next) continue;
            onDepth = -1;
        }
        if (punct(k, u"(")) {
            simple = false;
            if (word(k + 1, u"SELECT")) {
                const int open = k;
                k = matchingClose(k);
                int alias = k + 1;
                if (word(alias, u"AS")) ++alias;
                if (alias < end && isName(alias)) {
                    into.append({QString(), tok(alias).value, tablesWithin(open, k)});
                    k = alias;
                }
                expectTable = false;
            }
            continue;
        }
        if (punct(k, u")")) continue;
        if (punct(k, u",") || word(k, u"JOIN")) {
            if (!punct(k, u",")) simple = false;
            expectTable = true;
            continue;
        }
        if (word(k, u"ON")) {
            onDepth = depth[k];
            continue;
        }
        if (expectTable && (tok(k).kind == JetToken::Word || tok(k).kind == JetToken::Name) &&
            !isClauseWord(tok(k).value)) {
            JetTranslation::Source src{tok(k).value, tok(k).value, {}};
            int alias = k + 1;
            if (word(alias, u"AS")) ++alias;
            if (alias < end && isName(alias)) {
                src.alias = tok(alias).value;
                k = alias;
            }
            into.append(src);
            expectTable = false;
        }
    }
    if (into.size() != 1 || into[0].alias != into[0].table) simple = false;
    return true;
}

// Jet's "DELETE a.* FROM t AS a, u AS b WHERE ..." has no SQLite form: it becomes a delete of the
// rows of t whose rowids the same FROM and WHERE select. One statement, so it stays atomic.
bool Rewriter::rewriteDelete() {
    int j = 1;
    QString target;
    if (punct(j, u"*")) {
        remove(j++);
    } else if (j < count() && (tok(j).kind == JetToken::Word || tok(j).kind == JetToken::Name) &&
               !word(j, u"FROM")) {
        target = tok(j).value;
        if (punct(j + 1, u".") && punct(j + 2, u"*")) {
            remove(j);
            remove(j + 1);
            remove(j + 2);
            j += 3;
        } else {
            remove(j++);
        }
    }
    if (!word(j, u"FROM")) return fail(QStringLiteral("DELETE must be followed by FROM"));
    const int end = findWord(j + 1, 0, {u"WHERE", u"ORDER"});
    bool simple = true;
    parseSources(j + 1, end, simple, out.sources);
    if (out.sources.isEmpty() || out.sources[0].table.isEmpty())
        return fail(QStringLiteral("DELETE names no table"));
    JetTranslation::Source victim;
    if (target.isEmpty()) {
        if (out.sources.size() != 1)
            return fail(
                QStringLiteral("DELETE over several tables must name its table: DELETE a.* FROM ..."));
        victim = out.sources[0];
    } else {
        for (const auto& src : out.sources)
            if (src.alias.compare(target, Qt::CaseInsensitive) == 0 ||
                src.table.compare(target, Qt::CaseInsensitive) == 0) {
                victim = {src.table, target, {}};
                break;
            }
        if (victim.table.isEmpty())
            return fail(QStringLiteral("DELETE names %1, which its FROM clause does not hold").arg(target));
    }
    out.writeTable = victim.table;
    if (simple) return true;
    insertBefore(s[j + 1], {synthetic(sqlName(victim.table) % QStringLiteral(" WHERE rowid IN (SELECT ") %
                                      sqlName(victim.alias) % QStringLiteral(".rowid FROM "))});
    insertBefore(int(t.size()), {synthetic(QStringLiteral(")"))});
    return true;
}

bool Rewriter::readInsert() {
    if (!word(1, u"INTO") ||
        !(count() > 2 && (tok(2).kind == JetToken::Word || tok(2).kind == JetToken::Name)))
        return fail(QStringLiteral("INSERT must be followed by INTO and a table"));
    out.writeTable = tok(2).value;
    return true;
}

// Marks the end of each key of every ORDER BY written in the statement (a grouping's added order
// is not: it is no order the statement asked for).
void Rewriter::markOrderKeys() {
    for (int k = 0; k + 1 < count(); ++k) {
        if (!word(k, u"ORDER") || !word(k + 1, u"BY")) continue;
        const int d = depth[k];
        int a = k + 2;
        while (a < count()) {
            int b = a;
            while (b < count() && depth[b] >= d &&
                   !(depth[b] == d && (punct(b, u",") || word(b, u"LIMIT") || word(b, u"UNION") ||
                                       word(b, u"INTERSECT") || word(b, u"EXCEPT"))))
                ++b;
            int last = b;
            if (last > a && (word(last - 1, u"ASC") || word(last - 1, u"DESC"))) --last;
            bool collated = false;
            for (int j = a; j < last; ++j) collated |= depth[j] == d && word(j, u"COLLATE");
            if (last > a && !collated) {
                JetTranslation::OrderKey key;
                if (d == 0 && last == a + 1 && isName(a)) {
                    key.column = tok(a).value;
                } else if (d == 0 && last == a + 3 && isName(a) && punct(a + 1, u".") && isName(a + 2)) {
                    key.alias = tok(a).value;
                    key.column = tok(a + 2).value;
                }
                const QString mark = OrderKeyMark + QString::number(out.orderKeys.size());
                out.orderKeys << key;
                insertBefore(tokenIndexAfter(last - 1), {JetToken{JetToken::Punct, QString(), mark}});
            }
            if (b >= count() || !punct(b, u",")) break;
            a = b + 1;
        }
    }
}

QString Rewriter::assemble() {
    QString sql;
    sql.reserve(t.size() * 6);
    marks = QList<int>(out.orderKeys.size(), -1);
    auto emit = [&](const JetToken& tk) {
        if (tk.text.isEmpty()) {
            if (tk.value.startsWith(OrderKeyMark)) {
                const int key = tk.value.mid(1).toInt();
                if (key >= 0 && key < marks.size()) marks[key] = int(sql.size());
            }
            return;
        }
        QStringView text = tk.text;
        if (tk.kind == JetToken::Punct && text.startsWith(u' ') && (sql.isEmpty() || sql.back().isSpace()))
            text = text.mid(1);  // an added clause after the caller's own blank
        if (!sql.isEmpty() && !text.isEmpty()) {
            const QChar last = sql.back(), first = text.front();
            // Keep words apart, and never let "--", "/*" or "?<digits>" form where Jet had none.
            if ((wordish(last) && wordish(first)) || (last == u'-' && first == u'-') ||
                (last == u'/' && first == u'*') || (last == u'?' && first.isDigit()))
                sql += u' ';
        }
        sql += text;
        if (tk.kind == JetToken::Param) out.parameters << tk.value;
    };
    for (int i = 0; i <= t.size(); ++i) {
        const auto ins = before.constFind(i);
        if (ins != before.constEnd())
            for (const JetToken& tk : *ins) emit(tk);
        if (i < t.size()) emit(t[i]);
    }
    int lead = 0;
    while (lead < sql.size() && sql[lead].isSpace()) ++lead;
    const QString trimmed = sql.trimmed();
    for (int& m : marks)
        if (m >= 0) m = std::clamp(m - lead, 0, int(trimmed.size()));
    return trimmed;
}

JetTranslation Rewriter::run(QStringView jet) {
    QString error;
    if (!JetTokenizer::tokenize(jet, t, error)) {
        out.error = error;
        return out;
    }
    if (!structure()) return out;
    for (int k = 0; k < count(); ++k) {
        JetToken& tk = t[s[k]];
        if (tk.kind != JetToken::Word) continue;
        // Jet's Left( and Right( are functions; to SQLite both are join keywords.
        if ((word(k, u"LEFT") || word(k, u"RIGHT")) && punct(k + 1, u"(") && !punct(k - 1, u".")) {
            tk.value = tk.text = word(k, u"LEFT") ? QStringLiteral("JetLeft") : QStringLiteral("JetRight");
            continue;
        }
        // Jet's True is -1.
        const bool isTrue = tk.value.compare(u"True", Qt::CaseInsensitive) == 0;
        if ((isTrue || tk.value.compare(u"False", Qt::CaseInsensitive) == 0) && !punct(k - 1, u".") &&
            !punct(k + 1, u"(")) {
            tk.kind = JetToken::Number;
            tk.text = isTrue ? QStringLiteral("-1") : QStringLiteral("0");
        }
    }
    for (int k = 0; k < count(); ++k)
        if (punct(k, u"&")) {
            out.error = QStringLiteral("the & operator is not supported");
            return out;
        }
    // Before TOP, whose LIMIT follows the keys.
    markOrderKeys();
    // Before TOP: its LIMIT follows the added order.
    if (word(0, u"SELECT")) orderGroups();
    for (int k = 0; k < count(); ++k)
        if (word(k, u"SELECT") && !rewriteTop(k)) return out;

    if (word(0, u"SELECT")) {
        out.kind = JetTranslation::Kind::Select;
        const int from = findWord(1, 0, {u"FROM"});
        if (from < count()) {
            bool simple = true;
            parseSources(from + 1, findWord(from + 1, 0, {u"WHERE", u"GROUP", u"ORDER", u"HAVING", u"UNION"}),
                         simple, out.sources);
        }
    } else if (word(0, u"DELETE")) {
        out.kind = JetTranslation::Kind::Delete;
        if (!rewriteDelete()) return out;
    } else if (word(0, u"INSERT")) {
        out.kind = JetTranslation::Kind::Insert;
        if (!readInsert()) return out;
    } else if (word(0, u"UPDATE")) {
        out.kind = JetTranslation::Kind::Update;
        if (count() > 1 && (tok(1).kind == JetToken::Word || tok(1).kind == JetToken::Name))
            out.writeTable = tok(1).value;
    }
    out.sql = assemble();
    for (int i = 0; i < out.orderKeys.size(); ++i) out.orderKeys[i].end = marks[i];
    if (out.kind == JetTranslation::Kind::Select) {
        prefixRanges();
        if (out.top >= 0) reversedOrder();
        wordShape();
    }
    return out;
}

// Whether the name at k is what the statement calls its one table.
bool Rewriter::namesSource(int k) const {
    const JetTranslation::Source& src = out.sources.first();
    return isName(k) && (tok(k).value.compare(src.alias, Qt::CaseInsensitive) == 0 ||
                         tok(k).value.compare(src.table, Qt::CaseInsensitive) == 0);
}

// One test "[a.]col LIKE 'pattern' [ESCAPE 'e']" or a parenthesized group of them.
bool Rewriter::wordItem(int& k, int end, QList<JetTranslation::WordTest>& tests) const {
    if (punct(k, u"(")) {
        const int close = matchingClose(k);
        if (close >= end) return false;
        int in = k + 1;
        if (!wordTerms(in, close, tests) || in != close) return false;
        k = close + 1;
        return true;
    }
    int c = k;
    JetTranslation::WordTest test;
    if (namesSource(c) && punct(c + 1, u".") && isName(c + 2)) {
        test.column = tok(c + 2).value;
        c += 3;
    } else if (isName(c)) {
        test.column = tok(c).value;
        c += 1;
    } else {
        return false;
    }
    if (!word(c, u"LIKE") || c + 1 >= end || tok(c + 1).kind != JetToken::String) return false;
    test.pattern = tok(c + 1).value;
    c += 2;
    if (word(c, u"ESCAPE")) {
        if (c + 1 >= end || tok(c + 1).kind != JetToken::String) return false;
        test.escape = tok(c + 1).value;
        test.escaped = true;
        c += 2;
    }
    tests.append(test);
    k = c;
    return true;
}

bool Rewriter::wordTerms(int& k, int end, QList<JetTranslation::WordTest>& tests) const {
    if (!wordItem(k, end, tests)) return false;
    while (k < end && word(k, u"OR")) {
        ++k;
        if (!wordItem(k, end, tests)) return false;
    }
    return true;
}

// "SELECT key FROM table WHERE tests [GROUP BY key]" and nothing more: no subquery, join, order,
// DISTINCT or TOP, so that its rows are the table's rows that pass one of the tests.
void Rewriter::wordShape() {
    if (out.top >= 0 || out.sources.size() != 1 || out.sources.first().table.isEmpty()) return;
    for (int k = 1; k < count(); ++k)
        if (word(k, u"SELECT")) return;
    int k = 1;
    QString key;
    if (namesSource(k) && punct(k + 1, u".") && isName(k + 2)) {
        key = tok(k + 2).value;
        k += 3;
    } else if (isName(k)) {
        key = tok(k).value;
        k += 1;
    } else {
        return;
    }
    if (!word(k, u"FROM") || key.compare(u"DISTINCT", Qt::CaseInsensitive) == 0) return;
    const int where = findWord(k + 1, 0, {u"WHERE", u"GROUP", u"ORDER", u"HAVING", u"UNION", u"LIMIT"});
    if (!word(where, u"WHERE")) return;
    const int end = findWord(where + 1, 0, {u"GROUP", u"ORDER", u"HAVING", u"UNION", u"LIMIT"});
    bool grouped = false;
    if (end < count()) {
        if (!word(end, u"GROUP") || !word(end + 1, u"BY")) return;
        int g = end + 2;
        if (namesSource(g) && punct(g + 1, u".")) g += 2;
        if (!isName(g) || g + 1 != count() || tok(g).value.compare(key, Qt::CaseInsensitive) != 0) return;
        grouped = true;
    }
    QList<JetTranslation::WordTest> tests;
    int at = where + 1;
    if (!wordTerms(at, end, tests) || at != end) return;
    out.wordTests = tests;
    out.wordKey = key;
    out.wordGrouped = grouped;
}

// Jet returns the groups of a GROUP BY in the order of their keys, and statements rely on it (the
// statistics by day, month or year, the counts of a report); SQLite promises no order. A SELECT
// that groups and names no order of its own is ordered by its grouping. A compound statement keeps
// its text: its order would apply to the whole of it.
void Rewriter::orderGroups() {
    int group = -1, end = count();
    for (int k = 0; k < count(); ++k) {
        if (depth[k] != 0) continue;
        if (word(k, u"UNION") || word(k, u"INTERSECT") || word(k, u"EXCEPT")) return;
        if (word(k, u"ORDER") && word(k + 1, u"BY")) return;
        if (word(k, u"GROUP") && word(k + 1, u"BY")) group = k;
        if (group >= 0 && k > group && word(k, u"HAVING")) end = std::min(end, k);
    }
    if (group < 0 || group + 2 >= end) return;
    QList<JetToken> order{synthetic(QStringLiteral(" ORDER BY "))};
    QString text = QStringLiteral(" ORDER BY ");
    for (int i = s[group + 2]; i <= s[end - 1]; ++i) {
        order << t[i];
        text += t[i].text;
    }
    insertBefore(tokenIndexAfter(count() - 1), order);
    out.groupOrder = text;
}

void Rewriter::prefixRanges() {
    int selects = 0, where = -1;
    for (int k = 0; k < count(); ++k) {
        if (word(k, u"SELECT")) ++selects;
        if (word(k, u"WHERE") && depth[k] == 0) where = k;
    }
    if (selects != 1 || where < 0) return;
    const auto opens = [&](int k) {  // what may stand before the column
        return k == where || punct(k, u"(") || word(k, u"AND") || word(k, u"OR") || word(k, u"NOT");
    };
    const auto closes = [&](int k) {  // what may follow the pattern
        return k >= count() || punct(k, u")") || word(k, u"AND") || word(k, u"OR") || word(k, u"GROUP") ||
               word(k, u"ORDER") || word(k, u"HAVING");
    };
    const QHash<int, QList<JetToken>> plain = before;
    for (int k = where + 2; k + 1 < count(); ++k) {
        if (!word(k, u"LIKE") || tok(k + 1).kind != JetToken::String || !closes(k + 2)) continue;
        if (!isName(k - 1) || word(k - 1, u"NOT")) continue;
        int first = k - 1;
        JetTranslation::PrefixColumn column{QString(), tok(k - 1).value};
        if (punct(k - 2, u".") && isName(k - 3)) {
            first = k - 3;
            column.alias = tok(k - 3).value;
        }
        if (!opens(first - 1)) continue;
        QString low, high;
        if (!prefixBounds(tok(k + 1).value, low, high)) continue;
        QString name;
        for (int j = first; j < k; ++j) name += tok(j).text;
        insertBefore(s[first], {synthetic(QStringLiteral("("))});
        insertBefore(
            tokenIndexAfter(k + 1),
            {synthetic(QStringLiteral(" AND ") % name % QStringLiteral(" >= ") % quoted(low) %
                       QStringLiteral(" AND ") % name % QStringLiteral(" < ") % quoted(high) % u')')});
        out.prefixColumns.append(column);
    }
    if (out.prefixColumns.isEmpty()) return;
    const QStringList parameters = out.parameters;
    out.rangedSql = assemble();
    out.parameters = parameters;
    before = plain;
}

// A page near the end of TOP's rows is cheaper read from that end: the statement with its order
// turned, the rows taken from the front and turned back. Only for an order the connection can prove
// free of ties (its last key the table's integer key), so the turned order is the exact reverse.
void Rewriter::reversedOrder() {
    if (out.sources.size() != 1 || out.sources.first().table.isEmpty()) return;
    int order = -1;
    for (int k = 0; k < count(); ++k) {
        if (depth[k] != 0) continue;
        for (QStringView w :
             {u"GROUP", u"HAVING", u"UNION", u"INTERSECT", u"EXCEPT", u"DISTINCT", u"JOIN", u"LIMIT"})
            if (word(k, w)) return;
        if (word(k, u"ORDER") && word(k + 1, u"BY")) order = k;
    }
    if (order < 0) return;
    const QList<JetToken> tokens = t;
    const QHash<int, QList<JetToken>> plain = before;
    const QStringList parameters = out.parameters;
    QString lastKey;
    for (int a = order + 2; a < count();) {
        int b = a;
        while (b < count() && !(depth[b] == 0 && punct(b, u","))) ++b;
        const bool desc = word(b - 1, u"DESC"), asc = word(b - 1, u"ASC");
        const int last = desc || asc ? b - 1 : b;
        lastKey.clear();
        if (last == a + 1 && isName(a)) lastKey = tok(a).value;
        if (last == a + 3 && isName(a) && punct(a + 1, u".") && isName(a + 2)) lastKey = tok(a + 2).value;
        if (desc || asc) {
            remove(b - 1);
            insertBefore(tokenIndexAfter(b - 1),
                         {synthetic(desc ? QStringLiteral("ASC") : QStringLiteral("DESC"))});
        } else {
            insertBefore(tokenIndexAfter(b - 1), {synthetic(QStringLiteral(" DESC"))});
        }
        a = b + 1;
    }
    if (!lastKey.isEmpty()) {
        out.orderColumn = lastKey;
        out.reversedSql = assemble().trimmed();
    }
    t = tokens;
    before = plain;
    out.parameters = parameters;
}

}  // namespace

JetTranslator::JetTranslator(qsizetype capacity) : m_capacity(std::max<qsizetype>(capacity, 1)) {}

JetTranslation JetTranslator::translateUncached(QStringView jet) {
    return Rewriter().run(jet);
}

QString JetTranslator::refusedLength(QStringView jet) {
    if (jet.size() <= MaxClientText) return {};
    return QStringLiteral(
               "the statement's text of %1 characters is longer than any the client sends (at most %2) "
               "and was refused; nothing of it was run")
        .arg(jet.size())
        .arg(MaxClientText);
}

JetTranslation::Kind JetTranslator::kindOf(const QString& jet) {
    // Texts longer than the cache keeps are told by their first word, which is what the
    // translation's kind reads.
    if (jet.size() <= MaxCachedText) return translate(jet)->kind;
    qsizetype i = 0;
    while (i < jet.size() && jet[i].isSpace()) ++i;
    qsizetype end = i;
    while (end < jet.size() && (jet[end].isLetterOrNumber() || jet[end] == u'_')) ++end;
    const QStringView word = QStringView(jet).sliced(i, end - i);
    const auto is = [&](const char16_t* w) { return word.compare(QStringView(w), Qt::CaseInsensitive) == 0; };
    if (is(u"SELECT")) return JetTranslation::Kind::Select;
    if (is(u"INSERT")) return JetTranslation::Kind::Insert;
    if (is(u"UPDATE")) return JetTranslation::Kind::Update;
    if (is(u"DELETE")) return JetTranslation::Kind::Delete;
    return JetTranslation::Kind::Other;
}

// A text and its translation as they take memory: the characters of the text and of the SQLite
// texts the translation holds, and a little for the rest of the entry.
qsizetype JetTranslator::bytesOf(const Entry& e) {
    const JetTranslation& t = *e.second;
    return 2 * (e.first.size() + t.sql.size() + t.rangedSql.size() + t.reversedSql.size() + t.error.size()) +
           512;
}

std::shared_ptr<const JetTranslation> JetTranslator::translate(const QString& jet) {
    if (jet.size() > MaxCachedText) return std::make_shared<const JetTranslation>(translateUncached(jet));
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_index.constFind(jet);
        if (it != m_index.constEnd()) {
            m_lru.splice(m_lru.begin(), m_lru, *it);
            return (*it)->second;
        }
    }
    auto made = std::make_shared<const JetTranslation>(translateUncached(jet));
    QMutexLocker lock(&m_mutex);
    const auto it = m_index.constFind(jet);
    if (it != m_index.constEnd()) return (*it)->second;  // another thread made it meanwhile
    m_lru.emplace_front(jet, made);
    m_index.insert(jet, m_lru.begin());
    m_bytes += bytesOf(m_lru.front());
    while (m_lru.size() > 1 && (m_lru.size() > size_t(m_capacity) || m_bytes > CacheBytes)) {
        m_bytes -= bytesOf(m_lru.back());
        m_index.remove(m_lru.back().first);
        m_lru.pop_back();
    }
    return made;
}

qsizetype JetTranslator::cachedCount() const {
    QMutexLocker lock(&m_mutex);
    return m_index.size();
}

qsizetype JetTranslator::cachedBytes() const {
    QMutexLocker lock(&m_mutex);
    return m_bytes;
}
