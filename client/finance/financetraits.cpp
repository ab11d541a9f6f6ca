// The module rows of the accounts and money records, the invoices and receipts, the own company and the sales
// dashboards: what the dispatcher and the list window ask about these modules is written here, beside the
// windows that open them.
#include "finance.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace finance {

namespace {

constexpr ModuleTraitRow FinanceModules[] = {
    {.code = modulecode::Account,
     .flags = {.recordForm = true, .noShortcuts = true},
     .title = "现金银行帐户"},
    {.code = modulecode::OtherMoney, .flags = {.recordForm = true}},
    {.code = modulecode::OwnCompany, .flags = {.recordForm = true}},
    {.code = modulecode::Invoice, .flags = {.recordForm = true}},
    {.code = modulecode::SaleReceipt, .flags = {.recordForm = true, .salesOutstanding = true}},
    {.code = modulecode::SaleReceivable, .flags = {.specialList = true, .saleWindow = true}},
    {.code = modulecode::SaleToDeliver, .flags = {.specialList = true, .saleWindow = true}},
    {.code = modulecode::StockAlert, .flags = {.specialList = true, .saleWindow = true}},
    {.code = modulecode::Transfer, .flags = {.recordForm = true}},
    {.code = modulecode::SalesContractDue, .flags = {.specialList = true, .saleWindow = true}},
    {.code = modulecode::PurchaseContractDue, .flags = {.specialList = true, .saleWindow = true}},
    {.code = modulecode::StockInPayable, .flags = {.specialList = true, .saleWindow = true}},
    {.code = modulecode::PrepaidAlert, .flags = {.specialList = true, .saleWindow = true}},
    {.code = modulecode::StockInPayment, .base = modulecode::OtherMoney, .title = "入库付款"},
};

}  // namespace

void registerModuleTraits(WindowRegistry& registry) {
    registry.addModules(FinanceModules);
}

}  // namespace finance
