#include <algorithm>

#include "dm/texthelpers.h"
#include "listrelated.h"
#include "query/sqlquote.h"
#include "registry/modulecodes.h"

namespace list::related {

namespace {

QString n(qint64 value) {
    return QString::number(value);
}

// A date the tables keep for "no date" (day 0 or 1), or none at all.
bool noDate(const QDateTime& at) {
    return !at.isValid() || at.date() <= QDate(1899, 12, 31);
}

}  // namespace

QString formatCondition(const QString& text, const QString& search) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'%' && i + 1 < text.size()) {
            const QChar next = text.at(i + 1);
            if (next == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            if (next == u's') {
                out += search;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString tabBuildStatement(int module, int extraMol, int groupNo) {
    const QString select = QStringLiteral(
        "SELECT DISTINCT a.*,b.sTableNameAli,b.sTableName,b.sIDName,b.sOwnerSortNo FROM TllTableReTable as "
        "a,TllMyTable_f as b");
    if (extraMol == 1)
        return select + QStringLiteral(" WHERE (a.iPKSerNo=") + n(module) + u')' +
               QStringLiteral(" AND (b.ishow=1)") +
               QStringLiteral(" AND (a.iFKSerNo=b.iSerNo) ORDER BY b.sOwnerSortNo");
    return select + QStringLiteral(",tllSysUserLicense as c WHERE (a.iPKSerNo=") + n(module) + u')' +
           QStringLiteral(" AND (c.iSerNo=a.iFKSerNo) AND (c.iUserGroupNo=") + n(groupNo) + u')' +
           QStringLiteral(" AND (b.ishow=1)") +
           QStringLiteral(" AND (a.iFKSerNo=b.iSerNo) ORDER BY b.sOwnerSortNo");
}

bool listsTransfersBothWays(int dataVersion, int relatedCode, int moduleCode) {
    return dataVersion > 1003 && relatedCode == modulecode::Transfer && moduleCode == modulecode::Account;
}

QString relatedStatement(const QString& t, int base, qint64 id, const QString& condition,
                         const QString& search, bool transfers) {
    const QString extra =
        transfers ? QString(QStringLiteral(" OR ") + t + QStringLiteral(".iFKE") + n(base) + u'=' + n(id))
                  : QString();
    const QString where =
        condition.trimmed().isEmpty() ? QString() : QString(QStringLiteral(" AND ") + condition);
    const QString statement = QStringLiteral("SELECT ") + t + QStringLiteral(".* FROM ") + t +
                              QStringLiteral(" WHERE") + QStringLiteral(" (") + t + QStringLiteral(".iFK") +
                              n(base) + u'=' + n(id) + extra + u')' + where +
                              QStringLiteral(" ORDER BY dDATE DESC");
    return formatCondition(statement, search);
}

QString productLinesStatement(int b, int a, qint64 id) {
    const char* start = nullptr;
    if (b == modulecode::Customer && a == modulecode::SaleBill)
        start = "SELECT a.* FROM tlsaleprolit as a,tlsalebill as b  WHERE (a.iFK6025=b.iID) AND (b.iFK6061=";
    else if (b == modulecode::Customer && a == modulecode::Quote)
        start =
            "SELECT a.* FROM tlsalchprolit as a,tlsalechance as b  WHERE (a.iFK6017=b.iID) AND (b.iFK6061=";
    else if (b == modulecode::Customer && a == modulecode::SalesContract)
        start =
            "SELECT a.* FROM tjConProLit as a,tjConBaseInfo as b  WHERE (a.iFK7001=b.iID) AND (b.iFK6061=";
    else if (b == modulecode::Supplier && a == modulecode::StockIn)
        start =
            "SELECT a.* FROM tjInpoProLit as a,tlInpoProMang as b  WHERE (a.iFK6071=b.iID) AND (b.iFK7002=";
    else if (b == modulecode::SaleBill && a == modulecode::StockOut)
        start =
            "SELECT a.* FROM tjExpoProLit as a,tlExpoProMang as b  WHERE (a.iFK6072=b.iID) AND (b.iFK6025=";
    if (!start) return QString();
    return QString::fromLatin1(start) + n(id) + QStringLiteral(")") +
           QStringLiteral(" ORDER BY a.dDate DESC");
}

int lineModuleOf(int a) {
    switch (a) {
        case modulecode::Quote:
            return modulecode::QuoteLine;
        case modulecode::SaleBill:
            return modulecode::SaleBillLine;
        case modulecode::StockIn:
            return modulecode::StockInLine;
        case modulecode::StockOut:
            return modulecode::StockOutLine;
        case modulecode::SalesContract:
            return modulecode::SalesContractLine;
        default:
            return a;
    }
}

QString productMovesStatement(int a, const QString& productNo, const QString& warehouse, bool allWarehouses,
                              const QString& ownUser) {
    const QString no = sqlquote::literal(productNo);
    const QString house = allWarehouses ? QString()
                                        : QString(QStringLiteral(" AND (a.swarehouse=") +
                                                  sqlquote::literal(warehouse) + QStringLiteral(") "));
    const QString order = QStringLiteral(" ORDER BY a.dDate DESC");
    const auto lines = [&](const char* table) -> QString {
        return QStringLiteral("SELECT a.* FROM ") + QString::fromLatin1(table) +
               QStringLiteral(" as a  WHERE (a.sNo=") + no + QStringLiteral(") ") + house;
    };
    switch (a) {
        case modulecode::QuoteLine:
            return lines("tlsalchprolit") + order;
        case modulecode::SaleBillLine: {
            const QString own =
                ownUser.isEmpty()
                    ? QString()
                    : QString(QStringLiteral(" AND (sReserve3=") + sqlquote::literal(ownUser) + u')');
            return lines("tlsaleprolit") + own + order;
        }
        case modulecode::StockOutLine:
            return lines("tjExpoProLit") + order;
        case modulecode::StockInLine:
            return lines("tjInpoProLit") + order;
        case modulecode::PriceChange:
            return QStringLiteral("SELECT a.* FROM tlchangpric as a  WHERE (a.sNoPro=") + no +
                   QStringLiteral(") ") + order;
        default:
            return QString();
    }
}

int tabKind(int b, int a) {
    int kind = 0;
    if ((b == modulecode::Customer &&
         in({modulecode::SaleBill, modulecode::Quote, modulecode::SalesContract}, a)) ||
        (b == modulecode::SaleBill && a == modulecode::StockOut) ||
        (b == modulecode::Supplier && a == modulecode::StockIn))
        kind = 1;
    if (b == modulecode::Stock) kind = 2;
    if (in({modulecode::ContactRecord, modulecode::CustomerContact, modulecode::DealerContact,
            modulecode::SupplierContact},
           a))
        kind = 3;
    return kind;
}

QString newButtonCaption(int a) {
    switch (a) {
        case modulecode::ServiceOrder:
            return u8("添加服务");
        case modulecode::Quote:
            return u8("添加报价");
        case modulecode::ContactRecord:
            return u8("添加联系");
        case modulecode::SaleBill:
            return u8("销售开单");
        case modulecode::Customer:
            return u8("添加客户");
        case modulecode::CustomerContact:
        case modulecode::DealerContact:
        case modulecode::SupplierContact:
            return u8("添联系人");
        case modulecode::StockIn:
            return u8("添加入库");
        case modulecode::StockOut:
            return u8("添加出库");
        case modulecode::Invoice:
            return u8("添加开票");
        case modulecode::SaleReceipt:
            return u8("添加收款");
        case modulecode::SalesContract:
        case modulecode::PurchaseContract:
            return u8("添加合同");
        default:
            return u8("添加相关记录");
    }
}

QString fixedTabCaption(int a) {
    switch (a) {
        case modulecode::ServiceOrder:
            return u8("服务");
        case modulecode::Quote:
            return u8("报价单");
        case modulecode::ContactRecord:
            return u8("联系记录");
        case modulecode::SaleBill:
            return u8("销售单");
        case modulecode::ServiceRevisit:
            return u8("服务回访");
        case modulecode::Customer:
            return u8("客户单位");
        case modulecode::CustomerContact:
        case modulecode::DealerContact:
        case modulecode::SupplierContact:
            return u8("联系人");
        case modulecode::Invoice:
            return u8("开票");
        case modulecode::SaleReceipt:
            return u8("收款");
        case modulecode::SalesContract:
            return u8("销售合同");
        case modulecode::PurchaseContract:
            return u8("采购合同");
        default:
            return QString();
    }
}

QString ownViewModules(int code) {
    switch (code) {
        case modulecode::MyQuote:
            return QStringLiteral(" (b.iSerNo=6018)  OR (b.iSerNo=6019)  OR (b.iSerNo=6025) ");
        case modulecode::MyCustomer:
            return QStringLiteral(
                " (b.iSerNo=6019)  OR (b.iSerNo=6067)  OR (b.iSerNo=6017)  OR (b.iSerNo=6025)  OR "
                "(b.iSerNo=6012) ");
        case modulecode::MyDealer:
            return QStringLiteral(
                " (b.iSerNo=6019)  OR (b.iSerNo=6068)  OR (b.iSerNo=6017)  OR (b.iSerNo=6025)  OR "
                "(b.iSerNo=6012) ");
        case modulecode::MySupplier:
            return QStringLiteral(" (b.iSerNo=6069)  OR (b.iSerNo=6071)  OR (b.iSerNo=6019) ");
        case modulecode::MyServiceOrder:
            return QStringLiteral(" (b.iSerNo=6056)");
        default:
            return QString();
    }
}

int ownViewCode(int a) {
    switch (a) {
        case modulecode::ServiceOrder:
            return modulecode::MyServiceOrder;
        case modulecode::Quote:
            return modulecode::MyQuote;
        case modulecode::ContactRecord:
            return modulecode::MyContactRecord;
        case modulecode::SaleBill:
            return modulecode::MySaleBill;
        default:
            return a;
    }
}

bool offersCards(int a) {
    return in({modulecode::ContactRecord, modulecode::CustomerContact, modulecode::DealerContact,
               modulecode::SupplierContact, modulecode::MyContactRecord},
              a);
}

QString cardDayText(const QDateTime& begin, const QDate& today) {
    // No stored date counts from day 0, as the tables keep it.
    const QDate day = begin.isValid() ? begin.date() : QDate(1899, 12, 30);
    const qint64 days = today.daysTo(day);
    if (days == 0) return u8("今天");
    if (days < 0) return n(-days) + u8("天前");
    return n(days) + u8("天后");
}

QString contactRecordCardText(const ContactRecordCard& c, const QDate& today) {
    const QString date = noDate(c.begin) ? QString() : c.begin.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    return cardDayText(c.begin, today) + u8("：") + c.name + QStringLiteral("\r\n") + date + u' ' + c.type +
           QStringLiteral(" [") + c.habitus + u']' + QStringLiteral("\r\n") + u8("  单位：") + c.company +
           u8(" 联系人：") + c.contact + QStringLiteral("\r\n") + c.memo;
}

QString contactCardText(const ContactCard& c) {
    const QString sex = c.sex.isEmpty() ? QString() : QString(QStringLiteral(" (") + c.sex + u')');
    const QString date = noDate(c.date) ? QString() : c.date.toString(QStringLiteral("yyyy-MM-dd"));
    const QString mobile = c.mobile.isEmpty() ? QString(11, u' ') : c.mobile;
    return u8("姓名：") + c.name + sex + QStringLiteral("\r\n") + c.dept + u' ' + c.duty + u' ' + date +
           QStringLiteral("\r\n") + u8("  手机：") + mobile + u8("    邮件：") + c.mail +
           QStringLiteral("\r\n") + c.memo;
}

}  // namespace list::related
