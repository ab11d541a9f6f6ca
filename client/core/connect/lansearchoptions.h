// What a LAN server search is given from outside: where it may look, how long it waits, and how it
// starts the server program found beside the client.
//
// fromEnvironment() fills it for a real run: the range from ORDIX_SEARCH_RANGE or the SearchRange key
// of the client's Settings.ini (format in lansearchrange.h), this computer's address from its network
// interfaces, the client's own bin/ folder, and a detached start of the program. Tests set the fields
// instead: a loopback range, a name-service port of their own, a launcher that records.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "suitebuild.h"

class SettingsFile;

class LanSearchOptions {
public:
    // The configured range text; empty means the default ranges that follow ownAddress.
    QString rangeText;
    // Where the text came from, for the messages: the variable's name or the key's.
    QString rangeSource;
    // This computer's IPv4 address as shown in the window; empty when it has none but loopback.
    QString ownAddress;

    quint16 nameServicePort = 137;
    // Where a running server answers the same request (its LAN responder); 0 sends nothing there.
    quint16 responderPort = suite::LanSearchPort;
    int replyWaitMs = 6;          // per address of the sweep (1..100)
    int connectTimeoutMs = 5000;  // per port probe (500..50000)

    // The folder of the client program; the server program is the file "Server" in it.
    QString programFolder;
    // The data folder a server started from the search gets: one in the user's writable data folder,
    // never the program's folder.
    QString serverDataFolder;
    // Starts a program detached with those arguments; false when it could not be started.
    std::function<bool(const QString& program, const QStringList& arguments)> startProgram;

    QString serverProgram() const;

    // file: the client's loaded Settings.ini.
    static LanSearchOptions fromEnvironment(const SettingsFile& file);
    static QString detectOwnAddress();
    static bool startDetached(const QString& program, const QStringList& arguments);
};
