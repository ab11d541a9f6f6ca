#include "userfilter.h"

#include <QStringList>

#include "query/sqlquote.h"

namespace list {

namespace {

using sqlquote::literal;

bool isCompany(int code) {
    return code == 6061 || code == 6066 || code == 6104 || code == 6105 || code == 6106 || code == 7002;
}
bool isSaleDocument(int code) {
    return code == 6017 || code == 6025 || code == 6102 || code == 6103;
}
bool isContactRecord(int code) {
    return code == 6019 || code == 6108;
}
bool isService(int code) {
    return code == 6012 || code == 6109;
}

QString equals(const char* column, const QString& name) {
    return u'(' + QLatin1StringView(column) + u'=' + literal(name) + u')';
}

QString singleName(const QString& n, int code) {
    if (code == 7001 || code == 7015)
        return QStringLiteral(" (") + equals("sWritePeople", n) + QStringLiteral(" OR ") +
               equals("sReserve1", n) + QStringLiteral(" OR ") + equals("sReserve2", n) +
               QStringLiteral(") ");
    if (code == 6067 || code == 6068 || code == 6069) return u' ' + equals("sReserve1", n) + u' ';
    if (code == 6095) return u' ' + equals("sEmName", n) + u' ';
    if (code == 6026) return u' ' + equals("sReserve3", n) + u' ';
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
        case 6017:
        case 6103:
            return QStringLiteral("的报价单");
        case 6019:
        case 6108:
            return QStringLiteral("的联系记录");
        case 6025:
        case 6102:
            return QStringLiteral("的销售单");
        case 6061:
        case 6104:
            return QStringLiteral("的客户单位");
        case 6066:
        case 6105:
            return QStringLiteral("的经销商");
        case 6106:
        case 7002:
            return QStringLiteral("的供应商");
        default:
            return QStringLiteral("的") + moduleCaption;
    }
}

}  // namespace list
