// TFmOrdixMain: the client's one main window, alive for the whole run. Its first showing runs the
// login and turns the empty window into the user's workplace: the module tree of the user's group
// on the navigation panel, the module tabs on the top bar, the rights the other windows read, the
// user's photo, the window geometry of the last run and a start sound. Closing it asks first (once
// somebody is logged in); destroying it marks the user offline and stores the geometry and the
// time of leaving.
//
// Layout, top to bottom: the top bar Pnl_TopCRM2014 (logo, title, hub entries with their counters,
// the user's photo, "[退出]") with the module tab strip TabCtr_MainTop2 under it; then the
// navigation panel Pnl_Right on the left (tree tool strip, module tree TV_Left, connection label,
// folding strip Splitter_Right) beside the client area where module windows fill the space, one in
// front at a time. The status bar and the two online-count labels are kept but hidden.
//
// Sizes are pixels: the panel is 158 wide when open and 7 when folded.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

#include "dm/mainwindowhost.h"

class QLabel;
class QMenu;
class QAction;
class QStackedWidget;
class QStatusBar;
class QTabBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QFrame;
class QHBoxLayout;
class SoundPlayer;
class TDM;
struct CommandSlot;

class TFmOrdixMain : public QMainWindow, public MainWindowHost {
    Q_OBJECT
public:
    static constexpr int PanelOpenWidth = 158, PanelFoldedWidth = 7;

    explicit TFmOrdixMain(TDM& dm, QWidget* parent = nullptr);
    ~TFmOrdixMain() override;

    // The login of the first showing; by default the modal login window. True when somebody logged in.
    std::function<bool(TDM&, QWidget*)> LoginRunner;

    // What the first showing and the destruction hand to other parts of the client; each is empty
    // until its part is there. The note count and the note editor are set from the start
    // (TDM::CountMemos -21; TdmNormal::EditMemoNote, which says so while no editor is installed).
    struct Hooks {
        std::function<void()> openHomeNavigator;    // the home page as the first module tab
        std::function<int()> countUnreadNotes;      // unread notes of the login user (TDM::CountMemos -21)
        std::function<void()> startMessageWindow;   // the hidden message window and its relay link
        std::function<void()> applyCommandRights;   // command codes from the module tree
        std::function<void()> updateToolbarBadges;  // hub codes and counters of the top bar
        std::function<bool()> hideReminderPopup;    // hides the notice pop-up when it is in front
        std::function<void()> freeModuleLibraries;  // at destruction
        // The note editor on a note (0: a new one) placed at a screen point (TdmNormal::EditMemoNote).
        std::function<void(int noteId, const QPoint& at)> editMemoNote;
    } hooks;

    // The navigation panel at the first showing, from the screen width and the stored "qdmainvr".
    struct PanelState {
        bool open;
        int width;
    };
    static PanelState panelAtStart(int screenWidth, const QString& storedOpen);
    // The normal geometry stored by the last run, or nothing for a maximised window (also when a
    // stored value is missing or no number).
    static std::optional<QRect> storedGeometry(const QString& maximised, const QString& left,
                                               const QString& top, const QString& height,
                                               const QString& width);

    // Tab images of the top tab strip: 132 the current tab, 31 the work areas' windows (the team
    // sales flow, the stock desk, the finance hub), -1 the others.
    int tabImage(bool current, const QString& moduleCode) const;

    // The rights string of the notes module, read at the first showing.
    QString noteModuleRights() const;
    // The picture of the notes command: 113 with unread notes, else 95.
    int noteImage = 95;

    // Closes without the question (the program was asked to end from outside).
    void closeWithoutAsking();
    // Ends the run from outside (SIGINT, SIGTERM: a desktop log-out sends it): closes without the
    // question and ends every event loop, a modal dialog's (the login's error box, the data
    // initialisation wizard) as well as the program's, whatever other windows are open (the message
    // window). A dialog whose loop ended returns as if cancelled; no later dialog waits for the user.
    // The caller logs out once the loops returned; runEnded says not to start the program's loop.
    void endRun();
    bool runEnded() const { return m_runEnded; }
    void PlayRemindSound(const QString& fileName);
    SoundPlayer& soundPlayer() const { return *m_sound; }
    // Loads the skin files of the build variant's skin folder into the controls that show them.
    void ApplySkin(int skinNumber);

    // Reloads the module tree with the arguments of the first showing.
    void refreshModuleTree();

    // The command codes from the user's module tree (TDM::Commands), once after the login.
    void ApplyCommandRights();
    // The top bar's hub codes (the hub icons' "Tag") and counters, once after the login.
    void UpdateToolbarBadges();

    // The "系统设置" link's user administration: one kept child window in the client area, made on
    // first use, in full mode; closing it only hides it, with its state, until the program ends.
    void ShowUserAdministration();
    QWidget* userAdministration() const { return m_userAdministration; }

    // MainWindowHost
    bool tabsEnabled() const override;
    void appendModuleTab(const QString& caption) override;
    void removeModuleTab(int index) override;
    int currentModuleTab() const override;
    void selectModuleTab(int index) override;
    void showModuleWindow(QWidget& window) override;
    void toggleNavigationTree() override;
    void showToolbarBadges(bool visible, int kind) override;
    void showOrClose(int mode) override;
    bool moduleTreeEnabled() const override;
    void playSoundFile(const QString& path) override;
    void showOnlineUserCount(int count) override;
    QString onlineUserText() const override;
    void showOwnPhoto() override;

