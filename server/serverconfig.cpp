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
    const QString listen = file.value(QStringLiteral("ListenAddress"));
    if (!listen.isEmpty()) c.listenAddress = listen;
    return c;
}
