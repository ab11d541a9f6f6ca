#include "dm/userlists.h"

#include <QComboBox>
#include <QTreeWidget>

#include "dm/dmmessages.h"
#include "query/tclientquery.h"
#include "wireerror.h"

namespace {

QString enabledUsers(int mode) {
    switch (mode) {
        case UserLists::Online:
            return QStringLiteral("SELECT * FROM tllSysUser WHERE iAllow=1 AND istat=1 ORDER BY iNo");
        case UserLists::Offline:
            return QStringLiteral("SELECT * FROM tllSysUser WHERE iAllow=1 AND istat=0 ORDER BY iNo");
        default:
            return QStringLiteral("SELECT * FROM tllSysUser WHERE iAllow=1 ORDER BY iNo");
    }
}

// Pictures of the shared image lists.
constexpr int UserPicture = 2, OnlinePicture = 22, OfflinePicture = 61;

}  // namespace

void UserLists::FillUserCombo(QComboBox& combo, int mode) {
    TClientQuery q(m_pool);
    q.SQL = enabledUsers(mode == 1 ? Online : All);
    try {
        q.Open();
    } catch (const WireError&) {
        return;
    }
    combo.clear();
    for (; !q.Eof(); q.Next())
        combo.addItem(q.field(u"sUserName").asString(), q.field(u"iUserID").asInteger());
}

int UserLists::FillUserListView(QTreeWidget& list, int mode) {
    list.setColumnCount(3);
    list.setHeaderLabels({QString::fromUtf8("用户"), QString::fromUtf8("用户组"), QString::fromUtf8("登陆")});
    const int widths[] = {80, 98, 128};
    for (int c = 0; c < 3; ++c) list.setColumnWidth(c, widths[c]);
    list.setRootIsDecorated(false);

    TClientQuery q(m_pool);
    q.SQL = enabledUsers(mode);
    if (!q.tryOpen(client::msg::UserListFailed, m_parent)) return 0;
    list.clear();
    for (; !q.Eof(); q.Next()) {
        auto* item = new QTreeWidgetItem(&list);
        item->setData(0, Qt::UserRole, q.field(u"iUserID").asInteger());
        item->setData(0, ImageIndexRole, UserPicture);
        item->setText(0, q.field(u"sUserName").asString());
        if (mode == AllWithState) {
            const bool online = q.field(u"istat").asInteger() == 1;
            item->setText(1, QString::fromUtf8(online ? "在线" : "离线"));
            item->setData(1, ImageIndexRole, online ? OnlinePicture : OfflinePicture);
        } else {
            item->setText(1, q.field(u"sUGroupName").asString());
        }
        item->setText(2, q.field(u"dLastlogin").asDateTime().toString(QStringLiteral("yy-MM-dd hh:mm")));
    }
    return list.topLevelItemCount();
}

QString UserLists::GetGroupUserNames(int groupNo) {
    TClientQuery q(m_pool);
    q.SQL = QStringLiteral(
        " SELECT sUserName FROM  tllSysUser WHERE (iAllow=1) AND (iUserGroupNo=:aiUserGroupNo)");
    q.param(u"aiUserGroupNo") = groupNo;
    if (!q.tryOpen(client::msg::GroupUsersFailed, m_parent)) return QString();
    QStringList names;
    for (; !q.Eof(); q.Next()) names << q.field(u"sUserName").asString();
    return names.join(u',');
}

QString UserLists::supervisorFilter(const QString& column, const QString& users, QStringList& names) {
    names = users.contains(u',') ? users.split(u',') : QStringList{users.trimmed()};
    QStringList terms;
    for (qsizetype i = 0; i < names.size(); ++i) terms << QStringLiteral("(%1=:aName%2)").arg(column).arg(i);
    return QStringLiteral(" AND (") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}
