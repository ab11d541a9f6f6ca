// What the cooperation slip and the work assignment decide without a widget: who the login user is
// to a record, which parts of it that user may change, and the notices a save sends. Names are
// compared trimmed and exactly (letter case counts, the administrator is nobody special). The forms
// enable their editors from these answers and their saves read them again, so an editor enabled by
// mistake still cannot write a part the user may not change.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace office {

// One notice: its recipients (user names joined by ",", a trailing "," where a list was empty) and
// its text.
struct WorkNotice {
    QString to;
    QString text;
    bool operator==(const WorkNotice&) const = default;
};

namespace cooperation {

// The initiator may be changed only by the initiator himself (and on a new slip outside the own
// view, where the creator picks who starts it).
bool initiatorLocked(const QString& login, const QString& initiator);

// A slip as written, for its notices.
struct Slip {
    QString initiator, initiatorDept;
    QString cooperator, cooperatorDept;
    QString copies;
    QString subject;
    QString status;
    QDate date;
};
// The notices of a save by login: the initiator tells the cooperator and the copies, the
// cooperator tells the initiator and the copies; a user who is both sends both; anyone else none.
// Nothing without a subject.
QList<WorkNotice> noticesOf(const QString& login, const Slip& slip);

}  // namespace cooperation

namespace assignment {

// The fields of a stored assignment that decide the rules, as loaded.
struct Stored {
    QString assigner;
    QString performer;
    QString evaluation;
};

// What the login user may change.
struct Parts {
    // The assignment itself: subject, the assigner's duty and department, the planned dates, the
    // evaluation and the performer.
    bool assignment = true;
    // The field panel as a whole, and saving.
    bool panel = true;
    bool save = true;
    // Why saving is closed: neither assigner nor performer (false), or the performer of an
    // evaluated assignment (true).
    bool evaluatedForPerformer = false;

    bool operator==(const Parts&) const = default;
};
// A new assignment (isNew) is open in every part; a stored one by the rules in their order.
Parts partsFor(const QString& login, const Stored& stored, bool isNew);

// An assignment as written, for its notices.
struct Work {
    QString assigner, assignerDept;
    QString performer, performerDept;
    QString copies;
    QString subject;
    QString status;
    QDate date;
};
// The assigner tells the performer and the copies, the performer tells the assigner and the copies;
// a user who assigns work to himself sends both. Nothing without a subject.
QList<WorkNotice> noticesOf(const QString& login, const Work& work);

}  // namespace assignment

}  // namespace office
