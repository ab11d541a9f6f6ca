// What the list window knows of the products and stock vouchers: the new captions, the vouchers'
// delete warning and first load on their state, red negative counts, the rights the stock
// statistics need, the products' own view key.
#include "products.h"
#include "registry/listtraits.h"
#include "registry/modulecodes.h"

namespace products {

namespace {

constexpr ListTraitRow ListTraitRows[] = {
    {.code = modulecode::Stock,
     .newCaption = "添加产品",
     .openOn = listtrait::OpenOn::Everything,
     .ownViewKey = true},
    {.code = modulecode::StockIn,
     .newCaption = "入库开单",
     .deleteWarning = listtrait::DeleteWarning::Stock,
     .negativeCountRed = true,
     .openOn = listtrait::OpenOn::Status,
     .statusColumn = "shabitus",
     .statusValue = "未入库",
     .stockMovementRight = true},
    {.code = modulecode::StockOut,
     .newCaption = "出库开单",
     .deleteWarning = listtrait::DeleteWarning::Stock,
     .negativeCountRed = true,
     .openOn = listtrait::OpenOn::Status,
     .statusColumn = "shabitus",
     .statusValue = "未出库",
     .stockMovementRight = true},
    {.code = modulecode::StockInLine, .openOn = listtrait::OpenOn::ThisMonth},
    {.code = modulecode::StockOutLine, .openOn = listtrait::OpenOn::ThisMonth},
};

}  // namespace

std::span<const ListTraitRow> listTraits() {
    return ListTraitRows;
}

}  // namespace products
