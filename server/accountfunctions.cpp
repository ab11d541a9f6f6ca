#include "accountfunctions.h"

#include <QLoggingCategory>
#include <QVariantMap>

#include "serverconfig.h"
#include "serverdatabase.h"
#include "sessionstore.h"
#include "sessiontoken.h"
#include "useraccounts.h"
#include "wireservice.h"

Q_LOGGING_CATEGORY(lcLogin, "ordix.login", QtInfoMsg)

namespace {

const QString Step = QStringLiteral("step");
const QString StepOk = QStringLiteral("ok");
const QString StepPassword = QStringLiteral("password");
const QString StepBinding = QStringLiteral("binding");
const QString StepEmpty = QStringLiteral("empty");
const QString StepFailed = QStringLiteral("failed");
const QString StepTooLong = QStringLiteral("tooLong");

// A new password no login could carry: its owner would be locked out.
bool tooLong(const QString& password) {
    return password.size() > WireService::MaxPasswordLength;
}

const char* const AdminPasswordKept = "admin的密码必须保留不能被清空";
const char* const AdminNotDisabled = "【admin】为系统保留用户，不能禁用";
const char* const AdminNotDeleted = "【admin】为系统保留用户，不能删除";

WireAnswer dataset(const FunctionContext& ctx, const QString& sql, const SqlParams& params = {}) {
    const JetResult r = ctx.database.runTrusted(sql, params);
    if (!r.ok()) return databaseError(ctx.requestId, r);
    return WireAnswer::ofDataset(ctx.requestId, r.dataset);
}

QString clientBuild(const QVariantList& args, int i) {
    const QString b = textArg(args, i).trimmed();
    return b.isEmpty() ? QString::number(ServerBuild::ClientBuildVariant) : b;
}

struct VersionLimits {
    qint64 serverBuild = 0;
    qint64 minClient = 0;
    qint64 maxClient = 0;
};

VersionLimits readLimits(ServerDatabase& database, const QString& build) {
    VersionLimits v;
    const JetResult row = database.runTrusted(QStringLiteral("SELECT iPara6 FROM Tllistp WHERE iID=-1"));
    if (row.ok() && row.dataset.rowCount() > 0) v.serverBuild = row.dataset.value(0, 0).toLongLong();
    const JetResult limits =
        database.runTrusted(QStringLiteral("SELECT iPara4, iPara5 FROM Tllistp WHERE sPara1=:asPara1"),
                            {{QStringLiteral("asPara1"), build}});
    if (limits.ok() && limits.dataset.rowCount() > 0) {
        v.minClient = limits.dataset.value(0, 0).toLongLong();
        v.maxClient = limits.dataset.value(0, 1).toLongLong();
    }
    return v;
}

// A refused password, as the login answers it: step "password", with retryAfterSeconds when the
// slowing of wrong passwords keeps the account or address locked (so the window can say so instead
// of the client giving up on a held answer), and locked when the password was not tried at all
// (the window must not call it wrong). Read after the refusal, on its thread.
QVariantMap refusal(bool locked) {
    QVariantMap m{{Step, StepPassword}};
    if (const int waitMs = UserAccounts::refusalWaitMs(); waitMs > 0)
        m.insert(QStringLiteral("retryAfterSeconds"), (waitMs + 999) / 1000);
    if (locked) m.insert(QStringLiteral("locked"), true);
    return m;
}

bool boundElsewhere(const UserRow& user, const QString& adapterAddress) {
    return !UserAccounts::isAdminName(user.userName) && user.bound && user.adapterAddress != adapterAddress;
}

// Writes the user's row and ends his sessions; refused for the administrator's row.
WireAnswer changeUserAndEndSessions(FunctionContext& ctx, const QVariantList& args, const char* function,
                                    const char* adminRefusal, const QString& statement) {
    const std::optional<qint64> userId = intArg(args, 0);
    if (!userId) return badArguments(ctx, function);
    if (!ctx.accounts.administers(*ctx.session, {AccountFunctions::UserAdminModule}))
        return noModuleRight(ctx);
    const std::optional<QString> name = ctx.accounts.userName(*userId);
    if (!name) return WireAnswer::ofValue(ctx.requestId, false);
    if (UserAccounts::isAdminName(*name))
        return WireAnswer::error(ctx.requestId, WireError::Class::Refused, QString::fromUtf8(adminRefusal));
    const JetResult r = ctx.database.runTrusted(statement, {{QStringLiteral("aiUserID"), *userId}});
    if (!r.ok()) return databaseError(ctx.requestId, r);
    // Ended even when no row changed (already disabled): no session may outlive the change.
    const int ended = ctx.sessions.closeUser(*userId);
    qCInfo(lcLogin).noquote() << "user" << ctx.session->userId << function << *userId << "(" << ended
                              << "sessions ended)";
    return WireAnswer::ofValue(ctx.requestId, r.rowsAffected > 0);
}

}  // namespace

