// What the list window knows of the sales modules: the new captions, the shortcut height, the
// first load on the documents' state, the salesman of the user filter, the red negative counts.
#include "registry/listtraits.h"
#include "registry/modulecodes.h"
#include "sales.h"

namespace sales {

namespace {

// The quotes and sale bills, and the own views of them: open on the documents in progress, owned
// by their salesman.
constexpr ListTraitRow saleDocument(ListTraitRow row, const char* subject) {
    row.openOn = listtrait::OpenOn::Status;
    row.statusColumn = "shabitus";
    row.statusValue = "进行中";
    row.ownerColumns = "sEmSale";
    row.severalOwnerColumns = "sEmSale";
    row.ownerSubject = subject;
    return row;
}

constexpr ListTraitRow ListTraitRows[] = {
    saleDocument({.code = modulecode::Quote, .newCaption = "添加报价单", .shortcutHeight = 130}, "的报价单"),
    saleDocument({.code = modulecode::MyQuote, .shortcutHeight = 130}, "的报价单"),
    saleDocument({.code = modulecode::SaleBill,
                  .newCaption = "销售开单",
                  .shortcutHeight = 130,
                  .negativeCountRed = true},
                 "的销售单"),
    saleDocument({.code = modulecode::MySaleBill}, "的销售单"),
    {.code = modulecode::QuoteLine, .openOn = listtrait::OpenOn::ThisMonth},
    {.code = modulecode::SaleBillLine, .openOn = listtrait::OpenOn::ThisMonth, .ownerColumns = "sReserve3"},
};

}  // namespace

std::span<const ListTraitRow> listTraits() {
    return ListTraitRows;
}

}  // namespace sales
