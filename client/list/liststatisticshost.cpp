// The list window as the statistics face's host (liststatisticsface.h): the face placed as page 3 of
// the views, the switch between the list and the face both ways (the other regions hidden and shown
// again), the subject the face groups and the query it runs on.
#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "columnsettingspanel.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/texthelpers.h"
#include "listchartmessages.h"
#include "listsettingkeys.h"
#include "listwindowhosts.h"
#include "media/sharedimages.h"
#include "pagedload.h"
#include "query/tclientquery.h"

namespace {

// The item of the ranking a module's statistics offer among the topics (no topic has a negative tag).
constexpr int RankingTopic = -1;

}  // namespace

void TFmMyFormModal_f2::buildChartFace() {
    Statistics = new list::StatisticsFace(m_dm, *m_hosts, Nb_Main);
    Nb_Main->addWidget(Statistics);

    // The face's switch, never shown: the tool button, the menu item and "返回列表" select its tabs.
    TabC_ListOrChart = new QTabBar(this);
    TabC_ListOrChart->setObjectName(QStringLiteral("TabC_ListOrChart"));
    TabC_ListOrChart->addTab(u8("记录"));
    TabC_ListOrChart->addTab(u8("统计"));
    TabC_ListOrChart->hide();
    connect(TabC_ListOrChart, &QTabBar::currentChanged, this, &TFmMyFormModal_f2::TabC_ListOrChartChange);

    // "返回列表" above the left pane, shown on the statistics face.
    Pnl_Analysis_backlist = new QWidget(Pnl_Left);
    Pnl_Analysis_backlist->setObjectName(QStringLiteral("Pnl_Analysis_backlist"));
    auto* backRow = new QHBoxLayout(Pnl_Analysis_backlist);
    backRow->setContentsMargins(2, 2, 2, 2);
    Sbtn_AnalysisTolist = new QToolButton(Pnl_Analysis_backlist);
    Sbtn_AnalysisTolist->setObjectName(QStringLiteral("Sbtn_AnalysisTolist"));
    Sbtn_AnalysisTolist->setText(u8("返回列表"));
    Sbtn_AnalysisTolist->setToolButtonStyle(Qt::ToolButtonTextOnly);
    backRow->addWidget(Sbtn_AnalysisTolist);
    backRow->addStretch();
    if (auto* left = qobject_cast<QVBoxLayout*>(Pnl_Left->layout()))
        left->insertWidget(0, Pnl_Analysis_backlist);
    Pnl_Analysis_backlist->hide();

    Menus->own(TBtn_Analysis, this, [this] { TabC_ListOrChart->setCurrentIndex(1); });
    Menus->own("MMN_T_Sat", this, [this] { TabC_ListOrChart->setCurrentIndex(1); });
    connect(Sbtn_AnalysisTolist, &QToolButton::clicked, this, &TFmMyFormModal_f2::Sbtn_AnalysisTolistClick);
}

void TFmMyFormModal_f2::chartAtShow() {
    // A module whose catalogue row is a whole statement has no grouped statement: no statistics.
    if (FilterOrSqlMode == 1) {
        TBtn_Analysis->setEnabled(false);
        if (QAction* menuItem = action(QStringLiteral("MMN_T_Sat"))) menuItem->setEnabled(false);
    }
    if (traits().statistics(ModuleCode).layout == StatisticsLayout::CountedLines)
        Statistics->offerCountFilter();
}

bool TFmMyFormModal_f2::ChartFaceShown() const {
    return TabC_ListOrChart && TabC_ListOrChart->currentIndex() == 1;
}

