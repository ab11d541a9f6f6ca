// The list window's state and the regions that edit it besides the category pane: the date bar
// (listdatebar.h), the heat panel (listheat.h), the search panel (listsearchpanel.h) and the owner
// strip (listownerstrip.h), placed, wired to the window's tool bar and answered as their host; the
// statement state the loads and the statistics read.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "columnlayout.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "listmessages.h"
#include "listwindowhosts.h"
#include "query/tclientquery.h"
#include "registry/moduletraits.h"

void TFmMyFormModal_f2::bindState() {
    m_state.view = Nb_Main->currentIndex();
    connect(Nb_Main, &QStackedWidget::currentChanged, this, [this](int page) { m_state.view = page; });
}

list::ListSource TFmMyFormModal_f2::statementSource() const {
    const ListTraitRow& facts = traits().list(BaseModuleCode);
    return {
        .selectList = SelectList,
        .tableName = TableName,
        .orderColumn = IdField,
        .baseModuleCode = BaseModuleCode,
        .recordDateColumn = facts.rangeDateColumn ? QString::fromLatin1(facts.rangeDateColumn) : QString(),
        .followUpRange = facts.followUpRange,
        .grantedSortNo = GrantedSortNo,
        .filterMode = FilterOrSqlMode};
}

list::ListStatementState TFmMyFormModal_f2::statementState(const QString& dateColumn) const {
    list::ListState s = m_state;
    s.rangeColumn = dateColumn;
    if (s.relatedCategory) s.relatedCode = Pane->nodeCode(TV_Left->currentItem());
    return list::statementStateOf(statementSource(), s);
}

// ---- Date bar ----

void TFmMyFormModal_f2::buildDateBar(QWidget* centre) {
    DateBar = new list::ListDateBar(*m_hosts, centre);
    auto* mid = qobject_cast<QVBoxLayout*>(centre->layout());
    mid->insertWidget(mid->indexOf(Search), DateBar);
    connect(Tbtn_Calendar, &QToolButton::clicked, this, &TFmMyFormModal_f2::Tbtn_CalendarClick);
    connect(DateBar->SpeedButton4, &QToolButton::clicked, this, &TFmMyFormModal_f2::SpeedButton4Click);
}

void WindowHosts::loadDateRange(const QDate& begin, const QDate& end) {
    w.loadRange(begin, end, w.m_state.dateColumn);
}

void WindowHosts::relatedDatePeriod(const QString& caption) {
    w.Search->setRelatedDateCaption(caption);
}

void TFmMyFormModal_f2::Tbtn_CalendarClick() {
    DateBar->setVisible(DateBar->isHidden());
    const bool open = !DateBar->isHidden();
    Tbtn_Calendar->setVisible(!open);
    TV_Left_Usally->hide();
    Tbtn_ViewLeftTree->setVisible(Pnl_Left->isHidden());
    if (open) Sbtn_WeekDayClick();
}

void TFmMyFormModal_f2::SpeedButton4Click() {
    // The date filter stays in force until another selection replaces it.
    DateBar->hide();
    Tbtn_Calendar->show();
    TV_Left_Usally->show();
    TV_Left->show();
    Pnl_Left->show();
    Tbtn_ViewLeftTree->setVisible(Pnl_Left->isHidden());
}

void TFmMyFormModal_f2::Sbtn_WeekDayClick() {
    DateBar->showView(list::DayView);
}

// ---- Heat analysis ----

void TFmMyFormModal_f2::buildHeatPanel(QWidget* centre) {
    Heat = new list::ListHeatPanel(*m_hosts, ModuleCaption, centre);
    auto* mid = qobject_cast<QVBoxLayout*>(centre->layout());
    mid->insertWidget(mid->indexOf(Nb_Main), Heat);
}

void TFmMyFormModal_f2::MMN_T_RDFXClick() {
    if (traits().has(ModuleCode, trait::HeatAnalysis)) Heat->toggle();
}

void TFmMyFormModal_f2::CBB_DayCountChange() {
    Heat->applyDayCount();
}

void TFmMyFormModal_f2::Chb_ON_RDFXClick() {
    Heat->applySwitch();
}

QString WindowHosts::heatSelectionCaption() const {
    switch (w.searchMode()) {
        case 0:
            return w.TV_Left->currentItem() ? w.TV_Left->currentItem()->text(0) : QString();
        case 1:
            return w.Search->searchCaption();
        case 2: {
            QString caption;
            if (QTreeWidgetItem* column = w.LV_Left->currentItem(); column && column->isSelected())
                caption = column->text(1);
            if (const auto value = w.Pane->selectedTopicValue()) caption += u'-' + *value;
            return caption;
        }
        default:
            return QString();
    }
}

// ---- Search panel ----

void WindowHosts::closeSearch() {
    w.toggleSearchPanel();
}

QString WindowHosts::selectedCategoryCaption() const {
    const QTreeWidgetItem* node = w.TV_Left->currentItem();
    return node ? node->text(0) : QString();
}

QString WindowHosts::datePeriodCaption() const {
    return w.DateBar->caption();
}

QString WindowHosts::editCombinedCondition(QString& rows) {
    QString condition;
    w.m_dm.dmNormal().ShowMultiSearch(rows, QString(), w.RightsString, w.BaseModuleCode, 0, condition, &w);
    return condition;
}

std::optional<QStringList> WindowHosts::lookupValues(int typeId) {
    TClientQuery query(w.m_dm.dmNormal().pool());
    query.SQL = QStringLiteral("SELECT * FROM TllMyBaseInfo WHERE iTypeID=") + QString::number(typeId);
    if (!query.tryOpen(list::msg::ListLookupValuesFailed, &w)) return std::nullopt;
    QStringList names;
    while (!query.Eof()) {
        names << query.field(u"sName").asString();
        query.Next();
    }
    query.Close();
    return names;
}

void TFmMyFormModal_f2::MMN_S_MultSearClick() {
    Search->show();
    TBtn_Search->hide();
    Search->editCombinedCondition();
}

// ---- Owner strip ----

void WindowHosts::showOwnerFilterButton(bool shown) {
    w.Tbtn_FilterbyUser->setVisible(shown);
}

void WindowHosts::showOwnerPane() {
    w.Pnl_Left->show();
    w.Tbtn_ViewLeftTree->hide();
}
