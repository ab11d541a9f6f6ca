#include "workreportrules.h"

#include <QDateTime>

namespace office::report {

namespace {

bool is(const QString& login, const QString& name) {
    const QString who = name.trimmed();
    return !who.isEmpty() && who == login.trimmed();
}

QString stamp(const QDate& date) {
    return QDateTime(date, QTime(0, 0)).toString(QStringLiteral("yy-MM-dd hh:mm"));
}

}  // namespace

Parts partsFor(const QString& login, const Stored& stored, bool isNew) {
    if (isNew) return {.report = true, .approver = true, .status = false, .approval = false, .save = true};
    const bool reporter = is(login, stored.reporter);
    const bool approver = is(login, stored.approver);
    const bool pending = stored.status.trimmed() == QStringView(Pending);
    return {.report = reporter && pending,
            .approver = approver,
            .status = approver,
            .approval = approver,
            .save = reporter || approver};
}

bool asksApproval(const QString& login, const Stored& stored, const QString& verdict, const QString& status) {
    return is(login, stored.approver) && !verdict.trimmed().isEmpty() &&
           status.trimmed() == QStringView(Pending);
}

QList<WorkNotice> noticesOf(const QString& login, const Report& r) {
    QList<WorkNotice> out;
    const QString subject = r.subject.trimmed();
    if (subject.isEmpty()) return out;
    const QString head =
        u'[' + r.status.trimmed() + QStringLiteral("]工作报告:") + subject + u' ' + stamp(r.date);
    if (is(login, r.approver) && !r.reporter.trimmed().isEmpty())
        out.append({r.reporter.trimmed(), head + QStringLiteral("批示人:") + r.approverDept.trimmed() + u'-' +
                                              r.approver.trimmed()});
    if (is(login, r.reporter) && !r.approver.trimmed().isEmpty())
        out.append({r.approver.trimmed(), head + QStringLiteral("报告人:") + r.reporterDept.trimmed() + u'-' +
                                              r.reporter.trimmed()});
    return out;
}

}  // namespace office::report