WireAnswer AccountFunctions::loginMode(FunctionContext& ctx, const QVariantList&) {
    const JetResult r = ctx.database.runTrusted(QStringLiteral("SELECT iPara1 FROM inisys WHERE iID=-106"));
    return WireAnswer::ofValue(ctx.requestId,
                               r.ok() && r.dataset.rowCount() > 0 ? r.dataset.value(0, 0).toLongLong() : 0);
}

WireAnswer AccountFunctions::loginUsers(FunctionContext& ctx, const QVariantList&) {
    return dataset(
        ctx,
        QStringLiteral(
            "SELECT iUserID, sUserName, sUGroupName FROM tllSysUser WHERE iAllow=1 ORDER BY iUserID ASC"));
}

WireAnswer AccountFunctions::versionRows(FunctionContext& ctx, const QVariantList& args) {
    return dataset(
        ctx,
        QStringLiteral(
            "SELECT iID, iPara1, iPara6, sPara1, iPara4, iPara5, sPara6 FROM Tllistp WHERE iID=-1 OR "
            "sPara1=:asPara1 ORDER BY iID"),
        {{QStringLiteral("asPara1"), clientBuild(args, 0)}});
}

WireAnswer AccountFunctions::login(FunctionContext& ctx, const QVariantList& args) {
    const std::optional<qint64> userId = intArg(args, 0);
    const std::optional<qint64> clientVersion = intArg(args, 3);
    if (!userId || !clientVersion) return badArguments(ctx, "login");
    // The login takes the typed password trimmed, as the login window always has; every other check
    // compares it exactly.
    const QString password = textArg(args, 1).trimmed();
    const QString adapterAddress = textArg(args, 2);

    QVariantMap answer;
    const auto stop = [&](const QString& step) {
        answer.insert(Step, step);
        return WireAnswer::ofValue(ctx.requestId, answer);
    };
    const VersionLimits v = readLimits(ctx.database, clientBuild(args, 4));
    answer.insert(QStringLiteral("serverBuild"), v.serverBuild);
    if (v.serverBuild < RequiredServerBuild) {
        answer.insert(QStringLiteral("requiredServerBuild"), RequiredServerBuild);
        return stop(QStringLiteral("serverBuild"));
    }
    answer.insert(QStringLiteral("clientVersion"), *clientVersion);
    if (v.minClient > 0 && *clientVersion < v.minClient) {
        answer.insert(QStringLiteral("minClientVersion"), v.minClient);
        return stop(QStringLiteral("clientTooOld"));
    }
    if (v.maxClient > 0 && *clientVersion > v.maxClient) {
        answer.insert(QStringLiteral("maxClientVersion"), v.maxClient);
        return stop(QStringLiteral("clientTooNew"));
    }

    const auto refused = [&](bool locked) {
        answer.insert(refusal(locked));
        return WireAnswer::ofValue(ctx.requestId, answer);
    };
    const std::optional<UserRow> user = ctx.accounts.enabledUser(*userId);
    if (!user) {
        ctx.accounts.wrongPasswordPause(*userId);
        return refused(false);
    }
    answer.insert(QStringLiteral("userName"), user->userName);
    if (boundElsewhere(*user, adapterAddress)) return stop(StepBinding);
    switch (ctx.accounts.checkPassword(*user, password)) {
        case UserAccounts::Check::Match:
            break;
        case UserAccounts::Check::Locked:
            qCInfo(lcLogin).noquote() << "refused login of user" << user->userId << "(locked)";
            return refused(true);
        default:
            qCInfo(lcLogin).noquote() << "refused login of user" << user->userId << "(password)";
            return refused(false);
    }

    JetResult unstored;
    const QByteArray token = ctx.sessions.open(user->userId, user->userName, &unstored);
    if (token.isEmpty()) {
        // A full disk is the administrator's to mend: its class goes with the answer.
        unstored.error = QStringLiteral("the session could not be stored: ") + unstored.error;
        return databaseError(ctx.requestId, unstored);
    }
    const JetResult r = ctx.database.runTrusted(
        QStringLiteral("SELECT a.iUserGroupNo, b.sUGroupName, a.sTitle FROM tllSysUser AS a LEFT JOIN "
                       "tllSysUserGroup AS b "
                       "ON (a.iUserGroupNo=b.iUserGroupNo) WHERE a.iUserID=:aiUserID"),
        {{QStringLiteral("aiUserID"), user->userId}});
    const bool found = r.ok() && r.dataset.rowCount() > 0;
    answer.insert(QStringLiteral("token"), token);
    answer.insert(QStringLiteral("userId"), user->userId);
    answer.insert(QStringLiteral("userGroupNo"), found ? r.dataset.value(0, 0).toLongLong() : 0);
    answer.insert(QStringLiteral("groupName"), found ? r.dataset.value(0, 1).toString() : QString());
    answer.insert(QStringLiteral("title"), found ? r.dataset.value(0, 2).toString() : QString());
    qCInfo(lcLogin).noquote() << "user" << user->userId << user->userName << "logged in";
    return stop(StepOk);
}

