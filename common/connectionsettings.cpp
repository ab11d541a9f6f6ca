#include "connectionsettings.h"

#include <QHostInfo>

#include "settingsfile.h"

QList<QHostAddress> ConnectionSettings::systemResolve(const QString& host) {
    if (host.trimmed().isEmpty()) return {};
    const QHostInfo info = QHostInfo::fromName(host.trimmed());
    if (info.error() != QHostInfo::NoError) return {};
    return info.addresses();
}

ConnectionSettings ConnectionSettings::read(const SettingsFile& file, const Resolver& resolver) {
    ConnectionSettings s;
    s.fileFound = file.exists();
    s.serverIP = file.text(settingkeys::ServerIP);
    s.serverLink = file.text(settingkeys::ServerLink);
    s.serverUrl = file.text(settingkeys::ServerUrl);
    const struct {
        const SettingKey& key;
        int* target;
    } ports[] = {{settingkeys::ServerPort, &s.serverPort},
                 {settingkeys::ChatPort, &s.chatPort},
                 {settingkeys::PhonePort, &s.phonePort}};
    for (const auto& p : ports) {
        bool bad = false;
        *p.target = file.number(p.key, &bad);
        if (bad) s.badKeys << p.key.key();
    }
    if (s.byDomain()) {
        QString last;
        const QList<QHostAddress> found = resolver ? resolver(s.serverUrl) : QList<QHostAddress>();
        for (const QHostAddress& a : found) {
            if (a.protocol() == QAbstractSocket::IPv4Protocol) last = a.toString();
        }
        s.serverIP = last;
    }
    return s;
}
