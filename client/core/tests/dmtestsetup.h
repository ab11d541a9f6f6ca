// The two data modules for tests of the shared data module's services: Settings.ini, the per-user
// settings and the user's data folder all in one temporary folder, so nothing touches the user's
// own files. Offline, the settings point at a port nobody listens on; against a test server, at
// its ports, with the connection logged in as its administrator.
#pragma once

#include <QHostAddress>
#include <memory>

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "tempdatafolder.h"
#include "testpeer.h"
#include "testserver.h"
#include "connect/tfmmaininiset.h"

class DmTestSetup {
public:
    DmTestSetup() { make(testkit::TestPeer::refusingPort(), testkit::TestPeer::refusingPort()); }
    explicit DmTestSetup(testkit::TestServer& server) {
        make(server.port(), server.chatPort());
        m_dmNormal->setSessionToken(server.token());
    }

    TdmNormal& dmNormal() { return *m_dmNormal; }
    // Made on first use, so a test can prepare the per-user settings it starts from.
    TDM& dm() {
        if (!m_dm) m_dm = std::make_unique<TDM>(*m_dmNormal);
        return *m_dm;
    }
    UserSettings& settings() { return m_dmNormal->userSettings(); }
    const testkit::TempDataFolder& folder() const { return m_dir; }
    QString settingsFile() const { return m_dir.filePath(QStringLiteral("user/ordix.ini")); }

    // Both data modules made again over the same files, as the next start of the client makes them.
    TDM& restart() {
        m_dm.reset();
        m_dmNormal = std::make_unique<TdmNormal>(m_dir.path(), options());
        return dm();
    }

private:
    void make(quint16 port, quint16 chatPort) {
        m_dir.write(QStringLiteral("Settings.ini"),
                    "ServerIP=127.0.0.1\r\nServerPort=" + QByteArray::number(port) +
                        "\r\nChatPort=" + QByteArray::number(chatPort) + "\r\n");
        m_dmNormal = std::make_unique<TdmNormal>(m_dir.path(), options());
    }
    TdmNormal::Options options() const {
        TdmNormal::Options o;
        o.resolver = [](const QString&) { return QList<QHostAddress>(); };
        o.runDialog = [](client::TFmMainInISet&) { return false; };
        o.userSettingsFile = settingsFile();
        o.userDataDir = m_dir.filePath(QStringLiteral("data"));
        return o;
    }

    testkit::TempDataFolder m_dir;
    std::unique_ptr<TdmNormal> m_dmNormal;
    std::unique_ptr<TDM> m_dm;
};
