#include "jetcollation.h"

#include <sqlite3.h>

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <functional>
#include <memory>

#include "jettranslation.h"

namespace {

// The classes a Chinese desktop sorts apart, in their order: marks and blanks, digits, Latin
// letters (case ignored), then Chinese and every other script (Chinese by pinyin).
enum TextClass { Marks, Digits, Latin, Other };

TextClass textClass(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) {
        if (u >= u'0' && u <= u'9') return Digits;
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')) return Latin;
        return Marks;
    }
    if (c.isSurrogate()) return Other;
    if (c.isDigit()) return Digits;
    if (c.isLetter()) return c.script() == QChar::Script_Latin ? Latin : Other;
    return c.isLetterOrNumber() ? Other : Marks;
}

qsizetype runEnd(QStringView s, qsizetype from, TextClass cls) {
    while (from < s.size() && textClass(s[from]) == cls) ++from;
    return from;
}

// Compares run by run of one class: where the classes differ the lower class comes first, within
// a run the locale's collator decides. A run that the other run only continues is decided by what
// follows the shorter one: "Lia" before "Li张" (a letter before a Chinese character), "Li 3" before
// "Lia" (a blank before a letter), "Li" before both.
int compareText(const QCollator& collator, QStringView a, QStringView b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const TextClass ca = textClass(a[i]), cb = textClass(b[j]);
        if (ca != cb) return ca < cb ? -1 : 1;
        const qsizetype ie = runEnd(a, i, ca), je = runEnd(b, j, cb);
        const QStringView ra = a.sliced(i, ie - i), rb = b.sliced(j, je - j);
        const int r = collator.compare(ra, rb);
        if (r != 0) {
            if (ra.size() < rb.size() && collator.compare(ra, rb.first(ra.size())) == 0)
                return ie == a.size() || textClass(a[ie]) < ca ? -1 : 1;
            if (rb.size() < ra.size() && collator.compare(rb, ra.first(rb.size())) == 0)
                return je == b.size() || textClass(b[je]) < cb ? 1 : -1;
            return r < 0 ? -1 : 1;
        }
        i = ie;
        j = je;
    }
    return i < a.size() ? 1 : j < b.size() ? -1 : 0;
}

QCollator* newCollator() {
    auto* collator = new QCollator(QLocale(QLocale::Chinese, QLocale::China));
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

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

int sqliteCompare(void* collator, int aBytes, const void* a, int bBytes, const void* b) {
    const int codes = compareCodes(static_cast<const char16_t*>(a), aBytes / 2,
                                   static_cast<const char16_t*>(b), bBytes / 2);
    if (codes != 2) return codes;
    return compareText(*static_cast<QCollator*>(collator),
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
    return sqlite3_create_collation_v2(db, Name, SQLITE_UTF16_ALIGNED, newCollator(), sqliteCompare,
                                       [](void* c) { delete static_cast<QCollator*>(c); });
}

int compare(QStringView a, QStringView b) {
    thread_local const std::unique_ptr<QCollator> collator(newCollator());
    return compareText(*collator, a, b);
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
