#include "idcounters.h"

#include <limits>

#include "serverdatabase.h"

namespace {

// A table whose ids come from tllIdCounter: its counter row and the ids already in use there.
struct TableCounter {
    const char* name;
    const char* highestId;  // one value: the largest id present, 0 when there is none
};

// inisys keeps its system switches in negative rows (-106 and others); they are no ids to pass.
const TableCounter Inisys{"inisys", "SELECT COALESCE(MAX(iID),0) FROM inisys WHERE iID>0"};

WireAnswer sqlError(const FunctionContext& ctx, const JetResult& r) {
    return databaseError(ctx.requestId, r);
}

WireAnswer nextTableId(FunctionContext& ctx, const TableCounter& t) {
    const QString name = QLatin1String(t.name);
    const QString step = QStringLiteral("UPDATE tllIdCounter SET iValue=MAX(iValue,(") %
                         QLatin1String(t.highestId) %
                         QStringLiteral("))+1 WHERE sName=:asName RETURNING iValue");
    const SqlParams params{{QStringLiteral("asName"), name}};
    return ctx.database.withTrusted([&](JetConnection& c) {
        JetResult r = c.runTrusted(step, params);
        if (r.ok() && r.dataset.rowCount() == 0) {
            // The first id of the table (or its row was removed): the counter starts over from
            // the ids present, so nothing given out before can come again.
            const JetResult made = c.runTrusted(
                QStringLiteral("INSERT INTO tllIdCounter (sName, iValue) VALUES (:asName, 0)"), params);
            if (!made.ok()) return sqlError(ctx, made);
            r = c.runTrusted(step, params);
        }
        if (!r.ok()) return sqlError(ctx, r);
        if (r.dataset.rowCount() == 0)
            return WireAnswer::error(ctx.requestId, WireError::Class::Sql,
                                     QStringLiteral("the id counter of %1 cannot be kept").arg(name));
        return WireAnswer::ofValue(ctx.requestId, r.dataset.value(0, 0).toLongLong());
    });
}

}  // namespace

WireAnswer IdCounters::nextRecordId(FunctionContext& ctx, const QVariantList& args) {
    const std::optional<qint64> module = intArg(args, 0);
    const std::optional<qint64> count = args.size() > 1 ? intArg(args, 1) : std::optional<qint64>(1);
    if (!module || *module < std::numeric_limits<qint32>::min() ||
        *module > std::numeric_limits<qint32>::max() || !count || *count < 1 || *count > MaxBlock)
        return badArguments(ctx, "nextrecordid");
    const JetResult r = ctx.database.runTrusted(
        QStringLiteral(
            "UPDATE TllMyTable_f SET iValue=COALESCE(iValue,0)+:aCount WHERE iSerNo=:SerNo RETURNING iValue"),
        {{QStringLiteral("aCount"), *count}, {QStringLiteral("SerNo"), *module}});
    if (!r.ok()) return sqlError(ctx, r);
    if (r.dataset.rowCount() == 0) return WireAnswer::ofValue(ctx.requestId, qint64(-1));
    return WireAnswer::ofValue(ctx.requestId, r.dataset.value(0, 0).toLongLong() - *count + 1);
}

WireAnswer IdCounters::nextInisysId(FunctionContext& ctx, const QVariantList&) {
    return nextTableId(ctx, Inisys);
}
