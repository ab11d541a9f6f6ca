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
// A view whose statement fails stays as far as it was filled, without a message; a failing revisit
// list shows the query layer's message and leaves the list empty.
//
// Records are made, opened and deleted from the views (btnNew, the double clicks, the pop-up menu
// pmMain, the tool button's menu PMN_delete) under the rights of the module code as opened, and
// moved by dragging a day item onto "end", "one day later" or an hour. The salesperson filter
// (Chb_ExtraGL) narrows the all-records view, and a sales supervisor's own view, to picked users;
// the pick is the client-wide TDM::ListFilterUserName, which starts the next all-records calendar,
// the journal and the list windows filtered. The revisit list lvTask names the customers due for a
// follow-up on the shown day.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "calendargrid.h"
#include "registry/windowregistry.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QTreeWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class TDM;
class TMyPanel;
namespace ui {
struct MessageText;
}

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
    // Chb_ExtraGL.Tag: the group the salesperson picker lists (a sales supervisor's own view), or
    // -100 for every group.
    int ExtraGLTag = -100;
    // The last mouse-down in the week or the month grid, in its viewport.
    int MouseX = 0, MouseY = 0;
    // The short deletion window after a delete; tests put their own.
    std::function<void()> showDeleteNotice;

    TMyPanel *Panel1 = nullptr, *Pnl_Left = nullptr;
    QWidget *Pnl_LeftTop2 = nullptr, *Pnl_Parent = nullptr;
    QPushButton *btnNew = nullptr, *SBtn_ListDel = nullptr, *btn_EndBus = nullptr, *btn_After1day = nullptr;
    QPushButton *btnRefresh = nullptr, *SBtn_To_Xls = nullptr, *Sbtn_Close = nullptr, *btnToday = nullptr,
                *btnToday2 = nullptr, *SBtn_CalView_Prev = nullptr, *SBtn_CalView_Next = nullptr;
    QToolButton *btnUp = nullptr, *btnDown = nullptr, *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    QLabel *Image5 = nullptr, *lblYearMonth = nullptr, *Label5 = nullptr, *Lbl_LeftTop_GL_Emsale = nullptr,
           *Img_ExtraGL = nullptr, *Lbl_Task = nullptr;
    QCheckBox *Chb_NotEnd = nullptr, *Chb_ExtraGL = nullptr;
    QComboBox *cbMonth = nullptr, *Cbb_sSortName_business = nullptr;
    QLineEdit* edtYear = nullptr;
    QDateEdit *dtpFrom = nullptr, *dtpTo = nullptr;
    QTableWidget *sgCanl = nullptr, *sgWeek = nullptr, *sgMonth = nullptr;
    QListWidget *lbDays = nullptr, *LV_TodayTime = nullptr;
    QStackedWidget* PageControl1 = nullptr;
    QTreeWidget* lvTask = nullptr;
    QMenu *pmMain = nullptr, *PMN_delete = nullptr, *pmTask = nullptr;
    QAction *N1 = nullptr, *mnuModify = nullptr, *mnuDel = nullptr, *PMN_delete_ok = nullptr,
            *PmN_LVlistTask_SaleChance = nullptr;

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

    // ---- Records ----
    // A new contact record at the chosen day and hour (btnNew, N1, a double click on an empty place).
    void btnNewClick();
    // Opens the entry of the view (mnuModify, a double click on an entry); the view reloads after.
    void mnuDetailClick();
    // Deletes the entry of the view: the pop-up menu asks first, the tool button's menu does not.
    void mnuDelClick();
    void PMN_delete_okClick();
    // pmMain as it pops up: open and delete only with an entry under the mouse or selected.
    void pmMainPopup();
    // The record id of the active view's entry (selected item, or under the mouse): 0 for none.
    qint64 chosenRecordId() const;
    // The entry line's key under (MouseX, MouseY): the week's id, the month's "0|id" or "9|id".
    QString WeekEntryAt() const;
    QString MonthEntryAt() const;
    // The start a new record gets from the active view.
    QDateTime newRecordStart();

    // ---- Drag moves of the selected day item ----
    // Whether a drag may drop on the targets: only from the day list.
    bool acceptsDragFrom(const QObject* source) const;
    void btn_EndBusDrop();
    void btn_After1dayDrop();
    // A drop on the hour list at that point of its viewport.
    void LV_TodayTimeDrop(const QPoint& at);

    // ---- Salesperson filter and revisit list ----
    // The box's click (ticking it from code does not run it).
    void Chb_ExtraGLClick();
    void ApplyPersonFilter(const QString& names);
    void LoadRevisitList(QDate day, const QString& person);
    // A new contact record for the chosen customer (double click, PmN_LVlistTask_SaleChance).
    void lvTaskAction();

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
    QString moduleName() const;
    bool hasRight(int position, const ui::MessageText& refusal);
    void deleteChosen(bool ask);
    void endRecord(qint64 id);
    void moveRecord(qint64 id, int mode, int hour);
    qint64 draggedRecordId() const;
    QString pickUsers(int pickMode);
    void setExtraGLSilently(bool ticked);
    void openEntry(qint64 id);
    void gridDoubleClick(bool week);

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
