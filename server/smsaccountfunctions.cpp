#include "smsaccountfunctions.h"

#include <QLoggingCategory>
#include <QVariantMap>
#include <optional>

#include "filestore.h"
#include "gbk.h"
#include "serverdatabase.h"
#include "sessionstore.h"
#include "settingsfile.h"
#include "smsservice.h"
#include "stringcodec.h"
#include "useraccounts.h"

Q_LOGGING_CATEGORY(lcSms, "ordix.sms", QtInfoMsg)

namespace {

QString smsUtf8(const char* text) {
    return QString::fromUtf8(text);
}

QString smsTextArg(const QVariantList& args, int i) {
    return i < args.size() && args[i].canConvert<QString>() ? args[i].toString() : QString();
}

bool smsIsAdmin(const FunctionContext& ctx) {
    return UserAccounts::isAdminName(ctx.session->userName);
}

WireAnswer smsRefused(const FunctionContext& ctx, const char* text) {
    return WireAnswer::error(ctx.requestId, WireError::Class::Refused, smsUtf8(text));
}

WireAnswer smsBadValue(const FunctionContext& ctx, const char* text) {
    return WireAnswer::error(ctx.requestId, WireError::Class::BadRequest, smsUtf8(text));
}

// The settings of the server's data folder, read at each call so a changed address needs no restart.
struct SmsEnvironment {
    SmsSettings settings;
    QByteArray accountKey;
};

SmsEnvironment smsEnvironment(const FunctionContext& ctx) {
    SmsEnvironment e;
    e.accountKey = CodecKeys().account;
    if (!ctx.files) return e;
    SettingsFile file(ctx.files->dataFolder());
    file.load();
    e.settings = SmsSettings::fromFile(file);
    e.accountKey = CodecKeys::fromSettings(file).account;
    return e;
}

// The administrator, or a user whose group holds the SMS module.
bool maySendSms(FunctionContext& ctx, QString* error) {
    if (smsIsAdmin(ctx)) return true;
    const JetResult r = ctx.database.runTrusted(
        QStringLiteral(
            "SELECT COUNT(*) FROM tllSysUser u JOIN tllSysUserLicense l "
            "ON l.iUserGroupNo = u.iUserGroupNo WHERE u.iUserID = :aiUser AND l.iSerNo = :aiModule"),
        {{QStringLiteral("aiUser"), ctx.session->userId},
         {QStringLiteral("aiModule"), SmsAccountFunctions::SmsModule}});
    if (!r.ok()) {
        *error = r.error;
        return false;
    }
    return r.dataset.rowCount() > 0 && r.dataset.value(0, 0).toInt() > 0;
}

struct StoredSmsAccount {
    bool exists = false;
    QString name, codedPassword, signature;
};

std::optional<StoredSmsAccount> loadSmsAccount(ServerDatabase& database, QString* error) {
    const JetResult r = database.runTrusted(
        QStringLiteral("SELECT sName, sPassword, sSignature FROM tllSmsAccount WHERE iID=1"));
    if (!r.ok()) {
        *error = r.error;
        return std::nullopt;
    }
    StoredSmsAccount a;
    a.exists = r.dataset.rowCount() > 0;
    if (a.exists) {
        a.name = r.dataset.value(0, 0).toString();
        a.codedPassword = r.dataset.value(0, 1).toString();
        a.signature = r.dataset.value(0, 2).toString();
    }
    return a;
}

// The refusal of a caller without the module, or a database failure; nullopt when he may go on.
std::optional<WireAnswer> checkSmsRight(FunctionContext& ctx) {
    QString error;
    if (maySendSms(ctx, &error)) return std::nullopt;
    if (!error.isEmpty()) return WireAnswer::error(ctx.requestId, WireError::Class::Sql, error);
    return smsRefused(ctx,
                      "您没有手机短信模块权限，请联系admin授权,首次使用请用admin登录注册短信帐号,再授权");
}

WireAnswer serviceAnswer(const FunctionContext& ctx, const QString& operation, const SmsResult& r) {
    QVariantMap m;
    m.insert(QStringLiteral("ok"), r.ok);
    m.insert(QStringLiteral("operation"), operation);
    if (r.ok)
        m.insert(QStringLiteral("code"), r.code);
    else
        m.insert(QStringLiteral("error"), r.error);
    return WireAnswer::ofValue(ctx.requestId, m);
}

struct SmsCredentials {
    QString name, password;
};

// The account a service call uses: the stored one, or for the administrator the values he passes
// (his edits, not yet saved). nullopt with *answer set when there is none to use.
std::optional<SmsCredentials> credentialsFor(FunctionContext& ctx, const QVariantList& args, int first,
                                             const QByteArray& key, std::optional<WireAnswer>* answer) {
    SmsCredentials c;
    const QString passedName = smsTextArg(args, first).trimmed();
    const QString passedPassword = smsTextArg(args, first + 1);
    QString coded;
    if (smsIsAdmin(ctx) && (!passedName.isEmpty() || !passedPassword.isEmpty())) {
        c.name = passedName;
        coded = passedPassword;
    } else {
        QString error;
        const std::optional<StoredSmsAccount> stored = loadSmsAccount(ctx.database, &error);
        if (!stored) {
            *answer = WireAnswer::error(ctx.requestId, WireError::Class::Sql, error);
            return std::nullopt;
        }
        c.name = stored->name.trimmed();
        coded = stored->codedPassword;
    }
    c.password = StringCodec().decode(coded, key).value_or(QString()).trimmed();
    if (c.name.isEmpty()) {
        *answer = smsBadValue(ctx, "请先设置发送帐号");
        return std::nullopt;
    }
    if (c.password.isEmpty()) {
        *answer = smsBadValue(ctx, "请先设置发送帐号密码");
        return std::nullopt;
    }
    return c;
}

// Catalogue row of the SMS module, for a database whose catalogue lost it: the module opens its
// own window, and the tree places it under the office entries as the seed does. Empty when the
// row is there now, else why not.
QString addSmsModuleRowWhenMissing(JetConnection& c, const QByteArray& catalogueKey) {
    const SqlParams module{{QStringLiteral("aiSerNo"), SmsAccountFunctions::SmsModule}};
    const JetResult had =
        c.runTrusted(QStringLiteral("SELECT iSerNo FROM TllMyTable_f WHERE iSerNo = :aiSerNo"), module);
    if (!had.ok()) return had.error;
    if (had.dataset.rowCount() > 0) return {};
    const StringCodec codec;
    const QString name = smsUtf8("手机短信");
    const JetResult r = c.runTrusted(
        QStringLiteral(
            "INSERT INTO TllMyTable_f (iSerNo, iMysys, iValue, ishow, iFilterOrSqlTxt, sTableName, "
            "sTableNameAli, iSortTypeNo, sTopicName, sSortNoName, sIDName, sOwnerSortNo, iExoFM, "
            "iStatCurr) VALUES (:aiSerNo, 2, 0, 1, 0, '', :asTableNameAli, 6682, :asTopicName, '', '', "
            "'0111', 0, 1)"),
        {{QStringLiteral("aiSerNo"), SmsAccountFunctions::SmsModule},
         {QStringLiteral("asTableNameAli"), codec.encode(name, catalogueKey)},
         {QStringLiteral("asTopicName"), codec.encode(name, catalogueKey)}});
    return r.ok() ? QString() : r.error;
}

}  // namespace

