#include "accountstore.h"

#include <QVariantMap>

#include "query/connectionpool.h"
#include "stringcodec.h"
#include "wireclient.h"

namespace directory {

StoredAccount DirectoryAccountStore::load() {
    const QVariantMap m = m_pool.lease()->function(QStringLiteral("getdirectoryaccount")).value.toMap();
    StoredAccount a;
    a.exists = m.value(QStringLiteral("exists")).toBool();
    a.user = m.value(QStringLiteral("user")).toString();
    a.op = m.value(QStringLiteral("operator")).toString();
    a.mayUse = m.value(QStringLiteral("mayUse")).toBool();
    if (a.mayUse)
        a.password =
            StringCodec().decode(m.value(QStringLiteral("password")).toString(), m_key).value_or(QString());
    return a;
}

bool DirectoryAccountStore::save(const QString& user, const QString& password, const QString& op) {
    const QString coded = StringCodec().encode(password.trimmed(), m_key);
    const QVariant answer =
        m_pool.lease()
            ->function(QStringLiteral("setdirectoryaccount"), {user.trimmed(), coded, op.trimmed()})
            .value;
    return answer.toString() == QLatin1String("inserted");
}

bool DirectoryAccountStore::clear() {
    return m_pool.lease()->function(QStringLiteral("cleardirectoryaccount")).value.toBool();
}

}  // namespace directory
