#include "serverconfig.h"

#include <QDir>

#include "connectionsettings.h"
#include "settingsfile.h"
#include "wireservice.h"

static_assert(settingkeys::PasswordIterations.numberDefault == PasswordHash::DefaultIterations);
static_assert(ServerConfig::MostStatementSeconds * 1000 < WireService::DefaultRequestTimeoutMs);
static_assert(settingkeys::StatementTimeLimitSeconds.numberDefault <= ServerConfig::MostStatementSeconds);

QString ServerConfig::databasePath() const {
    return filePath(QLatin1String(ServerBuild::DatabaseFileName));
}

QString ServerConfig::filePath(const QString& name) const {
    return QDir(dataFolder).filePath(name);
}

ServerConfig ServerConfig::load(const QString& dataFolder) {
    ServerConfig c;
    c.dataFolder = QDir(dataFolder).absolutePath();
    SettingsFile file(c.dataFolder);
    c.settingsFound = file.load();
    // The server never resolves a domain: it only needs its ports.
    const ConnectionSettings s = ConnectionSettings::read(file, {});
    c.serverPort = s.serverPort;
    c.chatPort = s.chatPort;
    c.phonePort = s.phonePort;
    c.badPortKeys = s.badKeys;
    c.sessionIdleMinutes = file.number(settingkeys::SessionIdleMinutes);
    c.wrongPasswordDelayMs = file.number(settingkeys::WrongPasswordDelayMs);
    c.wrongPasswordMaxDelayMs = file.number(settingkeys::WrongPasswordMaxDelayMs);
    c.passwordIterations = file.number(settingkeys::PasswordIterations);
    c.maxConnections = file.number(settingkeys::MaxConnections);
    c.maxConnectionsBeforeLogin = file.number(settingkeys::MaxConnectionsBeforeLogin);
    c.loginTimeoutMs = file.number(settingkeys::LoginTimeoutSeconds) * 1000;
    c.statementTimeLimitSeconds =
        qMin(file.number(settingkeys::StatementTimeLimitSeconds), ServerConfig::MostStatementSeconds);
    c.heldMemoryMB = qMin(file.number(settingkeys::HeldMemoryMB), 1024 * 1024);
    c.requestReceiveSeconds = qMin(file.number(settingkeys::RequestReceiveSeconds), 24 * 3600);
    c.transferIdleSeconds = qMin(file.number(settingkeys::TransferIdleSeconds), 24 * 3600);
    c.databaseCacheMB = qMin(file.number(settingkeys::DatabaseCacheMB), 64 * 1024);
    c.databaseMapMB = qMin(file.number(settingkeys::DatabaseMapMB), 64 * 1024);
    c.initialAdminPassword = file.text(settingkeys::AdminPassword).trimmed();
    c.listenAddress = file.text(settingkeys::ListenAddress);
    c.lanResponder = file.text(settingkeys::LanResponder) != QLatin1String("0");
    return c;
}