    // Top bar.
    QFrame* Pnl_TopCRM2014;
    QLabel *Img_log2014, *Lbl_softVer2014, *Lbl_wakeupsaletelen;
    QLabel *Img_LoginUserImg2014, *Img_LoginUserImg2014_front, *Lbl_LoginUser2014, *Lbl_Logout2014;
    QLabel *lbl_Tb2014_Direct, *Img_Tb2014_Direct, *Img_Tb2014_Note, *lbl_Tb2014_saleTool,
        *Img_Tb2014_saleTool;
    QLabel *lbl_Tb2014_Custom, *Img_Tb2014_Custom, *lbl_Tb2014_Houseware, *Img_Tb2014_Houseware;
    QLabel *Lbl_Tb2014_Money, *Img_Tb2014_Money, *Lbl_Tb2014_SysSet, *Img_Tb2014_SysSet, *Img_Tb2014_Help;
    QLabel *Lbl_Tb2015_MainNavi, *Img_Tb2015_MainNavi;
    QLabel *Lbl_Custom2014_remind, *Img_Custom2014_remind, *lbl_Tb2014_HwRemind, *Img_Tb2014_HwRemind;
    QLabel *Lbl_Tb2014_MoneyRemind, *Img_Tb2014_MoneyRemind, *Lbl_Tb2014_DirectRemind,
        *Img_Tb2014_DirectRemind;
    QTabBar* TabCtr_MainTop2;
    // Beside "其他功能": the alarm clock (DataVersion 1010 and later) and the menu "我的" with
    // "定时提醒闹钟", "客户提醒", "本单位信息" and "银行帐户".
    QToolButton *SBtn_TopRemind, *SBtn_MyView;
    QMenu* PMN_MyView;
    QAction *PMN_MyV_MyRemind, *PMN_MyV_SalesRemind, *PMN_MyV_OwnCompany, *PMN_MyV_Accounts;
    // The hover highlight behind an entry's icon.
    QLabel* imgBtn2014;
    // The icon of each top-bar entry by its Tag 1 to 9 (index 0 unused).
    QList<QLabel*> TopBarIcons;

    // Navigation panel.
    QFrame* Pnl_Right;
    QFrame* Pnl_Tool_ModalTree;
    QLabel *Img_cng01, *Lbl_ModlTree_show;
    QToolButton* RzBmpButton_ShowModTree;
    QStackedWidget* Nb_VeiwRight;
    QTreeWidget* TV_Left;
    QLabel* Lbl_connect;
    QFrame* Splitter_Right;
    QLabel *Splitter_Right1, *Lbl_leftTreeSp;
    QMenu* PMN_Left;
    QAction *PMN_left_Refresh, *PMN_left_Icon;

    // Client area and the hidden bars.
    QStackedWidget* Pnl_Client;
    QFrame* Pnl_botBar;
    QStatusBar* SB_Main;
    QLabel* SB_MainConnection;
    QFrame* Pnl_TopTb;
    QLabel *Lbl_iQdMsgOlUc, *Lbl_iQdMsgOlUc2;

    // The codes of the module tree's nodes in node order.
    QStringList TreeNodeList;

Q_SIGNALS:
    // A double-click on a module node of the tree (not -1007, -1008, -1011): the dispatcher opens it.
    void openModuleRequested(int moduleCode);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTopBar();
    void buildMyMenu(QHBoxLayout& top);
    void SBtn_TopRemindClick();
    // The salesperson warnings in the view of the sales entry.
    void PMN_MyV_SalesRemindClick();
    // The own company's form, for a group with that module.
    void PMN_MyV_OwnCompanyClick();
    // The account form with the account list.
    void PMN_MyV_AccountsClick();
    void buildNavigationPanel();
    void firstShowing();
    void setUpWorkplace();
    void loadModuleTree();
    // The open navigation panel's width: its own, or what the tree's longest name needs to show whole.
    int openPanelWidth() const;
    void foldOrOpenPanel();
    void onTabChanged(int index);
    void updateTabImages();
    void onTreeDoubleClicked(QTreeWidgetItem* item);
    void onTreeExpandedOrCollapsed(QTreeWidgetItem* item, bool expanded);
    void toggleIconOption();
    void restoreStoredGeometry();
    void storeOnLeaving();
    // The top bar's entries by their number (the label's Tag 1 to 9).
    void enterEntry(int entry);
    void leaveEntry(int entry);
    void clickEntry(int entry);
    bool hubAvailable(int entry) const;
    QLabel* entryLabel(int entry) const;
    QLabel* entryBadge(int entry) const;
    QPoint belowEntry(int entry, int left) const;
    void openSlot(const CommandSlot& slot);
    void noteShortcut();

    TDM& m_dm;
    SoundPlayer* m_sound;
    bool FirstShow = true;
    bool m_askBeforeClosing = true;
    bool m_runEnded = false;
    bool m_removingTab = false;
    // Which entry a top-bar label, icon or badge belongs to, and where each icon sits at rest.
    QHash<QObject*, int> m_entryOf;
    QHash<QLabel*, QPoint> m_iconHome;
    QPointer<QWidget> m_userAdministration;
};
