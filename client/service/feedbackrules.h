// What the feedback form decides without widgets: the stage questions a save asks the handler and
// the visitor, and the message a saved feedback sends. Names compare exactly, case and blanks
// included, as the login user's name is written.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "dialogs.h"

namespace service {

inline const QString FeedbackAccepted = QStringLiteral("已受理待处理");
inline const QString FeedbackVisitDue = QStringLiteral("已处理待回访");
inline const QString FeedbackHandled = QStringLiteral("已处理已完成");
inline const QString FeedbackVisitOpen = QStringLiteral("已回访未完成");
inline const QString FeedbackVisited = QStringLiteral("已回访已完成");

struct FeedbackStageInput {
    QString loginUser;
    QString handler;
    QString visitor;
    QString handlingResult;
    QString visitResult;
    QString status;
};

struct FeedbackStage {
    // The check that stopped the save (a result missing); nullptr when it may go on.
    const ui::MessageText* refusal = nullptr;
    // The status to save with.
    QString status;
};

// The handler's question, then the visitor's on the status the first answer left: ask() is given the
// question and answers it. A handler without a handling result (a visitor without a visit result)
// stops the save before anything else is asked.
using FeedbackAsk = std::function<ui::Dialogs::Answer(const ui::MessageText& question)>;
FeedbackStage feedbackStage(const FeedbackStageInput& in, const FeedbackAsk& ask);

struct FeedbackNoticeInput {
    QString loginUser;
    QString acceptor;
    QString handler;
    QString visitor;
    // The staff concerned, names joined by ",".
    QString staff;
    QString status;
    QString subject;
    QString company;
    QString person;
    QDateTime accepted;
    // The handling and visit times as their date and time fields show them; empty when blank.
    QString dealDate, dealTime, visitDate, visitTime;
};

struct FeedbackNotice {
    QString recipients;  // user names joined by ","
    QString text;
};

// The one message of a saved feedback; none when the login user is none of acceptor, handler and
// visitor, when nobody is left to tell, or when the feedback has no subject.
std::optional<FeedbackNotice> feedbackNotice(const FeedbackNoticeInput& in);

}  // namespace service
