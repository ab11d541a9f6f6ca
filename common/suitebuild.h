// The facts the client, the server and Setlink must agree on, in one place: the build numbers and
// variants, the services with their versions, the default ports and the program names.
//
// Versions are integers times 100 (712 is 7.12). A variant names a row of the version table the
// server keeps (sPara1), so a client and a server of one build find each other's rows.
#pragma once

#include <QtGlobal>

namespace suite {

// The client's version and the least one a server lets in (raised to this when its row holds less).
inline constexpr int ClientVersion = 712;
inline constexpr int LowestClientVersion = 470;
// The client's and the server's rows of the version table.
inline constexpr int ClientBuildVariant = 1000161;
inline constexpr int ServerBuildVariant = 1000201;
// The server's build, stamped into the database it serves.
inline constexpr int ServerBuildNumber = 201201;
// Selects the client main window's layout and the feature switches of this product line.
inline constexpr int ProductLine = 680;

// The services one server offers on its service port, named in every request with their versions.
inline constexpr char QueryServiceName[] = "RAVUDO_KBM_DB";
inline constexpr char QueryServiceVersion[] = "kbmMW_1.0";
inline constexpr char FileServiceName[] = "RAVUDO_KBM_File";
inline constexpr char FileServiceVersion[] = "1.2";
inline constexpr char ReportServiceName[] = "REPORTS";

// Where a server listens and a fresh client looks for it: the services, the chat relay, the voice
// relay. The LAN responder answers the fast search on LanSearchPort (UDP).
inline constexpr quint16 DefaultServerPort = 8208;
inline constexpr quint16 DefaultChatPort = 8017;
inline constexpr quint16 DefaultPhonePort = 8303;
inline constexpr quint16 LanSearchPort = 8137;

// The programs, each in the one folder the suite is installed in.
inline constexpr char ServerProgram[] = "Server";
inline constexpr char ServerInstanceName[] = "qdservx8_qx";

}  // namespace suite
