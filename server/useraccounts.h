// The server's side of the users' passwords and rights that the login and password functions need.
//
// Every statement runs on the database's trusted connection: client connections read
// tllSysUser.sPassword as Null and cannot write it, so these methods are the only road to it.
// Typed passwords are trimmed here, as the login window and the password dialogs always did. A
// wrong or unreadable password costs the caller a pause before the answer, which slows guessing
// without slowing a user who types right: wrongDelayMs, growing with the failures of the same user
// or address (loginthrottle.h).
//
// Hashing a password (100,000 PBKDF2 rounds by default) takes a turn of a pool of its own, at most
// hashWorkers at once: the wire server runs the functions that check a password outside the request
// turns, so guesses that keep the hashing busy never keep logged-in requests waiting for a turn.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSemaphore>
#include <QString>
#include <initializer_list>
#include <optional>

#include "loginthrottle.h"
#include "passwordhash.h"

class ServerDatabase;
struct Session;

struct PasswordRules {
    int iterations = PasswordHash::DefaultIterations;  // PBKDF2 rounds of newly stored passwords
    int wrongDelayMs = 500;                            // pause after a wrong or unreadable password
    QByteArray codecKey;                               // the key older databases coded passwords with
    int wrongMaxDelayMs = 30000;                       // the longest pause of repeated failures
    int hashWorkers = 1;                               // passwords hashed at once
};

// One enabled user as the login reads it.
struct UserRow {
    qint64 userId = 0;
    QString userName;
    QString storedPassword;
    bool bound = false;      // iReserve4 = 1: only from the computer in adapterAddress
    QString adapterAddress;  // sReserve1, trimmed
};

class UserAccounts {
public:
    // Locked: not tried at all, the account or address waits out the pause of earlier failures.
    enum class Check { Match, Mismatch, Unreadable, Locked };

    UserAccounts(ServerDatabase& database, PasswordRules rules, LoginThrottle::Clock clock = {});
    ~UserAccounts();

    // The enabled user with this id, or nothing (disabled, missing, or the query failed).
    std::optional<UserRow> enabledUser(qint64 userId);
    // The enabled user named admin (any letter case).
    std::optional<UserRow> enabledAdmin();

    // Tests typed (trimmed) against the user's stored password. A match on a codec-form value stores
    // it again as a hash; a mismatch or an unreadable value waits the wrong-password delay. The
    // failures count against the user's account, or against countedAs when given: a check that
    // another user asks for (the administrator's password asked by a window of the data
    // initialisation) slows the asker, never the account it tries.
    Check checkPassword(const UserRow& user, const QString& typed, const QString& countedAs = {});

    // Stores the trimmed password as a hash. False when it is empty or the user row is missing.
    bool setPassword(qint64 userId, const QString& password);
    // Empties a password: the user then logs in without one.
    bool clearPassword(qint64 userId);

    // Whether the user (enabled or not) has a password; nothing when the user is missing.
    std::optional<bool> hasPassword(qint64 userId);
    // Ids of every user with a password, ascending.
    QList<qint64> usersWithPassword();
    // Whether the user's group holds a row for the module in tllSysUserLicense.
    bool groupHoldsModule(qint64 userId, int module);
    // Whether the session's user may use an administration of these modules: the administrator
    // whatever his group holds, anybody else when his group holds one of them.
    bool administers(const Session& session, std::initializer_list<int> modules);
    // The user's name, whether enabled or not.
    std::optional<QString> userName(qint64 userId);
    // Gives the administrator a password when it has none (a new database's first password).
    bool setInitialAdminPassword(const QString& password);

    // "admin" in any case of the letters a to z, and only of those: the administrator's name test.
    static bool isAdminName(const QString& name);

    const PasswordRules& rules() const { return m_rules; }
    // Counts a wrong password for the user (and the address of the DeferredPauses scope, if any) and
    // waits its pause, or, while a DeferredPauses lives on this thread, adds it to what that scope
    // owes.
    void wrongPasswordPause(qint64 userId);
    // After a refusal on this thread (checkPassword or wrongPasswordPause): how long after the
    // answer the account or address stays locked; 0 when the next attempt is checked at once.
    static int refusalWaitMs();

    // The wire server answers a wrong password after its delay without holding a request slot
    // meanwhile: the request runs inside this scope and the connection waits owedMs() afterwards.
    // address is the connection's peer, which the slowing of repeated failures counts by.
    class DeferredPauses {
    public:
        explicit DeferredPauses(QString address = QString());
        ~DeferredPauses();
        DeferredPauses(const DeferredPauses&) = delete;
        DeferredPauses& operator=(const DeferredPauses&) = delete;
        int owedMs() const { return m_owedMs; }
        const QString& address() const { return m_address; }

    private:
        friend class UserAccounts;
        DeferredPauses* m_outer;
        QString m_address;
        int m_owedMs = 0;
    };

private:
    // Holds the answer of a refusal: adds to the DeferredPauses scope, or sleeps without one.
    static void holdAnswer(int pause);
    void wrongPasswordPause(const QString& key);
    std::optional<UserRow> readUser(const QString& where, const QVariant& value);

    // Runs a hash in a turn of the hashing pool.
    template <typename Fn>
    auto hashed(Fn fn);

    ServerDatabase& m_database;
    PasswordRules m_rules;
    LoginThrottle m_throttle;
    QSemaphore m_hashTurns;
};
