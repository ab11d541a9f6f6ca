// The user, group and rights statements against a real server: the default rights of a granted
// module, regranting and revoking, a group deleted with its rights, one counter for groups and
// users, the group name's copies, the sales supervisor, and grants that fail whole.
#include <QTest>

#include "clientfixture.h"
#include "dm/userrights.h"
#include "testregistry.h"
#include "wireerror.h"

namespace {

Dataset rightsRow(testkit::TestServer& server, int group, int module) {
    return server.sql(
        QStringLiteral("SELECT iID, sPara1, iReserve1, iNew, iEdit, iDelete, iPrint, iExport FROM "
                       "tllSysUserLicense WHERE iUserGroupNo=%1 AND iSerNo=%2")
            .arg(group)
            .arg(module));
}

qint64 count(testkit::TestServer& server, const QString& where) {
    return server.sql(QStringLiteral("SELECT COUNT(*) FROM ") + where).value(0, 0).toLongLong();
}

}  // namespace

class TestUserRights : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;
    std::unique_ptr<UserRights> m_admin;

private Q_SLOTS:
    // Every test starts from a fresh database.
    void init() {
        m_server = std::make_unique<testkit::TestServer>();
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_client = std::make_unique<testkit::ClientFixture>(*m_server);
        m_admin = std::make_unique<UserRights>(m_client->dmNormal().pool());
    }
    void cleanup() {
        m_admin.reset();
        m_client.reset();
        m_server.reset();
    }

    void grantWritesTheModulesDefaults_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("sortNo");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<int>("import");
        //                                                           1        10        20
        QTest::newRow("6025 sale bills: 3 4 6 7") << 6025 << "0311"
                                                  << "0011011001111110000000000" << 0;
        QTest::newRow("6061 customers: 4 9") << 6061 << "0301"
                                             << "0001000011111110000000000" << 1;
        QTest::newRow("6067 contacts: 9") << 6067 << "0302"
                                          << "0000000011111110000000000" << 1;
        QTest::newRow("7011 stock-in lines: 17") << 7011 << "0503"
                                                 << "0000000001111110100000000" << 0;
        QTest::newRow("6102 own sale bills: 3 4 5") << 6102 << "0206"
                                                    << "0011100001111110000000000" << 0;
        QTest::newRow("6015 no extras") << 6015 << "0903"
                                        << "0000000001111110000000000" << 0;
    }
    void grantWritesTheModulesDefaults() {
        QFETCH(int, module);
        QFETCH(QString, sortNo);
        QFETCH(QString, rights);
        QFETCH(int, import);
        testkit::TestServer& server = *m_server;
        UserRights& admin = *m_admin;
        const int group = admin.AddGroup(QString::fromUtf8("销售部"), 2);
        const qint64 lastId = server.sql(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=-1005"))
                                  .value(0, 0)
                                  .toLongLong();

        QCOMPARE(admin.GrantModules(group, sortNo), 1);
        const Dataset row = rightsRow(server, group, module);
        QCOMPARE(row.rowCount(), 1);
        QCOMPARE(row.value(0, 0).toLongLong(), lastId + 1);
        QCOMPARE(row.value(0, 1).toString(), rights);
        QCOMPARE(row.value(0, 2).toInt(), import);
        for (int flag = 3; flag <= 7; ++flag) QCOMPARE(row.value(0, flag).toInt(), 1);
    }

    void regrantResetsAndRevokeRemoves() {
        testkit::TestServer& server = *m_server;
        UserRights& admin = *m_admin;
        const int group = admin.AddGroup(QString::fromUtf8("仓库"), 2);
        QCOMPARE(admin.GrantModules(group, QStringLiteral("0311")), 1);
        const qint64 firstId = rightsRow(server, group, 6025).value(0, 0).toLongLong();

        admin.SaveModuleRights(group, 6025, QStringLiteral("1111111111111111111111111"),
                               {{UserRights::Flag::New, false}, {UserRights::Flag::Import, true}});
        Dataset row = rightsRow(server, group, 6025);
        QCOMPARE(row.value(0, 1).toString(), QStringLiteral("1111111111111111111111111"));
        QCOMPARE(row.value(0, 2).toInt(), 1);
        QCOMPARE(row.value(0, 3).toInt(), 0);
        QCOMPARE(row.value(0, 4).toInt(), 1);  // a flag not given is left

        QCOMPARE(admin.GrantModules(group, QStringLiteral("0311")), 1);
        row = rightsRow(server, group, 6025);
        QCOMPARE(row.rowCount(), 1);
        QVERIFY(row.value(0, 0).toLongLong() > firstId);
        QCOMPARE(row.value(0, 1).toString(), QStringLiteral("0011011001111110000000000"));
        QCOMPARE(row.value(0, 2).toInt(), 0);
        QCOMPARE(row.value(0, 3).toInt(), 1);

        // A tree group grants everything below it, itself included.
        const qint64 inTree = count(server, QStringLiteral("TllMyTable_f WHERE sOwnerSortNo LIKE '03%'"));
        QCOMPARE(admin.GrantModules(group, QStringLiteral("03")), int(inTree));
        const QString groupRows = QStringLiteral("tllSysUserLicense WHERE iUserGroupNo=%1").arg(group);
        QCOMPARE(count(server, groupRows), inTree);
        QCOMPARE(rightsRow(server, group, -6097).rowCount(), 1);

        const qint64 adminRows = count(server, QStringLiteral("tllSysUserLicense WHERE iUserGroupNo=0"));
        QCOMPARE(admin.RevokeModules(group, QStringLiteral("0311")), 1);
        QCOMPARE(rightsRow(server, group, 6025).rowCount(), 0);
        QCOMPARE(admin.RevokeModules(group, QStringLiteral("03")), inTree - 1);
        QCOMPARE(count(server, groupRows), 0);
        QCOMPARE(count(server, QStringLiteral("tllSysUserLicense WHERE iUserGroupNo=0")), adminRows);
    }

    // The second new row's id is taken already: the grant fails and the group keeps what it had.
    void grantFailsWhole() {
        testkit::TestServer& server = *m_server;
        UserRights& admin = *m_admin;
        const int group = admin.AddGroup(QString::fromUtf8("财务"), 2);
        QCOMPARE(admin.GrantModules(group, QStringLiteral("0311")), 1);
        const qint64 next = server.sql(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=-1005"))
                                .value(0, 0)
                                .toLongLong();
        server.sql(QStringLiteral("UPDATE tllSysUserLicense SET iID=%1 WHERE iUserGroupNo=0 AND iSerNo=6061")
                       .arg(next + 2));
        const Dataset taken = server.sql(QStringLiteral("SELECT * FROM tllSysUserLicense ORDER BY iID"));

        bool failed = false;
        try {
            admin.GrantModules(group, QStringLiteral("03"));
        } catch (const WireError& e) {
            failed = e.errorClass() == WireError::Class::Sql;
        }
        QVERIFY(failed);
        QCOMPARE(server.sql(QStringLiteral("SELECT * FROM tllSysUserLicense ORDER BY iID")).rows, taken.rows);
    }

    void noRightsCounterGrantsNothing() {
        testkit::TestServer& server = *m_server;
        UserRights& admin = *m_admin;
        const int group = admin.AddGroup(QString::fromUtf8("财务"), 2);
        server.sql(QStringLiteral("DELETE FROM TllMyTable_f WHERE iSerNo=-1005"));
        bool failed = false;
        try {
            admin.GrantModules(group, QStringLiteral("0311"));
        } catch (const WireError&) {
            failed = true;
        }
        QVERIFY(failed);
        QCOMPARE(count(server, QStringLiteral("tllSysUserLicense WHERE iUserGroupNo=%1").arg(group)), 0);
    }

    void deletingAGroupRemovesItsRights() {
        testkit::TestServer& server = *m_server;
        UserRights& admin = *m_admin;
        const int gone = admin.AddGroup(QString::fromUtf8("临时组"), 2);
        const int kept = admin.AddGroup(QString::fromUtf8("销售部"), 3);
        admin.GrantModules(gone, QStringLiteral("03"));
        admin.GrantModules(kept, QStringLiteral("03"));
        const qint64 keptRows =
            count(server, QStringLiteral("tllSysUserLicense WHERE iUserGroupNo=%1").arg(kept));
        QVERIFY(keptRows > 0);

        // The database refuses while a user belongs to the group, whatever a list on screen showed.
        const qint64 rowsOfGone =
            count(server, QStringLiteral("tllSysUserLicense WHERE iUserGroupNo=%1").arg(gone));
        const int member = admin.AddUser(QString::fromUtf8("临时工"), gone, QString::fromUtf8("临时组"));
        QCOMPARE(admin.DeleteGroup(gone), false);
        QCOMPARE(count(server, QStringLiteral("tllSysUserGroup WHERE iUserGroupNo=%1").arg(gone)), 1);
        QCOMPARE(count(server, QStringLiteral("tllSysUserLicense WHERE iUserGroupNo=%1").arg(gone)),
                 rowsOfGone);
        QVERIFY(admin.DeleteUser(member));

        QCOMPARE(admin.DeleteGroup(gone), true);
        QCOMPARE(count(server, QStringLiteral("tllSysUserGroup WHERE iUserGroupNo=%1").arg(gone)), 0);
        QCOMPARE(count(server, QStringLiteral("tllSysUserLicense WHERE iUserGroupNo=%1").arg(gone)), 0);
        QCOMPARE(count(server, QStringLiteral("tllSysUserLicense WHERE iUserGroupNo=%1").arg(kept)),
                 keptRows);
    }

    void groupsAndUsersShareOneCounter() {
        testkit::TestServer& server = *m_server;
        UserRights& admin = *m_admin;
        const int group = admin.AddGroup(QString::fromUtf8("销售部"), 2);
        const int user = admin.AddUser(QString::fromUtf8("张三"), group, QString::fromUtf8("销售部"));
        QCOMPARE(user, group + 1);
        const Dataset row = server.sql(
            QStringLiteral(
                "SELECT sUserName, iUserGroupNo, sUGroupName, iAllow FROM tllSysUser WHERE iUserID=%1")
                .arg(user));
        QCOMPARE(row.rows,
                 (QList<QVariantList>{{QString::fromUtf8("张三"), group, QString::fromUtf8("销售部"), 1}}));

        admin.SetUserAllowed(user, false);
        admin.EditUser(user, QString::fromUtf8("张三丰"), group, QString::fromUtf8("销售部"));
        QCOMPARE(
            server.sql(QStringLiteral("SELECT sUserName, iAllow FROM tllSysUser WHERE iUserID=%1").arg(user))
                .rows,
            (QList<QVariantList>{{QString::fromUtf8("张三丰"), 0}}));  // editing keeps the enabled state

        admin.RenameGroup(group, QString::fromUtf8("华东销售部"));
        QCOMPARE(server
                     .sql(QStringLiteral("SELECT sUGroupName FROM tllSysUserGroup WHERE iUserGroupNo=%1")
                              .arg(group))
                     .value(0, 0)
                     .toString(),
                 QString::fromUtf8("华东销售部"));
        QCOMPARE(server.sql(QStringLiteral("SELECT sUGroupName FROM tllSysUser WHERE iUserID=%1").arg(user))
                     .value(0, 0)
                     .toString(),
                 QString::fromUtf8("华东销售部"));

        admin.MoveUser(user, 0, QString::fromUtf8("系统管理"));
        admin.SetUserBinding(user, true);
        QCOMPARE(server
                     .sql(QStringLiteral(
                              "SELECT iUserGroupNo, sUGroupName, iReserve4 FROM tllSysUser WHERE iUserID=%1")
                              .arg(user))
                     .rows,
                 (QList<QVariantList>{{0, QString::fromUtf8("系统管理"), 1}}));
        admin.DeleteUser(user);
        QCOMPARE(count(server, QStringLiteral("tllSysUser WHERE iUserID=%1").arg(user)), 0);
    }

    void aGroupHasAtMostOneSupervisor() {
        testkit::TestServer& server = *m_server;
        UserRights& admin = *m_admin;
        const QString name = QString::fromUtf8("销售部");
        const int group = admin.AddGroup(name, 2);
        admin.AddUser(QString::fromUtf8("甲"), group, name);
        admin.AddUser(QString::fromUtf8("乙"), group, name);
        const QString titled = QStringLiteral("tllSysUser WHERE sTitle<>'' AND iUserGroupNo=%1").arg(group);

        admin.SetGroupSupervisor(group, QString::fromUtf8("甲"), true);
        admin.SetGroupSupervisor(group, QString::fromUtf8("乙"), true);
        QCOMPARE(count(server, titled), 1);
        QCOMPARE(admin.GroupSupervisorName(group), QString::fromUtf8("乙"));
        admin.SetGroupSupervisor(group, QString::fromUtf8("乙"), false);
        QCOMPARE(count(server, titled), 0);
        QCOMPARE(admin.GroupSupervisorName(group), QString());
    }
};

ORDIX_TEST(TestUserRights)
#include "test_userrights.moc"
