#include "connectionform.h"

#include "connectionsettings.h"
#include "settingsfile.h"

ConnectionForm ConnectionForm::read(const SettingsFile& file) {
    ConnectionForm f;
    f.serverIP = file.value(QStringLiteral("ServerIP"), QStringLiteral("127.0.0.1"));
    f.serverPort =
        file.value(QStringLiteral("ServerPort"), QString::number(ConnectionSettings::DefaultServerPort));
    f.chatPort = file.value(QStringLiteral("ChatPort"), QString::number(ConnectionSettings::DefaultChatPort));
    f.phonePort =
        file.value(QStringLiteral("PhonePort"), QString::number(ConnectionSettings::DefaultPhonePort));
    f.serverLink = file.value(QStringLiteral("ServerLink"), QStringLiteral("0"));
    f.serverUrl = file.value(QStringLiteral("ServerUrl"));
    return f;
}

void ConnectionForm::write(SettingsFile& file) const {
    const struct {
        const char* key;
        const QString& text;
    } keys[] = {{"ServerIP", serverIP},   {"ServerPort", serverPort}, {"ChatPort", chatPort},
                {"PhonePort", phonePort}, {"ServerLink", serverLink}, {"ServerUrl", serverUrl}};
    for (const auto& k : keys) file.setValue(QLatin1String(k.key), k.text.trimmed());
}
