// What the list window knows of this library's modules: the new caption, the delete warning, the
// first load, the owner columns of the user filter, the company tables.
#include "registry/listtraits.h"
#include "registry/modulecodes.h"
#include "registry/windowregistry.h"
#include "sales.h"

namespace sales {

namespace {

constexpr ListTraitRow ListTraitRows[] = {
    {.code = modulecode::Quote,
     .newCaption = "添加报价单",
     .shortcutHeight = 130,
     .openOn = listtrait::OpenOn::Status,
     .statusColumn = "shabitus",
     .statusValue = "进行中",
     .ownerColumns = "sEmSale",
     .severalOwnerColumns = "sEmSale",
     .ownerSubject = "的报价单"},
    {.code = modulecode::MyQuote,
     .shortcutHeight = 130,
     .openOn = listtrait::OpenOn::Status,
     .statusColumn = "shabitus",
     .statusValue = "进行中",
     .ownerColumns = "sEmSale",
     .severalOwnerColumns = "sEmSale",
     .ownerSubject = "的报价单"},
    {.code = modulecode::SaleBill,
     .newCaption = "销售开单",
     .shortcutHeight = 130,
     .negativeCountRed = true,
     .openOn = listtrait::OpenOn::Status,
     .statusColumn = "shabitus",
     .statusValue = "进行中",
     .ownerColumns = "sEmSale",
     .severalOwnerColumns = "sEmSale",
     .ownerSubject = "的销售单"},
    {.code = modulecode::MySaleBill,
     .openOn = listtrait::OpenOn::Status,
     .statusColumn = "shabitus",
     .statusValue = "进行中",
     .ownerColumns = "sEmSale",
     .severalOwnerColumns = "sEmSale",
     .ownerSubject = "的销售单"},
    {.code = modulecode::QuoteLine, .openOn = listtrait::OpenOn::ThisMonth},
    {.code = modulecode::SaleBillLine, .openOn = listtrait::OpenOn::ThisMonth, .ownerColumns = "sReserve3"},
};

}  // namespace

void registerListTraits(WindowRegistry& registry) {
    registry.addListTraits(ListTraitRows);
}

}  // namespace sales
