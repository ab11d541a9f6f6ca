// Field kinds of the record forms and the list window's cells, and the one converter of each kind.
//
// A column's kind comes from its first letter unless a form says otherwise: i integer, f money or
// quantity, d date, anything else text. A record value is a QVariant holding QString (text,
// lookup, category "code|name"), qint64 (integer), double (money, quantity, duration), QDate
// (date) or QDateTime (date-time); a null value is the kind's empty value.
//
// Shown: a zero date (day 0, 1899-12-30, or no date) as empty; money and quantities with two
// decimals ("0.00"), durations with one ("0.0"); with ListOption, dates in or before 1900 as empty,
// as the lists show them. Bound: texts trimmed, numbers parsed (text that is no number is 0), dates
// as dates (an empty one as null), never spliced into statement text.
#pragma once

#include <QString>
#include <QVariant>

class ClientField;

enum class FieldKind { Text, Memo, Integer, Money, Duration, Date, DateTime, Lookup, Category };

class FieldKinds {
public:
    enum DisplayOption { FormOption = 0, ListOption = 1 };

    // The kind a column's first letter gives.
    static FieldKind fromColumn(QStringView column);

    // A dataset cell as a record value.
    static QVariant fromField(const ClientField& field, FieldKind kind);
    // A record value as the statement parameter.
    static QVariant toParam(const QVariant& value, FieldKind kind);
    // A record value as the text a form or list shows.
    static QString toDisplay(const QVariant& value, FieldKind kind, DisplayOption option = FormOption);
    // The text of an editor as a record value.
    static QVariant fromDisplay(const QString& text, FieldKind kind);
    // The value a new record starts with (today is the date-kinds' own "now").
    static QVariant emptyValue(FieldKind kind);
    // Whether a date shows as empty: no date, day 0, or with ListOption a year up to 1900.
    static bool isEmptyDate(QDate date, DisplayOption option = FormOption);
};
