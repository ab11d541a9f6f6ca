// The order of text in ORDER BY: the Chinese locale's (pinyin for Chinese characters, case ignored
// as Jet ignores it), as a desktop database on a Chinese system sorted, not SQLite's code points.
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

struct JetTranslation;
struct sqlite3;

namespace JetCollation {

inline constexpr const char* Name = "ZH_CN";

// Registers the collation on a connection; SQLite's code.
int registerOn(sqlite3* db);

// The statement text to run for tr.sql: the same text with the collation on its text keys.
QString orderedSql(const JetTranslation& tr, sqlite3* db);

}  // namespace JetCollation
