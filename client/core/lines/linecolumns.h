// The column definitions of a document's line grid: 28 fixed columns, of which the company's
// product-line settings decide only which are shown and what six attribute columns are called.
//
// A definition's index is its grid column. Columns 0 to 6 are the grid's bookkeeping (line id,
// source line id, stock while booking, quantity booked, unit cost, unshipped quantity, line
// number), 7 is the product number, 10 the name and 26 the warehouse; the others are found by
// their field name, compared upper-cased ("INUMBER", "FEACHPRICE"). Widths are pixels, -1 hidden.
#pragma once

#include <QList>
#include <QString>

struct TProlitTypeRecord;
struct DmRunValues;

namespace lines {

// How a cell is edited.
enum class InputKind { HiddenNumber = -1, ReadOnly = 0, Number = 1, Text = 3 };

struct LineColumn {
    bool shown = false;
    QString caption;
    int width = -1;
    // As the line tables name it; empty for the bookkeeping columns without a field.
    QString field;
    InputKind input = InputKind::ReadOnly;

    // The field upper-cased, as code looks columns up.
    QString key() const { return field.toUpper(); }
    // Whether the cell holds a number: the "f" fields and the quantity.
    bool isNumber() const;
};

// Fixed positions the rest of the document code relies on.
enum LineColumnIndex {
    IdColumn = 0,
    SourceIdColumn = 1,
    StockColumn = 2,
    BookedColumn = 3,
    CostColumn = 4,
    UnshippedColumn = 5,
    RowNoColumn = 6,
    ProductNoColumn = 7,
    NameColumn = 10,
    SizeColumn = 14,
    ModelColumn = 15,
    QuantityColumn = 19,
    PriceColumn = 20,
    DiscountPriceColumn = 21,
    TotalColumn = 22,
    DiscountTotalColumn = 23,
    WarehouseColumn = 26,
    LineColumnCount = 28
};

// Where a column set keeps the grid's bookkeeping values and the columns code reaches by position.
// The bookkeeping values (id, source line, stock, quantity booked, line number) are the named
// members of a row (linegridmodel.h); cost and unshipped quantity are cells. warehouse -1: none.
struct LineLayout {
    int id = IdColumn;
    int source = SourceIdColumn;
    int stock = StockColumn;
    int booked = BookedColumn;
    int cost = CostColumn;
    int unshipped = UnshippedColumn;
    int rowNo = RowNoColumn;
    int productNo = ProductNoColumn;
    int name = NameColumn;
    int warehouse = WarehouseColumn;
    // The sixteen-column layout of databases at data version 1010 or lower (fixedcolumns.h): every
    // row is a line, an empty quantity reads 1, and a save keeps every row.
    bool fixed = false;

    bool isBookkeeping(int column) const {
        return column == id || column == source || column == stock || column == booked || column == cost ||
               column == unshipped || column == rowNo;
    }
};

// The 28 definitions for a host document (its module code: 6017 quote, 6071 stock-in ...).
// pricesShown: whether the host shows prices at all (pricesShownFor).
QList<LineColumn> makeLineColumns(const TProlitTypeRecord& settings, int hostCode, bool pricesShown);

// The stock vouchers (6071, 6072 and their line codes 7011, 7012) show prices only with the
// user's price right; every other document always shows them.
bool pricesShownFor(int hostCode, const DmRunValues& run);

// The first definition from `from` on whose field is `key` (upper-cased); -1 when none.
int findLineColumn(const QList<LineColumn>& columns, QStringView key, int from = 1);

}  // namespace lines
