#include "workcountfunctions.h"

#include "billconditions.h"
#include "serverdatabase.h"
#include "useraccounts.h"

namespace {

WireAnswer countFor(FunctionContext& ctx, int module, const QString& sql) {
    if (!ctx.accounts.groupHoldsModule(ctx.session->userId, module)) return noModuleRight(ctx);
    const JetResult r = ctx.database.runTrusted(sql);
    if (!r.ok()) return databaseError(ctx.requestId, r);
    return WireAnswer::ofValue(ctx.requestId,
                               r.dataset.rowCount() > 0 ? r.dataset.value(0, 0).toLongLong() : 0);
}

}  // namespace

WireAnswer WorkCountFunctions::billsToShip(FunctionContext& ctx, const QVariantList&) {
    // Only bills the shipping approval released wait for the warehouse.
    return countFor(ctx, StockGroup,
                    QStringLiteral("SELECT COUNT(iID) FROM tlsalebill WHERE ") + billconditions::toShip() +
                        QStringLiteral(" AND (shabitus='进行中') AND (sAlProd='同意发货')"));
}

WireAnswer WorkCountFunctions::openReceivables(FunctionContext& ctx, const QVariantList&) {
    return countFor(ctx, FinanceGroup,
                    QStringLiteral("SELECT COUNT(iID) FROM tlsalebill WHERE (shabitus='进行中') AND (") +
                        billconditions::notFullyInvoiced() + QStringLiteral(" OR ") +
                        billconditions::receivable() + QLatin1Char(')'));
}
