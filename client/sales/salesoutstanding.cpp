#include "salesoutstanding.h"

#include <QStringList>

#include "dm/userlists.h"
#include "query/numbers.h"
#include "query/tclientquery.h"

namespace {

const QString OutstandingBillSums = QStringLiteral(
    "SUM(fRealTotalMoney) as amysumze ,SUM(fgetmoney) as amysumhk ,SUM(fungetmoney) as amysumws "
    ",SUM(fwritinvo) as amysumykp ,SUM(fRealTotalMoney-fwritinvo) as amysumwkp ");

// The bills a type takes, for statements over tlsalebill; empty for every bill.
QString outstandingBillCondition(OutstandingType type) {
    switch (type) {
        case OutstandingType::InProgress:
            return QStringLiteral(" (sHabitus='进行中')");
        case OutstandingType::InPeriod:
            return QStringLiteral(" (dDate>=:adBegin)  AND (dDate<:adEnd)");
        case OutstandingType::Receipts:
        case OutstandingType::All:
            break;
    }
    return QString();
}

void bindOutstandingPeriod(TClientQuery& q, const OutstandingScope& scope) {
    q.param(u"adBegin") = scope.period.begin;
    q.param(u"adEnd") = scope.period.after();
}

// The salesperson restriction, with its names bound one per parameter.
QString outstandingRestriction(const OutstandingRestriction& r, QStringList& names) {
    switch (r.kind) {
        case OutstandingRestriction::Kind::Everyone:
            return QString();
        case OutstandingRestriction::Kind::User:
            names = {r.names};
            return QStringLiteral(" AND (b.sEmSale=:aName0) ");
        case OutstandingRestriction::Kind::Group:
            return UserLists::supervisorFilter(QStringLiteral("b.sEmSale"), r.names.trimmed(), names);
    }
    return QString();
}

void bindOutstandingNames(TClientQuery& q, const QStringList& names) {
    for (qsizetype i = 0; i < names.size(); ++i) q.param(QStringLiteral("aName%1").arg(i)) = names[i];
}

QList<OutstandingRow> readOutstandingRows(TClientQuery& q, bool receipts, bool counted) {
    q.Open();
    QList<OutstandingRow> rows;
    for (; !q.Eof(); q.Next()) {
        OutstandingRow row;
        row.name = q.field(u"myywy").asString();
        if (counted) row.count = q.field(u"myrec").asInteger();
        row.total = salesanalysis::cents(q.field(u"amysumze").asFloat());
        if (!receipts) {
            row.collected = salesanalysis::cents(q.field(u"amysumhk").asFloat());
            row.outstanding = salesanalysis::cents(q.field(u"amysumws").asFloat());
            row.invoiced = salesanalysis::cents(q.field(u"amysumykp").asFloat());
            row.notInvoiced = salesanalysis::cents(q.field(u"amysumwkp").asFloat());
        }
        rows << row;
    }
    q.Close();
    return rows;
}

QHash<QString, double> readInvoiceableSums(TClientQuery& q) {
    q.Open();
    QHash<QString, double> sums;
    for (; !q.Eof(); q.Next())
        sums[SalesOutstanding::nameKey(q.field(u"myname").asString())] += q.field(u"myywkpe").asFloat();
    q.Close();
    for (double& sum : sums) sum = salesanalysis::cents(sum);
    return sums;
}

const QString InvoiceableSumFrom = QStringLiteral(
    " ,SUM(fRealTotalMoney-fwritinvo) as myywkpe FROM tlsalebill as b  WHERE (sAlInvo='同意开票')  "
    "AND (fRealTotalMoney>=fwritinvo) ");

QString invoiceableBillCondition(OutstandingType type) {
    const QString condition = outstandingBillCondition(type);
    return condition.isEmpty() ? QString() : QStringLiteral(" AND ") + condition;
}

}  // namespace

QString SalesOutstanding::nameKey(const QString& name) {
    QString key = name;
    for (QChar& c : key)
        if (c.unicode() < 128) c = c.toLower();
    return key;
}

QList<OutstandingRow> SalesOutstanding::salespersonTotals(const OutstandingScope& scope) const {
    TClientQuery q(m_pool);
    QStringList names;
    const QString restriction = outstandingRestriction(scope.restriction, names);
    if (scope.type == OutstandingType::Receipts) {
        q.SQL =
            QStringLiteral(
                "SELECT b.sEmsale as myywy ,SUM(a.fmoney) as amysumze  FROM tlsalgmoney as a,tlsalebill as b "
                "WHERE  (a.dDate>=:adBegin)  AND (a.dDate<:adEnd) AND (a.iFK6025=b.iID)") +
            restriction + QStringLiteral(" GROUP BY b.sEmsale ORDER BY SUM(a.fmoney) DESC");
        bindOutstandingPeriod(q, scope);
    } else {
        const QString condition = outstandingBillCondition(scope.type);
        q.SQL = QStringLiteral("SELECT sEmsale as myywy ,") + OutstandingBillSums +
                QStringLiteral(" FROM tlsalebill as b WHERE ") +
                (condition.isEmpty() ? QStringLiteral(" iID > -10") : condition) + restriction +
                QStringLiteral(" GROUP BY sEmsale ORDER BY SUM(fRealTotalMoney) DESC");
        if (scope.type == OutstandingType::InPeriod) bindOutstandingPeriod(q, scope);
    }
    bindOutstandingNames(q, names);
    return readOutstandingRows(q, scope.type == OutstandingType::Receipts, false);
}

