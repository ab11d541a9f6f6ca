// The list window's state and the two regions that edit it besides the category pane: the date bar
// (listdatebar.h) and the heat panel (listheat.h), placed, wired to the window's tool bar and
// answered as their host; the statement state the loads and the statistics read.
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

#include "dm/texthelpers.h"
#include "tfmmyformmodal_f2.h"

void TFmMyFormModal_f2::bindState() {
    // Whoever ticks them (a click, a shortcut, another region), the search panel's switches edit
    // the state.
    const auto bind = [this](QCheckBox* box, bool list::ListState::*flag) {
        m_state.*flag = box->isChecked();
        connect(box, &QCheckBox::toggled, this, [this, flag](bool on) { m_state.*flag = on; });
    };
    bind(ChB_RelSortNoSearch, &list::ListState::relatedCategory);
    bind(ChB_RelDateSearch, &list::ListState::relatedDate);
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

void TFmMyFormModal_f2::setCombinedCondition(const QString& condition, const QString& rows) {
    m_state.combinedCondition = condition;
    m_state.combinedRows = rows;
    Lbl_sMyMultiSql->setText(condition);
    Lbl_sMyMultiSqlTxt->setText(rows);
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
    mid->insertWidget(mid->indexOf(Pnl_SearchList), Pnl_Tool_calendar);
    connect(Tbtn_Calendar, &QToolButton::clicked, this, &TFmMyFormModal_f2::Tbtn_CalendarClick);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFmMyFormModal_f2::SpeedButton4Click);
}

void TFmMyFormModal_f2::loadDateRange(const QDate& begin, const QDate& end) {
    loadRange(begin, end, DateField);
}

void TFmMyFormModal_f2::relatedDatePeriod(const QString& caption) {
    setRelatedDateCaption(caption);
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
        case 1: {
            QString caption;
            if (!CbB_ListTitleTextSet->currentText().trimmed().isEmpty())
                caption = CbB_ListTitleTextSet->currentText();
            const QString text = CbB_SearchTxt->currentText().trimmed();
            if (!text.isEmpty() && text != u8("查询内容")) caption += u'-' + text;
            return caption;
        }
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
