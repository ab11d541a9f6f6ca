#include "lineframe/productlistprint.h"

#include <QHash>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>
#include <numeric>

#include "dm/tdm.h"
#include "lineframe/tframeditselpro.h"
#include "lines/fixedcolumns.h"
#include "query/numbers.h"
#include "record/printpanellayout.h"

namespace {

bool isPriceCaption(const QString& caption) {
    static const QStringList prices{QStringLiteral("单价"),     QStringLiteral("采购单价"),
                                    QStringLiteral("折扣单价"), QStringLiteral("采购折扣价"),
                                    QStringLiteral("总额"),     QStringLiteral("折后总额")};
    return prices.contains(caption);
}

bool isDiscountCaption(const QString& caption) {
    static const QStringList discounts{QStringLiteral("折扣单价"), QStringLiteral("采购折扣价"),
                                       QStringLiteral("折后总额")};
    return discounts.contains(caption);
}

}  // namespace

// The figure columns at least as wide as their widest text and caption, the others at least two
// characters and wrapping, the font a step smaller while that does not fit.

void ProductListPrint::fitColumns(QTreeWidget& list, QList<int> widths, const QList<bool>& figure,
                                  int width) {
    // The list takes its font from the panel again, so a later print of a shorter document prints
    // as large; what it sets of its own is the size of a step down and unshaped glyphs: shaped
    // Latin runs of the Chinese faces take alternate digits a PDF cannot read back ("CP9001" read
    // as "CP").
    QFont own;
    own.setStyleStrategy(QFont::PreferNoShaping);
    list.setFont(own);
    QFont font = list.font();
    list.setWordWrap(true);
    list.setUniformRowHeights(false);
    const int margin = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    // What the paper's rendering may measure wider than the screen's.
    constexpr int slack = 3;
    const QAbstractItemView& view = list;
    QList<int> fitted = widths;
    for (;;) {
        const QFontMetrics metrics(font);
        QList<int> least;
        for (int c = 0; c < widths.size(); ++c) {
            if (figure.value(c)) {
                least << qMax(view.sizeHintForColumn(c), list.header()->sectionSizeHint(c)) + slack;
                widths[c] = qMax(widths[c], least.last());
            } else {
                least << qMin(widths[c], metrics.horizontalAdvance(QStringLiteral("汉汉")) + margin + slack);
            }
        }
        fitted = fitWidths(widths, width, least);
        const int sum = std::accumulate(fitted.cbegin(), fitted.cend(), 0);
        if (sum <= width || font.pointSizeF() <= 6) break;
        font.setPointSizeF(font.pointSizeF() - 0.5);
        own.setPointSizeF(font.pointSizeF());
        list.setFont(own);
    }
    // Too wide even so: the columns share the width and the rows wrap.
    if (std::accumulate(fitted.cbegin(), fitted.cend(), 0) > width) fitted = fitWidths(fitted, width);
    list.setFixedWidth(width);
    for (int c = 0; c < fitted.size(); ++c) list.setColumnWidth(c, qMax(0, fitted.at(c)));
    // A row as tall as its most wrapped text.
    const int single = QFontMetrics(font).height();
    for (int r = 0; r < list.topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = list.topLevelItem(r);
        int extra = 0;
        for (int c = 0; c < fitted.size(); ++c)
            if (!item->text(c).isEmpty())
                extra =
                    qMax(extra,
                         printpanel::wrappedTextHeight(item->text(c), font, fitted.at(c) - margin) - single);
        // A width of -1 would make the hint invalid, which the item drops.
        if (extra > 1) item->setSizeHint(0, QSize(0, view.sizeHintForRow(r) + extra));
    }
}

