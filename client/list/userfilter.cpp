#include "userfilter.h"
#include "registry/modulecodes.h"

#include <QStringList>

#include "query/sqlquote.h"

namespace list {

namespace {

using sqlquote::literal;

bool isCompany(int code) {
    return code == modulecode::Customer || code == modulecode::Dealer || code == modulecode::MyCustomer ||
           code == modulecode::MyDealer || code == modulecode::MySupplier || code == modulecode::Supplier;
}
bool isSaleDocument(int code) {
    return code == modulecode::Quote || code == modulecode::SaleBill || code == modulecode::MySaleBill ||
           code == modulecode::MyQuote;
}
bool isContactRecord(int code) {
    return code == modulecode::ContactRecord || code == modulecode::MyContactRecord;
}
bool isService(int code) {
    return code == modulecode::ServiceOrder || code == modulecode::MyServiceOrder;
}

QString equals(const char* column, const QString& name) {
    return u'(' + QLatin1StringView(column) + u'=' + literal(name) + u')';
}

QString singleName(const QString& n, int code) {
    if (code == modulecode::SalesContract || code == modulecode::PurchaseContract)
        return QStringLiteral(" (") + equals("sWritePeople", n) + QStringLiteral(" OR ") +
               equals("sReserve1", n) + QStringLiteral(" OR ") + equals("sReserve2", n) +
               QStringLiteral(") ");
    if (code == modulecode::CustomerContact || code == modulecode::DealerContact ||
        code == modulecode::SupplierContact)
        return u' ' + equals("sReserve1", n) + u' ';
    if (code == modulecode::StaffExtra) return u' ' + equals("sEmName", n) + u' ';
    if (code == modulecode::SaleBillLine) return u' ' + equals("sReserve3", n) + u' ';
    if (isContactRecord(code)) return u' ' + equals("performer", n) + u' ';
    if (isSaleDocument(code)) return u' ' + equals("sEmSale", n) + u' ';
    if (isCompany(code))
        return QStringLiteral(" (") + sqlquote::peopleListMatch(QStringLiteral("sResponPeople"), n) +
               QStringLiteral(" OR ") + sqlquote::peopleListMatch(QStringLiteral("sWritePeople"), n) +
               QStringLiteral(") ");
    if (isService(code))
        return QStringLiteral(" (") + equals("sEmAgent", n) + QStringLiteral(" OR ") + equals("sSerLM", n) +
               QStringLiteral(") ");
    return QString();
}

// One name's part of the several-name condition, without its leading " OR".
QString severalPart(const QString& n, int code) {
    if (isCompany(code)) return u' ' + equals("sResponPeople", n) + u' ';
    if (isSaleDocument(code)) return u' ' + equals("sEmSale", n) + u' ';
    if (isContactRecord(code)) return u' ' + equals("performer", n) + u' ';
    if (isService(code))
        return u' ' + equals("sEmAgent", n) + QStringLiteral(" OR ") + equals("sSerLM", n) + u' ';
    // No rule of its own: each name's single-name condition, bracketed so the OR cannot bind into
    // it. A module without a people column restricts nothing.
    const QString single = singleName(n, code);
    return single.isEmpty() ? QString() : QStringLiteral(" (") + single + QStringLiteral(") ");
}

}  // namespace

QString BuildUserFilter(const QString& names, int moduleCode) {
    if (!names.contains(u',')) return singleName(names, moduleCode);
    QString joined;
    for (const QString& n : names.split(u',')) {
        const QString part = severalPart(n, moduleCode);
        if (part.isEmpty()) continue;
        joined += joined.isEmpty() ? part : QStringLiteral(" OR") + part;
    }
    if (joined.isEmpty()) return QString();
    if (isService(moduleCode)) joined = QStringLiteral(" (") + joined + QStringLiteral(") ");
    return QStringLiteral(" (") + joined + QStringLiteral(") ");
}

QString userFilterSubject(int moduleCode, const QString& moduleCaption) {
    switch (moduleCode) {
        case modulecode::Quote:
        case modulecode::MyQuote:
            return QStringLiteral("的报价单");
        case modulecode::ContactRecord:
        case modulecode::MyContactRecord:
            return QStringLiteral("的联系记录");
        case modulecode::SaleBill:
        case modulecode::MySaleBill:
            return QStringLiteral("的销售单");
        case modulecode::Customer:
        case modulecode::MyCustomer:
            return QStringLiteral("的客户单位");
        case modulecode::Dealer:
        case modulecode::MyDealer:
            return QStringLiteral("的经销商");
        case modulecode::MySupplier:
        case modulecode::Supplier:
            return QStringLiteral("的供应商");
        default:
            return QStringLiteral("的") + moduleCaption;
    }
}

}  // namespace list
