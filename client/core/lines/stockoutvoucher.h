// The stock-out voucher a document writes of its own in its save (a new sale bill's
// "同步生成出库单"): the voucher row, bound through the voucher form's own field table
// (voucherfields.h), and its lines, which ship the document's lines as that save leaves them:
// each a new voucher line linked to the sale-bill line it ships, lowering that line's unshipped
// quantity and the stock of its product in its warehouse; the voucher's totals summed from its
// stored lines as the voucher form's (voucherTotals); then the bill's shipped total.
//
// Used in the order of the document's save: reserve() and plan() before the batch (a refusal there
// writes nothing), addStatements() after the document's lines in its batch, committed or dropped
// after it. The voucher's id stays 64-bit from the counter to its number and its lines.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>

#include "lines/linestore.h"
#include "record/fieldtablerow.h"
#include "wireerror.h"

class ClientBatch;
struct RecordServices;

namespace lines {

class StockOutVoucher {
public:
    static constexpr int Module = 6072;

    explicit StockOutVoucher(const RecordServices& services);
    ~StockOutVoucher();

    // Takes the voucher's id from its counter and makes its "CK-" number; false when the counter
    // failed or gave none.
    bool reserve();
    // What the last reserve()'s draw failed with, to be told as RecordIds::failureText words it;
    // nullptr when it did not fail that way.
    const WireError* drawFailure() const { return m_drawFailure ? &*m_drawFailure : nullptr; }
    qint64 id() const { return m_row.id(); }
    QString number() const { return m_row.number(); }

    // Plans the voucher's lines from the document's planned rows, under the document's line
    // columns; the context's number is the voucher's.
    LineOutcome plan(const LineGridModel& documentLines, const QList<LineRow>& plannedRows,
                     SaveContext context);

    // The voucher row's columns as the document fills them, each a column of the voucher's field
    // table; the category is "code|name". A column the table does not have is refused.
    bool setColumns(const QString& category, const QList<std::pair<QString, QVariant>>& columns) {
        return m_row.setColumns(category, columns);
    }

    // The voucher row, its lines and the sale bill's shipped total, into the document's batch.
    void addStatements(ClientBatch& batch, qint64 saleBillId) const;

private:
    const RecordServices& m_services;
    FieldTableRow m_row;
    std::optional<WireError> m_drawFailure;
    std::unique_ptr<LineGridModel> m_model;
    std::unique_ptr<LineSave> m_lines;
};

}  // namespace lines
