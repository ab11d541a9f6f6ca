// Statements that belong together (a record and its lines, a document and the stock it moves),
// collected on the client and sent as one BATCH: the server runs them in one transaction, all or
// nothing, so a failure midway loses nothing and writes nothing.
//
//     ClientBatch b(dmNormal.pool());
//     b.add(QStringLiteral("INSERT INTO tlsalebill (iID, sNo) VALUES (:aiID, :asNo)")).byName(u"aiID") = id;
//     ClientParams& line = b.add(QStringLiteral("UPDATE qdhproductinfo SET fStock=fStock-:afQty WHERE
//     iID=:aiID")); line[u"afQty"] = qty;  line[u"aiID"] = productId; if (!b.tryExec(msg::SaveBill)) return
//     false;
//
// Parameters work as in a client query (clientparams.h). Exec sends nothing for an empty batch and
// clears the batch only when it went through, so a failed one can be looked at or sent again.
//
// Each sending goes under an id of its own (sentId()), under which the server keeps what became of
// it for the session. A batch never takes a lost answer (WireError::isUnanswered: the wait ran out,
// the connection dropped after the sending) for a failure: Exec asks the server what became of it
// at once (outcome(), a read: nothing is sent again). A batch the server stored went through, as if
// answered; one that failed throws its own failure; one that never ran (and now never will) the
// lost connection. Where the server cannot be asked either, or no longer knows, the lost connection
// is thrown marked with the batch's id (WireError::unsettledBatch), which reads "不能确定刚才的保存
// 是否已完成" (QueryFailure), and the pool keeps the id with what the batch was: its subject.
//
// The subject is what the batch writes, as the caller knows it: a record (its table, its id and
// the form that edits it), an import's block of rows, the form whose press it is (setSubject).
// Without one it is the place in the program that sent it, and what it sent (its statements and
// values) is kept beside. The next batch of the same subject asks after the kept one before it is
// sent: while it cannot be told, nothing is sent (the lost connection again); found stored, or
// never to be told, the new batch is not sent either, so a second press stores nothing twice:
// WireError EarlierStored or EarlierUnknown, for the caller to show what is stored. Found not run
// or failed, the new batch goes. A batch of another subject is never taken for the lost one and
// goes as it is. From a place without a subject, a batch that sends other values than the lost
// one, found stored, is not sent once either (EarlierOtherStored: that one is stored, this one
// not), since it may be the same press built again from what the server holds now.
//
// Where the server no longer knows what became of a batch (it restarted since, or the client
// logged in again), the batch's receipt tells: every batch ends with the write of its id into a
// slot of the receipts table (tllBatchReceipt, one of 64 slots of its client), committed with the
// rest or not at all, so a batch that only changes rows that were there (a stock, a balance, a
// status) is found as surely as one that inserts. Found, the batch was stored (EarlierStored or
// EarlierOtherStored, as above); an earlier batch of the same client in the slot, or none, it never
// was and now never will be, and the next batch of its subject goes. A slot another client's batch
// took over tells nothing: the fate stays unknown. A batch that inserts a row under an id drawn
// before the send may say so (insertsRow): that row then tells where the receipt cannot.
//
// A batch whose fate is open outlives the client: the pool keeps it in the user's file
// (ConnectionPool::keepOnDisk), and after a restart the first batch of the same kind (its lasting
// subject) asks after it before it goes. The server answers for the batches of the user's earlier
// sessions too, waiting while one still runs, so a press made again while the first still runs
// is not sent beside it. Found stored, this one is not sent (EarlierStored where it sends the same,
// else EarlierOtherStored).
#pragma once

#include <QList>
#include <QString>
#include <deque>
#include <optional>

#include "batchoutcome.h"
#include "dialogs.h"
#include "query/clientparams.h"
#include "query/connectionpool.h"
#include "rowexpectation.h"
#include "wirerequest.h"

class QObject;
class WireError;

class ClientBatch {
public:
    explicit ClientBatch(ConnectionPool& pool) : m_pool(pool) {}

    enum Mark { AnyRows, MustChangeRow };
    // Adds a statement; set its parameters through the returned list (valid until clear()). A
    // statement marked MustChangeRow that changes no row fails the whole batch, which is rolled
    // back (WireError class NothingChanged).
    ClientParams& add(const QString& statement, Mark mark = AnyRows);
    // The same for a statement that must change exactly so many rows (RowExpectation::exactly): a
    // reversal of one stock row, a guard on a record as it was read. Any other count fails the
    // whole batch as above; the error names the statement (failedStatement).
    ClientParams& add(const QString& statement, RowExpectation expected);
    qsizetype count() const { return qsizetype(m_statements.size()); }
    bool isEmpty() const { return m_statements.empty(); }
    QString statement(qsizetype index) const { return m_statements.at(size_t(index)).text; }
    void clear() { m_statements.clear(); }

