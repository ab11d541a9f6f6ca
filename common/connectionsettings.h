// Where the server is: the connection keys of Settings.ini, read with their defaults.
//
// Every program reads the same six keys; the server reads only the ports. ServerLink "1" means the
// address comes from resolving ServerUrl (the last IPv4 address of the answer; empty when the name
// does not resolve). Any other ServerLink value keeps ServerIP. A port that is not a whole number
// falls back to its default and is listed in badKeys, so each program can say so in its own way.
#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "settingskeys.h"

class SettingsFile;

struct ConnectionSettings {
    static constexpr int DefaultServerPort = suite::DefaultServerPort;
    static constexpr int DefaultChatPort = suite::DefaultChatPort;
    static constexpr int DefaultPhonePort = suite::DefaultPhonePort;

    QString serverIP = settingkeys::ServerIP.defaultText();
    int serverPort = DefaultServerPort;
    int chatPort = DefaultChatPort;
    int phonePort = DefaultPhonePort;
    QString serverLink = settingkeys::ServerLink.defaultText();
    QString serverUrl;
    bool fileFound = false;
    // Keys whose value was present but not a port number.
    QStringList badKeys;

    bool byDomain() const { return serverLink == QLatin1String("1"); }

    // Name lookup: the addresses a host name resolves to, in the resolver's order.
    using Resolver = std::function<QList<QHostAddress>(const QString& host)>;
    static QList<QHostAddress> systemResolve(const QString& host);

    // Reads the keys from a loaded file. With ServerLink "1" the domain is resolved through resolver
    // and its last IPv4 address replaces ServerIP (empty when nothing resolves).
    static ConnectionSettings read(const SettingsFile& file, const Resolver& resolver = systemResolve);
};
