#include "wirevalue.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamReader>
#include <QDateTime>

#include "wireerror.h"

namespace {

// Bounds of years 1 to 9999, as wall-clock milliseconds and days from 1970-01-01.
constexpr qint64 MinMs = -62135596800000;
constexpr qint64 MaxMs = 253402300799999;
constexpr qint64 MinDays = -719162;
constexpr qint64 MaxDays = 2932896;

const QDate& unixEpoch() {
    static const QDate d(1970, 1, 1);
    return d;
}

[[noreturn]] void cannotTravel(const QString& what) {
    throw WireError(WireError::Class::BadRequest, what);
}

QCborValue encodeDateTime(const QDateTime& dt) {
    if (!dt.isValid()) return QCborValue(nullptr);
    const qint64 ms = QDateTime(dt.date(), dt.time(), Qt::UTC).toMSecsSinceEpoch();
    if (ms < MinMs || ms > MaxMs)
        cannotTravel(QStringLiteral("date-time out of range: ") + dt.toString(Qt::ISODate));
    return QCborValue(QCborTag(WireValue::DateTimeTag), ms);
}

QCborValue encodeDate(QDate d) {
    if (!d.isValid()) return QCborValue(nullptr);
    const qint64 days = unixEpoch().daysTo(d);
    if (days < MinDays || days > MaxDays)
        cannotTravel(QStringLiteral("date out of range: ") + d.toString(Qt::ISODate));
    return QCborValue(QCborTag(WireValue::DateTag), days);
}

QCborValue encodeAt(const QVariant& v, bool allowContainers, int depth) {
    if (!v.isValid()) return QCborValue(nullptr);
    switch (v.typeId()) {
        case QMetaType::Nullptr:
            return QCborValue(nullptr);
        case QMetaType::Bool:
            return QCborValue(v.toBool());
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return QCborValue(v.toLongLong());
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            const qulonglong u = v.toULongLong();
            if (u > qulonglong(std::numeric_limits<qint64>::max()))
                cannotTravel(QStringLiteral("integer too large: %1").arg(u));
            return QCborValue(qint64(u));
        }
        case QMetaType::Double:
        case QMetaType::Float:
            return QCborValue(v.toDouble());
        case QMetaType::QString:
            return QCborValue(v.toString());
        case QMetaType::QByteArray:
            return QCborValue(v.toByteArray());
        case QMetaType::QDateTime:
            return encodeDateTime(v.toDateTime());
        case QMetaType::QDate:
            return encodeDate(v.toDate());
        case QMetaType::QVariantList:
        case QMetaType::QStringList:
        case QMetaType::QVariantMap: {
            if (!allowContainers) cannotTravel(QStringLiteral("a parameter cannot be a list or a map"));
            if (depth >= WireValue::MaxDepth) cannotTravel(QStringLiteral("values nested too deep"));
            if (v.typeId() == QMetaType::QVariantMap) {
                QCborMap m;
                const QVariantMap src = v.toMap();
                for (auto it = src.cbegin(); it != src.cend(); ++it)
                    m.insert(it.key(), encodeAt(it.value(), true, depth + 1));
                return m;
            }
            QCborArray a;
            for (const QVariant& item : v.toList()) a.append(encodeAt(item, true, depth + 1));
            return a;
        }
        default:
            break;
    }
    cannotTravel(QStringLiteral("a value of type %1 cannot travel").arg(QString::fromLatin1(v.typeName())));
}

