// TfrmCalendar: the schedule calendar "日程安排" (module 5005), a tab window of the main window.
// The user's single-day entries and multi-day arrangements in five views on a page control whose
// tabs are hidden (0 week, 1 month, 2 arrangement, 3 any time, 4 day), chosen on the drawn view
// strip Image5; the small calendar sgCanl on the left drives the navigation. A user sees exactly
// the entries he is a participant of (tCancUsers), whoever made them.
//
// The cells keep their entries as the texts calendargrid.h writes (week "sID`subject", month
// "sign|sID;subject"), as item data of the grids' items (Qt::UserRole, a QStringList); their dates
// are item data too (CellDateRole). Heights, hit tests and the drawing read those texts.
//
// The entry editor is reached through openEntryEditor (true when it saved, which refreshes); until
// the editor is offered it shows the dispatcher's notice. Queries of the views that fail show the
// query layer's message and end that refresh; the window stays as it was.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "arrangementplan.h"
#include "calendarentries.h"
#include "calendargrid.h"
#include "registry/windowregistry.h"

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTimer;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;
class TMyPanel;

namespace reminders {

// What the window asks of the entry editor: a new entry with its preset day, and its hour when
// hourGiven (the week view's rows; otherwise the editor's own time of day stays), a multi-day
// arrangement from start's day to lastDay when multiDay; or an existing one by id.
struct CalendarEntryOpen {
    bool isNew = true;
    qint64 id = 0;
    QDateTime start;
    bool hourGiven = false;
    bool multiDay = false;
    QDate lastDay;
};

class TfrmCalendar : public QWidget {
    Q_OBJECT
public:
    static constexpr int ModuleCode = 5005;
    enum Page { WeekPage = 0, MonthPage = 1, ArrangementPage = 2, AnyTimePage = 3, DayPage = 4 };
    static constexpr int CellDateRole = 0x0100 + 1;  // Qt::UserRole + 1

    TfrmCalendar(TDM& dm, const ModuleContext& context, QWidget* parent = nullptr);
    ~TfrmCalendar() override;

    TMyPanel *Panel1 = nullptr, *Panel3 = nullptr;
    QPushButton *btnRefresh = nullptr, *btnNew = nullptr, *Sbtn_Close = nullptr, *btnToday = nullptr,
                *btnPriorMonth = nullptr, *btnNextMonth = nullptr;
    QToolButton *btnUp = nullptr, *btnDown = nullptr;
    QLabel *Image5 = nullptr, *lblYearMonth = nullptr, *Label5 = nullptr, *gsUser = nullptr,
           *lblFrom = nullptr, *lblTo = nullptr;
    QTableWidget *sgCanl = nullptr, *sgWeek = nullptr, *sgMonth = nullptr;
    QLineEdit* edtYear = nullptr;
    QComboBox* cbMonth = nullptr;
    QDateEdit *dtpFrom = nullptr, *dtpTo = nullptr;
    QTreeWidget *lvTask = nullptr, *lvList = nullptr;
    QListWidget* lbDays = nullptr;
    QStackedWidget* PageControl1 = nullptr;
    QMenu *pmMain = nullptr, *pmList = nullptr, *pmTask = nullptr;
    QAction *N10 = nullptr, *MenuItem1 = nullptr;

    // The editor; true when it saved. Tests and the editor's library put their own.
    std::function<bool(const CalendarEntryOpen&)> openEntryEditor;

    int page() const { return m_page; }
    // The arrangement view's year and months and the 16 colour categories ($BBGGRR, name).
    int arrangementYear = 0, arrangementFirstMonth = 1, arrangementLastMonth = 3;
    QList<QPair<quint32, QString>> colours;

