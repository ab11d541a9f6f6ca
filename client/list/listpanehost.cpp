// The list window as the host of its left pane (listcategorypane.h): placing it beside the list,
// its menus, the rows a drop moves, the loads of a topic value and the reloads after a move.
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "busycursor.h"
#include "columnsettingspanel.h"
#include "dm/texthelpers.h"
#include "listmenus.h"
#include "listwindowhosts.h"

void TFmMyFormModal_f2::buildPane() {
    Pane->paintSplitterGrip();
    // Rows of the list view dragged onto a category node move there.
    LV_Main->setDragEnabled(true);
    LV_Main->setDragDropMode(QAbstractItemView::DragOnly);

    // The category menus, the search panel's combined condition and the user filter's button.
    list::CategoryPane* pane = Pane;
    Menus->own("PMN_TV_Left_SetSort", pane, [pane] { pane->PMN_TV_Left_SetSortClick(); });
    Menus->own("MMN_T_SetTV_Left_SetSort", pane, [pane] { pane->PMN_TV_Left_SetSortClick(); });
    Menus->own("PMN_TV_Left_RefreshSort", pane, [pane] { pane->PMN_TV_Left_RefreshSortClick(); });
    Menus->own("PMN_TV_Left_ChangeSort", pane, [pane] { pane->PMN_TV_Left_ChangeSortClick(); });
    Menus->own("MMN_S_MultSear", this, [this] { MMN_S_MultSearClick(); });
    connect(Tbtn_FilterbyUser, &QToolButton::clicked, Owner, &list::ListOwnerStrip::Tbtn_FilterbyUserClick);

    buildDateBar(Nb_Main->parentWidget());
    buildHeatPanel(Nb_Main->parentWidget());
}

void TFmMyFormModal_f2::paneAtShow() {
    Pane->atShow();
    // The heat analysis of the customer and dealer lists.
    QAction* heat = action(QStringLiteral("MMN_T_RDFX"));
    const bool heatOffered = traits().has(ModuleCode, trait::HeatAnalysis);
    heat->setVisible(heatOffered);
    Menus->own("MMN_T_RDFX", this, [this] { MMN_T_RDFXClick(); });
    if (heatOffered) {
        heat->setText(u8("单位[热度]分析(决策支持)"));
        Heat->DTP_dDate->setDate(today().addDays(-Heat->CBB_DayCount->currentText().toInt()));
    }
    Heat->hide();
}

bool WindowHosts::isRecordSource(QObject* source) const {
    return source == w.LV_Main;
}

QList<qint64> WindowHosts::selectedRecordIds() const {
    QList<QTreeWidgetItem*> rows = w.LV_Main->selectedItems();
    std::sort(rows.begin(), rows.end(), [this](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return w.LV_Main->indexOfTopLevelItem(a) < w.LV_Main->indexOfTopLevelItem(b);
    });
    QList<qint64> ids;
    for (QTreeWidgetItem* row : rows) ids << row->data(0, Qt::UserRole).toLongLong();
    return ids;
}

void WindowHosts::recordsMoved() {
    w.PrepareView(true);
    w.RefreshList(0);
}

bool WindowHosts::statisticsTopicClick(QTreeWidgetItem& column) {
    if (!w.ChartFaceShown()) return false;
    w.chartTopicClick(column);
    return true;
}

void WindowHosts::loadTopicValue(const list::ListSelection& selection, const QString& value) {
    {
        ui::BusyCursor busy;
        w.loadSelection(selection, QStringLiteral("DDATE"));
    }
    w.ColumnSettings->Mm_PrSetCapt->setText(w.printCaption(w.ModuleCaption + u'[' + value + u8("]\r")));
}

void WindowHosts::panePageChanged() {
    w.Search->ChB_RelDateSearch->setChecked(false);
    w.Search->ChB_RelDateSearchClick();
    w.Search->showRelatedDateSwitch();
}