QVariant decodeAt(const QCborValue& c, bool allowContainers, int depth) {
    switch (c.type()) {
        case QCborValue::Null:
            return {};
        case QCborValue::False:
            return false;
        case QCborValue::True:
            return true;
        case QCborValue::Integer:
            return c.toInteger();
        case QCborValue::Double:
            return c.toDouble();
        case QCborValue::String:
            return c.toString();
        case QCborValue::ByteArray:
            return c.toByteArray();
        case QCborValue::Tag: {
            const QCborValue inner = c.taggedValue();
            if (!inner.isInteger()) break;
            const qint64 n = inner.toInteger();
            if (c.tag() == QCborTag(WireValue::DateTimeTag)) {
                if (n < MinMs || n > MaxMs) WireValue::malformed(QStringLiteral("date-time in range"));
                const QDateTime utc = QDateTime::fromMSecsSinceEpoch(n, Qt::UTC);
                return QDateTime(utc.date(), utc.time());
            }
            if (c.tag() == QCborTag(WireValue::DateTag)) {
                if (n < MinDays || n > MaxDays) WireValue::malformed(QStringLiteral("date in range"));
                return unixEpoch().addDays(n);
            }
            break;
        }
        case QCborValue::Array:
        case QCborValue::Map: {
            if (!allowContainers) WireValue::malformed(QStringLiteral("a scalar value"));
            if (depth >= WireValue::MaxDepth)
                WireValue::malformed(QStringLiteral("values nested at most 16 deep"));
            if (c.isArray()) {
                const QCborArray a = c.toArray();
                QVariantList list;
                list.reserve(a.size());
                for (const QCborValue& item : a) list.append(decodeAt(item, true, depth + 1));
                return list;
            }
            QVariantMap map;
            const QCborMap m = c.toMap();
            for (auto it = m.cbegin(); it != m.cend(); ++it) {
                if (!it.key().isString()) WireValue::malformed(QStringLiteral("text keys in a map value"));
                map.insert(it.key().toString(), decodeAt(it.value(), true, depth + 1));
            }
            return map;
        }
        default:
            break;
    }
    WireValue::malformed(QStringLiteral("a value of a known type"));
}

QCborValue encodeCell(const DatasetColumn& column, const QVariant& v) {
    if (!v.isValid() || v.typeId() == QMetaType::Nullptr) return QCborValue(nullptr);
    const int t = v.typeId();
    const bool isInteger = t == QMetaType::Int || t == QMetaType::UInt || t == QMetaType::LongLong ||
                           t == QMetaType::ULongLong || t == QMetaType::Long || t == QMetaType::ULong ||
                           t == QMetaType::Short || t == QMetaType::UShort;
    switch (column.type) {
        case FieldType::Integer:
            if (isInteger) return encodeAt(v, false, 0);
            break;
        case FieldType::Float:
            if (isInteger || t == QMetaType::Double || t == QMetaType::Float) return QCborValue(v.toDouble());
            break;
        case FieldType::Text:
            if (t == QMetaType::QString) return QCborValue(v.toString());
            break;
        case FieldType::DateTime:
            if (t == QMetaType::QDateTime) return encodeDateTime(v.toDateTime());
            if (t == QMetaType::QDate) return encodeDateTime(v.toDate().startOfDay());
            break;
        case FieldType::Boolean:
            if (t == QMetaType::Bool) return QCborValue(v.toBool());
            break;
        case FieldType::Blob:
            if (t == QMetaType::QByteArray) return QCborValue(v.toByteArray());
            break;
    }
    cannotTravel(QStringLiteral("column %1: a value of type %2 does not fit the column's type %3")
                     .arg(column.name, QString::fromLatin1(v.typeName()))
                     .arg(int(column.type)));
}

QVariant decodeCell(FieldType type, const QCborValue& c) {
    if (c.isNull()) return {};
    bool fits = false;
    switch (type) {
        case FieldType::Integer:
            fits = c.isInteger();
            break;
        case FieldType::Float:
            fits = c.isDouble();
            break;
        case FieldType::Text:
            fits = c.isString();
            break;
        case FieldType::DateTime:
            fits = c.isTag() && c.tag() == QCborTag(WireValue::DateTimeTag);
            break;
        case FieldType::Boolean:
            fits = c.isBool();
            break;
        case FieldType::Blob:
            fits = c.isByteArray();
            break;
    }
    if (!fits) WireValue::malformed(QStringLiteral("cells of their column's type"));
    return decodeAt(c, false, 0);
}

}  // namespace

void WireValue::malformed(const QString& what) {
    throw WireError(WireError::Class::BadRequest, QStringLiteral("malformed message: expected ") + what);
}

QCborValue WireValue::encode(const QVariant& value, bool allowContainers) {
    return encodeAt(value, allowContainers, 0);
}

