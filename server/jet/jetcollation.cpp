#include "jetcollation.h"

#include <sqlite3.h>

#include <QCollator>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

#include "chineseorder.h"
#include "jettranslation.h"

namespace {

// Codes (category and warehouse codes, product numbers) are mostly ASCII letters and digits, and
// a sort by code compares them a million times. Among such texts the locale's order, case ignored,
// is the order of their characters with the letters folded (digits before letters, the letters
// alphabetically, a text before its longer continuations), which costs a fraction of the
// collator's. Anything else, a blank or a hyphen included, goes to the collator.
inline char16_t foldedCodeUnit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c;
    if (c >= u'a' && c <= u'z') return c;
    if (c >= u'A' && c <= u'Z') return char16_t(c + (u'a' - u'A'));
    return 0;
}

// -1, 0 or 1 as the collator would answer, or 2 when a character is not a letter or digit. The
// units are UTF-16 code units or UTF-8 bytes: a byte of a multi-byte character is no letter or
// digit, so both read the same ASCII codes the same way.
template <typename Unit>
int compareCodes(const Unit* a, qsizetype aSize, const Unit* b, qsizetype bSize) {
    const qsizetype n = std::min(aSize, bSize);
    int order = 0;
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t x = foldedCodeUnit(char16_t(a[i])), y = foldedCodeUnit(char16_t(b[i]));
        if (!x || !y) return 2;
        if (x != y) {
            order = x < y ? -1 : 1;
            break;
        }
    }
    // The rest must be letters and digits too, or the collator might weigh it otherwise.
    for (qsizetype k = i; k < aSize; ++k)
        if (!foldedCodeUnit(char16_t(a[k]))) return 2;
    for (qsizetype k = i; k < bSize; ++k)
        if (!foldedCodeUnit(char16_t(b[k]))) return 2;
    if (order != 0) return order;
    return aSize == bSize ? 0 : (aSize < bSize ? -1 : 1);
}

// How much of a text the collator reads: far more than any name or memo, little enough that a
// comparison's copies stay small whatever the values (a sort of 60 MB texts included).
constexpr int CollatedBytes = 64 * 1024;

// The bytes of the text's leading characters the collator reads: all of a text within the bound,
// else the bound backed off to a character's start.
int collatedPart(const unsigned char* text, int bytes) {
    if (bytes <= CollatedBytes) return bytes;
    int cut = CollatedBytes;
    while (cut > 0 && (text[cut] & 0xc0) == 0x80) --cut;
    return cut;
}

// Texts of together this many bytes take a millisecond or more to compare: their statement is asked
// whether to stop first.
constexpr qint64 AskFromBytes = 1024 * 1024;

bool stopsBefore(const JetStopCheck* stop, int aBytes, int bBytes) {
    return qint64(aBytes) + bBytes >= AskFromBytes && stop && *stop && (*stop)();
}

struct Collating {
    std::unique_ptr<QCollator> collator;
    const JetStopCheck* stop;
};

// SQLite hands the collation the text as the file stores it, UTF-8: codes are compared on their
// bytes, and only other text is decoded for the collator. A sort of many rows by code so makes
// no copy per comparison. Of a longer text the collator reads its leading part (CollatedBytes);
// two texts alike there are ordered by their remaining bytes.
int sqliteCompare(void* context, int aBytes, const void* a, int bBytes, const void* b) {
    const auto& collating = *static_cast<const Collating*>(context);
    if (stopsBefore(collating.stop, aBytes, bBytes)) return 0;
    const QCollator* collator = collating.collator.get();
    const auto* a8 = static_cast<const unsigned char*>(a);
    const auto* b8 = static_cast<const unsigned char*>(b);
    const int codes = compareCodes(a8, aBytes, b8, bBytes);
    if (codes != 2) return codes;
    const int aPart = collatedPart(a8, aBytes), bPart = collatedPart(b8, bBytes);
    const int order = chineseorder::compare(*collator, QString::fromUtf8(static_cast<const char*>(a), aPart),
                                            QString::fromUtf8(static_cast<const char*>(b), bPart));
    if (order != 0 || (aPart == aBytes && bPart == bBytes)) return order;
    const int aRest = aBytes - aPart, bRest = bBytes - bPart;
    const int bytes = std::memcmp(a8 + aPart, b8 + bPart, size_t(std::min(aRest, bRest)));
    if (bytes != 0) return bytes < 0 ? -1 : 1;
    return aRest == bRest ? 0 : (aRest < bRest ? -1 : 1);
}

// The table of the outer FROM that holds a bare key column, with the column's declared type and
// collation; no table for anything else.
struct KeyColumn {
    QString table;
    QByteArray declared;
    QByteArray collation;
};

std::optional<KeyColumn> keyColumn(const JetTranslation& tr, const JetTranslation::OrderKey& key,
                                   sqlite3* db) {
    if (key.column.isEmpty()) return std::nullopt;
    const QByteArray column = key.column.toUtf8();
    for (const JetTranslation::Source& src : tr.sources) {
        if (src.table.isEmpty()) continue;
        if (!key.alias.isEmpty() && src.alias.compare(key.alias, Qt::CaseInsensitive) != 0) continue;
        const char* declared = nullptr;
        const char* collation = nullptr;
        if (sqlite3_table_column_metadata(db, "main", src.table.toUtf8().constData(), column.constData(),
                                          &declared, &collation, nullptr, nullptr, nullptr) != SQLITE_OK)
            continue;
        return KeyColumn{src.table, QByteArray(declared), QByteArray(collation)};
    }
    return std::nullopt;  // an alias of the select list, a derived table's column
}

