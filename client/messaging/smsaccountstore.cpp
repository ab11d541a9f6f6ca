#include "smsaccountstore.h"

#include <QVariantList>
#include <QVariantMap>

#include "query/connectionpool.h"
#include "stringcodec.h"
#include "wireclient.h"

namespace messaging {

SmsAccount SmsAccountStore::load() {
    const QVariantMap m = m_pool.lease()->function(QStringLiteral("getsmsaccount")).value.toMap();
    SmsAccount a;
    a.exists = m.value(QStringLiteral("exists")).toBool();
    a.name = m.value(QStringLiteral("name")).toString();
    a.signature = m.value(QStringLiteral("signature")).toString();
    a.hasPassword = m.value(QStringLiteral("hasPassword")).toBool();
    a.password =
        StringCodec().decode(m.value(QStringLiteral("password")).toString(), m_key).value_or(QString());
    a.configured = m.value(QStringLiteral("configured")).toBool();
    a.backendUrl = m.value(QStringLiteral("backendUrl")).toString();
    a.rechargeUrl = m.value(QStringLiteral("rechargeUrl")).toString();
    return a;
}

QString SmsAccountStore::coded(const QString& plain) const {
    return StringCodec().encode(plain.trimmed(), m_key);
}

SmsOutcome SmsAccountStore::call(const QString& function, const QVariantList& args) {
    const QVariantMap m = m_pool.lease()->function(function, args).value.toMap();
    SmsOutcome o;
    o.ok = m.value(QStringLiteral("ok")).toBool();
    o.operation = m.value(QStringLiteral("operation")).toString();
    o.error = m.value(QStringLiteral("error")).toString();
    o.code = m.value(QStringLiteral("code")).toInt();
    o.stored = m.value(QStringLiteral("stored")).toString();
    return o;
}

SmsOutcome SmsAccountStore::balance(const QString& name, const QString& password) {
    if (name.trimmed().isEmpty() && password.trimmed().isEmpty())
        return call(QStringLiteral("smsbalance"), {});
    return call(QStringLiteral("smsbalance"), {name.trimmed(), coded(password)});
}

SmsOutcome SmsAccountStore::send(const QString& mobile, const QString& content, const QString& name,
                                 const QString& password) {
    QVariantList args{mobile.trimmed(), content};
    if (!name.trimmed().isEmpty() || !password.trimmed().isEmpty()) args << name.trimmed() << coded(password);
    return call(QStringLiteral("sendsms"), args);
}

SmsOutcome SmsAccountStore::save(const QString& name, const QString& password, const QString& signature) {
    return call(QStringLiteral("setsmsaccount"), {name.trimmed(), coded(password), signature.trimmed()});
}

SmsOutcome SmsAccountStore::changePassword(const QString& name, const QString& password,
                                           const QString& newPassword) {
    return call(QStringLiteral("changesmspassword"), {name.trimmed(), coded(password), coded(newPassword)});
}

}  // namespace messaging
