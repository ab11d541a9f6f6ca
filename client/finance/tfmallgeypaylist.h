// TFmallgeypaylist "收支明细表": the money of one calendar month in one grid - the sales receipts
// (tlsalgmoney) first, then the other income and expense records (tlledmielit, stock-in payments
// among them) - with a total row, month steps and an export to a workbook. It reads only.
//
// The list type: 0 all, 1 income (receipts and the records with income), 2 expense (the records
// with expense, no receipts). Receipts are listed only for a user with module 6079 in the tree. The
// grid's header row holds the captions; below it come the data rows (at least one) and the total
// row "合计". Figures show two decimals, the totals too, and a header press sorts the data rows by
// the column's kind (amounts as numbers, the date as a date), the total row taken off first and
// added again after.
#pragma once

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TDM;

class TFmallgeypaylist : public QDialog {
    Q_OBJECT
public:
    static constexpr int ReceiptModule = 6079;
    enum Type { All = 0, Income = 1, Expense = 2 };
    enum Column { No, Number, Summary, Company, In, Out, Status, Memo, Day, ColumnCount };

    // The window of that type as of today's month; the type box is hidden for a type above 0.
    TFmallgeypaylist(TDM& dm, int type, QWidget* parent = nullptr);

    int type() const;
    // The first and last day of the month the spin edits give.
    QDate firstDay() const;
    QDate lastDay() const;

    void Refresh();
    void PreviousMonth();
    void NextMonth();
    void ExportToExcel();
    // A press on the header: the direction flips, the data rows sort by the column.
    void SortByColumn(int column);

    // The month's rows into the grid (the header, then at least one data row).
    void FillGrid(QTableWidget& grid, const QDate& first, const QDate& last);
    // Empty figure cells of the data rows become "0" and the total row is added.
    static void AddTotals(QTableWidget& grid);

    QLabel *Lbl_tit, *Label4;
    QComboBox* Cbb_type;
    QSpinBox *SEdt_Year2, *SEdt_Month2;
    QDateEdit *DTP_begin2, *DTP_End2;
    QTableWidget* SG_Main;
    QPushButton *SBtn_Refresh, *SpeedButton3, *SpeedButton6, *SBtn_ExporXls, *Sbtn_Close;
    QWidget *Pnl_Main, *Pnl_Center;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTitle();
    void placeCentre();

    TDM& m_dm;
    bool m_ascending = false;
    bool m_shown = false;
};
