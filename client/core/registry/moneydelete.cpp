#include "registry/moneydelete.h"

#include <QMap>
#include <QStringList>

#include "booking/bookingmessages.h"
#include "dm/recordservices.h"
#include "query/clientbatch.h"
#include "query/clientfield.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "record/fieldkind.h"
#include "wireerror.h"

namespace booking {

namespace {

QString targetTable(Target target) {
    return target == Target::AccountBalance ? QStringLiteral("tlledgermanage") : QStringLiteral("tlsalebill");
}

QString targetName(Target target, qint64 id) {
    return (target == Target::AccountBalance ? QStringLiteral("账户: %1") : QStringLiteral("销售单: %1"))
        .arg(id);
}

}  // namespace

bool reverseMoneyDocument(const RecordServices& services, ClientBatch& batch, const RecordDeletion& record,
                          QWidget* parent, const MoneyDocument& document) {
    ConnectionPool& pool = services.pool;
    QMap<QString, QVariant> stored;
    Bookings booked, kept;
    QStringList missing;
    const ui::MessageText* refusal = nullptr;
    try {
        TClientQuery q(pool);
        q.SQL = QStringLiteral("SELECT * FROM ") + document.table + QStringLiteral(" WHERE iID=:aiID");
        q.param(u"aiID") = record.recordId;
        q.Open();
        if (q.Eof()) return true;
        const ColumnValues row = [&q](QStringView column) {
            return FieldKinds::fromField(q.field(column), FieldKinds::fromColumn(column));
        };
        for (const QString& c : document.guarded) stored.insert(c, row(c));
        booked = document.bookings(row);
        if (document.refusal) refusal = document.refusal(row);
        q.Close();
        if (!refusal) {
            for (const Booking& b : booked) {
                if (b.id <= 0) continue;
                q.SQL = QStringLiteral("SELECT iID FROM ") + targetTable(b.target) +
                        QStringLiteral(" WHERE iID=:aiID");
                q.param(u"aiID") = b.id;
                q.Open();
                if (q.Eof())
                    missing << targetName(b.target, b.id);
                else
                    kept << b;
                q.Close();
            }
        }
    } catch (const WireError& e) {
        QueryFailure::show(e, &client::msg::BookingDeleteCheckFailed, parent);
        return false;
    }
    if (refusal) {
        ui::Dialogs::show(parent, *refusal);
        return false;
    }
    missing.removeDuplicates();
    if (!missing.isEmpty() &&
        !ui::Dialogs::ask(parent, client::msg::BookingDeleteMissingTargets, {missing.join(u'\r')}))
        return false;
    addDifference(batch, kept, {});
    const RecordSession::WriteGuard guard =
        storedGuard(document, [&stored](QStringView c) { return stored.value(c.toString()); });
    QString statement =
        QStringLiteral("UPDATE ") + document.table + QStringLiteral(" SET iID=iID WHERE iID=:aiID");
    if (!guard.condition.isEmpty()) statement += QStringLiteral(" AND ") + guard.condition;
    ClientParams& p = batch.add(statement, RowExpectation::exactly(1));
    p[u"aiID"] = record.recordId;
    for (auto it = guard.params.cbegin(); it != guard.params.cend(); ++it) p[it.key()] = it.value();
    return true;
}

DeleteHook deleteCompanion(MoneyDocument document) {
    return [document = std::move(document)](const RecordServices& services, ClientBatch& batch,
                                            const RecordDeletion& record, QWidget* parent) {
        return reverseMoneyDocument(services, batch, record, parent, document);
    };
}

}  // namespace booking
