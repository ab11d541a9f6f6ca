// The list window's state and the regions that edit it besides the category pane: the date bar
// (listdatebar.h), the heat panel (listheat.h) and the search panel (listsearchpanel.h), placed, wired
// to the window's tool bar and answered as their host; the statement state the loads and the
// statistics read.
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
    if (s.relatedCategory) s.relatedCode = nodeCode(TV_Left->currentItem());
    return list::statementStateOf(statementSource(), s);
}

// ---- Date bar ----

void TFmMyFormModal_f2::buildDateBar(QWidget* centre) {
    m_dateBar = new list::ListDateBar(*this, centre);
    Pnl_Tool_calendar = m_dateBar;
    Sbtn_WeekDay = m_dateBar->Sbtn_WeekDay;
    Sbtn_WeekCal = m_dateBar->Sbtn_WeekCal;
    Sbtn_WeekMonth = m_dateBar->Sbtn_WeekMonth;
    Sbtn_viewanydays = m_dateBar->Sbtn_viewanydays;
    SBtn_CalView_Prev = m_dateBar->SBtn_CalView_Prev;
    SBtn_CalView_Next = m_dateBar->SBtn_CalView_Next;
    Sbtn_calendar_refresh = m_dateBar->Sbtn_calendar_refresh;
    SpeedButton4 = m_dateBar->SpeedButton4;
    Lbl_CalView_Info = m_dateBar->Lbl_CalView_Info;
    DTP_beginCal = m_dateBar->DTP_beginCal;
    DTP_EndCal = m_dateBar->DTP_EndCal;
    SEdt_Year = m_dateBar->SEdt_Year;
    SEdt_Month = m_dateBar->SEdt_Month;
    CBB_MyDateCust = m_dateBar->CBB_MyDateCust;
    auto* mid = qobject_cast<QVBoxLayout*>(centre->layout());
    mid->insertWidget(mid->indexOf(Search), Pnl_Tool_calendar);
    connect(Tbtn_Calendar, &QToolButton::clicked, this, &TFmMyFormModal_f2::Tbtn_CalendarClick);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFmMyFormModal_f2::SpeedButton4Click);
}

void TFmMyFormModal_f2::loadDateRange(const QDate& begin, const QDate& end) {
    loadRange(begin, end, m_state.dateColumn);
}

void TFmMyFormModal_f2::relatedDatePeriod(const QString& caption) {
    Search->setRelatedDateCaption(caption);
}

void TFmMyFormModal_f2::Tbtn_CalendarClick() {
    Pnl_Tool_calendar->setVisible(Pnl_Tool_calendar->isHidden());
    const bool open = !Pnl_Tool_calendar->isHidden();
    Tbtn_Calendar->setVisible(!open);
    TV_Left_Usally->hide();
    Tbtn_ViewLeftTree->setVisible(Pnl_Left->isHidden());
    if (open) Sbtn_WeekDayClick();
}

void TFmMyFormModal_f2::SpeedButton4Click() {
    // The date filter stays in force until another selection replaces it.
    Pnl_Tool_calendar->hide();
    Tbtn_Calendar->show();
    TV_Left_Usally->show();
    TV_Left->show();
    Pnl_Left->show();
    Tbtn_ViewLeftTree->setVisible(Pnl_Left->isHidden());
}

void TFmMyFormModal_f2::Sbtn_WeekDayClick() {
    m_dateBar->showView(list::DayView);
}

// ---- Heat analysis ----

void TFmMyFormModal_f2::buildHeatPanel(QWidget* centre) {
    m_heatPanel = new list::ListHeatPanel(*this, ModuleCaption, centre);
    Pnl_CustAnasi = m_heatPanel;
    CBB_DayCount = m_heatPanel->CBB_DayCount;
    DTP_dDate = m_heatPanel->DTP_dDate;
    RBtn_Busin = m_heatPanel->RBtn_Busin;
    Chb_ON_RDFX = m_heatPanel->Chb_ON_RDFX;
    LBl_HotAnsiInfo = m_heatPanel->LBl_HotAnsiInfo;
    SBtn_Rdfx = m_heatPanel->SBtn_Rdfx;
    auto* mid = qobject_cast<QVBoxLayout*>(centre->layout());
    mid->insertWidget(mid->indexOf(Nb_Main), Pnl_CustAnasi);
}

void TFmMyFormModal_f2::MMN_T_RDFXClick() {
    if (traits().has(ModuleCode, trait::HeatAnalysis)) m_heatPanel->toggle();
}

void TFmMyFormModal_f2::CBB_DayCountChange() {
    m_heatPanel->applyDayCount();
}

void TFmMyFormModal_f2::Chb_ON_RDFXClick() {
    m_heatPanel->applySwitch();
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
            if (QTreeWidgetItem* value = LV_TopicName->currentItem(); value && value->isSelected())
                caption += u'-' + value->text(1);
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
    return m_dateBar->caption();
}

QString TFmMyFormModal_f2::editCombinedCondition(QString& rows) {
    QString condition;
    m_dm.dmNormal().ShowMultiSearch(rows, QString(), RightsString, BaseModuleCode, 0, condition, this);
    return condition;
}

std::optional<QStringList> TFmMyFormModal_f2::lookupValues(int typeId) {
    TClientQuery query(m_dm.dmNormal().pool());
    query.SQL = QStringLiteral("SELECT * FROM TllMyBaseInfo WHERE iTypeID=") + QString::number(typeId);
    if (!query.tryOpen(client::msg::ListLookupValuesFailed, this)) return std::nullopt;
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
