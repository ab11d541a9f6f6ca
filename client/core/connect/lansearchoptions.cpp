#include "connect/lansearchoptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QProcess>
#include <QStandardPaths>

#include "connect/lansearchrange.h"
#include "settingsfile.h"
#include "settingskeys.h"

QString LanSearchOptions::serverProgram() const {
    return QDir(programFolder).filePath(QLatin1String(suite::ServerProgram));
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

bool LanSearchOptions::startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
}

LanSearchOptions LanSearchOptions::fromEnvironment(const SettingsFile& file) {
    LanSearchOptions o;
    const QString env = qEnvironmentVariable(LanSearchRange::EnvironmentVariable);
    if (!env.trimmed().isEmpty()) {
        o.rangeText = env.trimmed();
        o.rangeSource = QLatin1String(LanSearchRange::EnvironmentVariable);
    } else {
        o.rangeText = file.text(settingkeys::SearchRange).trimmed();
        o.rangeSource = settingkeys::SearchRange.key();
    }
    o.ownAddress = detectOwnAddress();
    o.programFolder = QCoreApplication::applicationDirPath();
    o.serverDataFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                             .filePath(QStringLiteral("server"));
    o.startProgram = &LanSearchOptions::startDetached;
    return o;
}
