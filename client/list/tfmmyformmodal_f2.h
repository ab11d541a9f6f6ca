// TFmMyFormModal_f2: the module list window every list module without a window of its own opens
// in. The module dispatcher makes one per opened module from its ModuleContext and puts it in a
// tab of the main window; the window takes its own tab with it when it goes.
//
// At show it loads the group's rights row for the module (entry 0 of Rights), the column set
// (withheld columns left out), picks the view stored for the user, builds the category tree under
// the granted category and makes the first load by module code. The three views show the same
// selection: the DB grid (page 0) every row through a model that reads pages as they are shown,
// the string grid (1) and the list view (2) one page at a time through the paging bar.
//
// A rights row that cannot be read leaves the window open but empty, with a message: loading the
// list without the group's granted category and own-records filter would show records the group
// may not see.
#pragma once

#include <QColor>
#include <QDate>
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
#include "listpaging.h"
#include "listrights.h"
#include "listsearchpanel.h"
#include "liststate.h"
#include "liststatement.h"
#include "liststatisticsface.h"
#include "registry/windowregistry.h"

class QAction;
class QCheckBox;
class QListWidget;
class QMenuBar;
class QTabBar;
class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QStatusBar;
class QTableView;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TClientQuery;
class TDM;

namespace list {
class ListGridModel;
class RelatedPanel;
class ColumnSettingsPanel;
class ColumnSettingsHost;
class RelatedPanelHost;
}  // namespace list

