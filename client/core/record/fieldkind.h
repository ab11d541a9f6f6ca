// Field kinds of the record forms and the list window's cells, and the one converter of each kind.
//
// A column's kind comes from its first letter unless a form says otherwise: i integer, f money, d
// date, anything else text; "iNumber", the quantity of every line table, is a quantity. A record value is a
// QVariant holding QString (text, lookup, category "code|name"), qint64 (integer), double (money, quantity,
// duration), QDate (date) or QDateTime (date-time); a null value is the kind's empty value.
//
// Shown, by the renderer's option (one rule per renderer, written here and nowhere else):
// - FormOption (record forms): a zero date (day 0, 1899-12-30, or no date) as empty; money in the
//   user's money format (the context's moneyFormat, "0.00" unless he chose other decimals),
//   quantities with up to four decimals ("2.5"), unit prices with two to eight ("1.23456"), so an
//   editor shows every stored digit and a save of an untouched editor writes back what was read;
//   durations (days) whole, with the tenth a typed one may carry ("61", "1.5").
// - ListOption (the string grid and the list view): a date column as "yyyy-MM-dd" (a date-time
//   column with "hh:mm"), day 0 (1899-12-30) as empty and every other day as it is (a bill of
//   1900-01-01 shows its date, as the DB grid, the form and the print do), a value that reads as no
//   date as its plain text; a figure in fixed decimals, never exponent form (numbers::plainText); any other
//   as text.
// - GridOption (the DB grids): a date column as "yyyy-MM-dd" with its two empty days (1899-12-30,
//   1899-12-31) empty; a date-time column as "yyyy-MM-dd hh:mm", empty below day 1; a text that
//   reads as no date as it stands; every other column as its plain text.
// - ExportOption (workbooks): numbers with at least the decimals of the user's formats (quantities
//   QuantityFormat, unit prices MoneyFormat, other numbers "0.00") and every further decimal the
//   stored value has (a unit price 12.345 stays 12.345, never 12.35), dates "yyyy-MM-dd" or with "hh:mm:ss"
//   when they carry a time, day 0 (also as the text "1899-12-30") empty; the workbook's cell then takes the
//   column's kind (sheetKind, SheetWriter::writeShown), as every export's cells do.
// Bound: texts trimmed, numbers parsed by the client's one parser (query/numbers.h; text that is
// no number is 0, isValidText tells such text apart for a form that refuses it) and rounded to the
// precision the kind is stored with (money 2, quantities 4, unit prices 8 decimals), dates as dates
// (an empty one as null), never spliced into statement text.
#pragma once

#include <QString>
#include <QVariant>

#include "sheets/sheetcolumns.h"

class ClientField;

enum class FieldKind {
    Text,
    Memo,
    Integer,
    Money,
    Duration,
    Date,
    DateTime,
    Lookup,
    Category,
    Quantity,
    UnitPrice
};

class FieldKinds {
public:
    enum DisplayOption { FormOption = 0, ListOption = 1, GridOption = 2, ExportOption = 3 };
    // The most decimals a duration holds.
    static constexpr int DurationDecimals = 1;
    // Which renderer shows a value, and the user's number formats for the ones that use them.
    struct DisplayContext {
        DisplayContext(DisplayOption o = FormOption) : option(o) {}  // NOLINT: an option is a context
        DisplayOption option = FormOption;
        QString quantityFormat = QStringLiteral("0");
        QString moneyFormat = QStringLiteral("0.00");
    };

    // The kind a column's first letter gives.
    static FieldKind fromColumn(QStringView column);

    // A dataset cell as a record value.
    static QVariant fromField(const ClientField& field, FieldKind kind);
    // A record value as the statement parameter.
    static QVariant toParam(const QVariant& value, FieldKind kind);
    // A record value as the text a form or list shows.
    static QString toDisplay(const QVariant& value, FieldKind kind, const DisplayContext& context);
    // As a record form shows it.
    static QString toDisplay(const QVariant& value, FieldKind kind);
    // The number format a workbook cell of a number of the kind takes (ExportOption's formats).
    static QString numberFormat(FieldKind kind, const DisplayContext& context);
    // What an export makes of a column of the kind: the number kinds are figures, the date kinds
    // dates, every other kind (lookups, categories, memos) text.
    static sheets::ColumnKind sheetKind(FieldKind kind);
    // The text of an editor as a record value.
    static QVariant fromDisplay(const QString& text, FieldKind kind);
    // Whether an editor's text reads as a value of the kind: for the number kinds, a number by the
    // one parser ("" and "-" are 0; "5-", "1.2.3" are not numbers); every other kind takes any text.
    static bool isValidText(const QString& text, FieldKind kind);
    // Whether the kind holds a number that is not a whole number (money, quantity, unit price,
    // duration).
    static bool isDecimal(FieldKind kind);
    // The value a new record starts with (today is the date-kinds' own "now").
    static QVariant emptyValue(FieldKind kind);
    // Whether a date of the kind shows as empty: no date or day 0; with GridOption also 1899-12-31
    // (a date-time: any day below 1).
    static bool isEmptyDate(QDate date, DisplayOption option = FormOption, FieldKind kind = FieldKind::Date);
};
