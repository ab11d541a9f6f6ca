// The rights the user administration's rights page lists for this library's modules.
#include "finance.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace finance {

namespace {

constexpr RightsTraitRow FinanceRights[] = {
    {.code = modulecode::Account},
    {.code = modulecode::OtherMoney},
    {.code = modulecode::OwnCompany},
    {.code = modulecode::Invoice},
    {.code = modulecode::SaleReceipt},
    {.code = modulecode::SaleReceivable, .noRights = true},
    {.code = modulecode::SaleToDeliver, .noRights = true},
    {.code = modulecode::StockAlert, .noRights = true},
    {.code = modulecode::Transfer},
    {.code = modulecode::SalesContractDue, .noRights = true},
    {.code = modulecode::PurchaseContractDue, .noRights = true},
    {.code = modulecode::StockInPayable, .noRights = true},
    {.code = modulecode::PrepaidAlert, .noRights = true},
    {.code = modulecode::StockInPayment},
};

}  // namespace

void registerRightsTraits(WindowRegistry& registry) {
    registry.addRights(FinanceRights);
}

}  // namespace finance
