#include "listdatebar.h"
#include "dm/texthelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "tfmmyformmodal_f2.h"

namespace list {

QString periodCaption(int view, const QDate& begin) {
    if (view == MonthView) return QString::number(begin.month()) + QStringLiteral("月");
    if (view == WeekView)
        return QStringLiteral("第") + QString::number(begin.weekNumber()) + QStringLiteral("周");
    return QString::number(begin.day()) + QStringLiteral("号");
}

CalendarPeriod periodOf(int view, const QDate& day) {
    CalendarPeriod p{day, day, day.year(), day.month()};
    if (view == WeekView) {
        p.begin = day.addDays(1 - day.dayOfWeek());
        p.end = p.begin.addDays(6);
    } else if (view == MonthView) {
        p.begin = QDate(day.year(), day.month(), 1);
        p.end = p.begin.addMonths(1).addDays(-1);
    }
    return p;
}

CalendarPeriod stepPeriod(int view, const CalendarPeriod& current, bool forward) {
    CalendarPeriod p = current;
    if (view == MonthView) {
        if (forward) {
            if (p.month > 11) {
                ++p.year;
                p.month = 1;
            } else {
                ++p.month;
            }
        } else if (p.month >= 2) {
            --p.month;
        } else {
            --p.year;
            p.month = 12;
        }
        p.begin = QDate(p.year, p.month, 1);
        p.end = p.begin.addMonths(1).addDays(-1);
        return p;
    }
    const int days = (view == WeekView ? 7 : 1) * (forward ? 1 : -1);
    p.begin = current.begin.addDays(days);
    p.end = current.end.addDays(days);
    return p;
}

QString rangeCaption(const QDate& begin, const QDate& end) {
    return begin.toString(QStringLiteral("yy-MM-dd")) + QStringLiteral("至") +
           end.toString(QStringLiteral("yy-MM-dd"));
}

}  // namespace list

// ---- The bar in the list window ----