void TFmMyFormModal_f2::TabC_ListOrChartChange(int face) {
    QWidget* toolBar = findChild<QWidget*>(QStringLiteral("Pnl_TopTool"));
    auto* split = qobject_cast<QSplitter*>(Pnl_Left->parentWidget());
    const auto leftWidth = [split] {
        if (!split) return;
        QList<int> sizes = split->sizes();
        if (sizes.size() < 2) return;
        const int total = sizes[0] + sizes[1];
        sizes[0] = 170;
        sizes[1] = qMax(0, total - 170);
        split->setSizes(sizes);
    };
    if (face == 1) {
        DateBar->hide();
        Pnl_Analysis_backlist->show();
        TV_Left_Usally->hide();
        Search->setStatisticsFace(true);
        leftWidth();
        if (toolBar) toolBar->hide();
        Search->show();
        // Heat analysis off.
        if (Heat->Chb_ON_RDFX->isChecked()) {
            Heat->Chb_ON_RDFX->setChecked(false);
            Chb_ON_RDFXClick();
        }
        Heat->hide();
        SB_Main->hide();
        Paging->hide();
        Nb_Main->setCurrentIndex(list::StatisticsFace::Page);
        m_bottomWasVisible = Pnl_CenterBottom->isVisible();
        Pnl_CenterBottom->hide();
        Search->dropRelatedDate();
        Statistics->opened();
        const StatisticsTraitRow& statistics = traits().statistics(BaseModuleCode);
        if (statistics.rankingCaption) {
            auto* ranking =
                new QTreeWidgetItem(LV_Left, {QString(), QString::fromUtf8(statistics.rankingCaption),
                                              QString::fromLatin1(statistics.rankingColumn),
                                              QStringLiteral("1"), QStringLiteral("0")});
            ranking->setData(0, Qt::UserRole, RankingTopic);
        }
        Pane->setStatisticsFace(true);
        return;
    }
    Pnl_Analysis_backlist->hide();
    if (TV_Left_Usally->property("Tag").toInt() == 0 && TV_Left_Usally->topLevelItemCount() > 0)
        TV_Left_Usally->show();
    Search->setStatisticsFace(false);
    leftWidth();
    if (toolBar) toolBar->show();
    if (m_dm.ReadRegString(QLatin1StringView(listkeys::ListSearch)) == u"0") Search->hide();
    Search->showRelatedDateSwitch();
    Pnl_CenterBottom->setVisible(m_bottomWasVisible);
    const bool products = traits().hasAny(BaseModuleCode, trait::ProductLine | trait::Stock);
    const QString stored =
        m_dm.ReadRegString(QLatin1StringView(products ? listkeys::ProductListStyle : listkeys::ListStyle))
            .trimmed();
    bool ok = false;
    int view = stored.toInt(&ok);
    // Without a stored view the list comes back on the view it opened on (the list view, or the
    // string grid for the product lists), not on another one.
    if (stored.isEmpty() || !ok || view < 0 || view > 2) view = products ? 1 : 2;
    Nb_Main->setCurrentIndex(view);
    SB_Main->show();
    Paging->setVisible(view == 1 || view == 2);
    if (LV_Left->topLevelItemCount() > 0) {
        QTreeWidgetItem* last = LV_Left->topLevelItem(LV_Left->topLevelItemCount() - 1);
        if (last->data(0, Qt::UserRole).toInt() == RankingTopic) delete last;
    }
    if (DateBar->isHidden()) Tbtn_Calendar->show();
    Pane->setStatisticsFace(false);
}

void TFmMyFormModal_f2::Sbtn_AnalysisTolistClick() {
    TabC_ListOrChart->setCurrentIndex(0);
}

void TFmMyFormModal_f2::chartTopicClick(QTreeWidgetItem& item) {
    for (int i = 0; i < LV_Left->topLevelItemCount(); ++i) LV_Left->topLevelItem(i)->setIcon(0, QIcon());
    item.setIcon(0, SharedImages::icon(62 + Statistics->chartKind()));
    m_state.searchMode = 2;
    TopicField = item.text(2);
    m_state.paging.startSelection();
    ColumnSettings->Mm_PrSetCapt->setText(printCaption(ModuleCaption + QStringLiteral("[%%]\r")));
    Statistics->topicChosen(item.text(1));
}

void TFmMyFormModal_f2::ReloadChart() {
    if (ChartFaceShown()) Statistics->LoadChart();
}

// ---- The statistics face's host ----

std::optional<list::StatisticsSubject> WindowHosts::statisticsSubject() {
    if (w.RightsFailed) return std::nullopt;
    list::StatisticsSubject subject;
    subject.kind = w.m_state.searchMode;
    switch (w.m_state.searchMode) {
        case 0: {
            QTreeWidgetItem* node = w.TV_Left->currentItem();
            if (!node) return std::nullopt;
            subject.caption = node->text(0);
            subject.selection = list::ListSelection::category(w.SortNoField, w.Pane->nodeCode(node));
            subject.text = node->text(0);
            break;
        }
        case 1:
            subject.caption = w.Search->columnCaption();
            subject.selection = w.Search->selection();
            break;
        case 2: {
            QTreeWidgetItem* topic = w.LV_Left->currentItem();
            if (topic && topic->isSelected()) {
                subject.caption = topic->text(1);
                subject.selection = {w.TopicField, QStringLiteral("%%"), QString(), QString()};
            } else if (w.TopicField.trimmed().isEmpty()) {
                ui::Dialogs::show(&w, list::msg::ChartPickTopic);
                return std::nullopt;
            } else {
                subject.selection = {QStringLiteral("sSortName"), QStringLiteral("%%"), QString(), QString()};
            }
            if (const auto value = w.Pane->selectedTopicValue()) subject.text = *value;
            break;
        }
        default:
            subject.caption = u8("自选项");
            subject.selection = list::ListSelection::allCategories();
    }
    QTreeWidgetItem* topic = w.LV_Left->currentItem();
    subject.rankingTopic =
        topic && topic->isSelected() && topic->data(0, Qt::UserRole).toInt() == RankingTopic;
    return subject;
}

bool WindowHosts::statisticsMayLoad() {
    if (w.FilterOrSqlMode == 1) return false;  // no grouped statement for a whole stored statement
    return list::relatedCategoryReady(w.m_state.relatedCategory, w.TV_Left->currentItem() != nullptr, &w);
}

list::ListStatementState WindowHosts::statisticsListState() const {
    return w.statementState(QStringLiteral("DDATE"));
}

TClientQuery& WindowHosts::statisticsQuery() {
    return *w.ListQuery;
}

void WindowHosts::statisticsLoaded(std::optional<int> rows) {
    if (rows) {
        w.SB_Panels[3]->setText(QString::number(*rows) + u8("条"));
        w.Paging->SBtn_PageListEnd->setProperty("Tag", *rows);
    }
    w.Paging->SBtn_PageListPre->setEnabled(true);
}
