// TFmsaleflow "客户销售", the sales flow panel: the salesperson's (own view 6045, "我的销售") and the
// sales manager's (team view 6097, "团队销售管理") dashboard in a module tab of the main window, one
// at a time under the module code 6097. The tool opener "OpenSalesFlow" makes it with the view in
// ModuleContext::parentId; a later call only sets the window's property "Mode", which becomes
// ViewMode, and brings the tab forward.
//
// Pages of PCtrl_CangKuView: "客户跟进" (follow-up shortcuts and today's counters), "销售订单"
// (the bills still to be paid or shipped, a new sale bill and the money and stock links) and the
// work review of a period (tfmsaleflowreview.cpp: "工作回顾", one person's figures as a tree, in the
// own view; "工作督导", a grid of every user's figures with a totals row, in the team view); pages 3
// "应收款" and 4 "资源采集" stay behind hidden tabs. The five
// shortcut pictures carry in their property "Tag" the module each opens (salesflow.h), 0 when the
// user holds neither candidate; their link labels open the same.
//
// The set-up runs at the first showing and decides the captions, the shortcuts and the person
// controls for the run; a later ViewMode only changes what tests the mode afterwards (the "延期回访"
// time test, the hand-over of the person, the slide of the person panel, the captions of page 1).
// The panel reads only (counts); it hands the chosen person to the list windows it opens through
// TDM::ListFilterUserName, which they read when they first show.
//
// Layout: Pnl_Center (a fixed 1000 x 600 pixels) is centred in Pnl_Main, over the background picture,
// with the shadow picture Img_bgshadow 9 pixels left of and above it.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>

class QAction;
class QComboBox;
class QDateEdit;
class QSpinBox;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QEvent;
class QFrame;
class QLabel;
class QPixmap;
class QPushButton;
class QRadioButton;
class QResizeEvent;
class QShowEvent;
class QTabWidget;
class QToolButton;
class TDM;
struct ModuleContext;
namespace salesflow {
class SalesFlowCounts;
}
namespace ui {
struct MessageText;
}

class TFmsaleflow : public QWidget {
    Q_OBJECT
public:
    static constexpr int ModuleCode = 6097;
    static constexpr int CenterWidth = 1000, CenterHeight = 600;
    // Page indexes of PCtrl_CangKuView.
    enum Page {
        FollowUpPage = 0,
        SaleBillPage = 1,
        WorkReviewPage = 2,
        ReceivablesPage = 3,
        ResourcePage = 4
    };

    TFmsaleflow(TDM& dm, int viewMode, QWidget* parent = nullptr);
    ~TFmsaleflow() override;

    // 6045 own view, 6097 team view.
    int ViewMode;
    // The rights string of the module bound to the sale-bill shortcut; 44 "0" until the set-up.
    QString SaleBillRights;

    // Tool bar and header.
    QFrame* Pnl_top_tool;
    QPushButton *Sbtn_Refresh, *Sbtn_Close;
    QLabel* Lbl_UsageGuide;
    // "客户提醒": the salesperson warnings in the panel's view.
    QLabel* Lbl_CustomerRemind;
    QWidget* Pnl_Main;
    QLabel *Img_backGrand, *Img_bgshadow;
    QWidget* Pnl_Center;
    QFrame* Panel1;
    QLabel *imgBar, *Label_TitHouseWare, *Lbl_speakerCon_saleword;
    QPushButton* SpeedButton1;

    // The person panel.
    QFrame* Pnl_User;
    QLabel *Img_LoginUserImg, *Img_LoginUserImg2014_front, *ImgUserTemp, *Img_allteam, *Lbl_UserName;
    QRadioButton *Rbtn_allteam, *Rbtn_User;
    QComboBox* CbB_User;

    QTabWidget* PCtrl_CangKuView;
    QWidget *TabS_Custom, *TabS_salesbill;
    // Pages 3 "应收款" (SpeedButton6 opens the payment-term table) and 4 "资源采集", their tabs hidden.
    QWidget *TabS_descihelp, *TabS_Custsource;
    QPushButton* SpeedButton6;

    // Page 0: the five shortcuts with their links, counters and person overlays.
    QToolButton *Sbtn_Custom, *Sbtn_bussiness, *Sbtn_salenote, *Sbtn_salechance, *Sbtn_salebill;
    QLabel *Lbl_Custom, *Lbl_bussiness, *Lbl_salenote, *Lbl_salechance, *Lbl_salebill;
    QLabel *Img_Custom_remind, *Lbl_Custom_remind, *Img_Business_remind, *Lbl_bussiness_remind,
        *Img_Salebill_remind, *Lbl_salebill_remind;
    QLabel *Img_Custom_Embj, *Img_Business_Embj, *Img_salebill_Embj, *Img_salenote_Embj, *Img_salechance_Embj;
    QLabel *Img_Birthday, *Img_Birthday2014_remind, *Lbl_Birthday2014_remind;
    QPushButton* Sbtn_Reviewwork_moreday;
    QLabel *Img_successsale, *Lbl_successsale;
    QPushButton *SBtn_KHXS_saleprolist, *SBtn_KHXS_salchaprolist, *SBtn_KHXS_LinkMan;
    QLabel* Lbl_Price;
    // Hover pictures: the highlight under a link, and the hints of the contact-records link.
    QLabel *imgBg2014, *Img_reviewcust, *Img_reviewcust2, *Lb_imgl_reviewcust;

