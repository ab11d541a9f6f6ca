// TFmRemindCRMWork, the work desk "我的工作台" (module 4970): the user's start page in a module tab.
// A month calendar picks the day; beside it the user's contact records of that day (SG_BusIness,
// with 添加 and 编辑 through the contact-records entry of TDM::Commands), and on two pages the
// reminder trees TV_MyWork (the login user's own work) and TV_TeamWork (the team's), with the
// pop-up menu PmN_TV both share. The trees hold what workdesktrees.h builds: each item keeps its
// node's integer under Qt::UserRole and its picture's role under IconRole; groups come expanded,
// sections collapsed.
//
// The refresh (first showing, 刷新, a day picked) reloads the grid and the own tree when "我的工作"
// is in front, only the team tree when "团队工作" is; the team tree is otherwise built the first
// time its page is shown. Everything runs on the user-interface thread, one section after the
// other; a failing section shows its error text ("错误") and leaves the tree as far as it got, a
// failing grid query shows its message and leaves the grid empty. Opening a node blocks while the
// record form or tool window it opens is shown; the trees are not rebuilt afterwards.
//
// One window at a time: the tool opener "OpenWorkDesk" and the special list 4970 both make it, and
// the open-module list brings an open one to the front. Closing frees it and its own tab.
#pragma once

#include <QDate>
#include <QWidget>

#include "workdesktrees.h"

class QAction;
class QCalendarWidget;
class QLabel;
class QMenu;
class QPushButton;
class QShowEvent;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;
struct ModuleContext;

class TFmRemindCRMWork : public QWidget {
public:
    static constexpr int DataRole = 0x0100;      // Qt::UserRole: the node's integer
    static constexpr int IconRole = 0x0100 + 3;  // the workdesk::Icon of the node, as an int

    static constexpr int ModuleCode = 4970;

    explicit TFmRemindCRMWork(TDM& dm, QWidget* parent = nullptr);
    ~TFmRemindCRMWork() override;

    // Header and right panel.
    QPushButton *Sbtn_Close = nullptr, *Sbtn_Refresh = nullptr, *Sbtn_NewBusiness = nullptr,
                *Sbtn_EditBusiness = nullptr;
    QLabel *Lbl_TayYl = nullptr, *Lbl_BusTit = nullptr;
    QCalendarWidget* Calendar_Main = nullptr;
    // Two columns; a row a record, its id under Qt::UserRole of the first cell (0: none).
    QTableWidget* SG_BusIness = nullptr;
    // The pages "我的工作" (TabSheet1) and "团队工作" (Pctrl_Work_Teamwork).
    QTabWidget* Pctrl_Work = nullptr;
    QWidget *TabSheet1 = nullptr, *Pctrl_Work_Teamwork = nullptr;

    QTreeWidget* TV_MyWork = nullptr;
    QTreeWidget* TV_TeamWork = nullptr;
    QMenu* PmN_TV = nullptr;
    QAction* PMN_TV_Mywork_Edit = nullptr;
    QAction* PMN_TV_Teamwork_Edit = nullptr;

    // The day shown: the calendar's at the last refresh (or first showing of "团队工作").
    QDate SelectedDay;
    // The rights string of the contact persons (module 6067), read with every refresh and build of
    // the own tree; the birthday contacts open with it.
    QString ContactRights;

    void Sbtn_RefreshClick();
    void Pctrl_WorkChange();
    // A click on a node: folds or unfolds it with all its descendants, then opens what it stands for.
    void TV_MyWorkClick();
    void TV_TeamWorkClick();
    // The day's contact records of the login user into the grid; false when the query failed.
    bool LoadTodayContacts(QTableWidget& grid, const QDate& day);
    void Sbtn_NewBusinessClick();
    void Sbtn_EditBusinessClick();
    void SG_BusInessDblClick();

    // Empty the tree and fill it for the day. False when a section failed (its message shown).
    bool BuildMyWorkTree(QTreeWidget& tree, const QDate& day);
    bool BuildTeamWorkTree(QTreeWidget& tree, const QDate& day);

    // Open what the selected node of the tree stands for (the two menu items).
    void PMN_TV_Mywork_EditClick();
    void PMN_TV_Teamwork_EditClick();

    // The picture index that shows a node's role.
    static int imageOf(workdesk::Icon icon);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void treeClick(QTreeWidget& tree, void (TFmRemindCRMWork::*command)());
    // Whether the user has a contact-records entry; says so when not.
    bool contactEntryHeld();
    // The record id of the grid's current row; 0 when there is none.
    qint64 currentContactId() const;
    // Opens the contact-records entry on a record (0: a new one), then reloads the grid.
    void openContact(qint64 recordId);
    bool build(workdesk::WorkTreeKind kind, QTreeWidget& tree, const QDate& day);
    void openNode(workdesk::WorkTreeKind kind, const QTreeWidgetItem* node);
    bool holds(int code) const;
    void openList(int code);
    void refuse();

    TDM& m_dm;
    bool m_shown = false;
};

// The window the opener "OpenWorkDesk" and the special list 4970 make.
QWidget* makeWorkDesk(TDM& dm, const ModuleContext& context);