WireAnswer SmsAccountFunctions::read(FunctionContext& ctx, const QVariantList&) {
    if (std::optional<WireAnswer> refusal = checkSmsRight(ctx)) return *refusal;
    QString error;
    const std::optional<StoredSmsAccount> a = loadSmsAccount(ctx.database, &error);
    if (!a) return WireAnswer::error(ctx.requestId, WireError::Class::Sql, error);
    const SmsEnvironment env = smsEnvironment(ctx);
    QVariantMap m;
    m.insert(QStringLiteral("exists"), a->exists);
    m.insert(QStringLiteral("name"), a->name);
    m.insert(QStringLiteral("signature"), a->signature);
    m.insert(QStringLiteral("hasPassword"), !a->codedPassword.isEmpty());
    m.insert(QStringLiteral("password"), smsIsAdmin(ctx) ? a->codedPassword : QString());
    m.insert(QStringLiteral("configured"), env.settings.configured());
    m.insert(QStringLiteral("backendUrl"), env.settings.backendUrl);
    m.insert(QStringLiteral("rechargeUrl"), env.settings.rechargeUrl);
    return WireAnswer::ofValue(ctx.requestId, m);
}

WireAnswer SmsAccountFunctions::balance(FunctionContext& ctx, const QVariantList& args) {
    if (std::optional<WireAnswer> refusal = checkSmsRight(ctx)) return *refusal;
    const SmsEnvironment env = smsEnvironment(ctx);
    std::optional<WireAnswer> answer;
    const std::optional<SmsCredentials> c = credentialsFor(ctx, args, 0, env.accountKey, &answer);
    if (!c) return *answer;
    return serviceAnswer(ctx, QStringLiteral("SelSum"),
                         SmsService(env.settings).selSum(c->name, c->password));
}

