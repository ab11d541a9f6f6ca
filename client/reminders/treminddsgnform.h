// TRemindDsgnForm "我的定时提醒": the modal editor of one timed reminder, opened by the alarm clock
// (新增, 编辑) and, registered under "EditTimedReminder", by the contact-record form's "设置提醒".
//
// Lbl_ID's "Tag" property is the reminder's id (0 or less: a new one); after OK it is the id of the
// saved reminder, which the opener reads as the window's result (ToolResult::resultId). A stored
// reminder is loaded when the editor is first shown. Texts go into the statements as parameters. A
// save reloads the alarm clock's due list, its timer paused meanwhile.
#pragma once

#include <QDialog>

#include "dm/entrysave.h"
#include "registry/windowregistry.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class TDM;

namespace reminders {

class TRemindDsgnForm : public QDialog, public ToolResult {
public:
    explicit TRemindDsgnForm(TDM& dm, QWidget* parent = nullptr);

    QPlainTextEdit* memRemindContent = nullptr;
    QDateEdit* dtpRemindDate = nullptr;
    QTimeEdit* dtpRemindTime = nullptr;
    QRadioButton* rbFixRemind = nullptr;
    QComboBox* cbRemindType = nullptr;
    QRadioButton* rbCustomRemind = nullptr;
    QLineEdit* edtDays = nullptr;
    QCheckBox* cbPlaySound = nullptr;
    QPushButton* SBtn_Save = nullptr;
    QPushButton* SBtn_Close = nullptr;
    QLabel* Lbl_ID = nullptr;
    // Hidden: they carry a loaded reminder's sound kind and value through an edit.
    QRadioButton* rbMusic = nullptr;
    QLineEdit* edtMusicFile = nullptr;
    QRadioButton* rbSpeaker = nullptr;
    QComboBox* cbSpeakerType = nullptr;

    int reminderId() const;
    void setReminderId(int id);
    // After OK: the saved reminder's id; otherwise -1.
    qint64 resultId() const override;

    // What the first showing does: the stored reminder, then the ring option. Runs once.
    void FormShow();
    // Reads the stored reminder of Lbl_ID's id; false (after the message) when the read failed.
    bool LoadReminder();
    // Leaving edtDays: a number below 1 is refused and becomes 1.
    void edtDaysExit();
    // "确定": the checks, the save and the OK close; false when the dialog stays.
    bool SBtn_SaveClick();
    // Writes the reminder (insert or update); false after the failure was shown.
    bool SaveReminder();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyRadios();
    // The day count of "自定义：", or 0 when it is not a number of at least 1.
    int customDays() const;

    TDM& m_dm;
    // A press after one whose answer was lost finds that one out first (entrysave.h).
    EntrySave m_save;
    bool m_shown = false;
};

// The editor as the contact-record form opens it: its text, date and time, and the reminder's id
// (toolRecordId).
QWidget* makeReminderEditor(TDM& dm, const ModuleContext& context);

}  // namespace reminders
