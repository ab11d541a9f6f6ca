// LineGridModel: the lines of one document as the line grid shows them, with their totals.
//
// One model row per grid row below the header: model row r is the grid's row r + 1, the number a
// line keeps as its line number (column 6) and that the grid's row arguments count in. Columns
// are the document's definitions (linecolumns.h). A row is a line when it has an id (column 0): 0
// a line not yet saved, above 0 the stored line; an empty row has none.
//
// Values, not texts: a number cell holds a double at the precision its figure is stored with
// (quantities 4 decimals, unit prices and costs 8, line totals 2), so a user's display format only
// decides what is shown and never what is saved or totalled. A number cell the user filled with
// text that is no number ("5-") keeps that text, shows it, counts 0 and is what firstBadNumber
// names, so a save can stop before its first statement. An empty cell holds nothing.
//
// Totals: each line's total and discounted total are its quantity times its stored prices,
// rounded to cents; the document's sums add those cents (exactly, as whole units), the quantity sum
// adds the quantities and the cost total quantity times unit cost. The sums always follow the
// cells: every change of a line updates that line's share of them.
//
// Settings, formats and the price right come from the run values the model is given, which must
// outlive it.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "lines/linecolumns.h"

struct DmRunValues;
namespace ui {
struct MessageText;
}

namespace lines {

// One grid row. cells holds every column's value by index; columns 0 to 3 and 6 are the named
// members instead.
struct LineRow {
    // Column 0: -1 no line (an empty row), 0 a line not yet saved, above 0 its stored iID.
    qint64 id = -1;
    // Column 1: the line this one came from (a stock-out line's sale-bill line); 0 none.
    qint64 sourceId = 0;
    // Column 2: the stock read while the line was booked.
    double stock = 0;
    // Column 3: the quantity already booked (stock, or a sale bill's unshipped quantity).
    double booked = 0;
    // Column 6: the line number, iRowNo; 0 empty.
    int rowNo = 0;
    QList<QVariant> cells;
    // A stored line as the store held it when the form last read or wrote it: its cells, line
    // number and source line, and what it carried of its document (in the line store's order). A
    // save writes the line only where the form changed it from this, and only while the store
    // still holds this; empty for a line not stored.
    struct Stored {
        QList<QVariant> cells;
        int rowNo = 0;
        qint64 sourceId = 0;
        QList<QVariant> document;
    };
    std::optional<Stored> stored{};
    // A line not yet stored that a save whose answer was lost sent under this id: found stored, it
    // is the stored line of that id. 0 for any other row.
    qint64 sentAs = 0;

    bool isLine() const { return id >= 0; }
};

// The document's sums.
struct LineTotals {
    double quantity = 0;
    double money = 0;
    double discounted = 0;
    double cost = 0;
};

// A product row as the picker and the quick search hand it over: the value of a field, asked for by
// its upper-cased name ("SNAME", "FEACHPRICE"); an invalid QVariant for a field it lacks.
using ProductValues = std::function<QVariant(const QString& key)>;

class LineGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The role that gives a cell's value itself (a double, a QString, or nothing).
    static constexpr int ValueRole = Qt::UserRole;

    explicit LineGridModel(const DmRunValues& run, QObject* parent = nullptr);

    // The host document's module code (ModuleCode); makes its column definitions from the run
    // values' product-line settings and lays the grid out.
    void setHost(int hostCode);
    int hostCode() const { return m_hostCode; }
    // Definitions of the caller's own (the picker takes a copy of its owner's), with the positions
    // of their bookkeeping values; lays the grid out.
    void setColumns(const QList<LineColumn>& columns, const LineLayout& layout = {});
    const QList<LineColumn>& columns() const { return m_columns; }
    // Whether the column shows a figure of the lines (a price, a quantity, an amount, not the row
    // number): a grid of the lines keeps these whole, never cut to "1480.…".
    bool showsFigure(int column) const {
        return column >= 0 && column < m_columns.size() && column != m_layout.rowNo &&
               m_columns.at(column).isNumber();
    }
    const LineLayout& layout() const { return m_layout; }
    // The fixed layout's column set (fixedcolumns.h) for a host; no rows.
    void useFixedColumns(int hostCode);
    // The host alone, definitions and rows kept (the fixed layout names its host when it loads).
    void setHostCode(int hostCode) { m_hostCode = hostCode; }
    // A header text alone, rows kept.
    void setCaption(int column, const QString& caption);
    // The first definition from column 1 on with this field (upper-cased); -1 when none.
    int column(QStringView key) const { return findLineColumn(m_columns, key); }

