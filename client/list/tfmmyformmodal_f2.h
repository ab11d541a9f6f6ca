// TFmMyFormModal_f2: the module list window every list module without a window of its own opens
// in, made by the module dispatcher from a ModuleContext in a tab it takes with it when it goes. It
// coordinates its regions over one ListState: at show the rights row (entry 0 of Rights), the column
// set, the stored view, the category tree and the first load by module code. The DB grid (page 0)
// reads pages as they are shown; the string grid (1) and the list view (2) one page at a time.
// A rights row that cannot be read leaves the window open but empty, with a message: loading the
// list without the group's granted category and own-records filter would show records it may not see.
#pragma once

#include <QColor>
#include <QDate>
#include <QPalette>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "columnset.h"
#include "dataset.h"
#include "frozencolumnsgrid.h"
#include "listcategorypane.h"
#include "listdatebar.h"
#include "listheat.h"
#include "listownerstrip.h"
#include "listrights.h"
#include "listsearchpanel.h"
#include "liststate.h"
#include "liststatisticsface.h"
#include "registry/windowregistry.h"

class DatasetCells;
class QAction;
class QListWidget;
class QTabBar;
class QLabel;
class QSplitter;
class QStackedWidget;
class QStatusBar;
class QTableView;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TClientQuery;
class TDM;
class WindowHosts;
class WindowRegionsHost;

namespace list {
class ColumnSettingsHost;
class ColumnSettingsPanel;
class ListGridModel;
class ListMenus;
class ListPagingBar;
class RelatedPanel;
class RelatedPanelHost;
class ShortcutTree;
}  // namespace list

class TFmMyFormModal_f2 : public QWidget {
    Q_OBJECT
    // The window as the host of its regions (listwindowhosts.h, listregionhosts.cpp).
    friend class WindowHosts;
    friend class WindowRegionsHost;

public:
    TFmMyFormModal_f2(TDM& dm, const ModuleContext& context, QWidget* parent = nullptr);
    ~TFmMyFormModal_f2() override;

    // Module context; Hosted: inside another window (no close button, no tab of its own).
    QString ModuleCaption, UserName, SelectList, TableName, SortNoField, IdField, TopicField;
    int BaseModuleCode = 0, ModuleCode = 0, SortTypeId = 0, IconIndex = 0, FilterOrSqlMode = 0;
    bool Hosted = false;
    // Rights: entry 0 the module's row.
    QList<TUserPerformRecord> Rights;
    QString RightsString, GrantedSortNo, GrantedSortName;
    bool RightsFailed = false;

