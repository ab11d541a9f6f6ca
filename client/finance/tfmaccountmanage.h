// TFmaccountmanage "财务管理": the finance hub of module 6027, one window in a tab of the main window
// (opener "OpenFinance"). Its overview page "收支总览" holds links to the finance lists, editors and
// analyses on four left-hand tabs and a right column, the badges of open sale bills and unpaid
// stock-in vouchers, today's money documents in a panel that slides open under the title bar, and
// the cash-flow figures of a month or a year with the balance, receivables and payables. Its page
// "呈批费用" pays out approved expenses (tfmaccountmanagepay.cpp). The window keeps no table of its
// own: it reads the finance tables and opens their editors, and marks an approval document paid.
//
// Rights: the 6079 rights string is taken at creation and the 6028 one at each showing (44 "0"
// when the module is not in the user's tree); right 11 of 6031 is read afresh at each click of the
// links that need it. Links are shown or enabled by the module tests at creation.
//
// Geometry is in pixels: the content panel Pnl_Center keeps its size and is centred in its page on
// every resize and refresh, with the shadow 9 pixels above and left of it. The today panel grows
// under the title bar in steps of 5 pixels up to 85 while the left page control gives way;
// slideStepMs is the pause between steps (0: at once, as it is offscreen).
#pragma once

#include <QMap>
#include <QWidget>

class QAction;
class QFrame;
class QDateEdit;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;

class TFmaccountmanage : public QWidget {
    Q_OBJECT
public:
    static constexpr int ModuleCode = 6027;
    static constexpr int TodayPanelHeight = 85, SlideStep = 5, PagesHeight = 405, ShadowOffset = 9;
    // The pages of PCtrl_main and of PCtrl_CaiWuView.
    enum MainPage { OverviewPage = 0, DisbursementPage = 1 };
    enum LeftTab { ReceiptsTab = 0, PaymentsTab = 1, AccountsTab = 2, AnalysisTab = 3 };
    // Under this role a today item keeps its picture index (financefigures::TodayPicture); Qt::UserRole
    // keeps the record id.
    static constexpr int PictureRole = 0x0100 + 1;
    // Columns of the approved expenses' list.
    enum PayColumn {
        PayNumber = 0,
        PayState,
        PayDate,
        PaySubject,
        PayApplicant,
        PayFirstReviewer,
        PayFirstResult,
        PayFinalReviewer,
        PayFinalResult,
        PayFinalDate,
        PayApproved,
        PayMemo,
        PayColumnCount
    };

    explicit TFmaccountmanage(TDM& dm, QWidget* parent = nullptr);
    ~TFmaccountmanage() override;

    // Receipts 6079 (taken at creation) and accounts 6028 (at each showing).
    QString ReceiptRights, AccountRights;

    // The window's commands, as its buttons run them.
    void Refresh();
    void ComputeFigures();
    void StepPeriod(int delta);
    void RecountBadges(bool receivables, bool payables);
    bool LoadTodayList();
    void ToggleTodayList();
    bool todayListOpen() const;
    // "其他收款" (income) and "其他付款": a new record through the other income and expense form.
    void NewOtherMoney(bool income);

    // The page of approved expenses.
    void ShowDisbursement();
    void BackToOverview();
    bool LoadDisbursements();
    void PayDisbursement();
    void ConfirmDisbursement();
    void SortDisbursements(int column);

    int slideStepMs = 15;

    QPushButton *SBtn_Refresh, *Sbtn_Back, *Sbtn_Close;
    QTabWidget* PCtrl_main;
    QWidget *TabSheet_Overview, *TabSheet_Disburse;

