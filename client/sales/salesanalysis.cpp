#include "salesanalysis.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "draw/flatpainting.h"
#include "media/sharedimages.h"
#include "query/numbers.h"
#include "readabletext.h"
#include "reports/gridprint.h"

namespace salesanalysis {

Period Period::month(int year, int month) {
    const QDate first(year, month, 1);
    return {first, first.addMonths(1).addDays(-1)};
}

double cents(double value) {
    return numbers::roundTo(value, numbers::MoneyDecimals);
}

QString moneyText(double value) {
    return numbers::formatFixed(value, numbers::MoneyDecimals);
}

void setFigure(QTreeWidgetItem& item, int column, double value, const QString& text) {
    item.setText(column, text);
    item.setData(column, Qt::UserRole, value);
}

double figure(const QTreeWidgetItem& item, int column) {
    const QVariant exact = item.data(column, Qt::UserRole);
    if (exact.isValid()) return exact.toDouble();
    return numbers::parse(item.text(column)).value_or(0);
}

QTreeWidgetItem* makeRow(const QVariant& data, int picture) {
    auto* item = new QTreeWidgetItem;
    item->setData(0, Qt::UserRole, data);
    SharedImages::setImages(*item, picture, picture);
    return item;
}

bool isTotalsRow(const QTreeWidgetItem& item) {
    const QVariant data = item.data(0, Qt::UserRole);
    return data.isValid() && data.toInt() == TotalsData;
}

QTreeWidgetItem* makeTotalsRow(int columns) {
    QTreeWidgetItem* item = makeRow(TotalsData, TotalsPicture);
    QFont bold;
    bold.setBold(true);
    for (int c = 0; c < columns; ++c) {
        item->setText(c, QString());
        item->setFont(c, bold);
        item->setForeground(c, ui::readableRed());
    }
    return item;
}

void shadeRows(const QList<QTreeWidgetItem*>& rows, int columns, quint32 oddBgr) {
    const QBrush odd(FlatPainting::storedColour(oddBgr)), even(Qt::white);
    for (qsizetype i = 0; i < rows.size(); ++i)
        for (int c = 0; c < columns; ++c) rows[i]->setBackground(c, i % 2 ? odd : even);
}

void printList(const QTreeWidget& list, const ListPrint& print, QWidget* parent,
               std::function<void(QWidget*)> exportSheet) {
    GridPrint::Options o;
    o.title = QStringLiteral("打印");
    o.pageTenthsMm = print.pageTenthsMm;
    o.marginMm = print.marginMm;
    o.caption = GridPrint::Band{};
    o.footer = GridPrint::Band{};
    o.header = GridPrint::Band{};
    o.header.set(GridPrint::Part::Centre, print.header);
    o.header.family = QStringLiteral("宋体");
    o.header.pointSize = 9;
    o.rowNumberCaption = print.rowNumberCaption;
    o.gridLines = true;
    o.wordWrap = true;
    GridPrint::Table table = GridPrint::fromView(list);
    for (int r = 0; r < list.topLevelItemCount(); ++r)
        if (isTotalsRow(*list.topLevelItem(r))) table.unnumberedRows << r;
    GridPrint::preview(table, o, false, parent, std::move(exportSheet));
}

}  // namespace salesanalysis
