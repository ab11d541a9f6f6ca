// The order of text in ORDER BY: a Chinese desktop's, as a desktop database on a Chinese system
// sorted, not SQLite's code points: marks and blanks, then digits, then Latin letters without
// regard to case, then Chinese characters by pinyin (the Chinese locale's order, QCollator) and
// other scripts. Text is compared run by run of one such class.
//
// Every connection carries the collation "ZH_CN" (QCollator for zh_CN; Qt reads it from ICU). The
// translator marks where each ORDER BY key ends (JetTranslation::orderKeys); orderedSql() puts
// "COLLATE ZH_CN" there for the keys that may hold text. A key that is a bare column of the outer
// FROM declared without text affinity (iID, fMoney, dDate) is left alone, so an ORDER BY that an
// index or the table's own order serves keeps its plan. Comparisons, LIKE and index lookups keep
// their collations: only the order of rows changes. Numbers sort before text whatever the
// collation, so a key that is an expression is collated too.
#pragma once

#include <QString>
#include <QStringView>

struct JetTranslation;
struct sqlite3;

namespace JetCollation {

inline constexpr const char* Name = "ZH_CN";

// Registers the collation on a connection; SQLite's code.
int registerOn(sqlite3* db);

// The collation's comparison (negative, 0, positive), for what must agree with the order: the rows
// TOP keeps as tied with its last place.
int compare(QStringView a, QStringView b);

// The statement text to run for tr.sql: the same text with the collation on its text keys.
QString orderedSql(const JetTranslation& tr, sqlite3* db);

}  // namespace JetCollation
