// TFmMyfunctnavig2014: the function navigator ("功能导航"), a small borderless window that the
// main window's "其他功能" and "营销工具" drop under the top bar (TDM::ShowFunctionNavigator, mode
// 0 shows, 10 hides). It is made once and kept; it hides as soon as it loses the focus, and so when a
// module or a window opens from it.
//
// Page "常用": the modules of the user's group (read once, when the window is made), the search by
// customer, product or module (the mode kept per user in "qdmainsucha"), the unread-note badge
// and one-click buttons for notes, files, approvals, announcements, the work desk, the alarm
// clock and instant messages. Page "营销工具": SMS, the leads search and the maker's training page.
// Only the page asked for shows its tab.
//
// A module search appends to the results while they are three or fewer, and starts again once
// they are more. Sizes are pixels: the window's client area is 323 x 445, the result list grows to
// 220.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QToolButton;
class TDM;

class TFmMyfunctnavig2014 : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 323, ClientHeight = 445, ResultHeight = 220;
    // Item data of both module lists: the module number and (module list) its tree code.
    static constexpr int ModuleRole = 0x0100, SortNoRole = 0x0100 + 1;
    enum SearchMode { NoMode, CustomerMode, ProductMode, ModuleMode };

    explicit TFmMyfunctnavig2014(TDM& dm, QWidget* parent = nullptr);

    // 0 "常用", 1 "营销工具": shows that page and hides the other's tab.
    void selectPage(int page);
    SearchMode searchMode() const;
    // Marks a mode (Tag 1), stores it in "qdmainsucha" and recolours the three labels.
    void chooseSearchMode(SearchMode mode);
    // The module list of the user's group; the failure message leaves it empty.
    void loadModules();
    // Reads the unread notes into the badge.
    void refreshNoteBadge();
    bool noteBadgeShown() const { return m_badgeShown; }

    // Handlers by their names in the window.
    void SBtn_ListSearchClick();
    void Sbtn_MyNoteClick();
    void Sbtn_MyFilesClick();
    void Sbtn_MyapplyClick();
    void Sbtn_AnnounceClick();
    void Sbtn_ViewAllWorkClick();
    void SBtn_TopRemindClick();
    void Sbtn_MyMsgClick();
    void Sbtn_MbMsgClick();
    void Sbtn_LumbrelClick();
    void Sbtn_BussSchoolClick();
    void Sbtn_hideClick();

    QTabWidget* PCtrl_Main;
    QWidget *TabSheet1, *TabSheet2;
    QListWidget* Lv_functModal;
    QWidget* Panel1;
    QToolButton *Sbtn_ViewAllWork, *SBtn_TopRemind, *Sbtn_MyMsg;
    QWidget* Pnl_QuickSearch;
    QLabel *Lbl_Sear_Cust, *Lbl_Sear_Prod, *Lbl_Sear_Modal;
    QLineEdit* CbB_SearchTxt;
    QToolButton* SBtn_ListSearch;
    QListWidget* LV_searchresult;
    QWidget* Pnl_First;
    QToolButton *Sbtn_MyNote, *Sbtn_MyFiles, *Sbtn_Myapply, *Sbtn_Announce, *Sbtn_hide;
    QLabel *Img_Tb2014_NoteRemind, *Lbl_Tb2014_NoteRemind;
    QToolButton *Sbtn_MbMsg, *SpeedButton1, *Sbtn_Lumbrel, *Sbtn_BussSchool, *SpeedButton2;
    QLabel* Lbl_SaleTools;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildCommonPage();
    QWidget* buildToolsPage();
    void paintModeLabels(QLabel* hovered = nullptr);
    void growResults(bool open);
    void openModule(int moduleCode);
    void placeResults(int height);

    TDM& m_dm;
    bool m_badgeShown = false;
};
