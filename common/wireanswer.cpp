#include "wireanswer.h"

#include <QCborStreamReader>
#include <utility>

#include "cborcursor.h"
#include "cborwriter.h"
#include "datasetcells.h"

#include "wireframe.h"
#include "wirevalue.h"

WireAnswer WireAnswer::ofDataset(quint32 id, const Dataset& dataset) {
    WireAnswer a;
    a.id = id;
    a.kind = Kind::Dataset;
    a.dataset = dataset;
    return a;
}

WireAnswer WireAnswer::ofEncodedDataset(quint32 id, const QByteArray& encodedDataset) {
    WireAnswer a;
    a.id = id;
    a.kind = Kind::Dataset;
    a.encodedDataset = encodedDataset;
    return a;
}

WireAnswer WireAnswer::rowsAffected(quint32 id, qint64 rows) {
    WireAnswer a;
    a.id = id;
    a.kind = Kind::RowsAffected;
    a.count = rows;
    return a;
}

WireAnswer WireAnswer::rowCount(quint32 id, qint64 rows) {
    WireAnswer a = rowsAffected(id, rows);
    a.kind = Kind::RowCount;
    return a;
}

WireAnswer WireAnswer::ofValue(quint32 id, const QVariant& value) {
    WireAnswer a;
    a.id = id;
    a.kind = Kind::Value;
    a.value = value;
    return a;
}

WireAnswer WireAnswer::error(quint32 id, WireError::Class errorClass, const QString& message) {
    WireAnswer a;
    a.id = id;
    a.kind = Kind::Error;
    a.errorClass = errorClass;
    a.message = message;
    return a;
}

WireAnswer WireAnswer::batchError(quint32 id, WireError::Class errorClass, const QString& message,
                                  qint64 statement) {
    WireAnswer a = error(id, errorClass, message);
    a.failedStatement = statement < 0 ? -1 : statement;
    return a;
}

namespace {

// Writes the answer's map after whatever `out` already holds.
void writeAnswer(QByteArray& bytes, const WireAnswer& a) {
    CborWriter out(bytes);
    const bool withRows = a.kind == WireAnswer::Kind::Dataset && a.statementRows >= 0;
    const bool withStatement = a.kind == WireAnswer::Kind::Error && a.failedStatement >= 0;
    out.map(withStatement ? 5 : a.kind == WireAnswer::Kind::Error || withRows ? 4 : 3);
    out.text(QLatin1StringView("id"));
    out.integer(a.id);
    out.text(QLatin1StringView("kind"));
    out.integer(int(a.kind));
    switch (a.kind) {
        case WireAnswer::Kind::Dataset:
            out.text(QLatin1StringView("dataset"));
            if (a.encodedDataset.isEmpty())
                WireValue::writeDataset(out, a.dataset);
            else
                out.raw(a.encodedDataset);
            if (withRows) {
                out.text(QLatin1StringView("rows"));
                out.integer(a.statementRows);
            }
            break;
        case WireAnswer::Kind::RowsAffected:
        case WireAnswer::Kind::RowCount:
            out.text(QLatin1StringView("count"));
            out.integer(a.count);
            break;
        case WireAnswer::Kind::Value:
            out.text(QLatin1StringView("value"));
            out.raw(WireValue::encode(a.value).toCbor());
            break;
        case WireAnswer::Kind::Error:
            out.text(QLatin1StringView("class"));
            out.integer(int(a.errorClass));
            out.text(QLatin1StringView("message"));
            out.text(a.message);
            if (withStatement) {
                out.text(QLatin1StringView("statement"));
                out.integer(a.failedStatement);
            }
            break;
    }
}

qsizetype sizeHint(const WireAnswer& a) {
    if (a.kind != WireAnswer::Kind::Dataset) return 64;
    return 64 + a.encodedDataset.size() + a.dataset.rows.size() * a.dataset.columns.size() * 12;
}

}  // namespace

QByteArray WireAnswer::encode() const {
    QByteArray bytes;
    bytes.reserve(sizeHint(*this));
    writeAnswer(bytes, *this);
    return bytes;
}

QByteArray WireAnswer::toFrame() const {
    // The payload is written after room for the header, so the frame needs no second copy.
    QByteArray frame(WireFrame::HeaderSize, '\0');
    frame.reserve(WireFrame::HeaderSize + sizeHint(*this));
    writeAnswer(frame, *this);
    WireFrame::writeHeader(frame);
    return frame;
}

