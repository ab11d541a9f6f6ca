// What the product picker "选择" decides without widgets: which list columns a host and its rights
// show, the statement of each search, the text a search takes, the lines "复制" copies and the
// stock analysis of one product.
//
// A search is one of three kinds over the item table (qdhproductinfo): 0 the products of a
// warehouse category, 1 a typed text in fourteen columns, 2 a product class. Every kind is limited
// to the group's granted warehouse when it has one and returns at most 50 rows. Values are bound:
// the typed text is a parameter, and a fuzzy match escapes "%", "_" and "\" the user typed, so
// "50%" finds "50%" and nothing else. The only spliced texts are the granted code (quoted by
// sqlquote) and the order field, which must be one of the list's own columns.
//
// Rights strings are read by 1-based position (dm/rightscheck.h): 6 and 17 are the price rights.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class ConnectionPool;
struct TProlitTypeRecord;

namespace products {

// Which money figures a host shows, from its rights string.
struct PriceVisibility {
    bool salePrices = true;
    bool cost = false;
    // The money totals of the copied lines.
    bool moneyTotals = true;
};
PriceVisibility priceVisibility(int hostModule, QStringView hostRights);

// One column of the product list as it is shown: caption, field of the product query, width in
// pixels and whether it is a price, stock or cost column (drawn on light yellow).
struct PickerColumn {
    QString caption;
    QString field;
    int width = 0;
    bool figure = false;
};
// The shown columns, in the list's order, for the company's product settings and the host's
// price visibility.
QList<PickerColumn> pickerColumns(const TProlitTypeRecord& settings, const PriceVisibility& visibility);

// The column list of the product query.
QString listFields();

enum class SearchKind { Category = 0, Text = 1, ProductClass = 2 };

struct PickerSearch {
    SearchKind kind = SearchKind::Text;
    // Kind 0: the category code; 1: the search text; 2: the product class.
    QString text;
    bool exact = false;
    // Kind 1 with "关联仓库查询": the chosen category's code.
    bool linkedWarehouse = false;
    QString warehouseCode;
    // The granted category code; empty: all.
    QString authorisedPrefix;
    // The clicked title's field; anything that is not a field of the product query orders by code.
    QString orderField;
    // " asc " or " desc ".
    QString direction = QStringLiteral(" asc ");
    QString sourceTable = QStringLiteral("qdhproductinfo");
    // The fixed layout (data version 1010 or lower): its own field list, and a text search over
    // the six fields an older product table surely has.
    bool fixedLayout = false;
};

struct BoundStatement {
    QString sql;
    QList<std::pair<QString, QVariant>> params;
};
BoundStatement searchStatement(const PickerSearch& search);

// Clause mode: the clause library's list (tjConBaseItems, whatever the search names as its
// table), by category (kind 0) or a typed text in seven columns (kind 1). The category code and
// the text are bound patterns with their wildcards escaped; the granted code and the order field
// are as above, the order field one of the library's columns.
QList<PickerColumn> clauseColumns();
BoundStatement clauseSearchStatement(const PickerSearch& search);
// After a resize: the library's title column takes what the others leave, the clause text what
// the sequence and number columns leave; both give back a little more on a narrow list (below
// 665 pixels).
int clauseTitleWidth(int listWidth, int otherColumnsWidth);
int clauseTextWidth(int gridWidth, int listWidth, int sequenceWidth, int numberWidth);

// ---- The fixed layout (databases at data version 1010 or lower) ----
// What decides the fixed layout's list and lines: the host's base code, its rights string, the
// frame's cost switch, the lines table the host named and the database's data version.
struct FixedPickerHost {
    int host = 0;
    QString rights;
    int costColumnShown = 0;
    QString linesTable;
    int dataVersion = 0;
};
// The product list's columns: from data version 1005 the product class first; a width of 0 is a
// column not shown. Price columns of hosts that sell are `figure` (drawn on light yellow).
QList<PickerColumn> fixedPickerColumns(const FixedPickerHost& host);
// The column list of the fixed layout's product query.
QString fixedListFields();
// Whether the money totals under the lines are shown (hosts 6071 and 6072 need right 17).
bool fixedMoneyTotalsShown(int host, QStringView rights);
// The widths of the sixteen line columns in the picker; 0 hides one.
QList<int> fixedLineWidths(const FixedPickerHost& host);
// Whether the host's picker grid has the cost column (column 15) at all.
bool fixedHasCostColumn(int host);
// After a resize: the width left for a name column when the other columns and the margin are
// taken (the margin is 40 pixels, none on a list narrower than 665).
int fixedNameWidth(int width, int listWidth, int othersWidth);

// The direction the next run takes: every run flips it, title click or not.
QString flippedDirection(const QString& direction);

// The text a typed search takes: trimmed, its Latin letters upper-cased (mnemonic codes are stored
// in upper case).
QString searchTextOf(const QString& typed);

// "复制": caption + "：" + value for every column wider than 2 pixels whose value is not empty,
// leaving out the stock and the status. values[k] is the text column k shows.
QStringList copiedLines(const QList<PickerColumn>& columns, const QStringList& values);

// The stock analysis of one product number: the selected row's stock, what stock-in vouchers still
// pending will bring in and what sale bills have not shipped yet, over all warehouses.
struct StockAnalysis {
    double current = 0;
    double pendingIn = 0;
    double unshipped = 0;
    double total() const { return current + pendingIn - unshipped; }
};
// Reads the two sums (an empty sum is 0). The step that failed, 1 or 2, in failedStep.
std::optional<StockAnalysis> analyseStock(ConnectionPool& pool, const QString& productNo, double current,
                                          int* failedStep = nullptr);

}  // namespace products
