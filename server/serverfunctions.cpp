#include "serverfunctions.h"

#include "wireservice.h"

namespace {

WireAnswer getStockNo(FunctionContext& ctx, const QVariantList&) {
    return WireAnswer::ofValue(ctx.requestId, qint64(++ctx.counters.stockNo));
}

WireAnswer getSaleNo(FunctionContext& ctx, const QVariantList&) {
    return WireAnswer::ofValue(ctx.requestId, qint64(++ctx.counters.saleNo));
}

const char* const Db = "RAVUDO_KBM_DB";

// service, name, before login, writes, handler
const ServerFunction Functions[] = {
    {Db, "getstockno", false, false, getStockNo},
    {Db, "getsaleno", false, false, getSaleNo},
};

}  // namespace

const ServerFunction* ServerFunctions::begin() { return std::begin(Functions); }
const ServerFunction* ServerFunctions::end() { return std::end(Functions); }

const ServerFunction* ServerFunctions::find(const QString& service, const QString& name) {
    for (const ServerFunction& f : Functions)
        if (service.compare(QLatin1String(f.service), Qt::CaseInsensitive) == 0 &&
            name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}