WireAnswer AccountFunctions::changePasswordAtLogin(FunctionContext& ctx, const QVariantList& args) {
    const std::optional<qint64> userId = intArg(args, 0);
    if (!userId) return badArguments(ctx, "changepasswordatlogin");
    const QString newPassword = textArg(args, 2).trimmed();
    const auto answer = [&](const QString& step) { return WireAnswer::ofValue(ctx.requestId, step); };
    if (newPassword.isEmpty()) return answer(StepEmpty);
    if (tooLong(newPassword)) return answer(StepTooLong);
    const std::optional<UserRow> user = ctx.accounts.enabledUser(*userId);
    if (!user) {
        ctx.accounts.wrongPasswordPause(*userId);
        return answer(StepPassword);
    }
    if (boundElsewhere(*user, textArg(args, 3))) return answer(StepBinding);
    if (ctx.accounts.checkPassword(*user, textArg(args, 1)) != UserAccounts::Check::Match)
        return answer(StepPassword);
    return answer(ctx.accounts.setPassword(user->userId, newPassword) ? StepOk : StepFailed);
}

WireAnswer AccountFunctions::logout(FunctionContext& ctx, const QVariantList&) {
    return WireAnswer::ofValue(ctx.requestId, ctx.sessions.close(ctx.token));
}

WireAnswer AccountFunctions::changePassword(FunctionContext& ctx, const QVariantList& args) {
    const QString newPassword = textArg(args, 1).trimmed();
    const auto answer = [&](const QString& step) { return WireAnswer::ofValue(ctx.requestId, step); };
    if (newPassword.isEmpty()) return answer(StepEmpty);
    if (tooLong(newPassword)) return answer(StepTooLong);
    const std::optional<UserRow> user = ctx.accounts.enabledUser(ctx.session->userId);
    if (!user) {
        ctx.accounts.wrongPasswordPause(ctx.session->userId);
        return answer(StepPassword);
    }
    if (ctx.accounts.checkPassword(*user, textArg(args, 0)) != UserAccounts::Check::Match)
        return answer(StepPassword);
    return answer(ctx.accounts.setPassword(user->userId, newPassword) ? StepOk : StepFailed);
}

