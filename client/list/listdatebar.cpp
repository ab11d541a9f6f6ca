#include "listdatebar.h"
#include "dm/texthelpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include "daterangerow.h"
#include "liststate.h"
#include "registry/moduletraits.h"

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

// ---- The bar ----

namespace {

QToolButton* dateBarButton(QWidget* parent, const char* name, const QString& text,
                           const QString& hint = QString()) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1StringView(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

namespace list {

ListDateBar::ListDateBar(ListDateBarHost& host, QWidget* parent) : QWidget(parent), m_host(host) {
    setObjectName(QStringLiteral("Pnl_Tool_calendar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    Sbtn_WeekDay = dateBarButton(this, "Sbtn_WeekDay", u8("日"), u8("按日查看"));
    Sbtn_WeekCal = dateBarButton(this, "Sbtn_WeekCal", u8("周"), u8("按周查看"));
    Sbtn_WeekMonth = dateBarButton(this, "Sbtn_WeekMonth", u8("月"), u8("按月查看"));
    Sbtn_viewanydays = dateBarButton(this, "Sbtn_viewanydays", u8("自定义"), u8("按日期过滤统计"));
    for (QToolButton* b : {Sbtn_WeekDay, Sbtn_WeekCal, Sbtn_WeekMonth}) {
        // Up: white on the bar's blue; down: black on a light face.
        b->setCheckable(true);
        b->setStyleSheet(
            QStringLiteral("QToolButton { background: #4A78B0; color: white; padding: 2px 8px; }"
                           "QToolButton:checked { background: #DDE8F5; color: black; }"));
    }
    SBtn_CalView_Prev = dateBarButton(this, "SBtn_CalView_Prev", QStringLiteral("<"), u8("上一"));
    Lbl_CalView_Info = new QLabel(u8("现在"), this);
    Lbl_CalView_Info->setObjectName(QStringLiteral("Lbl_CalView_Info"));
    Lbl_CalView_Info->setAlignment(Qt::AlignCenter);
    Lbl_CalView_Info->setMinimumWidth(120);
    SBtn_CalView_Next = dateBarButton(this, "SBtn_CalView_Next", QStringLiteral(">"), u8("下一"));
    DTP_beginCal = ui::dayEditor("DTP_beginCal", {}, this, u8("开始日期"));
    DTP_EndCal = ui::dayEditor("DTP_EndCal", {}, this, u8("结束日期"));
    DTP_beginCal->setDate(m_host.currentDay());
    DTP_EndCal->setDate(m_host.currentDay());
    SEdt_Year = new QSpinBox(this);
    SEdt_Year->setObjectName(QStringLiteral("SEdt_Year"));
    SEdt_Year->setRange(1900, 5000);
    SEdt_Month = new QSpinBox(this);
    SEdt_Month->setObjectName(QStringLiteral("SEdt_Month"));
    SEdt_Month->setRange(1, 12);
    CBB_MyDateCust = new QComboBox(this);
    CBB_MyDateCust->setObjectName(QStringLiteral("CBB_MyDateCust"));
    Sbtn_calendar_refresh = dateBarButton(this, "Sbtn_calendar_refresh", u8("刷新"));
    SpeedButton4 = dateBarButton(this, "SpeedButton4", u8("关闭日历"));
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
    hide();

    connect(Sbtn_WeekDay, &QToolButton::clicked, this, [this] { showView(DayView); });
    connect(Sbtn_WeekCal, &QToolButton::clicked, this, [this] { showView(WeekView); });
    connect(Sbtn_WeekMonth, &QToolButton::clicked, this, [this] { showView(MonthView); });
    connect(Sbtn_viewanydays, &QToolButton::clicked, this, &ListDateBar::showFreeRange);
    connect(SBtn_CalView_Prev, &QToolButton::clicked, this, [this] { step(false); });
    connect(SBtn_CalView_Next, &QToolButton::clicked, this, [this] { step(true); });
    connect(Sbtn_calendar_refresh, &QToolButton::clicked, this, &ListDateBar::refresh);
    connect(DTP_beginCal, &QDateEdit::dateChanged, this, &ListDateBar::beginChanged);
    connect(CBB_MyDateCust, &QComboBox::currentIndexChanged, this, &ListDateBar::dateKindChanged);
}

void ListDateBar::setModule(const ModuleTraits& traits, int moduleCode) {
    const QSignalBlocker block(CBB_MyDateCust);
    CBB_MyDateCust->clear();
    CBB_MyDateCust->setEnabled(false);
    CBB_MyDateCust->hide();
    m_kindColumns.clear();
    if (traits.has(moduleCode, trait::Company)) {
        CBB_MyDateCust->addItems({u8("新增的"), u8("安排回访的"), u8("已联系的")});
        m_kindColumns = {QStringLiteral("DDATE"), QStringLiteral("DRESERVE1"), QStringLiteral("DRESERVE2")};
    } else if (traits.has(moduleCode, trait::ContractDates)) {
        CBB_MyDateCust->addItems({u8("按新增日期"), u8("按到期日期")});
        m_kindColumns = {QStringLiteral("DDATE"), QStringLiteral("DENDDATE")};
    }
    if (CBB_MyDateCust->count() == 0) return;
    CBB_MyDateCust->setEnabled(true);
    CBB_MyDateCust->setCurrentIndex(0);
}

void ListDateBar::showView(int view) {
    CBB_MyDateCust->setVisible(CBB_MyDateCust->isEnabled());
    DTP_beginCal->setVisible(view == DayView);
    Sbtn_calendar_refresh->setVisible(view == DayView);
    DTP_EndCal->hide();
    Sbtn_WeekDay->setChecked(view == DayView);
    Sbtn_WeekCal->setChecked(view == WeekView);
    Sbtn_WeekMonth->setChecked(view == MonthView);
    const CalendarPeriod p = periodOf(view, m_host.currentDay());
    {
        const QSignalBlocker blockBegin(DTP_beginCal), blockEnd(DTP_EndCal);
        DTP_beginCal->setDate(p.begin);
        DTP_EndCal->setDate(p.end);
    }
    if (view == MonthView) {
        SEdt_Year->setValue(p.year);
        SEdt_Month->setValue(p.month);
    }
    m_host.listState().dateView = view;
    Lbl_CalView_Info->setText(periodCaption(view, p.begin));
    Lbl_CalView_Info->setStyleSheet(QStringLiteral("color: black;"));
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_CalView_Prev, Lbl_CalView_Info, SBtn_CalView_Next})
        w->show();
    if (m_host.listState().relatedDate) m_host.relatedDatePeriod(Lbl_CalView_Info->text());
    m_host.loadDateRange(DTP_beginCal->date(), DTP_EndCal->date());
}

void ListDateBar::showFreeRange() {
    CBB_MyDateCust->setVisible(CBB_MyDateCust->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{DTP_beginCal, DTP_EndCal, Sbtn_calendar_refresh})
        w->show();
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_CalView_Prev, Lbl_CalView_Info, SBtn_CalView_Next})
        w->hide();
    for (QToolButton* b : {Sbtn_WeekDay, Sbtn_WeekCal, Sbtn_WeekMonth}) b->setChecked(false);
    Sbtn_viewanydays->setChecked(false);
}

void ListDateBar::step(bool forward) {
    const int view = m_host.listState().dateView;
    const CalendarPeriod now{DTP_beginCal->date(), DTP_EndCal->date(), SEdt_Year->value(),
                             SEdt_Month->value()};
    const CalendarPeriod p = stepPeriod(view, now, forward);
    {
        const QSignalBlocker blockBegin(DTP_beginCal), blockEnd(DTP_EndCal);
        DTP_beginCal->setDate(p.begin);
        DTP_EndCal->setDate(p.end);
    }
    SEdt_Year->setValue(p.year);
    SEdt_Month->setValue(p.month);
    Lbl_CalView_Info->setText(periodCaption(view, p.begin));
    Lbl_CalView_Info->setStyleSheet(p.begin > m_host.currentDay() ? QStringLiteral("color: red;")
                                                                  : QStringLiteral("color: black;"));
    loadShownRange();
}

void ListDateBar::loadShownRange() {
    if (m_host.listState().relatedDate)
        m_host.relatedDatePeriod(rangeCaption(DTP_beginCal->date(), DTP_EndCal->date()));
    m_host.loadDateRange(DTP_beginCal->date(), DTP_EndCal->date());
}

void ListDateBar::refresh() {
    if (m_host.listState().relatedDate) {
        if (!DTP_beginCal->isHidden() && !DTP_EndCal->isHidden())
            Lbl_CalView_Info->setText(rangeCaption(DTP_beginCal->date(), DTP_EndCal->date()));
        m_host.relatedDatePeriod(Lbl_CalView_Info->text());
    }
    m_host.loadDateRange(DTP_beginCal->date(), DTP_EndCal->date());
}

void ListDateBar::beginChanged() {
    if (m_host.listState().dateView == DayView && !Lbl_CalView_Info->isHidden()) {
        const QSignalBlocker block(DTP_EndCal);
        DTP_EndCal->setDate(DTP_beginCal->date());
    }
    if (Sbtn_WeekDay->isChecked()) loadShownRange();
}

QString ListDateBar::caption() const {
    return Lbl_CalView_Info->text();
}

void ListDateBar::dateKindChanged(int index) {
    // The next view or step uses the column; nothing reloads now.
    if (index >= 0 && index < m_kindColumns.size()) m_host.listState().dateColumn = m_kindColumns.at(index);
}

}  // namespace list