    // What the batch writes (above); a batch pressed again for the same thing must give the same
    // subject, one for another thing another. Empty: the place it is sent from.
    // lasting: the same in words that outlive the program (a kind of record or form and what it
    // does), for the kept batch of an earlier run of the client (ConnectionPool::keepOnDisk): the
    // first batch of that kind after a restart may be the same press made again, so it asks after
    // that one before it goes, and goes only when that one was not stored. Empty: the subject with
    // the object of this run left out (subjectOf), or the subject itself.
    void setSubject(const QString& subject, const QString& lasting = {}) {
        m_subject = subject;
        m_lasting = lasting;
    }
    QString subject() const { return m_subject; }
    // A subject of its own for an object that sends batches (a form, a window): the same for the
    // object's life, never given to another object, also not to one made later at its address.
    // Its lasting part is the object's class and `what`.
    static QString subjectOf(const QObject* sender, QStringView what = {});
    // The part of a subject that outlives the program.
    static QString lastingOf(const QString& subject);

    // A row the batch inserts under an id drawn before the send (one is enough: the batch is stored
    // whole or not at all), by which its fate is found where the server no longer knows it.
    void insertsRow(const QString& table, const QString& idColumn, qint64 id) {
        m_inserted = ConnectionPool::InsertedRow{table, idColumn, id};
    }
    // What the batch sends: its statements, their values and what each must change (its receipt
    // not counted).
    QByteArray digest() const;
    // Whether a row is stored: what became of a batch that inserted it and that the server no
    // longer knows (it runs no more). Throws WireError.
    static bool stored(ConnectionPool& pool, const ConnectionPool::InsertedRow& row);

    // Sends the batch, learning what became of a lost answer as above; returns the rows the
    // statements affected together. Throws WireError. `file` and `line` are the place the batch is
    // sent from, the caller's own by default.
    qint64 Exec(const char* file = __builtin_FILE(), int line = __builtin_LINE());
    // The id the last Exec sent the batch under; 0 before.
    qint64 sentId() const { return m_sentId; }
    // What became of the batch sent under `id` whose answer was lost (batchoutcome.h); while the
    // server still runs it, the answer waits for its end. A final answer settles it in the pool (the
    // caller tells the user). One the server no longer knows, or sent under an earlier session
    // (which the server would take for one that never came), is told by its receipt: Done with
    // rows 0, NotRun, or Forgotten where the receipt's slot was taken over. Throws WireError when
    // neither can be asked (the outcome is then still open).
    static BatchOutcome outcome(ConnectionPool& pool, qint64 id);
    // Exec, showing a failure as queryfailure.h says; false when it failed.
    bool tryExec(const ui::MessageText& failure, QWidget* parent = nullptr,
                 const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        return tryRun(&failure, parent, file, line);
    }
    bool tryExec(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        return tryRun(nullptr, nullptr, file, line);
    }
    qint64 RowsAffected() const { return m_rowsAffected; }

    // The statement a failed batch stopped at, counted from 0 in the order added, from the answer's
    // index field; -1 when the failure names none (a lost connection, a refused request).
    static qsizetype failedStatement(const WireError& error);

private:
    struct Statement {
        QString text;
        ClientParams params;
        RowExpectation expected{};
    };
    bool tryRun(const ui::MessageText* failure, QWidget* parent, const char* file, int line);
    // The rows the receipt's statements change together, left out of RowsAffected.
    static constexpr qint64 ReceiptRows = 1;
    static void addReceipt(QList<BatchStatement>& out, qint64 batchId);
    // What the receipt of a batch the server no longer knows tells. Throws WireError.
    static BatchOutcome receipt(ConnectionPool& pool, qint64 batchId);
    // Asks after the batches of the subject whose fate is still open; throws when this batch is not
    // to go. digest: what this one sends, for a subject that is a place (empty otherwise).
    // digest: what this one sends; place: whether the subject is a place, whose batches are told
    // apart by it (as are those of an earlier run).
    void settleEarlier(const QString& subject, const QString& lasting, const QByteArray& digest, bool place);

    ConnectionPool& m_pool;
    std::deque<Statement> m_statements;
    qint64 m_rowsAffected = 0;
    qint64 m_sentId = 0;
    QString m_subject;
    QString m_lasting;
    std::optional<ConnectionPool::InsertedRow> m_inserted;
};
