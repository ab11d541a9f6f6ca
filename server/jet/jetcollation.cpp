#include "jetcollation.h"

#include <sqlite3.h>

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <functional>

#include "jettranslation.h"

namespace {

int compare(void* collator, int aBytes, const void* a, int bBytes, const void* b) {
    return static_cast<QCollator*>(collator)->compare(
        QStringView(static_cast<const char16_t*>(a), aBytes / 2),
        QStringView(static_cast<const char16_t*>(b), bBytes / 2));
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
