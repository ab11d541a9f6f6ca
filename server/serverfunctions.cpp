#include "serverfunctions.h"

#include "accountfunctions.h"
#include "batchoutcomes.h"
#include "directoryaccountfunctions.h"
#include "fileservice.h"
#include "idcounters.h"
#include "smsaccountfunctions.h"
#include "wireframe.h"
#include "wireservice.h"
#include "workcountfunctions.h"

namespace {

// A statement that writes what grants rights or the settings every user's client is built from, from
// a session whose group lacks the user administration (module -1005, "用户授权").
const char* const NoUserAdministration =
    "您没有[用户授权]模块的权限，不能修改用户、用户组及其授权或系统设置，操作未完成！";
// A statement that sets a module's id counter back, from a session whose group lacks the data
// initialisation (-1006), which empties the module's table before it does.
const char* const NoDataInitialisation =
    "您没有[数据初始化]模块的权限，不能把模块的记录编号改小（改小后新记录会与已有记录重号），操作未完成！";
// A query whose answer passed what one answer may carry (%1 its megabytes).
const char* const AnswerTooLarge = "查询结果超过了%1MB的上限，已拒绝！请缩小查询范围（减少行或列）后再试。";

WireAnswer getStockNo(FunctionContext& ctx, const QVariantList&) {
    return WireAnswer::ofValue(ctx.requestId, qint64(++ctx.counters.stockNo));
}

WireAnswer getSaleNo(FunctionContext& ctx, const QVariantList&) {
    return WireAnswer::ofValue(ctx.requestId, qint64(++ctx.counters.saleNo));
}

const char* const Db = "RAVUDO_KBM_DB";
const char* const File = "RAVUDO_KBM_File";

// service, name, before login, writes, handler, in the write queue, checks a password, takes no turn
using A = AccountFunctions;
const ServerFunction Functions[] = {
    // What became of a batch whose answer its client did not get.
    {Db, BatchOutcome::Function, false, false, BatchOutcomes::ask, false, false, true},
    {Db, "getstockno", false, false, getStockNo},
    {Db, "getsaleno", false, false, getSaleNo},
    // What the login window needs before anyone is logged in.
    {Db, "getloginmode", true, false, A::loginMode},
    {Db, "getloginusers", true, false, A::loginUsers},
    {Db, "getversionrows", true, false, A::versionRows},
    {Db, "login", true, true, A::login, false, true},
    {Db, "changepasswordatlogin", true, true, A::changePasswordAtLogin, false, true},
    // The session's own account and the administration's password column.
    {Db, "logout", false, true, A::logout},
    {Db, "changepassword", false, true, A::changePassword, false, true},
    {Db, "haspassword", false, false, A::hasPassword},
    {Db, "userswithpassword", false, false, A::usersWithPassword},
    {Db, "resetpassword", false, true, A::resetPassword},
    {Db, "verifyadminpassword", false, false, A::verifyAdminPassword, false, true},
    // The administration's changes that end the user's sessions with the row.
    {Db, "disableuser", false, true, A::disableUser, true},
    {Db, "deleteuser", false, true, A::deleteUser, true},
    // The file service's own.
    {File, "getfileid", false, false, FileService::getFileId},
    {File, "gettime", false, false, FileService::getTime},
    {File, "getfile", false, false, FileService::getFile},
    {File, "uploads", false, false, FileService::uploads},
    {File, "deletefile", false, true, FileService::deleteFile},
    {File, "deletefile2", false, true, FileService::deleteFile2},
    // Id counters: one statement adds to a counter and returns it.
    {Db, "nextrecordid", false, true, IdCounters::nextRecordId, true},
    {Db, "nextinisysid", false, true, IdCounters::nextInisysId, true},
    // The online company directory's service account (server-only table).
    {Db, "getdirectoryaccount", false, false, DirectoryAccountFunctions::read},
    {Db, "setdirectoryaccount", false, true, DirectoryAccountFunctions::write, true},
    {Db, "cleardirectoryaccount", false, true, DirectoryAccountFunctions::clear, true},
    // The home page's counts of bills to ship and of open receivables, each only to a session
    // whose group holds the module the count belongs to.
    {Db, "countbillstoship", false, false, WorkCountFunctions::billsToShip},
    {Db, "countopenreceivables", false, false, WorkCountFunctions::openReceivables},
    // The company's SMS account (server-only table) and the outside SMS service. They wait for the
    // service outside the write queue: a slow service must not hold every writer; the account's
    // own write is one short transaction.
    {Db, "getsmsaccount", false, false, SmsAccountFunctions::read},
    {Db, "smsbalance", false, false, SmsAccountFunctions::balance},
    {Db, "sendsms", false, false, SmsAccountFunctions::send},
    {Db, "setsmsaccount", false, true, SmsAccountFunctions::write},
    {Db, "changesmspassword", false, false, SmsAccountFunctions::changePassword},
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

WireAnswer databaseError(quint32 requestId, const JetResult& r) {
    WireError::Class c = WireError::Class::Sql;
    QString message = r.error;
    if (r.errorKind == JetErrorKind::Refused)
        c = WireError::Class::Refused;
    else if (r.errorKind == JetErrorKind::GrantsRights) {
        // The user reads which right he lacks; the query service logs what the statement wrote.
        c = WireError::Class::Refused;
        message = QString::fromUtf8(r.error.startsWith(QLatin1String(DataInitialisationRefusal))
                                        ? NoDataInitialisation
                                        : NoUserAdministration);
    } else if (r.errorKind == JetErrorKind::NothingChanged)
        c = WireError::Class::NothingChanged;
    else if (r.errorKind == JetErrorKind::Storage)
        c = WireError::Class::Storage;
    else if (r.errorKind == JetErrorKind::Unreadable)
        c = WireError::Class::Unreadable;
    else if (r.errorKind == JetErrorKind::TimeLimit || r.errorKind == JetErrorKind::Busy ||
             r.errorKind == JetErrorKind::Stopped)
        c = WireError::Class::Busy;
    else if (r.errorKind == JetErrorKind::TooLarge) {
        // The user reads what to change; the query service logs the rows it had read.
        c = WireError::Class::Refused;
        message = QString::fromUtf8(AnswerTooLarge).arg(WireFrame::MaxPayloadSize / (1024 * 1024));
    }
    return WireAnswer::batchError(requestId, c, message, r.failedStatement);
}

WireAnswer badArguments(const FunctionContext& ctx, const char* function) {
    return WireAnswer::error(ctx.requestId, WireError::Class::BadRequest,
                             QStringLiteral("bad arguments to %1").arg(QLatin1String(function)));
}

WireAnswer noModuleRight(const FunctionContext& ctx) {
    return WireAnswer::error(
        ctx.requestId, WireError::Class::Refused,
        QString::fromUtf8("您没有使用该模块的权限，请到[设置帮助]之[用户授权]模块授权后使用！"));
}