class TFmMyFormModal_f2 : public QWidget,
                          private list::CategoryPaneHost,
                          private list::ListDateBarHost,
                          private list::ListHeatPanelHost,
                          private list::ListOwnerStripHost,
                          private list::ListSearchPanelHost,
                          private list::StatisticsFaceHost {
    Q_OBJECT
    // The window's state; the regions' widgets show and edit it, the statements read only it.
    list::ListState m_state;

public:
    TFmMyFormModal_f2(TDM& dm, const ModuleContext& context, QWidget* parent = nullptr);
    ~TFmMyFormModal_f2() override;

    // Module context.
    QString ModuleCaption, UserName, SelectList, TableName, SortNoField, IdField, TopicField;
    int BaseModuleCode = 0, ModuleCode = 0, SortTypeId = 0, IconIndex = 0, FilterOrSqlMode = 0;
    // Inside another window (ModuleContext::hosted): no close button, no tab of its own.
    bool Hosted = false;

    // Rights.
    QList<TUserPerformRecord> Rights;
    QString RightsString;
    QString GrantedSortNo, GrantedSortName;
    bool RightsFailed = false;

    int PageSize() const { return m_state.paging.pageSize; }
    const list::ListPaging& paging() const { return m_state.paging; }
    int TitleSortFlag = 1;
    // Tint of alternate rows; white means none.
    QColor RowTint = QColor(0xE1, 0xF0, 0xFF);
    // The title row's colour of the DB grids (the list's and the related records'): the button face.
    QColor GridFixedColor = QColor(0xF0, 0xF0, 0xF0);
    // String-grid and list-view title sorting.
    bool SortAscending = true;
    int SortColumn = 0;
    // 1-based position of FPROCOUNT among the paged views' columns (SaleBill, StockIn, StockOut), -1 when
    // absent.
    int ProductCountColumn = -1;
    // The day the first loads and ranges count from; tests set it.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    // The window's regions.
    QToolButton *Tbtn_ViewLeftTree, *Tbtn_FilterbyUser, *TBtn_ReFresh, *TBtn_New, *TBtn_Edit, *TBtn_Delet,
        *TBtn_Search, *Tbtn_Calendar, *TBtn_Tools, *TBtn_Print, *TBtn_Export, *TBtn_Analysis,
        *TBtn_T_Cust_EmChange, *Tbtn_SetHouseware, *TBtn_T_SalesJudgeSendPro, *TBtn_Close;
    // The window's menus: the menu bar's "显示模式", "工具", "查找", "打印", "删除", "导Excel", the
    // list's popup and the category tree's popup. Items are found by name (action()).
    QMenuBar* MM_Main;
    QMenu *MMN_ViewMode, *MMN_Tools, *MMN_Search, *MMN_PrintExprt, *MMN_Delete, *MMN_Excel, *PMN_MainList,
        *PMN_TV_Left;
    QAction* action(const QString& name) const;
    // The left pane (listcategorypane.h); the trees' and the topic columns' pointers are its own.
    list::CategoryPane* Pane = nullptr;
    QWidget* Pnl_Left;
    QTreeWidget *TV_Left_Usally, *TV_Left, *LV_Left;
    // The owner strip and its user filter (listownerstrip.h), Pnl_LeftTop2.
    list::ListOwnerStrip* Owner = nullptr;
    // The search panel (listsearchpanel.h), Pnl_SearchList.
    list::ListSearchPanel* Search = nullptr;
    QWidget* Pnl_CenterTop;
    QToolButton *SBtn_PageListFirst, *SBtn_PageListPre, *SBtn_PageListNext, *SBtn_PageListEnd,
        *SBtn_PageListAll, *SBtn_LV_Icon;
    QCheckBox* CHB_ShowLVHit;
    // "导出Excel(当前列表中内容)": ExportList, never shown (the export menu carries it for users).
    QToolButton* SBtn_ExportListText;
    QLabel* Lbl_PageListCount;
    QStackedWidget* Nb_Main;
    QTableView* DB_Main;
    // The string grid, its leading FixedColumns frozen (frozencolumnsgrid.h).
    list::FrozenColumnsGrid* SG_Main;
    QTreeWidget* LV_Main;
    // The list view's icon style (company and contact lists): the page's items as large icons.
    QListWidget* LV_MainIcons;
    QStatusBar* SB_Main;
    QLabel* SB_Panels[6];
    QWidget* Pnl_CenterBottom;

    list::ListGridModel& gridModel() { return *m_grid; }
    // The id of the current record of the shown view, 0 when there is none: the current row of the
    // DB grid (page 0), the current row of the string grid (1), the selected item of the list view (2)
    // or of its icon style. Every record action and the related panel read the record this way.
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
    void pageButton(list::PagingButton button);
    void loadRange(const QDate& begin, const QDate& end, const QString& dateColumn);
    void buildUsualTree();
    void applyUsualNode(int code);
    // Places the paging bar's buttons from the middle of the bar (show and resize).
    void ArrangePagingBar();
    // The list view's hint for an item: each column's caption and text.
    QString ShowListTip(const QTreeWidgetItem& item) const;
    // The tint by its stored number ("0" none, "1" blue, "2" orange, "3" grey), stored when asked.
    void setRowTint(int tint, bool store);
    // The list view in icon style or report style; stored when asked.
    void setIconStyle(bool icons, bool store);
    bool iconStyle() const { return m_iconStyle; }
    // The day view: today's records by their date DDATE.
    void showDayView();
    // Shows or hides the search panel, as the tool button "查询" and "单一条件查询" do.
    void toggleSearchPanel();

    // The settings panel (columnsettingspanel.h, Pnl_Right).
    list::ColumnSettingsPanel* ColumnSettings = nullptr;
    // Fixed left columns of the string grid ("No" included), from SEdt_ContCols; kept per user and
    // base module.
    int FixedColumns = 1;
    // The date bar (listdatebar.h, Pnl_Tool_calendar) and the heat analysis (listheat.h, Pnl_CustAnasi).
    list::ListDateBar* DateBar = nullptr;
    list::ListHeatPanel* Heat = nullptr;

    // Search panel: the combined condition, the panel shown.
    void MMN_S_MultSearClick();
    // Date bar: opened from the tool bar, closed by its own button; the day view.
    void Tbtn_CalendarClick();
    void SpeedButton4Click();
    void Sbtn_WeekDayClick();
    // Heat analysis: the panel both ways (the modules with the trait), the day count, the switch.
    void MMN_T_RDFXClick();
    void CBB_DayCountChange();
    void Chb_ON_RDFXClick();

    // ---- Printing, export, tools menu and mail (listprint.cpp, listexport.cpp, listtools.cpp) ----
    // Prints the shown view: the grids through the preview, the statistics face its chart.
    void PrintList();
    // Exports the shown view to a workbook; the statistics face exports nothing here.
    void ExportList();
    void MMN_PE_Export_AllPageClick();
    void MMN_PE_Export_NowPageClick();
    void MMN_PE_Export_AllLinkManClick();
    // The DB view's records into a new workbook, read a page at a time; true when written.
    bool ExportDbGridToExcel(const QString& proposal);
    // Envelope texts into the print window: mode 1 the companies of the list, or on SaleBill the
    // gross-margin recalculation that shares the entry.
    void OtherToolCommand(int mode);
    void PrintSaleBillEnvelopes();
    void RecalculateGrossMargin();
    // The mail address of a record (mode 1), or the mail to it opened (mode 0); empty on failure.
    QString ReadRecordMail(qint64 id, const QString& table, int mode);
    void PMN_MainList_ExtraTl1Click();
    void PMN_T_Cust_EmChangeClick();
    void PMN_T_Product_transferClick();
    void PMN_T_ProExpOrInportStatClick();
    void Tbtn_SetHousewareClick();
    // The statistics face is the page 3 of Nb_Main.
    static constexpr int StatisticsPage = 3;
    // Re-reads one row after the product transfer (kind 1 the string grid's row, 2 the list view's
    // item of the id) through RefreshRow, or through rowRefresher when a test sets it.
    std::function<void(int kind, qint64 id, int row)> rowRefresher;
    void refreshEditedRow(int kind, qint64 id, int row);
    // ---- Statistics face (liststatisticsface.h), the face's switch and "返回列表" ----
    list::StatisticsFace* Statistics = nullptr;
    // The face: tab 0 the list, tab 1 the statistics (page 3 of Nb_Main).
    QTabBar* TabC_ListOrChart = nullptr;
    QWidget* Pnl_Analysis_backlist = nullptr;
    QToolButton* Sbtn_AnalysisTolist = nullptr;
    bool ChartFaceShown() const;
    // The statistics again after a record changed, when the face is shown.
    void ReloadChart();
    void TabC_ListOrChartChange(int face);
    void Sbtn_AnalysisTolistClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void bindState();
    QWidget* buildColumnSettings(QWidget* parent);
    QString fixedColumnsKey() const;
    std::unique_ptr<list::ColumnSettingsHost> m_columnSettingsHost;
    void buildMenus();
    // The menu and tool items of the opened module (show).
    void ApplyModuleMenus();
    void paintRows();
    void fillIcons();
    void sortGrid(int column);
    void FormShow();
    void loadSelection(const list::ListSelection& selection, const QString& dateColumn);
    std::optional<list::ListSelection> currentSelection();
    list::ListSource statementSource() const;
    // The statement state of the current state ranging over dateColumn, with the selected node's
    // code for the related category.
    list::ListStatementState statementState(const QString& dateColumn) const;
    void fillPage(const Dataset& rows);
    bool negativeCount(const QString& field, const QVariant& value) const;
    void applyColumns();
    void notBuilt();
    QString printCaption(const QString& head) const;

    // The category pane's host (listpanehost.cpp), the date bar and the heat analysis.
    QString grantedCategory() const override { return GrantedSortNo; }
    QString& topicColumn() override { return TopicField; }
    bool isRecordSource(QObject* source) const override;
    QList<qint64> selectedRecordIds() const override;
    bool mayMoveRecords() const override { return Rights[0].iEdit == 1; }
    void recordsMoved() override;
    void categoriesChanged() override { PrepareView(false); }
    bool statisticsTopicClick(QTreeWidgetItem& column) override;
    void loadTopicValue(const list::ListSelection& selection, const QString& value) override;
    void panePageChanged() override;
    void buildPane();
    void buildDateBar(QWidget* centre);
    void buildHeatPanel(QWidget* centre);
    // The regions' host (listwindowstate.cpp).
    list::ListState& listState() override { return m_state; }
    QDate currentDay() const override { return today(); }
    void loadDateRange(const QDate& begin, const QDate& end) override;
    void relatedDatePeriod(const QString& caption) override;
    QString heatSelectionCaption() const override;
    void runSearch() override;
    void closeSearch() override;
    QString selectedCategoryCaption() const override;
    QString datePeriodCaption() const override;
    QString editCombinedCondition(QString& rows) override;
    std::optional<QStringList> lookupValues(int typeId) override;
    void paneAtShow();
    void showOwnerFilterButton(bool shown) override;
    void showOwnerPane() override;
    void ownerStripChanged() override { ArrangePagingBar(); }
    // Printing, export, tools menu and mail: the entries wired in place of the notice.
    void wireListPrint();
    // The ids and captions of the selected list-view items (several, or the one), else empty.
    QList<std::pair<qint64, QString>> selectedRecords() const;
    bool mayEditBatch(const char* kind);

    TDM& m_dm;
    // What the registry knows of the module codes (moduletraits.h).
    const ModuleTraits& traits() const;
    std::unique_ptr<TClientQuery> ListQuery, RightsQuery;
    list::ListGridModel* m_grid = nullptr;
    QList<list::ColumnRow> m_columns;
    bool m_shown = false;
    bool m_iconStyle = false;
    int m_wheelRest = 0;
    int m_loads = 0;

    // Statistics face.
    void buildChartFace();
    void chartAtShow();
    void chartTopicClick(QTreeWidgetItem& item);
    QString moduleCaption() const override { return ModuleCaption; }
    QString windowCaption() const override { return windowTitle(); }
    int baseModuleCode() const override { return BaseModuleCode; }
    QString rightsString() const override { return RightsString; }
    QColor rowTint() const override { return RowTint; }
    std::optional<list::StatisticsSubject> statisticsSubject() override;
    bool statisticsMayLoad() override;
    list::ListStatementState statisticsListState() const override;
    TClientQuery& statisticsQuery() override;
    void statisticsLoaded(std::optional<int> rows) override;
    bool m_bottomWasVisible = false;

public:
    // ---- Related-records panel (listrelatedpanel.h, Pnl_CenterBottom) under the list ----
    list::RelatedPanel* Related = nullptr;
    QSplitter* Splitter_CenterBottom = nullptr;

private:
    void buildRelatedPanel();
    std::unique_ptr<list::RelatedPanelHost> m_relatedHost;

public:
    // ---- Record actions: new, edit and delete (listactions.cpp) ----
    // New: the module's editor for a new record, then today's records when it saved.
    void TBtn_NewClick();
    // Edit: the current record's editor, then the edited row refreshed by view.
    void TBtn_EditClick();
    // Delete from the list: the warnings, the rights, then one batch per record (recorddelete.h).
    void DeleteSelected(bool ask);
    bool DeleteRecord(const QString& table, const QString& key, qint64 id);
    // Re-reads one record into its row: kind 1 the string grid's row, kind 2 the list view's item of
    // that id.
    void RefreshRow(int kind, qint64 id, int row);
    // The category editors get: the selected node's "code|name", empty without one.
    QString editorCategory() const;
    // The pause of a delete ("删除中……"); tests put their own.
    std::function<void()> showDeletePause;

private:
    void wireRecordActions();
    int openEditor(qint64 id);
};

namespace list {
// Offers the list window for every list module.
void registerWindows(WindowRegistry& registry);
}  // namespace list
