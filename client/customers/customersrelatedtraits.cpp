// What the related-records panel knows of this library's modules: the tabs' captions, the product
// lines and moves, the own views' related modules, the detail pane.
#include "customers.h"
#include "registry/modulecodes.h"
#include "registry/relatedtraits.h"
#include "registry/windowregistry.h"

namespace customers {

namespace {

constexpr RelatedTraitRow RelatedTraitRows[] = {
    {.code = modulecode::Customer, .tabCaption = "客户单位", .newButton = "添加客户"},
    {.code = modulecode::MyCustomer,
     .ownViewModules = " (b.iSerNo=6019)  OR (b.iSerNo=6067)  OR (b.iSerNo=6017)  OR (b.iSerNo=6025)  OR "
                       "(b.iSerNo=6012) "},
    {.code = modulecode::MyDealer,
     .ownViewModules = " (b.iSerNo=6019)  OR (b.iSerNo=6068)  OR (b.iSerNo=6017)  OR (b.iSerNo=6025)  OR "
                       "(b.iSerNo=6012) "},
    {.code = modulecode::MySupplier,
     .ownViewModules = " (b.iSerNo=6069)  OR (b.iSerNo=6071)  OR (b.iSerNo=6019) "},
    {.code = modulecode::CustomerContact,
     .tabCaption = "联系人",
     .newButton = "添联系人",
     .contactTab = true,
     .cards = true},
    {.code = modulecode::DealerContact,
     .tabCaption = "联系人",
     .newButton = "添联系人",
     .contactTab = true,
     .cards = true},
    {.code = modulecode::SupplierContact,
     .tabCaption = "联系人",
     .newButton = "添联系人",
     .contactTab = true,
     .cards = true},
};

}  // namespace

void registerRelatedTraits(WindowRegistry& registry) {
    registry.addRelatedTraits(RelatedTraitRows);
}

}  // namespace customers
