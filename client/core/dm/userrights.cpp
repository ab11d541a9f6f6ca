#include "dm/userrights.h"

#include "query/accountcalls.h"
#include "query/clientbatch.h"
#include "query/recordids.h"
#include "query/tclientquery.h"
#include "wireerror.h"

const char* const UserRights::SupervisorTitle = "销售主管";

namespace {

constexpr quint32 at(int position) {
    return 1u << (position - 1);
}

// The positions a module's new rights row grants beyond 10 to 15.
struct ModuleExtras {
    int module;
    quint32 positions;
};
const ModuleExtras Extras[] = {
    // import
    {6012, at(9)},
    {6013, at(9)},
    {6019, at(9)},
    {6032, at(9)},
    {6040, at(9)},
    {6056, at(9)},
    {6067, at(9)},
    {6068, at(9)},
    {6069, at(9)},
    {7003, at(9)},
    // approve and import
    {6061, at(4) | at(9)},
    {6066, at(4) | at(9)},
    {7002, at(4) | at(9)},
    {6104, at(4) | at(9)},
    {6105, at(4) | at(9)},
    {6106, at(4) | at(9)},
    {7001, at(4) | at(9)},
    {7015, at(4) | at(9)},
    // sale bills: products without stock, approve, cost and margin, change the summary
    {6025, at(3) | at(4) | at(6) | at(7)},
    {6026, at(6)},
    // see prices
    {6071, at(17)},
    {7011, at(17)},
    {6072, at(3)},
    {6083, at(4)},
    // own sale bills: products without stock, approve, related views
    {6102, at(3) | at(4) | at(5)},
    // contract settlements, changes and progress: approve
    {7005, at(4)},
    {7006, at(4)},
    {7007, at(4)},
    {7017, at(4)},
    {7018, at(4)},
    {7019, at(4)},
};

quint32 extrasOf(int module) {
    for (const ModuleExtras& e : Extras)
        if (e.module == module) return e.positions;
    return 0;
}

const char* columnOf(UserRights::Flag f) {
    switch (f) {
        case UserRights::Flag::New:
            return "iNew";
        case UserRights::Flag::Edit:
            return "iEdit";
        case UserRights::Flag::Delete:
            return "iDelete";
        case UserRights::Flag::Print:
            return "iPrint";
        case UserRights::Flag::Export:
            return "iExport";
        case UserRights::Flag::Import:
            return "iReserve1";
    }
    return "";
}

const QString OwnerSortNoLike = QStringLiteral("(b.sOwnerSortNo LIKE :OwnerSortNo)");

// One statement that returns no rows; the rows it wrote.
qint64 exec(ConnectionPool& pool, const QString& statement, const SqlParams& params) {
    TClientQuery q(pool);
    q.SQL = statement;
    for (const SqlParam& p : params) q.param(p.name) = p.value;
    q.ExecSQL();
    return q.RowsAffected();
}

}  // namespace

QString UserRights::DefaultRights(int moduleNumber) {
    const quint32 granted = extrasOf(moduleNumber) | at(10) | at(11) | at(12) | at(13) | at(14) | at(15);
    QString s(RightsLength, u'0');
    for (int p = 1; p <= RightsLength; ++p)
        if (granted & at(p)) s[p - 1] = u'1';
    return s;
}

int UserRights::DefaultImportFlag(int moduleNumber) {
    return extrasOf(moduleNumber) & at(9) ? 1 : 0;
}

int UserRights::newId(int counter, int count) {
    const int id = RecordIds(m_pool).reserve(counter, count);
    // Without its counter row nothing could be numbered safely; -1 is no id to store.
    if (id < 0)
        throw WireError(WireError::Class::Sql,
                        QStringLiteral("the module catalogue has no id counter %1").arg(counter));
    return id;
}

int UserRights::AddUser(const QString& userName, int groupNo, const QString& groupName) {
    const int id = newId(UserIdCounter);
    exec(pool(),
         QStringLiteral("INSERT INTO tllSysUser (iUserID,iUserGroupNo,sUGroupName,sUserName,iAllow) "
                        "VALUES (:UserID,:UserGroupNo,:UGroupName,:UserName,:Allow)"),
         {{QStringLiteral("UserID"), id},
          {QStringLiteral("UserGroupNo"), groupNo},
          {QStringLiteral("UGroupName"), groupName},
          {QStringLiteral("UserName"), userName},
          {QStringLiteral("Allow"), 1}});
    return id;
}

