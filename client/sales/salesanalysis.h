// What the sales analysis lists share (sales and collections by salesperson, new-customer sales):
// the period, the figure cells, the shading, the totals row, and the print and export of a list.
//
// A period is a first and a last day, both included; statements take the first day and the day
// after the last as bound dates (dDate >= begin AND dDate < after), so a bill dated on the last
// day at any time of day counts. A figure cell shows its text and keeps the value it was made
// from under Qt::UserRole, so totals add the figures, not their texts. A totals row carries data -1
// under Qt::UserRole of column 0, picture 143, and is drawn in bold red; every other row carries
// its own data and picture.
#pragma once

#include <QDate>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TDM;

namespace salesanalysis {

inline constexpr int TotalsData = -1;
inline constexpr int TotalsPicture = 143;

struct Period {
    QDate begin, end;
    QDate after() const { return end.addDays(1); }
    // The first to the last day of a month.
    static Period month(int year, int month);
};

// value at cents, as money is stored and compared.
double cents(double value);
// value at cents, shown "0.00".
QString moneyText(double value);

void setFigure(QTreeWidgetItem& item, int column, double value, const QString& text);
// The value a figure cell was made from; a cell set as text only reads as the number it shows
// (0 when it shows none).
double figure(const QTreeWidgetItem& item, int column);

// A row with its data under Qt::UserRole of column 0 and its picture.
QTreeWidgetItem* makeRow(const QVariant& data, int picture);
bool isTotalsRow(const QTreeWidgetItem& item);
// The totals row of a list of `columns` columns: empty cells, data -1, picture 143, bold red.
QTreeWidgetItem* makeTotalsRow(int columns);

// Every second row (the second, the fourth...) in the colour, given as the stored BGR value; the
// others white.
void shadeRows(const QList<QTreeWidgetItem*>& rows, int columns, quint32 oddBgr);

// A list's print: the preview titled "打印" of its rows under one centred header line in 宋体 9,
// without footer, with grid lines and word wrap.
struct ListPrint {
    QString header = {};
    QSizeF pageTenthsMm{2100, 2970};
    double marginMm = 10;
    // The report's own row-number column; empty: none.
    QString rowNumberCaption = {};
};
void printList(const QTreeWidget& list, const ListPrint& print, QWidget* parent,
               std::function<void(QWidget*)> exportSheet);

}  // namespace salesanalysis
