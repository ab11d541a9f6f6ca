#include "tfmsalesfunnel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "busycursor.h"
#include "daterangerow.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "funnelpicture.h"
#include "query/queryfailure.h"
#include "registry/modulecodes.h"
#include "salesfunnelmessages.h"

namespace {

struct FunnelColumn {
    const char* caption;
    int width;
};
constexpr FunnelColumn FunnelColumns[] = {
    {"销售流程", 120}, {"客户数", 60}, {"商机金额", 100}, {"百分比", 60}};
constexpr FunnelColumn StageOrderColumns[] = {{"商机阶段(销售流程)", 310}};
constexpr int QuoteCategoryType = 6410;
constexpr quint32 OddRowColour = 0xFFF0E1;

bool isStageList(const QTreeWidget& list) {
    return list.columnCount() > 1;
}

}  // namespace

TFmSalesFunnel::TFmSalesFunnel(TDM& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_reader(dm.dmNormal().pool()) {
    setObjectName(QStringLiteral("TFmSalesFunnel"));
    setWindowTitle(QStringLiteral("销售漏斗(商机报价流程分析)"));
    resize(860, 560);

    PGC_Main = new QTabWidget(this);
    PGC_Main->setObjectName(QStringLiteral("PGC_Main"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PGC_Main->addTab(TabSheet1, QStringLiteral("商机预期"));
    PGC_Main->addTab(TabSheet2, QStringLiteral("漏斗设置"));

    // ---- "商机预期" ----
    SBtn_All = FormWidgets::button("SBtn_All", "所有商机", TabSheet1);
    SBtn_Month = FormWidgets::button("SBtn_Month", "本月", TabSheet1);
    SBtn_Week = FormWidgets::button("SBtn_Week", "本周", TabSheet1);
    SBtn_AnyTime = FormWidgets::button("SBtn_AnyTime", "任意时间", TabSheet1);
    auto* periods = new QButtonGroup(this);
    for (QPushButton* b : {SBtn_All, SBtn_Month, SBtn_Week, SBtn_AnyTime}) {
        b->setCheckable(true);
        periods->addButton(b);
    }
    SBtn_All->setChecked(true);
    const ui::DateRangeRow dates = ui::dateRangePanel(
        "Pnl_Dates", TabSheet1, {.begin = "DTP_begin", .end = "DTP_End", .fromCaption = false});
    Pnl_Dates = dates.panel;
    DTP_begin = dates.begin;
    DTP_End = dates.end;
    Pnl_Dates->hide();
    SBtn_Refresh = FormWidgets::button("SBtn_Refresh", "刷新", TabSheet1);
    SBtn_Close = FormWidgets::button("SBtn_Close", "退出", this);

    LV_SalesFunnelList = FormWidgets::reportList("LV_SalesFunnelList", FunnelColumns, TabSheet1);
    LV_SalesFunnelList->setSortingEnabled(false);
    LV_SalesFunnelList->header()->setSectionsClickable(false);
    FormWidgets::setRowStyle(*LV_SalesFunnelList,
                             QStringLiteral("QTreeView::item { border: 1px solid #d0d0d0; }"));
    for (int c : {int(ColCustomers), int(ColAmount), int(ColShare)})
        LV_SalesFunnelList->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    Pnl_Funnel = new FunnelPicture(TabSheet1);
    Cbb_sSortName = FormWidgets::comboBox("Cbb_sSortName", TabSheet1);
    Cbb_sSortName->hide();

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_All, SBtn_Month, SBtn_Week, SBtn_AnyTime,
                                                      Pnl_Dates, SBtn_Refresh})
        bar->addWidget(w);
    bar->addStretch();
    auto* funnel = new QVBoxLayout;
    funnel->addWidget(Pnl_Funnel, 0, Qt::AlignHCenter);
    funnel->addWidget(FormWidgets::label("Lbl_FunnelNote", "说明:商机漏斗最多八级", TabSheet1));
    funnel->addWidget(FormWidgets::label("Lbl_FunnelSource", "数据来自所有商机报价模块", TabSheet1));
    funnel->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(LV_SalesFunnelList, 1);
    body->addLayout(funnel);
    auto* first = new QVBoxLayout(TabSheet1);
    first->addLayout(bar);
    first->addLayout(body, 1);

    // ---- "漏斗设置" ----
    LV_ListTitleSet = FormWidgets::reportList("LV_ListTitleSet", StageOrderColumns, TabSheet2);
    LV_ListTitleSet->setSortingEnabled(false);
    SBtn_Up = FormWidgets::button("SBtn_Up", "上移", TabSheet2);
    SBtn_Down = FormWidgets::button("SBtn_Down", "下移", TabSheet2);
    SBtn_SaveOrder = FormWidgets::button("SBtn_SaveOrder", "保存顺序", TabSheet2);
    SBtn_EditStages = FormWidgets::button("SBtn_EditStages", "添加编辑", TabSheet2);
    CbB_Stages = FormWidgets::comboBox("CbB_Stages", TabSheet2);
    CbB_Stages->hide();
    auto* orderButtons = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_Up, SBtn_Down, SBtn_SaveOrder, SBtn_EditStages})
        orderButtons->addWidget(w);
    orderButtons->addStretch();
    auto* second = new QHBoxLayout(TabSheet2);
    second->addWidget(LV_ListTitleSet);
    second->addLayout(orderButtons);
    second->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PGC_Main, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(SBtn_Close);
    layout->addLayout(bottom);
    FormWidgets::setDefaultButton(this, nullptr);

    connect(periods, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton* b) { selectPeriod(static_cast<QPushButton*>(b)); });
    connect(SBtn_Refresh, &QPushButton::clicked, this, &TFmSalesFunnel::Refresh);
    connect(SBtn_Close, &QPushButton::clicked, this, &QDialog::reject);
    connect(SBtn_Up, &QPushButton::clicked, this, &TFmSalesFunnel::moveUp);
    connect(SBtn_Down, &QPushButton::clicked, this, &TFmSalesFunnel::moveDown);
    connect(SBtn_SaveOrder, &QPushButton::clicked, this, &TFmSalesFunnel::saveOrder);
    connect(SBtn_EditStages, &QPushButton::clicked, this, &TFmSalesFunnel::editStages);
}

