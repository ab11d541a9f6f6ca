// The list window as the host of its regions: one object for the left pane, the date bar, the heat
// panel, the owner strip, the search panel and the statistics face, one for the menus, the paging
// bar and the shortcut tree; both answer from the window. Used by the window's own files only.
#pragma once

#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

#include "busycursor.h"
#include "columnsettingspanel.h"
#include "listcategorypane.h"
#include "listdatebar.h"
#include "listgridmodel.h"
#include "listheat.h"
#include "listmenus.h"
#include "listownerstrip.h"
#include "listpagingbar.h"
#include "listsearchpanel.h"
#include "listshortcuts.h"
#include "liststatisticsface.h"
#include "query/tclientquery.h"
#include "tfmmyformmodal_f2.h"

class WindowHosts : public list::CategoryPaneHost,
                    public list::ListDateBarHost,
                    public list::ListHeatPanelHost,
                    public list::ListOwnerStripHost,
                    public list::ListSearchPanelHost,
                    public list::StatisticsFaceHost {
public:
    explicit WindowHosts(TFmMyFormModal_f2& window) : w(window) {}

    list::ListState& listState() override { return w.m_state; }
    QDate currentDay() const override { return w.today(); }

    // The category pane (listpanehost.cpp).
    QString grantedCategory() const override { return w.GrantedSortNo; }
    QString& topicColumn() override { return w.TopicField; }
    bool isRecordSource(QObject* source) const override;
    QList<qint64> selectedRecordIds() const override;
    bool mayMoveRecords() const override { return w.Rights[0].iEdit == 1; }
    void recordsMoved() override;
    void categoriesChanged() override { w.PrepareView(false); }
    bool statisticsTopicClick(QTreeWidgetItem& column) override;
    void loadTopicValue(const list::ListSelection& selection, const QString& value) override;
    void panePageChanged() override;

    // The date bar, the heat panel, the search panel and the owner strip (listwindowstate.cpp).
    void loadDateRange(const QDate& begin, const QDate& end) override;
    void relatedDatePeriod(const QString& caption) override;
    QString heatSelectionCaption() const override;
    void runSearch() override;
    void closeSearch() override;
    QString selectedCategoryCaption() const override;
    QString datePeriodCaption() const override;
    QString editCombinedCondition(QString& rows) override;
    std::optional<QStringList> lookupValues(int typeId) override;
    void showOwnerFilterButton(bool shown) override;
    void showOwnerPane() override;
    void ownerStripChanged() override;

    // The statistics face (liststatisticshost.cpp).
    QString moduleCaption() const override { return w.ModuleCaption; }
    QString windowCaption() const override { return w.windowTitle(); }
    int baseModuleCode() const override { return w.BaseModuleCode; }
    QString rightsString() const override { return w.RightsString; }
    QColor rowTint() const override { return w.RowTint; }
    std::optional<list::StatisticsSubject> statisticsSubject() override;
    bool statisticsMayLoad() override;
    list::ListStatementState statisticsListState() const override;
    TClientQuery& statisticsQuery() override;
    void statisticsLoaded(std::optional<int> rows) override;

private:
    TFmMyFormModal_f2& w;
};