    // ---- The arrangement page (calendararrangementpage.cpp) ----
    QTableWidget *sgYear = nullptr, *sgColor = nullptr;
    QLabel* Label3 = nullptr;
    QToolButton *SpeedButton4 = nullptr, *SpeedButton5 = nullptr, *btnRange = nullptr;
    QMenu* pmYear = nullptr;
    QList<QAction*> rangeActions;  // N4 .. N9, mnuAllYear
    QLineEdit* edtClCap = nullptr;
    QTimer* Timer1 = nullptr;
    int arrangementRangeItem() const { return m_rangeItem; }
    // A range item of pmYear: the months, the grid for the year shown, the range, a refresh.
    void chooseArrangementRange(int item, bool refresh = true);
    // The year arrows: -1 and +1.
    void stepArrangementYear(int delta);
    void BuildArrangementGrid(int firstMonth, int lastMonth, int year);
    void TabSheet5Resize();
    void LayoutBars();
    void TaskDblClick(qint64 id);
    // A left-button release over sgYear: a selection of several cells starts an arrangement.
    void sgYearMouseUp();
    // The legend: a category's new colour ($BBGGRR on screen and stored), a click on a cell, the
    // end of an inline name edit.
    void changeCategoryColour(int category, quint32 bbggrr);
    void sgColorDblClick();
    void sgColorClick(int row, int column);
    void edtClCapExit();
    // The bars of the last refresh and their panels, in the same order.
    const QList<ArrangementBar>& arrangementBarList() const { return m_bars; }
    const QList<QWidget*>& arrangementBarPanels() const { return m_barPanels; }

    void btnRefreshClick();
    void btnNewClick();
    void btnTodayClick();
    void btnUpClick();
    void btnDownClick();
    // The year box's Enter.
    void edtYearEnter();
    void cbMonthChange();
    // The month view's arrows: -1 and +1.
    void stepMonthView(int delta);
    void sgCanlSelectCell(int row, int column);
    // A click on the view strip at x, and the page switch it makes.
    void Image5Click(int x);
    void showPage(int page);
    void N10Click();
    void MenuItem1Click();
    void LoadMultiDayList(QDate first, QDate last);

    // The entry under the last mouse position over the grids: the week line's sID, the month line's
    // sign + "|" + sID; empty for none.
    QString WeekEntryAtMouse() const;
    QString MonthEntryAtMouse() const;

    // What the cells hold (tests and the benchmark read them).
    QStringList weekCellLines(int row, int column) const;
    QStringList monthCellLines(int row, int column) const;
    QDate monthCellDate(int row, int column) const;
    QDate canlCellDate(int row, int column) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWidgets();
    void fillSmallCalendar();
    void fillMonthView();
    void sizeWeekColumns();
    void sizeMonthCells();
    void drawViewStrip();
    void readColours();
    void buildArrangementPage(QWidget* page);
    void refreshArrangements(QDate first, QDate last);
    void clearArrangementBars();
    void fillLegend();
    void setArrangementRange();
    void refreshPage(QDate& first, QDate& last);
    // lvList from the entries the last week or any-time refresh read, when they are not shown yet.
    void fillList();
    void selectCanlDate(QDate date);
    void syncMonthSelection(int row, int column);
    void weekDoubleClick();
    void monthDoubleClick();
    void openEntry(qint64 id);
    void startEntry(const CalendarEntryOpen& open);
    void deleteFromList(QTreeWidget& list, int idColumn);
    int boxYear() const;
    int boxMonth() const;
    QDate today() const;

    TDM& m_dm;
    int m_page = DayPage;
    bool m_suppressRefresh = false;
    bool m_syncingMonth = false;
    int m_refreshes = 0;
    MonthGrid m_canlGrid{}, m_monthGrid{};
    int m_monthYear = 0, m_monthMonth = 0;  // the month sgMonth shows
    QPoint m_weekMouse{-1, -1}, m_monthMouse{-1, -1};
    QList<CalendarEntry> m_listEntries;
    bool m_listPending = false;
    int m_rangeItem = 0;
    QList<Arrangement> m_arrangements;
    QList<ArrangementBar> m_bars;
    QList<QWidget*> m_barPanels;
    QPoint m_legendClicked{-1, -1};
    int m_legendEditing = -1;
};

// The factory the registry keeps for module 5005.
QWidget* makeCalendarWindow(TDM& dm, const ModuleContext& context);

}  // namespace reminders