void TFmSalesFunnel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    FormShow();
}

void TFmSalesFunnel::FormShow() {
    const QDate today = m_dm.helpers().today();
    DTP_begin->setDate(today);
    DTP_End->setDate(today);
    QString ignored;
    m_dm.dmNormal().FillBaseInfoCombo(*Cbb_sSortName, modulecode::Quote, QuoteCategoryType, -6, false,
                                      ignored);
    if (Cbb_sSortName->count() > 0) Cbb_sSortName->setCurrentIndex(0);
    PGC_Main->setCurrentIndex(0);
    Refresh();
}

QString TFmSalesFunnel::scopeCode() const {
    const QString text = Cbb_sSortName->currentText();
    return text.isEmpty() ? QString() : text.section(u'|', 0, 0);
}

void TFmSalesFunnel::Refresh() {
    ui::BusyCursor busy;
    LoadStages(*LV_ListTitleSet);
    LoadStages(*LV_SalesFunnelList);
    LoadStageTotals(*LV_SalesFunnelList, m_periodMode);
    ShowFunnel(*LV_SalesFunnelList);
}

bool TFmSalesFunnel::LoadStages(QTreeWidget& list) {
    QList<salesfunnel::Stage> stages;
    if (!QueryFailure::guard([&] { stages = m_reader.loadStages(); }, &sales::msg::FunnelStagesReadFailed,
                             this))
        return false;
    list.clear();
    const bool figures = isStageList(list);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(stages.size());
    for (const salesfunnel::Stage& stage : stages) {
        QTreeWidgetItem* item = salesanalysis::makeRow(stage.id, StagePicture);
        item->setText(ColStage, stage.name);
        if (figures) {
            salesanalysis::setFigure(*item, ColCustomers, 0, QStringLiteral("0"));
            salesanalysis::setFigure(*item, ColAmount, 0, QStringLiteral("0"));
            item->setText(ColShare, QStringLiteral("0"));
            for (int c : {int(ColCustomers), int(ColAmount), int(ColShare)})
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
        rows << item;
    }
    list.addTopLevelItems(rows);
    return true;
}

void TFmSalesFunnel::LoadStageTotals(QTreeWidget& list, int mode) {
    std::optional<salesanalysis::Period> period;
    if (mode == 1) period = salesanalysis::Period{DTP_begin->date(), DTP_End->date()};
    QList<salesfunnel::StageTotal> totals;
    if (!QueryFailure::guard([&] { totals = m_reader.loadTotals(scopeCode(), period); },
                             &sales::msg::FunnelTotalsReadFailed, this))
        return;
    for (const salesfunnel::StageTotal& t : totals) {
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list.topLevelItem(i);
            if (item->text(ColStage) != t.stage) continue;
            salesanalysis::setFigure(*item, ColCustomers, t.customers, QString::number(t.customers));
            const double amount = t.amount ? salesanalysis::cents(*t.amount) : 0;
            salesanalysis::setFigure(*item, ColAmount, amount,
                                     t.amount ? salesanalysis::moneyText(amount) : QStringLiteral("0"));
            break;
        }
    }
}

