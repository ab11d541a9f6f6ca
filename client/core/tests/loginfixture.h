// A test-kit server with a few users, and the client's two data modules pointed at it through a
// Settings.ini in a folder of their own, with per-user settings in a file of that folder. Nothing
// opens a modal window: the network-settings dialog counts its openings and says "not saved".
//
// Users: 1 admin (no password), 2 zhang (group 5 销售部, title 销售主管, no password), 3 Li (bound to
// another computer), 4 wang (disabled).
#pragma once

#include <QObject>
#include <QStringList>
#include <QTest>
#include <memory>

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "tempdatafolder.h"
#include "testpeer.h"
#include "testserver.h"
#include "connect/tfmmaininiset.h"
#include "wireclient.h"

namespace loginfixture {

inline testkit::TestServer::Options serverOptions() {
    testkit::TestServer::Options o;
    o.fixtureSql = {
        QStringLiteral(
            "INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES (5, '销售部', 2)"),
        QStringLiteral(
            "INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, sPassword, iAllow, "
            "sTitle, iStat, iLogCout, sReserve1, iReserve4, iNo) VALUES "
            "(2, 'zhang', 5, '销售部', '', 1, '销售主管', 0, 0, '', 0, 2), "
            "(3, 'Li', 5, '销售部', '', 1, '', 0, 0, '00-00-00-00-00-01', 1, 3), "
            "(4, 'wang', 5, '销售部', '', 0, '', 0, 0, '', 0, 4)"),
    };
    return o;
}

struct Client {
    testkit::TempDataFolder folder;
    int dialogsOpened = 0;
    std::unique_ptr<TdmNormal> dmNormal;
    std::unique_ptr<TDM> dm;

    // chatPort 0: the server's own.
    Client(testkit::TestServer& server, quint16 chatPort = 0) {
        folder.write(QStringLiteral("Settings.ini"),
                     "ServerIP=127.0.0.1\r\nServerPort=" + QByteArray::number(server.port()) +
                         "\r\nChatPort=" + QByteArray::number(chatPort ? chatPort : server.chatPort()) +
                         "\r\n");
        TdmNormal::Options o;
        o.runDialog = [this](client::TFmMainInISet&) {
            ++dialogsOpened;
            return false;
        };
        o.userSettingsFile = folder.filePath(QStringLiteral("user.ini"));
        o.userDataDir = folder.filePath(QStringLiteral("data"));
        dmNormal = std::make_unique<TdmNormal>(folder.path(), o);
        dm = std::make_unique<TDM>(*dmNormal);
    }
};

// Sets a password the way a user does before his first login.
inline bool setPassword(testkit::TestServer& server, qint64 userId, const QString& password) {
    const WireAnswer a = server.anonymousClient()->function(QStringLiteral("changepasswordatlogin"),
                                                            {userId, QString(), password, QString()});
    return a.value.toString() == QLatin1String("ok");
}

// A test class whose every test gets a fresh server with these users.
class ServerTest : public QObject {
    Q_OBJECT
protected:
    std::unique_ptr<testkit::TestServer> server;

private Q_SLOTS:
    void init() {
        server = std::make_unique<testkit::TestServer>(serverOptions());
        QVERIFY2(server->start(), qPrintable(server->error()));
    }
    void cleanup() { server.reset(); }
};

}  // namespace loginfixture
