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
#include "tfmmyformmodal_f2.h"

void TFmMyFormModal_f2::buildPane() {
    Pane->paintSplitterGrip();
    // Rows of the list view dragged onto a category node move there.
    LV_Main->setDragEnabled(true);
    LV_Main->setDragDropMode(QAbstractItemView::DragOnly);

    // The category menus, the search panel's combined condition and the user filter's button.
    const auto own = [this](const char* name, auto* receiver, auto handler) {
        QAction* a = action(QLatin1StringView(name));
        a->disconnect(this);
        connect(a, &QAction::triggered, receiver, handler);
    };
    own("PMN_TV_Left_SetSort", Pane, &list::CategoryPane::PMN_TV_Left_SetSortClick);
    own("MMN_T_SetTV_Left_SetSort", Pane, &list::CategoryPane::PMN_TV_Left_SetSortClick);
    own("PMN_TV_Left_RefreshSort", Pane, &list::CategoryPane::PMN_TV_Left_RefreshSortClick);
    own("PMN_TV_Left_ChangeSort", Pane, &list::CategoryPane::PMN_TV_Left_ChangeSortClick);
    own("MMN_S_MultSear", this, &TFmMyFormModal_f2::MMN_S_MultSearClick);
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
    heat->disconnect(this);
    connect(heat, &QAction::triggered, this, &TFmMyFormModal_f2::MMN_T_RDFXClick);
    if (heatOffered) {
        heat->setText(u8("单位[热度]分析(决策支持)"));
        Heat->DTP_dDate->setDate(today().addDays(-Heat->CBB_DayCount->currentText().toInt()));
    }
    Heat->hide();
}

bool TFmMyFormModal_f2::isRecordSource(QObject* source) const {
    return source == LV_Main;
}

QList<qint64> TFmMyFormModal_f2::selectedRecordIds() const {
    QList<QTreeWidgetItem*> rows = LV_Main->selectedItems();
    std::sort(rows.begin(), rows.end(), [this](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return LV_Main->indexOfTopLevelItem(a) < LV_Main->indexOfTopLevelItem(b);
    });
    QList<qint64> ids;
    for (QTreeWidgetItem* row : rows) ids << row->data(0, Qt::UserRole).toLongLong();
    return ids;
}

void TFmMyFormModal_f2::recordsMoved() {
    PrepareView(true);
    RefreshList(0);
}

bool TFmMyFormModal_f2::statisticsTopicClick(QTreeWidgetItem& column) {
    if (!ChartFaceShown()) return false;
    chartTopicClick(column);
    return true;
}

void TFmMyFormModal_f2::loadTopicValue(const list::ListSelection& selection, const QString& value) {
    {
        ui::BusyCursor busy;
        loadSelection(selection, QStringLiteral("DDATE"));
    }
    ColumnSettings->Mm_PrSetCapt->setText(printCaption(ModuleCaption + u'[' + value + u8("]\r")));
}

void TFmMyFormModal_f2::panePageChanged() {
    Search->ChB_RelDateSearch->setChecked(false);
    Search->ChB_RelDateSearchClick();
    Search->showRelatedDateSwitch();
}