void UserRights::EditUser(int userId, const QString& userName, int groupNo, const QString& groupName) {
    exec(pool(),
         QStringLiteral(
             "UPDATE tllSysUser SET iUserGroupNo=:UserGroupNo,sUGroupName=:UGroupName,sUserName=:UserName "
             "WHERE iUserID=:UserID"),
         {{QStringLiteral("UserGroupNo"), groupNo},
          {QStringLiteral("UGroupName"), groupName},
          {QStringLiteral("UserName"), userName},
          {QStringLiteral("UserID"), userId}});
}

void UserRights::MoveUser(int userId, int groupNo, const QString& groupName) {
    exec(pool(),
         QStringLiteral("UPDATE tllSysUser SET iUserGroupNo=:aiUserGroupNo,sUGroupName=:asUGroupName WHERE "
                        "iUserID=:aiUserID"),
         {{QStringLiteral("aiUserGroupNo"), groupNo},
          {QStringLiteral("asUGroupName"), groupName},
          {QStringLiteral("aiUserID"), userId}});
}

bool UserRights::SetUserAllowed(int userId, bool allowed) {
    if (!allowed) return AccountCalls(pool()).disableUser(userId);
    return exec(pool(), QStringLiteral("UPDATE tllSysUser SET iAllow=:aiAllow WHERE iUserID=:aiUserID"),
                {{QStringLiteral("aiAllow"), 1}, {QStringLiteral("aiUserID"), userId}}) > 0;
}

bool UserRights::DeleteUser(int userId) {
    // The user's rights are his group's: nothing else goes with him.
    return AccountCalls(pool()).deleteUser(userId);
}

bool UserRights::UserNameTaken(const QString& userName, int exceptUserId) {
    TClientQuery q(pool());
    q.SQL = QStringLiteral(
        "SELECT COUNT(*) AS n FROM tllSysUser WHERE sUserName=:asUserName AND iUserID<>:aiUserID");
    q.param(u"asUserName") = userName;
    q.param(u"aiUserID") = exceptUserId;
    q.Open();
    return !q.Eof() && q.field(u"n").asInteger() > 0;
}

void UserRights::SetUserBinding(int userId, bool bound) {
    exec(pool(), QStringLiteral("UPDATE tllSysUser SET  iReserve4=:aiReserve4  WHERE  iUserID=:aiUserID"),
         {{QStringLiteral("aiReserve4"), bound ? 1 : 0}, {QStringLiteral("aiUserID"), userId}});
}

int UserRights::AddGroup(const QString& groupName, int order) {
    const int groupNo = newId(UserIdCounter);
    exec(pool(),
         QStringLiteral("INSERT INTO tllSysUserGroup (iUserGroupNo,sUGroupName,iNo) VALUES "
                        "(:UserGroupNo,:UGroupName,:No)"),
         {{QStringLiteral("UserGroupNo"), groupNo},
          {QStringLiteral("UGroupName"), groupName},
          {QStringLiteral("No"), order}});
    return groupNo;
}

void UserRights::RenameGroup(int groupNo, const QString& groupName) {
    ClientBatch b(pool());
    for (const QString& s :
         {QStringLiteral(
              "UPDATE tllSysUserGroup SET sUGroupName=:UGroupName WHERE iUserGroupNo=:UserGroupNo"),
          QStringLiteral("UPDATE tllSysUser SET sUGroupName=:UGroupName WHERE iUserGroupNo=:UserGroupNo")}) {
        ClientParams& p = b.add(s);
        p[u"UGroupName"] = groupName;
        p[u"UserGroupNo"] = groupNo;
    }
    b.Exec();
}

bool UserRights::DeleteGroup(int groupNo) {
    // A rights row left behind would be inherited by a later group of the same number. Whether the
    // group still has users is the database's to say, inside the batch: a list on screen may be
    // stale, and a group deleted under its users would leave them without a login context.
    const QString noUsers = QStringLiteral(
        " AND NOT EXISTS (SELECT u.iUserID FROM tllSysUser AS u WHERE u.iUserGroupNo=:aiUserGroupNo)");
    ClientBatch b(pool());
    b.add(QStringLiteral("DELETE FROM tllSysUserGroup WHERE iUserGroupNo=:aiUserGroupNo") + noUsers,
          ClientBatch::MustChangeRow)[u"aiUserGroupNo"] = groupNo;
    b.add(QStringLiteral("DELETE FROM tllSysUserLicense WHERE iUserGroupNo=:aiUserGroupNo") +
          noUsers)[u"aiUserGroupNo"] = groupNo;
    try {
        b.Exec();
    } catch (const WireError& e) {
        if (e.errorClass() == WireError::Class::NothingChanged) return false;
        throw;
    }
    return true;
}