// Whether the key may hold text: false only for a bare column found in a table of the outer FROM
// with a declared type of no text affinity.
bool mayHoldText(const std::optional<KeyColumn>& column) {
    if (!column) return true;  // collated
    if (column->declared.isEmpty()) return true;
    const QByteArray d = column->declared.toUpper();
    // SQLite's affinity rules: INT first, then text.
    return !d.contains("INT") && (d.contains("CHAR") || d.contains("CLOB") || d.contains("TEXT"));
}

QString quotedIdentifier(QString name) {
    name.replace(u'"', QStringLiteral("\"\""));
    return u'"' + name + u'"';
}

struct OwnedStatement {
    sqlite3_stmt* st = nullptr;
    ~OwnedStatement() { sqlite3_finalize(st); }
};

// Whether an index of the table leads with the column in NOCASE, covering every row.
bool hasCaselessIndex(sqlite3* db, const QByteArray& table, const QByteArray& column) {
    OwnedStatement s;
    if (sqlite3_prepare_v2(db,
                           "SELECT 1 FROM pragma_index_list(?1) AS l, pragma_index_xinfo(l.name) AS x "
                           "WHERE l.partial = 0 AND x.seqno = 0 AND x.name = ?2 COLLATE NOCASE "
                           "AND x.coll = 'NOCASE' COLLATE NOCASE",
                           -1, &s.st, nullptr) != SQLITE_OK ||
        sqlite3_bind_text(s.st, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT) != SQLITE_OK ||
        sqlite3_bind_text(s.st, 2, column.constData(), int(column.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        return false;
    return sqlite3_step(s.st) == SQLITE_ROW;
}

bool isCode(const unsigned char* text, int bytes) {
    for (int i = 0; i < bytes; ++i)
        if (!foldedCodeUnit(char16_t(text[i]))) return false;
    return true;
}

}  // namespace

namespace JetCollation {

bool ordersAsCodes(sqlite3* db, const QString& table, const QString& column, int maxValues) {
    const QByteArray t = table.toUtf8(), c = column.toUtf8();
    const char* collation = nullptr;
    if (sqlite3_table_column_metadata(db, "main", t.constData(), c.constData(), nullptr, &collation, nullptr,
                                      nullptr, nullptr) != SQLITE_OK ||
        !collation || sqlite3_stricmp(collation, "NOCASE") != 0 || !hasCaselessIndex(db, t, c))
        return false;
    // Each distinct value (as NOCASE tells them apart) by one step down the index, so a column of
    // twenty codes costs twenty lookups whatever the rows. Values NOCASE ties differ only in the
    // case of ASCII letters: one of them stands for all.
    const QString col = quotedIdentifier(column), tab = quotedIdentifier(table);
    const QByteArray sql =
        (QStringLiteral("WITH RECURSIVE d(v) AS (SELECT (SELECT min(") + col + QStringLiteral(") FROM ") +
         tab + QStringLiteral(") UNION ALL SELECT (SELECT min(") + col + QStringLiteral(") FROM ") + tab +
         QStringLiteral(" WHERE ") + col +
         QStringLiteral(" > d.v) FROM d WHERE d.v IS NOT NULL LIMIT ?1) SELECT v FROM d"))
            .toUtf8();
    OwnedStatement s;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s.st, nullptr) != SQLITE_OK ||
        sqlite3_bind_int(s.st, 1, maxValues + 1) != SQLITE_OK)
        return false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
        const int type = sqlite3_column_type(s.st, 0);
        if (type == SQLITE_NULL) return sqlite3_step(s.st) == SQLITE_DONE;  // the last: past the greatest
        if (type != SQLITE_TEXT) return false;
        const auto* text = sqlite3_column_text(s.st, 0);
        if (!isCode(text, sqlite3_column_bytes(s.st, 0))) return false;
    }
    return false;  // more values than are worth reading, or a failure
}

int registerOn(sqlite3* db, const JetStopCheck* stop) {
    // SQLite's NOCASE to the byte (sqlite3_strnicmp is its own), the stop asked first.
    const auto nocase = [](void* context, int aBytes, const void* a, int bBytes, const void* b) {
        if (stopsBefore(static_cast<const JetStopCheck*>(context), aBytes, bBytes)) return 0;
        const int r = sqlite3_strnicmp(static_cast<const char*>(a), static_cast<const char*>(b),
                                       std::min(aBytes, bBytes));
        return r != 0 ? r : aBytes - bBytes;
    };
    if (const int rc = sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, const_cast<JetStopCheck*>(stop),
                                                   nocase, nullptr);
        rc != SQLITE_OK)
        return rc;
    return sqlite3_create_collation_v2(db, Name, SQLITE_UTF8,
                                       new Collating{chineseorder::newCollator(), stop}, sqliteCompare,
                                       [](void* c) { delete static_cast<Collating*>(c); });
}

int compare(QStringView a, QStringView b) {
    return chineseorder::compare(a, b);
}

QString orderedSql(const JetTranslation& tr, sqlite3* db, const PlainOrder& plain) {
    if (tr.orderKeys.isEmpty()) return tr.sql;
    QList<int> at;
    for (const JetTranslation::OrderKey& key : tr.orderKeys) {
        if (key.end < 0 || key.end > tr.sql.size()) continue;
        const std::optional<KeyColumn> column = keyColumn(tr, key, db);
        if (!mayHoldText(column)) continue;
        if (plain && column && sqlite3_stricmp(column->collation.constData(), "NOCASE") == 0 &&
            plain(column->table, key.column))
            continue;
        at << key.end;
    }
    if (at.isEmpty()) return tr.sql;
    std::sort(at.begin(), at.end(), std::greater<>());
    QString sql = tr.sql;
    const QString collate = QStringLiteral(" COLLATE ") + QLatin1StringView(Name);
    for (int end : at) sql.insert(end, collate);
    return sql;
}

}  // namespace JetCollation
