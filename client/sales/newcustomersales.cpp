#include "newcustomersales.h"

#include "query/tclientquery.h"

QList<NewCustomerSale> NewCustomerSales::load(const salesanalysis::Period& period,
                                              const std::optional<QString>& salesperson) const {
    TClientQuery q(m_pool);
    q.SQL =
        QStringLiteral(
            "SELECT a.iID,a.sCustom as myywy,a.sEmsale,b.dDate,b.sOringal,b.sSortName ,a.fprocount as myrec "
            ",a.fRealTotalMoney as amysumze ,a.fgetmoney as amysumhk  FROM tlsalebill as a,tlcustomercom as "
            "b "
            "WHERE  (b.iID=a.iFk6061) AND  (b.dDate>=:adBegin)  AND (b.dDate<:adEnd)") +
        (salesperson ? QStringLiteral(" AND (a.sEmsale=:asEmsale) ") : QString()) +
        QStringLiteral(" ORDER BY a.sCustom");
    q.param(u"adBegin") = period.begin;
    q.param(u"adEnd") = period.after();
    if (salesperson) q.param(u"asEmsale") = *salesperson;
    q.Open();
    QList<NewCustomerSale> rows;
    rows.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next()) {
        NewCustomerSale row;
        row.billId = q.field(u"iID").asInteger();
        row.buyer = q.field(u"myywy").asString();
        row.quantity = q.field(u"myrec").asFloat();
        row.total = q.field(u"amysumze").asFloat();
        row.collected = q.field(u"amysumhk").asFloat();
        row.customerAdded = q.field(u"dDate").asDateTime().date();
        row.salesperson = q.field(u"sEmsale").asString();
        row.source = q.field(u"sOringal").asString();
        row.category = q.field(u"sSortName").asString();
        rows << row;
    }
    q.Close();
    return rows;
}
