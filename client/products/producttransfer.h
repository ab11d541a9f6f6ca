// What the product transfers decide without widgets: the statements that move stock, the reads
// they rest on, and the transfer record's delete.
//
// Two kinds of move. The transfer record (6098) relabels a whole product row: its warehouse name
// (sSortName and swarehouse) and warehouse code (sSortNo) change and its stock goes with it. The
// transfer tool moves a quantity: the source row's stock falls and the target warehouse's row of the
// same number rises by it, or a copy of the source row is made there holding the quantity.
//
// A row of qdhproductinfo is one product number in one warehouse (the stock key sNo, swarehouse), and
// every statement here keeps it that way: a move that would leave two rows of one key in a warehouse
// changes nothing. Stock moves by deltas in SQL ("fwhnow=Round(fwhnow-:afwhnow,4)"), never by a
// figure read earlier, so a booking another client made meanwhile stays. Each statement is marked
// to change a row: the caller sends them in one batch, and a row gone or moved since the read fails
// the whole batch. Quantities are rounded to 4 decimals before they are bound.
//
// The reads throw WireError; the statements only add to the caller's batch.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

class ClientBatch;
class ConnectionPool;
class QWidget;
struct RecordDeletion;
struct RecordServices;

namespace products::transfer {

inline constexpr int RecordModule = 6098;
inline constexpr int ProductModule = 7003;

// A product row as the transfers read it.
struct ProductRow {
    qint64 id = -1;
    QString number;     // sNo
    QString warehouse;  // swarehouse
    QString code;       // sSortNo
    QString name;       // sName
    QString specif, model;
    double stock = 0;  // fwhnow, exact
};

// The row of that id; nullopt when there is none. Throws WireError.
std::optional<ProductRow> readRow(ConnectionPool& pool, qint64 id);
// The row of a product number in a warehouse (by name; the lowest id when old data holds two);
// nullopt when the warehouse has none. Throws WireError.
std::optional<ProductRow> findStockRow(ConnectionPool& pool, const QString& number, const QString& warehouse);

// ---- The transfer record ----
struct RowMove {
    qint64 rowId = -1;
    QString number;         // the row's sNo
    QString fromWarehouse;  // where the row is now
    QString toCode, toName;
};
// Relabels the row, provided it still stands in fromWarehouse and the destination holds no row of
// its number.
void addRowMove(ClientBatch& batch, const RowMove& move);

// The delete hook of 6098. A record that moved no row goes plainly. One that moved a row takes it
// back to the warehouse before the move (its code read from the warehouse categories) in the
// delete's batch, when the row still stands in the destination and the old warehouse holds no row of
// its number; otherwise, or when that warehouse is no longer a category, the delete is refused with
// a message. The move back is guarded on what was read.
bool reverseTransferRecord(const RecordServices& services, ClientBatch& batch, const RecordDeletion& record,
                           QWidget* parent);

// ---- The transfer tool ----
struct StockMove {
    qint64 sourceId = -1;
    QString number;  // the source row's sNo
    QString targetCode, targetName;
    double quantity = 0;
    // The target warehouse's row of the number; -1 when a copy of the source row is to be made with
    // the id newRowId, dated today.
    qint64 targetId = -1;
    qint64 newRowId = -1;
    QDate today;
};
void addStockMove(ClientBatch& batch, const StockMove& move);

}  // namespace products::transfer
