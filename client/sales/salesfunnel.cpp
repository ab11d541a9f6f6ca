#include "salesfunnel.h"

#include "query/clientbatch.h"
#include "query/numbers.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"

namespace salesfunnel {

int bandStage(int band, int stages) {
    if (band < 1 || band > BandCount || band > stages) return -1;
    return stages - band;
}

bool bandShown(int band, int stages) {
    return band == 1 || (band <= BandCount && band <= stages);
}

QString shareText(double amount, double total) {
    if (total == 0) return QStringLiteral("0");
    return numbers::formatFixed(amount * 100 / total, 1) + u'%';
}

salesanalysis::Period weekOf(QDate day) {
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    return {monday, monday.addDays(6)};
}

QList<Stage> Reader::loadStages() const {
    TClientQuery q(m_pool);
    q.SQL = QStringLiteral("SELECT * FROM TllMyBaseInfo WHERE iTypeID=6258  ORDER BY fReserve1");
    q.Open();
    QList<Stage> stages;
    stages.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next()) stages.append({q.field(u"IDinfo").asInteger(), q.field(u"sName").asString()});
    q.Close();
    return stages;
}

QString Reader::totalsStatement(const QString& scopeCode, bool period) {
    // The code comes from the category table, but it is spliced, so it goes through the quoting
    // helper all the same.
    QString scope = QStringLiteral(" AND (sSortNo LIKE '") + QLatin1String(NoScope) + QStringLiteral("')");
    if (!scopeCode.isEmpty())
        scope = QStringLiteral(" AND ") +
                sqlquote::likeTerm(QStringLiteral("sSortNo"), QString(), scopeCode, QStringLiteral("%"));
    const QString select = QStringLiteral(
        "SELECT sSaleFlow,COUNT(sCustom) as mycuscount ,SUM(fRealTotalMoney) as amysumze ,SUM(fprocount) as "
        "myprcount  FROM tlsalechance WHERE ");
    const QString where =
        period ? QStringLiteral(" (dDate>=:adBegin)  AND (dDate<:adEnd)") : QStringLiteral("iID > 0 ");
    return select + where + scope + QStringLiteral(" GROUP BY sSaleFlow");
}

QList<StageTotal> Reader::loadTotals(const QString& scopeCode,
                                     const std::optional<salesanalysis::Period>& period) const {
    TClientQuery q(m_pool);
    q.SQL = totalsStatement(scopeCode, period.has_value());
    if (period) {
        q.param(u"adBegin") = period->begin;
        q.param(u"adEnd") = period->after();
    }
    q.Open();
    QList<StageTotal> totals;
    for (; !q.Eof(); q.Next()) {
        StageTotal t;
        t.stage = q.field(u"sSaleFlow").asString();
        t.customers = int(q.field(u"mycuscount").asInteger());
        const ClientField amount = q.field(u"amysumze");
        if (!amount.isNull()) t.amount = amount.asFloat();
        totals << t;
    }
    q.Close();
    return totals;
}

void Reader::saveOrder(const QList<qint64>& stageIds) const {
    ClientBatch batch(m_pool);
    for (qsizetype i = 0; i < stageIds.size(); ++i) {
        ClientParams& p =
            batch.add(QStringLiteral("UPDATE TllMyBaseInfo SET fReserve1=:afReserve1 WHERE IDinfo=:aIDinfo"));
        p[u"afReserve1"] = double(i + 1);
        p[u"aIDinfo"] = stageIds.at(i);
    }
    batch.Exec();
}

}  // namespace salesfunnel
