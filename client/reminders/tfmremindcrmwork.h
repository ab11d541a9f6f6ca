// TFmRemindCRMWork, the work desk "我的工作台" (module 4970): so far its two reminder trees,
// TV_MyWork (the login user's own work) and TV_TeamWork (the team's), with the pop-up menu PmN_TV
// both share, the builders that fill them for a day and the commands that open what a node stands
// for. The trees hold what workdesktrees.h builds: each item keeps its node's integer under
// Qt::UserRole and its picture's role under IconRole; groups come expanded, sections collapsed.
//
// A build runs on the user-interface thread, one section after the other; a failing section shows
// its error text ("错误") and leaves the tree as far as it got. Opening a node blocks while the
// record form or tool window it opens is shown; the trees are not rebuilt afterwards.
#pragma once

#include <QDate>
#include <QWidget>

#include "workdesktrees.h"

class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;

class TFmRemindCRMWork : public QWidget {
public:
    static constexpr int DataRole = 0x0100;      // Qt::UserRole: the node's integer
    static constexpr int IconRole = 0x0100 + 3;  // the workdesk::Icon of the node, as an int

    explicit TFmRemindCRMWork(TDM& dm, QWidget* parent = nullptr);
    ~TFmRemindCRMWork() override;

    QTreeWidget* TV_MyWork = nullptr;
    QTreeWidget* TV_TeamWork = nullptr;
    QMenu* PmN_TV = nullptr;
    QAction* PMN_TV_Mywork_Edit = nullptr;
    QAction* PMN_TV_Teamwork_Edit = nullptr;

    // The rights string of the contact persons (module 6067), read with every build of the own
    // tree; the birthday contacts open with it.
    QString ContactRights;

    // Empty the tree and fill it for the day. False when a section failed (its message shown).
    bool BuildMyWorkTree(QTreeWidget& tree, const QDate& day);
    bool BuildTeamWorkTree(QTreeWidget& tree, const QDate& day);

    // Open what the selected node of the tree stands for (the two menu items).
    void PMN_TV_Mywork_EditClick();
    void PMN_TV_Teamwork_EditClick();

    // The picture index that shows a node's role.
    static int imageOf(workdesk::Icon icon);

private:
    bool build(workdesk::WorkTreeKind kind, QTreeWidget& tree, const QDate& day);
    void openNode(workdesk::WorkTreeKind kind, const QTreeWidgetItem* node);
    bool holds(int code) const;
    void openList(int code);
    void refuse();

    TDM& m_dm;
};
