// The date bar "日历" of the list window (Pnl_Tool_calendar): day, week and month views with their
// steps, the free range and the date column; and its periods as plain values (the caption of a
// day, week or month, a step to the previous or next period).
//
// The bar shows and edits the window's ListState: its view kind (ListState::dateView) and the
// column its ranges use (ListState::dateColumn). It loads through its host and reads no other
// region's widgets.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

class ModuleTraits;
class QComboBox;
class QDateEdit;
class QLabel;
class QSpinBox;
class QToolButton;

namespace list {

struct ListState;

// The view kinds, as the bar's caption keeps them.
inline constexpr int DayView = 10, WeekView = 20, MonthView = 30;

struct CalendarPeriod {
    QDate begin;
    QDate end;  // inclusive
    int year = 0;
    int month = 0;  // the month view's year and month
};

// Day of the month + "号", "第" + ISO week of the begin date + "周", or month + "月".
QString periodCaption(int view, const QDate& begin);

// The period of a view that holds a day: the day, its Monday-to-Sunday week, its month.
CalendarPeriod periodOf(int view, const QDate& day);

// One step back or forward: a day or a week moves both dates; a month goes by the year and month
// (January back is December of the year before, December forward January of the next).
CalendarPeriod stepPeriod(int view, const CalendarPeriod& current, bool forward);

// "yy-MM-dd至yy-MM-dd", the free range's caption.
QString rangeCaption(const QDate& begin, const QDate& end);

// What the date bar needs of its window.
class ListDateBarHost {
public:
    virtual ~ListDateBarHost() = default;
    virtual ListState& listState() = 0;
    virtual QDate currentDay() const = 0;
    // Loads the range over the state's date column.
    virtual void loadDateRange(const QDate& begin, const QDate& end) = 0;
    // The period the related date now names, while the related date is on.
    virtual void relatedDatePeriod(const QString& caption) = 0;
};

class ListDateBar : public QWidget {
    Q_OBJECT
public:
    ListDateBar(ListDateBarHost& host, QWidget* parent = nullptr);

    // The date columns the module offers (company lists: new, follow-up, contacted; contracts: new,
    // due); none hides the choice.
    void setModule(const ModuleTraits& traits, int moduleCode);
    // A view (DayView, WeekView, MonthView) on the period holding today, loaded.
    void showView(int view);
    // The shown view's period before or after, loaded.
    void step(bool forward);
    // The free range: nothing loads until "刷新".
    void showFreeRange();
    // "刷新": the pickers' range, loaded.
    void refresh();
    // The day view follows its picker.
    void beginChanged();
    // The column of the chosen date kind, for the next range.
    void dateKindChanged(int index);
    // The pickers' range, loaded (a step, the day picker).
    void loadShownRange();
    // The caption of the period shown.
    QString caption() const;

    QToolButton *Sbtn_WeekDay, *Sbtn_WeekCal, *Sbtn_WeekMonth, *Sbtn_viewanydays, *SBtn_CalView_Prev,
        *SBtn_CalView_Next, *Sbtn_calendar_refresh, *SpeedButton4;
    QLabel* Lbl_CalView_Info;
    QDateEdit *DTP_beginCal, *DTP_EndCal;
    QSpinBox *SEdt_Year, *SEdt_Month;
    QComboBox* CBB_MyDateCust;

private:
    ListDateBarHost& m_host;
    // The columns of CBB_MyDateCust's items.
    QList<QString> m_kindColumns;
};

}  // namespace list
