// What the list window knows of the accounts and money documents: the new caption, the money
// documents' delete warning, the first load (every account and own-company record, or this month's
// documents).
#include "finance.h"
#include "registry/listtraits.h"
#include "registry/modulecodes.h"

namespace finance {

namespace {

constexpr ListTraitRow ListTraitRows[] = {
    {.code = modulecode::Account, .newCaption = "添加帐户", .openOn = listtrait::OpenOn::Everything},
    // The company's own records are entered once and kept: a list of this week's would open empty.
    {.code = modulecode::OwnCompany, .openOn = listtrait::OpenOn::Everything},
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

std::span<const ListTraitRow> listTraits() {
    return ListTraitRows;
}

}  // namespace finance
