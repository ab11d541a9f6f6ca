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
#include "query/tclientquery.h"
#include "tfmmyformmodal_f2.h"

void TFmMyFormModal_f2::bindState() {
    m_state.view = Nb_Main->currentIndex();
    connect(Nb_Main, &QStackedWidget::currentChanged, this, [this](int page) { m_state.view = page; });
}

list::ListSource TFmMyFormModal_f2::statementSource() const {
    return {SelectList, TableName, IdField, BaseModuleCode, GrantedSortNo, FilterOrSqlMode};
}

list::ListStatementState TFmMyFormModal_f2::statementState(const QString& dateColumn) const {
    list::ListState s = m_state;
    s.rangeColumn = dateColumn;
    if (s.relatedCategory) s.relatedCode = Pane->nodeCode(TV_Left->currentItem());
    return list::statementStateOf(statementSource(), s);
}

// ---- Date bar ----

void TFmMyFormModal_f2::buildDateBar(QWidget* centre) {
    DateBar = new list::ListDateBar(*this, centre);
    auto* mid = qobject_cast<QVBoxLayout*>(centre->layout());
    mid->insertWidget(mid->indexOf(Search), DateBar);
    connect(Tbtn_Calendar, &QToolButton::clicked, this, &TFmMyFormModal_f2::Tbtn_CalendarClick);
    connect(DateBar->SpeedButton4, &QToolButton::clicked, this, &TFmMyFormModal_f2::SpeedButton4Click);
}

void TFmMyFormModal_f2::loadDateRange(const QDate& begin, const QDate& end) {
    loadRange(begin, end, m_state.dateColumn);
}

void TFmMyFormModal_f2::relatedDatePeriod(const QString& caption) {
    Search->setRelatedDateCaption(caption);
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
    Heat = new list::ListHeatPanel(*this, ModuleCaption, centre);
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

QString TFmMyFormModal_f2::heatSelectionCaption() const {
    switch (searchMode()) {
        case 0:
            return TV_Left->currentItem() ? TV_Left->currentItem()->text(0) : QString();
        case 1:
            return Search->searchCaption();
        case 2: {
            QString caption;
            if (QTreeWidgetItem* column = LV_Left->currentItem(); column && column->isSelected())
                caption = column->text(1);
            if (const auto value = Pane->selectedTopicValue()) caption += u'-' + *value;
            return caption;
        }
        default:
            return QString();
    }
}

// ---- Search panel ----

void TFmMyFormModal_f2::closeSearch() {
    toggleSearchPanel();
}

QString TFmMyFormModal_f2::selectedCategoryCaption() const {
    const QTreeWidgetItem* node = TV_Left->currentItem();
    return node ? node->text(0) : QString();
}

QString TFmMyFormModal_f2::datePeriodCaption() const {
    return DateBar->caption();
}

QString TFmMyFormModal_f2::editCombinedCondition(QString& rows) {
    QString condition;
    m_dm.dmNormal().ShowMultiSearch(rows, QString(), RightsString, BaseModuleCode, 0, condition, this);
    return condition;
}

std::optional<QStringList> TFmMyFormModal_f2::lookupValues(int typeId) {
    TClientQuery query(m_dm.dmNormal().pool());
    query.SQL = QStringLiteral("SELECT * FROM TllMyBaseInfo WHERE iTypeID=") + QString::number(typeId);
    if (!query.tryOpen(list::msg::ListLookupValuesFailed, this)) return std::nullopt;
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

void TFmMyFormModal_f2::showOwnerFilterButton(bool shown) {
    Tbtn_FilterbyUser->setVisible(shown);
}

void TFmMyFormModal_f2::showOwnerPane() {
    Pnl_Left->show();
    Tbtn_ViewLeftTree->hide();
}
