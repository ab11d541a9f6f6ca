// The server's answer to one request, with the request's id.
//
// Kinds: Dataset (QUERY, or a function that returns rows), RowsAffected (EXECUTE, BATCH: the total),
// RowCount (a QUERY with countOnly), Value (a function, file or report result: any value of
// wirevalue.h, bytes included), Error (class and message, see WireError).
//
// Payload map keys: "id", "kind" (Kind number), then "dataset", "count", "value", or "class" (the
// WireError::Class number) and "message", as the kind needs; an error of a BATCH that stopped at one
// of its statements adds "statement", its index counted from 0. A Dataset answer to a QUERY that skipped
// leading rows also carries "rows": how many rows the statement produced, the skipped ones included,
// so a client that shows the last part of a result knows where that part stands.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

#include "dataset.h"
#include "wireerror.h"

class DatasetCells;

struct WireAnswer {
    // The numbers travel: never renumber.
    enum class Kind : quint8 { Dataset = 1, RowsAffected = 2, RowCount = 3, Value = 4, Error = 5 };

    quint32 id = 0;
    Kind kind = Kind::Value;
    Dataset dataset;            // Dataset
    QByteArray encodedDataset;  // Dataset, written by the sender straight from its rows (wirevalue.h's
                                // encoding of a dataset) in place of `dataset`, which stays empty
    qint64 count = 0;           // RowsAffected, RowCount
    qint64 statementRows = -1;  // Dataset after a skip: the statement's rows, skipped ones too; -1 unknown
    QVariant value;             // Value
    WireError::Class errorClass = WireError::Class::BadRequest;  // Error
    QString message;                                             // Error
    qint64 failedStatement = -1;  // Error of a batch: the statement it stopped at, from 0; -1 none

    static WireAnswer ofDataset(quint32 id, const Dataset& dataset);
    static WireAnswer ofEncodedDataset(quint32 id, const QByteArray& encodedDataset);
    static WireAnswer rowsAffected(quint32 id, qint64 rows);
    static WireAnswer rowCount(quint32 id, qint64 rows);
    static WireAnswer ofValue(quint32 id, const QVariant& value);
    static WireAnswer error(quint32 id, WireError::Class errorClass, const QString& message);
    static WireAnswer error(quint32 id, const WireError& error) {
        WireAnswer a = WireAnswer::error(id, error.errorClass(), error.message());
        a.failedStatement = error.failedStatement();
        return a;
    }
    // A batch's failure at its statement `statement` (from 0).
    static WireAnswer batchError(quint32 id, WireError::Class errorClass, const QString& message,
                                 qint64 statement);

    bool isError() const { return kind == Kind::Error; }
    // The exception an error answer stands for.
    WireError toError() const { return WireError::ofBatchStatement(errorClass, message, failedStatement); }

    // The payload; throws WireError (BadRequest) for a value that cannot travel (a server answers
    // that error in its place).
    QByteArray encode() const;
    // The whole frame; throws as encode() and WireFrame::encode() (too large).
    QByteArray toFrame() const;
    // With `cells`, a Dataset answer's rows go there (kept as they came when they came as the
    // server writes them) and `dataset` stays empty.
    static std::optional<WireAnswer> decode(const QByteArray& payload, QString* error = nullptr,
                                            DatasetCells* cells = nullptr);

    bool operator==(const WireAnswer&) const = default;
};