namespace {

// The fixed layout's list: its columns by position, whatever their headers say.
QString fillFixed(const TFramEditSelPro& grid, QTreeWidget& list, const DmRunValues& run, int layout,
                  int width) {
    using namespace lines;
    const LineGridModel& model = grid.model();
    const bool quantities = layout == ProductListPrint::QuantitiesOnly;
    QList<int> kept;
    if (quantities)
        kept = {FixedProductNoColumn, FixedNameColumn, FixedSizeColumn, FixedUnitColumn, FixedQuantityColumn};
    else if (layout == ProductListPrint::WithDiscounts)
        kept = {FixedProductNoColumn,     FixedNameColumn,     FixedSizeColumn,
                FixedUnitColumn,          FixedQuantityColumn, FixedPriceColumn,
                FixedDiscountPriceColumn, FixedTotalColumn,    FixedDiscountTotalColumn};
    else
        kept = {FixedProductNoColumn, FixedNameColumn,  FixedSizeColumn, FixedUnitColumn,
                FixedQuantityColumn,  FixedPriceColumn, FixedTotalColumn};
    QStringList captions{QStringLiteral("No")};
    QList<int> widths{17};
    static const QHash<int, QString> fixedCaptions{
        {FixedProductNoColumn, QStringLiteral("产品编号")},    {FixedNameColumn, QStringLiteral("产品名称")},
        {FixedSizeColumn, QStringLiteral("规格型号")},         {FixedUnitColumn, QStringLiteral("单位")},
        {FixedQuantityColumn, QStringLiteral("数量")},         {FixedPriceColumn, QStringLiteral("单价")},
        {FixedDiscountPriceColumn, QStringLiteral("折扣价")},  {FixedTotalColumn, QStringLiteral("总额")},
        {FixedDiscountTotalColumn, QStringLiteral("折后总额")}};
    static const QHash<int, int> quantityWidths{{FixedProductNoColumn, 108},
                                                {FixedNameColumn, 102},
                                                {FixedSizeColumn, 78},
                                                {FixedUnitColumn, 32},
                                                {FixedQuantityColumn, 58}};
    for (int c : kept) {
        captions << fixedCaptions.value(c);
        widths << (quantities ? quantityWidths.value(c) : grid.SG_Main->columnWidth(c));
    }
    if (width == 0) width = 650;
    const int listWidth = width > 0 ? width : list.width();
    // The name column takes the room the others leave.
    const int others = std::accumulate(widths.cbegin(), widths.cend(), 0) - widths.at(2);
    widths[2] = qMax(0, listWidth - others - (quantities ? 6 : 8));

    list.setUpdatesEnabled(false);
    list.clear();
    list.header()->setStretchLastSection(false);
    list.header()->setMinimumSectionSize(0);
    list.setColumnCount(int(captions.size()));
    list.setHeaderLabels(captions);
    double quantity = 0, total = 0, discounted = 0;
    QList<QTreeWidgetItem*> items;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList texts{QString::number(r + 1)};
        for (int c : kept) texts << model.displayText(r, c);
        items << new QTreeWidgetItem(texts);
        quantity += model.number(r, FixedQuantityColumn);
        total += model.number(r, FixedTotalColumn);
        discounted += model.number(r, FixedDiscountTotalColumn);
    }
    list.addTopLevelItems(items);
    if (width > 0) {
        // The line number and the figures from the quantity on.
        QList<bool> figure(widths.size(), false);
        figure[0] = true;
        for (int i = 0; i < kept.size(); ++i) figure[i + 1] = kept.at(i) >= FixedQuantityColumn;
        ProductListPrint::fitColumns(list, widths, figure, width);
    } else {
        for (int c = 0; c < widths.size(); ++c) list.setColumnWidth(c, qMax(0, widths.at(c)));
    }
    list.setUpdatesEnabled(true);

    QString totals =
        QStringLiteral("[合计信息]  总数：") + numbers::formatFixed(quantity, run.QuantityFormat);
    if (quantities) return totals;
    totals += QStringLiteral("  总额：") + numbers::formatFixed(total, QStringLiteral("0.00"));
    if (layout == ProductListPrint::WithDiscounts)
        totals += QStringLiteral("  折后总额：") + numbers::formatFixed(discounted, QStringLiteral("0.00"));
    return totals;
}

}  // namespace

QList<int> ProductListPrint::fitWidths(QList<int> widths, int width, const QList<int>& least) {
    const auto sum = [&widths] { return std::accumulate(widths.cbegin(), widths.cend(), 0); };
    const auto room = [&](qsizetype i) { return widths.at(i) - qMax(0, least.value(i)); };
    if (sum() > width && widths.size() > 2) {
        // Evenly from the third column on, as far as each can give.
        const int cut = (sum() - width) / int(widths.size() - 2);
        for (qsizetype i = 2; i < widths.size(); ++i) widths[i] -= qMin(cut, qMax(0, room(i)));
        // What some could not give, from those that still can: the others first, then the first two.
        for (bool firstTwo : {false, true})
            for (qsizetype i = widths.size() - 1; !least.isEmpty() && i >= 0 && sum() > width; --i)
                if ((i < 2) == firstTwo) widths[i] -= qMin(sum() - width, qMax(0, room(i)));
    }
    if (!widths.isEmpty() && (sum() < width || room(widths.size() - 1) >= sum() - width))
        widths.last() += width - sum();
    return widths;
}

