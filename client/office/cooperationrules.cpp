#include "cooperationrules.h"

#include <QDateTime>

namespace office {

namespace {

// The date picker's moment as the notices give it; the pickers hold dates, so the time reads 00:00.
QString noticeMoment(const QDate& date) {
    return QDateTime(date, QTime(0, 0)).toString(QStringLiteral("yy-MM-dd hh:mm"));
}

bool sameUser(const QString& login, const QString& name) {
    const QString u = login.trimmed();
    return !u.isEmpty() && name.trimmed() == u;
}

}  // namespace

namespace cooperation {

bool initiatorLocked(const QString& login, const QString& initiator) {
    return initiator.trimmed() != login.trimmed();
}

QList<WorkNotice> noticesOf(const QString& login, const Slip& s) {
    QList<WorkNotice> out;
    if (s.subject.trimmed().isEmpty()) return out;
    const QString head = u'[' + s.status + u"]协作单:" + s.subject + u' ' + noticeMoment(s.date);
    if (sameUser(login, s.initiator) && !s.cooperator.trimmed().isEmpty())
        out.append({s.cooperator.trimmed() + u',' + s.copies, head + s.initiatorDept + u'-' + s.initiator});
    if (sameUser(login, s.cooperator) && !s.initiator.trimmed().isEmpty())
        out.append({s.initiator.trimmed() + u',' + s.copies, head + s.cooperatorDept + u'-' + s.cooperator});
    return out;
}

}  // namespace cooperation

namespace assignment {

Parts partsFor(const QString& login, const Stored& stored, bool isNew) {
    Parts p;
    if (isNew) return p;
    const bool assigner = sameUser(login, stored.assigner);
    const bool performer = sameUser(login, stored.performer);
    if (!assigner) p.assignment = false;
    if (performer && !stored.evaluation.trimmed().isEmpty()) {
        p.panel = p.save = false;
        p.evaluatedForPerformer = true;
    }
    if (!assigner && !performer) p.panel = p.save = false;
    return p;
}

QList<WorkNotice> noticesOf(const QString& login, const Work& w) {
    QList<WorkNotice> out;
    if (w.subject.trimmed().isEmpty()) return out;
    const QString head = u'[' + w.status + u"]工作分配:" + w.subject + u' ' + noticeMoment(w.date);
    if (sameUser(login, w.assigner) && !w.performer.trimmed().isEmpty())
        out.append({w.performer.trimmed() + u',' + w.copies,
                    head + u"分配人:" + w.assignerDept + u'-' + w.assigner});
    if (sameUser(login, w.performer) && !w.assigner.trimmed().isEmpty())
        out.append({w.assigner.trimmed() + u',' + w.copies,
                    head + u"执行人:" + w.performerDept + u'-' + w.performer});
    return out;
}

}  // namespace assignment

}  // namespace office
