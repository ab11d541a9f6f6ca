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

const FieldSpec* voucherField(const QString& column) {
    for (const FieldSpec& f : StockOutVoucherFields)
        if (column.compare(QLatin1String(f.column), Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

}  // namespace

StockOutVoucher::StockOutVoucher(const RecordServices& services) : m_services(services) {}

StockOutVoucher::~StockOutVoucher() = default;

bool StockOutVoucher::reserve() {
    qint64 id = -1;
    try {
        id = m_services.recordIds.reserve(Module, 1);
    } catch (const WireError&) {
        id = -1;
    }
    if (id <= 0) return false;
    m_id = id;
    m_number = m_services.documentNumbers.MakeDocumentNo(QStringLiteral("CK-"), Module, 0, m_id);
    return true;
}

LineOutcome StockOutVoucher::plan(const LineGridModel& documentLines, const QList<LineRow>& plannedRows,
                                  SaveContext context) {
    m_model = std::make_unique<LineGridModel>(m_services.runValues);
    m_model->setColumns(documentLines.columns(), documentLines.layout());
    m_model->setHostCode(Module);
    m_model->setRows(billLinesAsVoucherLines(plannedRows));
    context.hostCode = Module;
    context.number = m_number;
    m_lines = std::make_unique<LineSave>(m_services.pool, m_services.recordIds, *m_model, std::move(context));
    LineOutcome o = m_lines->SaveLinesByColumns();
    if (o.ok()) o = m_lines->UpdateSalesBillUnshipped(0, 0);
    if (o.ok()) o = m_lines->UpdateStockByWarehouse(1);
    if (!o.ok()) m_lines.reset();
    return o;
}

bool StockOutVoucher::setColumns(const QString& category,
                                 const QList<std::pair<QString, QVariant>>& columns) {
    for (const auto& [column, value] : columns)
        if (!voucherField(column)) return false;
    m_category = category;
    m_columns = columns;
    return true;
}

void StockOutVoucher::addStatements(ClientBatch& batch, qint64 saleBillId) const {
    const qsizetype bar = m_category.indexOf(u'|');
    QStringList names{QStringLiteral("iID"), QStringLiteral("sSortNo"), QStringLiteral("sNo"),
                      QStringLiteral("sSortName")};
    for (const auto& [column, value] : m_columns) names << column;
    QStringList params;
    for (const QString& n : names) params << u":a" + n;
    ClientParams& p = batch.add(QStringLiteral("INSERT INTO tlExpoProMang (%1) VALUES (%2)")
                                    .arg(names.join(u','), params.join(u',')));
    p[u"aiID"] = m_id;
    p[u"asSortNo"] = (bar < 0 ? m_category : m_category.left(bar)).trimmed();
    p[u"asNo"] = m_number;
    p[u"asSortName"] = bar < 0 ? QString() : m_category.mid(bar + 1).trimmed();
    for (const auto& [column, value] : m_columns)
        p[QString(u"a" + column)] = RecordSession::param(*voucherField(column), value);
    if (m_lines) m_lines->addStatements(batch, m_id);
    // Counted from the bill's completed vouchers, this one included.
    UpdateSaleBillShipped(batch, saleBillId);
}

}  // namespace lines