namespace {

// A dataset answer as writeAnswer writes it, read with a cursor (into `cells` when given); nothing
// for any other answer or form, which the general reading below then takes or rejects.
std::optional<WireAnswer> decodeWrittenDataset(const QByteArray& payload, DatasetCells* cells) {
    CborCursor in(payload.constData(), payload.constData() + payload.size());
    quint64 entries = 0;
    if (!in.head(5, entries) || entries < 3 || entries > 4) return std::nullopt;
    WireAnswer a;
    qint64 id = -1, kind = -1, rows = -1;
    bool haveDataset = false;
    for (quint64 i = 0; i < entries; ++i) {
        if (id < 0 && in.key(QLatin1StringView("id"))) {
            if (!in.integer(id) || id < 0 || id > 0xFFFFFFFFLL) return std::nullopt;
        } else if (kind < 0 && in.key(QLatin1StringView("kind"))) {
            if (!in.integer(kind) || kind != int(WireAnswer::Kind::Dataset)) return std::nullopt;
        } else if (!haveDataset && in.key(QLatin1StringView("dataset"))) {
            if (cells ? !DatasetCells::read(payload, in, *cells) : !WireValue::readDataset(in, a.dataset))
                return std::nullopt;
            haveDataset = true;
        } else if (rows < 0 && in.key(QLatin1StringView("rows"))) {
            if (!in.integer(rows) || rows < 0) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (!in.atEnd() || id < 0 || kind < 0 || !haveDataset) return std::nullopt;
    a.id = quint32(id);
    a.kind = WireAnswer::Kind::Dataset;
    a.statementRows = rows;
    return a;
}

}  // namespace

std::optional<WireAnswer> WireAnswer::decode(const QByteArray& payload, QString* error, DatasetCells* cells) {
    // Pages, the bulk of what arrives, come as the server writes them.
    if (std::optional<WireAnswer> written = decodeWrittenDataset(payload, cells)) return written;
    try {
        QCborStreamReader in(payload);
        if (!in.isMap() || !in.enterContainer()) WireValue::malformed(QStringLiteral("a map"));
        WireAnswer a;
        std::optional<qint64> id, kind, count, errorClass, rows, statement;
        std::optional<QString> message;
        std::optional<QCborValue> value;
        bool haveDataset = false;
        const auto once = [](bool seen) {
            if (seen) WireValue::malformed(QStringLiteral("each key once"));
        };
        const auto integer = [&in](const char* what) -> qint64 {
            if (const std::optional<qint64> n = WireValue::readInteger(in)) return *n;
            WireValue::malformed(QString::fromLatin1(what));
        };
        while (WireValue::hasMore(in)) {
            if (!in.isString()) {  // not one of ours: skip the key and its value
                in.next();
                if (WireValue::hasMore(in)) in.next();
                continue;
            }
            const QString key = WireValue::readText(in);
            if (!in.hasNext()) WireValue::malformed(QStringLiteral("a value for every key"));
            if (key == QLatin1StringView("id")) {
                once(id.has_value());
                id = integer("an answer id");
            } else if (key == QLatin1StringView("kind")) {
                once(kind.has_value());
                kind = integer("an answer kind");
            } else if (key == QLatin1StringView("dataset")) {
                once(haveDataset);
                haveDataset = true;
                a.dataset = WireValue::readDataset(in);
            } else if (key == QLatin1StringView("count")) {
                once(count.has_value());
                count = integer("a row count");
            } else if (key == QLatin1StringView("rows")) {
                once(rows.has_value());
                rows = integer("a statement's row count");
            } else if (key == QLatin1StringView("value")) {
                once(value.has_value());
                value = QCborValue::fromCbor(in);
            } else if (key == QLatin1StringView("class")) {
                once(errorClass.has_value());
                errorClass = integer("an error class and message");
            } else if (key == QLatin1StringView("statement")) {
                once(statement.has_value());
                statement = integer("a batch statement's index");
            } else if (key == QLatin1StringView("message")) {
                once(message.has_value());
                if (!in.isString()) WireValue::malformed(QStringLiteral("an error class and message"));
                message = WireValue::readText(in);
            } else {
                in.next();
            }
            if (in.lastError() != QCborError::NoError) break;
        }
        if (in.lastError() == QCborError::NoError) in.leaveContainer();
        if (in.lastError() != QCborError::NoError)
            WireValue::malformed(QStringLiteral("well-formed CBOR (") + in.lastError().toString() + u')');
        if (in.currentOffset() != payload.size())
            WireValue::malformed(QStringLiteral("one CBOR item and nothing after it"));

        if (!id || *id < 0 || *id > 0xFFFFFFFFLL) WireValue::malformed(QStringLiteral("an answer id"));
        a.id = quint32(*id);
        if (!kind || *kind < int(Kind::Dataset) || *kind > int(Kind::Error))
            WireValue::malformed(QStringLiteral("an answer kind"));
        a.kind = Kind(*kind);
        switch (a.kind) {
            case Kind::Dataset:
                if (!haveDataset) WireValue::malformed(QStringLiteral("a dataset with columns and rows"));
                if (cells) *cells = DatasetCells(std::exchange(a.dataset, Dataset()));
                if (rows) {
                    if (*rows < 0) WireValue::malformed(QStringLiteral("a statement's row count"));
                    a.statementRows = *rows;
                }
                break;
            case Kind::RowsAffected:
            case Kind::RowCount:
                if (!count) WireValue::malformed(QStringLiteral("a row count"));
                a.count = *count;
                break;
            case Kind::Value:
                if (!value || value->isUndefined()) WireValue::malformed(QStringLiteral("a value"));
                a.value = WireValue::decode(*value);
                break;
            case Kind::Error:
                if (!errorClass || !WireError::isValidClass(*errorClass) || !message)
                    WireValue::malformed(QStringLiteral("an error class and message"));
                a.errorClass = WireError::Class(*errorClass);
                a.message = *message;
                if (statement) {
                    if (*statement < 0) WireValue::malformed(QStringLiteral("a batch statement's index"));
                    a.failedStatement = *statement;
                }
                break;
        }
        return a;
    } catch (const WireError& e) {
        if (error) *error = e.message();
        return std::nullopt;
    }
}
