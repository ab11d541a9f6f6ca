// What the related panel knows of the sales modules: the quotes' and sale bills' tabs with their
// product lines, the own views' related modules and fixed tabs, the lines' product moves.
#include "registry/modulecodes.h"
#include "registry/relatedtraits.h"
#include "sales.h"

namespace sales {

namespace {

// The user's own sale bills: their lines, and with position 5 of the rights (own records) their
// shipments, receipts and invoices; the contact records with the right to the user's own.
constexpr FixedRelatedTab OwnSaleBillTabs[] = {
    {.caption = "销售产品明细",
     .module = modulecode::SaleBillLine,
     .openCode = modulecode::SaleBillLine,
     .table = "tlsaleprolit"},
    {.caption = "出库单",
     .module = modulecode::StockOut,
     .openCode = modulecode::StockOut,
     .table = "tlExpoProMang",
     .needsOwnRecords = true},
    {.caption = "销售收款",
     .module = modulecode::SaleReceipt,
     .openCode = modulecode::SaleReceipt,
     .table = "tlsalgmoney",
     .needsOwnRecords = true},
    {.caption = "销售开票",
     .module = modulecode::Invoice,
     .openCode = modulecode::Invoice,
     .table = "tlExinvoice",
     .needsOwnRecords = true},
    {.caption = "联系记录",
     .module = modulecode::ContactRecord,
     .openCode = modulecode::MyContactRecord,
     .table = "tlsalebusin",
     .rightOfOpenCode = true},
};
constexpr RelatedTraitRow RelatedTraitRows[] = {
    {.code = modulecode::Quote,
     .tabCaption = "报价单",
     .newButton = "添加报价",
     .ownViewCode = modulecode::MyQuote,
     .linesOfBase = modulecode::Customer,
     .linesStatement =
         "SELECT a.* FROM tlsalchprolit as a,tlsalechance as b  WHERE (a.iFK6017=b.iID) AND (b.iFK6061=",
     .lineModule = modulecode::QuoteLine},
    {.code = modulecode::MyQuote,
     .ownViewModules = " (b.iSerNo=6018)  OR (b.iSerNo=6019)  OR (b.iSerNo=6025) ",
     .ownTabCaption = "报价单"},
    {.code = modulecode::QuoteLine, .movesTable = "tlsalchprolit"},
    {.code = modulecode::SaleBill,
     .tabCaption = "销售单",
     .newButton = "销售开单",
     .ownViewCode = modulecode::MySaleBill,
     .linesOfBase = modulecode::Customer,
     .linesStatement =
         "SELECT a.* FROM tlsaleprolit as a,tlsalebill as b  WHERE (a.iFK6025=b.iID) AND (b.iFK6061=",
     .lineModule = modulecode::SaleBillLine},
    {.code = modulecode::MySaleBill,
     .fixedTabs = OwnSaleBillTabs,
     .noRelatedNew = true,
     .readOnlyTabs = true,
     .ownTabCaption = "销售单"},
    {.code = modulecode::SaleBillLine, .movesTable = "tlsaleprolit", .movesOwnerColumn = "sReserve3"},
};

}  // namespace

std::span<const RelatedTraitRow> relatedTraits() {
    return RelatedTraitRows;
}

}  // namespace sales
