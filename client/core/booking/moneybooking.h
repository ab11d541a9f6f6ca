// What the finance documents (receipts, other income and expense, transfers, invoices) book on the
// accounts' balances and the sale bills' figures, and how a form books it.
//
// A booking moves a figure of another record by a delta in SQL, in the document's own batch, and
// expects to change exactly one row: a balance or bill figure read earlier is never written back,
// so two clients booking the same account both count. A document's save books the difference
// between what it booked as it was loaded (nothing for a new one) and what it books now, per target;
// a delete books the difference to nothing. The rewrite of a stored document is guarded on the
// values it was loaded with (its status, amount, bill and account: the columns its kind names), so
// a document someone changed since is refused whole and books nothing. What the document booked as
// loaded moves on with the session's loaded values, which follow a successful write only: a failed
// save leaves them, and its retry books the difference once.
//
// Amounts are in cents (moneyamount.h); a difference below half a cent books nothing.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "record/recordsession.h"

class ClientBatch;

namespace booking {

enum class Target {
    AccountBalance,    // tlledgermanage.fremain
    SaleBillReceived,  // tlsalebill.fgetmoney up, fungetmoney down
    SaleBillInvoiced,  // tlsalebill.fwritinvo
};

// The statement that books on a target, its delta bound as :ad and the target's id as :aiID.
QString bookingStatement(Target target);
// The text of a booking whose target is gone (its statement changed no row).
const ui::MessageText& goneText(Target target);

struct Booking {
    Target target = Target::AccountBalance;
    qint64 id = 0;
    double amount = 0;
};
using Bookings = QList<Booking>;

// A statement a difference added: where it is in the batch and what it moves.
struct BookingStep {
    qsizetype statement = 0;
    Target target = Target::AccountBalance;
    qint64 id = 0;
};

// Adds, per target and id, the statement that moves it from what `before` booked to what `after`
// books, expecting one row; nothing where the two agree at cents. Ids of 0 or below book nothing.
QList<BookingStep> addDifference(ClientBatch& batch, const Bookings& before, const Bookings& after);

// A row's columns by name: a document as stored, or as it stands in its form.
using ColumnValues = std::function<QVariant(QStringView column)>;

// A kind of money document.
struct MoneyDocument {
    // The document's own table; never a name handed in from outside.
    QString table;
    // The columns a rewrite and a delete are guarded on, each compared by the kind its first letter
    // gives (money at half a cent, a null integer as 0, a null text as empty).
    QStringList guarded;
    // What a row books (done, linked, on which account and bill).
    std::function<Bookings(const ColumnValues& row)> bookings;
    // Why a stored row may not be deleted (the delete companion shows it); nullptr lets it go.
    std::function<const ui::MessageText*(const ColumnValues& row)> refusal = {};
};

// The condition that a row still holds `stored` in the document's guarded columns, bound with
// parameters ":ag" + column.
RecordSession::WriteGuard storedGuard(const MoneyDocument& document, const ColumnValues& stored);

// The bookings of a money document form. The member holds one over its session and calls prepare()
// from beforeWrite() and addTo() from extraStatements(); the session then reads a failed batch by
// its index: the document's own statement failing is a conflict, a booking's a target gone.
class DocumentBooking {
public:
    DocumentBooking(RecordSession& session, MoneyDocument document);

    const MoneyDocument& document() const { return m_document; }
    // What the document booked as last loaded or written; nothing for one never stored.
    Bookings booked() const;
    // What it books as it stands now.
    Bookings booking() const;

    void prepare();
    void addTo(ClientBatch& batch);

private:
    const ui::MessageText* failureText(qsizetype statement) const;

    RecordSession& m_session;
    MoneyDocument m_document;
    QList<BookingStep> m_steps;
};

}  // namespace booking