QVariant WireValue::decode(const QCborValue& value, bool allowContainers) {
    return decodeAt(value, allowContainers, 0);
}

QCborValue WireValue::encodeList(const QVariantList& values) {
    QCborArray a;
    for (const QVariant& v : values) a.append(encodeAt(v, true, 1));
    return a;
}

QVariantList WireValue::decodeList(const QCborValue& value) {
    if (!value.isArray()) malformed(QStringLiteral("an array of values"));
    const QCborArray a = value.toArray();
    QVariantList list;
    list.reserve(a.size());
    for (const QCborValue& v : a) list.append(decodeAt(v, true, 1));
    return list;
}

QCborValue WireValue::encodeParams(const SqlParams& params) {
    QCborArray a;
    for (const SqlParam& p : params) a.append(QCborArray{p.name, encodeAt(p.value, false, 0)});
    return a;
}

SqlParams WireValue::decodeParams(const QCborValue& value) {
    if (!value.isArray()) malformed(QStringLiteral("an array of parameters"));
    const QCborArray a = value.toArray();
    SqlParams params;
    params.reserve(a.size());
    for (const QCborValue& item : a) {
        const QCborArray pair = item.toArray();
        if (!item.isArray() || pair.size() != 2 || !pair.at(0).isString())
            malformed(QStringLiteral("parameters as [name, value]"));
        params.append({pair.at(0).toString(), decodeAt(pair.at(1), false, 0)});
    }
    return params;
}

QCborValue WireValue::encodeDataset(const Dataset& dataset) {
    QCborArray columns;
    for (const DatasetColumn& c : dataset.columns) columns.append(QCborArray{c.name, int(c.type)});
    QCborArray rows;
    for (const QVariantList& row : dataset.rows) {
        if (row.size() != dataset.columns.size())
            cannotTravel(QStringLiteral("a row of %1 values in a dataset of %2 columns")
                             .arg(row.size())
                             .arg(dataset.columns.size()));
        QCborArray cells;
        for (qsizetype i = 0; i < row.size(); ++i) cells.append(encodeCell(dataset.columns.at(i), row.at(i)));
        rows.append(cells);
    }
    return QCborMap{{QStringLiteral("columns"), columns}, {QStringLiteral("rows"), rows}};
}

Dataset WireValue::decodeDataset(const QCborValue& value) {
    const QCborValue columns = value[QLatin1String("columns")];
    const QCborValue rows = value[QLatin1String("rows")];
    if (!value.isMap() || !columns.isArray() || !rows.isArray())
        malformed(QStringLiteral("a dataset with columns and rows"));
    Dataset d;
    for (const QCborValue& item : columns.toArray()) {
        const QCborArray c = item.toArray();
        if (!item.isArray() || c.size() != 2 || !c.at(0).isString() || !c.at(1).isInteger() ||
            c.at(1).toInteger() < int(FieldType::Integer) || c.at(1).toInteger() > int(FieldType::Blob))
            malformed(QStringLiteral("columns as [name, type]"));
        d.columns.append({c.at(0).toString(), FieldType(c.at(1).toInteger())});
    }
    const QCborArray rowArray = rows.toArray();
    d.rows.reserve(rowArray.size());
    for (const QCborValue& item : rowArray) {
        const QCborArray cells = item.toArray();
        if (!item.isArray() || cells.size() != d.columns.size())
            malformed(QStringLiteral("rows of one cell per column"));
        QVariantList row;
        row.reserve(cells.size());
        for (qsizetype i = 0; i < cells.size(); ++i)
            row.append(decodeCell(d.columns.at(i).type, cells.at(i)));
        d.rows.append(std::move(row));
    }
    return d;
}

QCborValue WireValue::parse(const QByteArray& payload) {
    QCborStreamReader reader(payload);
    QCborValue value = QCborValue::fromCbor(reader);
    if (reader.lastError() != QCborError::NoError)
        malformed(QStringLiteral("well-formed CBOR (") + reader.lastError().toString() + u')');
    if (reader.currentOffset() != payload.size())
        malformed(QStringLiteral("one CBOR item and nothing after it"));
    return value;
}
