// TFmsalesoutstand "业务员客户销售回款 分析表": per salesperson, what was sold, collected and
// invoiced (or, for the receipts type, what was received) in the chosen type and period; a click on
// a salesperson lists the same per customer below. Reads only (SalesOutstanding); modal, opened as
// the tool window "ShowSalesOutstanding" with the module code and the type.
//
// Opened from the own sale bills (6102), the list holds only the user's bills, or, for a user
// titled "销售主管", those of the enabled users of his group (the hidden Edit_UserList with the
// group in UserListTag; -100 means no group); from anywhere else, everyone's.
//
// A list that could not be read is left empty, without totals row. The totals row (data -1) sums
// the figures of the rows above as they are shown, the invoiceable replacement included; a click on
// it lists nothing.
#pragma once

#include <QDialog>

#include "salesoutstanding.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TDM;

class TFmsalesoutstand : public QDialog {
    Q_OBJECT
public:
    // Columns of both lists; the salesperson list has the period where the customer list has the
    // number of bills. The receipts type has the first four only, its sum in ColTotal.
    enum Column {
        ColNumber,
        ColName,
        ColPeriod,
        ColCount = ColPeriod,
        ColTotal,
        ColCollected,
        ColOutstanding,
        ColRate,
        ColInvoiced,
        ColNotInvoiced,
        ColState
    };

    TFmsalesoutstand(TDM& dm, int moduleCode, int type, QWidget* parent = nullptr);

    int ModuleCode;
    int UserListTag = -100;

    QComboBox* Cbb_Type;
    QPushButton* SBtn_ChartByDate;
    QSpinBox* SEdt_Year;
    QComboBox* CBB_Month;
    QWidget* PNl_date;
    QDateEdit* DTP_begin;
    QDateEdit* DTP_End;
    QLabel* Lbl_YearMonth;
    QPushButton* Sbtn_Refresh;
    QPushButton* Sbtn_Print;
    QPushButton* SBtn_Export;
    QPushButton* Sbtn_Close;
    QLineEdit* Edit_UserList;
    QTreeWidget* LV_Main;
    QWidget* Pnl_bot;
    QLabel* Lbl_EmSale;
    QPushButton* Sbtn_PrintBot;
    QPushButton* SBtn_ExportBot;
    QTreeWidget* LV_bot;

    OutstandingType type() const;
    // The scope the lists are read in: the type, the period of the date pickers, and the
    // restriction fixed at show.
    OutstandingScope scope() const;
    // The period column's text: "至今", or the period as the controls show it.
    QString periodText() const;
    // "业务员销售回款_" + the type's caption; the salesperson + "销售回款_相关单位统计表".
    QString mainTitle() const;
    QString customerTitle() const;

    // False (and the list empty, with the message shown) when the read failed.
    bool LoadSalespersonTotals(QTreeWidget& list, OutstandingType type);
    void AddSalespersonTotalRow(QTreeWidget& list, OutstandingType type);
    bool LoadCustomerTotals(QTreeWidget& list, const QString& salesperson, OutstandingType type);
    void AddCustomerTotalRow(QTreeWidget& list, OutstandingType type);

    static bool isTotalsRow(const QTreeWidgetItem& item);

public Q_SLOTS:
    void Sbtn_RefreshClick();
    void LV_MainClick(QTreeWidgetItem* item);
    void printList(bool customers);
    void exportList(bool customers);

private:
    void setMonth(int year, int month);
    void toggleDates(bool byDate);
    void reload();
    bool fillList(QTreeWidget& list, const QList<OutstandingRow>& rows, OutstandingType type, bool customers);
    void replaceInvoiceable(QTreeWidget& list, const QHash<QString, double>& amounts, int keyColumn);
    void addTotals(QTreeWidget& list, OutstandingType type, bool customers);
    static void buildColumns(QTreeWidget& list, OutstandingType type, bool customers);

    TDM& m_dm;
    SalesOutstanding m_reader;
};