class WindowRegionsHost : public list::ListMenusHost,
                          public list::ListPagingBarHost,
                          public list::ShortcutTreeHost {
public:
    explicit WindowRegionsHost(TFmMyFormModal_f2& window) : w(window) {}

    // The menus.

    const TUserPerformRecord& rights() const override { return w.Rights[0]; }
    QString rightsString() const override { return w.RightsString; }
    QString grantedCategory() const override { return w.GrantedSortNo; }
    QString selectList() const override { return w.SelectList; }
    QString idField() const override { return w.IdField.isEmpty() ? QStringLiteral("iID") : w.IdField; }
    list::ListViews views() const override {
        return {w.Nb_Main, w.DB_Main, w.m_grid, w.SG_Main, w.LV_Main, w.LV_MainIcons};
    }
    bool iconStyle() const override { return w.iconStyle(); }
    qint64 currentRecordId() const override { return w.CurrentRecordId(); }
    QString listStatement() const override {
        return w.Nb_Main->currentIndex() == 0 ? w.m_grid->statement() : w.ListQuery->SQL.Text();
    }
    QString selectedCategoryCaption() const override {
        QTreeWidgetItem* node = w.TV_Left->currentItem();
        return node ? node->text(0) : QString();
    }
    std::pair<QDate, QDate> pickedRange() const override {
        return {w.DateBar->DTP_beginCal->date(), w.DateBar->DTP_EndCal->date()};
    }
    void showView(int page) override { w.showView(page); }
    void refresh() override {
        w.PrepareView(true);
        w.RefreshList(0);
    }
    void reloadList() override { w.RefreshList(0); }
    void showDayView() override { w.showDayView(); }
    void toggleSearchPanel() override { w.toggleSearchPanel(); }
    void refreshCategories() override { w.PrepareView(false); }
    void refreshWarehouses() override { w.Pane->PMN_TV_Left_RefreshSortClick(); }
    void refreshRow(int kind, qint64 id, int row) override { w.RefreshRow(kind, id, row); }
    void showColumnEditor() override { w.ColumnSettings->MMN_T_SetClick(); }
    void saveColumnWidths() override { w.ColumnSettings->FmOrdixMainPMn_ListTitleSetSaveWidthSetClick(); }
    void showPrintSettings() override { w.ColumnSettings->MMN_PE_PrintSETClick(); }
    QString printCaption() const override { return w.ColumnSettings->Mm_PrSetCapt->text(); }
    list::ListPrintTexts preparePrint() override {
        list::ColumnSettingsPanel& settings = *w.ColumnSettings;
        if (!settings.isVisible()) settings.MMN_PE_PrintSETClick();
        w.Paging->hide();
        settings.PCtr_Set->setTabVisible(settings.PCtr_Set->indexOf(settings.TabS_Print), true);
        settings.PCtr_Set->setCurrentWidget(settings.TabS_Print);
        const QString before = w.SelectList;
        w.applyColumns();
        if (w.SelectList != before || w.m_grid->statement().isEmpty()) w.RefreshList(0);
        list::ListPrintTexts texts;
        texts.caption = settings.Mm_PrSetCapt->text();
        texts.captionAt = settings.printPosition(settings.RGp_PrSetTitle);
        texts.head = settings.Edt_PrintSet_PageHead->text();
        texts.headAt = settings.printPosition(settings.RGp_PrSetHead);
        texts.foot = settings.Edt_PrintSet_PageFoot->text();
        texts.footAt = settings.printPosition(settings.RGp_PrSetFoot);
        return texts;
    }
    QWidget* visibleChart() const override { return w.Statistics->VisibleChart(); }

    // The paging bar.
    list::ListState& listState() override { return w.m_state; }
    bool nodeMissing() const override { return w.m_state.searchMode == 0 && !w.TV_Left->currentItem(); }
    bool loadPage() override {
        const auto selection = w.currentSelection();
        if (!selection) return false;
        ui::BusyCursor busy;
        return w.loadSelection(*selection, w.m_state.dateColumn);
    }
    void setIconStyle(bool icons) override { w.setIconStyle(icons, true); }
    void hintsChanged() override { w.paintRows(); }
    void exportShown() override { w.Menus->ExportList(); }

    // The shortcut tree.
    QDate currentDay() const override { return w.today(); }
    void clearCategory() override { w.TV_Left->setCurrentItem(nullptr); }
    void loadSelection(const list::ListSelection& selection, const QString& dateColumn) override {
        w.loadSelection(selection, dateColumn);
    }
    void loadRange(const QDate& begin, const QDate& end) override {
        w.loadRange(begin, end, w.m_state.dateColumn);
    }
    void heatOff() override {
        w.Heat->Chb_ON_RDFX->setChecked(false);
        w.Chb_ON_RDFXClick();
    }
    void dateBarColumn(const QString& column) override {
        QComboBox* columns = w.DateBar->CBB_MyDateCust;
        const QSignalBlocker block(columns);
        const int item = column == u"DDATE" ? 0 : column == u"DRESERVE2" ? 2 : 1;
        if (item < columns->count()) columns->setCurrentIndex(item);
    }
    // The bar's day, week or month view.
    void dateBarView(int kind) override { w.DateBar->showView(10 * (kind + 1)); }
    void setPrintCaption(const QString& head) override {
        w.ColumnSettings->Mm_PrSetCapt->setText(w.printCaption(head));
    }

private:
    TFmMyFormModal_f2& w;
};
