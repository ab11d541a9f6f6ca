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
    s.serverIP = file.value(QStringLiteral("ServerIP"), QStringLiteral("127.0.0.1"));
    s.serverLink = file.value(QStringLiteral("ServerLink"), QStringLiteral("0"));
    s.serverUrl = file.value(QStringLiteral("ServerUrl"));
    const struct {
        const char* key;
        int def;
        int* target;
    } ports[] = {{"ServerPort", DefaultServerPort, &s.serverPort},
                 {"ChatPort", DefaultChatPort, &s.chatPort},
                 {"PhonePort", DefaultPhonePort, &s.phonePort}};
    for (const auto& p : ports) {
        bool bad = false;
        *p.target = file.port(QLatin1String(p.key), p.def, &bad);
        if (bad) s.badKeys << QLatin1String(p.key);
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
