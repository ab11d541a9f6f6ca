#include "lines/saleshipped.h"

#include "query/clientbatch.h"

namespace lines {

QString saleBillShippedStatement() {
    return QString::fromUtf8(
        "UPDATE tlsalebill SET fExpoprocou=(SELECT IIf(Count(fprocount)=0,0,Round(Sum(fprocount),4)) "
        "FROM tlExpoProMang WHERE (shabitus='已出库') AND (iFK6025=:aiFK6025)) WHERE iID=:aiID");
}

void UpdateSaleBillShipped(ClientBatch& batch, qint64 saleBillId) {
    if (saleBillId <= 0) return;
    ClientParams& p = batch.add(saleBillShippedStatement());
    p[u"aiFK6025"] = saleBillId;
    p[u"aiID"] = saleBillId;
}

void UpdateSaleBillShippedWithout(ClientBatch& batch, qint64 saleBillId, qint64 voucherId) {
    if (saleBillId <= 0) return;
    ClientParams& p = batch.add(
        QString::fromUtf8(
            "UPDATE tlsalebill SET fExpoprocou=(SELECT IIf(Count(fprocount)=0,0,Round(Sum(fprocount),4)) "
            "FROM tlExpoProMang WHERE (shabitus='已出库') AND (iFK6025=:aiFK6025) AND (iID<>:aiSelf)) "
            "WHERE iID=:aiID"),
        RowExpectation::exactly(1));
    p[u"aiFK6025"] = saleBillId;
    p[u"aiSelf"] = voucherId;
    p[u"aiID"] = saleBillId;
}

}  // namespace lines
