// The slowing of repeated wrong passwords, by the account they try and by the address they come from.
//
// Each wrong password is counted against the user it named and against the connection's address;
// its pause is the base delay doubled for every earlier failure of the busier of the two within the
// window (the time since that key's last failure), capped at maxMs. A success forgets both keys.
// A guesser who spreads over many accounts is slowed by his address, one who spreads over many
// addresses by the account; a user who mistypes once waits the base delay. Times are milliseconds
// of an injectable monotonic clock. At most MaxKeys keys are remembered per kind: expired ones are
// dropped first, and past that a new key is not counted (it still pays the base delay).
//
// An answer is never held longer than MaxHoldMs, well below the time a client waits for it: a
// longer pause is held for MaxHoldMs and the rest is a wait after the answer, during which both
// keys are locked (lockedMs): an attempt then is refused unchecked, at the base delay and without
// counting, and told how long is left.
#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <functional>

class LoginThrottle {
public:
    struct Rules {
        int baseMs = 500;                  // WrongPasswordDelayMs
        int maxMs = 30000;                 // WrongPasswordMaxDelayMs; at or below baseMs: no growth
        qint64 windowMs = 15 * 60 * 1000;  // failures further apart than this start again
    };
    using Clock = std::function<qint64()>;
    static constexpr int MaxKeys = 20000;
    static constexpr int MaxHoldMs = 5000;

    struct Pause {
        int holdMs = 0;  // the answer waits this long
        int waitMs = 0;  // and the next attempt is checked only this long after the answer
    };

    explicit LoginThrottle(Rules rules, Clock clock = {});

    // Counts a wrong password of user from address (either may be empty) and answers its pause.
    Pause failed(const QString& user, const QString& address);
    // How long user or address is still locked; 0 when an attempt may be checked now.
    int lockedMs(const QString& user, const QString& address);
    // The pause of an attempt refused while locked.
    int baseMs() const { return qMax(0, m_rules.baseMs); }
    // A right password: both keys start again.
    void succeeded(const QString& user, const QString& address);

private:
    struct Count {
        int failures = 0;
        qint64 lastMs = 0;
        qint64 lockedUntil = 0;
    };
    // Adds the failure to key's count and answers the count; under m_mutex.
    int add(QHash<QString, Count>& counts, const QString& key, qint64 now);
    static void lock(QHash<QString, Count>& counts, const QString& key, qint64 until);
    static qint64 lockedUntil(const QHash<QString, Count>& counts, const QString& key);

    const Rules m_rules;
    const Clock m_clock;
    QMutex m_mutex;
    QHash<QString, Count> m_users;
    QHash<QString, Count> m_addresses;
};
