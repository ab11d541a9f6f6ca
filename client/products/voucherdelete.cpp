#include "voucherdelete.h"

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "query/clientbatch.h"
#include "query/tclientquery.h"
#include "registry/windowregistry.h"
#include "vouchermessages.h"
#include "wireerror.h"

namespace products {

bool refuseBookedVoucher(TDM& dm, ClientBatch& batch, const RecordDeletion& record, QWidget* parent) {
    const bool stockIn = record.baseCode == modulecode::StockIn;
    // The table is the hook's own, never a name handed in.
    const QString table = stockIn ? QStringLiteral("tlInpoProMang") : QStringLiteral("tlExpoProMang");
    const QString completed = stockIn ? QStringLiteral("已入库") : QStringLiteral("已出库");
    TClientQuery q(dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT shabitus FROM ") + table + QStringLiteral(" WHERE iID=:aiID");
    q.param(u"aiID") = record.recordId;
    try {
        q.Open();
    } catch (const WireError&) {
        ui::Dialogs::show(parent, client::msg::VoucherDeleteCheckFailed);
        return false;
    }
    if (!q.Eof() && q.field(u"shabitus").asString().trimmed() == completed) {
        ui::Dialogs::show(parent, client::msg::VoucherDeleteBooked, {completed});
        return false;
    }
    ClientParams& guard = batch.add(QStringLiteral("UPDATE ") + table +
                                        QStringLiteral(" SET shabitus=shabitus WHERE iID=:aiID AND "
                                                       "((shabitus Is Null) OR (shabitus<>:asDone))"),
                                    ClientBatch::MustChangeRow);
    guard[u"aiID"] = record.recordId;
    guard[u"asDone"] = completed;
    return true;
}

}  // namespace products
