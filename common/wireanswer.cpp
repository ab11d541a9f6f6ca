#include "wireanswer.h"

#include <QCborMap>

#include "wireframe.h"
#include "wirevalue.h"

WireAnswer WireAnswer::ofDataset(quint32 id, const Dataset& dataset) {
    WireAnswer a;
    a.id = id;
    a.kind = Kind::Dataset;
    a.dataset = dataset;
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

QByteArray WireAnswer::encode() const {
    QCborMap m;
    m.insert(QLatin1String("id"), qint64(id));
    m.insert(QLatin1String("kind"), int(kind));
    switch (kind) {
        case Kind::Dataset:
            m.insert(QLatin1String("dataset"), WireValue::encodeDataset(dataset));
            break;
        case Kind::RowsAffected:
        case Kind::RowCount:
            m.insert(QLatin1String("count"), count);
            break;
        case Kind::Value:
            m.insert(QLatin1String("value"), WireValue::encode(value));
            break;
        case Kind::Error:
            m.insert(QLatin1String("class"), int(errorClass));
            m.insert(QLatin1String("message"), message);
            break;
    }
    return m.toCborValue().toCbor();
}

QByteArray WireAnswer::toFrame() const {
    return WireFrame::encode(encode());
}

std::optional<WireAnswer> WireAnswer::decode(const QByteArray& payload, QString* error) {
    try {
        const QCborValue root = WireValue::parse(payload);
        if (!root.isMap()) WireValue::malformed(QStringLiteral("a map"));
        const QCborMap m = root.toMap();
        WireAnswer a;
        const QCborValue id = m.value(QLatin1String("id"));
        if (!id.isInteger() || id.toInteger() < 0 || id.toInteger() > 0xFFFFFFFFLL)
            WireValue::malformed(QStringLiteral("an answer id"));
        a.id = quint32(id.toInteger());
        const qint64 kind = m.value(QLatin1String("kind")).toInteger(0);
        if (kind < int(Kind::Dataset) || kind > int(Kind::Error))
            WireValue::malformed(QStringLiteral("an answer kind"));
        a.kind = Kind(kind);
        switch (a.kind) {
            case Kind::Dataset:
                a.dataset = WireValue::decodeDataset(m.value(QLatin1String("dataset")));
                break;
            case Kind::RowsAffected:
            case Kind::RowCount: {
                const QCborValue count = m.value(QLatin1String("count"));
                if (!count.isInteger()) WireValue::malformed(QStringLiteral("a row count"));
                a.count = count.toInteger();
                break;
            }
            case Kind::Value: {
                const QCborValue value = m.value(QLatin1String("value"));
                if (value.isUndefined()) WireValue::malformed(QStringLiteral("a value"));
                a.value = WireValue::decode(value);
                break;
            }
            case Kind::Error: {
                const QCborValue cls = m.value(QLatin1String("class"));
                const QCborValue message = m.value(QLatin1String("message"));
                if (!cls.isInteger() || !WireError::isValidClass(cls.toInteger()) || !message.isString())
                    WireValue::malformed(QStringLiteral("an error class and message"));
                a.errorClass = WireError::Class(cls.toInteger());
                a.message = message.toString();
                break;
            }
        }
        return a;
    } catch (const WireError& e) {
        if (error) *error = e.message();
        return std::nullopt;
    }
}
