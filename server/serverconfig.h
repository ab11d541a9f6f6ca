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

struct ServerBuild {
    static constexpr int BuildVariant = 1000201;   // sPara1 of the server's own version row
    static constexpr int ClientBuildVariant = 1000161;
    static constexpr int BuildNumber = 201201;     // stamped into Tllistp row -1, iPara6
    static constexpr int LowestClientVersion = 470;  // times 100; raised to when the row holds less
    static constexpr const char* InstanceName = "qdservx8_qx";
    static constexpr const char* ApplicationTitle = "Morvane企管软件服务端";
    static constexpr const char* DatabaseFileName = "VXDB.db";
    static constexpr const char* DbServiceName = "RAVUDO_KBM_DB";
    static constexpr const char* FileServiceName = "RAVUDO_KBM_File";
    static constexpr const char* ReportServiceName = "REPORTS";
};

struct ServerConfig {
    QString dataFolder;
    bool settingsFound = false;
    int serverPort = 8208;
    int chatPort = 8017;
    int phonePort = 8303;
    // Listen address: all interfaces as the office needs; tests bind loopback.
    QString listenAddress = QStringLiteral("0.0.0.0");
    // Keys whose value was not a port number (the default was used instead).
    QStringList badPortKeys;

    // Logins. A session idle longer than SessionIdleMinutes ends; a wrong password is answered after
    // WrongPasswordDelayMs; new passwords are hashed with PasswordIterations rounds. AdminPassword
    // is the administrator's first password in a database created at this start (empty: none, as
    // the login window's first-use hint says).
    int sessionIdleMinutes = 12 * 60;
    int wrongPasswordDelayMs = 500;
    int passwordIterations = PasswordHash::DefaultIterations;
    QString initialAdminPassword;

    // Client connections served at once (each has a thread); further ones are closed on arrival.
    int maxConnections = 1000;
    // Of those, connections that have not logged in (kept below maxConnections), and the time a
    // connection has to log in before it is closed.
    int maxConnectionsBeforeLogin = 100;
    int loginTimeoutMs = 30000;

    QString databasePath() const;
    QString filePath(const QString& name) const;

    // Reads Settings.ini of the data folder.
    static ServerConfig load(const QString& dataFolder);
};
