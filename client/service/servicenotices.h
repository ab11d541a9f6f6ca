// The messages a saved service order sends: to the service staff when the login user accepted it,
// to the accepting user when the login user is the whole staff. Names compare exactly, case and
// all; a user who is both gets both.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace service {

struct OrderNoticeInput {
    QString loginUser;
    QString acceptor;
    QString staff;  // user names joined by ","
    QString status;
    QString subject;
    QString company;
    QString contact;
    QDateTime accepted;
    // As the start and end fields show them.
    QString startDate, startTime, endDate, endTime;
};

struct OrderNotice {
    QString recipients;  // user names joined by ","
    QString text;
};

QList<OrderNotice> orderNotices(const OrderNoticeInput& in);

}  // namespace service