    // 收支总览
    QLabel *Img_backGrand, *Img_bgshadow;
    QFrame *Pnl_Center, *imgBar;
    QLabel* Lbl_Title;
    QPushButton *Sbtn_Close2015, *Sbtn_showToday;
    QFrame* Pnl_TodayList;
    QListWidget* LV_TodayList;
    QPushButton* Sbtn_todaylistCol;
    QTabWidget* PCtrl_CaiWuView;
    QWidget *TabSheet_SK, *TabSheet_FK, *TabSheet_XJYH, *TabSheet_CWFX;
    // 收款管理
    QToolButton *SBtn_SXYSK, *SBtn_Custom, *SBtn_NewINmoney;
    QLabel *Img_sxysk_remind, *Lbl_sxysk_remind;
    // 付款管理
    QToolButton *SBtn_RKYFK, *SBtn_NewOutmoney, *Sbtn_ChenpiBokuan, *Sbtn_ComSupply;
    QLabel *Img_rkyfk_remind, *Lbl_rkyfk_remind;
    // 现金银行
    QToolButton *SBtn_TJ_GLZH, *SBtn_TJ_NBZZ, *SBtn_TJ_GLZHList;
    // 财务分析
    QToolButton* SBtn_TJ_YWYHKFX;
    QPushButton *SBtn_MonthPre, *SBtn_MonthNext, *SBtn_Refresh2;
    QRadioButton *RBtn_Month, *RBtn_Year;
    QSpinBox *SEdt_Year, *SEdt_Month;
    QLabel* Lbl_Month;
    QLabel* Lbl_fx_Title;
    QLabel *lbl_fx_xjyhye, *lbl_fx_ysk, *lbl_fx_yfk, *lbl_fx_yuguye, *Lbl_fx_srhj, *Lbl_fx_xssk, *lbl_fx_qtsk,
        *Lbl_fx_zchj, *lbl_fx_rkfk, *lbl_fx_qtfk, *lbl_fx_szjy;
    QWidget* Pnl_Figures;
    QPlainTextEdit* Memo_CaiWuFx;
    QDateEdit *DTP_begin, *DTP_End, *DTP_Today;
    // The right column.
    QPushButton *Lbl_CXTJ_XSKP, *SBtn_TJ_AllShouzhiList, *SBtn_TJ_AllPayList, *Lbl_searchbysort,
        *Lbl_CXTJ_XSSK, *Lbl_CXTJ_RKFK, *Lbl_CXTJ_QTSZ, *Lbl_CXTJ_ZHJZZ;

    // 呈批费用
    QLabel* Lbl_FYCP_Title;
    QTreeWidget* LV_FYCP;
    QPushButton *SBtn_FYCP_Pay, *SBtn_FYCP_Complete;
    QMenu* PM_FYCP_Complete;
    QAction *PMN_FYCP_Confirm, *PMN_FYCP_GiveUp;
    QLabel* Lbl_CPFY_CZ_hit;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildOverview();
    void buildPages();
    void buildRightColumn(QWidget* column);
    void buildDisbursement();
    void ShowWindow();
    void setPeriodFromSpins();
    void centreContent();
    bool hasModule(int code, bool message = false);
    // Right 11 of 6031, read afresh; says why not.
    bool mayAddOtherMoney();
    void openList(int code, bool message = true);
    void noAccountModule();
    void newAccount();
    void newTransfer();
    void salesOutstanding();
    void incomeExpenseList(int kind);
    void stockInPayables();
    void addTodayItem(qint64 id, const QString& company, const QString& number, int picture, bool atTop);
    void openTodayItem(QListWidgetItem* item);
    void openTodayPanel();
    void slideTick();
    void placeTodayPanel(int height);

    // The approved expenses' list.
    struct OtherMoneyRun {
        int tag = -1;
        qint64 id = 0;
        QString company;
    };
    OtherMoneyRun runOtherMoney(bool income, const QString& rights, const QMap<QString, QString>& presets);
    QTreeWidgetItem* selectedDocument() const;
    void appendDisbursementTotals();
    void paintDisbursementRows();
    void disbursementSelected();
    void setDocumentState(QTreeWidgetItem& item, const char* state);

    TDM& m_dm;
    QTimer* m_slide;
    int m_slideTarget = 0;
    int m_sortColumn = 0;
    bool m_ascending = false;
};