    // Five empty rows, the first with the placeholder "    + 添加" in the name column; totals 0.
    // The fixed layout keeps no placeholder: no rows.
    void ApplyColumnLayout();
    static QString placeholderText();

    // Rows, as values. setRows replaces them all (a load); the totals follow the cells as they are.
    const QList<LineRow>& rows() const { return m_rows; }
    const LineRow& row(int r) const { return m_rows.at(r); }
    void setRows(QList<LineRow> rows);
    // An empty row at the end; its model row.
    int appendRow();
    // Row count after the lines: the rows from the first one without an id are dropped.
    void trimAfterLines();
    // Rows as a save left them, one for each row there is: the cells change in place (a view keeps
    // its current cell); another count replaces them all.
    void updateRows(QList<LineRow> rows);
    // Sets the column of every row to 0; a voucher whose stock is not yet booked zeroes column 3, so
    // its first booking books each line whole. A row without a line stays one.
    void ZeroColumn(int column);

    // Stored lines that a load replaced (an import from a row above them): the document's next save
    // deletes them in its batch, so they do not come back with its next load. A layout forgets them.
    const QList<qint64>& replacedLines() const { return m_replaced; }
    void addReplacedLines(const QList<qint64>& ids) { m_replaced += ids; }
    void clearReplacedLines() { m_replaced.clear(); }
    // Why the line in `row` may not leave the document (deleted, or replaced by an import): a
    // sale-bill line of which some was shipped, a stock voucher's stored line whose quantity is in
    // the stock. nullptr when it may.
    const ui::MessageText* removalRefusal(int row) const;
    // A value as a cell of that column keeps it (a number at its stored precision, text as text).
    QVariant cellValue(int column, const QVariant& value) const { return stored(column, value); }
    // The decimals a number column keeps (quantities 4, unit prices and costs 8, money 2); 0 for text.
    int decimals(int column) const { return decimalsOf(figureOf(column)); }
    // What of a sale-bill line was shipped: the quantity as booked less its unshipped quantity.
    double shipped(int row) const;

    // A cell's value (columns 0-3 and 6 from the row's named members).
    QVariant value(int row, int column) const;
    QVariant value(int row, QStringView key) const;
    // The cell as a number: 0 for an empty cell and for text that is no number.
    double number(int row, int column) const;
    // Sets a cell: a number column takes a number (rounded to its stored precision) or a text,
    // parsed by the client's one parser ("" empties the cell, "-" is 0, text that is no number is
    // kept as typed); a text column takes the text. Columns 0-3 and 6 set the named members.
    // The line's share of the totals follows; its own totals are recomputed by RecalcLineTotals.
    void setValue(int row, int column, const QVariant& value);
    // The price the user typed into a line (its unit price, or a purchase price): the discount
    // price follows it while it was empty, 0 or the price before, so a line never costs 0 after
    // discount because its discount price was left untouched; one set apart stays.
    void setTypedPrice(int row, const QVariant& value);
    // With discount prices in use, the first line (model row) the user wrote or changed whose unit
    // price is not 0 but whose discount price is: it would be stored worth 0. -1 none.
    int firstPriceWithoutDiscount() const;
    // Those lines' discount price set to their price, totals following.
    void discountAtPrice();
    // Sets column 0 (-1 no line).
    void setLineId(int row, qint64 id);
    // Tags a row with the id a save whose answer was lost sent it under (LineRow::sentAs); nothing
    // shown changes.
    void setSentAs(int row, qint64 id) { m_rows[row].sentAs = id; }
    // The text the grid shows: numbers in the user's formats (quantities in QuantityFormat, prices
    // in MoneyFormat, the other figures "0.00").
    QString displayText(int row, int column) const;

    // The cells of a line as RecalcLineTotals leaves them, the model unchanged.
    QList<QVariant> recalculated(QList<QVariant> cells) const;
    // Totals. Mode 0 recomputes the line in `row` (model row) and the sums, mode 1 every line.
    // Empty number cells of a recomputed line become 0 (an empty quantity 1 in the fixed layout);
    // without discount prices a line's
    // discounted price and total take its price and total. Ends a typed total.
    void RecalcLineTotals(int mode, int row = -1);
    const LineTotals& totals() const { return m_totals; }
    // The stock vouchers without the price right hide the money totals of the bottom bar.
    bool totalsHidden() const;

