// TfrmEditCanc: the modal dialog "编辑日程" in which a user makes or changes one schedule entry and
// its participants. Only the schedule window opens it (editCalendarEntry): new with the opener's
// preset day, hour or arrangement days, or an existing entry by its id.
//
// dtpTime is the time of day of a single-day entry (its date follows dtpDate) and the last day of
// a multi-day arrangement; the day count seDays and dtpTime follow each other. The lead code, task
// link and creator-only flag have no control: a new entry takes 0, an edit keeps the stored ones,
// as it keeps the creator. The save (btnOKClick) checks, then writes entry and participants in one
// batch (calendarentryrecord.h); a refusal or a failed statement shows its message and leaves the
// dialog open. A press after one whose answer was lost finds that one out first and never stores
// the entry twice: found stored, the dialog closes as after a save, with the day showing it.
#pragma once

#include <QDialog>
#include <QList>
#include <QPair>

#include "calendarentryrecord.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextEdit;
class QToolButton;
class TDM;

namespace reminders {

struct CalendarEntryOpen;

class TfrmEditCanc : public QDialog {
    Q_OBJECT
public:
    static constexpr int ModuleCode = 5005;
    static constexpr int SubjectListType = 6550;
    static constexpr int PlaceListType = 6551;
    static constexpr int Signs = 5;

    TfrmEditCanc(TDM& dm, const CalendarEntryOpen& open, QWidget* parent = nullptr);

    QComboBox *edtTitle = nullptr, *edtPlace = nullptr, *cbType = nullptr;
    QToolButton *SBtn_edtTitle = nullptr, *Sbtn_edtPlace = nullptr, *btnExecer = nullptr,
                *SpeedButton8 = nullptr, *SpeedButton9 = nullptr;
    QDateEdit* dtpDate = nullptr;
    QDateTimeEdit* dtpTime = nullptr;
    QRadioButton *rbSigle = nullptr, *rbMulti = nullptr;
    QSpinBox* seDays = nullptr;
    QLineEdit* edtExecer = nullptr;
    QTextEdit* memCont = nullptr;
    QLabel *imgSign = nullptr, *lblCreater = nullptr;
    QCheckBox* CHB_shabitus = nullptr;
    QPushButton *btnOK = nullptr, *btnCancel = nullptr;

    bool isNew() const { return m_new; }
    int sign() const { return m_sign; }
    // Loads the entry of an edit (FormShow); false, with the query layer's message shown, when it
    // could not be read.
    bool FormShow();
    // Saves and accepts; false when a check refused or the write failed (the dialog stays open).
    bool btnOKClick();
    void rbSigleClick();
    void rbMultiClick();
    void dtpTimeChange();
    void seDaysChange();
    void stepSign(int delta);
    void edtExecerButtonClick();
    // The entry as the controls hold it.
    CalendarEntryRecord record() const;

private:
    void buildWidgets();
    void drawSign();
    void setMultiDay(bool multi);

    TDM& m_dm;
    bool m_new = true;
    bool m_loaded = false;
    CalendarEntryRecord m_stored;  // id, creator, lead code, task link, flag
    EntrySave m_save;
    int m_sign = 0;
    QList<QPair<quint32, QString>> m_colours;
};

// Opens the editor modally for the window; true when it saved.
bool editCalendarEntry(TDM& dm, const CalendarEntryOpen& open, QWidget* parent);

}  // namespace reminders
