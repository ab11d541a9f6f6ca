// One Jet statement as SQLite will run it: the SQLite text and what the connection needs to bind
// its parameters, name its columns and return Jet's TOP rows.
//
// Translations are immutable once made and shared between the translator's cache and every
// connection that runs them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct JetTranslation {
    enum class Kind : quint8 { Select, Insert, Update, Delete, Other };

    // How the connection finds the value a row is ranked by, to keep the rows tied at TOP's last place.
    struct TieKey {
        enum How : quint8 { Position, Alias, Hidden };
        How how = Hidden;
        int index = 0;  // Position: 0-based result column; Hidden: 0-based among the hidden columns
        QString alias;  // Alias: the result column's name
    };

    // A table of the outer FROM clause and the name the statement calls it by (its alias, or itself).
    // A derived table "(SELECT ...) AS a" has no table of its own: `within` lists the tables its
    // columns come from, so that they too are named "a.col".
    struct Source {
        QString table;
        QString alias;
        QStringList within;
    };

    QString error;  // not empty: the text is no statement this layer runs, and why
    QString sql;
    Kind kind = Kind::Other;
    QStringList parameters;  // the Jet name (without ':') of each '?' in the SQLite text, in order

    int top = -1;           // TOP n of the outer SELECT when the rows must be cut by the connection
    QList<TieKey> tieKeys;  // ORDER BY keys of that SELECT
    int hiddenColumns = 0;  // trailing result columns the connection drops (hidden tie keys)
    bool limited = false;   // the SQLite text ends in a LIMIT of its own (TOP without ORDER BY)
    QList<Source> sources;  // outer FROM, for naming duplicate result columns "alias.col"

    // A SELECT without subqueries whose WHERE holds "column LIKE 'prefix%'" (a prefix of no letters
    // nor wildcards): the same text with each such test given as the range of text it lies in, which
    // an index of the column can serve. Valid only where every named column holds text (see
    // JetConnection), as the range would miss numbers. Same parameters as `sql`.
    struct PrefixColumn {
        QString alias;  // as the statement qualifies it; empty when bare
        QString column;
    };
    QString rangedSql;
    QList<PrefixColumn> prefixColumns;

    // A grouped SELECT without an order of its own is ordered by its grouping, as Jet returns its
    // groups in key order and SQLite promises no order: the clause added (" ORDER BY " and the
    // grouping), with which `sql` and `rangedSql` end unless a LIMIT follows. A count needs no order.
    QString groupOrder;

    // Each key of every ORDER BY the statement wrote, in the order of the text: where its expression
    // ends in `sql` (before ASC or DESC), and for a bare column of the outer SELECT its name, with the
    // name that qualifies it. The connection sorts the keys that may hold text by the Chinese locale
    // there (jetcollation.h); `column` is empty for an expression, a position or a subquery's key.
    struct OrderKey {
        int end = -1;
        QString alias;
        QString column;
    };
    QList<OrderKey> orderKeys;

    // A SELECT TOP n of one table whose ORDER BY ends with a bare column (no grouping, DISTINCT,
    // join nor compound): the same text with every key's direction turned, so a page near the end
    // of the rows can be read from that end. `orderColumn` is that last key; the connection uses
    // the text only where the column is the table's integer key, so the order has no ties. Same
    // parameters as `sql`.
    QString reversedSql;
    QString orderColumn;

    // A SELECT of one column of one table whose WHERE is nothing but tests of a column against a
    // text pattern ("col LIKE '%word%'", with an ESCAPE or not), one or several ORed, and whose only
    // grouping, if any, is by the selected column: the tests, so that the connection can count the
    // rows of a word anywhere from the columns' tables of character pairs (jetwordcount.h). The
    // patterns are as written; which of them are words is the connection's to judge.
    struct WordTest {
        QString column;
        QString pattern;
        QString escape;
        bool escaped = false;  // the test says ESCAPE
    };
    QList<WordTest> wordTests;
    QString wordKey;           // the selected column
    bool wordGrouped = false;  // grouped by it

    QString writeTable;  // INSERT/UPDATE/DELETE: the table written

    bool ok() const { return error.isEmpty(); }
};
