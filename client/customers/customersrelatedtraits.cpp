// What the related panel knows of the companies and contacts: the customer tab's captions, the own
// views' related modules, the contacts' tabs and cards.
#include "customers.h"
#include "registry/modulecodes.h"
#include "registry/relatedtraits.h"

namespace customers {

namespace {

// A company table's contacts: their tab with its cards.
constexpr RelatedTraitRow contacts(int code) {
    return {.code = code, .tabCaption = "联系人", .newButton = "添联系人", .contactTab = true, .cards = true};
}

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
    contacts(modulecode::CustomerContact),
    contacts(modulecode::DealerContact),
    contacts(modulecode::SupplierContact),
};

}  // namespace

std::span<const RelatedTraitRow> relatedTraits() {
    return RelatedTraitRows;
}

}  // namespace customers
