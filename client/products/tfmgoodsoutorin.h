// TFmGoodsOutorIn "仓库管理": the stock desk of module 6048, one window in a tab of the main window
// (opener "OpenStockManagement"). Picture buttons on four pages (stock out, stock in, stock, and
// statistics) open the lists, record forms and stock tools of the warehouse with the user's rights;
// the desk counts the sale bills released for shipping, lists today's vouchers in a panel that slides
// open under the title bar, and writes a short summary of the stock moved in a month or a year.
// It writes nothing itself.
//
// Rights: the window keeps four rights strings (products 7003, stock-in 6071, stock-out 6072, sale
// bills 6025 or the own view 6102), each 44 "0" until showing finds the module in the user's tree.
// Showing (every time) sets the buttons' availability from them.
//
// Geometry is in pixels: the content panel Pnl_Center keeps its size and is centred in Pnl_Main on
// every resize and refresh, with the shadow 9 pixels above and left of it. The today panel grows
// under the title bar in steps of 5 pixels up to 85 while the page control gives way; slideStepMs is
// the pause between steps (0: at once).
#pragma once

#include <QWidget>

class QDateEdit;
class QComboBox;
class QFrame;
class QLabel;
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

class TFmGoodsOutorIn : public QWidget {
    Q_OBJECT
public:
    static constexpr int ModuleCode = 6048;
    static constexpr int TodayPanelHeight = 85, SlideStep = 5, PagesHeight = 405, ShadowOffset = 9;
    // The pictures of today's list (ImageList_cpjck).
    enum TodayPicture { StockOutPicture = 0, StockInPicture = 1 };
    // Under this role column 0 of a today item keeps its picture index; Qt::UserRole keeps the id.
    static constexpr int PictureRole = 0x0100 + 1;

    explicit TFmGoodsOutorIn(TDM& dm, QWidget* parent = nullptr);
    ~TFmGoodsOutorIn() override;

    // Products 7003, stock-in 6071, stock-out 6072, sale bills 6025/6102.
    QString ProductRights, StockInRights, StockOutRights, SaleBillRights;

    // The desk's commands, as its buttons run them.
    void Refresh();
    void RebuildSummary();
    // Loads today's vouchers into LV_TodayList; false when a read failed (shown).
    bool LoadTodayList();
    void ToggleTodayList();
    void NewVoucher(bool stockIn);
    void StepPeriod(int delta);

    bool todayListOpen() const;
    int slideStepMs = 15;

    QWidget* Pnl_Main;
    QLabel* Img_backGrand;
    QLabel* Img_bgshadow;
    QFrame* Pnl_Center;
    QFrame* imgBar;
    QLabel* Label_TitHouseWare;
    QLabel* Lbl_speakerCon_saleword;
    QPushButton *Sbtn_Refresh, *Sbtn_Close, *Sbtn_Close2015;
    QPushButton *Lbl_JXC_ListCKD, *Lbl_JXC_ListCKDMX, *SBtn_JXC_ListRKD, *SBtn_JXC_ListRKDMX, *Sbtn_showToday;

    QFrame* Pnl_TodayList;
    QTreeWidget* LV_TodayList;
    QPushButton* Sbtn_todaylistCol;

    QTabWidget* PCtrl_CangKuView;
    QWidget *TabSheet1, *TabSheet5, *TabSheet6, *TabSheet7;
    // 出库管理
    QToolButton *SBtn_JXC_Yifahuo, *SBtn_Custom, *SBtn_JXC_ListXSD, *SBtn_JXC_NewCKD;
    QLabel *Img_sxyfh_remind, *Lbl_sxyfh_remind, *Img_SaleToSenPro;
    // 入库管理
    QToolButton *SBtn_RKYFK, *SBtn_JXC_ListGYS, *SBtn_JXC_NewRKD;
    // 库存管理
    QToolButton *SBtn_JXC_ListPro, *SBtn_JXC_NewPro, *SBtn_JXC_InportPro, *SBtn_JXC_DispyPro,
        *SBtn_JXC_SetCangku, *SBtn_JXC_kucunjinjie, *SBtn_JXC_CBHS;
    QLabel *Lbl_addproduct_remind, *Img_addproduct_remind;
    QComboBox* Cbb_sSortName;
    // 统计分析
    QToolButton* Sbtn_ProductOutOrInMonth;
    QPushButton *SBtn_MonthPre, *SBtn_MonthNext, *SBtn_Refresh2;
    QRadioButton *RBtn_Month, *RBtn_Year;
    QSpinBox *SEdt_Year, *SEdt_Month;
    QLabel* Lbl_MonthTit;
    QDateEdit *DTP_begin, *DTP_End, *DTP_Today;
    QPlainTextEdit* Memo_zwzl;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPages();
    void ShowDesk();
    void takeRights();
    void countBillsToShip();
    void setPeriodFromSpins();
    void centreContent();
    void hideProductHints();
    // The list of a module, after the module right test (which tells the user when it fails).
    void openList(int moduleCode);
    // The product list after a new product, an import, a transfer or a cost run.
    void followWithProductList();
    void addTodayItem(qint64 id, const QString& company, const QString& number, bool stockIn, bool atTop);
    void openTodayItem(QTreeWidgetItem* item);
    void slideTick();
    void placeTodayPanel(int height);

    void newSaleBill();
    void newProduct();
    void importProducts();
    void transferProducts();
    void costProducts();
    void editWarehouses();
    void movementStats();

    TDM& m_dm;
    QTimer* m_slide;
    int m_slideTarget = 0;
};
