// Splitting Jet statement text into tokens, so nothing inside a quoted string, a bracketed name or a
// #date# literal is ever taken for syntax.
//
// Each token carries the text it will have in the SQLite statement: strings re-quoted with single
// quotes, bracketed names as double-quoted identifiers, date literals as day numbers (days since
// 1899-12-30, time as the fraction), parameters as '?'. Whitespace is kept as tokens, so the
// translated text keeps the caller's layout.
#pragma once

#include <QList>
#include <QString>

struct JetToken {
    enum Kind : quint8 { Space, Word, Number, String, Name, Date, Param, Punct };
    Kind kind = Space;
    QString text;   // as it goes out to SQLite
    QString value;  // Word: the word; String: the unquoted text; Name: the name; Param: the name without ':'
};

class JetTokenizer {
public:
    // Tokens of the text, or false with a message when the text holds an unterminated string, name
    // or date literal, a malformed date, a bare ':' or a character Jet has no use for.
    static bool tokenize(QStringView jet, QList<JetToken>& tokens, QString& error);

    // The day number of a literal's inner text ("2026-12-13", "2026-12-13 08:30:00", "12/13/2026",
    // "08:30:00"); false when it is no date Jet would accept.
    static bool parseDate(QStringView text, double& dayNumber);

    // A day number as statement text: whole days without a fraction, else the exact double.
    static QString dayNumberText(double dayNumber);
};
