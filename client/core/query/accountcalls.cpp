#include "query/accountcalls.h"

#include <QVariantMap>

#include "query/clientbuild.h"
#include "query/connectionpool.h"
#include "wireclient.h"

namespace {

LoginAnswer::Step stepOf(const QString& step) {
    using S = LoginAnswer::Step;
    static const struct {
        const char* name;
        S step;
    } steps[] = {{"ok", S::Ok},
                 {"serverBuild", S::ServerBuild},
                 {"clientTooOld", S::ClientTooOld},
                 {"clientTooNew", S::ClientTooNew},
                 {"binding", S::Binding},
                 {"password", S::Password}};
    for (const auto& s : steps)
        if (step == QLatin1String(s.name)) return s.step;
    throw WireError(WireError::Class::Transport, WireError::lostConnectionText(),
                    QStringLiteral("login answered an unknown step: ") + step);
}

PasswordChange changeOf(const QString& answer) {
    if (answer == QLatin1String("ok")) return PasswordChange::Ok;
    if (answer == QLatin1String("password")) return PasswordChange::WrongPassword;
    if (answer == QLatin1String("binding")) return PasswordChange::Bound;
    if (answer == QLatin1String("empty")) return PasswordChange::Empty;
    if (answer == QLatin1String("tooLong")) return PasswordChange::TooLong;
    return PasswordChange::Failed;
}

}  // namespace

WireAnswer AccountCalls::call(const QString& function, const QVariantList& args, WireAnswer::Kind kind) {
    WireAnswer a = m_pool.lease()->function(function, args);
    if (a.kind != kind)
        throw WireError(WireError::Class::Transport, WireError::lostConnectionText(),
                        function + QStringLiteral(" answered another kind of answer"));
    return a;
}

QVariant AccountCalls::value(const QString& function, const QVariantList& args) {
    return call(function, args, WireAnswer::Kind::Value).value;
}

Dataset AccountCalls::rows(const QString& function, const QVariantList& args) {
    return call(function, args, WireAnswer::Kind::Dataset).dataset;
}

qint64 AccountCalls::loginMode() {
    return value(QStringLiteral("getloginmode")).toLongLong();
}

Dataset AccountCalls::loginUsers() {
    return rows(QStringLiteral("getloginusers"));
}

Dataset AccountCalls::versionRows() {
    return rows(QStringLiteral("getversionrows"), {QString::number(ClientBuild::BuildVariant)});
}

LoginAnswer AccountCalls::login(qint64 userId, const QString& password, const QString& adapterAddress) {
    const QVariantMap m =
        value(QStringLiteral("login"), {userId, password, adapterAddress, qint64(ClientBuild::ClientVersion),
                                        QString::number(ClientBuild::BuildVariant)})
            .toMap();
    LoginAnswer a;
    a.step = stepOf(m.value(QStringLiteral("step")).toString());
    a.serverBuild = m.value(QStringLiteral("serverBuild")).toLongLong();
    a.requiredServerBuild = m.value(QStringLiteral("requiredServerBuild")).toLongLong();
    a.clientVersion = m.value(QStringLiteral("clientVersion")).toLongLong();
    a.minClientVersion = m.value(QStringLiteral("minClientVersion")).toLongLong();
    a.maxClientVersion = m.value(QStringLiteral("maxClientVersion")).toLongLong();
    a.userName = m.value(QStringLiteral("userName")).toString();
    a.retryAfterSeconds = qMax(0, m.value(QStringLiteral("retryAfterSeconds")).toInt());
    a.locked = m.value(QStringLiteral("locked")).toBool() && a.retryAfterSeconds > 0;
    a.token = m.value(QStringLiteral("token")).toByteArray();
    a.userId = m.value(QStringLiteral("userId")).toLongLong();
    a.userGroupNo = m.value(QStringLiteral("userGroupNo")).toLongLong();
    a.groupName = m.value(QStringLiteral("groupName")).toString();
    a.title = m.value(QStringLiteral("title")).toString();
    if (a.step == LoginAnswer::Step::Ok && a.token.isEmpty())
        throw WireError(WireError::Class::Transport, WireError::lostConnectionText(),
                        QStringLiteral("login answered no token"));
    return a;
}

PasswordChange AccountCalls::changePasswordAtLogin(qint64 userId, const QString& oldPassword,
                                                   const QString& newPassword,
                                                   const QString& adapterAddress) {
    return changeOf(
        value(QStringLiteral("changepasswordatlogin"), {userId, oldPassword, newPassword, adapterAddress})
            .toString());
}

PasswordChange AccountCalls::changePassword(const QString& oldPassword, const QString& newPassword) {
    return changeOf(value(QStringLiteral("changepassword"), {oldPassword, newPassword}).toString());
}

bool AccountCalls::hasPassword() {
    return value(QStringLiteral("haspassword")).toBool();
}

AdminPasswordAnswer AccountCalls::verifyAdminPassword(const QString& password) {
    const QVariant v = value(QStringLiteral("verifyadminpassword"), {password});
    AdminPasswordAnswer a;
    // A truth value, or a refusal that waits told as the login's password step.
    if (v.typeId() != QMetaType::QVariantMap) {
        a.right = v.toBool();
        return a;
    }
    const QVariantMap m = v.toMap();
    a.retryAfterSeconds = qMax(0, m.value(QStringLiteral("retryAfterSeconds")).toInt());
    a.locked = m.value(QStringLiteral("locked")).toBool() && a.retryAfterSeconds > 0;
    return a;
}

bool AccountCalls::logout() {
    return value(QStringLiteral("logout")).toBool();
}

QList<qint64> AccountCalls::usersWithPassword() {
    QList<qint64> ids;
    for (const QVariant& v : value(QStringLiteral("userswithpassword")).toList()) ids.append(v.toLongLong());
    return ids;
}

bool AccountCalls::resetPassword(qint64 userId) {
    return value(QStringLiteral("resetpassword"), {userId}).toBool();
}

bool AccountCalls::disableUser(qint64 userId) {
    return value(QStringLiteral("disableuser"), {userId}).toBool();
}

bool AccountCalls::deleteUser(qint64 userId) {
    return value(QStringLiteral("deleteuser"), {userId}).toBool();
}
