#include "useraccounts.h"

#include <QLoggingCategory>
#include <QThread>

#include "passwordhash.h"
#include "serverdatabase.h"
#include "sessionstore.h"

Q_LOGGING_CATEGORY(lcAccounts, "ordix.accounts", QtInfoMsg)

namespace {
const QString UserId = QStringLiteral("aiUserID");
}

UserAccounts::UserAccounts(ServerDatabase& database, PasswordRules rules, LoginThrottle::Clock clock)
    : m_database(database),
      m_rules(std::move(rules)),
      m_throttle({.baseMs = m_rules.wrongDelayMs, .maxMs = m_rules.wrongMaxDelayMs}, std::move(clock)),
      m_hashTurns(qMax(1, m_rules.hashWorkers)) {}

UserAccounts::~UserAccounts() = default;

template <typename Fn>
auto UserAccounts::hashed(Fn fn) {
    m_hashTurns.acquire();
    const QSemaphoreReleaser turn(m_hashTurns);
    return fn();
}

bool UserAccounts::isAdminName(const QString& name) {
    static constexpr char16_t Admin[] = u"ADMIN";
    if (name.size() != 5) return false;
    for (int i = 0; i < 5; ++i) {
        char16_t c = name[i].unicode();
        if (c >= u'a' && c <= u'z') c = char16_t(c - 0x20);
        if (c != Admin[i]) return false;
    }
    return true;
}

std::optional<UserRow> UserAccounts::readUser(const QString& where, const QVariant& value) {
    const JetResult r =
        m_database.runTrusted(QStringLiteral("SELECT iUserID, sUserName, sPassword, iReserve4, sReserve1 "
                                             "FROM tllSysUser WHERE iAllow=1 AND ") %
                                  where % QStringLiteral(" ORDER BY iUserID"),
                              {{QStringLiteral("aValue"), value}});
    if (!r.ok() || r.dataset.rowCount() == 0) return std::nullopt;
    const Dataset& d = r.dataset;
    UserRow u;
    u.userId = d.value(0, 0).toLongLong();
    u.userName = d.value(0, 1).toString();
    u.storedPassword = d.value(0, 2).toString();
    u.bound = d.value(0, 3).toLongLong() == 1;
    u.adapterAddress = d.value(0, 4).toString().trimmed();
    return u;
}

std::optional<UserRow> UserAccounts::enabledUser(qint64 userId) {
    return readUser(QStringLiteral("iUserID=:aValue"), userId);
}

std::optional<UserRow> UserAccounts::enabledAdmin() {
    // sUserName compares without regard to case, as the administrator's name always has.
    return readUser(QStringLiteral("sUserName=:aValue"), QStringLiteral("admin"));
}

namespace {
thread_local UserAccounts::DeferredPauses* deferredPauses = nullptr;
}  // namespace

UserAccounts::DeferredPauses::DeferredPauses(QString address)
    : m_outer(deferredPauses), m_address(std::move(address)) {
    deferredPauses = this;
}

UserAccounts::DeferredPauses::~DeferredPauses() {
    deferredPauses = m_outer;
}

namespace {
QString userKey(qint64 userId) {
    return QString::number(userId);
}
QString scopeAddress() {
    return deferredPauses ? deferredPauses->address() : QString();
}
}  // namespace

namespace {
thread_local int lastRefusalWaitMs = 0;
}  // namespace

void UserAccounts::holdAnswer(int pause) {
    if (pause <= 0) return;
    if (deferredPauses)
        deferredPauses->m_owedMs += pause;
    else
        QThread::msleep(ulong(pause));
}

void UserAccounts::wrongPasswordPause(qint64 userId) {
    wrongPasswordPause(userKey(userId));
}

void UserAccounts::wrongPasswordPause(const QString& key) {
    const LoginThrottle::Pause pause = m_throttle.failed(key, scopeAddress());
    lastRefusalWaitMs = pause.waitMs;
    holdAnswer(pause.holdMs);
}

int UserAccounts::refusalWaitMs() {
    return lastRefusalWaitMs;
}

