// What running a statement gives back: the rows or the count of rows written, or the error.
//
// Errors are values, never exceptions: the message is SQLite's own text (or the translator's, for
// text that is no Jet statement), and the kind tells the server which failure class to answer.
#pragma once

#include <QByteArray>
#include <QString>

#include "dataset.h"
#include "wireframe.h"

enum class JetErrorKind : quint8 {
    None,
    Translation,     // the text is no statement this layer runs
    Refused,         // a client statement the authorizer does not allow
    GrantsRights,    // a client statement writes what grants rights, and its session may not
                     // (JetWriter); the message names the table and column
    Sql,             // SQLite failed it (syntax, constraint, missing parameter, busy, ...)
    NothingChanged,  // a batch statement changed another number of rows than it expected
    Storage,         // the file could not be written: disk full, I/O error, read-only, or
                     // damage met by a write (the message names the file)
    Unreadable,      // a query could not read the file: damage, an I/O error; nothing was being
                     // written (the message names the file)
    TimeLimit,       // the statement ran past its time limit (JetWatch) and was stopped; nothing of
                     // it was written (the message names the limit)
    Stopped,         // the statement was stopped as nobody waits for it any more (its client went,
                     // the server stops); nothing of it was written
    Busy,            // another writer held the file past the wait for its lock; nothing was written
    TooLarge,        // the answer grew past the most an answer may hold and was refused as it grew,
                     // or the statement needed more of SQLite's memory than one may take
                     // (JetMemoryBudget); nothing of it was written
};

// How a GrantsRights message begins when the statement set a module's id counter back, which is the
// data initialisation's to do; every other such refusal is the user administration's.
inline constexpr char DataInitialisationRefusal[] = "only the data initialisation writes ";

struct JetResult {
    JetErrorKind errorKind = JetErrorKind::None;
    QString error;
    int failedStatement = -1;  // in a batch: the 0-based statement that failed
    Dataset dataset;           // a query's rows (none when only counted or encoded)
    QByteArray encoded;        // asked for encoded rows: the dataset in the wire's encoding (its
                               // columns in `dataset` too); empty where the rows are in `dataset`
    qint64 rowCount = 0;       // rows the query produced, the counted-only ones too (skipped ones
                               // only where TOP's ties are cut here)
    qint64 rowsAffected = 0;   // INSERT, UPDATE, DELETE (summed over a batch)
    // A skipped query: how many rows the statement produced, the skipped ones too; -1 when SQLite
    // passed over more rows than there were, so the whole number is not known.
    qint64 statementRows = -1;

    bool ok() const { return errorKind == JetErrorKind::None; }
};

// A QUERY's options. Skipped rows are passed over, not read into the dataset.
struct JetQueryOptions {
    qint64 skipRows = 0;
    bool countOnly = false;
    // The rows of a SELECT written straight into the wire's dataset encoding (wirevalue.h) as they
    // are stepped, without a value per cell. A page with a cell the encoding cannot take as it
    // stands (a text in a date column) comes back in `dataset` instead, as without this option.
    bool encoded = false;
    // The rows the statement's selection holds without its TOP, as the caller has just counted
    // them (-1 unknown). With it, a skip that reaches past the middle of a TOP ... ORDER BY key
    // statement reads the page from the other end; the count is trusted, as the page's labels are
    // drawn from it too.
    qint64 selectionRows = -1;
    // The most bytes the rows may take in the wire's encoding: the answer is measured while its rows
    // are read and refused (TooLarge) as soon as it passes this, so no statement builds more in
    // memory than an answer can carry.
    qint64 answerLimitBytes = WireFrame::MaxPayloadSize;
};
