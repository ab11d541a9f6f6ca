// The list window as the related-records panel's host: the module and its rights, the current
// record, the category node and the status panel; the panel placed under the list in a splitter
// and told of every change of the current record.
#include <QBoxLayout>
#include <QListWidget>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>

#include "listrelatedpanel.h"
#include "tfmmyformmodal_f2.h"

namespace {

class WindowRelatedHost : public list::RelatedPanelHost {
public:
    explicit WindowRelatedHost(TFmMyFormModal_f2& window) : w(window) {}

    list::RelatedPanelModule relatedModule() const override {
        list::RelatedPanelModule m;
        m.baseCode = w.BaseModuleCode;
        m.moduleCode = w.ModuleCode;
        m.table = w.TableName;
        m.idField = w.IdField;
        m.caption = w.ModuleCaption;
        m.rights = w.Rights.value(0);
        m.rightsString = w.RightsString;
        return m;
    }
    qint64 currentRecordId() const override { return w.CurrentRecordId(); }
    QString currentCategory() const override {
        QTreeWidgetItem* node = w.TV_Left->currentItem();
        return node ? QString(w.Pane->nodeCode(node) + u'|' + node->text(0)) : QString();
    }
    bool isRecordSource(const QObject* source) const override { return source == w.LV_Main; }
    bool takeDroppedRecord() override {
        const QList<QTreeWidgetItem*> rows = w.LV_Main->selectedItems();
        if (rows.size() != 1) return false;
        w.LV_Main->setCurrentItem(rows.first());
        return true;
    }
    void showRelatedCount(const QString& text) override { w.SB_Panels[4]->setText(text); }
    QColor rowTint() const override { return w.RowTint; }
    QColor gridFixedColor() const override { return w.GridFixedColor; }
    QDate today() const override { return w.today(); }

private:
    TFmMyFormModal_f2& w;
};

}  // namespace

void TFmMyFormModal_f2::buildRelatedPanel() {
    m_relatedHost = std::make_unique<WindowRelatedHost>(*this);
    QWidget* centre = Nb_Main->parentWidget();
    Related = new list::RelatedPanel(m_dm, *m_relatedHost, centre);
    Pnl_CenterBottom = Related;
    // The list and the panel share the centre, one above the other.
    if (auto* mid = qobject_cast<QBoxLayout*>(centre->layout())) {
        Splitter_CenterBottom = new QSplitter(Qt::Vertical, centre);
        Splitter_CenterBottom->setObjectName(QStringLiteral("Splitter_CenterBottom"));
        // The layout hands back the grid's old item, which is ours to delete.
        delete mid->replaceWidget(Nb_Main, Splitter_CenterBottom);
        Splitter_CenterBottom->addWidget(Nb_Main);
        Splitter_CenterBottom->addWidget(Related);
        Splitter_CenterBottom->setStretchFactor(0, 3);
        Splitter_CenterBottom->setStretchFactor(1, 2);
        Splitter_CenterBottom->setChildrenCollapsible(false);
    }
    // The panel follows the current record of whichever view shows.
    const auto changed = [this] { Related->currentRecordChanged(); };
    connect(DB_Main->selectionModel(), &QItemSelectionModel::currentRowChanged, Related, changed);
    connect(SG_Main, &QTableWidget::currentCellChanged, Related, changed);
    connect(LV_Main, &QTreeWidget::itemSelectionChanged, Related, changed);
    connect(LV_MainIcons, &QListWidget::itemSelectionChanged, Related, changed);
}
