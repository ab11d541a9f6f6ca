// The list window's delete of stock vouchers (6071, 6072, the sale bill's synchronous stock-outs
// included), as their module's delete hook. A pending voucher booked nothing and goes with its
// lines. A completed one takes its booking back in the delete's batch: each line's quantity leaves
// (stock-in) or returns to (stock-out) its stock row, a stock-out line gives its sale-bill line the
// quantity back, and the bill's shipped total is recomputed without the voucher. Stock rows, bill
// lines or a bill deleted since are named and left out only when the user agrees.
//
// Guards on what was read (the status; for a completed voucher its line count too) ride in the same
// batch ahead of the record's DELETE, so a voucher another user changed after the read fails the
// whole delete instead of being reversed by figures that no longer hold.
#pragma once

class ClientBatch;
class QWidget;
struct RecordServices;
struct RecordDeletion;

namespace products {

bool reverseVoucherBooking(const RecordServices& services, ClientBatch& batch, const RecordDeletion& record,
                           QWidget* parent);

// The admin's delete of single lines in the line-table lists. A line of a completed voucher (7011,
// 7012) is refused: its quantity is in the stock and only the whole voucher reverses it. A sale-bill
// line (6026) that has shipped part of its quantity is refused: its vouchers still count it. A line
// that may go is guarded in the batch on what was read.
bool refuseBookedVoucherLine(const RecordServices& services, ClientBatch& batch, const RecordDeletion& record,
                             QWidget* parent);
bool refuseShippedSaleLine(const RecordServices& services, ClientBatch& batch, const RecordDeletion& record,
                           QWidget* parent);

}  // namespace products
