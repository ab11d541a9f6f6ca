#include "dashboardviews.h"

#include "billconditions.h"
#include "query/sqlquote.h"

namespace dashboard {

namespace {

const RelatedList PaymentsOfVoucher{
    6031,
    "",
    "状态,摘要,收支方式,收到金额,支出金额,对方单位,本单位账户,本单位账号,日期",
    "shabitus,sName,smode,finmoney,fexmoney,sCompay,sBnkName,sBnkNo,dDate",
    "78,95,78,88,88,168,168,140,88",
    "新增付款"};

RelatedList SettlementsOf(int code) {
    return {code,
            "",
            "状态,结算主题,收到金额,支出金额,收款单位,付款单位,结算日期,合同号",
            "shabitus,sName,fGetMoney,fPayMoney,sGetMonCo,sPaycompany,dPayDate,sSortinfo",
            "78,95,88,88,168,168,88,140",
            "新增结算"};
}

const QList<View>& views() {
    static const QList<View> all{
        {Receivables,
         "销售应收与开票",
         6025,
         "sNo,sCustom,dGetmonylim,fRealTotalMoney,fgetmoney,fungetmoney,fwritinvo,(fRealTotalMoney-fwritinvo)"
         " as "
         "fmyunfwritinvo,sAlInvo,sTypeinvo,sAlProd,sEmSale,sHabitus,sSaleCompany,sReserve2,sSortName",
         "销售单号,购货单位,收款期限,应收总额,已收总额,未收余额,已开票额,未开票额,可否开票,发票类型,可否发货,"
         "业务员,销售状态,销售单位,内部财务说明,销售单分类",
         "125,200,101,90,90,90,90,90,90,78,90,68,66,200,200,72",
         "收款期限",
         "应收总额,已收总额,未收余额,已开票额,未开票额",
         {{6079, "销售收款", "收款编号,收款日期,收款金额,方式,状态,凭证号,收款账户,收款人",
           "sNo,dDate,fmoney,sType,sHabitus,sNovouPay,sBnKName,sEmAgent", "140,98,70,68,61,104,198,83",
           "新增收款"},
          {6073, "销售开票", "开票编号,开票日期,开票金额,发票发出,发票号码,发票类型,状态,开票人,收款人",
           "sNo,dDate,fmoneycou,sSended,sInvoNo,sTypeinvo,sHabitus,sEmwrinvo,sEmGetMoney",
           "140,98,70,75,151,82,64,72,72", "新增开票"}}},
        {ToShip,
         "销售应发货",
         6025,
         "sAlProd,sNo,sCustom,dInPro,fprocount,fExpoprocou,sHabitus,sEmSale,sSaleCompany,sReserve1,sSortName",
         "发货,销售单号,购货单位,交货期限,产品总数,已出库数,销售状态,业务员,销售单位,内部发货说明,销售单分类",
         "86,140,218,104,72,72,72,78,200,200,72",
         "交货期限",
         "产品总数,已出库数",
         {{6072, "", "出库单号,出货日期,出库数量,状态,收货单位,运输方式,经办人",
           "sNo,dDate,fprocount,shabitus,sInProCom,sTransMode,sEmAgent", "140,97,69,52,176,144,78",
           "出库开单"}}},
        {StockWarning,
         "产品库存警戒",
         7003,
         "",
         "",
         "130,78,68,170,120,120,120,78,78,78,58,68",
         "产品名称",
         "",
         {}},
        {SalesContracts,
         "销售合同应结算",
         7001,
         "shabitus,sNo,sName,sSortName,sConCompany,dpaymonylim,fMoney,fMoney,fMoney,dBeginDate,dEndDate,"
         "sServiceCompany,sReserve1",
         "状态,合同编号,合同名称,合同类别,甲方(需方),付款期限,合同金额,已收金额,未收金额,开始日期,截止日期,"
         "乙方(供方),业务员",
         "60,140,100,88,168,88,78,78,88,88,88,200,78",
         "付款期限",
         "合同金额,已收金额,未收金额",
         {SettlementsOf(7005)}},
        {PurchaseContracts,
         "采购合同应结算",
         7015,
         "shabitus,sNo,sName,sSortName,sServiceCompany,dpaymonylim,fMoney,fMoney,fMoney,dBeginDate,dEndDate,"
         "sConCompany,sReserve1",
         "状态,合同编号,合同名称,合同类别,乙方(供方),付款期限,合同金额,已付金额,未付金额,开始日期,截止日期,"
         "甲方(需方),业务员",
         "60,140,100,88,168,88,78,78,88,88,88,200,78",
         "付款期限",
         "合同金额,已付金额,未付金额",
         {SettlementsOf(7017)}},
        {StockInToPay,
         "入库应支付",
         6071,
         "sAlPay,shabitus,sNo,sInProCom,fprocount,fMoney,fMoney,fMoney,dmonylim,dInPro,dDate,sTransMode,"
         "fTransmon,"
         "sPay,sExpoProCom",
         "付款状态,入库状态,入库单编号,供货单位,产品总数,产品总额,已付金额,未付金额,付款期限,交货期限,"
         "入库日期,"
         "运输方式,运费,运费支付,购买单位",
         "88,68,140,168,78,78,78,88,88,88,98,68,68,78,140",
         "供货单位",
         "产品总数,产品总额,已付金额,未付金额",
         {PaymentsOfVoucher}},
        {Prepayments,
         "预存货款透支警戒",
         6028,
         "shabitus,sType,sName,fremain,fcremoney,fcremoney,fcremoney,fcremoney,dregdate",
         "状态,账户类型,预存货款账户名(业务单位),账户余额,授信额度,可用支付额,当前销售应收,需向对方追款,"
         "开户日期",
         "78,120,178,78,78,88,96,96,88",
         "预存货款账户名(业务单位)",
         "账户余额,授信额度,可用支付额,当前销售应收,需向对方追款",
         {[] {
             RelatedList r = PaymentsOfVoucher;
             r.newCaption = "新增充值";
             return r;
         }()}},
    };
    return all;
}

struct WarningColumns {
    const char* condition;
    const char* captions;  // columns 8 to 10
    const char* fields;
};

constexpr WarningColumns Warnings[] = {
    {" (fwhmin<>-1 AND fwhnow<=fwhmin) AND ", "当前库存,库存下限,需要补货", "fwhnow,fwhmin,fwhmin"},
    {" (fwhmax<>-1 AND fwhnow>=fwhmax) AND ", "当前库存,库存上限,仓库超量", "fwhnow,fwhmax,fwhmax"},
    {" (fwhmax<>-1 AND fwhnow<fwhmax) AND ", "当前库存,库存上限,仓库空余", "fwhnow,fwhmax,fwhmax"},
};

const WarningColumns& warning(int mode) {
    return Warnings[qBound(0, mode, 2)];
}

}  // namespace

QStringList warningModeNames() {
    return {QStringLiteral("库存下限差量预警"), QStringLiteral("库存上限超量预警"),
            QStringLiteral("库存上限空余容量")};
}

const View* view(int listCode) {
    for (const View& v : views())
        if (v.listCode == listCode) return &v;
    return nullptr;
}

const QList<int>& listCodes() {
    static const QList<int> codes{Receivables,       ToShip,       StockWarning, SalesContracts,
                                  PurchaseContracts, StockInToPay, Prepayments};
    return codes;
}

QString mainCondition(int listCode, int warningMode) {
    switch (listCode) {
        case Receivables:
            return QStringLiteral(" (shabitus='进行中') AND (") + billconditions::notFullyInvoiced() +
                   QStringLiteral(" OR ") + billconditions::receivable() +
                   QStringLiteral(") AND ((sAlInvo='不可开票' AND ") + billconditions::receivable() +
                   QStringLiteral(") OR (sAlInvo='同意开票')) AND ");
        case ToShip:
            return QStringLiteral(" (") + billconditions::toShip() +
                   QStringLiteral(") AND (shabitus='进行中') AND (sAlProd='同意发货') AND ");
        case StockWarning:
            return QString::fromUtf8(warning(warningMode).condition);
        case SalesContracts:
        case PurchaseContracts:
            return QStringLiteral(" (shabitus='进行中') AND");
        case StockInToPay:
            return QStringLiteral(" (sAlPay<>'付款完成') AND ");
        case Prepayments:
            return QStringLiteral(" (sType='业务单位预存货款') AND (fremain<=0) AND ");
        default:
            return QString();
    }
}

QString mainFields(int listCode, int warningMode) {
    if (listCode == StockWarning)
        return QStringLiteral("sNo,sReserve1,sReserve2,sName,specif,smodel,sSortName,") +
               QLatin1String(warning(warningMode).fields) + QStringLiteral(",sunit,fReserve1");
    const View* v = view(listCode);
    return v ? QString::fromUtf8(v->fields) : QString();
}

QString mainCaptions(int listCode, int warningMode) {
    if (listCode == StockWarning)
        return QStringLiteral("产品编号,产品分类,销售状态,产品名称,规格,型号,所属仓库,") +
               QString::fromUtf8(warning(warningMode).captions) + QStringLiteral(",单位,成本单价");
    const View* v = view(listCode);
    return v ? QString::fromUtf8(v->captions) : QString();
}

QString mainOrder(int listCode) {
    return listCode == Prepayments ? QStringLiteral(" ORDER BY fremain")
                                   : QStringLiteral(" ORDER BY DDATE DESC");
}

QStringList entries(const QString& commaList) {
    QStringList out;
    if (commaList.trimmed().isEmpty()) return out;
    for (const QString& e : commaList.split(u',')) out << e.trimmed();
    return out;
}

QString columnName(const QString& entry) {
    const qsizetype as = entry.lastIndexOf(QStringLiteral(" as "), -1, Qt::CaseInsensitive);
    return as < 0 ? entry.trimmed() : entry.mid(as + 4).trimmed();
}

ListSorting::SortKind sortKind(const QString& entry) {
    const QString name = columnName(entry);
    const QChar first = name.isEmpty() ? QChar() : name.at(0).toLower();
    if (first == u'f') return ListSorting::SortKind::Number;
    if (first == u'd') return ListSorting::SortKind::Date;
    return ListSorting::SortKind::Text;
}

bool hasRelated(int listCode, int dataVersion) {
    if (listCode == StockWarning) return false;
    if (listCode == StockInToPay || listCode == Prepayments) return dataVersion >= PaymentsFromVersion;
    return view(listCode) != nullptr;
}

QString extraColumns(int moduleCode, int dataVersion) {
    return moduleCode == 6028 && dataVersion > PartnersAfterVersion ? QStringLiteral(",iFK6061,iFK6066")
                                                                    : QString();
}

QString categoryFilter(const QString& prefix) {
    if (prefix.trimmed().isEmpty()) return QString();
    return QStringLiteral(" AND ") +
           sqlquote::likeTerm(QStringLiteral("sSortNo"), QString(), prefix, QStringLiteral("%"));
}

QString allStatement(const QString& table, const QString& fields, const QString& condition,
                     const QString& categoryPrefix, const QString& order, const QString& extra) {
    return QStringLiteral("SELECT iID,") + fields + extra + QStringLiteral(" FROM ") + table +
           QStringLiteral(" WHERE ") + condition + QStringLiteral(" sSortNo LIKE '00%'") +
           categoryFilter(categoryPrefix) + order;
}

QString searchStatement(const QString& table, const QString& fields, const QString& condition,
                        const QString& categoryPrefix, const QString& order, const QString& extra,
                        const QString& text) {
    const QString any = QStringLiteral("%");
    QStringList terms;
    for (const QString& entry : entries(fields)) {
        // A computed entry has no column to search; a date column holds day numbers.
        if (columnName(entry) != entry || sortKind(entry) == ListSorting::SortKind::Date) continue;
        const QString term = sqlquote::likeTerm(entry, any, text, any);
        if (!terms.contains(term)) terms << term;
    }
    QString chain = u'(' + terms.join(QStringLiteral(" OR ")) + u')';
    if (terms.isEmpty()) chain = QStringLiteral("(1=0)");
    return QStringLiteral("SELECT iID,") + fields + extra + QStringLiteral(" FROM ") + table +
           QStringLiteral(" WHERE ") + condition + QStringLiteral(" (") + chain + QStringLiteral(" OR ") +
           sqlquote::likeTerm(QStringLiteral("sNo"), QString(), text, any) + u')' +
           categoryFilter(categoryPrefix) + order;
}

QString relatedStatement(const QString& table, const QString& fields, int upperCode, qint64 upperId) {
    return QStringLiteral("SELECT iID,") + fields + QStringLiteral(" FROM ") + table +
           QStringLiteral(" WHERE iFK") + QString::number(upperCode) + u'=' + QString::number(upperId);
}

}  // namespace dashboard
