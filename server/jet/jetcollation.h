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
#include <functional>

#include "jetfunctions.h"

struct JetTranslation;
struct sqlite3;

namespace JetCollation {

inline constexpr const char* Name = "ZH_CN";

// Registers the collation on a connection, and NOCASE again with SQLite's own comparison; SQLite's
// code. One comparison of two long texts (tens of MB) takes a tenth of a second, and a row may
// hold thousands: before each comparison of texts of 1 MiB or more, `stop` (may be null) is asked,
// and once it says stop the comparison answers at once (equal), its statement failed as stopped.
int registerOn(sqlite3* db, const JetStopCheck* stop);

// The collation's comparison (negative, 0, positive), for what must agree with the order: the rows
// TOP keeps as tied with its last place.
int compare(QStringView a, QStringView b);

// Whether the column's own order already is the collation's for every value it holds now: a column
// declared NOCASE holding only codes (ASCII letters and digits, empty text or Null), which NOCASE
// sorts and ties exactly as the collation does, with an index leading with it in NOCASE so that
// its distinct values are cheap to read. False for anything else, and for a column of more than
// maxValues distinct values (not worth reading them all). The answer holds until the data changes.
bool ordersAsCodes(sqlite3* db, const QString& table, const QString& column, int maxValues = 1000);

// For a NOCASE text key column of a table: true when its key may keep the column's own order
// (see ordersAsCodes), so an index on it serves the order and TOP ends the scan at its last row.
using PlainOrder = std::function<bool(const QString& table, const QString& column)>;

// The statement text to run for tr.sql: the same text with the collation on its text keys, but
// those `plain` lets keep their own order.
QString orderedSql(const JetTranslation& tr, sqlite3* db, const PlainOrder& plain = {});

}  // namespace JetCollation
