// Counts of a word anywhere in a text column, read from the column's table of character pairs.
//
// A column may have a table "<table>_<column>_gram" (sGram TEXT COLLATE NOCASE, iID), kept by
// triggers of the table (db/migrations: the customers' names have one): for each row, every two
// characters (code points) that stand next to each other in the column's text and hold at least one
// character beyond ASCII. The rows of "col LIKE '%word%'" are then:
//   - for a word of two characters, one of them beyond ASCII: the rows listed under that pair, as
//     LIKE folds ASCII letters only and NOCASE folds the same;
//   - for a longer word with such a pair: the rows listed under its rarest pair, each tested with
//     the LIKE itself, so the count stays exact.
// Anything else is left to the plain statement: a pattern with a live '%' or '_' inside the word or
// not open at both ends, a single character, a word of ASCII only, a column without a pair table,
// or an ESCAPE that is not one character other than '%' and '_'.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "jettranslation.h"

struct sqlite3;
struct sqlite3_stmt;

namespace jetwords {

// The word a pattern looks for anywhere ('%' on both ends, none inside, escapes undone), or
// nothing when the pattern is no such search.
std::optional<QString> wordOf(const QString& pattern, bool escaped, const QString& escape);

// The pairs of the word that the pair tables hold, in the word's order (repeats kept); empty for a
// word with a lone surrogate, which the stored text cannot hold as such.
QStringList pairsOf(const QString& word);

QString pairTable(const QString& table, const QString& column);

// A prepared statement of the connection's cache for the SQLite text, or null when it does not
// prepare. The caller binds, steps and resets it.
using Prepare = std::function<sqlite3_stmt*(const QString& sql)>;

// The count of the statement's rows from the pair tables, or nothing when any of its tests cannot
// be read from them (the plain count then runs). `tr` has word tests (JetTranslation::wordTests);
// the caller has checked that its grouping, if any, is by the table's integer key.
std::optional<qint64> count(sqlite3* db, const JetTranslation& tr, const Prepare& prepare);

}  // namespace jetwords