void TFmSalesFunnel::ShowFunnel(QTreeWidget& list) {
    double customers = 0, amount = 0;
    const int n = list.topLevelItemCount();
    for (int i = 0; i < n; ++i) {
        customers += salesanalysis::figure(*list.topLevelItem(i), ColCustomers);
        amount += salesanalysis::figure(*list.topLevelItem(i), ColAmount);
    }
    QList<FunnelPicture::StageShare> bands;
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < n; ++i) {
        QTreeWidgetItem* item = list.topLevelItem(i);
        if (amount != 0)
            item->setText(ColShare, salesfunnel::shareText(salesanalysis::figure(*item, ColAmount), amount));
        bands.append({item->text(ColStage), item->text(ColShare)});
        rows << item;
    }
    Pnl_Funnel->showStages(bands);

    QTreeWidgetItem* totals = salesanalysis::makeTotalsRow(list.columnCount());
    totals->setData(0, Qt::UserRole, TotalsData);
    totals->setText(ColStage, QStringLiteral("合计"));
    salesanalysis::setFigure(*totals, ColCustomers, customers, QString::number(qint64(customers)));
    salesanalysis::setFigure(*totals, ColAmount, amount, salesanalysis::moneyText(amount));
    for (int c : {int(ColCustomers), int(ColAmount)})
        totals->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    list.addTopLevelItem(totals);
    rows << totals;
    salesanalysis::shadeRows(rows, list.columnCount(), OddRowColour);
}

void TFmSalesFunnel::selectPeriod(QPushButton* button) {
    const QDate today = m_dm.helpers().today();
    if (button == SBtn_All) {
        m_periodMode = 0;
        Pnl_Dates->hide();
    } else {
        m_periodMode = 1;
        if (button == SBtn_Month) {
            const salesanalysis::Period month = salesanalysis::Period::month(today.year(), today.month());
            DTP_begin->setDate(month.begin);
            DTP_End->setDate(month.end);
        } else if (button == SBtn_Week) {
            const salesanalysis::Period week = salesfunnel::weekOf(today);
            DTP_begin->setDate(week.begin);
            DTP_End->setDate(week.end);
        }
        Pnl_Dates->show();
    }
    button->setChecked(true);
    Refresh();
}

void TFmSalesFunnel::swapRows(int a, int b) {
    QTreeWidgetItem* x = LV_ListTitleSet->topLevelItem(a);
    QTreeWidgetItem* y = LV_ListTitleSet->topLevelItem(b);
    const QString text = x->text(0);
    const QVariant data = x->data(0, Qt::UserRole);
    x->setText(0, y->text(0));
    x->setData(0, Qt::UserRole, y->data(0, Qt::UserRole));
    y->setText(0, text);
    y->setData(0, Qt::UserRole, data);
}

void TFmSalesFunnel::moveUp() {
    const int count = LV_ListTitleSet->topLevelItemCount();
    if (count == 0) return;
    QTreeWidgetItem* current = LV_ListTitleSet->currentItem();
    if (!current || !current->isSelected()) {
        LV_ListTitleSet->setCurrentItem(LV_ListTitleSet->topLevelItem(count - 1));
        return;
    }
    const int row = LV_ListTitleSet->indexOfTopLevelItem(current);
    if (row == 0) {
        SBtn_Up->setEnabled(false);
        SBtn_Down->setEnabled(true);
        return;
    }
    swapRows(row, row - 1);
    LV_ListTitleSet->setCurrentItem(LV_ListTitleSet->topLevelItem(row - 1));
    SBtn_Down->setEnabled(true);
}

void TFmSalesFunnel::moveDown() {
    const int count = LV_ListTitleSet->topLevelItemCount();
    if (count == 0) return;
    QTreeWidgetItem* current = LV_ListTitleSet->currentItem();
    if (!current || !current->isSelected()) {
        LV_ListTitleSet->setCurrentItem(LV_ListTitleSet->topLevelItem(0));
        return;
    }
    const int row = LV_ListTitleSet->indexOfTopLevelItem(current);
    if (row == count - 1) {
        SBtn_Up->setEnabled(true);
        SBtn_Down->setEnabled(false);
        return;
    }
    swapRows(row, row + 1);
    LV_ListTitleSet->setCurrentItem(LV_ListTitleSet->topLevelItem(row + 1));
    SBtn_Up->setEnabled(true);
}

void TFmSalesFunnel::saveOrder() {
    QList<qint64> ids;
    for (int i = 0; i < LV_ListTitleSet->topLevelItemCount(); ++i)
        ids << LV_ListTitleSet->topLevelItem(i)->data(0, Qt::UserRole).toLongLong();
    if (ids.isEmpty()) return;
    if (!QueryFailure::guard([&] { m_reader.saveOrder(ids); }, &sales::msg::FunnelOrderSaveFailed, this))
        return;
    Refresh();
}

void TFmSalesFunnel::editStages() {
    QString ignored;
    m_dm.dmNormal().FillBaseInfoCombo(*CbB_Stages, modulecode::Quote, salesfunnel::StageTypeId, 2, false,
                                      ignored);
    Refresh();
}
