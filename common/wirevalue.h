// Values, statement parameters and datasets as CBOR, the payload encoding of every frame.
//
// A value is one of: null (an invalid QVariant), bool, integer (qint64), float (double), text
// (QString), bytes (QByteArray), date-time, date, and, in function arguments and results only, a list
// (QVariantList) or a text-keyed map (QVariantMap) of values, nested at most MaxDepth deep.
// Smaller integer types and float arrive as qint64 and double; QStringList arrives as a QVariantList.
//
// Date-times travel as their wall-clock fields: CBOR tag DateTimeTag around the milliseconds from
// 1970-01-01 00:00 to the date-time's own date and time, counted as if both were UTC. Whatever the
// sender's time zone setting, the receiver gets a local-time QDateTime showing the same date and time of day,
// so no time zone shifts a stored date. Dates (QDate) travel as tag DateTag around the days since
// 1970-01-01 and arrive as QDate. Years 1 to 9999 only; an invalid QDate or QDateTime travels as null.
//
// A dataset is a map {"columns": [[name, type number], ...], "rows": [[cell, ...], ...]}; every row has
// one cell per column, each null or of its column's type (Integer: integer; Float: float; Text: text;
// DateTime: tag DayTag around a day number as the database keeps it, jetdate.h, an integer for whole
// days, else a float; Boolean: bool; Blob: bytes). The server writes a page's cells this way straight
// from its statements (no date is turned into a date-time on the way); the client makes the local
// date-time. Parameters are an array of [name, value] pairs in their order, the values being scalars.
//
// Encoding throws WireError (BadRequest) for what cannot travel; decoding throws it for what is not of
// this shape. Callers decoding a peer's payload catch it and close the connection.
#pragma once

#include <QCborValue>
#include <QVariant>
#include <optional>

#include "dataset.h"

class CborCursor;
class CborWriter;
class QCborStreamReader;

class WireValue {
public:
    static constexpr int MaxDepth = 16;
    static constexpr quint64 DateTimeTag = 40100;
    static constexpr quint64 DateTag = 40101;
    static constexpr quint64 DayTag = 40102;
    // Day numbers of years 1 to 9999 lie strictly between these.
    static constexpr double DayBelow = -693594;
    static constexpr double DayAbove = 2958466;

    // allowContainers: lists and maps may appear (function arguments and results, not parameters).
    static QCborValue encode(const QVariant& value, bool allowContainers = true);
    static QVariant decode(const QCborValue& value, bool allowContainers = true);

    static QCborValue encodeList(const QVariantList& values);
    static QVariantList decodeList(const QCborValue& value);

    static QCborValue encodeParams(const SqlParams& params);
    static SqlParams decodeParams(const QCborValue& value);

    // A dataset goes straight between its cells and the bytes, without a value tree: it is the bulk
    // of what travels. readDataset expects the reader at the dataset's map and leaves it after it.
    static void writeDataset(CborWriter& out, const Dataset& dataset);
    // A dataset's DateTime cell from its day number; false (nothing written) outside years 1 to 9999.
    static bool writeDay(CborWriter& out, double dayNumber);
    static Dataset readDataset(QCborStreamReader& in);
    // The same from a cursor at the dataset's map, as CborWriter writes it (readDataset's work
    // without the stream reader's cost per item); false, with `d` and the cursor anywhere, for any
    // other form, which readDataset then reads or rejects.
    static bool readDataset(CborCursor& in, Dataset& d);
    // One cell of that form into `cell`, or, without it, only checked and passed over: false (the
    // cursor anywhere) where the cursor cannot read it.
    static bool readCursorCell(FieldType type, CborCursor& in, QVariant* cell);
    // The dataset's columns and row count from a cursor at its map, leaving the cursor at the first
    // row; false for any other form.
    static bool readDatasetHead(CborCursor& in, QList<DatasetColumn>& columns, quint64& rows);
    // More items in the reader's container, and no error: a reader that failed stops where it is,
    // so every loop over a container asks this rather than hasNext().
    static bool hasMore(QCborStreamReader& in);
    // The integer at the reader when it is one that fits a qint64; the reader moves past it.
    static std::optional<qint64> readInteger(QCborStreamReader& in);
    // The text or byte string at the reader, whole (chunked or not); the reader moves past it.
    static QString readText(QCborStreamReader& in);
    static QByteArray readBytes(QCborStreamReader& in);

    // One CBOR item filling the whole payload; throws WireError (BadRequest) otherwise.
    static QCborValue parse(const QByteArray& payload);
    // Throws WireError (BadRequest) naming what was expected.
    [[noreturn]] static void malformed(const QString& what);
};
