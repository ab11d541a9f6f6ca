// TFmServiceCalendar "服务调度管理 - 自动优选功能已启动": assigns accepted service orders without staff
// to a person and a day, and shows each person's booked load per day of one month. Opened modally
// by TDM::ShowServiceCalendar (the tool "ShowServiceCalendar"), which deletes it afterwards.
//
// - Left, the month's unassigned orders ("受理中", no staff), booking day first; above them the
//   selected order and the person proposed for it.
// - Right, the load grid: one row per person (a staff text of several users is a person of its
//   own), the month's count, one "*" per order booked that day. The grid's rows are numbered from 1
//   below the header as the window speaks of them (cell(column, row); row 0 the header).
// - Below the grid, one person's orders of the chosen day.
//
// Clicking an order proposes a person (dispatchcalendar.h); "确定分配" assigns it with the edit
// right, and only while the order is still without staff: an order another dispatcher assigned
// meanwhile is refused and the window refreshes. After an assignment the button stays disabled
// until another order is chosen. "编辑服务单" and a double-click on the grid open the order with the
// chosen person and day preset.
#pragma once

#include <QDate>
#include <QDialog>

#include "registry/windowregistry.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTableWidget;
class QTreeWidget;
class TDM;

class TFmServiceCalendar : public QDialog, public ToolResult {
    Q_OBJECT
public:
    static constexpr int Module = 6012, CategoryType = 6046;
    // Pictures of the shared 16-pixel list: an unassigned order, an accepted and a done booking.
    static constexpr int PictureOrder = 125, PictureAccepted = 115, PictureDone = 128;
    // The per-user option "显示未分配禁用用户".
    static constexpr const char* ShowDisabledKey = "qdserboklgualow";

    explicit TFmServiceCalendar(TDM& dm, QWidget* parent = nullptr);

    // The login user's rights of module 6012, read when the window is shown.
    QString RightsString;

    QSpinBox *SEdt_Year, *SEdt_Month;
    QPushButton *Sbtn_Close, *Sbtn_Refresh, *SBtn_NewSer, *SBtn_NewServiceBook, *SBtn_MonthPre,
        *SBtn_MonthNext, *SBtn_SerFP;
    QCheckBox* CHB_ShowUnAll;
    QTreeWidget* LV_ServiceList;
    QLabel *Lbl_selectSerDateText, *Lbl_EmService, *Lbl_SerName, *Lbl_Cust, *Lbl_selectSerDate, *Lbl_SaveInfo;
    QTableWidget* SG_EmServiceList;
    QListWidget* lbDays;
    QWidget* Pnl_Bottom;
    QSplitter* Splitter1;

    // The commands, as their controls run them.
    void Sbtn_RefreshClick();
    void SBtn_NewSerClick();
    void SBtn_NewServiceBookClick();
    void SBtn_MonthPreClick();
    void SBtn_MonthNextClick();
    // True when the order was assigned.
    bool SBtn_SerFPClick();
    void LV_ServiceListClick();
    void LV_ServiceListDblClick();
    void SG_EmServiceListSelectCell(int column, int row);
    void lbDaysDblClick();
    void CHB_ShowUnAllClick();

    // The month's grid and unassigned orders; false when a read failed (its message shown).
    bool FillStaffGrid(const QDate& first, const QDate& last);
    bool LoadUnassignedServices(const QDate& first, const QDate& last);
    enum class Assignment { Done, Taken, Failed };
    // Gives the order its staff and booking day (00:00), only while it has no staff yet.
    Assignment AssignService(const QString& person, qint64 orderId, const QDate& day);
    void LoadStaffDay(const QString& person, const QDate& day);

    // The grid's cell by column and row as the window numbers them (row 0 the header).
    QString cell(int column, int row) const;
    // Rows below the header.
    int staffRows() const;
    // The grid's current cell, the same numbering; 0 when none.
    int currentColumn() const;
    int currentRow() const;
    // The order shown in the panel (Lbl_SerName "Tag"), -1 for none.
    qint64 selectedOrderId() const;
    // The month shown: its first day.
    QDate month() const;

    int resultTag() const override { return -1; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void makeControls();
    void layOut();
    void connectControls();
    void clearOrderPanel();
    void setCell(int column, int row, const QString& text);
    void appendMark(int column, int row);
    // The order editor on an order of this window (keep flag 0); true when it saved.
    bool openOrder(qint64 id);
    // The date of the hidden "MM-dd" in the year shown; invalid when it is none.
    QDate hiddenDate() const;

    TDM& m_dm;
    bool m_shown = false;
};
