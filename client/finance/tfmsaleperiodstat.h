// TFmsaleperiodstat "业务员回款销售单月帐期表-预研中": the sales receipts of a month or of a date
// range with the sale bill each one paid, optionally of one salesperson (upper list), and out of
// them the receipts whose bill is of one category and one bill month (lower list). Each filled
// list ends with a totals row (data -1) summing "收款额" and "销售额"; a bill paid by several
// receipts counts once per receipt. Reads only; modal, opened as the tool window
// "ShowSalesPeriodStats".
#pragma once

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class TDM;

class TFmsaleperiodstat : public QDialog {
    Q_OBJECT
public:
    static constexpr int BillModule = 6025;
    static constexpr int BillCategoryType = 6410;
    static constexpr int RowImage = 125, TotalsImage = 143;
    enum Column {
        ColNo,
        ColSalesperson,
        ColReceiptNo,
        ColReceived,
        ColReceiptDay,
        ColPayer,
        ColBillNo,
        ColCategory,
        ColBillAmount,
        ColBillDay,
        ColumnCount
    };

    explicit TFmsaleperiodstat(TDM& dm, QWidget* parent = nullptr);

    QSpinBox* SEdt_Year;
    QComboBox* CBB_Month;
    QPushButton* SBtn_ChartByDate;
    QWidget* Pnl_date;
    QDateEdit* DTP_begin;
    QDateEdit* DTP_End;
    QLineEdit* Edit_Emsale;
    QPushButton* Sbtn_Emsale;
    QPushButton* Sbtn_Refresh;
    QPushButton* Sbtn_Print;
    QPushButton* SBtn_Export;
    QPushButton* Sbtn_Close;
    QTreeWidget* LV_Main;
    QComboBox* Cbb_sSortName;
    QSpinBox* SEdt_YearSale;
    QComboBox* CBB_MonthSale;
    QPushButton* Sbtn_Stat;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;
    QTreeWidget* Lv_bot;

    // The month of the year edit and month box into the date range.
    void setMonthPeriod();
    // False (with the message, the list as it was) when the read failed.
    bool FillUpper();
    // Nothing without a selected category.
    void FillLower();
    static void AddTotalsRow(QTreeWidget& list);
    static bool isTotalsRow(const QTreeWidget& list, int row);

public Q_SLOTS:
    void Sbtn_EmsaleClick();
    void printList(QTreeWidget* list, const QString& header);

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDM& m_dm;
    bool m_shown = false;
};
