#include "announcerules.h"

namespace office::announce {

int listCount(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 1000 ? n : DefaultListCount;
}

int rowHeight(const QString& stored) {
    bool ok = false;
    const int n = stored.trimmed().toInt(&ok);
    return ok ? n : DefaultRowHeight;
}

BoardGrant boardGrant(const std::optional<LookupLists::Grant>& grant, const QString& itemNoun) {
    BoardGrant out;
    if (!grant) return out;
    if (grant->grantedMissing) {
        out.label = QStringLiteral("没有任何授权管理") + itemNoun;
    } else if (grant->code.isEmpty()) {
        out.sortNo.clear();
        out.sortName.clear();
    } else if (grant->code != LookupLists::NoCategory()) {
        out.sortNo = grant->code;
        out.sortName = grant->label;
        out.label = QStringLiteral("授权管理[") + grant->label + QStringLiteral("]类别的 ") + itemNoun;
    }
    // No rights row: the defaults stay and nothing is said.
    return out;
}

QString noticeText(const QString& publisher, const QDateTime& when, const QString& title) {
    return publisher + u' ' + when.toString(QStringLiteral("yy-MM-dd hh:mm")) + QStringLiteral(" 发布公告:") +
           title;
}

QString printHeader(const PrintedFields& f) {
    return QStringLiteral("【编号】：") + f.number + QStringLiteral(" 【状态】：") + f.status +
           QStringLiteral(" 【类别】：") + f.categoryName + u'\n' + QStringLiteral("【公告标题】：") +
           f.title + u'\n' + QStringLiteral("【紧急度】：") + f.urgency + QStringLiteral(" 【重要度】：") +
           f.importance + QStringLiteral(" 【日期】：") + f.date.toString(QStringLiteral("yyyy-MM-dd")) +
           u'\n' + QStringLiteral("【发布】：") + f.department + QStringLiteral(" 【发布人】：") +
           f.publisher;
}

}  // namespace office::announce
