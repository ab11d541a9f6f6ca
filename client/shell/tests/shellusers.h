// The test kit's login users with module trees of their own: group 5 (zhang, Li, wang) holds only
// the own-sales group -6045 with the own customers and contacts views, and the notes module with a
// rights string that refuses its use (position 10).
#pragma once

#include "clientfixture.h"
#include "testserver.h"

inline testkit::TestServer::Options salesGroupServerOptions(QStringList extraSql = {}) {
    testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
    o.fixtureSql << QStringLiteral(
        "INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, sPara1) VALUES "
        "(90001, -6045, 5, '0000000001111110000000000'), (90002, 6104, 5, '0000000001111110000000000'), "
        "(90003, 6108, 5, '0000000001111110000000000'), (90004, 6075, 5, '0000000000000000000000000')");
    o.fixtureSql << extraSql;
    return o;
}
