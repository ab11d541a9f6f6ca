#include "wirerequest.h"

#include <QCborArray>
#include <QCborMap>

#include "cborwriter.h"
#include "wireerror.h"
#include "wireframe.h"
#include "wirevalue.h"

namespace {

WireRequest make(WireRequest::Kind kind, const WireService& service) {
    WireRequest r;
    r.kind = kind;
    r.service = service.name;
    r.version = service.version;
    return r;
}

QString text(const QCborMap& m, QLatin1String key, bool required) {
    const QCborValue v = m.value(key);
    if (v.isUndefined() && !required) return {};
    if (!v.isString()) WireValue::malformed(QStringLiteral("text in \"%1\"").arg(key));
    return v.toString();
}

}  // namespace

WireRequest WireRequest::query(const QString& statement, const SqlParams& params, qint64 skip) {
    WireRequest r = make(Kind::Query, WireService::query());
    r.statement = statement;
    r.params = params;
    r.skip = skip;
    return r;
}

WireRequest WireRequest::count(const QString& statement, const SqlParams& params) {
    WireRequest r = query(statement, params);
    r.countOnly = true;
    return r;
}

WireRequest WireRequest::execute(const QString& statement, const SqlParams& params) {
    WireRequest r = make(Kind::Execute, WireService::query());
    r.statement = statement;
    r.params = params;
    return r;
}

WireRequest WireRequest::batch(const QList<BatchStatement>& statements) {
    WireRequest r = make(Kind::Batch, WireService::query());
    r.statements = statements;
    return r;
}

WireRequest WireRequest::function(const QString& name, const QVariantList& args, const WireService& service) {
    WireRequest r = make(Kind::Function, service);
    r.name = name;
    r.args = args;
    return r;
}

WireRequest WireRequest::file(const QString& operation, const QVariantList& args) {
    WireRequest r = make(Kind::File, WireService::file());
    r.name = operation;
    r.args = args;
    return r;
}

WireRequest WireRequest::report(const QString& name, const QVariantList& args) {
    WireRequest r = make(Kind::Report, WireService::reports());
    r.name = name;
    r.args = args;
    return r;
}

namespace {

// The request's map after what `bytes` holds, its keys in the order they always had, so the bytes
// are those QCborValue writes for the same map. Nested values (parameters, statements, arguments)
// are made first, as they may be refused: a refused request writes nothing.
void writeRequest(QByteArray& bytes, const WireRequest& r) {
    using Kind = WireRequest::Kind;
    if (r.token.size() > WireRequest::MaxTokenSize)
        throw WireError(WireError::Class::BadRequest, QStringLiteral("session token too long"));
    const bool query = r.kind == Kind::Query;
    if (query && r.skip < 0)
        throw WireError(WireError::Class::BadRequest, QStringLiteral("negative skip count"));
    QCborValue nested(QCborValue::Undefined);
    QLatin1StringView nestedKey;
    switch (r.kind) {
        case Kind::Query:
        case Kind::Execute:
            if (!r.params.isEmpty()) {
                nested = WireValue::encodeParams(r.params);
                nestedKey = QLatin1StringView("params");
            }
            break;
        case Kind::Batch: {
            QCborArray a;
            for (const BatchStatement& s : r.statements) {
                QCborArray item{s.statement, WireValue::encodeParams(s.params)};
                if (s.expectedRows.kind == RowExpectation::Kind::AtLeastOne) item.append(true);
                if (s.expectedRows.kind == RowExpectation::Kind::Exactly) {
                    if (s.expectedRows.rows < 0)
                        throw WireError(WireError::Class::BadRequest, QStringLiteral("negative row count"));
                    item.append(s.expectedRows.rows);
                }
                a.append(item);
            }
            nested = a;
            nestedKey = QLatin1StringView("statements");
            break;
        }
        case Kind::Function:
        case Kind::File:
        case Kind::Report:
            if (!r.args.isEmpty()) {
                nested = WireValue::encodeList(r.args);
                nestedKey = QLatin1StringView("args");
            }
            break;
    }
    if (r.kind == Kind::Batch && r.batchId < 0)
        throw WireError(WireError::Class::BadRequest, QStringLiteral("negative batch id"));
    const bool skip = query && r.skip > 0, countOnly = query && r.countOnly,
               selection = query && r.selectionRows >= 0, named = r.kind != Kind::Batch,
               batchId = r.kind == Kind::Batch && r.batchId > 0;
    CborWriter out(bytes);
    out.map(4 + !r.token.isEmpty() + skip + countOnly + selection + named + batchId + !nestedKey.isEmpty());
    out.text(QLatin1StringView("id"));
    out.integer(r.id);
    out.text(QLatin1StringView("kind"));
    out.integer(int(r.kind));
    out.text(QLatin1StringView("service"));
    out.text(QStringView(r.service));
    out.text(QLatin1StringView("version"));
    out.text(QStringView(r.version));
    if (!r.token.isEmpty()) {
        out.text(QLatin1StringView("token"));
        out.bytes(r.token);
    }
    if (skip) {
        out.text(QLatin1StringView("skip"));
        out.integer(r.skip);
    }
    if (countOnly) {
        out.text(QLatin1StringView("countOnly"));
        out.boolean(true);
    }
    if (selection) {
        out.text(QLatin1StringView("selectionRows"));
        out.integer(r.selectionRows);
    }
    if (batchId) {
        out.text(QLatin1StringView("batchId"));
        out.integer(r.batchId);
    }
    if (named) {
        const bool statement = query || r.kind == Kind::Execute;
        out.text(statement ? QLatin1StringView("sql") : QLatin1StringView("name"));
        out.text(QStringView(statement ? r.statement : r.name));
    }
    if (!nestedKey.isEmpty()) {
        out.text(nestedKey);
        out.raw(nested.toCbor());
    }
}

}  // namespace

