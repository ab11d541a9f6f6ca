#include "booking/moneybooking.h"

#include <map>

#include "booking/bookingmessages.h"
#include "booking/moneyamount.h"
#include "query/clientbatch.h"
#include "record/fieldkind.h"

namespace booking {

QString bookingStatement(Target target) {
    switch (target) {
        case Target::AccountBalance:
            return QStringLiteral("UPDATE tlledgermanage SET fremain=ROUND(fremain+:ad,2) WHERE iID=:aiID");
        case Target::SaleBillReceived:
            return QStringLiteral(
                "UPDATE tlsalebill SET fgetmoney=ROUND(fgetmoney+:ad,2),fungetmoney=ROUND(fungetmoney-:ad,2) "
                "WHERE iID=:aiID");
        case Target::SaleBillInvoiced:
            return QStringLiteral("UPDATE tlsalebill SET fwritinvo=ROUND(fwritinvo+:ad,2) WHERE iID=:aiID");
    }
    return QString();
}

const ui::MessageText& goneText(Target target) {
    return target == Target::AccountBalance ? client::msg::BookingAccountGone
                                            : client::msg::BookingSaleBillGone;
}

QList<BookingStep> addDifference(ClientBatch& batch, const Bookings& before, const Bookings& after) {
    // Per target and id, in the order first named (before, then after): the batch reads the same
    // way every time, and one target moves by one statement.
    std::map<std::pair<int, qint64>, double> moves;
    QList<std::pair<Target, qint64>> order;
    const auto add = [&](const Booking& b, double sign) {
        if (b.id <= 0) return;
        const std::pair<int, qint64> key{int(b.target), b.id};
        if (!moves.contains(key)) order.append({b.target, b.id});
        moves[key] += sign * cents(b.amount);
    };
    for (const Booking& b : before) add(b, -1);
    for (const Booking& b : after) add(b, 1);
    QList<BookingStep> steps;
    for (const auto& [target, id] : order) {
        const double delta = cents(moves[{int(target), id}]);
        if (delta == 0) continue;
        steps.append({batch.count(), target, id});
        ClientParams& p = batch.add(bookingStatement(target), RowExpectation::exactly(1));
        p[u"ad"] = delta;
        p[u"aiID"] = id;
    }
    return steps;
}

RecordSession::WriteGuard storedGuard(const MoneyDocument& document, const ColumnValues& stored) {
    RecordSession::WriteGuard guard;
    QStringList conditions;
    for (const QString& column : document.guarded) {
        const QString param = u":ag" + column;
        const QVariant v = stored(column);
        switch (FieldKinds::fromColumn(column)) {
            case FieldKind::Money:
                conditions << centsEqualSql(column, param);
                guard.params.insert(param.mid(1), cents(v.toDouble()));
                break;
            case FieldKind::Integer:
                conditions << u"(IIf(" + column + u" Is Null,0," + column + u")=" + param + u")";
                guard.params.insert(param.mid(1), v.toLongLong());
                break;
            default:
                conditions << u"(IIf(" + column + u" Is Null,''," + column + u")=" + param + u")";
                guard.params.insert(param.mid(1), v.toString());
                break;
        }
    }
    guard.condition = conditions.join(QStringLiteral(" AND "));
    return guard;
}

DocumentBooking::DocumentBooking(RecordSession& session, MoneyDocument document)
    : m_session(session), m_document(std::move(document)) {}

Bookings DocumentBooking::booked() const {
    if (!m_session.loadedValue(u"sNo").isValid()) return {};
    return m_document.bookings([this](QStringView c) { return m_session.loadedValue(c); });
}

Bookings DocumentBooking::booking() const {
    return m_document.bookings([this](QStringView c) { return m_session.value(c); });
}

void DocumentBooking::prepare() {
    RecordSession::WriteGuard guard;
    if (m_session.id() > 0 && m_session.loadedValue(u"sNo").isValid())
        guard = storedGuard(m_document, [this](QStringView c) { return m_session.loadedValue(c); });
    guard.failureText = [this](qsizetype statement) { return failureText(statement); };
    m_session.setWriteGuard(std::move(guard));
    m_steps.clear();
}

void DocumentBooking::addTo(ClientBatch& batch) {
    m_steps = addDifference(batch, booked(), booking());
}

const ui::MessageText* DocumentBooking::failureText(qsizetype statement) const {
    if (statement == 0 && m_session.id() > 0) return &client::msg::BookingConflict;
    for (const BookingStep& s : m_steps)
        if (s.statement == statement) return &goneText(s.target);
    return nullptr;
}

}  // namespace booking
