// The list window's menus and tool bar (ListMenus, above the list): the menu bar ("显示模式", "工具",
// "查找", "打印", "删除", "导Excel"), the tool buttons, the list's and the category tree's popups;
// which entries a module offers (by the module traits, at show), and the entries carried out here:
// printing, exports, the tools menu's windows, envelopes, the gross-margin recalculation, the
// product transfer, the warehouse categories and the mail to the selected records.
//
// Entries of windows not built yet show the dispatcher's notice; the window hands the entries it
// carries out itself to their receivers with own(). The views, the loads, the column settings and
// the category tree are the host's: the region reads no other region's widgets.
#pragma once

#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>

#include "listrights.h"

class QAction;
class QListWidget;
class QMenu;
class QMenuBar;
class QStackedWidget;
class QTableView;
class QToolButton;
class QTreeWidget;
class TDM;
class ModuleTraits;

namespace list {

class FrozenColumnsGrid;
class ListGridModel;

// The module the menus serve; fixed for the window's life.
struct ListMenusModule {
    int moduleCode = 0, baseCode = 0, sortTypeId = 0;
    QString caption, table;
    // Inside another window: no close button.
    bool hosted = false;
};

// The host's views: page 0 the DB grid, 1 the string grid, 2 the list view (or its icons), 3 the
// statistics face.
struct ListViews {
    QStackedWidget* pages = nullptr;
    QTableView* grid = nullptr;
    ListGridModel* model = nullptr;
    FrozenColumnsGrid* strings = nullptr;
    QTreeWidget* items = nullptr;
    QListWidget* icons = nullptr;
};

// The print settings' texts and their places (0 left, 1 centre, 2 right) for the DB grid's print.
struct ListPrintTexts {
    QString caption, head, foot;
    int captionAt = 1, headAt = 1, footAt = 1;
};

// What the menus need of their window.
class ListMenusHost {
public:
    virtual ~ListMenusHost() = default;
    // The group's rights row for the module (entry 0), its rights string and granted category.
    virtual const TUserPerformRecord& rights() const = 0;
    virtual QString rightsString() const = 0;
    virtual QString grantedCategory() const = 0;
    virtual QString selectList() const = 0;
    // The key column of the module's table ("iID" when the catalogue names none).
    virtual QString idField() const = 0;
    virtual ListViews views() const = 0;
    virtual bool iconStyle() const = 0;
    virtual qint64 currentRecordId() const = 0;
    // The statement of the list as it stands: the DB grid's, or the paged views' last one.
    virtual QString listStatement() const = 0;
    // The caption of the selected category node, empty without one.
    virtual QString selectedCategoryCaption() const = 0;
    // The date bar's pickers.
    virtual std::pair<QDate, QDate> pickedRange() const = 0;
    virtual void showView(int page) = 0;
    // "刷新": the columns and the list again.
    virtual void refresh() = 0;
    virtual void reloadList() = 0;
    virtual void showDayView() = 0;
    virtual void toggleSearchPanel() = 0;
    // The category tree built again; the warehouse categories shown again.
    virtual void refreshCategories() = 0;
    virtual void refreshWarehouses() = 0;
    // Re-reads one record into its row (kind 1 the string grid's row, 2 the list view's item).
    virtual void refreshRow(int kind, qint64 id, int row) = 0;
    // The column settings: the column editor, the widths saved, the print settings page.
    virtual void showColumnEditor() = 0;
    virtual void saveColumnWidths() = 0;
    virtual void showPrintSettings() = 0;
    // The print caption of the settings ("制表人" and date included).
    virtual QString printCaption() const = 0;
    // The DB grid's print: the settings page shown beside the list, the columns applied (and the
    // list read again when they changed); then the settings' texts.
    virtual ListPrintTexts preparePrint() = 0;
    // The statistics face's chart shown, or nullptr.
    virtual QWidget* visibleChart() const = 0;
};

class ListMenus : public QWidget {
    Q_OBJECT
public:
    ListMenus(TDM& dm, ListMenusHost& host, const ListMenusModule& module, QWidget* parent);

    // An entry of the menus by its name, or nullptr.
    QAction* action(const QString& name) const;
    // Hands an entry or a tool button to another receiver: its notice (or its handler here) goes.
    void own(const char* name, QObject* context, std::function<void()> handler);
    void own(QToolButton* button, QObject* context, std::function<void()> handler);
    // At show: the entries and tool items of the opened module; "新增" named newCaption when given.
    void atShow(const QString& newCaption);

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
    // Re-reads one row after the product transfer through the host, or through rowRefresher when a
    // test sets it.
    std::function<void(int kind, qint64 id, int row)> rowRefresher;

    QMenuBar* MM_Main;
    QMenu *MMN_ViewMode, *MMN_Tools, *MMN_Search, *MMN_PrintExprt, *MMN_Delete, *MMN_Excel, *PMN_MainList,
        *PMN_TV_Left;
    QToolButton *Tbtn_ViewLeftTree, *Tbtn_FilterbyUser, *TBtn_ReFresh, *TBtn_New, *TBtn_Edit, *TBtn_Delet,
        *TBtn_Search, *Tbtn_Calendar, *TBtn_Tools, *TBtn_Print, *TBtn_Export, *TBtn_Analysis,
        *TBtn_T_Cust_EmChange, *Tbtn_SetHouseware, *TBtn_T_SalesJudgeSendPro, *TBtn_Close;
    // Hidden; prints the list as "打印(可另存Excel)" does.
    QToolButton* SBtn_PrintList;

private:
    void buildToolBar();
    void buildMenus();
    void wireEntries();
    void notBuilt();
    bool mayEditBatch(const char* kind);
    // The ids and captions of the selected list-view items (several, or the one), else empty.
    QList<std::pair<qint64, QString>> selectedRecords() const;
    const ModuleTraits& traits() const;

    TDM& m_dm;
    ListMenusHost& m_host;
    ListMenusModule m_module;
};

}  // namespace list
