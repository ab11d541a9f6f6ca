#include "serverfunctions.h"

#include "accountfunctions.h"
#include "directoryaccountfunctions.h"
#include "fileservice.h"
#include "idcounters.h"
#include "smsaccountfunctions.h"
#include "wireservice.h"

namespace {

WireAnswer getStockNo(FunctionContext& ctx, const QVariantList&) {
    return WireAnswer::ofValue(ctx.requestId, qint64(++ctx.counters.stockNo));
}

WireAnswer getSaleNo(FunctionContext& ctx, const QVariantList&) {
    return WireAnswer::ofValue(ctx.requestId, qint64(++ctx.counters.saleNo));
}

const char* const DbServiceName = "RAVUDO_KBM_DB";
const char* const FileServiceName = "RAVUDO_KBM_File";

// service, name, before login, writes, handler, in the write queue, checks a password
using A = AccountFunctions;
const ServerFunction Functions[] = {
    {DbServiceName, "getstockno", false, false, getStockNo},
    {DbServiceName, "getsaleno", false, false, getSaleNo},
    // What the login window needs before anyone is logged in.
    {DbServiceName, "getloginmode", true, false, A::loginMode},
    {DbServiceName, "getloginusers", true, false, A::loginUsers},
    {DbServiceName, "getversionrows", true, false, A::versionRows},
    {DbServiceName, "login", true, true, A::login, false, true},
    {DbServiceName, "changepasswordatlogin", true, true, A::changePasswordAtLogin, false, true},
    // The session's own account and the administration's password column.
    {DbServiceName, "logout", false, true, A::logout},
    {DbServiceName, "changepassword", false, true, A::changePassword, false, true},
    {DbServiceName, "haspassword", false, false, A::hasPassword},
    {DbServiceName, "userswithpassword", false, false, A::usersWithPassword},
    {DbServiceName, "resetpassword", false, true, A::resetPassword},
    {DbServiceName, "verifyadminpassword", false, false, A::verifyAdminPassword, false, true},
    // The administration's changes that end the user's sessions with the row.
    {DbServiceName, "disableuser", false, true, A::disableUser, true},
    {DbServiceName, "deleteuser", false, true, A::deleteUser, true},
    // The file service's own.
    {FileServiceName, "getfileid", false, false, FileService::getFileId},
    {FileServiceName, "gettime", false, false, FileService::getTime},
    {FileServiceName, "getfile", false, false, FileService::getFile},
    {FileServiceName, "deletefile", false, true, FileService::deleteFile},
    {FileServiceName, "deletefile2", false, true, FileService::deleteFile2},
    // Id counters: one statement adds to a counter and returns it.
    {DbServiceName, "nextrecordid", false, true, IdCounters::nextRecordId, true},
    {DbServiceName, "nextinisysid", false, true, IdCounters::nextInisysId, true},
    // The online company directory's service account (server-only table).
    {DbServiceName, "getdirectoryaccount", false, false, DirectoryAccountFunctions::read},
    {DbServiceName, "setdirectoryaccount", false, true, DirectoryAccountFunctions::write, true},
    {DbServiceName, "cleardirectoryaccount", false, true, DirectoryAccountFunctions::clear, true},
    // The company's SMS account (server-only table) and the outside SMS service. They wait for the
    // service outside the write queue: a slow service must not hold every writer; the account's
    // own write is one short transaction.
    {DbServiceName, "getsmsaccount", false, false, SmsAccountFunctions::read},
    {DbServiceName, "smsbalance", false, false, SmsAccountFunctions::balance},
    {DbServiceName, "sendsms", false, false, SmsAccountFunctions::send},
    {DbServiceName, "setsmsaccount", false, true, SmsAccountFunctions::write},
    {DbServiceName, "changesmspassword", false, false, SmsAccountFunctions::changePassword},
};

}  // namespace

const ServerFunction* ServerFunctions::begin() {
    return std::begin(Functions);
}
const ServerFunction* ServerFunctions::end() {
    return std::end(Functions);
}

const ServerFunction* ServerFunctions::find(const QString& service, const QString& name) {
    for (const ServerFunction& f : Functions)
        if (service.compare(QLatin1String(f.service), Qt::CaseInsensitive) == 0 &&
            name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

std::optional<qint64> intArg(const QVariantList& args, int i) {
    if (i >= args.size()) return std::nullopt;
    bool ok = false;
    const qint64 v = args[i].toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

QString textArg(const QVariantList& args, int i) {
    return i < args.size() && args[i].canConvert<QString>() ? args[i].toString() : QString();
}

WireAnswer badArguments(const FunctionContext& ctx, const char* function) {
    return WireAnswer::error(ctx.requestId, WireError::Class::BadRequest,
                             QStringLiteral("bad arguments to %1").arg(QLatin1String(function)));
}
