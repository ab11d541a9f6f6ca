// OfficeRegister: the family of the office's small record books (staff going out, letters, visitors,
// meetings, documents, and the vehicle and goods books that join later), one thin layer over the
// record-form base. A member is a row of the members table (RegisterMember), a field table, its
// moments (date-time columns) and a declared layout; what the whole family shares is here:
//
// - the member's caption, category label (the category button's hint "选择人员部门"), number prefix
//   and save and load messages; numbers are never checked for uniqueness, and an emptied number
//   stores the new record's id as text (RecordTable::documentNumbers false);
// - moments: a date-time column shown as a date edit and a time edit ("HH:mm") beside it. The
//   column is one value of the session: the edits are split from it after New and after a load, and
//   joined into it before the write (to the minute) unless both still show what they were given.
//   An empty date edit is the empty moment: its time edit shows blank too, and the column is
//   written as day 0, which shows empty again when loaded;
// - money and quantity edits must read as numbers before any id is taken: an empty or unreadable
//   text stops the save with the run time's conversion message;
// - a record id that matches no row loads nothing: the form says so and cannot save;
// - people fields: typed text, or the login-user picker's answer (one or several users); option
//   combos keep an editable text and their "..." button edits the option list and reloads it;
// - printing the panel with or without the page footer " 第N页", as the member's row says.
//
// Times are QTime of the local day; stored moments are Jet day numbers (the server's). Runs on the
// user-interface thread.
#pragma once

#include <QMap>
#include <span>

#include "record/recordform.h"

class QDateEdit;
class QTimeEdit;

namespace ui {
struct MessageText;
}

// One row of the members table: what a register is beside its field table.
struct RegisterMember {
    int module = 0;
    const char* caption = "";
    const char* table = "";
    const char* prefix = "";
    const char* categoryLabel = "类别:";
    bool attachments = false;
    // The page footer of the panel print.
    bool printFooter = true;
    // nullptr: the base's own message.
    const ui::MessageText* writeFailed = nullptr;
    const ui::MessageText* loadFailed = nullptr;
};

// A date-time column and the two edits that show it.
struct RegisterMoment {
    const char* column = "";
    const char* dateWidget = "";
    const char* timeWidget = "";
};

class OfficeRegister : public RecordForm {
    Q_OBJECT
public:
    static constexpr const char* CategoryHint = "选择人员部门";

    // fields: the member's field table, with a widget-less DateTime row for each moment.
    OfficeRegister(TDM& dm, const RecordOpen& open, const RegisterMember& member,
                   std::span<const FieldSpec> fields, std::span<const RegisterMoment> moments,
                   QWidget* parent = nullptr);

    const RegisterMember& member() const { return m_member; }
    QDateEdit* momentDate(QStringView column) const;
    QTimeEdit* momentTime(QStringView column) const;
    // A moment as its edits show it now: invalid when the date edit is empty.
    QDateTime momentShown(QStringView column) const;
    // Puts a moment into the session and into its two edits.
    void setMoment(QStringView column, const QDateTime& value);

    // True after a load that found no row: saving is refused.
    bool recordMissing() const { return m_missing; }

    // The user picker for a people field (mode 1 one user, 0 several), its answer put back.
    void pickUsers(QStringView column, int mode);

    // The run time's test of a typed number: blanks around it ignored, a digit needed.
    static bool isNumberText(const QString& text);

protected:
    // The family's steps; a member adds its own through the hooks below.
    void afterNew() final;
    void afterLoad() final;
    bool beforeSave() final;
    bool beforeWrite() final;

    // After the family's New values are in the edits.
    virtual void registerNew() {}
    // After a found record is in the edits.
    virtual void registerLoaded() {}
    // Before the family's checks: a member puts its editors in order (an empty figure set to 0).
    virtual void registerPrepare() {}
    // A member's own checks before any id is taken; false stops the save after saying why.
    virtual bool registerCheck() { return true; }

    // Connects the "..." button of a people row to the user picker.
    void wirePeople(QStringView column, int mode);
    // Connects the "..." button of an option row to the option editor of its list (mode 2),
    // keeping the typed text when the editor leaves the box empty.
    void wireOptions(QStringView column);
    // Lays the body out, with the attachment panel under it when the member has attachments.
    void setRegisterBody(QLayout* body);

private:
    struct MomentEdits {
        const RegisterMoment* row = nullptr;
        QDateEdit* date = nullptr;
        QTimeEdit* time = nullptr;
        // What the edits were last given: while they still show it the session's value stands.
        QDate shownDate;
        QTime shownTime;
    };
    void showMoment(MomentEdits& m, const QDateTime& value);
    void splitMoments();
    MomentEdits* moment(QStringView column);
    const MomentEdits* moment(QStringView column) const;

    const RegisterMember& m_member;
    QList<MomentEdits> m_moments;
    bool m_missing = false;
};
