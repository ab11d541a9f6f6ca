// A sale bill's shipped quantity (tlsalebill.fExpoprocou), as a statement of the batch that ships
// it: recomputed from every stock-out voucher of the bill saved "已出库", never incremented, so a
// figure another window booked meanwhile is counted and a wrong figure heals on the next save. Put
// after the vouchers' own statements, it counts what they write in the same batch. A bill without
// completed vouchers gets 0 (a sum over no rows is Null, which the statement guards).
#pragma once

#include <QString>

class ClientBatch;

namespace lines {

QString saleBillShippedStatement();
// Adds the statement for the sale bill saleBillId; nothing for an id of 0 or less.
void UpdateSaleBillShipped(ClientBatch& batch, qint64 saleBillId);
// The same for a batch that deletes voucherId after this statement: the voucher is left out by its
// id, and the bill must exist (the statement is marked to change a row).
void UpdateSaleBillShippedWithout(ClientBatch& batch, qint64 saleBillId, qint64 voucherId);

}  // namespace lines
