// AccountCalls: the client's side of the server's login and password functions, over the data
// modules' connection pool. Nothing is checked here that the server decides; each call hands on
// what the server answered, typed.
//
// Before login only loginMode, loginUsers, versionRows, login and changePasswordAtLogin are answered;
// the others need the session that a login's token opens (TdmNormal::setSessionToken). Every call
// throws WireError when it fails (lost connection, refusal, bad answer).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "dataset.h"
#include "wireanswer.h"

class ConnectionPool;

// What the login function answered. Versions are times 100.
struct LoginAnswer {
    enum class Step { ServerBuild, ClientTooOld, ClientTooNew, Binding, Password, Ok };
    Step step = Step::Password;
    qint64 serverBuild = 0;
    qint64 requiredServerBuild = 0;
    qint64 clientVersion = 0;
    qint64 minClientVersion = 0;
    qint64 maxClientVersion = 0;
    // The user's name as the user table holds it (from the binding step on).
    QString userName;
    // Password only: the seconds before the server tries this account's passwords again (the
    // slowing of repeated wrong passwords); 0 when the next attempt is tried at once.
    int retryAfterSeconds = 0;
    // Password only: the password was not tried, the account or computer waits retryAfterSeconds.
    bool locked = false;
    // Ok only.
    QByteArray token;
    qint64 userId = 0;
    qint64 userGroupNo = 0;
    QString groupName;
    QString title;
};

// What the check of the administrator's password answered.
struct AdminPasswordAnswer {
    bool right = false;
    // Not right only, as LoginAnswer has them: the seconds before the server tries a password of
    // this session or computer again, and whether this one was not tried at all.
    int retryAfterSeconds = 0;
    bool locked = false;
};

// What a password change answered.
enum class PasswordChange { Ok, WrongPassword, Bound, Empty, TooLong, Failed };

class AccountCalls {
public:
    explicit AccountCalls(ConnectionPool& pool) : m_pool(pool) {}

    // iPara1 of the login switch row: 1 = users type their names.
    qint64 loginMode();
    // iUserID, sUserName, sUGroupName of the enabled users, by id.
    Dataset loginUsers();
    // iID, iPara1, iPara6, sPara1, iPara4, iPara5, sPara6 of the version row (-1) and of this
    // client's build-variant row.
    Dataset versionRows();
    LoginAnswer login(qint64 userId, const QString& password, const QString& adapterAddress);
    PasswordChange changePasswordAtLogin(qint64 userId, const QString& oldPassword,
                                         const QString& newPassword, const QString& adapterAddress);
    // The session's own user.
    PasswordChange changePassword(const QString& oldPassword, const QString& newPassword);
    bool hasPassword();
    // For the data initialisation's window: the administrator's password, asked by another user.
    AdminPasswordAnswer verifyAdminPassword(const QString& password);
    bool logout();

    // The user administration's (the administrator, or a group holding -1005; the user list -1004
    // reads the password column too). Refusals throw WireError class Refused with the server's text.
    // Ids of the users who have a password.
    QList<qint64> usersWithPassword();
    // Empties a user's password (never the administrator's); true when a row changed.
    bool resetPassword(qint64 userId);
    // Disables or deletes a user and ends his sessions (never the administrator); true when a row
    // changed.
    bool disableUser(qint64 userId);
    bool deleteUser(qint64 userId);

private:
    WireAnswer call(const QString& function, const QVariantList& args, WireAnswer::Kind kind);
    QVariant value(const QString& function, const QVariantList& args = {});
    Dataset rows(const QString& function, const QVariantList& args = {});

    ConnectionPool& m_pool;
};
