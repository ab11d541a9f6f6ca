// Loading a document's lines into its line model, and saving them with the stock and unshipped
// quantities they book, as statements of the document's own batch.
//
// Loading (LoadLinesByColumns) reads the lines of a document of one of the line tables
// (linetables.h; no other name is spliced) into a scratch copy of the rows, which replaces the
// model's only after the read succeeded. A load over stored lines remembers them as replaced (the
// next save deletes them) unless one of them may not leave its document, which refuses the load.
//
// Saving (LineSave) is split around the batch the document writes its record in:
//   1. before the batch, the steps a host calls in its order (SaveLinesByColumns, then
//      UpdateSalesBillUnshipped and UpdateStockByWarehouse for the documents that book): each checks
//      and reads what it needs and plans on a copy of the rows; nothing is written and the model
//      does not change;
//   2. addStatements() puts the statements into the batch beside the record's, for the document's
//      id: replaced lines deleted, lines inserted or updated, unshipped quantities and stock moved
//      by their differences in SQL (Round(x+:d,4)), never by a figure read earlier;
//   3. after the commit, committed() puts the planned rows into the model: new ids in column 0,
//      the quantities booked in column 3, the rows after the lines trimmed. After a failure the
//      model is as it was (new lines keep id 0), and the next save plans again with fresh ids.
// Quantities are compared and booked at their stored four decimals; the user's formats only show
// them. All runs on the calling thread; each read is one request of the pool.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "lines/linegridmodel.h"

class ClientBatch;
class ConnectionPool;
namespace booking {
class BookingGuards;
}
class RecordIds;
class WireError;

namespace lines {

struct LineTable;

// What a load or a step of a save came to: a message (with its arguments) when it stopped, and then
// nothing was written. The window shows it (ui::Dialogs::show).
struct LineOutcome {
    const ui::MessageText* message = nullptr;
    QStringList args;

    bool ok() const { return message == nullptr; }
};

// Reads the lines of document `documentId` (its module `keyCode`) from `table` into the model from
// grid row `startRow` on (-1, or a row past the last, appends), by mode: 0 the document's own
// lines (their ids, the quantity as booked, a stock-out line's sale-bill line), 1 copies as new
// lines, 2 the unshipped rest of a sale bill's lines as new lines linked to them, 6025, 6102 and
// 7001 copies priced at the source's unit cost. The rows below the loaded lines go; a read of no
// lines changes nothing. The totals follow.
LineOutcome LoadLinesByColumns(ConnectionPool& pool, LineGridModel& model, qint64 documentId, int keyCode,
                               const QString& table, int startRow, int mode);

// What every line of a document carries of its document.
struct SaveContext {
    // The document's module code: its line table and its lines' "iFK" + code.
    int hostCode = 0;
    QString number{};
    QString categoryCode{};
    QString categoryName{};
    QDate date{};
    // The other party's name (customer, supplier) and the person (salesperson, handler).
    QString counterpart{};
    QString person{};
};

// What a save of a document's lines books besides the lines themselves, asked as each save plans
// (it may follow the document's state: a voucher books only once it is completed).
struct LineBookings {
    enum class Stock { None, In, Out };
    // The lines' change of quantity into or out of the stock of their product in their warehouse.
    Stock stock = Stock::None;
    // A stock-out voucher's lines lower the unshipped quantities of the sale-bill lines they ship,
    // and the bill's shipped total is recomputed after them.
    bool shipsSaleBill = false;
    // The sale bill shipped (its lines link a line without one, by product); 0 or less: none.
    qint64 saleBill = 0;
};

// The figures of a document's header made of its lines, written from the lines as they stand at
// commit, by statements after the line statements in the same batch: two users saving one document
// leave totals that match its stored lines, whatever lines each form held.
struct HeaderTotals {
    enum class Sum { Quantity, Amount, Discounted, Cost };
    struct Summed {
        QString column;
        Sum sum;
    };
    // A column the header's own columns give once the sums are in (a margin: the receivable less
    // the cost), as an expression of code, never of input.
    struct Derived {
        QString column;
        QString expression;
    };
    // A column the user typed in place of its sum (a receivable typed over the lines' total),
    // written with the sums, so that a column moved with it moves by its change from the figure
    // stored at commit, not from the one the form loaded.
    struct Given {
        QString column;
        double value;
    };
    // A column that moves by the change of a summed or given column (an outstanding amount by its
    // receivable): from what the header held before the statement to what it writes. The record's
    // own statement leaves that column alone, so the change is the one made at commit.
    struct Moved {
        QString column;
        QString with;
    };
    // The document's table; empty: nothing is written.
    QString table{};
    QList<Summed> sums{};
    QList<Derived> derived{};
    QList<Moved> moved{};
    QList<Given> given{};