namespace {

QToolButton* barButton(QWidget* parent, const char* name, const QString& text,
                       const QString& hint = QString()) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1StringView(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

QDateEdit* datePicker(QWidget* parent, const char* name) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1StringView(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

}  // namespace

void TFmMyFormModal_f2::buildDateBar(QWidget* centre) {
    Pnl_Tool_calendar = new QWidget(centre);
    Pnl_Tool_calendar->setObjectName(QStringLiteral("Pnl_Tool_calendar"));
    auto* row = new QHBoxLayout(Pnl_Tool_calendar);
    row->setContentsMargins(4, 2, 4, 2);
    Sbtn_WeekDay = barButton(Pnl_Tool_calendar, "Sbtn_WeekDay", u8("日"), u8("按日查看"));
    Sbtn_WeekCal = barButton(Pnl_Tool_calendar, "Sbtn_WeekCal", u8("周"), u8("按周查看"));
    Sbtn_WeekMonth = barButton(Pnl_Tool_calendar, "Sbtn_WeekMonth", u8("月"), u8("按月查看"));
    Sbtn_viewanydays = barButton(Pnl_Tool_calendar, "Sbtn_viewanydays", u8("自定义"), u8("按日期过滤统计"));
    for (QToolButton* b : {Sbtn_WeekDay, Sbtn_WeekCal, Sbtn_WeekMonth}) {
        // Up: white on the bar's blue; down: black on a light face.
        b->setCheckable(true);
        b->setStyleSheet(
            QStringLiteral("QToolButton { background: #4A78B0; color: white; padding: 2px 8px; }"
                           "QToolButton:checked { background: #DDE8F5; color: black; }"));
    }
    SBtn_CalView_Prev = barButton(Pnl_Tool_calendar, "SBtn_CalView_Prev", QStringLiteral("<"), u8("上一"));
    Lbl_CalView_Info = new QLabel(u8("现在"), Pnl_Tool_calendar);
    Lbl_CalView_Info->setObjectName(QStringLiteral("Lbl_CalView_Info"));
    Lbl_CalView_Info->setAlignment(Qt::AlignCenter);
    Lbl_CalView_Info->setMinimumWidth(120);
    SBtn_CalView_Next = barButton(Pnl_Tool_calendar, "SBtn_CalView_Next", QStringLiteral(">"), u8("下一"));
    DTP_beginCal = datePicker(Pnl_Tool_calendar, "DTP_beginCal");
    DTP_EndCal = datePicker(Pnl_Tool_calendar, "DTP_EndCal");
    DTP_beginCal->setDate(today());
    DTP_EndCal->setDate(today());
    SEdt_Year = new QSpinBox(Pnl_Tool_calendar);
    SEdt_Year->setObjectName(QStringLiteral("SEdt_Year"));
    SEdt_Year->setRange(1900, 5000);
    SEdt_Month = new QSpinBox(Pnl_Tool_calendar);
    SEdt_Month->setObjectName(QStringLiteral("SEdt_Month"));
    SEdt_Month->setRange(1, 12);
    CBB_MyDateCust = new QComboBox(Pnl_Tool_calendar);
    CBB_MyDateCust->setObjectName(QStringLiteral("CBB_MyDateCust"));
    Sbtn_calendar_refresh = barButton(Pnl_Tool_calendar, "Sbtn_calendar_refresh", u8("刷新"));
    SpeedButton4 = barButton(Pnl_Tool_calendar, "SpeedButton4", u8("关闭日历"));
    for (QWidget* w : std::initializer_list<QWidget*>{Sbtn_WeekDay, Sbtn_WeekCal, Sbtn_WeekMonth,
                                                      Sbtn_viewanydays, SBtn_CalView_Prev, Lbl_CalView_Info,
                                                      SBtn_CalView_Next, DTP_beginCal, DTP_EndCal, SEdt_Year,
                                                      SEdt_Month, CBB_MyDateCust, Sbtn_calendar_refresh})
        row->addWidget(w);
    row->addStretch();
    row->addWidget(SpeedButton4);
    for (QWidget* w :
         std::initializer_list<QWidget*>{SBtn_CalView_Prev, Lbl_CalView_Info, SBtn_CalView_Next, DTP_beginCal,
                                         DTP_EndCal, SEdt_Year, SEdt_Month, CBB_MyDateCust})
        w->hide();
    CBB_MyDateCust->setEnabled(false);
    Pnl_Tool_calendar->hide();
    auto* mid = qobject_cast<QVBoxLayout*>(centre->layout());
    mid->insertWidget(mid->indexOf(Pnl_SearchList), Pnl_Tool_calendar);

    connect(Tbtn_Calendar, &QToolButton::clicked, this, &TFmMyFormModal_f2::Tbtn_CalendarClick);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFmMyFormModal_f2::SpeedButton4Click);
    connect(Sbtn_WeekDay, &QToolButton::clicked, this, &TFmMyFormModal_f2::Sbtn_WeekDayClick);
    connect(Sbtn_WeekCal, &QToolButton::clicked, this, &TFmMyFormModal_f2::Sbtn_WeekCalClick);
    connect(Sbtn_WeekMonth, &QToolButton::clicked, this, &TFmMyFormModal_f2::Sbtn_WeekMonthClick);
    connect(Sbtn_viewanydays, &QToolButton::clicked, this, &TFmMyFormModal_f2::Sbtn_viewanydaysClick);
    connect(SBtn_CalView_Prev, &QToolButton::clicked, this, &TFmMyFormModal_f2::SBtn_CalView_PrevClick);
    connect(SBtn_CalView_Next, &QToolButton::clicked, this, &TFmMyFormModal_f2::SBtn_CalView_NextClick);
    connect(Sbtn_calendar_refresh, &QToolButton::clicked, this,
            &TFmMyFormModal_f2::Sbtn_calendar_refreshClick);
    connect(DTP_beginCal, &QDateEdit::dateChanged, this, &TFmMyFormModal_f2::DTP_beginCalChange);
    connect(CBB_MyDateCust, &QComboBox::currentIndexChanged, this, &TFmMyFormModal_f2::CBB_MyDateCustChange);
}

void TFmMyFormModal_f2::fillDateKinds() {
    const QSignalBlocker block(CBB_MyDateCust);
    CBB_MyDateCust->clear();
    CBB_MyDateCust->setEnabled(false);
    CBB_MyDateCust->hide();
    if (traits().has(ModuleCode, trait::Company))
        CBB_MyDateCust->addItems({u8("新增的"), u8("安排回访的"), u8("已联系的")});
    else if (ModuleCode == modulecode::SalesContract || ModuleCode == modulecode::PurchaseContract)
        CBB_MyDateCust->addItems({u8("按新增日期"), u8("按到期日期")});
    if (CBB_MyDateCust->count() == 0) return;
    CBB_MyDateCust->setEnabled(true);
    CBB_MyDateCust->setCurrentIndex(0);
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

void TFmMyFormModal_f2::calendarView(int tag) {
    CBB_MyDateCust->setVisible(CBB_MyDateCust->isEnabled());
    DTP_beginCal->setVisible(tag == list::DayView);
    Sbtn_calendar_refresh->setVisible(tag == list::DayView);
    DTP_EndCal->hide();
    Sbtn_WeekDay->setChecked(tag == list::DayView);
    Sbtn_WeekCal->setChecked(tag == list::WeekView);
    Sbtn_WeekMonth->setChecked(tag == list::MonthView);
    const list::CalendarPeriod p = list::periodOf(tag, today());
    {
        const QSignalBlocker blockBegin(DTP_beginCal), blockEnd(DTP_EndCal);
        DTP_beginCal->setDate(p.begin);
        DTP_EndCal->setDate(p.end);
    }
    if (tag == list::MonthView) {
        SEdt_Year->setValue(p.year);
        SEdt_Month->setValue(p.month);
    }
    Lbl_CalView_Info->setProperty("Tag", tag);
    Lbl_CalView_Info->setText(list::periodCaption(tag, p.begin));
    Lbl_CalView_Info->setStyleSheet(QStringLiteral("color: black;"));
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_CalView_Prev, Lbl_CalView_Info, SBtn_CalView_Next})
        w->show();
    if (ChB_RelDateSearch->isChecked()) setRelatedDateCaption(Lbl_CalView_Info->text());
    calendarLoad();
}

