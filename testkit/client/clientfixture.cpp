#include "clientfixture.h"

#include <QHostAddress>
#include <QTest>

#include "connect/tfmmaininiset.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "registry/formservices.h"
#include "registry/windowregistry.h"
#include "settingskeys.h"
#include "testpeer.h"
#include "wireclient.h"

namespace testkit {

ClientFixture::ClientFixture() {
    make(TestPeer::refusingPort(), TestPeer::refusingPort());
}

ClientFixture::ClientFixture(TestServer& server, Options options) {
    if (options.loggedIn == LoggedIn::Yes) m_token = server.token();
    make(server.port(), options.chatPort ? options.chatPort : server.chatPort());
}

ClientFixture::ClientFixture(quint16 port, const QByteArray& token) : m_token(token) {
    make(port, TestPeer::refusingPort());
}

ClientFixture::~ClientFixture() = default;

TDM& ClientFixture::dm() {
    if (!m_dm) {
        m_dm = std::make_unique<TDM>(*m_dmNormal);
        installFormServices(*m_dm);
        if (registryPreparer) registryPreparer(m_dm->windows());
        // The tests' stand-ins take the place of the windows the libraries registered.
        m_dm->windows().letLaterReplace();
    }
    return *m_dm;
}

UserSettings& ClientFixture::settings() {
    return m_dmNormal->userSettings();
}

QString ClientFixture::settingsFile() const {
    return m_dir.filePath(QStringLiteral("user/ordix.ini"));
}

TDM& ClientFixture::restart() {
    m_dm.reset();
    m_dmNormal.reset();
    makeModules();
    return dm();
}

void ClientFixture::make(quint16 port, quint16 chatPort) {
    const auto line = [](const SettingKey& key, const QByteArray& value) -> QByteArray {
        return QByteArray(key.name) + '=' + value + "\r\n";
    };
    m_dir.write(QStringLiteral("Settings.ini"),
                line(settingkeys::ServerIP, "127.0.0.1") +
                    line(settingkeys::ServerPort, QByteArray::number(port)) +
                    line(settingkeys::ChatPort, QByteArray::number(chatPort)));
    makeModules();
}

void ClientFixture::makeModules() {
    TdmNormal::Options o;
    o.resolver = [](const QString&) { return QList<QHostAddress>(); };
    o.runDialog = [this](client::TFmMainInISet&) {
        ++m_dialogsOpened;
        return false;
    };
    o.userSettingsFile = settingsFile();
    o.userDataDir = m_dir.filePath(QStringLiteral("data"));
    m_dmNormal = std::make_unique<TdmNormal>(m_dir.path(), o);
    m_dmNormal->pool().setTimeouts(5000, 20000);
    if (!m_token.isEmpty()) m_dmNormal->setSessionToken(m_token);
}

TestServer::Options ClientFixture::usersServerOptions() {
    TestServer::Options o;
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

bool ClientFixture::setPassword(TestServer& server, qint64 userId, const QString& password) {
    const WireAnswer a = server.anonymousClient()->function(QStringLiteral("changepasswordatlogin"),
                                                            {userId, QString(), password, QString()});
    return a.value.toString() == QLatin1String("ok");
}

void ClientServerTest::init() {
    server = std::make_unique<TestServer>(ClientFixture::usersServerOptions());
    QVERIFY2(server->start(), qPrintable(server->error()));
}

ServedClient::ServedClient(TestServer::Options options, const QString& user, const QDateTime& now)
    : server(std::move(options)) {
    started = server.start();
    if (!started) return;
    fixture = std::make_unique<ClientFixture>(server);
    dm().CurrentUserName = user;
    dm().setClock([now] { return now; });
}

qint64 ServedClient::count(const QString& table, const QString& where) const {
    return value(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + where)
        .toLongLong();
}

}  // namespace testkit
