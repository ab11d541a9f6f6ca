// ProductListPrint: a document's product lines as a list view, for printing. The hidden list a
// document form prints, or the one an HTML print turns into a table (TDM::ListViewToHtml), is filled
// from the line grid's columns as the grid shows them: the columns from the line number (grid
// column 6) on that are shown, with the grid's captions and its columns' own widths in pixels (not the
// room the grid's name column takes on screen); the line number is
// each item's caption, the other columns its sub-items, in the user's display formats.
//
// A list given a width holds every figure whole: a figure column (the line number, quantities,
// prices, amounts) is at least as wide as its widest text and caption at the list's font; the text
// columns give way down to two characters and wrap their texts onto more lines (a row grows to
// its tallest cell); when the figures alone are wider than the list, its font steps down.
//
// Layout 2 prints quantities only (no price or total column); the others print the discount
// columns only while the document uses discount prices. Only the grid's lines are listed, not its
// unused rows; PrintSetting (run values) is the least number of items, made up with numbered blank
// ones. The answer is the totals text: "[合计信息]  总数：" and the quantity in QuantityFormat, then
// "  总额：" and the total (and "  折后总额：" and the discounted total with discounts) in "0.00";
// layout 2 gives the quantity alone.
//
// A grid in its fixed layout prints its columns by position instead: "No" and the product number,
// name, size, unit, quantity, unit price and total (layout 1 adds the discount price and the
// discounted total, layout 2 keeps the quantity as the last column), the name column taking the
// room the others leave; no blank items are added.
#pragma once

#include <QList>
#include <QString>

class QTreeWidget;
class TFramEditSelPro;
struct DmRunValues;

class ProductListPrint {
public:
    enum Layout { PlainPrices = 0, WithDiscounts = 1, QuantitiesOnly = 2 };

    // Width 0 is 650 pixels, above 0 that width, below 0 none: a list that only feeds an HTML table
    // keeps the grid's widths unfitted.
    static QString fill(const TFramEditSelPro& grid, QTreeWidget& list, const DmRunValues& run, int layout,
                        int width);

    // Columns wider together than the list lose the excess from the third column on, shared out
    // evenly, none below its least width (a column that cannot give its share leaves it to the
    // others, the first two last); the last column then takes up what is left, so the columns fill
    // the width exactly. When the least widths alone are wider than the list, they are the answer.
    static QList<int> fitWidths(QList<int> widths, int width, const QList<int>& least = {});

    // The fitting above for any printed list already filled: figure flags the columns kept whole.
    // What does not fit even at the smallest font wraps, figures too, rather than being cut.
    static void fitColumns(QTreeWidget& list, QList<int> widths, const QList<bool>& figure, int width);
};