    // Price tools; they change nothing while the lines are locked. Mode 0 divides both prices by
    // the rate (a rate of 0 does nothing), mode 1 multiplies them. Prices keep 8 decimals; the line
    // totals and sums follow from the stored prices.
    void ConvertPricesByRate(int mode, double rate);
    // Mode 0 multiplies both prices by the value, 1 adds it to both, 2 multiplies the discounted
    // price (and the price too when discount prices are not in use), 3 multiplies the quantities
    // (kept at 4 decimals). Mode 0 with value 0 does nothing. An empty quantity becomes 1 and an
    // empty price 0 first, in both tools. The fixed layout adjusts stored lines only: lines not yet
    // saved keep their prices.
    void AdjustLinePrices(int mode, double value);

    // The bottom bar as texts: 1 the currency, 2 the total, 3 the discounted total, 4 the quantity
    // total in QuantityFormat, 5 the cost total "0.00"; any other kind empty.
    QString GetSummaryValue(int kind) const;
    // The same figures as numbers, for hosts that store them: kinds 2 to 5, rounded to their
    // stored precision; nothing for another kind or for a typed total that is no number.
    std::optional<double> summaryNumber(int kind) const;
    // The total the user typed into the bottom bar's total box; it stands until the next
    // recomputation.
    void setTypedTotal(const QString& text);
    bool hasTypedTotal() const { return m_typedTotal.has_value(); }
    void setCurrency(const QString& text) { m_currency = text; }
    // A host locks the lines by disabling the bottom bar.
    void setLocked(bool locked) { m_locked = locked; }
    bool isLocked() const { return m_locked; }

    // A product into the first row without a product number (a row appended when there is none):
    // a new line numbered by its row, with quantity 1 and the product's fields; stock-in vouchers
    // and purchase contracts price it at its cost, and returns, stock-in vouchers and purchase
    // contracts zero its cost. Totals recomputed; the model row filled.
    int addProduct(const ProductValues& product);
    // The model row whose product number (trimmed) is productNo; -1 when none.
    int findProduct(const QString& productNo) const;
    // Where an import of lines starts, as a grid row: 1 when no row has a product number, the
    // first row without one when two or more lack one, else -1 (append).
    int FindLineWithoutStockNo() const;
    // A value copy of the rows from source to target, and with mode 0 (to the picker) of the
    // definitions too, clearing the picker's "点击选产品" prompt in the first row's name. Returns
    // the target's row count.
    static int CopyGrid(const LineGridModel& source, LineGridModel& target, int mode);

    // The first number cell of a line that holds text that is no number.
    struct BadNumber {
        int row = -1;
        int column = -1;
        QString text;
    };
    std::optional<BadNumber> firstBadNumber() const;
    // The first figure of the lines that the store cannot hold exactly at the decimals the product
    // settings give (quantities at QuantityFormat's, prices and costs at MoneyFormat's, totals at
    // 2; numbers::heldExactly): a cell, a line's cost total, or a sum of the document's lines as
    // far as that line (sum true).
    struct TooLarge {
        int row = -1;
        int column = -1;
        QString text;
        bool sum = false;
    };
    std::optional<TooLarge> firstTooLarge() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The editors' way in: sets the cell and, for a number, recomputes the line and the sums.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

Q_SIGNALS:
    void totalsChanged();

private:
    // What a column holds: its stored precision and its display format.
    enum class Figure { Text, Quantity, Price, Cost, Money };
    // A line's part of the sums, in whole units (cents, ten-thousandths), exact below 2^53.
    struct Share {
        double cents = 0;
        double discountedCents = 0;
        double quantityUnits = 0;
        double cost = 0;
    };

    Figure figureOf(int column) const;
    static int decimalsOf(Figure figure);
    // The decimals the store must hold a column's figure with.
    int heldDecimals(int column) const;
    QString editText(int row, int column) const;
    QVariant stored(int column, const QVariant& value) const;
    Share shareOf(const LineRow& row) const;
    void updateShare(int row);
    void recomputeShares();
    void recalcRow(LineRow& row) const;
    void setNumber(LineRow& row, int column, double value) const;
    void finishTools();
    void publishTotals();
    LineRow emptyRow() const;

    const DmRunValues& m_run;
    int m_hostCode = 0;
    QList<LineColumn> m_columns;
    LineLayout m_layout;
    QList<Figure> m_figures;
    // Columns of the figures the totals use; -1 when the definitions lack one.
    int m_quantity = -1, m_cost = -1, m_price = -1, m_discountPrice = -1, m_total = -1, m_discountTotal = -1;
    QList<LineRow> m_rows;
    QList<Share> m_shares;
    Share m_sum;
    LineTotals m_totals;
    std::optional<QString> m_typedTotal;
    QList<qint64> m_replaced;
    QString m_currency;
    bool m_locked = false;
};

}  // namespace lines