UserAccounts::Check UserAccounts::checkPassword(const UserRow& user, const QString& typed,
                                                const QString& countedAs) {
    lastRefusalWaitMs = 0;
    const QString key = countedAs.isEmpty() ? userKey(user.userId) : countedAs;
    // While the account or the address waits out its pause, no password is tried at all: the
    // attempt is refused, told how long is left, and costs only the base delay.
    if (const int locked = m_throttle.lockedMs(key, scopeAddress()); locked > 0) {
        lastRefusalWaitMs = qMax(1, locked - m_throttle.baseMs());
        holdAnswer(m_throttle.baseMs());
        return Check::Locked;
    }
    // Compared exactly: only the login trims what was typed (AccountFunctions::login). Stored
    // passwords were saved trimmed, so a password typed as it was saved still matches.
    const QString& password = typed;
    switch (hashed([&] { return PasswordHash::verify(user.storedPassword, password, m_rules.codecKey); })) {
        case PasswordHash::Verdict::Match:
            m_throttle.succeeded(key, scopeAddress());
            if (PasswordHash::formOf(user.storedPassword) == PasswordHash::Form::Codec) {
                // The old reversible form is accepted this once and never again.
                if (password.isEmpty() ? clearPassword(user.userId) : setPassword(user.userId, password))
                    qCInfo(lcAccounts).noquote()
                        << "password of user" << user.userId << "now stored as a hash";
            }
            return Check::Match;
        case PasswordHash::Verdict::Mismatch:
            wrongPasswordPause(key);
            return Check::Mismatch;
        case PasswordHash::Verdict::Unreadable:
            break;
    }
    qCWarning(lcAccounts).noquote() << "stored password of user" << user.userId
                                    << "is unreadable; login refused";
    wrongPasswordPause(key);
    return Check::Unreadable;
}

bool UserAccounts::setPassword(qint64 userId, const QString& password) {
    const QString p = password.trimmed();
    if (p.isEmpty()) return false;
    const JetResult r = m_database.runTrusted(
        QStringLiteral("UPDATE tllSysUser SET sPassword=:aPassword WHERE iUserID=:aiUserID"),
        {{QStringLiteral("aPassword"), hashed([&] { return PasswordHash::create(p, m_rules.iterations); })},
         {UserId, userId}});
    return r.ok() && r.rowsAffected > 0;
}

bool UserAccounts::clearPassword(qint64 userId) {
    const JetResult r = m_database.runTrusted(
        QStringLiteral("UPDATE tllSysUser SET sPassword='' WHERE iUserID=:aiUserID"), {{UserId, userId}});
    return r.ok() && r.rowsAffected > 0;
}

std::optional<bool> UserAccounts::hasPassword(qint64 userId) {
    const JetResult r = m_database.runTrusted(
        QStringLiteral("SELECT sPassword FROM tllSysUser WHERE iUserID=:aiUserID"), {{UserId, userId}});
    if (!r.ok() || r.dataset.rowCount() == 0) return std::nullopt;
    return !r.dataset.value(0, 0).toString().trimmed().isEmpty();
}

QList<qint64> UserAccounts::usersWithPassword() {
    const JetResult r = m_database.runTrusted(QStringLiteral(
        "SELECT iUserID FROM tllSysUser WHERE trim(COALESCE(sPassword,''))<>'' ORDER BY iUserID"));
    QList<qint64> ids;
    for (qsizetype i = 0; i < r.dataset.rowCount(); ++i) ids.append(r.dataset.value(i, 0).toLongLong());
    return ids;
}

bool UserAccounts::groupHoldsModule(qint64 userId, int module) {
    const JetResult r = m_database.runTrusted(
        QStringLiteral(
            "SELECT COUNT(*) FROM tllSysUser AS u, tllSysUserLicense AS l WHERE u.iUserID=:aiUserID AND "
            "l.iUserGroupNo=u.iUserGroupNo AND l.iSerNo=:aiSerNo"),
        {{UserId, userId}, {QStringLiteral("aiSerNo"), module}});
    return r.ok() && r.dataset.rowCount() > 0 && r.dataset.value(0, 0).toLongLong() > 0;
}

bool UserAccounts::administers(const Session& session, std::initializer_list<int> modules) {
    if (isAdminName(session.userName)) return true;
    for (int m : modules)
        if (groupHoldsModule(session.userId, m)) return true;
    return false;
}

std::optional<QString> UserAccounts::userName(qint64 userId) {
    const JetResult r = m_database.runTrusted(
        QStringLiteral("SELECT sUserName FROM tllSysUser WHERE iUserID=:aiUserID"), {{UserId, userId}});
    if (!r.ok() || r.dataset.rowCount() == 0) return std::nullopt;
    return r.dataset.value(0, 0).toString();
}

bool UserAccounts::setInitialAdminPassword(const QString& password) {
    const std::optional<UserRow> admin = enabledAdmin();
    if (!admin || PasswordHash::formOf(admin->storedPassword) != PasswordHash::Form::None) return false;
    return setPassword(admin->userId, password);
}
