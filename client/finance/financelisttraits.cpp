// What the list window knows of this library's modules: the new caption, the delete warning, the
// first load, the owner columns of the user filter, the company tables.
#include "finance.h"
#include "registry/listtraits.h"
#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace finance {

namespace {

constexpr ListTraitRow ListTraitRows[] = {
    {.code = modulecode::Account, .newCaption = "添加帐户", .openOn = listtrait::OpenOn::Everything},
    {.code = modulecode::OtherMoney,
     .deleteWarning = listtrait::DeleteWarning::Money,
     .openOn = listtrait::OpenOn::ThisMonth},
    {.code = modulecode::Invoice,
     .deleteWarning = listtrait::DeleteWarning::Money,
     .openOn = listtrait::OpenOn::ThisMonth},
    {.code = modulecode::SaleReceipt,
     .deleteWarning = listtrait::DeleteWarning::Money,
     .openOn = listtrait::OpenOn::ThisMonth},
    {.code = modulecode::Transfer,
     .deleteWarning = listtrait::DeleteWarning::Money,
     .openOn = listtrait::OpenOn::ThisMonth},
    {.code = modulecode::StockInPayment, .openOn = listtrait::OpenOn::ThisMonth},
};

}  // namespace

void registerListTraits(WindowRegistry& registry) {
    registry.addListTraits(ListTraitRows);
}

}  // namespace finance
