#include "dm/userlookups.h"

#include <QNetworkInterface>

#include "dm/dmmessages.h"
#include "dm/linkedusersbatch.h"
#include "query/clientbatch.h"
#include "query/clientformats.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "stringcodec.h"
#include "wireerror.h"

namespace {

void requireIdentifier(const QString& table) {
    if (!UserLookups::isPlainIdentifier(table))
        throw WireError(WireError::Class::BadRequest, QStringLiteral("not a table name: ") + table);
}

// Modules whose number is shown with the record's date rather than its name.
bool numberShownWithDate(int moduleCode) {
    return moduleCode == 6025 || moduleCode == 6071 || moduleCode == 7072;
}

}  // namespace

QString UserLookups::GetLinkedUsers(qint64 recordId, const QString& table) {
    requireIdentifier(table);
    TClientQuery q(m_pool);
    q.SQL = QStringLiteral("SELECT *  FROM ") + table + QStringLiteral(" WHERE sID=:a");
    q.param(u"a") = recordId;
    q.Open();
    QStringList names;
    for (; !q.Eof(); q.Next()) names << q.field(u"sUser").asString();
    return names.join(u',');
}

void UserLookups::AddLinkedUsers(qint64 recordId, const QString& names, const QString& table) {
    if (names.isEmpty()) return;
    ClientBatch batch(m_pool);
    linkedusers::AddLinkedUsers(batch, recordId, names, table);
    batch.Exec();
}

void linkedusers::AddLinkedUsers(ClientBatch& batch, qint64 recordId, const QString& names,
                                 const QString& table) {
    if (names.isEmpty()) return;
    requireIdentifier(table);
    for (const QString& name : names.split(u',')) {
        if (name.trimmed().isEmpty()) continue;
        ClientParams& p = batch.add(QStringLiteral("INSERT INTO ") + table +
                                    QStringLiteral("(sID,sUser) VALUES (:a,:asUser)"));
        p[u"a"] = recordId;
        p[u"asUser"] = name;
    }
}

QString UserLookups::UserNamesToIds(const QString& names) {
    if (names.trimmed().isEmpty()) return QString();
    const QChar separator = names.contains(u',') ? u',' : u';';
    QStringList ids;
    TClientQuery q(m_pool);
    for (const QString& name : names.split(separator)) {
        if (name.isEmpty()) continue;
        q.SQL = QStringLiteral(
            "SELECT iUserID FROM tllSysUser  WHERE sUserName=:asUserName ORDER BY iUserID DESC");
        q.param(u"asUserName") = name;
        try {
            q.Open();
        } catch (const WireError&) {
            continue;
        }
        if (!q.Eof()) ids << QString::number(q.field(u"iUserID").asInteger());
    }
    return ids.join(u',');
}

qint64 UserLookups::UserIdByName(const QString& name) {
    TClientQuery q(m_pool);
    q.SQL = QStringLiteral("SELECT iUserID FROM tllSysUser WHERE sUserName=:asUserName");
    q.param(u"asUserName") = name;
    try {
        q.Open();
    } catch (const WireError&) {
        return -10;
    }
    return q.Eof() ? -10 : q.field(u"iUserID").asInteger();
}

// The module's own catalogue row names its table in nearly every call: that row is read by its
// key, and only a table of another module's row costs the walk through the whole catalogue (every
// name is coded with a seed of its own, so no statement can look a name up).
bool UserLookups::catalogueNamesTable(const QString& table, int moduleCode, const QByteArray& catalogueKey) {
    if (!isPlainIdentifier(table)) return false;
    const StringCodec codec;
    const auto names = [&](const TClientQuery& q) {
        const std::optional<QString> name = codec.decode(q.field(u"sTableName").asString(), catalogueKey);
        return name && name->compare(table, Qt::CaseInsensitive) == 0;
    };
    TClientQuery q(m_pool);
    q.SQL = QStringLiteral("SELECT sTableName FROM TllMyTable_f WHERE iSerNo=:aiSerNo");
    q.param(u"aiSerNo") = moduleCode;
    q.Open();
    if (!q.Eof() && names(q)) return true;
    q.SQL = QStringLiteral("SELECT sTableName FROM TllMyTable_f");
    q.Open();
    for (; !q.Eof(); q.Next())
        if (names(q)) return true;
    return false;
}

std::optional<QString> UserLookups::CheckNumberExists(const QString& number, const QString& table,
                                                      int moduleCode, const QByteArray& catalogueKey) {
    TClientQuery q(m_pool);
    try {
        if (!catalogueNamesTable(table, moduleCode, catalogueKey)) {
            ui::Dialogs::show(m_parent, client::msg::CheckNumberBadTable, {table});
            return std::nullopt;
        }
        q.SQL = QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE sNo=:asNo");
        q.param(u"asNo") = number;
        q.Open();
    } catch (const WireError& e) {
        QueryFailure::show(e, &client::msg::CheckNumberFailed, m_parent);
        return std::nullopt;
    }
    if (q.Eof()) return QString();
    const QString detail = numberShownWithDate(moduleCode)
                               ? ClientFormats::dateText(q.field(u"dDate").asDateTime().date())
                               : q.field(u"sName").asString();
    return QString::fromUtf8("编号[") + q.field(u"sNo").asString() + QString::fromUtf8("]已经存在") + detail;
}

QString UserLookups::GetMacAddress() {
    for (const QNetworkInterface& card : QNetworkInterface::allInterfaces()) {
        if (card.flags().testFlag(QNetworkInterface::IsLoopBack)) continue;
        const QString address = card.hardwareAddress();
        if (address.isEmpty()) continue;
        return BytesToDashedHex(QByteArray::fromHex(address.toLatin1()));
    }
    return QString();
}

QString UserLookups::BytesToDashedHex(QByteArrayView bytes) {
    return QString::fromLatin1(bytes.toByteArray().toHex('-').toUpper());
}

bool UserLookups::isPlainIdentifier(const QString& name) {
    if (name.isEmpty() || name.front().isDigit()) return false;
    for (QChar c : name)
        if (!(c == u'_' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    return true;
}