WireAnswer AccountFunctions::hasPassword(FunctionContext& ctx, const QVariantList&) {
    return WireAnswer::ofValue(ctx.requestId, ctx.accounts.hasPassword(ctx.session->userId).value_or(false));
}

WireAnswer AccountFunctions::usersWithPassword(FunctionContext& ctx, const QVariantList&) {
    if (!ctx.accounts.administers(*ctx.session, {UserListModule, UserAdminModule})) return noModuleRight(ctx);
    QVariantList ids;
    for (qint64 id : ctx.accounts.usersWithPassword()) ids.append(id);
    return WireAnswer::ofValue(ctx.requestId, ids);
}

WireAnswer AccountFunctions::resetPassword(FunctionContext& ctx, const QVariantList& args) {
    const std::optional<qint64> userId = intArg(args, 0);
    if (!userId) return badArguments(ctx, "resetpassword");
    if (!ctx.accounts.administers(*ctx.session, {UserAdminModule})) return noModuleRight(ctx);
    const std::optional<QString> name = ctx.accounts.userName(*userId);
    if (!name) return WireAnswer::ofValue(ctx.requestId, false);
    if (UserAccounts::isAdminName(*name))
        return WireAnswer::error(ctx.requestId, WireError::Class::Refused,
                                 QString::fromUtf8(AdminPasswordKept));
    const bool cleared = ctx.accounts.clearPassword(*userId);
    if (cleared)
        qCInfo(lcLogin).noquote() << "user" << ctx.session->userId << "cleared the password of user"
                                  << *userId;
    return WireAnswer::ofValue(ctx.requestId, cleared);
}

// The data initialisation asks a user other than the administrator for the administrator's
// password before it empties the data. The failures count against the asking session (and its
// address), so a guesser slows himself and never keeps the administrator from logging in.
WireAnswer AccountFunctions::verifyAdminPassword(FunctionContext& ctx, const QVariantList& args) {
    if (!ctx.accounts.administers(*ctx.session, {DataInitialisationModule})) return noModuleRight(ctx);
    const QString asker = QStringLiteral("session ") + SessionToken::digest(ctx.token);
    const std::optional<UserRow> admin = ctx.accounts.enabledAdmin();
    UserAccounts::Check check = UserAccounts::Check::Mismatch;
    if (admin)
        check = ctx.accounts.checkPassword(*admin, textArg(args, 0), asker);
    else
        ctx.accounts.wrongPasswordPause(0);
    if (check == UserAccounts::Check::Match) return WireAnswer::ofValue(ctx.requestId, true);
    // A refusal that waits is told as the login tells it; a caller that reads the answer as a truth
    // value still reads false.
    const QVariantMap refused = refusal(check == UserAccounts::Check::Locked);
    if (refused.size() == 1) return WireAnswer::ofValue(ctx.requestId, false);
    return WireAnswer::ofValue(ctx.requestId, refused);
}

WireAnswer AccountFunctions::disableUser(FunctionContext& ctx, const QVariantList& args) {
    return changeUserAndEndSessions(ctx, args, "disableuser", AdminNotDisabled,
                                    QStringLiteral("UPDATE tllSysUser SET iAllow=0 WHERE iUserID=:aiUserID"));
}

WireAnswer AccountFunctions::deleteUser(FunctionContext& ctx, const QVariantList& args) {
    return changeUserAndEndSessions(ctx, args, "deleteuser", AdminNotDeleted,
                                    QStringLiteral("DELETE FROM tllSysUser WHERE iUserID=:aiUserID"));
}