QList<OutstandingRow> SalesOutstanding::customerTotals(const OutstandingScope& scope,
                                                       const QString& salesperson) const {
    TClientQuery q(m_pool);
    if (scope.type == OutstandingType::Receipts) {
        q.SQL = QStringLiteral(
            "SELECT a.sPayCom as myywy ,COUNT(a.iID) as myrec ,SUM(a.fmoney) as amysumze  FROM tlsalgmoney "
            "as "
            "a,tlsalebill as b WHERE  (b.sEmsale=:asEmsale)  AND (a.iFK6025=b.iID) AND  (a.dDate>=:adBegin)  "
            "AND (a.dDate<:adEnd) GROUP BY a.sPayCom ORDER BY SUM(a.fmoney) DESC");
        bindOutstandingPeriod(q, scope);
    } else {
        const QString condition = outstandingBillCondition(scope.type);
        q.SQL = QStringLiteral("SELECT sCustom as myywy ,COUNT(iID) as myrec ,") + OutstandingBillSums +
                QStringLiteral(" FROM tlsalebill WHERE  (sEmsale=:asEmsale) ") +
                (condition.isEmpty() ? QString() : QStringLiteral(" AND ") + condition) +
                QStringLiteral(" GROUP BY sCustom ORDER BY SUM(fRealTotalMoney) DESC");
        if (scope.type == OutstandingType::InPeriod) bindOutstandingPeriod(q, scope);
    }
    q.param(u"asEmsale") = salesperson;
    return readOutstandingRows(q, scope.type == OutstandingType::Receipts, true);
}

QHash<QString, double> SalesOutstanding::invoiceable(const OutstandingScope& scope) const {
    if (scope.type == OutstandingType::Receipts) return {};
    TClientQuery q(m_pool);
    QStringList names;
    const QString restriction = outstandingRestriction(scope.restriction, names);
    q.SQL = QStringLiteral("SELECT sEmSale as myname") + InvoiceableSumFrom +
            invoiceableBillCondition(scope.type) + restriction + QStringLiteral(" GROUP BY sEmSale");
    if (scope.type == OutstandingType::InPeriod) bindOutstandingPeriod(q, scope);
    bindOutstandingNames(q, names);
    return readInvoiceableSums(q);
}

QHash<QString, double> SalesOutstanding::customerInvoiceable(const OutstandingScope& scope,
                                                             const QString& salesperson) const {
    if (scope.type == OutstandingType::Receipts) return {};
    TClientQuery q(m_pool);
    q.SQL = QStringLiteral("SELECT sCustom as myname") + InvoiceableSumFrom +
            QStringLiteral(" AND (sEmSale=:asEmSale)") + invoiceableBillCondition(scope.type) +
            QStringLiteral(" GROUP BY sCustom");
    if (scope.type == OutstandingType::InPeriod) bindOutstandingPeriod(q, scope);
    q.param(u"asEmSale") = salesperson;
    return readInvoiceableSums(q);
}

QString SalesOutstanding::stateText(const OutstandingRow& row) {
    const double ze = salesanalysis::cents(row.total), hk = salesanalysis::cents(row.collected),
                 ws = salesanalysis::cents(row.outstanding), ykp = salesanalysis::cents(row.invoiced),
                 wkp = salesanalysis::cents(row.notInvoiced);
    QString state;
    if (ws == 0) state = QStringLiteral("已收款");
    if (ze == ws) state = QStringLiteral("未收款");
    if (hk > 0 && ze > hk) state = QStringLiteral("部分收款");
    const auto append = [&state](const QString& part) {
        if (!state.isEmpty()) state += u',';
        state += part;
    };
    if (wkp == 0) append(QStringLiteral("已开票"));
    if (ze == wkp) append(QStringLiteral("未开票"));
    if (ykp > 0 && ze > ykp) append(QStringLiteral("部分开票"));
    return state;
}

QString SalesOutstanding::rateText(const OutstandingRow& row) {
    const double ze = salesanalysis::cents(row.total);
    const double rate = ze == 0 ? 0 : salesanalysis::cents(row.collected) * 100 / ze;
    return numbers::formatFixed(rate, 1) + u'%';
}
