// LoginState: the login columns of the user table, the local address and the client's
// installation id.
//
// The login stamp counts the login, marks the user online and keeps the address, the network-card
// address and the time; the logout stamp marks the user offline with its time. Both times are bound
// as date-time parameters (the database keeps them as day numbers). A stamp that fails is not
// reported: the login or the exit goes on.
//
// LoginStamps writes the login stamp off the user-interface thread: a write waits for the server's
// writer, which another user's long write may hold for the whole request time-out, and the window
// that has just logged in must paint and go on meanwhile. A stamp the server answers busy (or that
// finds no connection) is tried again until it is written, for at most StampPatienceMs; the logout
// stamp is written in place, after the login stamp before it.
#pragma once

#include <QDateTime>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "dm/dmhelpers.h"

class ConnectionPool;

class LoginState {
public:
    LoginState(ConnectionPool& pool, DmClock clock) : m_pool(pool), m_time(std::move(clock)) {}

    enum Mode { Logout = 0, Login = 1 };

    // One stamp, its values taken when it was asked for.
    struct Stamp {
        Mode mode = Login;
        QString macText;
        QString localIp;
        qint64 userId = 0;
        QDateTime at;
    };
    // mode 1 at login with the network-card address, 0 at logout. reserved is not used.
    void UpdateUserLoginState(const QString& macText, qint64 userId, int mode, int reserved = 0);
    Stamp stampOf(const QString& macText, qint64 userId, Mode mode) const;
    // Writes the stamp once; throws the WireError of a failure.
    static void write(ConnectionPool& pool, const Stamp& stamp);

    // The last IPv4 address of this machine's network cards, loopback only when there is no other;
    // empty when there is none.
    static QString GetLocalIp();
    // 19 digits: the clock's yyyyMMddhhmmsszzz and a random number 00 to 98.
    QString MakeClientId() const;

private:
    ConnectionPool& m_pool;
    DmHelpers m_time;
};

class LoginStamps {
public:
    // How long a stamp is tried again while the server is busy or out of reach, and the pause
    // between tries.
    static constexpr int StampPatienceMs = 10 * 60 * 1000;
    static constexpr int RetryPauseMs = 1000;

    explicit LoginStamps(ConnectionPool& pool) : m_pool(pool) {}
    ~LoginStamps() { finish(); }
    LoginStamps(const LoginStamps&) = delete;
    LoginStamps& operator=(const LoginStamps&) = delete;

    // Queues the stamp; it is written in the background, in the order posted.
    void post(const LoginState::Stamp& stamp);
    // Tries what is queued no more than once more and waits until the worker is done with it.
    void finish();
    // Nothing queued and nothing being written.
    bool idle();

private:
    void run();

    ConnectionPool& m_pool;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<LoginState::Stamp> m_queue;
    bool m_writing = false;
    bool m_finishing = false;
    bool m_running = false;
    std::thread m_worker;
};
