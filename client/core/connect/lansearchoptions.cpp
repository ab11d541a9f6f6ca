#include "connect/lansearchoptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QProcess>

#include "connect/lansearchrange.h"
#include "settingsfile.h"

QString LanSearchOptions::serverProgram() const {
    return QDir(programFolder).filePath(QStringLiteral("Server"));
}

QString LanSearchOptions::detectOwnAddress() {
    // The interfaces, not a name lookup of the host name: a lookup may ask a name server elsewhere,
    // and on Linux the host name often names 127.0.1.1.
    QString last;
    const auto all = QNetworkInterface::allAddresses();
    for (const QHostAddress& a : all) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) last = a.toString();
    }
    return last;
}

bool LanSearchOptions::startDetached(const QString& program) {
    return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
}

LanSearchOptions LanSearchOptions::fromEnvironment(const QString& settingsFolder) {
    LanSearchOptions o;
    const QString env = qEnvironmentVariable(LanSearchRange::EnvironmentVariable);
    if (!env.trimmed().isEmpty()) {
        o.rangeText = env.trimmed();
        o.rangeSource = QLatin1String(LanSearchRange::EnvironmentVariable);
    } else {
        SettingsFile file(settingsFolder);
        file.load();
        o.rangeText = file.value(QLatin1String(LanSearchRange::SettingsKey)).trimmed();
        o.rangeSource = QLatin1String(LanSearchRange::SettingsKey);
    }
    o.ownAddress = detectOwnAddress();
    o.programFolder = QCoreApplication::applicationDirPath();
    o.startProgram = &LanSearchOptions::startDetached;
    return o;
}
