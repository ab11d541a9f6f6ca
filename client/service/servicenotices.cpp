#include "servicenotices.h"

namespace service {

QList<OrderNotice> orderNotices(const OrderNoticeInput& in) {
    QList<OrderNotice> out;
    const QString subject = in.subject.trimmed();
    if (subject.isEmpty()) return out;
    const QString acceptor = in.acceptor.trimmed(), staff = in.staff.trimmed();
    const QString head = u'[' + in.status + QStringLiteral("]服务请求:") + subject;
    const QString party = in.company + u'-' + in.contact;
    if (in.loginUser == acceptor && !staff.isEmpty())
        out.append({staff, head + QStringLiteral(" 受理时间:") +
                               in.accepted.toString(QStringLiteral("yy-MM-dd hh:mm")) + party});
    if (in.loginUser == staff && !acceptor.isEmpty())
        out.append({acceptor, head + QStringLiteral("开始:") + in.startDate + u' ' + in.startTime +
                                  QStringLiteral("结束:") + in.endDate + u' ' + in.endTime + party});
    return out;
}

}  // namespace service
