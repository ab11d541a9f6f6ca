// The sections of both trees are one declared table each: group, caption, when it is shown and
// under which code, the statement, the line of a record, its picture, unit, more link and error.
// A statement names its values as parameters (:aUser, :aDayBeg …); the build binds those it names.
#include "workdesktrees.h"

#include <QHash>
#include <QVariant>
#include <array>
#include <span>

#include "query/numbers.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"
#include "wireerror.h"

namespace workdesk {

namespace {

// ---- Lines of records ----

QString str(const TClientQuery& q, const char* column) {
    return q.field(QString::fromLatin1(column)).asString();
}

QDate dateOf(const TClientQuery& q, const char* column) {
    return q.field(QString::fromLatin1(column)).asDateTime().date();
}

QString dateText(const TClientQuery& q, const char* column, const char* format = "yyyy-MM-dd") {
    const QDate d = dateOf(q, column);
    return d.isValid() ? d.toString(QLatin1StringView(format)) : QString();
}

QString money(const TClientQuery& q, const char* column) {
    return numbers::formatFixed(q.field(QString::fromLatin1(column)).asFloat(), 2);
}

QString companyLine(const TClientQuery& q) {
    return str(q, "sName") + u" 来源：" + str(q, "sOringal") + u" 联系人：" + str(q, "sMainlm");
}
QString companyLineWithSalesman(const TClientQuery& q) {
    return companyLine(q) + u" 业务员：" + str(q, "sResponPeople");
}
QString pooledCompanyLine(const TClientQuery& q) {
    return str(q, "sName") + u" 联系人：" + str(q, "sMainlm") + u" 业务员：" + str(q, "sResponPeople");
}
QString neverContactedLine(const TClientQuery& q) {
    return str(q, "sName") + u" 联系人：" + str(q, "sMainlm") + u" 录入：" + dateText(q, "ddate", "MM-dd");
}
QString lastContactLine(const TClientQuery& q) {
    return str(q, "sName") + u" 联系人：" + str(q, "sMainlm") + u" 上次联系：" +
           dateText(q, "DRESERVE2", "MM-dd");
}
QString contactedLine(const TClientQuery& q) {
    return u"已联系：" + str(q, "sName") + u" 联系人：" + str(q, "sMainlm");
}
QString birthdayLine(const TClientQuery& q) {
    return u"生日：" + dateText(q, "dtBirth", "MM-dd") + u' ' + str(q, "sName") + u" 单位：" +
           str(q, "sCompany") + u" 电话：" + str(q, "sMobel") + u',' + str(q, "sTel");
}
QString quoteLine(const TClientQuery& q) {
    return dateText(q, "dDate") + u' ' + str(q, "sCustom") + u" 联系人：" + str(q, "sCusLM") + u" 金额：" +
           money(q, "fProMoney") + u"元";
}
QString billLine(const TClientQuery& q) {
    return dateText(q, "dDate") + u' ' + str(q, "sCustom") + u" 联系人：" + str(q, "sCusLM") + u" 金额：" +
           money(q, "fRealTotalMoney") + u"元";
}
QString salesContractLine(const TClientQuery& q) {
    return str(q, "shabitus") + u" 甲方:" + str(q, "sConCompany") + u" 金额：" + money(q, "fMoney") +
           u" 有效期：" + dateText(q, "dBeginDate") + u"至" + dateText(q, "dEndDate");
}
QString purchaseContractLine(const TClientQuery& q) {
    return str(q, "shabitus") + u" 乙方:" + str(q, "sServiceCompany") + u" 金额：" + str(q, "fMoney") +
           u" 有效期：" + dateText(q, "dBeginDate") + u"至" + dateText(q, "dEndDate");
}
QString serviceLine(const TClientQuery& q) {
    return str(q, "sName") + u" 客户：" + str(q, "sCompanyCus") + u" 联系人：" + str(q, "sLmCus") +
           u" 受理日期：" + dateText(q, "ddate");
}
QString approvalLine(const TClientQuery& q) {
    return u'[' + str(q, "sHabitus") + u']' + str(q, "sName") + u" 呈批人：" + str(q, "sLMoffer") +
           u" 初审人：" + str(q, "smidstconlm") + u" 终审人：" + str(q, "sLmConfirm") + u' ' +
           dateText(q, "dDate");
}
QString announcementLine(const TClientQuery& q) {
    return announcementPrefix(str(q, "sPri"), str(q, "sImport")) + str(q, "stitle") + u' ' +
           dateText(q, "dDate") + u' ' + str(q, "sDeptann") + u"：" + str(q, "sEmAnn") + u' ' +
           str(q, "shabitus");
}
QString contactRecordLine(const TClientQuery& q) {
    QString text = str(q, "sName");
    if (q.field(u"iFK7002").asInteger() > 0) text += u" 供应商：";
    if (q.field(u"iFK6066").asInteger() > 0) text += u" 经销商：";
    if (q.field(u"iFK6061").asInteger() > 0) text += u" 客户：";
    return text + str(q, "sRelCustom") + u" 联系人：" + str(q, "sRelCuLm");
}
QString journalLine(const TClientQuery& q) {
    return str(q, "sHabitus") + u' ' + str(q, "sName");
}

QString teamQuoteLine(const TClientQuery& q) {
    return quoteLine(q) + u" 业务员：" + str(q, "sEmsale");
}
QString teamBillLine(const TClientQuery& q) {
    return billLine(q) + u" 业务员：" + str(q, "sEmSale");
}
QString teamSalesContractLine(const TClientQuery& q) {
    return u"有效期限：" + dateText(q, "dEndDate") + u" 甲方：" + str(q, "sConCompany") + u" 金额：" +
           money(q, "fMoney") + u" 生效日期：" + dateText(q, "dBeginDate") + u" 状态" + str(q, "shabitus") +
           u" 业务员：" + str(q, "sReserve1");
}
QString teamPurchaseContractLine(const TClientQuery& q) {
    return u"有效期限：" + dateText(q, "dEndDate") + u" 乙方:" + str(q, "sServiceCompany") + u" 金额：" +
           str(q, "fMoney") + u" 生效日期：" + dateText(q, "dBeginDate") + u" 状态" + str(q, "shabitus") +
           u" 业务员：" + str(q, "sReserve1");
}
QString receivableLine(const TClientQuery& q) {
    return u"收款期限：" + dateText(q, "dGetmonylim") + u"：[" + money(q, "fungetmoney") + u"]元 对方：" +
           str(q, "sCustom") + u" 业务员：" + str(q, "sEmSale");
}
QString shippingLine(const TClientQuery& q) {
    const double open = q.field(u"fprocount").asFloat() - q.field(u"fExpoprocou").asFloat();
    return u"交货期限：" + dateText(q, "dInPro") + u"：未出库数量[" + numbers::formatFixed(open, 2) +
           u"] 对方：" + str(q, "sCustom") + u" 业务员：" + str(q, "sEmSale");
}
QString stockLine(const TClientQuery& q) {
    return u"库存量：" + numbers::formatFixed(q.field(u"fwhnow").asFloat(), 1) + u' ' + str(q, "sNo") + u' ' +
           str(q, "sName") + u' ' + str(q, "specif") + u" 所属仓库：" + str(q, "sSortName");
}
QString teamContactedLine(const TClientQuery& q) {
    return contactedLine(q) + u" 业务员：" + str(q, "sResponPeople");
}
QString teamContactRecordLine(const TClientQuery& q) {
    return contactRecordLine(q) + u" 业务员：" + str(q, "performer");
}
QString teamJournalLine(const TClientQuery& q) {
    return journalLine(q) + u" 业务员：" + str(q, "sEmAgent");
}

// ---- Pictures of records that are due or overdue ----

Icon dueFromToday(const TClientQuery& q, QDate today) {
    const QDate d = dateOf(q, "dDate");
    return d.isValid() && d >= today ? Icon::Due : Icon::Record;
}
// A missing limit reads as day 0, long past.
Icon overdueAt(const TClientQuery& q, const char* column, QDate today) {
    const QDate d = dateOf(q, column);
    return !d.isValid() || today >= d ? Icon::Overdue : Icon::Record;
}
Icon receivableOverdue(const TClientQuery& q, QDate today) {
    return overdueAt(q, "dGetmonylim", today);
}
Icon shippingOverdue(const TClientQuery& q, QDate today) {
    return overdueAt(q, "dInPro", today);
}
Icon stockOut(const TClientQuery& q, QDate) {
    return q.field(u"fwhnow").asFloat() <= 0 ? Icon::Overdue : Icon::Record;
}

// ---- The tables ----

enum class GroupShown { Always, HoldsAny, CustomersEntry };

struct GroupRow {
    int data;
    const char* caption;
    GroupShown shown;
    std::array<int, 6> codes = {};
};

// How a section finds its code, and whether it is shown.
enum class Rule {
    Holds,           // a, when the tree holds it
    OwnOrFull,       // a (own view) when held, else b (full module) when held
    CustomersEntry,  // the customers entry; a fixed code a instead when not 0
    ContactsEntry,   // the contact-records entry
    Needs,           // always shown as a; the no-right text when the tree does not hold a
};

using LineOf = QString (*)(const TClientQuery&);
using MarkOf = Icon (*)(const TClientQuery&, QDate today);

struct SectionRow {
    int group;  // index into the tree's groups
    const char* caption;
    Rule rule;
    int a = 0, b = 0;
    Icon icon = Icon::CustomerSection;
    const char* select = "*";
    const char* from = "";  // tables and condition; %1 and %2 take the people matches of the user
    const char* order = "";
    LineOf line = nullptr;
    MarkOf mark = nullptr;
    Icon recordIcon = Icon::Record;
    const char* unit = " 个";
    const char* more = nullptr;
    int moreData = 0;  // 0: minus the section's code
    const char* error = "访问数据现错误！";
    const char* noRight = nullptr;
    bool everyRow = false;
    int fallbackGroup = -1;        // where the section goes when its group was not added
    const char* period = nullptr;  // the caption holds the warning or protection period as %1
};

constexpr GroupRow MineGroups[] = {
    {-100, "客户提醒", GroupShown::Always},
    {-102, "业务跟进", GroupShown::HoldsAny, {6017, 6103, 6025, 6102, 7001, 7015}},
    {-102, "客户服务", GroupShown::HoldsAny, {6012, 6109}},
    {-106, "行政办公", GroupShown::Always},
    {-104, "工作回顾", GroupShown::Always},
    {-105, "客户资源", GroupShown::CustomersEntry},
};

constexpr SectionRow MineSections[] = {
    {.group = 0,
     .caption = "今日安排回访联系的客户",
     .rule = Rule::OwnOrFull,
     .a = 6104,
     .b = 6061,
     .from = "tlcustomercom WHERE sResponPeople=:aUser AND dReserve1>=:aDayBeg AND dReserve1<:aDayEnd AND "
             "(dReserve2<:aDayBeg OR dReserve2 Is Null)",
     .order = "dReserve1 DESC,iID DESC",
     .line = companyLine,
     .more = "浏览更多客户记录>>>",
     .error = "访问数据现错误-我的需要联系客户100127-001！"},
    {.group = 0,
     .caption = "今日安排回访联系经销商",
     .rule = Rule::OwnOrFull,
     .a = 6105,
     .b = 6066,
     .from = "tlsalecustom WHERE sResponPeople=:aUser AND dReserve1>=:aDayBeg AND dReserve1<:aDayEnd",
     .order = "dDate DESC,iID DESC",
     .line = companyLine,
     .more = "浏览更多经销商记录>>>",
     .error = "访问数据现错误-我的需要联系经销商100521-001！"},
    // The salesperson's term is kept off his index (+): one salesperson may hold every customer, and
    // then reading the contacts once beats looking them up customer by customer.
    {.group = 0,
     .caption = "我的本月过生日的联系人",
     .rule = Rule::CustomersEntry,
     .a = 6067,
     .icon = Icon::BirthdaySection,
     .select = "b.iID,b.dtBirth,b.sName,b.sCompany,b.sMobel,b.sTel",
     .from = "tlcustlm AS b,tlcustomercom AS c WHERE b.iFK6061=c.iID AND Month(b.dtBirth)=:MyMonthbeg AND "
             "b.dtBirth>1 AND +c.sResponPeople=:asResponPeople",
     .order = "b.dtBirth,b.iID",
     .line = birthdayLine,
     .unit = " 人",
     .more = "浏览更多客户联系人信息>>>"},
    {.group = 1,
     .caption = "我的进行中商机报价记录",
     .rule = Rule::OwnOrFull,
     .a = 6103,
     .b = 6017,
     .icon = Icon::BusinessSection,
     .from = "tlsalechance WHERE sEmsale=:aUser AND sHabitus='进行中'",
     .order = "dDate DESC,iID DESC",
     .line = quoteLine,
     .mark = dueFromToday,
     .unit = " 笔",
     .more = "浏览更多商机报价>>>",
     .error = "访问数据现错误-工作台提取我的商机报价-03！"},
    {.group = 1,
     .caption = "我的进行中的销售单记录",
     .rule = Rule::OwnOrFull,
     .a = 6102,
     .b = 6025,
     .icon = Icon::BusinessSection,
     .from = "tlsalebill WHERE sEmSale=:aUser AND sHabitus='进行中'",
     .order = "dDate DESC,iID DESC",
     .line = billLine,
     .mark = dueFromToday,
     .unit = " 笔",
     .more = "浏览更多销售单记录>>>",
     .error = "访问数据现错误-提取进行中销售单！"},
    {.group = 1,
     .caption = "我的销售合同（进行中）",
     .rule = Rule::Holds,
     .a = 7001,
     .icon = Icon::BusinessSection,
     .from = "tjConBaseInfo WHERE (sReserve1=:aUser OR sReserve2=:aUser) AND shabitus='进行中'",
     .order = "dDate DESC,iID DESC",
     .line = salesContractLine,
     .unit = " 笔",
     .more = "浏览更多销售合同记录>>>"},
    {.group = 1,
     .caption = "我的采购合同（进行中）",
     .rule = Rule::Holds,
     .a = 7015,
     .icon = Icon::BusinessSection,
     .from = "tjBuyConBaseInfo WHERE (sWritePeople=:aUser OR sReserve1=:aUser OR sReserve2=:aUser) AND "
             "shabitus='进行中'",
     .order = "dDate DESC,iID DESC",
     .line = purchaseContractLine,
     .unit = " 笔",
     .more = "浏览更多采购合同记录>>>"},
    {.group = 2,
     .caption = "我的受理中的服务单记录",
     .rule = Rule::OwnOrFull,
     .a = 6109,
     .b = 6012,
     .icon = Icon::ServiceSection,
     .from = "tlserforcust WHERE sHabitus<>'已完成' AND ((%1) OR (%2))",
     .order = "dDate DESC,iID DESC",
     .line = serviceLine,
     .more = "浏览更多服务单记录>>>",
     .error = "访问数据现错误-受理中的我的服务单20100621-001！"},
    {.group = 3,
     .caption = "我的等待审核的呈批文件",
     .rule = Rule::Holds,
     .a = 6059,
     .icon = Icon::ApprovalSection,
     .from = "tloffercondoc WHERE sHabitus<>'已终审' AND (sLMoffer=:aUser OR sLmConfirm=:aUser OR "
             "smidstconlm=:aUser OR slastConLm=:aUser)",
     .order = "dDate DESC,iID DESC",
     .line = approvalLine,
     .unit = " 份",
     .more = "浏览更多待审批文件>>>"},
    {.group = 3,
     .caption = "最近20天发布的公告信息",
     .rule = Rule::Holds,
     .a = 6076,
     .icon = Icon::AnnouncementSection,
     .from = "tlannounce WHERE dDate>=:aSince",
     .order = "iID DESC",
     .line = announcementLine,
     .recordIcon = Icon::Announcement,
     .unit = " 份",
     .more = "浏览更多的内部公告>>>",
     .error = "访问数据现错误-提供公告20100610-02！"},
    {.group = 4,
     .caption = "今日由我已联系过的客户",
     .rule = Rule::CustomersEntry,
     .from = "tlcustomercom WHERE sResponPeople=:aUser AND dReserve2>=:aDayBeg AND dReserve2<:aDayEnd",
     .order = "dReserve2 DESC,iID DESC",
     .line = contactedLine,
     .more = "浏览更多客户记录>>>"},
    {.group = 4,
     .caption = "今日由我新增的客户记录",
     .rule = Rule::CustomersEntry,
     .from = "tlcustomercom WHERE sResponPeople=:aUser AND dDate>=:aDayBeg AND dDate<:aDayEnd",
     .order = "dDate DESC,iID DESC",
     .line = companyLine,
     .more = "浏览更多客户记录>>>"},
    {.group = 4,
     .caption = "今日由我新增经销商记录",
     .rule = Rule::OwnOrFull,
     .a = 6105,
     .b = 6066,
     .from = "tlsalecustom WHERE sResponPeople=:aUser AND dDate>=:aDayBeg AND dDate<:aDayEnd",
     .order = "dDate DESC,iID DESC",
     .line = companyLine,
     .more = "浏览更多经销商记录>>>",
     .error = "访问数据现错误-今日由我新增经销商记录100521-001！"},
    {.group = 4,
     .caption = "今日由我执行的商务联系",
     .rule = Rule::ContactsEntry,
     .icon = Icon::ContactSection,
     .from = "tlsalebusin WHERE performer=:aUser AND dBegDate>=:aDayBeg AND dBegDate<:aDayEnd",
     .order = "dBegDate DESC,iID DESC",
     .line = contactRecordLine,
     .unit = " 项",
     .more = "浏览更多商务联系记录>>>",
     .error = "访问数据现错误-提取商务联系20100610-01！"},
    {.group = 4,
     .caption = "今日  我的业务工作日志",
     .rule = Rule::Holds,
     .a = 6090,
     .icon = Icon::JournalSection,
     .from = "tlSalejournal WHERE sEmAgent=:aUser AND dDate>=:aDayBeg AND dDate<:aDayEnd",
     .order = "dDate DESC,iID DESC",
     .line = journalLine,
     .unit = " 份",
     .error = "访问数据现错误-今日我的业务日志100521-003！",
     .everyRow = true},
    {.group = 5,
     .caption = "共享客户池中客户",
     .rule = Rule::CustomersEntry,
     .from = "tlcustomercom WHERE sResponPeople='团队共享'",
     .order = "dDate DESC,iID DESC",
     .line = pooledCompanyLine,
     .more = "浏览更多共享客户>>>",
     .moreData = -3104,
     .error = "访问数据现错误-团队共享客户20110719-001！"},
    {.group = 5,
     .caption = "从未联系的客户数",
     .rule = Rule::CustomersEntry,
     .from = "tlcustomercom WHERE sResponPeople=:aUser AND (DRESERVE2 Is Null OR DRESERVE2<=1)",
     .order = "dDate,iID",
     .line = neverContactedLine,
     .more = "浏览更多从未联系的>>>",
     .moreData = -3124,
     .error = "访问数据现错误-我的超期未联系客户20110719-001！"},
    {.group = 5,
     .caption = "过警戒期(%1天未联系)",
     .rule = Rule::CustomersEntry,
     .from = "tlcustomercom WHERE sResponPeople=:aUser AND DRESERVE2>1 AND DRESERVE2<:aPeriodEnd",
     .order = "DRESERVE2,iID",
     .line = lastContactLine,
     .more = "浏览更多超期客户>>>",
     .moreData = -3114,
     .error = "访问数据现错误-我的超期未联系客户20110719-002！",
     .period = "warning"},
};

constexpr GroupRow TeamGroups[] = {
    {-110, "所有客户提醒", GroupShown::Always},   {-112, "所有业务跟进", GroupShown::HoldsAny, {6017, 6025}},
    {-114, "进销存管理提醒", GroupShown::Always}, {-102, "客户售后服务", GroupShown::HoldsAny, {6012}},
    {-116, "业务员工作督导", GroupShown::Always}, {-117, "客户资源调度提醒", GroupShown::HoldsAny, {6061}},
};

constexpr SectionRow TeamSections[] = {
    {.group = 0,
     .caption = "今日需要联系客户",
     .rule = Rule::Needs,
     .a = 6061,
     .from = "tlcustomercom WHERE dReserve1>=:aDayBeg AND dReserve1<:aDayEnd AND "
             "(dReserve2<:aDayBeg OR dReserve2 Is Null)",
     .order = "dReserve1 DESC,iID DESC",
     .line = companyLineWithSalesman,
     .more = "浏览更多客户单位信息>>>",
     .error = "访问数据现错误-安排联系所有客户100603-001！",
     .noRight = "您没有察看所有客户单位信息的权限"},
    {.group = 0,
     .caption = "今日需联系经销商",
     .rule = Rule::Needs,
     .a = 6066,
     .from = "tlsalecustom WHERE dReserve1>=:aDayBeg AND dReserve1<:aDayEnd",
     .order = "dDate DESC,iID DESC",
     .line = companyLineWithSalesman,
     .more = "浏览更多经销商信息>>>",
     .error = "访问数据现错误-安排联系所有经销商100603-006！",
     .noRight = "您没有察看所有经销商信息的权限"},
    {.group = 1,
     .caption = "所有跟踪商机报价",
     .rule = Rule::Holds,
     .a = 6017,
     .icon = Icon::BusinessSection,
     .from = "tlsalechance WHERE sHabitus='进行中'",
     .order = "dDate DESC,iID DESC",
     .line = teamQuoteLine,
     .mark = dueFromToday,
     .unit = " 笔",
     .more = "浏览更多商机报价>>>",
     .error = "访问数据现错误-工作台提取进行中的商机报价20100611-03！"},
    {.group = 1,
     .caption = "所有进行中销售单",
     .rule = Rule::Holds,
     .a = 6025,
     .icon = Icon::BusinessSection,
     .from = "tlsalebill WHERE sHabitus='进行中'",
     .order = "dDate DESC,iID DESC",
     .line = teamBillLine,
     .unit = " 笔",
     .more = "浏览更多销售单记录>>>",
     .error = "访问数据现错误-提取进行中销售单20100611-02！"},
    {.group = 1,
     .caption = "本月到期销售合同",
     .rule = Rule::Needs,
     .a = 7001,
     .icon = Icon::BusinessSection,
     .from = "tjConBaseInfo WHERE shabitus='进行中' AND dEndDate>=:aMonthBeg AND dEndDate<:aMonthEnd",
     .order = "dEndDate DESC,iID DESC",
     .line = teamSalesContractLine,
     .unit = " 份",
     .more = "浏览更多销售合同记录>>>",
     .error = "访问数据现错误-提供销售合同20100611-05！",
     .noRight = "您没有察看销售合同模块权限",
     .fallbackGroup = 0},
    {.group = 1,
     .caption = "本月到期采购合同",
     .rule = Rule::Needs,
     .a = 7015,
     .icon = Icon::BusinessSection,
     .from = "tjBuyConBaseInfo WHERE shabitus='进行中' AND dEndDate>=:aMonthBeg AND dEndDate<:aMonthEnd",
     .order = "dEndDate DESC,iID DESC",
     .line = teamPurchaseContractLine,
     .unit = " 份",
     .more = "浏览更多采购合同记录>>>",
     .noRight = "您没有察看采购合同模块权限",
     .fallbackGroup = 0},
    {.group = 2,
     .caption = "销售应收款与开票",
     .rule = Rule::Needs,
     .a = 6083,
     .icon = Icon::ReceivableSection,
     .from = "tlsalebill WHERE sHabitus='进行中' AND fungetmoney>0",
     .order = "dGetmonylim DESC,iID DESC",
     .line = receivableLine,
     .mark = receivableOverdue,
     .unit = " 笔",
     .error = "访问数据现错误-提取销售应收款20100513-01！",
     .noRight = "您没有察看销售应收款的权限"},
    {.group = 2,
     .caption = "销售应发货的记录",
     .rule = Rule::Needs,
     .a = 6086,
     .icon = Icon::ShippingSection,
     .from = "tlsalebill WHERE fprocount>fExpoprocou AND sHabitus='进行中'",
     .order = "dInPro DESC,iID DESC",
     .line = shippingLine,
     .mark = shippingOverdue,
     .unit = " 笔",
     .error = "访问数据现错误-提取销售应发货20100611-04！",
     .noRight = "您没有察看销售应发货的权限"},
    {.group = 2,
     .caption = "产品库存不足预警",
     .rule = Rule::Needs,
     .a = 6092,
     .icon = Icon::StockSection,
     // A product without a status (imported, or from older clients) is on sale, as a new one is.
     .from = "qdhproductinfo WHERE fwhmin<>-1 AND fwhnow<=fwhmin AND (sReserve2 Is Null OR "
             "sReserve2<>'已停销')",
     .order = "fwhnow,iID",
     .line = stockLine,
     .mark = stockOut,
     .unit = " 笔",
     .error = "访问数据现错误-库存下限预警20100612-01！",
     .noRight = "您没有察看产品库存警戒权限"},
    {.group = 3,
     .caption = "受理中的服务单",
     .rule = Rule::Holds,
     .a = 6012,
     .icon = Icon::ServiceSection,
     .from = "tlserforcust WHERE sHabitus<>'已完成' AND ((%1) OR (%2))",
     .order = "dDate DESC,iID DESC",
     .line = serviceLine,
     .more = "浏览更多服务单记录>>>",
     .error = "访问数据现错误-受理中的我的服务单20100621-001！"},
    {.group = 4,
     .caption = "今日所有已联系客户",
     .rule = Rule::Holds,
     .a = 6061,
     .from = "tlcustomercom WHERE dReserve2>=:aDayBeg AND dReserve2<:aDayEnd",
     .order = "dReserve2 DESC,iID DESC",
     .line = teamContactedLine,
     .more = "浏览更多客户记录>>>",
     .error = "访问数据现错误-提取所有已联系客户20100903-01！"},
    {.group = 4,
     .caption = "今日所有的新增客户",
     .rule = Rule::Holds,
     .a = 6061,
     .from = "tlcustomercom WHERE dDate>=:aDayBeg AND dDate<:aDayEnd",
     .order = "dDate DESC,iID DESC",
     .line = companyLineWithSalesman,
     .more = "浏览更多客户记录>>>",
     .error = "访问数据现错误-提取所有新客户20100611-01！"},
    {.group = 4,
     .caption = "今日所有的新经销商",
     .rule = Rule::Holds,
     .a = 6066,
     .from = "tlsalecustom WHERE dDate>=:aDayBeg AND dDate<:aDayEnd",
     .order = "dDate DESC,iID DESC",
     .line = companyLineWithSalesman,
     .more = "浏览更多经销商记录>>>",
     .error = "访问数据现错误-今日新增经销商记录20100611-002！"},
    {.group = 4,
     .caption = "今日所有的商务联系",
     .rule = Rule::Holds,
     .a = 6019,
     .icon = Icon::ContactSection,
     .from = "tlsalebusin WHERE dBegDate>=:aDayBeg AND dBegDate<:aDayEnd",
     .order = "dBegDate DESC,iID DESC",
     .line = teamContactRecordLine,
     .unit = " 项",
     .more = "浏览更多商务联系记录>>>",
     .error = "访问数据现错误-提取商务联系20100610-01！"},
    {.group = 4,
     .caption = "今日所有的业务日志",
     .rule = Rule::Holds,
     .a = 6089,
     .icon = Icon::JournalSection,
     .from = "tlSalejournal WHERE dDate>=:aDayBeg AND dDate<:aDayEnd",
     .order = "dDate DESC,iID DESC",
     .line = teamJournalLine,
     .unit = " 份",
     .error = "访问数据现错误-今日我的业务日志100521-003！",
     .everyRow = true},
    {.group = 5,
     .caption = "过保护期(%1天未联系)",
     .rule = Rule::CustomersEntry,
     .from = "tlcustomercom WHERE DRESERVE2>1 AND DRESERVE2<:aPeriodEnd",
     .order = "DRESERVE2,iID",
     .line = lastContactLine,
     .more = "浏览更多过保护期的>>>",
     .moreData = -3161,
     .error = "访问数据现错误-我的超期未联系客户20110720-001！",
     .period = "protection"},
    {.group = 5,
     .caption = "共享客户池中客户",
     .rule = Rule::CustomersEntry,
     .from = "tlcustomercom WHERE sResponPeople='团队共享'",
     .order = "dDate DESC,iID DESC",
     .line = pooledCompanyLine,
     .more = "浏览更多共享客户>>>",
     .moreData = -3261,
     .error = "访问数据现错误-团队共享客户20110720-001！"},
    {.group = 5,
     .caption = "从未联系过的客户",
     .rule = Rule::CustomersEntry,
     .from = "tlcustomercom WHERE (DRESERVE2 Is Null OR DRESERVE2<=1)",
     .order = "dDate,iID",
     .line = neverContactedLine,
     .more = "浏览更多从未联系的>>>",
     .moreData = -3361,
     .error = "访问数据现错误-我的超期未联系客户20110720-001！"},
    {.group = 5,
     .caption = "未分配业务员客户",
     .rule = Rule::CustomersEntry,
     .from = "tlcustomercom WHERE sResponPeople=''",
     .order = "dDate DESC,iID DESC",
     .line = pooledCompanyLine,
     .more = "浏览更多未分配客户>>>",
     .moreData = -3061,
     .error = "访问数据现错误-团队共享客户20110720-001！"},
};

// ---- The build ----

bool groupShown(const GroupRow& g, const WorkDeskDay& in) {
    switch (g.shown) {
        case GroupShown::Always:
            return true;
        case GroupShown::CustomersEntry:
            return in.customersEntry != 0;
        case GroupShown::HoldsAny:
            for (int code : g.codes)
                if (code != 0 && in.holds(code)) return true;
            return false;
    }
    return false;
}

// The section's code; 0 when it is not shown.
int sectionCode(const SectionRow& s, const WorkDeskDay& in) {
    switch (s.rule) {
        case Rule::Holds:
            return in.holds(s.a) ? s.a : 0;
        case Rule::OwnOrFull:
            return in.holds(s.a) ? s.a : in.holds(s.b) ? s.b : 0;
        case Rule::CustomersEntry:
            return in.customersEntry == 0 ? 0 : s.a != 0 ? s.a : in.customersEntry;
        case Rule::ContactsEntry:
            return in.contactsEntry;
        case Rule::Needs:
            return s.a;
    }
    return 0;
}

class SectionReader {
public:
    SectionReader(const WorkDeskDay& in, TClientQuery& query) : m_in(in), m_query(query) {
        const QDate monthBeg(in.day.year(), in.day.month(), 1);
        const int warning = periodDays(in.warningPeriod, 25);
        const int protection = periodDays(in.protectionPeriod, 30);
        m_warning = QString::number(warning);
        m_protection = QString::number(protection);
        m_values = {
            {QStringLiteral("auser"), in.user},
            {QStringLiteral("asresponpeople"), in.user},
            {QStringLiteral("adaybeg"), in.day},
            {QStringLiteral("adayend"), in.day.addDays(1)},
            {QStringLiteral("mymonthbeg"), in.day.month()},
            {QStringLiteral("amonthbeg"), monthBeg},
            {QStringLiteral("amonthend"), monthBeg.addMonths(1)},
            {QStringLiteral("asince"), in.day.addDays(-20)},
        };
        // A customer last contacted on the period's first day, at any hour, is past it.
        m_warningEnd = in.today.addDays(1 - warning);
        m_protectionEnd = in.today.addDays(1 - protection);
    }