    // Page 1.
    QLabel *Image21, *Lbl_Newsalebill, *Lbl_Newsaleok;
    QPushButton *SBtn_SXYSK, *SBtn_JXC_Yifahuo;
    QLabel *Img_sxysk_remind, *Lbl_sxysk_remind, *Img_sxyfh_remind, *Lbl_sxyfh_remind;
    QLabel *Lbl_salegetmoney, *Lbl_caiwu_saleungetmoney, *Lbl_caiwu_saleunoutprod;

    // Page 2, the work review: the period buttons (day, week, month, custom), the arrows and the
    // period label (its "Tag" the kind, 10 day, 20 week, 30 month), the custom period's pickers.
    QWidget* TabS_workview;
    QToolButton *Sbtn_WeekDay, *Sbtn_WeekCal, *Sbtn_WeekMonth, *SBtn_ChartByDate;
    QToolButton *SBtn_CalView_Prev, *SBtn_CalView_Next;
    QLabel* Lbl_CalView_Info;
    QFrame* PNl_date;
    QDateEdit *DTP_beginCal, *DTP_EndCal;
    QPushButton* SBtn_Refresh2;
    // The month of the month view (hidden).
    QSpinBox *SEdt_Year, *SEdt_Month;
    // Own view: the person's figures, each node's data (Qt::UserRole) the module it opens.
    QTreeWidget* TV_MyWork;
    QAction* PMN_TV_Mywork_Edit;
    // Team view: row 0 the header, a row per person, the totals row "合计" last (data -1 under
    // Qt::UserRole of its first cell). The grid's "Tag" is 1 once the page was first entered.
    QTableWidget* SG_EmServiceList;
    QPushButton* Sbtn_SendNote;
    // The summary: its "Tag" 1 when the last loading found sales in the period.
    QLabel *Lbl_Speaker_reviewwork, *Img_speaker_rviewwork, *Lbl_SpeakeConr_reviewwork;

    // The figures of person P for the period into the tree; a failing statement shows its message
    // and ends the loading there.
    void LoadWorkReview(const QString& person, QTreeWidget& tree, QDate first, QDate last);
    // The team grid emptied, its header and a row per enabled user; then the figures of the period
    // by person, and the "0"s and the totals row. A failing statement writes its code into
    // Lbl_speakerCon_saleword and ends that step.
    void PrepareTeamGrid(QTableWidget& grid);
    void LoadTeamFigures(QTableWidget& grid);
    void AddTeamTotals(QTableWidget& grid);
    // The period views and the arrows; each runs the refresh.
    void Sbtn_WeekDayClick();
    void Sbtn_WeekCalClick();
    void Sbtn_WeekMonthClick();
    void SBtn_ChartByDateClick();
    void SBtn_CalView_PrevClick();
    void SBtn_CalView_NextClick();
    // "查看" on a node of the tree.
    void PMN_TV_Mywork_EditClick(QTreeWidgetItem* node);
    // "发消息": a note to the person of the selected grid row.
    void Sbtn_SendNoteClick();
    // The summary of the figures shown, as Lbl_SpeakeConr_reviewwork takes it.
    QString WorkReviewSummary() const;

    // The counts as text, "0" when the statement failed (its message shown).
    QString CountRevisitsDueToday(const QString& person);
    QString CountOpenContactsToday(const QString& person);
    QString CountBirthdaysThisMonth(const QString& person);
    QString CountReceivableBills(const QString& person);
    QString CountBillsToShip(const QString& person);
    // CbB_User's items: every enabled user (mode 0) or those of the group (mode -10); a failure
    // says so and leaves the items.
    void LoadUserList(int group, int mode);
    // Mode 1: the person's photo, also on the shortcuts' overlays; mode 0: the team's picture.
    void ShowPersonPicture(const QString& person, int mode);

    void Sbtn_RefreshClick();
    // A click on one of the five shortcuts (picture or link).
    void ShortcutClick(int shortcut);
    void Lbl_NewsalebillClick();
    void SBtn_KHXS_LinkManClick();
    void Rbtn_allteamClick();
    void Rbtn_UserClick();
    // The user chose a person in CbB_User.
    void CbB_UserChange();
    // Places Pnl_Center in the middle of Pnl_Main, its shadow behind it.
    void CenterPanel();
    // A counter's picture: a red pill that wide (pixels).
    static QPixmap badgePicture(int width);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildFollowUpPage();
    void buildSaleBillPage();
    void buildWorkReviewPage();
    void buildHiddenPages();
    void setUpWorkReview();
    void enterWorkReview();
    void refreshWorkReview();
    void showPeriod(int kind, QDate first, QDate last);
    void reviewPeriodButtons(QToolButton* down);
    void reviewSpeakerHover(bool entering);
    void teamFailure(const char* code);
    void SetUp();
    void refreshFollowUpCounters();
    void refreshSaleBillCounters();
    void pageChanged(int index);
    void openList(int module);
    void openAnalysis(const char* hint, const std::function<void(int)>& open);
    // Counter label and its picture shown together when the count is not "0", the picture as wide
    // as the number needs.
    static void showCount(QLabel* count, QLabel* picture, const QString& n);

    void hover(QObject* watched, bool entering);
    void onClick(QWidget* widget, std::function<void()> action);
    QString guardedCount(const std::function<int(const salesflow::SalesFlowCounts&)>& read,
                         const ui::MessageText& failure);

    TDM& m_dm;
    bool m_setUp = false;
    QHash<QObject*, std::function<void()>> m_clicks;
    QSet<QObject*> m_hoverLinks;
    QLabel* m_birthdayCaption = nullptr;
};

// The window the opener "OpenSalesFlow" makes: the view is the context's parentId.
QWidget* makeSalesFlow(TDM& dm, const ModuleContext& context);
