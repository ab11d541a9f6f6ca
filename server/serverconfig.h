// The server's fixed build values and what it reads from its data folder at start.
//
// The data folder holds Settings.ini, the database VXDB.db and the service folders; it is the
// program's folder unless --data names another. Ports come from Settings.ini with the defaults every
// client uses (8208, 8017, 8303); a server without a settings file therefore listens where a fresh
// client looks for it.
#pragma once

#include <QString>
#include <QStringList>

#include "passwordhash.h"
#include "settingskeys.h"
#include "suitebuild.h"

// The build facts the server shares with the client live in suitebuild.h; these names stay for the
// server's own code.
struct ServerBuild {
    static constexpr int BuildVariant = suite::ServerBuildVariant;  // sPara1 of the server's own version row
    static constexpr int ClientBuildVariant = suite::ClientBuildVariant;
    static constexpr int BuildNumber = suite::ServerBuildNumber;  // stamped into Tllistp row -1, iPara6
    static constexpr int LowestClientVersion = suite::LowestClientVersion;
    static constexpr const char* InstanceName = suite::ServerInstanceName;
    static constexpr const char* ApplicationTitle = "Morvane企管软件服务端";
    static constexpr const char* DatabaseFileName = "VXDB.db";
    static constexpr const char* DbServiceName = suite::QueryServiceName;
    static constexpr const char* FileServiceName = suite::FileServiceName;
    static constexpr const char* ReportServiceName = suite::ReportServiceName;
};

struct ServerConfig {
    QString dataFolder;
    bool settingsFound = false;
    int serverPort = suite::DefaultServerPort;
    int chatPort = suite::DefaultChatPort;
    int phonePort = suite::DefaultPhonePort;
    // Listen address: all interfaces as the office needs; tests bind loopback.
    QString listenAddress = settingkeys::ListenAddress.defaultText();
    // Keys whose value was not a port number (the default was used instead).
    QStringList badPortKeys;

    // Logins. A session idle longer than SessionIdleMinutes ends; a wrong password is answered after
    // WrongPasswordDelayMs, doubling for repeated failures up to WrongPasswordMaxDelayMs; new passwords are
    // hashed with PasswordIterations rounds. AdminPassword is the administrator's first password in a
    // database created at this start (empty: none, as the login window's first-use hint says).
    int sessionIdleMinutes = settingkeys::SessionIdleMinutes.numberDefault;
    int wrongPasswordDelayMs = settingkeys::WrongPasswordDelayMs.numberDefault;
    int wrongPasswordMaxDelayMs = settingkeys::WrongPasswordMaxDelayMs.numberDefault;
    int passwordIterations = settingkeys::PasswordIterations.numberDefault;
    QString initialAdminPassword;

    // Client connections served at once (each has a thread); further ones are closed on arrival.
    int maxConnections = settingkeys::MaxConnections.numberDefault;
    // Of those, connections that have not logged in (kept below maxConnections), and the time a
    // connection has to log in before it is closed.
    int maxConnectionsBeforeLogin = settingkeys::MaxConnectionsBeforeLogin.numberDefault;
    int loginTimeoutMs = settingkeys::LoginTimeoutSeconds.numberDefault * 1000;
    // The seconds a client's statement may run before it is stopped and rolled back: inside the
    // client's wait for an answer (WireService::DefaultRequestTimeoutMs), with room for the answer.
    static constexpr int MostStatementSeconds = 25;
    int statementTimeLimitSeconds = settingkeys::StatementTimeLimitSeconds.numberDefault;
    // What the connections may hold for requests being received and answers not yet read, and the
    // time a request begun has to arrive whole (heldmemory.h).
    int heldMemoryMB = settingkeys::HeldMemoryMB.numberDefault;
    int requestReceiveSeconds = settingkeys::RequestReceiveSeconds.numberDefault;
    int transferIdleSeconds = settingkeys::TransferIdleSeconds.numberDefault;
    // The UDP responder that answers the client's fast LAN search (lanresponder.h); port 0 takes a
    // free one (tests).
    bool lanResponder = true;
    int lanSearchPort = suite::LanSearchPort;

    // The database's memory. DatabaseCacheMB is what the connections' page caches may hold together
    // (the whole process's SQLite memory stops growing there); DatabaseMapMB is how much of the file
    // the connections read straight from the system's file cache, shared by all of them (0: none).
    int databaseCacheMB = 64;
    int databaseMapMB = 2048;
    // The most the database file may grow to, in bytes; 0: as far as the disk allows. No key sets
    // it: it stands in for a full disk where one cannot be had (tests).
    qint64 databaseMaxBytes = 0;

    QString databasePath() const;
    QString filePath(const QString& name) const;

    // Reads Settings.ini of the data folder.
    static ServerConfig load(const QString& dataFolder);
};
