// The services a client names in its requests, with their versions, and the settings of the
// connection that users and administrators have always been able to see.
//
// A request names its service and version; the server refuses one it does not offer. The query
// service answers QUERY, EXECUTE, BATCH and its named functions; the file service moves files in
// blocks of FileBlockSize bytes and answers its own functions; the report service renders report
// pages. All three listen on one port (DefaultPort), one frame per message (wireframe.h).
#pragma once

#include <QString>

#include "suitebuild.h"

struct WireService {
    QString name;
    QString version;

    static WireService query() {
        return {QLatin1String(suite::QueryServiceName), QLatin1String(suite::QueryServiceVersion)};
    }
    static WireService file() {
        return {QLatin1String(suite::FileServiceName), QLatin1String(suite::FileServiceVersion)};
    }
    static WireService reports() { return {QLatin1String(suite::ReportServiceName), QString()}; }
    // The name of the session every client query runs in.
    static QString sessionName() { return QStringLiteral("cltNormal"); }

    static constexpr quint16 DefaultPort = suite::DefaultServerPort;
    static constexpr int FileBlockSize = 8192;
    static constexpr int DefaultConnectTimeoutMs = 60000;
    static constexpr int DefaultRequestTimeoutMs = 30000;
    // The longest password a login can carry, in UTF-16 units (at most 3 bytes each on the wire):
    // the change at login sends the old and the new one in the one frame a connection may send
    // before its login (16 KiB). A longer one is refused, never stored: its owner could not log in.
    static constexpr int MaxPasswordLength = 1024;
    // A client opens at most this many connections to the server.
    static constexpr int MaxPooledConnections = 5;

    bool operator==(const WireService&) const = default;
};
