// The list window's regions built on their hosts (listwindowhosts.h): the menus and tool bar, the
// paging bar and the shortcut tree, with the pointers of their widgets the window keeps.
#include "listwindowhosts.h"

#include <QAction>
#include <QMenu>

QAction* TFmMyFormModal_f2::action(const QString& name) const {
    // Any region's entry: the menus', the settings panel's, the related panel's.
    return findChild<QAction*>(name);
}

void TFmMyFormModal_f2::buildMenus(QWidget* parent) {
    Menus = new list::ListMenus(m_dm, *m_regionsHost,
                                {ModuleCode, BaseModuleCode, SortTypeId, ModuleCaption, TableName, Hosted},
                                parent);
    Tbtn_ViewLeftTree = Menus->Tbtn_ViewLeftTree;
    Tbtn_FilterbyUser = Menus->Tbtn_FilterbyUser;
    TBtn_ReFresh = Menus->TBtn_ReFresh;
    TBtn_New = Menus->TBtn_New;
    TBtn_Edit = Menus->TBtn_Edit;
    TBtn_Delet = Menus->TBtn_Delet;
    TBtn_Search = Menus->TBtn_Search;
    Tbtn_Calendar = Menus->Tbtn_Calendar;
    TBtn_Tools = Menus->TBtn_Tools;
    TBtn_Print = Menus->TBtn_Print;
    TBtn_Export = Menus->TBtn_Export;
    TBtn_Analysis = Menus->TBtn_Analysis;
    TBtn_T_Cust_EmChange = Menus->TBtn_T_Cust_EmChange;
    Tbtn_SetHouseware = Menus->Tbtn_SetHouseware;
    TBtn_T_SalesJudgeSendPro = Menus->TBtn_T_SalesJudgeSendPro;
    TBtn_Close = Menus->TBtn_Close;
}

void TFmMyFormModal_f2::buildPagingBar(QWidget* parent) {
    Paging = new list::ListPagingBar(m_dm, *m_regionsHost, parent);
}

void WindowHosts::ownerStripChanged() {
    w.Paging->arrange();
}

QTreeWidget* TFmMyFormModal_f2::buildShortcuts() {
    Shortcuts = new list::ShortcutTree(traits(), ModuleCode, ModuleCaption, *m_regionsHost);
    return Shortcuts;
}
