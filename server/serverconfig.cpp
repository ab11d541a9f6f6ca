#include "serverconfig.h"

#include <QDir>

#include "connectionsettings.h"
#include "settingsfile.h"

QString ServerConfig::databasePath() const { return filePath(QLatin1String(ServerBuild::DatabaseFileName)); }

QString ServerConfig::filePath(const QString& name) const { return QDir(dataFolder).filePath(name); }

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
    const auto number = [&file](const char* key, int def, int least) {
        bool ok = false;
        const int v = file.value(QLatin1String(key)).trimmed().toInt(&ok);
        return ok && v >= least ? v : def;
    };
    c.sessionIdleMinutes = number("SessionIdleMinutes", c.sessionIdleMinutes, 1);
    c.wrongPasswordDelayMs = number("WrongPasswordDelayMs", c.wrongPasswordDelayMs, 0);
    c.passwordIterations = number("PasswordIterations", c.passwordIterations, 1000);
    c.maxConnections = number("MaxConnections", c.maxConnections, 1);
    c.maxConnectionsBeforeLogin = number("MaxConnectionsBeforeLogin", c.maxConnectionsBeforeLogin, 1);
    c.loginTimeoutMs = number("LoginTimeoutSeconds", c.loginTimeoutMs / 1000, 1) * 1000;
    c.initialAdminPassword = file.value(QStringLiteral("AdminPassword")).trimmed();
    const QString listen = file.value(QStringLiteral("ListenAddress"));
    if (!listen.isEmpty()) c.listenAddress = listen;
    return c;
}
