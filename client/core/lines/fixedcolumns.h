// The column set of the line grid's fixed layout, which the client uses when the database's data
// version is 1010 or lower (DmRunValues::ColumnLayoutMode 0): sixteen columns at fixed positions
// that carry only what an older line table has, and, hidden past them, the line's warehouse.
//
// Columns 0 to 2 (line id, quantity booked, source sale-bill line), 3 (line number) and 14 (stock
// read while booking) are the rows' bookkeeping values; 13 (unshipped quantity) and 15 (unit cost)
// are cells with fields, as in the column layout. Widths are the frame's (it lays the columns out).
#pragma once

#include "lines/linecolumns.h"

namespace lines {

enum FixedColumnIndex {
    FixedIdColumn = 0,
    FixedBookedColumn = 1,
    FixedSourceColumn = 2,
    FixedRowNoColumn = 3,
    FixedProductNoColumn = 4,
    FixedNameColumn = 5,
    FixedSizeColumn = 6,
    FixedUnitColumn = 7,
    FixedQuantityColumn = 8,
    FixedPriceColumn = 9,
    FixedDiscountPriceColumn = 10,
    FixedTotalColumn = 11,
    FixedDiscountTotalColumn = 12,
    FixedUnshippedColumn = 13,
    FixedStockColumn = 14,
    FixedCostColumn = 15,
    // Not one of the grid's sixteen: the stock row's warehouse a line was picked from or booked into.
    FixedWarehouseColumn = 16,
    FixedGridColumns = 16,
};

// Grid rows 0 to 2 are hidden and row 3 is the header: line r of the model is grid row r + 4.
inline constexpr int FixedFirstLineRow = 4;

inline constexpr LineLayout FixedLineLayout{.id = FixedIdColumn,
                                            .source = FixedSourceColumn,
                                            .stock = FixedStockColumn,
                                            .booked = FixedBookedColumn,
                                            .cost = FixedCostColumn,
                                            .unshipped = FixedUnshippedColumn,
                                            .rowNo = FixedRowNoColumn,
                                            .productNo = FixedProductNoColumn,
                                            .name = FixedNameColumn,
                                            .warehouse = FixedWarehouseColumn,
                                            .fixed = true};

// The definitions with the header texts every host starts with; the frame changes the headers of
// columns 13 and 15 by host.
QList<LineColumn> makeFixedLineColumns();

// Hosts whose grid hides the unshipped column (returns, stock vouchers, contracts, purchase
// contracts), and hosts that may show the unit cost.
bool fixedHidesUnshipped(int hostCode);
bool fixedMayShowCost(int hostCode);

}  // namespace lines