WireAnswer SmsAccountFunctions::send(FunctionContext& ctx, const QVariantList& args) {
    if (std::optional<WireAnswer> refusal = checkSmsRight(ctx)) return *refusal;
    const QString mobile = smsTextArg(args, 0).trimmed();
    const QString content = smsTextArg(args, 1);
    if (content.trimmed().isEmpty()) return smsBadValue(ctx, "请录入需要发送的内容");
    if (mobile.isEmpty()) return smsBadValue(ctx, "请录入需要发送的手机号");
    const SmsEnvironment env = smsEnvironment(ctx);
    std::optional<WireAnswer> answer;
    const std::optional<SmsCredentials> c = credentialsFor(ctx, args, 2, env.accountKey, &answer);
    if (!c) return *answer;
    const SmsResult r = SmsService(env.settings).send(c->name, c->password, mobile, content);
    if (r.ok) qCInfo(lcSms).noquote() << "user" << ctx.session->userId << "sent a message, code" << r.code;
    return serviceAnswer(ctx, SmsService::sendOperation(mobile), r);
}

WireAnswer SmsAccountFunctions::write(FunctionContext& ctx, const QVariantList& args) {
    if (!smsIsAdmin(ctx)) return smsRefused(ctx, "admin才能设置");
    const QString name = smsTextArg(args, 0).trimmed();
    const QString signature = smsTextArg(args, 2).trimmed();
    const SmsEnvironment env = smsEnvironment(ctx);
    const QString password =
        StringCodec().decode(smsTextArg(args, 1), env.accountKey).value_or(QString()).trimmed();
    if (name.isEmpty()) return smsBadValue(ctx, "请先录入短信帐号");
    if (password.isEmpty()) return smsBadValue(ctx, "请先录入密码");
    if (signature.isEmpty()) return smsBadValue(ctx, "请先录入签名");
    const int bytes = gbk::byteLength(signature);
    if (bytes <= 3) return smsBadValue(ctx, "签名最少2个汉字");
    if (bytes >= 13) return smsBadValue(ctx, "签名不能超过6个汉字");
    if (name.left(3).toUpper() != u"QMV") return smsBadValue(ctx, "短信帐号不正确，请重新录入");

    // The service must know the account before it is stored; the database is not held meanwhile.
    const SmsResult check = SmsService(env.settings).selSum(name, password);
    if (!check.ok || check.code < 0) {
        QVariantMap m;
        m.insert(QStringLiteral("ok"), false);
        m.insert(QStringLiteral("operation"), QStringLiteral("SelSum"));
        m.insert(QStringLiteral("error"), check.ok ? QString() : check.error);
        if (check.ok) m.insert(QStringLiteral("code"), check.code);
        return WireAnswer::ofValue(ctx.requestId, m);
    }

    SettingsFile file(ctx.files ? ctx.files->dataFolder() : QString());
    if (ctx.files) file.load();
    const QByteArray catalogueKey = CodecKeys::fromSettings(file).catalogue;
    const SqlParams params{{QStringLiteral("asName"), name},
                           {QStringLiteral("asPassword"), StringCodec().encode(password, env.accountKey)},
                           {QStringLiteral("asSignature"), signature}};
    return ctx.database.withTrusted([&](JetConnection& c) {
        const JetResult begin = c.runTrusted(QStringLiteral("BEGIN IMMEDIATE"));
        if (!begin.ok()) return databaseError(ctx.requestId, begin);
        const auto rollback = [&](const WireAnswer& a) {
            c.runTrusted(QStringLiteral("ROLLBACK"));
            return a;
        };
        const QString catalogueError = addSmsModuleRowWhenMissing(c, catalogueKey);
        if (!catalogueError.isEmpty())
            return rollback(
                WireAnswer::error(ctx.requestId, WireError::Class::Sql,
                                  smsUtf8("访问数据出现错误-增加短信模块失败：") + catalogueError));
        const JetResult had = c.runTrusted(QStringLiteral("SELECT iID FROM tllSmsAccount WHERE iID=1"));
        if (!had.ok()) return rollback(databaseError(ctx.requestId, had));
        const bool update = had.dataset.rowCount() > 0;
        const JetResult r = c.runTrusted(
            update ? QStringLiteral("UPDATE tllSmsAccount SET sName=:asName, sPassword=:asPassword, "
                                    "sSignature=:asSignature WHERE iID=1")
                   : QStringLiteral("INSERT INTO tllSmsAccount (iID, sName, sPassword, sSignature) "
                                    "VALUES (1, :asName, :asPassword, :asSignature)"),
            params);
        if (!r.ok()) return rollback(databaseError(ctx.requestId, r));
        const JetResult commit = c.runTrusted(QStringLiteral("COMMIT"));
        if (!commit.ok()) return rollback(databaseError(ctx.requestId, commit));
        qCInfo(lcSms).noquote() << "user" << ctx.session->userId << "stored the SMS account";
        QVariantMap m;
        m.insert(QStringLiteral("ok"), true);
        m.insert(QStringLiteral("operation"), QStringLiteral("SelSum"));
        m.insert(QStringLiteral("code"), check.code);
        m.insert(QStringLiteral("stored"), update ? QStringLiteral("updated") : QStringLiteral("inserted"));
        return WireAnswer::ofValue(ctx.requestId, m);
    });
}

WireAnswer SmsAccountFunctions::changePassword(FunctionContext& ctx, const QVariantList& args) {
    if (!smsIsAdmin(ctx)) return smsRefused(ctx, "admin才能修改帐户密码");
    const SmsEnvironment env = smsEnvironment(ctx);
    const QString name = smsTextArg(args, 0).trimmed();
    const StringCodec codec;
    const QString password = codec.decode(smsTextArg(args, 1), env.accountKey).value_or(QString()).trimmed();
    const QString newPassword =
        codec.decode(smsTextArg(args, 2), env.accountKey).value_or(QString()).trimmed();
    if (name.isEmpty()) return smsBadValue(ctx, "请录短信帐号");
    if (password.isEmpty()) return smsBadValue(ctx, "请录入原密码");
    if (newPassword.isEmpty()) return smsBadValue(ctx, "请录入新密码");
    const SmsResult r = SmsService(env.settings).updPwd(name, password, newPassword);
    if (r.ok)
        qCInfo(lcSms).noquote() << "user" << ctx.session->userId << "changed the SMS password, code"
                                << r.code;
    return serviceAnswer(ctx, QStringLiteral("UpdPwd"), r);
}