void UserRights::SetGroupSupervisor(int groupNo, const QString& userName, bool set) {
    ClientBatch b(pool());
    ClientParams& clear =
        b.add(QStringLiteral("UPDATE tllSysUser SET sTitle=:asTitle  WHERE iUserGroupNo=:aiUserGroupNo"));
    clear[u"asTitle"] = QString();
    clear[u"aiUserGroupNo"] = groupNo;
    if (set) {
        ClientParams& one =
            b.add(QStringLiteral("UPDATE tllSysUser SET sTitle=:asTitle  WHERE sUserName=:asUserName AND "
                                 "iUserGroupNo=:aiUserGroupNo"));
        one[u"asTitle"] = QString::fromUtf8(SupervisorTitle);
        one[u"asUserName"] = userName;
        one[u"aiUserGroupNo"] = groupNo;
    }
    b.Exec();
}

QString UserRights::GroupSupervisorName(int groupNo) {
    TClientQuery q(pool());
    q.SQL = QStringLiteral("SELECT * FROM tllSysUser WHERE sTitle=:asTitle AND iUserGroupNo=:aiUserGroupNo");
    q.param(u"asTitle") = QString::fromUtf8(SupervisorTitle);
    q.param(u"aiUserGroupNo") = groupNo;
    q.Open();
    return q.Eof() ? QString() : q.field(u"sUserName").asString();
}

int UserRights::GrantModules(int groupNo, const QString& ownerSortNo) {
    TClientQuery q(pool());
    q.SQL = QStringLiteral("SELECT b.iSerNo FROM TllMyTable_f as b WHERE ") + OwnerSortNoLike;
    q.param(u"OwnerSortNo") = QString(ownerSortNo + u'%');
    q.Open();
    QList<int> modules;
    for (; !q.Eof(); q.Next()) modules << int(q.field(u"iSerNo").asInteger());
    q.Close();
    if (modules.isEmpty()) return 0;

    // The whole grant stands or falls together: a failure midway leaves the group's rights as they were.
    int id = newId(RightsIdCounter, int(modules.size()));
    ClientBatch b(pool());
    for (int module : std::as_const(modules)) {
        ClientParams& old = b.add(QStringLiteral(
            "DELETE FROM tllSysUserLicense WHERE iUserGroupNo=:UserGroupNo AND iSerNo=:SerNo"));
        old[u"UserGroupNo"] = groupNo;
        old[u"SerNo"] = module;
        ClientParams& row = b.add(QStringLiteral(
            "INSERT INTO tllSysUserLicense "
            "(iID,iSerNo,iUserGroupNo,iNew,iEdit,iDelete,iPrint,iExport,sPara1,iReserve1) "
            "VALUES (:MyID,:SerNo,:UserGroupNo,:New,:Edit,:Delete,:Print,:Export,:asPara1,:aiReserve1)"));
        row[u"MyID"] = id++;
        row[u"SerNo"] = module;
        row[u"UserGroupNo"] = groupNo;
        for (const char* flag : {"New", "Edit", "Delete", "Print", "Export"})
            row[QString::fromLatin1(flag)] = 1;
        row[u"asPara1"] = DefaultRights(module);
        row[u"aiReserve1"] = DefaultImportFlag(module);
    }
    b.Exec();
    return int(modules.size());
}

qint64 UserRights::RevokeModules(int groupNo, const QString& ownerSortNo) {
    return exec(pool(),
                QStringLiteral("DELETE a.* FROM tllSysUserLicense as a,TllMyTable_f as b WHERE ") %
                    OwnerSortNoLike %
                    QStringLiteral(" AND (a.iUserGroupNo=:UserGroupNo) AND (a.iSerNo=b.iSerNo)"),
                {{QStringLiteral("OwnerSortNo"), QString(ownerSortNo + u'%')},
                 {QStringLiteral("UserGroupNo"), groupNo}});
}

void UserRights::SaveModuleRights(int groupNo, int moduleNumber, const QString& rights,
                                  const QList<FlagValue>& flags) {
    // Column names come from the fixed flag list, never from the caller's text.
    QString sql = QStringLiteral("UPDATE tllSysUserLicense SET sPara1=:asPara1");
    SqlParams params{{QStringLiteral("asPara1"), rights}};
    for (const FlagValue& f : flags) {
        const QLatin1String column(columnOf(f.flag));
        sql += u',' % column % QStringLiteral("=:a") % column;
        params.append({u'a' % column, f.on ? 1 : 0});
    }
    sql += QStringLiteral(" WHERE iUserGroupNo=:aiUserGroupNo AND iSerNo=:aiSerNo");
    params.append({QStringLiteral("aiUserGroupNo"), groupNo});
    params.append({QStringLiteral("aiSerNo"), moduleNumber});
    exec(pool(), sql, params);
}
