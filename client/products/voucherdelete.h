// The list window's delete of stock vouchers (6071, 6072), as their module's delete hook: a voucher
// whose lines are in the stock (saved "已入库" / "已出库") is refused, since deleting it alone would
// leave what it booked; a pending voucher, which booked nothing, goes with its lines. The hook also
// puts a guard into the delete's batch, so a voucher completed by another user after the check
// fails the whole delete instead of going.
#pragma once

class ClientBatch;
class QWidget;
class TDM;
struct RecordDeletion;

namespace products {

bool refuseBookedVoucher(TDM& dm, ClientBatch& batch, const RecordDeletion& record, QWidget* parent);

}  // namespace products
