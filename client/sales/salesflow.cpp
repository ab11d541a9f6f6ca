#include "salesflow.h"

#include "billconditions.h"
#include "dm/workcounters.h"
#include "query/tclientquery.h"

namespace salesflow {

// The own view tries the own-records module first, the team view the module over all records.
const Shortcut Shortcuts[ShortcutCount] = {
    {"Sbtn_Custom", "Lbl_Custom", "客户信息", {6104, 6061}, {6061, 6104}, "我的客户"},
    {"Sbtn_bussiness", "Lbl_bussiness", "跟进联系", {6108, 6019}, {6019, 6108}, "我的联系记录"},
    {"Sbtn_salenote", "Lbl_salenote", "业务日志", {6090, 6089}, {6089, 6090}, "我的业务日志"},
    {"Sbtn_salechance", "Lbl_salechance", "报价单", {6103, 6017}, {6017, 6103}, "我的报价单"},
    {"Sbtn_salebill", "Lbl_salebill", "销售订单查询", {6102, 6025}, {6025, 6102}, "我的销售单"},
};

int boundModule(const Shortcut& shortcut, int viewMode, const std::function<bool(int)>& holds) {
    const int* candidates = viewMode == OwnView    ? shortcut.own
                            : viewMode == TeamView ? shortcut.team
                                                   : nullptr;
    if (!candidates) return 0;
    for (int i = 0; i < 2; ++i)
        if (holds(candidates[i])) return candidates[i];
    return 0;
}

QString linkCaption(const Shortcut& shortcut, int viewMode, int module) {
    const bool own = viewMode == OwnView && module == shortcut.own[0];
    return QString::fromUtf8(own ? shortcut.ownCaption : shortcut.caption);
}

bool isWholeTeam(const QString& person) {
    return WorkCounters::isWholeTeam(person);
}

int SalesFlowCounts::count(const QString& sql, const char* personColumn, const QString& person,
                           bool today) const {
    TClientQuery q(m_pool);
    const bool onePerson = !isWholeTeam(person);
    q.SQL = onePerson
                ? sql + QStringLiteral(" AND (") + QLatin1String(personColumn) + QStringLiteral("=:asPerson)")
                : sql;
    if (today) {
        q.param(u"adToday") = m_today;
        q.param(u"adTomorrow") = m_today.addDays(1);
    }
    if (onePerson) q.param(u"asPerson") = person;
    q.Open();
    const int n = q.Eof() ? 0 : int(q.field(0).asInteger());
    q.Close();
    return n;
}

int SalesFlowCounts::revisitsDueToday(const QString& person) const {
    return count(QStringLiteral("SELECT COUNT(iID) as myplancuscou FROM tlcustomercom WHERE "
                                "((dReserve1>=:adToday) AND (dReserve1<:adTomorrow)) "
                                "AND ((dReserve2<:adToday) OR (dReserve2 is null))"),
                 "sResponPeople", person, true);
}

int SalesFlowCounts::openContactsToday(const QString& person) const {
    return count(QStringLiteral("SELECT COUNT(iID) as myplancuscou FROM tlsalebusin WHERE "
                                "((dBegDate>=:adToday) AND (dBegDate<:adTomorrow)) AND (sHabitus='进行中')"),
                 "performer", person, true);
}

int SalesFlowCounts::birthdaysThisMonth(const QString& person) const {
    TClientQuery q(m_pool);
    if (isWholeTeam(person)) {
        q.SQL = QStringLiteral(
            "SELECT COUNT(b.iID) as myplancuscou FROM tlcustlm as b WHERE (Month(b.dtBirth)=:MyMonthbeg) "
            "AND (b.dtBirth > 1)");
    } else {
        q.SQL = QStringLiteral(
            "SELECT COUNT(b.iID) as myplancuscou FROM tlcustlm as b ,tlcustomercom as c WHERE "
            "(Month(b.dtBirth)=:MyMonthbeg) AND (b.dtBirth > 1) AND (c.sResponPeople=:asResponPeople) "
            "AND (b.iFK6061=c.iID)");
        q.param(u"asResponPeople") = person;
    }
    q.param(u"MyMonthbeg") = m_today.month();
    q.Open();
    const int n = q.Eof() ? 0 : int(q.field(0).asInteger());
    q.Close();
    return n;
}

int SalesFlowCounts::receivableBills(const QString& person) const {
    return count(
        QStringLiteral("SELECT COUNT(iID) as mycount FROM tlsalebill WHERE (shabitus='进行中') AND ") +
            billconditions::receivable(),
        "sEmSale", person, false);
}

int SalesFlowCounts::billsToShip(const QString& person) const {
    return count(QStringLiteral("SELECT COUNT(iID) as mycount FROM tlsalebill WHERE ") +
                     billconditions::toShip() +
                     QStringLiteral(" AND (shabitus='进行中') AND (sAlProd='同意发货')"),
                 "sEmSale", person, false);
}

QStringList SalesFlowCounts::userNames(int group, int mode) const {
    TClientQuery q(m_pool);
    if (mode == -10) {
        q.SQL = QStringLiteral(
            "SELECT sUserName FROM tllSysUser WHERE (iAllow=1) AND (iUserGroupNo=:aiUserGroupNo) "
            "ORDER BY sUGroupName,iUserID ASC");
        q.param(u"aiUserGroupNo") = group;
    } else {
        q.SQL = QStringLiteral(
            "SELECT sUserName FROM tllSysUser WHERE iAllow=1 ORDER BY sUGroupName,iUserID ASC");
    }
    q.Open();
    QStringList names;
    for (; !q.Eof(); q.Next()) names << q.field(u"sUserName").asString();
    q.Close();
    return names;
}

}  // namespace salesflow
