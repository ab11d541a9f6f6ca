// TFmsaleacoremag "销售应收款": the follow-up window of the sales and finance staff, one class for
// seven views (dashboardviews.h) of records that still need money, goods or an approval: sale
// bills to be paid or invoiced (6083) or shipped (6086), products outside their stock limits
// (6092), sales and purchase contracts to settle (6110, 6111), stock-in vouchers to pay (6112) and
// prepayment accounts at or below zero (6113). Beneath the selected record the lower list shows the
// records that settle it. The module dispatcher opens it for these list codes in a module tab; it
// reads only, frees itself on close, and the open-module list then drops its tab.
//
// Rows carry their record's iID under RowDataRole of column 0; the total row carries TotalRowId.
// Cell pictures are indexes of the lists' 22-pixel image list (DashboardIconSize), kept under
// SharedImages::ImageRole of the cell: 8 every data row, 5 the total row, 1 settled, 2 blocked,
// 3 due, 6 a bill with a stock-out voucher, 9 released for shipping, 10 overdue. Money and
// quantities compare at cents.
//
// The actions on the selection (tfmsaleacoremagactions.cpp): new and edit of the lower records
// through the module dispatcher's editors, with the row re-read and the bill or voucher closed
// once settled; the shipping approval of view 6083 (position 4 of the sale bills' rights) with its
// message; the manual closing of stock-in vouchers in view 6112 (position 12 of their rights); the
// debt summary of view 6083 and the product lines of a bill with the stock of all warehouses in
// view 6086.
#pragma once

#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "reports/gridprint.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QStatusBar;
class QTabBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TClientQuery;
class TDM;
struct ModuleContext;

class TFmsaleacoremag : public QWidget {
    Q_OBJECT
public:
    static constexpr int RowDataRole = Qt::UserRole;
    static constexpr qint64 TotalRowId = -1;
    enum FillMode { FillRelated = -1, FillAll = 0, FillSearch = 1 };

    // The window of the context's list code, or nullptr when the catalogue gives no usable table for
    // one of its modules (the reason shown).
    static TFmsaleacoremag* create(TDM& dm, const ModuleContext& context, QWidget* parent = nullptr);

    // ---- The window's state ----
    int ListCode = 0;
    QString ViewTitle;
    int MainCode = 0, RelatedCode = 0;
    QString MainTable, RelatedTable;
    QString MainCondition;
    QString MainFields, MainCaptions, MainWidths;
    QString RelatedFields, RelatedCaptions, RelatedWidths;
    QString MainOrder;
    QString CategoryPrefix, CategoryName;
    bool NoRelated = false;
    int SortColumn = 0;
    bool SortAscending = false;
    // The rights strings of the lower modules, by module code, read when the view is set up.
    QMap<int, QString> RelatedRights;

    // ---- Operations ----
    // Part 0 sets up the whole view; 1 and 2 only the lower list of view 6083 (receipts, invoices).
    void SetupView(int part);
    void LoadCategoryRight(int listCode);
    // Replaces the list's columns; without widths a column is 15 pixels per GBK byte of its caption.
    static void BuildColumns(QTreeWidget& list, const QString& captions, const QString& widths);
    // Refills the list by mode (dashboardviews.h). False when the statement failed: the error is
    // shown and the list keeps what it held.
    bool FillList(QTreeWidget& list, const QString& search, int mode, qint64 upperId, int moduleCode,
                  const QString& condition, const QString& table, const QString& fields);
    void AddTotalRow(QTreeWidget& list, int listCode);
    // The decoded table and display name of a module; false when the catalogue has no such row or
    // could not be read.
    bool ReadModuleTable(int moduleCode, QString& table, QString& name);
    // What the settlements of a contract (7001 received, 7015 paid) or the done payments of a
    // stock-in voucher (6071) add up to; 0 (with the message) when it could not be read.
    double SettledAmount(int moduleCode, qint64 id);
    // The unpaid amount of the open sale bills of a customer (6061) or dealer (6066).
    double CompanyReceivable(int moduleCode, qint64 id);
    // View 6086: a bill with a stock-out voucher reads "已开出库单", with picture 6.
    void MarkDispatchedBills(QTreeWidget& list);

    // ---- Handlers ----
    void FormShow();
    void SBtn_Refresh2Click();
    void SBtn_ListSearchClick();
    void LV_MainClick(QTreeWidgetItem* item);
    void LV_MainColumnClick(int column);
    void TabCtr_CenterBottomChange(int index);
    void CBB_ProwhMinMaxChange(int index);
    void PMN_Print_SaveXlsClick();
    void PMN_Print_ExportXlsClick();
    void Sbtn_CloseClick();
    void SBtn_NewTopClick();
    void SBtn_EditClick();
    void LV_BottomDblClick();
    void SBtn_CanSendProMouseUp();
    void PMN_CanSendPro_OkClick();
    void PMN_CanSendPro_NoClick();
    void CHB_AutoMsgRmdClick();
    void SBtn_GetMsgLmLitClick();
    void SBtn_CompInProClick();
    void ChB_QkSumSalebillClick();
    void Pctrl_BotChange(int index);

