#include "approvalrules.h"

namespace office::approval {

Roles rolesOf(const QString& login, const People& people) {
    const QString u = login.trimmed();
    if (u.isEmpty()) return {};
    return {.submitter = people.submitter.trimmed() == u,
            .firstReviewer = people.firstReviewer.trimmed() == u,
            .finalApprover = people.finalApprover.trimmed() == u,
            .finalReviewer = people.finalReviewer.trimmed() == u};
}

Parts partsFor(const QString& login, const Stored& doc) {
    const Roles r = rolesOf(login, doc.people);
    const bool firstGiven = !doc.firstResult.trimmed().isEmpty();
    const bool finalGiven = !doc.finalResult.trimmed().isEmpty();
    Parts p;
    if (r.submitter) {
        p.firstReview = p.finalReview = false;
        p.submission = !(firstGiven || finalGiven);
    }
    if (r.firstReviewer) {
        p.submission = false;
        p.firstReviewerName = false;
        p.finalReview = false;
        p.firstReview = !(firstGiven || finalGiven);
    }
    if (r.finalApprover) {
        p.submission = false;
        p.firstReview = false;
        p.finalReview = !(finalGiven && doc.state.trimmed() == StateFinalDone);
    }
    if (!r.any()) {
        p.printPanel = false;
        p.submission = false;
        p.save = false;
    }
    return p;
}

QList<Notice> noticesOf(const SaveFacts& s) {
    const QString d = s.date.toString(QStringLiteral("yyyy-MM-dd"));
    const QString state = u'[' + s.state + u']';
    const People& p = s.people;
    QList<Notice> out;
    auto send = [&out](const QString& to, const QString& text) {
        if (!to.trimmed().isEmpty()) out.append({to.trimmed(), text});
    };
    if (s.newDocument) {
        if (!p.firstReviewer.isEmpty())
            send(p.firstReviewer, d + state + u"呈批文件" + s.number + u" 待您[初审],呈批人:" + p.submitter +
                                      u" 终审人:" + p.finalReviewer);
        else
            send(p.finalReviewer, d + state + u" 呈批文件" + s.number + u" 呈批人:" + p.submitter +
                                      u" 初审人:" + p.firstReviewer + u" 终审人:" + p.finalReviewer);
    }
    if (s.firstReviewed) {
        const QString result = u"初审结果[" + s.firstResult + u']';
        send(p.submitter, d + state + u"呈批文件" + s.number + u" 初审人:" + p.firstReviewer +
                              u"  [已初审]您呈批的文件," + result);
        if (s.firstResult == Agreed)
            send(p.finalReviewer, d + state + u"呈批文件" + s.number + u" 待您[终审] 初审人:" +
                                      p.firstReviewer + u' ' + result + u" 呈批人:" + p.submitter);
        else
            send(p.finalReviewer, d + state + u"呈批文件" + s.number + u' ' + result + u" 呈批人:" +
                                      p.submitter + u" 初审人:" + p.firstReviewer + u" 终审人:" +
                                      p.finalReviewer);
    }
    if (s.finalReviewed) {
        send(p.submitter, d + u" 终审人[" + p.finalReviewer + u"]已终审您呈批的文件" + s.number +
                              u" 终审结果[" + s.finalResult + u']');
        send(p.firstReviewer, d + u" 终审人[" + p.finalReviewer + u"] 已终审属您初审的呈批文件" + s.number +
                                  u",终审结果[" + s.finalResult + u"] 呈批人:" + p.submitter);
    }
    send(s.copies, d + u" 抄送呈批文件[" + s.subject + u"] 呈批人:" + p.submitter + u",终审人[" +
                       p.finalReviewer + u"] 抄送:" + s.copies);
    return out;
}

}  // namespace office::approval
