// TFmConStat "合同结算一览表": the sales (7001) or purchase (7015) contracts of one month, or of any
// two days, by a date column of the user's choice, with their amount, the sum settled so far (only
// settlement rows "已结算" count), the open rest and a totals row. Reads only; modal, opened as the
// tool window "ShowContractSettlement" with the category the user's group is granted ("" all).
//
// A row's data (column 0, Qt::UserRole) is the contract's id, the totals row's -1. The open cell of
// a contract still owed carries the open mark (45), otherwise the number cell the settled mark
// (24); a cell's mark is also kept under SharedImages::ImageRole.
#pragma once

#include <QDialog>
#include <QStringList>

#include "reports/gridprint.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTreeWidget;
class QWidget;
class TDM;

class TFmConStat : public QDialog {
    Q_OBJECT
public:
    enum Column {
        ColStatus,
        ColNumber,
        ColName,
        ColCategory,
        ColPartner,
        ColPayBy,
        ColAmount,
        ColSettled,
        ColOpen,
        ColBegin,
        ColEnd,
        ColEntered,
        ColOwnSide,
        ColSalesperson
    };
    static constexpr int OpenMark = 45, SettledMark = 24, RowPicture = 125, TotalsPicture = 143;

    // module: 7001 sales, 7015 purchase; category: the granted category code, "" for all.
    TFmConStat(TDM& dm, const QString& category, int module, QWidget* parent = nullptr);

    QSpinBox* SEdt_Year;
    QLabel* Lbl_YearMonth;
    QSpinBox* SEdt_Month;
    QPushButton* SBtn_MonthPre;
    QPushButton* SBtn_MonthNext;
    QPushButton* SBtn_ChartByDate;
    QWidget* PNl_date;
    QDateEdit* DTP_begin;
    QDateEdit* DTP_End;
    QComboBox* Cbb_Day;
    QPushButton* Sbtn_Refresh;
    QPushButton* Sbtn_Print;
    QPushButton* SBtn_Export;
    QPushButton* Sbtn_Close;
    QTreeWidget* LV_Main;
    QStatusBar* SB_Main;

    int module() const { return m_module; }
    // "销售合同结算一览" or "采购合同结算一览".
    QString title() const;
    // The title and today as yyyyMMdd: the print's header line and the export's proposed name.
    QString titleToday() const;
    // The print: title "打印", no caption or footer, the header line centred in 宋体 9 pt.
    GridPrint::Options printOptions() const;

    // Replaces the list's columns: one per caption, widths from the list or 15 pixels a byte.
    static void SetColumns(QTreeWidget& list, const QStringList& captions, const QList<int>& widths);
    // False when the list could not be read (the list is left empty).
    bool FillList(QTreeWidget& list, int module, const QString& table, const QStringList& columns);
    void AddTotalsRow(QTreeWidget& list, int module);
    // The sum of the contract's settlement rows "已结算"; 0 (and the message shown) when unreadable.
    double SettledSum(int module, qint64 contractId);

public Q_SLOTS:
    void Sbtn_RefreshClick();
    void stepMonth(int months);
    void printList();
    void exportList();

private:
    TDM& m_dm;
    QString m_category;
    int m_module;
};