void TFmMyFormModal_f2::Sbtn_WeekDayClick() {
    calendarView(list::DayView);
}

void TFmMyFormModal_f2::Sbtn_WeekCalClick() {
    calendarView(list::WeekView);
}

void TFmMyFormModal_f2::Sbtn_WeekMonthClick() {
    calendarView(list::MonthView);
}

void TFmMyFormModal_f2::Sbtn_viewanydaysClick() {
    // The free range: nothing loads until "刷新".
    CBB_MyDateCust->setVisible(CBB_MyDateCust->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{DTP_beginCal, DTP_EndCal, Sbtn_calendar_refresh})
        w->show();
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_CalView_Prev, Lbl_CalView_Info, SBtn_CalView_Next})
        w->hide();
    for (QToolButton* b : {Sbtn_WeekDay, Sbtn_WeekCal, Sbtn_WeekMonth}) b->setChecked(false);
    Sbtn_viewanydays->setChecked(false);
}

void TFmMyFormModal_f2::SBtn_CalView_PrevClick() {
    const int tag = Lbl_CalView_Info->property("Tag").toInt();
    const list::CalendarPeriod now{DTP_beginCal->date(), DTP_EndCal->date(), SEdt_Year->value(),
                                   SEdt_Month->value()};
    const list::CalendarPeriod p = list::stepPeriod(tag, now, false);
    const QSignalBlocker blockBegin(DTP_beginCal), blockEnd(DTP_EndCal);
    DTP_beginCal->setDate(p.begin);
    DTP_EndCal->setDate(p.end);
    SEdt_Year->setValue(p.year);
    SEdt_Month->setValue(p.month);
    Lbl_CalView_Info->setText(list::periodCaption(tag, p.begin));
    Lbl_CalView_Info->setStyleSheet(p.begin > today() ? QStringLiteral("color: red;")
                                                      : QStringLiteral("color: black;"));
    Sbtn_RefrshCalClick();
}

void TFmMyFormModal_f2::SBtn_CalView_NextClick() {
    const int tag = Lbl_CalView_Info->property("Tag").toInt();
    const list::CalendarPeriod now{DTP_beginCal->date(), DTP_EndCal->date(), SEdt_Year->value(),
                                   SEdt_Month->value()};
    const list::CalendarPeriod p = list::stepPeriod(tag, now, true);
    const QSignalBlocker blockBegin(DTP_beginCal), blockEnd(DTP_EndCal);
    DTP_beginCal->setDate(p.begin);
    DTP_EndCal->setDate(p.end);
    SEdt_Year->setValue(p.year);
    SEdt_Month->setValue(p.month);
    Lbl_CalView_Info->setText(list::periodCaption(tag, p.begin));
    Lbl_CalView_Info->setStyleSheet(p.begin > today() ? QStringLiteral("color: red;")
                                                      : QStringLiteral("color: black;"));
    Sbtn_RefrshCalClick();
}

void TFmMyFormModal_f2::Sbtn_RefrshCalClick() {
    if (ChB_RelDateSearch->isChecked())
        setRelatedDateCaption(list::rangeCaption(DTP_beginCal->date(), DTP_EndCal->date()));
    calendarLoad();
}

void TFmMyFormModal_f2::Sbtn_calendar_refreshClick() {
    if (ChB_RelDateSearch->isChecked()) {
        if (!DTP_beginCal->isHidden() && !DTP_EndCal->isHidden())
            Lbl_CalView_Info->setText(list::rangeCaption(DTP_beginCal->date(), DTP_EndCal->date()));
        setRelatedDateCaption(Lbl_CalView_Info->text());
    }
    calendarLoad();
}

void TFmMyFormModal_f2::DTP_beginCalChange() {
    if (Lbl_CalView_Info->property("Tag").toInt() == list::DayView && !Lbl_CalView_Info->isHidden()) {
        const QSignalBlocker block(DTP_EndCal);
        DTP_EndCal->setDate(DTP_beginCal->date());
    }
    if (Sbtn_WeekDay->isChecked()) Sbtn_RefrshCalClick();
}

void TFmMyFormModal_f2::CBB_MyDateCustChange(int index) {
    // The next view or step uses the column; nothing reloads now.
    if (traits().has(ModuleCode, trait::Company)) {
        static const char* Columns[3] = {"DDATE", "DRESERVE1", "DRESERVE2"};
        if (index >= 0 && index < 3) DateField = QLatin1StringView(Columns[index]);
    } else if (ModuleCode == modulecode::SalesContract || ModuleCode == modulecode::PurchaseContract) {
        if (index == 0) DateField = QStringLiteral("DDATE");
        if (index == 1) DateField = QStringLiteral("DENDDATE");
    }
}

void TFmMyFormModal_f2::calendarLoad() {
    loadRange(DTP_beginCal->date(), DTP_EndCal->date(), DateField);
}
