// LoginState: the login columns of the user table, the local address and the client's
// installation id.
//
// The login stamp counts the login, marks the user online and keeps the address, the network-card
// address and the time; the logout stamp marks the user offline with its time. Both times are bound
// as date-time parameters (the database keeps them as day numbers). A stamp that fails is not
// reported: the login or the exit goes on.
#pragma once

#include <QString>

#include "dm/dmhelpers.h"

class ConnectionPool;

class LoginState {
public:
    LoginState(ConnectionPool& pool, DmClock clock) : m_pool(pool), m_time(std::move(clock)) {}

    enum Mode { Logout = 0, Login = 1 };
    // mode 1 at login with the network-card address, 0 at logout. reserved is not used.
    void UpdateUserLoginState(const QString& macText, qint64 userId, int mode, int reserved = 0);

    // The last IPv4 address of this machine's network cards, loopback only when there is no other;
    // empty when there is none.
    static QString GetLocalIp();
    // 19 digits: the clock's yyyyMMddhhmmsszzz and a random number 00 to 98.
    QString MakeClientId() const;

private:
    ConnectionPool& m_pool;
    DmHelpers m_time;
};
