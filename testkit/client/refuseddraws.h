// The server's refusals of an id draw, set up on a test's in-process server: a counter at the top
// of what the client stores ("模块…的记录编号已接近上限…"), or a clerk whose group may write into no
// module ("您没有模块…的【新增】权限…"). Nothing is refused on the client's side: the draw
// reaches the server, which says no.
#pragma once

#include <QString>

#include "testserver.h"

namespace testkit::refuseddraws {

// The largest id the client stores: the counter's next draw is refused.
inline constexpr qint64 TopId = 2147483647;

// The module's catalogue counter at the top.
inline void counterAtTop(TestServer& server, int module) {
    server.sql(QStringLiteral("UPDATE TllMyTable_f SET iValue=%1 WHERE iSerNo=%2").arg(TopId).arg(module));
}

// The counter of the inisys rows (attachments, a user's links) at the top.
inline void inisysAtTop(TestServer& server) {
    server.sql(QStringLiteral("DELETE FROM tllIdCounter WHERE sName='inisys'"));
    server.sql(QStringLiteral("INSERT INTO tllIdCounter (sName, iValue) VALUES ('inisys', %1)").arg(TopId));
}

// A session of 张三 (user 2) in the group 仓库, which holds no module: he draws only the counters
// every user keeps his own entries with.
inline QByteArray clerkSession(TestServer& server) {
    server.sql(
        QStringLiteral("INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES (8, '仓库', 3)"));
    server.sql(
        QStringLiteral("INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, sPassword, "
                       "iAllow) VALUES (2, '张三', 8, '仓库', '', 1)"));
    return server.sessionFor(2, QStringLiteral("张三"));
}

}  // namespace testkit::refuseddraws