QString ProductListPrint::fill(const TFramEditSelPro& grid, QTreeWidget& list, const DmRunValues& run,
                               int layout, int width) {
    if (grid.model().layout().fixed) return fillFixed(grid, list, run, layout, width);
    const lines::LineGridModel& model = grid.model();
    const QList<lines::LineColumn>& definitions = model.columns();
    const bool discounts = layout == WithDiscounts || run.ProductLineSettings.discountPriceInUse;
    // The grid columns printed; the first is the line number, every item's caption.
    QList<int> kept;
    QStringList captions;
    QList<int> widths;
    // The fixed layout numbers its lines in an earlier column than the column layout.
    const int rowNoColumn = model.layout().rowNo;
    for (int c = rowNoColumn; c < definitions.size(); ++c) {
        // The grid's own widths, before its name column takes the panel's spare room: the list
        // has a width of its own to fill.
        const int shownWidth = grid.SG_Main->isColumnHidden(c) ? 0
                               : c == rowNoColumn              ? grid.SG_Main->columnWidth(c)
                                                               : definitions.at(c).width;
        if (shownWidth < 1) continue;
        const QString caption = model.headerData(c, Qt::Horizontal).toString();
        if (layout == QuantitiesOnly ? isPriceCaption(caption) : !discounts && isDiscountCaption(caption))
            continue;
        kept << c;
        captions << caption;
        widths << shownWidth;
    }

    list.setUpdatesEnabled(false);
    list.clear();
    // The columns keep the widths given them; the last one is fitted, not stretched.
    list.header()->setStretchLastSection(false);
    list.header()->setMinimumSectionSize(0);
    list.setColumnCount(int(kept.size()));
    list.setHeaderLabels(captions);
    const int quantityColumn = model.column(u"INUMBER");
    const int totalColumn = model.column(u"FTOTALPRICE");
    const int discountedColumn = model.column(u"FREALTOTALPRICE");
    double quantity = 0, total = 0, discounted = 0;
    QList<QTreeWidgetItem*> items;
    for (int r = 0; r < model.rowCount(); ++r) {
        if (!model.row(r).isLine()) continue;
        QStringList texts;
        texts.reserve(kept.size());
        for (int c : kept) texts << model.displayText(r, c);
        items << new QTreeWidgetItem(texts);
        if (quantityColumn >= 0) quantity += model.number(r, quantityColumn);
        if (totalColumn >= 0) total += model.number(r, totalColumn);
        if (discountedColumn >= 0) discounted += model.number(r, discountedColumn);
    }
    // A printed list keeps its least number of lines, whatever the document holds.
    for (qsizetype n = items.size() + 1; run.PrintSetting > 1 && n <= run.PrintSetting; ++n) {
        QStringList texts(kept.size());
        if (!texts.isEmpty()) texts[0] = QString::number(n);
        items << new QTreeWidgetItem(texts);
    }
    list.addTopLevelItems(items);

    // The line number column holds the largest number whole: a long document's "100" would show
    // as "..." in the grid's narrow column.
    if (!kept.isEmpty() && kept.first() == rowNoColumn) {
        const int room = (list.rootIsDecorated() ? list.indentation() : 0) + 12;
        widths[0] =
            qMax(widths[0], list.fontMetrics().horizontalAdvance(QString::number(items.size())) + room);
    }
    if (width == 0) width = 650;
    if (width > 0) {
        QList<bool> figure;
        for (int c : kept) figure << (c == rowNoColumn || definitions.at(c).isNumber());
        ProductListPrint::fitColumns(list, widths, figure, width);
    } else {
        for (int c = 0; c < widths.size(); ++c) list.setColumnWidth(c, qMax(0, widths.at(c)));
    }
    list.setUpdatesEnabled(true);

    QString totals =
        QStringLiteral("[合计信息]  总数：") + numbers::formatFixed(quantity, run.QuantityFormat);
    if (layout == QuantitiesOnly) return totals;
    totals += QStringLiteral("  总额：") + numbers::formatFixed(total, QStringLiteral("0.00"));
    if (discounts)
        totals += QStringLiteral("  折后总额：") + numbers::formatFixed(discounted, QStringLiteral("0.00"));
    return totals;
}

QString TDM::ShowProductLinesInListView(const TFramEditSelPro& grid, QTreeWidget& list, int layout,
                                        int width) const {
    return ProductListPrint::fill(grid, list, *this, layout, width);
}