    // The amount column in capitals (sBigMoney), derived as the client writes it while the user
    // types (common/amountcapitals.h, the server's AmountInCapitals()).
    static Derived capitals(const QString& column, const QString& amount) {
        return {column, QStringLiteral("AmountInCapitals(COALESCE(") + amount + QStringLiteral(",0))")};
    }
    // Every header column the statements write, in the order written: what a form shows again
    // from the stored row once they went through.
    QStringList columns() const;
};

// A record form's lines, declared as its fields are: the document's module code (its line table,
// linetables.h), what every line carries of the document, and what the lines book. A sale bill's
// own lines keep their unshipped quantities by the host code alone.
struct LinesDeclaration {
    int hostCode = 0;
    // Asked as the save plans; its hostCode is this declaration's, and the number the record's own
    // as its batch is built.
    std::function<SaveContext()> context{};
    // Nothing is booked where it is not set.
    std::function<LineBookings()> bookings{};
    // Asked likewise; no header figure is written from the lines where it is not set.
    std::function<HeaderTotals()> totals{};
    // Where set, added first to the batch "删除" sends a stored line's delete in: statements that
    // must find the document as the form loaded it (a voucher still pending), else the batch fails.
    std::function<void(ClientBatch&)> deleteGuard{};
};

class LineSave {
public:
    LineSave(ConnectionPool& pool, const RecordIds& ids, LineGridModel& model, SaveContext context);

    // Checks every number cell (one that does not parse stops the save, naming its line) and a
    // sale bill's cuts (a stored line cut below what was shipped of it stops the save, naming it
    // and the quantity shipped), takes the new lines' ids in one call of the line table's counter
    // and plans the line statements. A sale bill's lines add their change of quantity to the
    // unshipped quantity.
    LineOutcome SaveLinesByColumns();
    // A stock-out voucher's lines and the sale bill they ship: mode 1 reads the unshipped quantity
    // of each line's sale-bill line and links a line without one to the bill's first line of its
    // product (by line number, preferring one with something unshipped), mode 0 lowers the
    // sale-bill lines by what each line ships now (its quantity less what it already booked),
    // mode 2 both.
    LineOutcome UpdateSalesBillUnshipped(qint64 saleBillId, int mode);
    // Direction 0 books the lines' change of quantity into the stock of their product in their
    // warehouse, 1 out of it; other values do nothing. A line that would book and has no stock row
    // there refuses the save, one message listing all such lines.
    LineOutcome UpdateStockByWarehouse(int direction);

    // The header's figures the lines make, written after the lines (HeaderTotals). An amount the
    // user typed over the lines' total (LineGridModel::hasTypedTotal) stays as the form writes it.
    void setHeaderTotals(HeaderTotals totals);

    // The planned statements, for the document `documentId`, after the record's own in its batch.
    // New lines are inserted; a stored line is written only when the form changed it (its product
    // columns, unit cost, line number or source line) or the save moves what it booked, and then
    // only while it still holds what the form read of it (LineRow::stored); a sale-bill line cut
    // only while it keeps what was shipped of it. What every line carries of the document goes
    // to all its lines where the document's own changed. The header's totals are written only
    // while the document is there: another user's change meanwhile fails the whole batch at such
    // a guard (guardsStatement).
    void addStatements(ClientBatch& batch, qint64 documentId) const;
    // Whether the statement at `offset` from the first one addStatements added is such a guard.
    bool guardsStatement(qsizetype offset) const { return m_guards.contains(offset); }
    // After the batch went through: the model takes the planned rows and forgets its replaced lines.
    void committed();
    // After the batch of document `documentId` went through, in the place of committed(): the
    // document's lines as the store holds them now, in the rows' place. Another user's line added,
    // changed or deleted meanwhile shows as stored, and so do the figures the statements moved in SQL
    // (a sale bill's unshipped quantities, lowered too by a voucher in the same batch); each line is
    // remembered as read (LineRow::stored). A failed read leaves the rows as the save planned them.
    void committedAsStored(qint64 documentId);
    // The lines alone, in a batch of their own (a document whose record is written apart); commits
    // when it went through.
    LineOutcome saveAlone(qint64 documentId);

