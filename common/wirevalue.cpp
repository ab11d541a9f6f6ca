#include "wirevalue.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamReader>
#include <QDateTime>
#include <QVarLengthArray>
#include <cmath>

#include "cborcursor.h"
#include "cborwriter.h"
#include "jetdate.h"
#include "wireerror.h"

namespace {

// Bounds of years 1 to 9999, as wall-clock milliseconds and days from 1970-01-01.
constexpr qint64 MinMs = -62135596800000;
constexpr qint64 MaxMs = 253402300799999;
constexpr qint64 MinDays = -719162;
constexpr qint64 MaxDays = 2932896;
constexpr qint64 MsPerDay = 86400000;
constexpr quint32 MaxPayloadBytes = 64u * 1024 * 1024;  // WireFrame::MaxPayloadSize
constexpr qint64 UnixEpochJulianDay = 2440588;

const QDate& unixEpoch() {
    static const QDate d(1970, 1, 1);
    return d;
}

[[noreturn]] void cannotTravel(const QString& what) {
    throw WireError(WireError::Class::BadRequest, what);
}

// Milliseconds from 1970-01-01 00:00 to the date-time's own date and time of day.
qint64 wallMs(const QDateTime& dt) {
    return (dt.date().toJulianDay() - UnixEpochJulianDay) * MsPerDay + dt.time().msecsSinceStartOfDay();
}

QDateTime fromWallMs(qint64 ms) {
    const qint64 days = ms >= 0 ? ms / MsPerDay : -((-ms + MsPerDay - 1) / MsPerDay);
    return QDateTime(QDate::fromJulianDay(days + UnixEpochJulianDay),
                     QTime::fromMSecsSinceStartOfDay(int(ms - days * MsPerDay)));
}

QCborValue encodeDateTime(const QDateTime& dt) {
    if (!dt.isValid()) return QCborValue(nullptr);
    const qint64 ms = wallMs(dt);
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
                return fromWallMs(n);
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

void writeDateTime(CborWriter& out, const QDateTime& dt) {
    if (!dt.isValid()) return out.null();
    const qint64 ms = wallMs(dt);
    if (ms < MinMs || ms > MaxMs || !WireValue::writeDay(out, jetdate::fromDateTime(dt)))
        cannotTravel(QStringLiteral("date-time out of range: ") + dt.toString(Qt::ISODate));
}

bool isIntegerType(int t) {
    return t == QMetaType::Int || t == QMetaType::UInt || t == QMetaType::LongLong ||
           t == QMetaType::ULongLong || t == QMetaType::Long || t == QMetaType::ULong ||
           t == QMetaType::Short || t == QMetaType::UShort;
}

void writeCell(CborWriter& out, const DatasetColumn& column, const QVariant& v) {
    if (!v.isValid() || v.typeId() == QMetaType::Nullptr) return out.null();
    const int t = v.typeId();
    // A text the database holds in a column of another type travels as that text: the row still
    // shows, and the reader's helpers take it as empty.
    if (t == QMetaType::QString && column.type != FieldType::Blob)
        return out.text(*static_cast<const QString*>(v.constData()));
    switch (column.type) {
        case FieldType::Integer:
            if (t == QMetaType::ULongLong || t == QMetaType::ULong) {
                const qulonglong u = v.toULongLong();
                if (u > qulonglong(std::numeric_limits<qint64>::max()))
                    cannotTravel(QStringLiteral("integer too large: %1").arg(u));
                return out.integer(qint64(u));
            }
            if (isIntegerType(t)) return out.integer(v.toLongLong());
            break;
        case FieldType::Float:
            if (isIntegerType(t) || t == QMetaType::Double || t == QMetaType::Float)
                return out.real(v.toDouble());
            break;
        case FieldType::Text:
            if (t == QMetaType::QString) return out.text(*static_cast<const QString*>(v.constData()));
            break;
        case FieldType::DateTime:
            if (t == QMetaType::QDateTime)
                return writeDateTime(out, *static_cast<const QDateTime*>(v.constData()));
            if (t == QMetaType::QDate) return writeDateTime(out, v.toDate().startOfDay());
            break;
        case FieldType::Boolean:
            if (t == QMetaType::Bool) return out.boolean(v.toBool());
            break;
        case FieldType::Blob:
            if (t == QMetaType::QByteArray) return out.bytes(*static_cast<const QByteArray*>(v.constData()));
            break;
    }
    cannotTravel(QStringLiteral("column %1: a value of type %2 does not fit the column's type %3")
                     .arg(column.name, QString::fromLatin1(v.typeName()))
                     .arg(int(column.type)));
}

QVariant readCell(FieldType type, QCborStreamReader& in) {
    if (in.isNull()) {
        in.next();
        return {};
    }
    if (in.isString() && type != FieldType::Blob) return WireValue::readText(in);
    switch (type) {
        case FieldType::Integer:
            if (in.isInteger())
                if (const std::optional<qint64> n = WireValue::readInteger(in)) return *n;
            break;
        case FieldType::Float: {
            double d = 0;
            if (in.isDouble())
                d = in.toDouble();
            else if (in.isFloat())
                d = double(in.toFloat());
            else if (in.isFloat16())
                d = double(in.toFloat16());
            else
                break;
            in.next();
            return d;
        }
        case FieldType::Text:
            if (in.isString()) return WireValue::readText(in);
            break;
        case FieldType::DateTime:
            if (in.isTag() && in.toTag() == QCborTag(WireValue::DayTag)) {
                in.next();
                double day = 0;
                if (in.isInteger()) {
                    const std::optional<qint64> n = WireValue::readInteger(in);
                    day = n ? double(*n) : WireValue::DayAbove;
                } else if (in.isDouble()) {
                    day = in.toDouble();
                    in.next();
                } else {
                    break;
                }
                if (!(day > WireValue::DayBelow && day < WireValue::DayAbove))  // NaN too
                    WireValue::malformed(QStringLiteral("date-time in range"));
                return jetdate::toDateTime(day);
            }
            break;
        case FieldType::Boolean:
            if (in.isBool()) {
                const bool b = in.toBool();
                in.next();
                return b;
            }
            break;
        case FieldType::Blob:
            if (in.isByteArray()) return WireValue::readBytes(in);
            break;
    }
    WireValue::malformed(QStringLiteral("cells of their column's type"));
}

}  // namespace

// A cell as readCell reads it, from a cursor; false (the cursor anywhere) where readCell would
// fail or read a form the cursor leaves to it. Without `cell` the cell is only checked and passed.
bool WireValue::readCursorCell(FieldType type, CborCursor& in, QVariant* cell) {
    const int initial = in.initial();
    if (initial == 0xf6) {
        in.skipInitial();
        if (cell) *cell = QVariant();
        return true;
    }
    QByteArrayView bytes;
    if (in.major() == 3 && type != FieldType::Blob) {
        if (!in.string(3, bytes)) return false;
        if (cell) *cell = QString::fromUtf8(bytes);
        return true;
    }
    switch (type) {
        case FieldType::Integer: {
            qint64 n = 0;
            if (!in.integer(n)) return false;
            if (cell) *cell = n;
            return true;
        }
        case FieldType::Float: {
            double d = 0;
            if (!in.real(d)) return false;
            if (cell) *cell = d;
            return true;
        }
        case FieldType::Text:
            return false;  // not text: readCell says what is wrong
        case FieldType::DateTime: {
            quint64 tag = 0;
            if (!in.head(6, tag) || tag != WireValue::DayTag) return false;
            double day = 0;
            qint64 whole = 0;
            if (in.integer(whole))
                day = double(whole);
            else if (in.initial() != 0xfb || !in.real(day))
                return false;
            if (!(day > WireValue::DayBelow && day < WireValue::DayAbove)) return false;
            if (cell) *cell = jetdate::toDateTime(day);
            return true;
        }
        case FieldType::Boolean:
            if (initial != 0xf4 && initial != 0xf5) return false;
            in.skipInitial();
            if (cell) *cell = initial == 0xf5;
            return true;
        case FieldType::Blob:
            if (!in.string(2, bytes)) return false;
            if (cell) *cell = bytes.toByteArray();
            return true;
    }
    return false;
}

namespace {}  // namespace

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

void WireValue::writeDataset(CborWriter& out, const Dataset& dataset) {
    out.map(2);
    out.text(QLatin1StringView("columns"));
    out.array(dataset.columns.size());
    for (const DatasetColumn& c : dataset.columns) {
        out.array(2);
        out.text(c.name);
        out.integer(int(c.type));
    }
    out.text(QLatin1StringView("rows"));
    out.array(dataset.rows.size());
    for (const QVariantList& row : dataset.rows) {
        if (row.size() != dataset.columns.size())
            cannotTravel(QStringLiteral("a row of %1 values in a dataset of %2 columns")
                             .arg(row.size())
                             .arg(dataset.columns.size()));
        out.array(row.size());
        for (qsizetype i = 0; i < row.size(); ++i) writeCell(out, dataset.columns.at(i), row.at(i));
    }
}

bool WireValue::writeDay(CborWriter& out, double dayNumber) {
    if (!(dayNumber > DayBelow && dayNumber < DayAbove)) return false;
    out.tag(DayTag);
    const double whole = std::trunc(dayNumber);
    if (whole == dayNumber)
        out.integer(qint64(whole));
    else
        out.real(dayNumber);
    return true;
}

bool WireValue::hasMore(QCborStreamReader& in) {
    return in.lastError() == QCborError::NoError && in.hasNext();
}

std::optional<qint64> WireValue::readInteger(QCborStreamReader& in) {
    if (in.isUnsignedInteger()) {
        const quint64 u = in.toUnsignedInteger();
        in.next();
        if (u > quint64(std::numeric_limits<qint64>::max())) return std::nullopt;
        return qint64(u);
    }
    if (in.isNegativeInteger()) {
        // The value is -n; n == 0 stands for -2^64.
        const quint64 n = quint64(in.toNegativeInteger());
        in.next();
        constexpr quint64 Lowest = quint64(std::numeric_limits<qint64>::max()) + 1;
        if (n == 0 || n > Lowest) return std::nullopt;
        return n == Lowest ? std::numeric_limits<qint64>::min() : -qint64(n);
    }
    return std::nullopt;
}

QString WireValue::readText(QCborStreamReader& in) {
    // The UTF-8 bytes first, then one conversion: cheaper than the reader's own text chunks.
    QVarLengthArray<char, 512> utf8;
    for (;;) {
        const qsizetype chunk = in.currentStringChunkSize();
        if (chunk > qsizetype(MaxPayloadBytes))
            malformed(QStringLiteral("text of a length that fits a message"));
        const qsizetype at = utf8.size();
        utf8.resize(at + qMax<qsizetype>(chunk, 0));
        const auto r = in.readStringChunk(utf8.data() + at, qMax<qsizetype>(chunk, 0));
        if (r.status == QCborStreamReader::Error) malformed(QStringLiteral("well-formed text"));
        if (r.status == QCborStreamReader::EndOfString) {
            utf8.resize(at);
            break;
        }
        utf8.resize(at + r.data);
    }
    return QString::fromUtf8(utf8.data(), utf8.size());
}

QByteArray WireValue::readBytes(QCborStreamReader& in) {
    auto chunk = in.readByteArray();
    QByteArray b = std::move(chunk.data);  // most strings come in one chunk
    if (chunk.status == QCborStreamReader::Ok) chunk = in.readByteArray();
    while (chunk.status == QCborStreamReader::Ok) {
        b += chunk.data;
        chunk = in.readByteArray();
    }
    if (chunk.status == QCborStreamReader::Error) malformed(QStringLiteral("well-formed bytes"));
    return b;
}

Dataset WireValue::readDataset(QCborStreamReader& in) {
    const auto shape = [] { malformed(QStringLiteral("a dataset with columns and rows")); };
    if (!in.isMap() || !in.enterContainer()) shape();
    Dataset d;
    bool haveColumns = false;
    bool haveRows = false;
    while (WireValue::hasMore(in)) {
        if (!in.isString()) shape();
        const QString key = readText(in);
        if (key == QLatin1StringView("columns") && !haveColumns) {
            haveColumns = true;
            if (!in.isArray() || !in.enterContainer()) shape();
            while (WireValue::hasMore(in)) {
                const auto columnShape = [] { malformed(QStringLiteral("columns as [name, type]")); };
                if (!in.isArray() || !in.enterContainer() || !in.hasNext() || !in.isString()) columnShape();
                const QString name = readText(in);
                if (!in.hasNext() || !in.isInteger()) columnShape();
                const std::optional<qint64> type = WireValue::readInteger(in);
                if (!type || *type < int(FieldType::Integer) || *type > int(FieldType::Blob) || in.hasNext())
                    columnShape();
                in.leaveContainer();
                d.columns.append({name, FieldType(*type)});
            }
            in.leaveContainer();
        } else if (key == QLatin1StringView("rows") && haveColumns && !haveRows) {
            haveRows = true;
            if (!in.isArray()) shape();
            if (in.isLengthKnown()) d.rows.reserve(qsizetype(qMin<quint64>(in.length(), 1u << 20)));
            if (!in.enterContainer()) shape();
            const qsizetype columns = d.columns.size();
            while (WireValue::hasMore(in)) {
                const auto rowShape = [] { malformed(QStringLiteral("rows of one cell per column")); };
                if (!in.isArray() || !in.enterContainer()) rowShape();
                QVariantList row;
                row.reserve(columns);
                for (qsizetype i = 0; i < columns; ++i) {
                    if (!in.hasNext()) rowShape();
                    row.append(readCell(d.columns.at(i).type, in));
                }
                if (in.hasNext()) rowShape();
                in.leaveContainer();
                d.rows.append(std::move(row));
            }
            in.leaveContainer();
        } else {
            shape();
        }
        if (in.lastError() != QCborError::NoError) shape();
    }
    if (!haveColumns || !haveRows) shape();
    in.leaveContainer();
    return d;
}

bool WireValue::readDatasetHead(CborCursor& in, QList<DatasetColumn>& columns, quint64& rows) {
    quint64 n = 0, count = 0;
    if (!in.head(5, n) || n != 2 || !in.key(QLatin1StringView("columns")) || !in.head(4, count) ||
        count > quint64(in.left()))
        return false;
    columns.clear();
    columns.reserve(qsizetype(count));
    for (quint64 c = 0; c < count; ++c) {
        QByteArrayView name;
        qint64 type = 0;
        if (!in.head(4, n) || n != 2 || !in.string(3, name) || !in.integer(type) ||
            type < int(FieldType::Integer) || type > int(FieldType::Blob))
            return false;
        columns.append({QString::fromUtf8(name), FieldType(type)});
    }
    // Every row takes a byte at least, so a count beyond the bytes left is a fault, not a size.
    return in.key(QLatin1StringView("rows")) && in.head(4, rows) && rows <= quint64(in.left());
}

bool WireValue::readDataset(CborCursor& in, Dataset& d) {
    d = Dataset();
    quint64 rows = 0, n = 0;
    if (!readDatasetHead(in, d.columns, rows)) return false;
    const quint64 columns = quint64(d.columns.size());
    d.rows.reserve(qsizetype(rows));
    for (quint64 r = 0; r < rows; ++r) {
        if (!in.head(4, n) || n != columns) return false;
        QVariantList row(static_cast<qsizetype>(columns));
        QVariant* cell = row.data();
        for (quint64 c = 0; c < columns; ++c)
            if (!readCursorCell(d.columns.at(qsizetype(c)).type, in, &cell[c])) return false;
        d.rows.append(std::move(row));
    }
    return true;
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
