// TFmMysupperasis_f, the assistant "我的助理提醒工具-作废" (system entry -1800): a small window,
// not modal, on top of the others, that greets the login user, lists his contact records of the day
// it was opened (LV_HelloBoss, not reloaded while it stays open) and carries the option
// "登陆后自动提醒" (chk_AutoRemind), the per-user value that has the main window open the work desk
// after each login. This is the only place that sets it.
//
// One window while it is open (the dispatcher keeps it); closing frees it. A failing list query
// shows its message and leaves the list empty.
#pragma once

#include <QDateTime>
#include <QWidget>

class QCheckBox;
class QLabel;
class QShowEvent;
class QTabWidget;
class QTreeWidget;
class TDM;
struct ModuleContext;

class TFmMysupperasis_f : public QWidget {
public:
    // The pictures of a listed record by its mark (workdesk::ContactMark).
    static constexpr int ActivityImage = 127, OverdueImage = 142, DoneImage = 126, CancelledImage = 141;
    // The list's record kind, kept as the "Tag" property of Lbl_SelMod once shown.
    static constexpr int ContactRecordsCode = 6108;

    explicit TFmMysupperasis_f(TDM& dm, QWidget* parent = nullptr);

    QTabWidget* PC_Main = nullptr;
    QWidget* TbS_Main_Hello = nullptr;
    QCheckBox* chk_AutoRemind = nullptr;
    // 状态, 开始时间, 商务联系主题, 方式, 相关单位, 联系人; a row's record id under Qt::UserRole.
    QTreeWidget* LV_HelloBoss = nullptr;
    QLabel* Lbl_SelMod = nullptr;

    // The moment the window was made; its day's records are listed.
    QDateTime WindowDate;

    // Fills the list with the user's records of WindowDate's day; false when the query failed.
    bool ListTodayActivities(QTreeWidget& list);
    // Opens the selected row's record as the user's own contact record; nothing without one.
    void LV_HelloBossDblClick();
    void LV_HelloBossColumnClick(int column);
    int sortColumn() const { return m_sortColumn; }
    bool sortAscending() const { return m_sortAscending; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDM& m_dm;
    int m_sortColumn = 0;
    bool m_sortAscending = false;
    bool m_shown = false;
};

// The window of the system entry -1800.
QWidget* makeAssistant(TDM& dm, const ModuleContext& context);
