#include "listprintlines.h"
#include "dm/texthelpers.h"

#include "query/sqlquote.h"

namespace listprint {

namespace {

QString indent() {
    return QString(EnvelopeIndent, u' ');
}

QStringList closing() {
    return {QString(), QStringLiteral("------"), QString()};
}

}  // namespace

QString exportProposal(const QString& moduleCaption, const QString& nodeText) {
    return nodeText.isEmpty() ? moduleCaption + u8("未命名") : nodeText;
}

bool selects(const QString& selectList, const QString& column) {
    const QStringList names = selectList.toUpper().split(u',');
    for (const QString& name : names) {
        const QString n = name.trimmed();
        if (n == u"*" || n == column.toUpper()) return true;
    }
    return false;
}

QString cityLine(bool hasCity, bool hasProvince, const QString& city, const QString& province) {
    if (!hasCity) return QString();
    if (hasProvince && province == city) return u8("省市：") + province;
    return u8("城市：") + city;
}

QStringList companyEnvelope(const QString& selectList, const CompanyAddress& company) {
    const QString i = indent();
    QStringList lines;
    lines << (selects(selectList, QStringLiteral("SPOSTCODE")) ? i + u8("邮编：") + company.postCode : i);
    lines << i + cityLine(selects(selectList, QStringLiteral("SCITY")),
                          selects(selectList, QStringLiteral("SPROVINCE")), company.city, company.province);
    lines << i + u8("地址：") +
                 (selects(selectList, QStringLiteral("SADDRESS")) ? company.address : QString());
    lines << i + u8("单位：") + company.name;
    lines << (selects(selectList, QStringLiteral("SMAINLM")) ? i + u8("收信人：") + company.mainContact : i);
    return lines + closing();
}

QStringList saleBillEnvelopeHead(const QDate& begin, const QDate& end) {
    const QString format = QStringLiteral("yyyy-MM-dd");
    return {indent() + u8("日期从 ") + begin.toString(format) + u8(" 至 ") + end.toString(format),
            QString(47, u'-'), QString()};
}

QStringList saleBillEnvelope(const SaleBillAddress& bill, const QString& extra) {
    const QString i = indent();
    QStringList lines{i + u8("邮编：") + bill.postCode};
    if (!bill.city.trimmed().isEmpty() || !bill.province.trimmed().isEmpty())
        lines << i + cityLine(true, true, bill.city, bill.province);
    lines << i + u8("地址：") + bill.address << i + u8("单位：") + bill.customer
          << i + u8("收信人：") + bill.contact << i + u8("数量：") + QString::number(qRound64(bill.count));
    if (!extra.trimmed().isEmpty()) lines << i + extra;
    return lines + closing();
}

QString saleBillEnvelopeStatement(bool ownView, const QString& userName, const QString& grantedSortNo) {
    QString granted, owner;
    if (!grantedSortNo.trimmed().isEmpty())
        granted = QStringLiteral(" AND ") + sqlquote::likeTerm(QStringLiteral("a.sSortNo"), QString(),
                                                               grantedSortNo, QStringLiteral("%"));
    if (ownView)
        owner = QStringLiteral(" AND (a.sEmSale=") + sqlquote::literal(userName) + QStringLiteral(") ");
    return QStringLiteral(
               "SELECT a.fprocount, a.sCustom,a.sInProAdd,a.sCusLM  ,b.sPostcode,b.sProvince,b.sCity  "
               "FROM tlsalebill as a,tlcustomercom as b WHERE  (a.dDate>=:aBegin) AND (a.dDate<:aEnd) "
               "AND a.iFK6061=b.iID ") +
           granted + owner + QStringLiteral(" ORDER BY b.SPROVINCE,b.SCITY ");
}

QString joinMailAddresses(const QStringList& addresses) {
    QStringList kept;
    for (const QString& a : addresses)
        if (!a.trimmed().isEmpty()) kept << a.trimmed();
    return kept.join(u',');
}

}  // namespace listprint