    // ---- Actions ----
    // Re-reads one record into its row (views 6083, 6086, 6112) and applies the view's marks.
    void RefreshMainRow(QTreeWidget& list, const QString& fields, int row, qint64 id, int listCode);
    // Closes an open sale bill whose receipts, invoices (when it may be invoiced) and shipments match
    // its total at cents and its quantity at 0.0001; test and write are one statement. True when
    // the bill was closed.
    bool CompleteSaleBillIfSettled(qint64 id);
    // Marks a stock-in voucher "付款完成" when its done payments equal its amount at cents.
    bool CompleteStockInIfPaid(qint64 id);
    // mode 0 "同意发货", 1 "不可发货"; false (the failure shown) also when the bill is gone.
    bool SetShipApproval(qint64 id, int mode);
    // false (the failure shown, naming the voucher) also when the voucher is gone.
    bool SetPayState(const QString& state, qint64 id, const QString& voucherNo = QString());
    // Some product line of the bill, read now, would leave its stock below 0; empty when the lines or
    // their stock could not be read (the failure shown). Never the product page: it may hold another
    // bill's lines, or the stock of an earlier moment.
    std::optional<bool> HasStockShortage(qint64 billId);
    void FillDebtSummary(QTreeWidget& list);
    // What of the customer's and salesperson's open bills may still be invoiced ("0.00"); empty
    // when nothing could be read.
    QString ApprovedUninvoiced(const QString& customer, const QString& salesperson);
    bool FillBillLines(QTreeWidget& list, qint64 billId);
    bool FillLineStock(QTreeWidget& list);
    static constexpr qint64 SummaryRowId = -6025;

    // What the print shows: the upper list, and its page header and footer.
    GridPrint::Table printTable() const;
    GridPrint::Options printOptions() const;
    // The status bar's panels (0 the hint, 1 the row count).
    QString statusPanel(int index) const;

    // The column of a caption in the upper list, -1 for none.
    int mainColumn(const QString& caption) const;
    static qint64 rowId(const QTreeWidgetItem& item);
    // The picture index of a cell, -1 for none.
    static int cellImage(const QTreeWidgetItem& item, int column);

    QToolButton *SBtn_Refresh2, *SBtn_Print, *SBtn_ListSearch, *Sbtn_Close;
    QMenu* PMN_Print;
    QComboBox *CbB_SearchTxt, *CBB_ProwhMinMax;
    QLabel *Lbl_Showinfo, *Llb_MySQSortNo;
    QTreeWidget *LV_Main, *LV_Bottom, *LV_botProlist;
    QTabBar *TabCtr_CenterBottom, *Pctrl_BotTabs;
    QStackedWidget* Pctrl_Bot;
    QWidget *Pnl_CenterBottom, *Pnl_CenterBottom3;
    QStatusBar* SB_Main;
    // The actions, the debt summary and the approval message, shown by view (showActionControls).
    QToolButton *SBtn_CanSendPro, *SBtn_CompInPro, *SBtn_GetMsgLmLit;
    QToolButton *Lbl_Sbtn_New, *Lbl_SBtn_Edit, *Sbtn_New, *SBtn_Edit, *SBtn_NewTop;
    QCheckBox *CHB_AutoMsgRmd, *ChB_QkSumSalebill;
    QLineEdit* Edt_RemdSenPro;
    QMenu* PMN_CanSendPro;
    QAction *PMN_CanSendPro_Ok, *PMN_CanSendPro_No;

protected:
    TFmsaleacoremag(TDM& dm, const ModuleContext& context, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    // The tables of the view's modules from the catalogue; false (the reason shown) when one cannot
    // be used.
    bool readTables();
    QString tableOf(int moduleCode) const { return m_tables.value(moduleCode); }
    // The pictures and computed columns of an upper row (modes 0 and 1), from its query row.
    void markRow(QTreeWidgetItem& item, const TClientQuery& row);
    void markBill(QTreeWidgetItem& item, const TClientQuery& row);
    void markContract(QTreeWidgetItem& item, const TClientQuery& row);
    void markStockIn(QTreeWidgetItem& item, const TClientQuery& row);
    void markPrepayment(QTreeWidgetItem& item, const TClientQuery& row);
    void markStock(QTreeWidgetItem& item);
    // Upper list: columns, mode-0 fill, the dispatch marks, the total row.
    void refreshMain(bool rebuildColumns);
    void afterMainFill();
    void widenColumns(QTreeWidget& list);
    void relatedOf(qint64 upperId);
    // Shows the action controls the view offers.
    void showActionControls();
    void connectActions();
    // The upper record the actions work on: the selected row's id, 0 for none (or the total row).
    QTreeWidgetItem* selectedUpper() const;
    // Opens the lower module's editor; the refresh follows a saved one.
    void openRelatedEditor(qint64 upperId, qint64 recordId, int sourceCode);
    void refreshAfterEditor(qint64 upperId);
    // Tests 4 and 5 of a new record on the selected row; false (said why) when refused.
    bool mayAddTo(const QTreeWidgetItem& upper);
    void approve(int mode);
    void summaryClick(const QTreeWidgetItem& item);
    void showBottomPage(int page);
    void fillProductPage(qint64 billId);
    QWidget* buildTopBar();
    QWidget* buildLowerPart();

    TDM& m_dm;
    int m_dataVersion = 0;
    QMap<int, QString> m_tables;
    QLabel* m_statusPanels[2] = {nullptr, nullptr};
    bool m_shown = false;
    // MainCaptions split, for the marks' column lookups.
    mutable QString m_captionSource;
    mutable QHash<QString, int> m_captionIndex;
    // The day the marks compare with, taken once per fill.
    QDate m_today;
};
