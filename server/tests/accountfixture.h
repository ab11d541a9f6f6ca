// Users and groups for the login and session tests, and the login call as the login window makes it.
//
// Groups: 0 the administrators (every module), 7 "销售" holding the user list (-1004) only, 8
// "仓库" holding nothing. Users: 1 admin (no password), 2 张三 (group 8, no password), 3 李四
// (group 8, bound to BoundAddress, no password), 4 王五 (group 7, password "pw4" stored as a
// hash), 5 赵六 (disabled).
#pragma once

#include <QTest>

#include "serverhost.h"
#include "testserver.h"
#include "useraccounts.h"
#include "wireclient.h"

namespace accountfixture {

inline const QString BoundAddress = QStringLiteral("AA-BB-CC-DD-EE-FF");
inline const QString OtherAddress = QStringLiteral("00-11-22-33-44-55");
constexpr qint64 ClientVersion = 712;

inline const QStringList Sql{
    QStringLiteral(
        "INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES (7, '销售', 2), (8, '仓库', 3)"),
    QStringLiteral(
        "INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, sPara1) VALUES (9001, -1004, 7, '')"),
    QStringLiteral(
        "INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, sPassword, iAllow, "
        "sTitle, iReserve4, sReserve1) VALUES "
        "(2, '张三', 8, '仓库', '', 1, '', 0, ''), "
        "(3, '李四', 8, '仓库', '', 1, '', 1, 'AA-BB-CC-DD-EE-FF  '), "
        "(4, '王五', 7, '销售', '', 1, '销售主管', 0, ''), "
        "(5, '赵六', 7, '销售', '', 0, '', 0, '')"),
};

// Starts the server on the fixture and gives user 4 its password.
inline bool start(testkit::TestServer& server) {
    if (!server.start()) return false;
    for (const QString& s : Sql) server.sql(s);
    return server.host()->accounts().setPassword(4, QStringLiteral("pw4"));
}

// The login request itself, for a connection of the test's own.
inline WireRequest loginRequest(qint64 userId, const QString& password, const QString& address = OtherAddress,
                                qint64 version = ClientVersion) {
    return WireRequest::function(QStringLiteral("login"),
                                 {userId, password, address, version, QStringLiteral("1000161")});
}

inline QVariantMap login(WireClient& c, qint64 userId, const QString& password,
                         const QString& address = OtherAddress, qint64 version = ClientVersion) {
    return c.call(loginRequest(userId, password, address, version)).value.toMap();
}

inline QString step(const QVariantMap& answer) {
    return answer.value(QStringLiteral("step")).toString();
}

inline QString storedPassword(testkit::TestServer& server, qint64 userId) {
    return server.sql(QStringLiteral("SELECT sPassword FROM tllSysUser WHERE iUserID=%1").arg(userId))
        .value(0, 0)
        .toString();
}

}  // namespace accountfixture
