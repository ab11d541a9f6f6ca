// What the related panel knows of the money modules: the invoices' and receipts' tabs, the
// transfers listed both ways, the own company's certificates only.
#include "finance.h"
#include "registry/modulecodes.h"
#include "registry/relatedtraits.h"

namespace finance {

namespace {

constexpr RelatedTraitRow RelatedTraitRows[] = {
    {.code = modulecode::OwnCompany, .onlyRelated = modulecode::Certificate},
    {.code = modulecode::Invoice, .tabCaption = "开票", .newButton = "添加开票"},
    {.code = modulecode::SaleReceipt, .tabCaption = "收款", .newButton = "添加收款"},
    {.code = modulecode::Transfer, .bothWaysOf = modulecode::Account},
};

}  // namespace

std::span<const RelatedTraitRow> relatedTraits() {
    return RelatedTraitRows;
}

}  // namespace finance
