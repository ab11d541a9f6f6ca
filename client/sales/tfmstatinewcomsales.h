// TFmstatinewcomsales "新增客户销售统计分析": the sale bills of the customers added in a month or
// between two days, one row per bill ordered by buyer, with a totals row; optionally only one
// salesperson's bills. Reads only (NewCustomerSales); modal, opened as the tool window
// "ShowNewCustomerSalesStats".
//
// A row's data is its bill's id, the totals row's -1. The totals row holds "合计:" and the number
// of bills under the buyer, the quantities' sum in the user's quantity format and the money sum
// as "0.00". A list that could not be read is left empty, without totals row.
#pragma once

#include <QDialog>

#include "newcustomersales.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TDM;

class TFmstatinewcomsales : public QDialog {
    Q_OBJECT
public:
    enum Column {
        ColNumber,
        ColBuyer,
        ColQuantity,
        ColTotal,
        ColCollected,
        ColAdded,
        ColSalesperson,
        ColSource,
        ColCategory
    };

    explicit TFmstatinewcomsales(TDM& dm, QWidget* parent = nullptr);

    QSpinBox* SEdt_Year;
    QLabel* Lbl_YearMonth;
    QSpinBox* SEdt_Month;
    QPushButton* SBtn_MonthPre;
    QPushButton* SBtn_MonthNext;
    QPushButton* SBtn_ChartByDate;
    QWidget* PNl_date;
    QDateEdit* DTP_begin;
    QDateEdit* DTP_End;
    QCheckBox* Chb_saleEm;
    QLabel* Lbl_SaleEm;
    QPushButton* Sbtn_refresh;
    QPushButton* Sbtn_Print;
    QPushButton* SBtn_Export;
    QPushButton* Sbtn_Close;
    QTreeWidget* LV_Main;

    // The period of the last refresh: the month of the spin boxes, or the two days while the date
    // panel is shown.
    salesanalysis::Period period() const;
    // "新增客户销售统计_" and the period as the controls show it: the print's header line and the
    // export's proposed name.
    QString title() const;

    // False (and the list empty, with the message shown) when the read failed.
    bool LoadNewCustomerSales(QTreeWidget& list);
    void AddTotalsRow(QTreeWidget& list);

    static bool isTotalsRow(const QTreeWidgetItem& item);

public Q_SLOTS:
    void Sbtn_refreshClick();
    // One month back or on (-1, 1), then a refresh.
    void stepMonth(int months);
    void Chb_saleEmClick();
    void printList();
    void exportList();

private:
    TDM& m_dm;
    NewCustomerSales m_reader;
};