    int PageSize() const { return m_state.paging.pageSize; }
    const list::ListPaging& paging() const { return m_state.paging; }
    int TitleSortFlag = 1;
    // Tint of alternate rows (white: none); the DB grids' title row colour (the button face).
    QColor RowTint = QColor(0xE1, 0xF0, 0xFF), GridFixedColor = QColor(0xF0, 0xF0, 0xF0);
    // String-grid and list-view title sorting.
    bool SortAscending = true;
    int SortColumn = 0;
    // 1-based position of FPROCOUNT among the paged views' columns (sale bills, stock vouchers) or -1.
    int ProductCountColumn = -1;
    // The day the first loads and ranges count from; tests set it.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    // The window's regions, each on a host of its own; the pointers of their widgets the window uses.
    // The menus and the tool bar (listmenus.h); an entry of the menus by its name.
    list::ListMenus* Menus = nullptr;
    QToolButton *Tbtn_ViewLeftTree, *Tbtn_FilterbyUser, *TBtn_ReFresh, *TBtn_New, *TBtn_Edit, *TBtn_Delet,
        *TBtn_Search, *Tbtn_Calendar, *TBtn_Tools, *TBtn_Print, *TBtn_Export, *TBtn_Analysis,
        *TBtn_T_Cust_EmChange, *Tbtn_SetHouseware, *TBtn_T_SalesJudgeSendPro, *TBtn_Close;
    QAction* action(const QString& name) const;
    // The left pane (listcategorypane.h) with the shortcut tree (listshortcuts.h) and the owner strip
    // (listownerstrip.h); the search panel (listsearchpanel.h); the paging bar (listpagingbar.h).
    list::CategoryPane* Pane = nullptr;
    QWidget* Pnl_Left;
    QTreeWidget *TV_Left_Usally, *TV_Left, *LV_Left;
    list::ShortcutTree* Shortcuts = nullptr;
    list::ListOwnerStrip* Owner = nullptr;
    list::ListSearchPanel* Search = nullptr;
    list::ListPagingBar* Paging = nullptr;
    QStackedWidget* Nb_Main;
    QTableView* DB_Main;
    // The string grid, its leading FixedColumns frozen (frozencolumnsgrid.h).
    list::FrozenColumnsGrid* SG_Main;
    QTreeWidget* LV_Main;
    // The list view's icon style (company and contact lists): the page's items as large icons.
    QListWidget* LV_MainIcons;
    QStatusBar* SB_Main;
    QLabel* SB_Panels[6];
    // Over the views while they show the rows of an earlier load, a refresh having failed.
    QLabel* Lbl_NotRefreshed;
    // The settings panel (columnsettingspanel.h, Pnl_Right); fixed left columns of the string grid
    // ("No" included), from SEdt_ContCols, kept per user and base module.
    list::ColumnSettingsPanel* ColumnSettings = nullptr;
    int FixedColumns = 1;
    // The date bar (listdatebar.h, Pnl_Tool_calendar) and the heat analysis (listheat.h, Pnl_CustAnasi).
    list::ListDateBar* DateBar = nullptr;
    list::ListHeatPanel* Heat = nullptr;
    // The statistics face (liststatisticsface.h, page 3 of Nb_Main); its switch (tab 0 the list, tab 1
    // the face) and "返回列表".
    list::StatisticsFace* Statistics = nullptr;
    QTabBar* TabC_ListOrChart = nullptr;
    QWidget* Pnl_Analysis_backlist = nullptr;
    QToolButton* Sbtn_AnalysisTolist = nullptr;
    // The related-records panel (listrelatedpanel.h) under the list.
    list::RelatedPanel* Related = nullptr;
    QWidget* Pnl_CenterBottom;
    QSplitter* Splitter_CenterBottom = nullptr;

    list::ListGridModel& gridModel() { return *m_grid; }
    // The id of the current record of the shown view (0: none): the current row of a grid, the
    // selected item of the list view or its icons. Every record action and the related panel use it.
    qint64 CurrentRecordId() const;
    const list::ListState& state() const { return m_state; }
    // Search mode of the last selection: 0 node, 1 search, 2 status or topic, 3 date range.
    int searchMode() const { return m_state.searchMode; }
    // Loads run so far (one per selection, page or reload).
    int loads() const { return m_loads; }
    QDate rangeBegin() const { return m_state.rangeBegin; }
    QDate rangeEnd() const { return m_state.rangeEnd; }

    // The window's operations.
    bool LoadRights(int code);
    bool LoadColumnSet();
    void PrepareView(bool keepTree);
    void ReloadList();
    void RefreshList(int mode);
    void LoadByCategory();
    void showView(int page, bool store = true);
    void loadRange(const QDate& begin, const QDate& end, const QString& dateColumn);
    // The list view's hint for an item (each column's caption and text); the tint by its stored number
    // ("0" none, "1" blue, "2" orange, "3" grey) and the icon style, stored when asked; the day view
    // (today's records by DDATE); the search panel shown or hidden ("查询", "单一条件查询").
    QString ShowListTip(const QTreeWidgetItem& item) const;
    void setRowTint(int tint, bool store);
    void setIconStyle(bool icons, bool store);
    bool iconStyle() const { return m_iconStyle; }
    void showDayView();
    void toggleSearchPanel();
    // The search panel's combined condition; the date bar opened and closed, its day view; the heat
    // analysis both ways (the modules with the trait), its day count and switch.
    void MMN_S_MultSearClick();
    void Tbtn_CalendarClick();
    void SpeedButton4Click();
    void Sbtn_WeekDayClick();
    void MMN_T_RDFXClick();
    void CBB_DayCountChange();
    void Chb_ON_RDFXClick();
    // The statistics face shown; the statistics again after a record changed, when it is shown.
    bool ChartFaceShown() const;
    void ReloadChart();
    void TabC_ListOrChartChange(int face);
    void Sbtn_AnalysisTolistClick();

