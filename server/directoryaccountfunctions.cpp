#include "directoryaccountfunctions.h"

#include <QLoggingCategory>
#include <QVariantMap>

#include "serverdatabase.h"
#include "sessionstore.h"
#include "useraccounts.h"

Q_LOGGING_CATEGORY(lcDirectory, "ordix.directory", QtInfoMsg)

namespace {

const char* const AdminOnly = "admin才能设置";

bool isAdmin(const FunctionContext& ctx) {
    return UserAccounts::isAdminName(ctx.session->userName);
}

WireAnswer refused(const FunctionContext& ctx) {
    return WireAnswer::error(ctx.requestId, WireError::Class::Refused, QString::fromUtf8(AdminOnly));
}

}  // namespace

WireAnswer DirectoryAccountFunctions::read(FunctionContext& ctx, const QVariantList&) {
    const JetResult r = ctx.database.runTrusted(
        QStringLiteral("SELECT sUser, sPassword, sOperator FROM tllDirectoryAccount WHERE iID=1"));
    if (!r.ok()) return databaseError(ctx.requestId, r);
    QVariantMap m;
    const bool exists = r.dataset.rowCount() > 0;
    const QString user = exists ? r.dataset.value(0, 0).toString() : QString();
    const QString coded = exists ? r.dataset.value(0, 1).toString() : QString();
    const QString op = exists ? r.dataset.value(0, 2).toString() : QString();
    // The operator is a login name: matched as the user table matches names, without regard to case.
    const bool mayUse =
        isAdmin(ctx) || (!op.isEmpty() && op.compare(ctx.session->userName, Qt::CaseInsensitive) == 0);
    m.insert(QStringLiteral("exists"), exists);
    m.insert(QStringLiteral("user"), user);
    m.insert(QStringLiteral("operator"), op);
    m.insert(QStringLiteral("mayUse"), mayUse);
    m.insert(QStringLiteral("password"), mayUse ? coded : QString());
    return WireAnswer::ofValue(ctx.requestId, m);
}

WireAnswer DirectoryAccountFunctions::write(FunctionContext& ctx, const QVariantList& args) {
    if (!isAdmin(ctx)) return refused(ctx);
    const SqlParams params{{QStringLiteral("asUser"), textArg(args, 0).trimmed()},
                           {QStringLiteral("asPassword"), textArg(args, 1)},
                           {QStringLiteral("asOperator"), textArg(args, 2).trimmed()}};
    // The test and the write hold the trusted connection's lock together, so two saves at once
    // cannot both insert.
    return ctx.database.withTrusted([&](JetConnection& c) {
        const JetResult had = c.runTrusted(QStringLiteral("SELECT iID FROM tllDirectoryAccount WHERE iID=1"));
        if (!had.ok()) return databaseError(ctx.requestId, had);
        const bool update = had.dataset.rowCount() > 0;
        const JetResult r = c.runTrusted(
            update ? QStringLiteral("UPDATE tllDirectoryAccount SET sUser=:asUser, sPassword=:asPassword, "
                                    "sOperator=:asOperator WHERE iID=1")
                   : QStringLiteral("INSERT INTO tllDirectoryAccount (iID, sUser, sPassword, sOperator) "
                                    "VALUES (1, :asUser, :asPassword, :asOperator)"),
            params);
        if (!r.ok()) return databaseError(ctx.requestId, r);
        qCInfo(lcDirectory).noquote() << "user" << ctx.session->userId << "stored the directory account";
        return WireAnswer::ofValue(ctx.requestId,
                                   update ? QStringLiteral("updated") : QStringLiteral("inserted"));
    });
}

WireAnswer DirectoryAccountFunctions::clear(FunctionContext& ctx, const QVariantList&) {
    if (!isAdmin(ctx)) return refused(ctx);
    const JetResult r = ctx.database.runTrusted(
        QStringLiteral("UPDATE tllDirectoryAccount SET sUser='', sPassword='', sOperator='' WHERE iID=1"));
    if (!r.ok()) return databaseError(ctx.requestId, r);
    qCInfo(lcDirectory).noquote() << "user" << ctx.session->userId << "cleared the directory account";
    return WireAnswer::ofValue(ctx.requestId, r.rowsAffected > 0);
}