    QString caption(const SectionRow& s) const {
        const QString caption = QString::fromUtf8(s.caption);
        if (!s.period) return caption;
        return caption.arg(qstrcmp(s.period, "warning") == 0 ? m_warning : m_protection);
    }

    // Fills the section's node; false when a statement failed.
    bool read(const SectionRow& s, int code, WorkNode& section) {
        QString from = QString::fromUtf8(s.from);
        if (from.contains(u"%1"))
            from = from.arg(sqlquote::peopleListMatch(QStringLiteral("sEmAgent"), m_in.user),
                            sqlquote::peopleListMatch(QStringLiteral("sSerLM"), m_in.user));
        const QString select = QString::fromUtf8(s.select) + QStringLiteral(" FROM ") + from;
        const QString order = QStringLiteral(" ORDER BY ") + QString::fromUtf8(s.order);
        try {
            qint64 count = 0;
            m_query.Close();
            if (s.everyRow) {
                prepare(QStringLiteral("SELECT ") + select + order, s);
                m_query.Open();
                count = m_query.RecordCount();
            } else {
                prepare(QStringLiteral("SELECT ") + select, s);
                count = m_query.CountRows();
                if (count > 0) {
                    prepare(QStringLiteral("SELECT TOP 3 ") + select + order, s);
                    m_query.Open();
                }
            }
            section.text = caption(s) + FormatNodeCount(count) + QString::fromUtf8(s.unit);
            for (int row = 0; m_query.Active() && !m_query.Eof() && (s.everyRow || row < 3); ++row) {
                section.children.append({.text = s.line(m_query),
                                         .icon = s.mark ? s.mark(m_query, m_in.today) : s.recordIcon,
                                         .data = int(m_query.field(u"iID").asInteger())});
                m_query.Next();
            }
            if (count > 3 && s.more)
                section.children.append({.text = QString::fromUtf8(s.more),
                                         .icon = Icon::MoreLink,
                                         .data = s.moreData != 0 ? s.moreData : -code});
            m_query.Close();
            return true;
        } catch (const WireError&) {
            m_query.Close();
            return false;
        }
    }

private:
    void prepare(const QString& sql, const SectionRow& s) {
        m_query.Close();
        m_query.SQL = sql;
        for (qsizetype i = 0; i < m_query.Params.count(); ++i) {
            ClientParam& p = m_query.Params.item(i);
            const QString key = p.name.toLower();
            if (key == u"aperiodend")
                p = qstrcmp(s.period, "warning") == 0 ? m_warningEnd : m_protectionEnd;
            else
                p = m_values.value(key);
        }
    }

