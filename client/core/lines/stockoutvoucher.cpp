#include "lines/stockoutvoucher.h"

#include "dm/documentnumbers.h"
#include "dm/recordservices.h"
#include "lines/saleshipped.h"
#include "lines/voucherfields.h"
#include "query/clientbatch.h"
#include "query/recordids.h"
#include "record/recordsession.h"
#include "wireerror.h"

namespace lines {

namespace {

const QString VoucherTable = QStringLiteral("tlExpoProMang");

}  // namespace

StockOutVoucher::StockOutVoucher(const RecordServices& services)
    : m_services(services), m_row(VoucherTable, StockOutVoucherFields) {}

StockOutVoucher::~StockOutVoucher() = default;

bool StockOutVoucher::reserve() {
    qint64 id = -1;
    m_drawFailure.reset();
    try {
        id = m_services.recordIds.reserve(Module, 1);
    } catch (const WireError& e) {
        m_drawFailure = e;
        id = -1;
    }
    if (id <= 0) return false;
    m_row.setIdentity(id, m_services.documentNumbers.MakeDocumentNo(QStringLiteral("CK-"), Module, 0, id));
    return true;
}

LineOutcome StockOutVoucher::plan(const LineGridModel& documentLines, const QList<LineRow>& plannedRows,
                                  SaveContext context) {
    m_model = std::make_unique<LineGridModel>(m_services.runValues);
    m_model->setColumns(documentLines.columns(), documentLines.layout());
    m_model->setHostCode(Module);
    m_model->setRows(billLinesAsVoucherLines(plannedRows));
    context.hostCode = Module;
    context.number = m_row.number();
    m_lines = std::make_unique<LineSave>(m_services.pool, m_services.recordIds, *m_model, std::move(context));
    LineOutcome o = m_lines->SaveLinesByColumns();
    if (o.ok()) o = m_lines->UpdateSalesBillUnshipped(0, 0);
    if (o.ok()) o = m_lines->UpdateStockByWarehouse(1);
    if (!o.ok()) {
        m_lines.reset();
        return o;
    }
    // As the voucher form writes them: from the lines stored, never from the document's figures.
    m_lines->setHeaderTotals(voucherTotals(VoucherTable));
    return o;
}

void StockOutVoucher::addStatements(ClientBatch& batch, qint64 saleBillId) const {
    m_row.addInsert(batch);
    if (m_lines) m_lines->addStatements(batch, m_row.id());
    // Counted from the bill's completed vouchers, this one included.
    UpdateSaleBillShipped(batch, saleBillId);
}

}  // namespace lines
