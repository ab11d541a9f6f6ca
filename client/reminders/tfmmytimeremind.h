// TFmMyTimeRemind "定时提醒(闹钟)": the alarm clock. Made once per session under "ShowAlarmClock" and
// kept (the data module frees it); "退出" and the window's close only hide it. Its one-second timer
// runs from creation to the end, walking the due list (timedreminders.h) and popping up at most
// one reminder a tick.
//
// The list StrGrid_Remind shows every reminder of the login user (or those a search finds), newest
// start first, one empty row after the last; a row's reminder id is column 0's Qt::UserRole.
// memTodayRemind summarises the due list. Search texts are bound, their % and _ matched as typed.
#pragma once

#include <QWidget>
#include <functional>

#include "timedreminders.h"

class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QTimer;
class QToolButton;
class TDM;
struct ModuleContext;

namespace reminders {

class TFmMyTimeRemind : public QWidget {
public:
    enum GridMode { AllReminders = 0, SearchReminders = 1 };

    explicit TFmMyTimeRemind(TDM& dm, QWidget* parent = nullptr);

    QToolButton* Sbtn_Close = nullptr;
    QToolButton* Sbtn_Refresh = nullptr;
    QToolButton* Sbtn_New = nullptr;
    QToolButton* SBtn_Edit = nullptr;
    QToolButton* SBtn_Delete = nullptr;
    QToolButton* SBtn_SearchA = nullptr;
    QToolButton* SBtn_QKdata = nullptr;
    QLineEdit* Edt_SearTxt = nullptr;
    QTableWidget* StrGrid_Remind = nullptr;
    QTimer* ClockTimer = nullptr;
    QPlainTextEdit* memTodayRemind = nullptr;

    // Shows a reminder that fell due; by default showRemindForm. Tests record instead.
    std::function<void(const DueReminder&)> popUp;
    // A new TRemindForm with the reminder's text, shown and painted at once; it rings when the
    // user wants it.
    void showRemindForm(const DueReminder& reminder);
    // Runs the editor modally for a reminder id (0: a new one); true when it saved. By default
    // TRemindDsgnForm through the dispatcher's modal runner.
    std::function<bool(int id)> editReminder;

    const DueList& dueList() const { return m_due; }
    TDM& dataModule() const { return m_dm; }
    // The alarm clock of the data module's session, nullptr while it is not made.
    static TFmMyTimeRemind* of(const TDM& dm);

    // Reads the due list again and rewrites the summary; false (after the message) when it failed,
    // and the list is empty then.
    bool LoadDueReminders();
    // The editor's reload after a save: the timer paused while the list is rebuilt.
    void reloadDueList();
    // One tick of the clock.
    void ClockTimerTimer();
    // mode 0 all, 1 the search text; false (after the message) when the list could not be read.
    bool FillReminderGrid(int mode);

    void SBtn_SearchAClick();
    void Sbtn_NewClick();
    void SBtn_EditClick();
    void SBtn_DeleteClick();
    void SBtn_QKdataClick();
    void StrGrid_RemindDblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The reminder id of the current row; 0 when the row holds none.
    int currentReminderId() const;
    bool runEditor(int id);
    void ring();

    TDM& m_dm;
    DueList m_due;
};

// The window registered under "ShowAlarmClock".
QWidget* makeAlarmClock(TDM& dm, const ModuleContext& context);

}  // namespace reminders