    const WorkDeskDay& m_in;
    TClientQuery& m_query;
    QHash<QString, QVariant> m_values;
    QString m_warning, m_protection;
    QDate m_warningEnd, m_protectionEnd;
};

WorkTree build(std::span<const GroupRow> groups, std::span<const SectionRow> sections, const WorkDeskDay& in,
               TClientQuery& query) {
    WorkTree tree;
    SectionReader reader(in, query);
    // Index of each group row in tree.groups; -1 while not added.
    std::array<int, std::size(MineGroups)> added;
    added.fill(-1);
    for (size_t g = 0; g < groups.size(); ++g) {
        if (!groupShown(groups[g], in)) continue;
        added[g] = int(tree.groups.size());
        tree.groups.append(
            {.text = QString::fromUtf8(groups[g].caption), .icon = Icon::Group, .data = groups[g].data});
        // Sections of this group, and those that fall back to it when their own group is missing.
        for (const SectionRow& s : sections) {
            const bool here = size_t(s.group) == g || (s.fallbackGroup >= 0 && size_t(s.fallbackGroup) == g &&
                                                       !groupShown(groups[size_t(s.group)], in));
            if (!here) continue;
            const int code = sectionCode(s, in);
            if (code == 0) continue;
            QList<WorkNode>& place = tree.groups[added[g]].children;
            if (s.rule == Rule::Needs && !in.holds(code)) {
                place.append({.text = QString::fromUtf8(s.noRight), .icon = Icon::NoRight, .data = -code});
                continue;
            }
            place.append({.text = reader.caption(s), .icon = s.icon, .data = -code});
            if (!reader.read(s, code, place.last())) {
                tree.failure = QString::fromUtf8(s.error);
                return tree;
            }
        }
    }
    for (WorkNode& group : tree.groups) group.expanded = true;
    return tree;
}

}  // namespace

WorkTree buildWorkTree(WorkTreeKind kind, const WorkDeskDay& in, TClientQuery& query) {
    static_assert(std::size(MineGroups) == std::size(TeamGroups));
    return kind == WorkTreeKind::Mine ? build(MineGroups, MineSections, in, query)
                                      : build(TeamGroups, TeamSections, in, query);
}

QString FormatNodeCount(qint64 count) {
    return QString::number(count).rightJustified(3, u' ');
}

QString announcementPrefix(const QString& priority, const QString& importance) {
    const bool urgent = priority == u"紧急";
    if (importance == u"重要")
        return urgent ? QStringLiteral("【紧急重要公告】：") : QStringLiteral("【重要公告】：");
    return urgent ? QStringLiteral("【紧急公告】：") : QString();
}

int periodDays(const QString& stored, int fallback) {
    const QString text = stored.trimmed();
    if (text.isEmpty()) return fallback;
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > 0x7f) return fallback;
    bool ok = false;
    const int days = text.toInt(&ok);
    return ok ? days : fallback;
}

}  // namespace workdesk
