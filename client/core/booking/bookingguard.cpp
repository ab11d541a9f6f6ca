#include "booking/bookingguard.h"

#include "booking/bookingmessages.h"
#include "booking/moneyamount.h"
#include "query/clientbatch.h"
#include "query/tclientquery.h"
#include "wireerror.h"

namespace booking {

QString coversSql(QStringView column, QStringView param, int decimals) {
    // Compared at the figure's own precision: a stored REAL may carry binary noise below it.
    const QString c = column.toString(), p = param.toString();
    const QString half = decimals == 2 ? QStringLiteral("0.005") : QStringLiteral("0.00005");
    return u"(Round(IIf(" + c + u" Is Null,0," + c + u")-" + p + u"," + QString::number(decimals) + u")>=" +
           p + u"Floor-" + half + u")";
}

Hold unpaidCovers(qint64 saleBill, double amount, double unpaidRead) {
    const double take = cents(amount);
    // Booked within what was unpaid, the bill may not go below 0; booked beyond it because the user
    // agreed to, no lower than the figure he agreed to.
    const double floor = qMin(0.0, cents(unpaidRead - take));
    return {.table = QStringLiteral("tlsalebill"),
            .id = saleBill,
            .condition = coversSql(u"fungetmoney", u":ahTake"),
            .params = {{QStringLiteral("ahTake"), take}, {QStringLiteral("ahTakeFloor"), floor}},
            .refusal = &client::msg::BookingUnpaidMoved,
            .figure = QStringLiteral("fungetmoney"),
            .gone = &client::msg::BookingSaleBillGone};
}

Hold textHolds(const QString& table, qint64 id, const QString& column, const QString& read,
               const ui::MessageText& refusal) {
    return {.table = table,
            .id = id,
            .condition = u"(TRIM(IIf(" + column + u" Is Null,''," + column + u"))=:ahText)",
            .params = {{QStringLiteral("ahText"), read.trimmed()}},
            .refusal = &refusal,
            .figure = u"IIf(" + column + u" Is Null,''," + column + u")",
            .figureDecimals = -1};
}

qsizetype BookingGuards::add(ClientBatch& batch, const Hold& hold) {
    if (hold.id <= 0) return -1;
    const qsizetype index = batch.count();
    ClientParams& p =
        batch.add(u"UPDATE " + hold.table + u" SET iID=iID WHERE iID=:ahID AND " + hold.condition,
                  RowExpectation::exactly(1));
    p[u"ahID"] = hold.id;
    for (auto it = hold.params.cbegin(); it != hold.params.cend(); ++it) p[it.key()] = it.value();
    m_steps.append({index, hold});
    return index;
}

const Hold* BookingGuards::failed(qsizetype statement) const {
    if (statement < 0) return nullptr;
    for (const auto& [index, hold] : m_steps)
        if (index == statement) return &hold;
    return nullptr;
}

const Hold* BookingGuards::failed(const WireError& error) const {
    if (error.errorClass() != WireError::Class::NothingChanged) return nullptr;
    return failed(ClientBatch::failedStatement(error));
}

Refusal BookingGuards::refusal(ConnectionPool& pool, const Hold& hold) {
    Refusal r{hold.refusal, {}};
    if (hold.figure.isEmpty() && !hold.gone) return r;
    QString now = QStringLiteral("?");
    try {
        TClientQuery q(pool);
        q.SQL = u"SELECT " + (hold.figure.isEmpty() ? QStringLiteral("iID") : hold.figure) +
                u" AS ahFigure FROM " + hold.table + u" WHERE iID=:aiID";
        q.param(u"aiID") = hold.id;
        q.Open();
        if (q.Eof()) {
            if (hold.gone) return {hold.gone, {}};
            now = QStringLiteral("-");
        } else {
            now = hold.figureDecimals < 0 ? q.field(0).asString().trimmed()
                                          : QString::number(q.field(0).asFloat(), 'f', hold.figureDecimals);
        }
        q.Close();
    } catch (const WireError&) {
    }
    if (!hold.figure.isEmpty()) r.args << now;
    return r;
}

bool BookingGuards::showRefusal(ConnectionPool& pool, const WireError& error, QWidget* parent) const {
    const Hold* hold = failed(error);
    if (!hold) return false;
    m_refused = true;
    const Refusal r = refusal(pool, *hold);
    ui::Dialogs::show(parent, *r.text, r.args);
    return true;
}

void BookingGuards::attach(RecordSession& session, ConnectionPool& pool) {
    session.setRefusal(this, [this, &pool](qsizetype statement) -> std::optional<RecordOutcome> {
        const Hold* hold = failed(statement);
        if (!hold) return std::nullopt;
        m_refused = true;
        const Refusal r = refusal(pool, *hold);
        return RecordOutcome{RecordOutcome::Result::Failed, r.text, r.args};
    });
}

}  // namespace booking
