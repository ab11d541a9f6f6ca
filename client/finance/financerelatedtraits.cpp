// What the related-records panel knows of this library's modules: the tabs' captions, the product
// lines and moves, the own views' related modules, the detail pane.
#include "finance.h"
#include "registry/modulecodes.h"
#include "registry/relatedtraits.h"
#include "registry/windowregistry.h"

namespace finance {

namespace {

constexpr RelatedTraitRow RelatedTraitRows[] = {
    {.code = modulecode::OwnCompany, .onlyRelated = modulecode::Certificate},
    {.code = modulecode::Invoice, .tabCaption = "开票", .newButton = "添加开票"},
    {.code = modulecode::SaleReceipt, .tabCaption = "收款", .newButton = "添加收款"},
    {.code = modulecode::Transfer, .bothWaysOf = modulecode::Account},
};

}  // namespace

void registerRelatedTraits(WindowRegistry& registry) {
    registry.addRelatedTraits(RelatedTraitRows);
}

}  // namespace finance
