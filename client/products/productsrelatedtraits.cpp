// What the related panel knows of the stock modules: the products' moves tabs, the vouchers'
// product lines, the shipments' detail pane.
#include "products.h"
#include "registry/modulecodes.h"
#include "registry/relatedtraits.h"

namespace products {

namespace {

constexpr RelatedTraitRow RelatedTraitRows[] = {
    {.code = modulecode::Stock, .productMoves = true, .noRelatedNew = true},
    {.code = modulecode::StockIn,
     .noRelatedNew = true,
     .newButton = "添加入库",
     .linesOfBase = modulecode::Supplier,
     .linesStatement =
         "SELECT a.* FROM tjInpoProLit as a,tlInpoProMang as b  WHERE (a.iFK6071=b.iID) AND (b.iFK7002=",
     .lineModule = modulecode::StockInLine},
    {.code = modulecode::StockOut,
     .noRelatedNew = true,
     .newButton = "添加出库",
     .linesOfBase = modulecode::SaleBill,
     .linesStatement =
         "SELECT a.* FROM tjExpoProLit as a,tlExpoProMang as b  WHERE (a.iFK6072=b.iID) AND (b.iFK6025=",
     .lineModule = modulecode::StockOutLine,
     .detailDate = "dDate",
     .detailFirst = "shabitus",
     .detailSecond = "sEmAgent",
     .detailMemo = "sMemo"},
    {.code = modulecode::StockInLine, .movesTable = "tjInpoProLit"},
    {.code = modulecode::StockOutLine, .movesTable = "tjExpoProLit"},
    {.code = modulecode::PriceChange,
     .movesTable = "tlchangpric",
     .movesProductColumn = "sNoPro",
     .movesByWarehouse = false,
     .movesEditable = true},
};

}  // namespace

std::span<const RelatedTraitRow> relatedTraits() {
    return RelatedTraitRows;
}

}  // namespace products