    // Record actions (listactions.cpp): new and edit through the module's editor, then today's records
    // or the edited row; delete with the warnings and rights, one batch per record (recorddelete.h);
    // one record re-read into its row (kind 1 the string grid's, 2 the list view's item of the id);
    // the selected node's "code|name" for the editors; the pause of a delete (tests put their own).
    void TBtn_NewClick();
    void TBtn_EditClick();
    void DeleteSelected(bool ask);
    bool DeleteRecord(const QString& table, const QString& key, qint64 id);
    void RefreshRow(int kind, qint64 id, int row);
    QString editorCategory() const;
    std::function<void()> showDeletePause;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab go round the window in reading order (ui::readingOrder): the buttons, the
    // tree, the list and the bars below it, the list left by one press, not cell by cell.
    bool focusNextPrevChild(bool next) override;

private:
    // The window's state; the regions' widgets show and edit it, the statements read only it.
    list::ListState m_state;
    TDM& m_dm;
    std::unique_ptr<TClientQuery> ListQuery, RightsQuery;
    list::ListGridModel* m_grid = nullptr;
    QList<list::ColumnRow> m_columns;
    bool m_shown = false, m_iconStyle = false, m_bottomWasVisible = false;
    int m_wheelRest = 0, m_loads = 0;
    // The views' palettes before a failed refresh greyed them; empty while they show current rows.
    QList<QPalette> m_currentPalettes;

    // The views (bits 0 to 2) whose figure, date and number columns were widened to their values.
    int m_fittedViews = 0;
    std::unique_ptr<WindowHosts> m_hosts;
    std::unique_ptr<list::ColumnSettingsHost> m_columnSettingsHost;
    std::unique_ptr<WindowRegionsHost> m_regionsHost;
    std::unique_ptr<list::RelatedPanelHost> m_relatedHost;

    const ModuleTraits& traits() const;
    // The regions built and placed.
    void buildWindow();
    void bindState();
    QWidget* buildColumnSettings(QWidget* parent);
    QString fixedColumnsKey() const;
    void buildMenus(QWidget* parent);
    void buildPagingBar(QWidget* parent);
    QTreeWidget* buildShortcuts();
    void buildPane();
    void buildDateBar(QWidget* centre);
    void buildHeatPanel(QWidget* centre);
    void buildChartFace();
    void buildRelatedPanel();
    void wireRecordActions();
    // At show.
    void FormShow();
    void paneAtShow();
    void chartAtShow();
    // The loads and the views.
    // Whether the rows of the selection are shown (false: nothing loaded, or the load failed).
    bool loadSelection(const list::ListSelection& selection, const QString& dateColumn);
    std::optional<list::ListSelection> currentSelection();
    list::ListSource statementSource() const;
    // The statement state ranging over dateColumn, with the selected node's code for the related one.
    list::ListStatementState statementState(const QString& dateColumn) const;
    void fillPage(const DatasetCells& rows);
    // After `removed` rows were deleted from the list view without a reload: the count and the
    // paging labels of the selection as it now stands.
    void showCountAfterDelete(int removed);
    // After each load: rows a failed refresh left in the views are greyed, and a line over them and
    // the status bar say they were not refreshed ("列表未刷新").
    void showRowsCurrent(bool current);
    void fitContentColumns(bool hasRows);
    bool negativeCount(const QString& field, const QVariant& value) const;
    void applyColumns();
    void paintRows();
    void fillIcons();
    void sortGrid(int column);
    QString printCaption(const QString& head) const;
    void chartTopicClick(QTreeWidgetItem& item);
    int openEditor(qint64 id);
};

namespace list {
// Offers the list window for every list module.
void registerWindows(WindowRegistry& registry);
}  // namespace list
