// TFmProExOrInStat "产品进出库明细统计": per product, the quantities stocked in (tjInpoProLit) and out
// (tjExpoProLit) in a month or a date range, whatever the status of their vouchers, set against the
// product's stock over all warehouses; a click on a product lists its single lines below. The
// window reads only.
//
// A period is a first and a last day; the statements take the first day and the day after the last
// as bound dates (dDate >= first, dDate < after). Each quantity cell keeps its exact value under
// Qt::UserRole and shows it in the user's quantity format, so the change and the totals add exact
// figures. A list may end with a totals row: data -1 under Qt::UserRole of column 0, bold red,
// "合计:" and the number of data rows, and the sums of the quantity columns.
//
// Sorting takes the totals row out, sorts the rows by the text of the clicked column (the two lists
// share one direction, flipped by every click), renumbers them and appends a new totals row.
#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TDM;

class TFmProExOrInStat : public QDialog {
    Q_OBJECT
public:
    enum MainColumn {
        MainNumber,
        MainNo,
        MainName,
        MainSpecif,
        MainModel,
        MainIn,
        MainOut,
        MainChange,
        MainStock
    };
    enum BotColumn {
        BotNumber,
        BotDate,
        BotNo,
        BotName,
        BotSpecif,
        BotModel,
        BotIn,
        BotOut,
        BotWarehouse,
        BotParty
    };

    TFmProExOrInStat(TDM& dm, int baseCode, int moduleCode, QWidget* parent = nullptr);

    int BaseCode;
    int ModuleCode;

    QSpinBox* SEdt_Year;
    QSpinBox* SEdt_Month;
    QLabel* Lbl_YearMonth;
    QPushButton* SBtn_PrevMonth;
    QPushButton* SBtn_NextMonth;
    QPushButton* SBtn_ChartByDate;
    QWidget* PNl_date;
    QDateEdit* DTP_begin;
    QDateEdit* DTP_End;
    QLineEdit* Edit_Search;
    QPushButton* SBtn_ListSearch;
    QTreeWidget* LV_Main;
    QTreeWidget* LV_bot;
    QPushButton* Sbtn_Refresh;
    QPushButton* Sbtn_Print;
    QPushButton* SBtn_Export;
    QPushButton* Sbtn_PrintBot;
    QPushButton* SpeedButton2;
    QPushButton* Sbtn_Close;

    // The first and the last day the lists were filled for.
    QDate periodBegin() const { return m_begin; }
    QDate periodEnd() const { return m_end; }
    // The name the exports propose and the prints carry: "产品进出库汇总_" (summary) or
    // "产品进出库明细_" (detail), then the period as the controls show it.
    QString exportName(bool detail) const;

    static bool isTotalsRow(const QTreeWidgetItem& item);

public Q_SLOTS:
    void Sbtn_RefreshClick();
    void SBtn_ListSearchClick();
    // One month back or on (-1, 1), then "刷新统计".
    void stepMonth(int months);
    // The detail of a summary row; nullptr clears it.
    void fillDetail(QTreeWidgetItem* item);
    void sortByColumn(QTreeWidget& list, int column);
    void exportList(bool detail);
    void printList(bool detail);

private:
    void takePeriod();
    bool fillSummary(const QString& term);
    void appendTotals(QTreeWidget& list);
    QList<int> sumColumns(const QTreeWidget& list) const;
    void setQuantity(QTreeWidgetItem& item, int column, double value) const;
    static double quantity(const QTreeWidgetItem& item, int column);
    static void paintRows(QTreeWidget& list, const QColor& odd);

    TDM& m_dm;
    QDate m_begin, m_end;
    int m_sortColumn = 0;
    bool m_ascending = false;
};
