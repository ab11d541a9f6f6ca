// What the work report decides without a widget: which parts of a report the login user may change,
// whether a save asks to mark it approved, and the notices a save sends. Names are compared trimmed
// and exactly (letter case counts, the administrator is nobody special). The form enables its editors
// from these answers and its save reads them again, so an editor enabled by mistake still cannot
// write a part the user may not change.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "cooperationrules.h"

namespace office::report {

inline constexpr char16_t Pending[] = u"待批示";
inline constexpr char16_t Approved[] = u"已批示";
inline constexpr char16_t Void[] = u"已作废";

// The people and the status of a stored report, as loaded.
struct Stored {
    QString reporter;
    QString approver;
    QString status;
};

// What the login user may change.
struct Parts {
    // The report panel (number to related work) and the summary.
    bool report = true;
    // The approver and the approval date.
    bool approver = true;
    // The status box.
    bool status = true;
    // The approval panel: verdict, score, the approver's duty and department, the approval text.
    bool approval = true;
    bool save = true;

    bool operator==(const Parts&) const = default;
};

// A new report: the report and the approver open, status and approval panel shut. A stored one: the
// reporter writes the report while it is pending, the approver the approval part, nobody else saves.
Parts partsFor(const QString& login, const Stored& stored, bool isNew);

// Whether saving a stored report asks to mark it approved: the login user is its approver, there is
// a verdict and the status (as the box holds it) is still pending.
bool asksApproval(const QString& login, const Stored& stored, const QString& verdict, const QString& status);

// A report as written, for its notices.
struct Report {
    QString reporter, reporterDept;
    QString approver, approverDept;
    QString subject;
    QString status;
    QDate date;
};
// The approver tells the reporter, the reporter tells the approver; a user who is both sends both.
// Nothing without a subject.
QList<WorkNotice> noticesOf(const QString& login, const Report& report);

}  // namespace office::report