QByteArray WireRequest::encode() const {
    QByteArray bytes;
    writeRequest(bytes, *this);
    return bytes;
}

QByteArray WireRequest::toFrame() const {
    // The payload is written after room for the header, so the frame needs no second copy.
    QByteArray frame(WireFrame::HeaderSize, '\0');
    frame.reserve(WireFrame::HeaderSize + 96 + token.size() + 3 * (statement.size() + name.size()));
    writeRequest(frame, *this);
    WireFrame::writeHeader(frame);
    return frame;
}

std::optional<WireRequest> WireRequest::decode(const QByteArray& payload, QString* error) {
    try {
        const QCborValue root = WireValue::parse(payload);
        if (!root.isMap()) WireValue::malformed(QStringLiteral("a map"));
        const QCborMap m = root.toMap();
        WireRequest r;
        const QCborValue id = m.value(QLatin1String("id"));
        if (!id.isInteger() || id.toInteger() < 0 || id.toInteger() > 0xFFFFFFFFLL)
            WireValue::malformed(QStringLiteral("a request id"));
        r.id = quint32(id.toInteger());
        const qint64 kind = m.value(QLatin1String("kind")).toInteger(0);
        if (kind < int(Kind::Query) || kind > int(Kind::Report))
            WireValue::malformed(QStringLiteral("a request kind"));
        r.kind = Kind(kind);
        r.service = text(m, QLatin1String("service"), true);
        r.version = text(m, QLatin1String("version"), true);
        const QCborValue token = m.value(QLatin1String("token"));
        if (!token.isUndefined()) {
            if (!token.isByteArray() || token.toByteArray().size() > MaxTokenSize)
                WireValue::malformed(QStringLiteral("a session token of at most %1 bytes").arg(MaxTokenSize));
            r.token = token.toByteArray();
        }
        const QCborValue params = m.value(QLatin1String("params"));
        const QCborValue args = m.value(QLatin1String("args"));
        switch (r.kind) {
            case Kind::Query: {
                const QCborValue skip = m.value(QLatin1String("skip"));
                if (!skip.isUndefined() && (!skip.isInteger() || skip.toInteger() < 0))
                    WireValue::malformed(QStringLiteral("a skip count of 0 or more"));
                r.skip = skip.toInteger(0);
                const QCborValue countOnly = m.value(QLatin1String("countOnly"));
                if (!countOnly.isUndefined() && !countOnly.isBool())
                    WireValue::malformed(QStringLiteral("countOnly as bool"));
                r.countOnly = countOnly.toBool(false);
                const QCborValue selection = m.value(QLatin1String("selectionRows"));
                if (!selection.isUndefined() && (!selection.isInteger() || selection.toInteger() < 0))
                    WireValue::malformed(QStringLiteral("a selection row count of 0 or more"));
                r.selectionRows = selection.toInteger(-1);
                [[fallthrough]];
            }
            case Kind::Execute:
                r.statement = text(m, QLatin1String("sql"), true);
                if (!params.isUndefined()) r.params = WireValue::decodeParams(params);
                break;
            case Kind::Batch: {
                const QCborValue batchId = m.value(QLatin1String("batchId"));
                if (!batchId.isUndefined() && (!batchId.isInteger() || batchId.toInteger() < 0))
                    WireValue::malformed(QStringLiteral("a batch id of 0 or more"));
                r.batchId = batchId.toInteger(0);
                const QCborValue statements = m.value(QLatin1String("statements"));
                if (!statements.isArray()) WireValue::malformed(QStringLiteral("the statements of a batch"));
                for (const QCborValue& item : statements.toArray()) {
                    const QCborArray s = item.toArray();
                    if (!item.isArray() || s.size() < 2 || s.size() > 3 || !s.at(0).isString())
                        WireValue::malformed(QStringLiteral(
                            "batch statements as [sql, params] or [sql, params, rows to change]"));
                    RowExpectation expected;
                    if (s.size() == 3) {
                        const QCborValue rows = s.at(2);
                        if (rows.isBool())
                            expected = rows.toBool() ? RowExpectation::atLeastOne() : RowExpectation::any();
                        else if (rows.isInteger() && rows.toInteger() >= 0)
                            expected = RowExpectation::exactly(rows.toInteger());
                        else
                            WireValue::malformed(
                                QStringLiteral("rows to change as true or a count of 0 or more"));
                    }
                    r.statements.append({s.at(0).toString(), WireValue::decodeParams(s.at(1)), expected});
                }
                break;
            }
            case Kind::Function:
            case Kind::File:
            case Kind::Report:
                r.name = text(m, QLatin1String("name"), true);
                if (!args.isUndefined()) r.args = WireValue::decodeList(args);
                break;
        }
        return r;
    } catch (const WireError& e) {
        if (error) *error = e.message();
        return std::nullopt;
    }
}
