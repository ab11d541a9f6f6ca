// Every key of Settings.ini, one row each: its name, its kind, its default and who reads it.
//
// Code names a key through its row (settingkeys::ServerIP), never by a loose string, so a key's
// name and default are written once. A file's value is read through the row with
// SettingsFile::text / number, which apply the row's default to a missing or empty value.
//
// Kinds: Text is taken as written; Address an IPv4 literal or host; Port a whole number in 1..65535;
// Number a whole number of at least `least`; Flag "0" or "1"; Secret a value never shown or logged.
#pragma once

#include <QString>
#include <QStringView>

#include "suitebuild.h"

enum class SettingKind { Text, Address, Port, Number, Flag, Secret };

struct SettingKey {
    const char* name;
    SettingKind kind;
    const char* textDefault;  // the default of Text, Address, Flag and Secret keys ("" for none)
    int numberDefault;        // the default of Port and Number keys
    int least;                // Number keys: the smallest value taken; a smaller one reads as the default
    const char* readBy;       // the programs that read it

    QString key() const { return QLatin1String(name); }
    // The default as the file would hold it.
    QString defaultText() const;
    bool isNumber() const { return kind == SettingKind::Port || kind == SettingKind::Number; }
};

namespace settingkeys {

// Where the server is (client, Setlink; the server reads the ports).
inline constexpr SettingKey ServerIP{"ServerIP", SettingKind::Address, "127.0.0.1", 0, 0, "client, Setlink"};
inline constexpr SettingKey ServerPort{
    "ServerPort", SettingKind::Port, "", suite::DefaultServerPort, 1, "client, server, Setlink"};
inline constexpr SettingKey ChatPort{"ChatPort", SettingKind::Port,        "", suite::DefaultChatPort,
                                     1,          "client, server, Setlink"};
inline constexpr SettingKey PhonePort{"PhonePort", SettingKind::Port,        "", suite::DefaultPhonePort,
                                      1,           "client, server, Setlink"};
// "1": the address comes from resolving ServerUrl; "0": ServerIP.
inline constexpr SettingKey ServerLink{"ServerLink", SettingKind::Flag, "0", 0, 0, "client, Setlink"};
inline constexpr SettingKey ServerUrl{"ServerUrl", SettingKind::Text, "", 0, 0, "client, Setlink"};
// The addresses the LAN search may look at (format in lansearchrange.h); empty: around this computer.
inline constexpr SettingKey SearchRange{"SearchRange", SettingKind::Text, "", 0, 0, "client"};

// The server's own.
inline constexpr SettingKey ListenAddress{"ListenAddress", SettingKind::Address, "0.0.0.0", 0, 0, "server"};
inline constexpr SettingKey SessionIdleMinutes{
    "SessionIdleMinutes", SettingKind::Number, "", 12 * 60, 1, "server"};
inline constexpr SettingKey WrongPasswordDelayMs{
    "WrongPasswordDelayMs", SettingKind::Number, "", 500, 0, "server"};
// The longest pause of a wrong password repeated for one user or from one address (the pause
// doubles with each failure within 15 minutes); at or below WrongPasswordDelayMs it does not grow.
inline constexpr SettingKey WrongPasswordMaxDelayMs{
    "WrongPasswordMaxDelayMs", SettingKind::Number, "", 30000, 0, "server"};
inline constexpr SettingKey PasswordIterations{
    "PasswordIterations", SettingKind::Number, "", 100000, 1000, "server"};
inline constexpr SettingKey MaxConnections{"MaxConnections", SettingKind::Number, "", 1000, 1, "server"};
// Of those, the connections that have not logged in (kept below MaxConnections), and the seconds a
// connection has to log in before it is closed.
inline constexpr SettingKey MaxConnectionsBeforeLogin{
    "MaxConnectionsBeforeLogin", SettingKind::Number, "", 100, 1, "server"};
inline constexpr SettingKey LoginTimeoutSeconds{
    "LoginTimeoutSeconds", SettingKind::Number, "", 30, 1, "server"};
// The seconds a client's statement may run before the server stops it and rolls it back (at most
// 25, inside the client's own wait of 30).
inline constexpr SettingKey StatementTimeLimitSeconds{
    "StatementTimeLimitSeconds", SettingKind::Number, "", 20, 1, "server"};
// The megabytes the connections may hold in all for requests being received and answers their
// clients have not read yet (one user a quarter of it, at least the largest frame), and the seconds a
// request begun has to arrive whole before its connection is closed.
inline constexpr SettingKey HeldMemoryMB{"HeldMemoryMB", SettingKind::Number, "", 1024, 260, "server"};
inline constexpr SettingKey RequestReceiveSeconds{
    "RequestReceiveSeconds", SettingKind::Number, "", 60, 1, "server"};
// The seconds a file transfer may stay idle (an upload: without a block's worth of bytes) before the
// server ends it and frees what it held.
inline constexpr SettingKey TransferIdleSeconds{
    "TransferIdleSeconds", SettingKind::Number, "", 60, 1, "server"};
// The megabytes the database connections' page caches may hold in all, and how much of the file
// they read through a memory map (0: none).
inline constexpr SettingKey DatabaseCacheMB{"DatabaseCacheMB", SettingKind::Number, "", 64, 2, "server"};
inline constexpr SettingKey DatabaseMapMB{"DatabaseMapMB", SettingKind::Number, "", 2048, 0, "server"};
// The administrator's first password in a database created at that start; empty: none.
inline constexpr SettingKey AdminPassword{"AdminPassword", SettingKind::Secret, "", 0, 0, "server"};
// "0" turns off the UDP responder that answers the client's fast LAN search.
inline constexpr SettingKey LanResponder{"LanResponder", SettingKind::Flag, "1", 0, 0, "server"};

// The automatic backup: "0" off, "1" at every start, "2" at AtbakdaTime ("hh:mm:ss") on the days
// whose Atbakdaz<N> is "1" (1 Monday .. 7 Sunday).
inline constexpr SettingKey AtbakdaCan{"AtbakdaCan", SettingKind::Text, "0", 0, 0, "server"};
inline constexpr SettingKey AtbakdaTime{"AtbakdaTime", SettingKind::Text, "", 0, 0, "server"};
inline constexpr SettingKey Atbakdaz1{"Atbakdaz1", SettingKind::Flag, "0", 0, 0, "server"};
inline constexpr SettingKey Atbakdaz2{"Atbakdaz2", SettingKind::Flag, "0", 0, 0, "server"};
inline constexpr SettingKey Atbakdaz3{"Atbakdaz3", SettingKind::Flag, "0", 0, 0, "server"};
inline constexpr SettingKey Atbakdaz4{"Atbakdaz4", SettingKind::Flag, "0", 0, 0, "server"};
inline constexpr SettingKey Atbakdaz5{"Atbakdaz5", SettingKind::Flag, "0", 0, 0, "server"};
inline constexpr SettingKey Atbakdaz6{"Atbakdaz6", SettingKind::Flag, "0", 0, 0, "server"};
inline constexpr SettingKey Atbakdaz7{"Atbakdaz7", SettingKind::Flag, "0", 0, 0, "server"};
inline constexpr const SettingKey* AtbakdaWeekdays[] = {&Atbakdaz1, &Atbakdaz2, &Atbakdaz3, &Atbakdaz4,
                                                        &Atbakdaz5, &Atbakdaz6, &Atbakdaz7};
// The most pages one report may have.
inline constexpr SettingKey ReportMaxPages{"ReportMaxPages", SettingKind::Number, "", 1000, 1, "server"};
// The text codec's keys (stringcodec.h): every program must hold the same values; the defaults are
// the keys the stored data was coded with.
inline constexpr SettingKey CodecKey{"CodecKey", SettingKind::Secret, "ToRimAx", 0, 0, "client, server"};
inline constexpr SettingKey CodecKeyCatalogue{"CodecKeyCatalogue", SettingKind::Secret, "kovirunde", 0, 0,
                                              "client, server"};
inline constexpr SettingKey CodecKeyChat{"CodecKeyChat",  SettingKind::Secret, "pelvo", 0, 0,
                                         "client, server"};
inline constexpr SettingKey CodecKeyAccount{"CodecKeyAccount", SettingKind::Secret, "qawteld", 0, 0,
                                            "client, server"};

// The online company directory: its base address (http or https, ending in "/"; empty: none
// configured, ORDIX_DIRECTORY_URL overrides it) and the seconds one of its requests may take.
inline constexpr SettingKey DirectoryUrl{"DirectoryUrl", SettingKind::Text, "", 0, 0, "client"};
inline constexpr SettingKey DirectoryTimeoutSeconds{
    "DirectoryTimeoutSeconds", SettingKind::Number, "", 30, 1, "client"};

// The outside SMS service, reached by the server only: its address (a bare host means
// http://<host>:999/ws/LinkWS.asmx; http or https; empty: none configured), its SOAP namespace, the
// service's web back-end and recharge pages the client opens in the desktop browser, and the seconds
// one service call may take (kept below the client's own wait for the server).
inline constexpr SettingKey SmsServiceUrl{"SmsServiceUrl", SettingKind::Text, "", 0, 0, "server"};
inline constexpr SettingKey SmsNamespace{"SmsNamespace", SettingKind::Text, "", 0, 0, "server"};
inline constexpr SettingKey SmsBackendUrl{"SmsBackendUrl", SettingKind::Text, "", 0, 0, "server"};
inline constexpr SettingKey SmsRechargeUrl{"SmsRechargeUrl", SettingKind::Text, "", 0, 0, "server"};
inline constexpr SettingKey SmsTimeoutSeconds{"SmsTimeoutSeconds", SettingKind::Number, "", 20, 1, "server"};

inline constexpr const SettingKey* All[] = {
    &ServerIP,
    &ServerPort,
    &ChatPort,
    &PhonePort,
    &ServerLink,
    &ServerUrl,
    &SearchRange,
    &ListenAddress,
    &SessionIdleMinutes,
    &WrongPasswordDelayMs,
    &WrongPasswordMaxDelayMs,
    &PasswordIterations,
    &MaxConnections,
    &MaxConnectionsBeforeLogin,
    &LoginTimeoutSeconds,
    &StatementTimeLimitSeconds,
    &HeldMemoryMB,
    &RequestReceiveSeconds,
    &TransferIdleSeconds,
    &DatabaseCacheMB,
    &DatabaseMapMB,
    &AdminPassword,
    &LanResponder,
    &AtbakdaCan,
    &AtbakdaTime,
    &Atbakdaz1,
    &Atbakdaz2,
    &Atbakdaz3,
    &Atbakdaz4,
    &Atbakdaz5,
    &Atbakdaz6,
    &Atbakdaz7,
    &ReportMaxPages,
    &CodecKey,
    &CodecKeyCatalogue,
    &CodecKeyChat,
    &CodecKeyAccount,
    &DirectoryUrl,
    &DirectoryTimeoutSeconds,
    &SmsServiceUrl,
    &SmsNamespace,
    &SmsBackendUrl,
    &SmsRechargeUrl,
    &SmsTimeoutSeconds,
};

// The row of a key name (letter case ignored, as the file's lookup does), or nullptr.
const SettingKey* find(QStringView name);

}  // namespace settingkeys
