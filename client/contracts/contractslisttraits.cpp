// What the list window knows of this library's modules: the new caption, the delete warning, the
// first load, the owner columns of the user filter, the company tables.
#include "contracts.h"
#include "registry/listtraits.h"
#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace contracts {

namespace {

constexpr ListTraitRow ListTraitRows[] = {
    {.code = modulecode::SalesContract,
     .newCaption = "添加合同",
     .shortcutHeight = 130,
     .openOn = listtrait::OpenOn::Status,
     .statusColumn = "shabitus",
     .statusValue = "进行中",
     .ownerColumns = "sWritePeople,sReserve1,sReserve2",
     .contractColumnsRight = true},
    {.code = modulecode::PurchaseContract,
     .newCaption = "添加合同",
     .shortcutHeight = 130,
     .openOn = listtrait::OpenOn::Status,
     .statusColumn = "shabitus",
     .statusValue = "进行中",
     .ownerColumns = "sWritePeople,sReserve1,sReserve2"},
    {.code = modulecode::SalesContractLine, .openOn = listtrait::OpenOn::ThisMonth},
    {.code = modulecode::PurchaseContractLine, .openOn = listtrait::OpenOn::ThisMonth},
};

}  // namespace

void registerListTraits(WindowRegistry& registry) {
    registry.addListTraits(ListTraitRows);
}

}  // namespace contracts
