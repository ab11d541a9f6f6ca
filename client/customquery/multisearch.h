// The combined query without its window: the operators a column offers, the condition built from
// the rows, the rows' saved text and the column set's statement. The dialog (tfmutlmultsearch.h)
// keeps its rows in a grid and hands them here as lists of the nine cells.
//
// A row's cells: 0 row number, 1 "(", 2 caption, 3 operator word, 4 value (dates yyyy-MM-dd),
// 5 ")", 6 joining word ("结束", "并且", "或者"), 7 field name, 8 lookup type ("0" none, "-1" a
// date column, else the option list's type id).
//
// The condition is Jet text that the callers splice into their statements, so nothing the user
// typed reaches it unchecked: text values go through the quoting helper (quotes doubled, a typed
// wildcard escaped, ESCAPE said only then), numbers must be numbers and dates dates, the field must
// be one of the loaded columns and the operator one its first letter offers. Ordinary values keep
// the condition's plain form; dates stay #yyyy-MM-dd# literals.
//
// Saved rows text: the cells joined by ",", rows in order. An item that holds a blank (or any
// control character), a comma or a double quote is written between double quotes, inner quotes
// doubled; the reader takes both that form and the older unquoted one, by the delimited-text rules
// (a blank also ends an unquoted item, leading blanks are skipped, ",," gives an empty item).
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace customquery {

inline constexpr int MultiSearchColumns = 9;

// The operator words a field offers, by its first letter (exactly "s", "i", "f" or "d"; none else).
QStringList operatorsFor(const QString& fieldName);

struct BuiltCondition {
    enum Fault { None, Field, Operator, Value };
    QString condition;  // "(" + the rows' pieces + ")"
    QString savedRows;
    // The SQL form of each row: field name, operator, value used, joining word in the places of the
    // caption, operator, value and joining word.
    QList<QStringList> sqlRows;
    Fault fault = None;
    int faultRow = 0;  // 1-based
    bool ok() const { return fault == None; }
};

// The condition of the rows; a row that fails a check stops the build with its fault and number.
// knownFields: the field names of the loaded column set.
BuiltCondition buildCondition(const QList<QStringList>& rows, const QSet<QString>& knownFields);

QString encodeSavedRows(const QList<QStringList>& rows);
// Items of a delimited text, "," the delimiter and '"' the quote.
QStringList splitDelimited(const QString& text);
// Rows of nine cells (the last one padded); none when the text has no ",".
QList<QStringList> decodeSavedRows(const QString& text);

// The column set offered for a module: shown, input-free columns in list order, less those the
// rights string withholds (1-based positions; dataVersion matters for the contracts).
QString columnStatement(int moduleCode, QStringView rights, int dataVersion);

}  // namespace customquery
