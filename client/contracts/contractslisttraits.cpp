// What the list window knows of the contracts: the new captions, the shortcut height, the first load
// on the contracts in progress, the people of the user filter.
#include "contracts.h"
#include "registry/listtraits.h"
#include "registry/modulecodes.h"

namespace contracts {

namespace {

// A contract list: open on the contracts in progress, owned by the writer or either of the two
// people named beside.
constexpr ListTraitRow contract(ListTraitRow row) {
    row.newCaption = "添加合同";
    row.shortcutHeight = 130;
    row.openOn = listtrait::OpenOn::Status;
    row.statusColumn = "shabitus";
    row.statusValue = "进行中";
    row.ownerColumns = "sWritePeople,sReserve1,sReserve2";
    return row;
}

constexpr ListTraitRow ListTraitRows[] = {
    contract({.code = modulecode::SalesContract}),
    contract({.code = modulecode::PurchaseContract}),
    {.code = modulecode::SalesContractLine, .openOn = listtrait::OpenOn::ThisMonth},
    {.code = modulecode::PurchaseContractLine, .openOn = listtrait::OpenOn::ThisMonth},
};

}  // namespace

std::span<const ListTraitRow> listTraits() {
    return ListTraitRows;
}

}  // namespace contracts
