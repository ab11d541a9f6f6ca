// DirectoryAccount: the directory service's account calls (log in, keep the login alive, log out)
// over endpoints of ours under the service's base address:
//
//   POST B + "Login.php"       form u=<user>&pw=<password>  -> {"code": n, "uid": "...", "expiry": "..."}
//   GET  B + "Heartbeat.php?u=<uid>"                        -> {"code": n}   (201: the login lives)
//   GET  B + "Logout.php?u=<uid>"                           -> anything
//
// The login's codes: 301 no user, 302 no password, 402 logged in elsewhere, 501 network busy, 502
// server busy, 503 server error, 504 other error, 40101 wrong user, 40102 wrong password; any other
// code is a login, whose out text is the UID, "|" and the expiry. No answer reads as 501 and an
// unreadable one as 504, at the login and the heartbeat alike. The heartbeat names the login by its
// UID alone: the password is sent only to log in, in a form body, never in an address.
//
// The heartbeat has a network manager of its own, so a tick while a login or logout waits aborts
// nothing.
#pragma once

#include <QString>
#include <QUrl>

#include "directoryhttp.h"

namespace directory {

class DirectoryAccount {
public:
    enum Code {
        NoUser = 301,
        NoPassword = 302,
        UnknownUid = 401,
        LoggedInElsewhere = 402,
        NetworkBusy = 501,
        ServerBusy = 502,
        ServerError = 503,
        OtherError = 504,
        Alive = 201,
        WrongUser = 40101,
        WrongPassword = 40102,
    };

    DirectoryAccount(QUrl base, int timeoutSeconds)
        : m_base(std::move(base)), m_calls(timeoutSeconds), m_heartbeat(timeoutSeconds) {}

    // The code, and for a login the out text "UID|expiry".
    int login(const QString& user, const QString& password, QString& out);
    int heartbeat(const QString& uid);
    void logout(const QString& uid);

    static bool isLoginFailure(int code);

private:
    QUrl endpoint(const char* script, const QString& uid = QString()) const;

    QUrl m_base;
    DirectoryHttp m_calls;
    DirectoryHttp m_heartbeat;
};

}  // namespace directory
