#include "feedbackrules.h"

#include "feedbackmessages.h"

namespace service {

FeedbackStage feedbackStage(const FeedbackStageInput& in, const FeedbackAsk& ask) {
    using Answer = ui::Dialogs::Answer;
    FeedbackStage out{.status = in.status};
    if (in.handler == in.loginUser) {
        if (in.handlingResult.trimmed().isEmpty())
            return {.refusal = &service::msg::FeedbackNeedResult, .status = in.status};
        if (out.status == FeedbackAccepted) {
            const Answer a = ask(service::msg::FeedbackHandledAsk);
            if (a == Answer::Yes) out.status = FeedbackVisitDue;
            if (a == Answer::No) out.status = FeedbackHandled;
        }
    }
    if (in.visitor == in.loginUser) {
        if (in.visitResult.trimmed().isEmpty())
            return {.refusal = &service::msg::FeedbackNeedVisitResult, .status = in.status};
        if (out.status == FeedbackVisitDue || out.status == FeedbackVisitOpen) {
            const Answer a = ask(service::msg::FeedbackVisitedAsk);
            if (a == Answer::Yes) out.status = FeedbackVisited;
            if (a == Answer::No) out.status = FeedbackVisitOpen;
        }
    }
    return out;
}

namespace {

// A login user who holds two roles would otherwise be named, and told, twice.
void appendFeedbackRecipient(QString& recipients, const QString& name) {
    if (name.trimmed().isEmpty()) return;
    for (const QString& named : recipients.split(u','))
        if (named.trimmed() == name.trimmed()) return;
    if (recipients.trimmed().isEmpty())
        recipients = name;
    else
        recipients += u',' + name;
}

}  // namespace

std::optional<FeedbackNotice> feedbackNotice(const FeedbackNoticeInput& in) {
    QString recipients, when;
    const bool staff = !in.staff.trimmed().isEmpty();
    // Each role of the login user that applies runs, in this order; a later one names the time.
    if (in.acceptor == in.loginUser) {
        when = QStringLiteral(" 受理时间:") + in.accepted.toString(QStringLiteral("yy-MM-dd hh:mm"));
        if (staff) recipients = in.staff;
        appendFeedbackRecipient(recipients, in.handler);
        appendFeedbackRecipient(recipients, in.visitor);
    }
    if (in.handler == in.loginUser) {
        when = QStringLiteral(" 处理时间:") + in.dealDate + in.dealTime;
        if (staff) recipients = in.staff;
        appendFeedbackRecipient(recipients, in.acceptor);
        appendFeedbackRecipient(recipients, in.visitor);
    }
    if (in.visitor == in.loginUser) {
        when = QStringLiteral(" 回访时间:") + in.visitDate + in.visitTime;
        if (staff) recipients = in.staff;
        appendFeedbackRecipient(recipients, in.acceptor);
        appendFeedbackRecipient(recipients, in.handler);
    }
    if (in.subject.trimmed().isEmpty() || recipients.trimmed().isEmpty()) return std::nullopt;
    return FeedbackNotice{recipients, u'[' + in.status + QStringLiteral("]用户反馈单:") + in.subject + when +
                                          QStringLiteral(" 反馈人:") + in.company + u'-' + in.person};
}

}  // namespace service
