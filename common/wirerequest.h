// A request from a client: what to run, in which service, under which session.
//
// Kinds and the fields each one sends (fields of other kinds stay home):
//   Query     statement, params, skip (leading rows the client throws away, so the server does not
//             send them), countOnly (answer just the number of rows the statement returns),
//             selectionRows (with a skip: the rows the statement's selection holds as the client
//             has just counted them, so a far page of a TOP statement can be read from its end)
//   Execute   statement, params; answered with the rows affected
//   Batch     statements, run by the server as one transaction, all or nothing; batchId (absent when
//             0): the client's id of the batch, under which the server keeps its outcome for the
//             session (batchoutcome.h); a batch sent again under an id the server knows is answered
//             with the first one's answer and not run again
//   Function  name, args; answered with a value or a dataset
//   File      name (the operation), args (paths, offsets, blocks of bytes); room for the file service
//   Report    name, args; room for the report service
// Every request has an id, chosen by the client and repeated in the answer, the service name and
// version (wireservice.h) and an optional session token (opaque bytes, at most MaxTokenSize).
//
// Payload map keys: "id" (unsigned), "kind" (Kind number), "service", "version", "token" (bytes,
// absent when empty), "sql", "params", "skip" (absent when 0), "countOnly" (absent when false),
// "selectionRows" (absent when unknown),
// "statements" ([[sql, params], ...], an optional third element saying what the statement must change:
// true at least one row, an unsigned integer exactly that many; rowexpectation.h), "batchId" (a
// positive integer: its high 32 bits name the sender's sequence, the low 32 bits count in it),
// "name", "args". Value encoding: wirevalue.h.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "dataset.h"
#include "rowexpectation.h"
#include "wireservice.h"

struct BatchStatement {
    QString statement;
    SqlParams params;
    // The batch fails, all of it, when this statement changes another number of rows.
    RowExpectation expectedRows{};
    bool operator==(const BatchStatement&) const = default;
};

struct WireRequest {
    // The numbers travel: never renumber.
    enum class Kind : quint8 { Query = 1, Execute = 2, Batch = 3, Function = 4, File = 5, Report = 6 };
    static constexpr int MaxTokenSize = 1024;

    quint32 id = 0;
    Kind kind = Kind::Query;
    QString service;
    QString version;
    QByteArray token;

    QString statement;                 // Query, Execute
    SqlParams params;                  // Query, Execute
    qint64 skip = 0;                   // Query
    bool countOnly = false;            // Query
    qint64 selectionRows = -1;         // Query with a skip; -1 unknown
    QList<BatchStatement> statements;  // Batch
    qint64 batchId = 0;                // Batch; 0 none
    QString name;                      // Function, File, Report
    QVariantList args;                 // Function, File, Report

    static WireRequest query(const QString& statement, const SqlParams& params = {}, qint64 skip = 0);
    static WireRequest count(const QString& statement, const SqlParams& params = {});
    static WireRequest execute(const QString& statement, const SqlParams& params = {});
    static WireRequest batch(const QList<BatchStatement>& statements);
    static WireRequest function(const QString& name, const QVariantList& args = {},
                                const WireService& service = WireService::query());
    static WireRequest file(const QString& operation, const QVariantList& args = {});
    static WireRequest report(const QString& name, const QVariantList& args = {});

    // The payload. Throws WireError (BadRequest) for a value that cannot travel or a token too long.
    QByteArray encode() const;
    // The whole frame; throws as encode() and WireFrame::encode().
    QByteArray toFrame() const;
    // Nothing when the payload is not a request of this protocol; error says what is wrong.
    static std::optional<WireRequest> decode(const QByteArray& payload, QString* error = nullptr);

    bool operator==(const WireRequest&) const = default;
};
