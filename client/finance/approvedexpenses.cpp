#include "approvedexpenses.h"

#include <cmath>

#include "financewindowmessages.h"
#include "query/tclientquery.h"

namespace approvedexpenses {

namespace {

qint64 inCents(double v) {
    return std::llround(v * 100);
}

QString dayText(const ClientField& f) {
    const QDateTime d = f.asDateTime();
    return d.isValid() ? d.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

}  // namespace

std::optional<QList<Document>> loadWaiting(ConnectionPool& pool, QWidget* parent) {
    TClientQuery q(pool);
    q.SQL = QStringLiteral(
        "SELECT * FROM tloffercondoc WHERE (slastResult='同意') AND (fconmoney>0) AND "
        "(sReserve1='等待拨款')");
    if (!q.tryOpen(finance::msg::DisburseLoadFailed, parent)) return std::nullopt;
    QList<Document> out;
    for (; !q.Eof(); q.Next())
        out.append({.id = q.field(u"iID").asInteger(),
                    .number = q.field(u"sNo").asString(),
                    .state = q.field(u"sReserve1").asString(),
                    .date = dayText(q.field(u"dDate")),
                    .subject = q.field(u"sName").asString(),
                    .applicant = q.field(u"sLMoffer").asString(),
                    .firstReviewer = q.field(u"smidstconlm").asString(),
                    .firstResult = q.field(u"sMidResult").asString(),
                    .finalReviewer = q.field(u"slastConLm").asString(),
                    .finalResult = q.field(u"slastResult").asString(),
                    .finalDate = q.field(u"slastCondate").asString(),
                    .approved = q.field(u"fconmoney").asFloat(),
                    .memo = q.field(u"sMemo").asString()});
    q.Close();
    return out;
}

std::optional<double> paidSoFar(ConnectionPool& pool, const QString& number, QWidget* parent) {
    TClientQuery q(pool);
    q.SQL = QStringLiteral(
        "SELECT SUM(fexmoney) as mycpbk FROM tlledmielit WHERE (sReserve1=:asReserve1) AND "
        "(shabitus='已支出')");
    q.param(u"asReserve1") = number;
    if (!q.tryOpen(finance::msg::DisbursePaidFailed, parent)) return std::nullopt;
    const double paid = q.Eof() ? 0.0 : q.field(0).asFloat();
    q.Close();
    return paid;
}

double stillToPay(double approved, double paid) {
    return double(inCents(approved) - inCents(paid)) / 100;
}

bool fullyPaid(double approved, double paid) {
    return inCents(paid) >= inCents(approved);
}

QString expenseMemo(const QString& applicant, const QString& number, const QString& subject) {
    return QStringLiteral("拨款给：") + applicant + QStringLiteral(",呈批") + number +
           QStringLiteral("主题：") + subject;
}

bool markPaidOut(ConnectionPool& pool, qint64 id, QWidget* parent) {
    TClientQuery q(pool);
    q.SQL = QStringLiteral("UPDATE tloffercondoc SET sReserve1='拨款完毕'  WHERE iID=:aiID");
    q.param(u"aiID") = id;
    return q.tryExecSQL(finance::msg::DisburseMarkFailed, parent);
}

}  // namespace approvedexpenses
