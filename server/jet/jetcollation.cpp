#include "jetcollation.h"

#include <sqlite3.h>

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <functional>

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

// -1, 0 or 1 as the collator would answer, or 2 when a character is not a letter or digit.
int compareCodes(const char16_t* a, qsizetype aSize, const char16_t* b, qsizetype bSize) {
    const qsizetype n = std::min(aSize, bSize);
    int order = 0;
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t x = foldedCodeUnit(a[i]), y = foldedCodeUnit(b[i]);
        if (!x || !y) return 2;
        if (x != y) {
            order = x < y ? -1 : 1;
            break;
        }
    }
    // The rest must be letters and digits too, or the collator might weigh it otherwise.
    for (qsizetype k = i; k < aSize; ++k)
        if (!foldedCodeUnit(a[k])) return 2;
    for (qsizetype k = i; k < bSize; ++k)
        if (!foldedCodeUnit(b[k])) return 2;
    if (order != 0) return order;
    return aSize == bSize ? 0 : (aSize < bSize ? -1 : 1);
}

int compare(void* collator, int aBytes, const void* a, int bBytes, const void* b) {
    const auto* x = static_cast<const char16_t*>(a);
    const auto* y = static_cast<const char16_t*>(b);
    const int codes = compareCodes(x, aBytes / 2, y, bBytes / 2);
    if (codes != 2) return codes;
    return static_cast<QCollator*>(collator)->compare(QStringView(x, aBytes / 2), QStringView(y, bBytes / 2));
}

// Whether the key may hold text: false only for a bare column found in a table of the outer FROM
// with a declared type of no text affinity.
bool mayHoldText(const JetTranslation& tr, const JetTranslation::OrderKey& key, sqlite3* db) {
    if (key.column.isEmpty()) return true;
    const QByteArray column = key.column.toUtf8();
    for (const JetTranslation::Source& src : tr.sources) {
        if (src.table.isEmpty()) continue;
        if (!key.alias.isEmpty() && src.alias.compare(key.alias, Qt::CaseInsensitive) != 0) continue;
        const char* declared = nullptr;
        if (sqlite3_table_column_metadata(db, "main", src.table.toUtf8().constData(), column.constData(),
                                          &declared, nullptr, nullptr, nullptr, nullptr) != SQLITE_OK)
            continue;
        if (!declared) return true;
        const QByteArray d = QByteArray(declared).toUpper();
        // SQLite's affinity rules: INT first, then text.
        return !d.contains("INT") && (d.contains("CHAR") || d.contains("CLOB") || d.contains("TEXT"));
    }
    return true;  // an alias of the select list, a derived table's column: collated
}

}  // namespace

namespace JetCollation {

int registerOn(sqlite3* db) {
    auto* collator = new QCollator(QLocale(QLocale::Chinese, QLocale::China));
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    return sqlite3_create_collation_v2(db, Name, SQLITE_UTF16_ALIGNED, collator, compare,
                                       [](void* c) { delete static_cast<QCollator*>(c); });
}

QString orderedSql(const JetTranslation& tr, sqlite3* db) {
    if (tr.orderKeys.isEmpty()) return tr.sql;
    QList<int> at;
    for (const JetTranslation::OrderKey& key : tr.orderKeys)
        if (key.end >= 0 && key.end <= tr.sql.size() && mayHoldText(tr, key, db)) at << key.end;
    if (at.isEmpty()) return tr.sql;
    std::sort(at.begin(), at.end(), std::greater<>());
    QString sql = tr.sql;
    const QString collate = QStringLiteral(" COLLATE ") + QLatin1StringView(Name);
    for (int end : at) sql.insert(end, collate);
    return sql;
}

}  // namespace JetCollation
