// The two data modules of a client that found its server: Settings.ini in a fresh program folder
// names the test server's ports, and the pool presents the test kit's administrator session, as
// after a login.
#pragma once

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "tempdatafolder.h"
#include "testserver.h"

struct ConnectedModules {
    explicit ConnectedModules(testkit::TestServer& server)
        : dmNormal(withSettings(folder, server), noDialogs()), DM(dmNormal) {
        dmNormal.pool().setTimeouts(5000, 20000);
        dmNormal.setSessionToken(server.token());
    }

    static QString withSettings(const testkit::TempDataFolder& f, testkit::TestServer& server) {
        f.write(QStringLiteral("Settings.ini"),
                "ServerIP=127.0.0.1\r\nServerPort=" + QByteArray::number(server.port()) +
                    "\r\nChatPort=" + QByteArray::number(server.chatPort()) + "\r\n");
        return f.path();
    }
    static TdmNormal::Options noDialogs() {
        TdmNormal::Options o;
        o.resolver = [](const QString&) { return QList<QHostAddress>(); };
        o.runDialog = [](client::TFmMainInISet&) { return false; };
        return o;
    }

    testkit::TempDataFolder folder;
    TdmNormal dmNormal;
    TDM DM;
};