    // Where a stock-out voucher's lines hold the unshipped quantities they were checked against
    // (booking/bookingguard.h): the sale-bill lines it ships more of must still cover what each
    // ships, down to what the user saw, else the batch fails there. The holds are the caller's and
    // outlive this save; each addStatements() starts them again. Without them nothing is held.
    void setHolds(booking::BookingGuards* holds) { m_holds = holds; }

    // The header's figures the statements write (setHeaderTotals).
    const HeaderTotals& headerTotals() const { return m_totals; }
    // The rows as the save will leave them (new ids in column 0): what a sale bill turns into the
    // lines of the voucher it writes in the same batch.
    const QList<LineRow>& plannedRows() const { return m_rows; }
    const SaveContext& context() const { return m_context; }
    // The document's number as the lines carry it: a new document numbered from its id at the
    // write learns it only once the batch is being built.
    void setNumber(const QString& number) { m_context.number = number; }

private:
    struct Move {
        qint64 id;
        double delta;
        // A sale-bill line's unshipped quantity as the form read it, for the hold on it.
        double read = 0;
    };
    bool stockRowsOf(const QList<int>& rows, QList<qint64>& stockIds, LineOutcome& failure);
    // A stored line whose booked quantity this save moves is written, over what the form read of it.
    void markBooking(int row);
    // Whether the planned row differs from the stored line it was read as (held: the columns compared).
    bool changed(int row, const QList<int>& held) const;
    void addDocumentColumns(ClientBatch& batch, qint64 documentId) const;
    double quantity(int row) const;

    ConnectionPool& m_pool;
    const RecordIds& m_ids;
    LineGridModel& m_model;
    SaveContext m_context;
    const LineTable* m_table = nullptr;
    QList<LineRow> m_rows;
    // Per row: the line is new (inserted), and for a sale bill what its unshipped quantity gains.
    QList<bool> m_new;
    QList<double> m_unshippedGain;
    // Per row: the save moves what the stored line booked (markBooking).
    QList<bool> m_books;
    QList<qint64> m_replaced;
    QList<Move> m_unshipped;
    // Per row: the unshipped quantity read when the line was imported, before the save read it again.
    QHash<int, double> m_unshippedRead;
    booking::BookingGuards* m_holds = nullptr;
    QList<Move> m_stock;
    HeaderTotals m_totals;
    mutable QList<qsizetype> m_guards;
    // The save books the lines' stock (UpdateStockByWarehouse).
    bool m_booksStock = false;
    bool m_planned = false;
};

// The statements that write `totals` of document `documentId` from its lines in `table`, the
// first of which must find the document (a document deleted meanwhile fails the batch).
void addHeaderTotals(ClientBatch& batch, const LineTable& table, const HeaderTotals& totals,
                     qint64 documentId);

// The DELETE of the stored line at `row` of `model` from `table`, as "删除" sends it at once. The form lets a
// stored line go only while nothing of it is booked; the line is deleted only while it holds what the form
// read of it (and a sale-bill line its unshipped quantity), so one another user changed, deleted or shipped
// meanwhile changes no row and fails the whole batch (lineDeleteChanged tells).
void addLineDelete(ClientBatch& batch, const LineTable& table, const LineGridModel& model, int row);
// Whether the model holds its document's lines as they were read: no line new, changed or replaced.
// A figure worked out of such a grid is one of the stored lines, while they hold (addReadLinesGuard).
bool holdsReadLines(const LineGridModel& model);
// Statements that fail the whole batch unless document `documentId` has in `table` exactly the stored
// lines of `model`, each still holding what the form read of it: put beside a figure written from
// the grid, so none is stored from lines another user changed, added or deleted meanwhile. Each
// statement is such a guard.
void addReadLinesGuard(ClientBatch& batch, const LineTable& table, const LineGridModel& model,
                       qint64 documentId);
// Whether a line's delete batch failed because the line or its document was no longer as loaded.
bool lineDeleteChanged(const WireError& error);

// A sale bill's lines, as its save leaves them, turned into the lines of the stock-out voucher it
// writes with them: each line points to its sale-bill line (column 1 := column 0) and is a new
// line with nothing booked.
QList<LineRow> billLinesAsVoucherLines(QList<LineRow> rows);

}  // namespace lines
