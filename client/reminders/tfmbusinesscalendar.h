// TFmBusinessCalendar: the contact schedule "联系记录", the contact records (tlsalebusin) as a
// schedule, a module tab of the main window for 6019 (all records of the group's first granted
// category) and 6108 (the records the login user performs). Four pages on a page control whose tabs
// are hidden, chosen on the drawn strip Image5: the day list, the week grid of hours, the month grid
// and the list page, which holds a generic list window of the same records. The small calendar
// sgCanl on the side panel drives the navigation.
//
// The cells keep their entries as the texts contactschedule.h writes (week "iID`subject", month
// "0|iID;subject" or "9|..."), as item data of the grids' items (Qt::UserRole, a QStringList); their
// dates are item data too (CellDateRole). The day items keep their four-line texts as their display
// text and the record's id under Qt::UserRole. Heights and the drawing read those texts.
//
// A view whose statement fails stays as far as it was filled, without a message.
#pragma once

#include <QDate>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "calendargrid.h"
#include "registry/windowregistry.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class TDM;
class TMyPanel;

namespace reminders {

class TFmBusinessCalendar : public QWidget {
    Q_OBJECT
public:
    enum Page { DayPage = 0, WeekPage = 1, MonthPage = 2, ListPage = 3 };
    static constexpr int CellDateRole = 0x0100 + 1;  // Qt::UserRole + 1
    static constexpr int ViewPages = 4;

    TFmBusinessCalendar(TDM& dm, const ModuleContext& context, QWidget* parent = nullptr);
    ~TFmBusinessCalendar() override;

    // 6019 or 6108, as opened.
    int ModuleCode = 0;
    QString ModuleRights;
    // Appended to every statement of the views; CategoryFilter is the all-records view's category.
    QString RecordFilter, CategoryFilter;
    // Set while the window moves its own selections: no reload then.
    bool Updating = false;

    TMyPanel *Panel1 = nullptr, *Pnl_Left = nullptr;
    QWidget *Pnl_LeftTop2 = nullptr, *Pnl_Parent = nullptr;
    QPushButton *btnRefresh = nullptr, *SBtn_To_Xls = nullptr, *Sbtn_Close = nullptr, *btnToday = nullptr,
                *btnToday2 = nullptr, *SBtn_CalView_Prev = nullptr, *SBtn_CalView_Next = nullptr;
    QToolButton *btnUp = nullptr, *btnDown = nullptr, *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    QLabel *Image5 = nullptr, *lblYearMonth = nullptr, *Label5 = nullptr, *Lbl_LeftTop_GL_Emsale = nullptr;
    QCheckBox *Chb_NotEnd = nullptr, *Chb_ExtraGL = nullptr;
    QComboBox *cbMonth = nullptr, *Cbb_sSortName_business = nullptr;
    QLineEdit* edtYear = nullptr;
    QDateEdit *dtpFrom = nullptr, *dtpTo = nullptr;
    QTableWidget *sgCanl = nullptr, *sgWeek = nullptr, *sgMonth = nullptr;
    QListWidget *lbDays = nullptr, *LV_TodayTime = nullptr;
    QStackedWidget* PageControl1 = nullptr;

    int page() const { return m_page; }
    // The generic list window of the list page, once it was shown.
    QWidget* embeddedList() const { return m_embeddedList; }

    void btnRefreshClick();
    void btnTodayClick();
    void btnUpClick();
    void btnDownClick();
    void edtYearEnter();
    void cbMonthChange();
    // SpeedButton1 and SpeedButton2: -1 and +1.
    void stepMonthClick(int delta);
    // SBtn_CalView_Prev and SBtn_CalView_Next: -1 and +1.
    void stepDayClick(int delta);
    void sgCanlSelectCell(int row, int column);
    // A click on the view strip at x, and the switch it makes.
    void Image5Click(int x);
    void showPage(int page);
    void ShowEmbeddedList();

    // What the cells hold (tests and the benchmark read them).
    QStringList weekCellLines(int row, int column) const;
    QStringList monthCellLines(int row, int column) const;
    QDate canlCellDate(int row, int column) const;
    QDate monthCellDate(int row, int column) const;
    QDate weekColumnDate(int column) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWidgets();
    void FormShow();
    void fillSmallCalendar();
    void fillMonthView();
    void sizeWeekGrid();
    void sizeMonthGrid();
    void drawViewStrip();
    void setDayCaptions();
    void selectCanlDate(QDate date);
    void loadPage();
    void setMonthBoxes(int year, int month);
    int boxYear() const;
    int boxMonth() const;
    QDate today() const;
    bool ownView() const;

    TDM& m_dm;
    QString m_caption;
    int m_page = DayPage;
    bool m_movingMonth = false;
    int m_loads = 0;
    MonthGrid m_canlGrid{}, m_monthGrid{};
    int m_monthShown = 0;  // year * 12 + month - 1 of what sgMonth shows
    QPointer<QWidget> m_embeddedList;
};

// The factory the registry keeps for 6019 and 6108.
QWidget* makeContactSchedule(TDM& dm, const ModuleContext& context);

}  // namespace reminders
