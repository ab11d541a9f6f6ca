#include "lines/linestore.h"

#include <QHash>
#include <QSet>
#include <cmath>

#include "booking/bookingguard.h"
#include "booking/bookingmessages.h"
#include "lines/linemessages.h"
#include "lines/linetables.h"
#include "query/clientbatch.h"
#include "query/numbers.h"
#include "query/queryfailure.h"
#include "query/recordids.h"
#include "query/tclientquery.h"
#include "wireerror.h"

namespace lines {

namespace {

// Ids or product numbers per read: well inside the server's limit of parameters per statement.
constexpr int ReadChunk = 400;

double quantityOf(double value) {
    return numbers::roundTo(value, numbers::QuantityDecimals);
}

double numberIn(const QVariant& v) {
    return v.typeId() == QMetaType::Double ? v.toDouble() : 0.0;
}

// A text as the database's NOCASE compares it: ASCII letters folded, nothing else.
QString nocaseKey(QStringView text) {
    QString out = text.toString();
    for (QChar& c : out)
        if (c.unicode() < 128) c = c.toLower();
    return out;
}

// ":a0,:a1,..." for a chunk of values, bound in order.
QString placeholders(qsizetype count) {
    QStringList p;
    for (qsizetype i = 0; i < count; ++i) p << QStringLiteral(":a") + QString::number(i);
    return p.join(u',');
}

template <typename T>
void bindChunk(TClientQuery& q, const QList<T>& values) {
    for (qsizetype i = 0; i < values.size(); ++i)
        q.param(QString(QStringLiteral("a") + QString::number(i))) = values.at(i);
}

QString textOf(const LineRow& row, int column) {
    return column >= 0 && column < row.cells.size() ? row.cells.at(column).toString().trimmed() : QString();
}

// The columns every line carries of its document: what a save writes of its context, and what a load
// remembers of each stored line.
struct DocumentColumn {
    QStringView field;
    QVariant (*of)(const SaveContext& context);

    QString param() const { return QStringLiteral("a") + field; }
};
constexpr DocumentColumn DocumentColumns[] = {
    {u"sSortInfo", [](const SaveContext& c) -> QVariant { return c.number.trimmed(); }},
    {u"sSortName", [](const SaveContext& c) -> QVariant { return c.categoryName.trimmed(); }},
    {u"sSortNo", [](const SaveContext& c) -> QVariant { return c.categoryCode.trimmed(); }},
    {u"ddate", [](const SaveContext& c) -> QVariant { return c.date; }},
    {u"sReserve2", [](const SaveContext& c) -> QVariant { return c.counterpart.trimmed(); }},
    {u"sReserve3", [](const SaveContext& c) -> QVariant { return c.person.trimmed(); }},
};

QList<QVariant> documentValues(const SaveContext& context) {
    QList<QVariant> out;
    for (const DocumentColumn& d : DocumentColumns) out << d.of(context);
    return out;
}

QList<QVariant> storedDocumentValues(const TClientQuery& q) {
    QList<QVariant> out;
    for (const DocumentColumn& d : DocumentColumns) {
        const bool date = d.field == u"ddate";
        if (!q.hasField(d.field) || q.field(d.field).isNull())
            out << (date ? QVariant(QDate()) : QVariant(QString()));
        else
            out << (date ? QVariant(q.field(d.field).asDateTime().date())
                         : QVariant(q.field(d.field).asString()));
    }
    return out;
}

// The product columns a line is written with (the columns with a field that are no bookkeeping).
QList<int> productColumns(const LineGridModel& model) {
    QList<int> out;
    const QList<LineColumn>& columns = model.columns();
    for (int c = 0; c < columns.size(); ++c)
        if (!columns.at(c).field.isEmpty() && !model.layout().isBookkeeping(c)) out << c;
    return out;
}

// What a write or delete of a stored line holds to: its product columns and its unit cost as the form
// read them.
QList<int> heldColumns(const LineGridModel& model) {
    return productColumns(model) << model.layout().cost;
}

bool sameCell(const LineGridModel& model, int column, const QVariant& a, const QVariant& b) {
    if (!model.columns().at(column).isNumber()) return a.toString().trimmed() == b.toString().trimmed();
    const int d = model.decimals(column);
    return numbers::roundTo(numberIn(a), d) == numbers::roundTo(numberIn(b), d);
}

// " AND ..." over the held columns: each still what the form read, a number within a unit of its last
// decimal (the form keeps it rounded to those), a text exactly.
QString heldCondition(const LineGridModel& model, const QList<int>& held) {
    QString out;
    for (int c : held) {
        const QString& f = model.columns().at(c).field;
        if (model.columns().at(c).isNumber()) {
            const int d = model.decimals(c);
            out += QStringLiteral(" AND Abs(COALESCE(") + f + QStringLiteral(",0)-:ag") + f +
                   QStringLiteral(")<") + QString::number(std::pow(10.0, -d), 'f', d);
        } else {
            out += QStringLiteral(" AND COALESCE(") + f + QStringLiteral(",'')=COALESCE(:ag") + f +
                   QStringLiteral(",'')");
        }
    }
    return out;
}

void bindHeld(ClientParams& p, const LineGridModel& model, const QList<int>& held,
              const LineRow::Stored& stored) {
    for (int c : held) {
        const QString name = QStringLiteral("ag") + model.columns().at(c).field;
        const QVariant v = stored.cells.value(c);
        if (model.columns().at(c).isNumber())
            p[name] = numberIn(v);
        else
            p[name] = v.toString();
    }
}

// The lines of document `documentId` by its key `keyCode` in `table`, in their order (`rest`: a
// further condition), opened on `q`; what the failure reads when the read failed, else nullptr.
const ui::MessageText* openLines(TClientQuery& q, const LineTable& table, int keyCode, qint64 documentId,
                                 const QString& rest) {
    q.SQL = QStringLiteral("SELECT * FROM ") + table.name() + QStringLiteral(" WHERE iFK") +
            QString::number(keyCode) + QStringLiteral("=:aiFK") + rest +
            QStringLiteral(" ORDER by iRowNo,iID");
    q.param(u"aiFK") = documentId;
    try {
        q.Open();
    } catch (const WireError& e) {
        return &QueryFailure::siteText(e, client::msg::LoadFailed);
    }
    return nullptr;
}

// The line at `q` as read, numbered `rowNo`: its cells, its id, a stock-out line's sale-bill line, its
// quantity as booked and what the store holds of it (before the totals are worked out again).
LineRow storedLine(const TClientQuery& q, const LineGridModel& model, int rowNo) {
    const QList<LineColumn>& columns = model.columns();
    LineRow r;
    r.cells.resize(columns.size());
    r.rowNo = rowNo;
    for (int c = 1; c < columns.size(); ++c) {
        const QString& field = columns.at(c).field;
        if (field.isEmpty() || !q.hasField(field)) continue;
        const ClientField f = q.field(field);
        r.cells[c] = columns.at(c).isNumber() ? model.cellValue(c, f.value()) : QVariant(f.asString());
    }
    r.id = q.field(u"iID").asInteger();
    if (model.hostCode() == 6072 && q.hasField(u"iFK6026"))
        r.sourceId = qMax<qint64>(0, q.field(u"iFK6026").asInteger());
    if (const int quantity = model.column(u"INUMBER"); quantity >= 0)
        r.booked = numberIn(r.cells.at(quantity));
    r.stored = LineRow::Stored{r.cells, r.rowNo, r.sourceId, storedDocumentValues(q)};
    return r;
}

}  // namespace

LineOutcome LoadLinesByColumns(ConnectionPool& pool, LineGridModel& model, qint64 documentId, int keyCode,
                               const QString& table, int startRow, int mode) {
    const LineTable* lineTable = lineTableNamed(table);
    if (!lineTable) return {&client::msg::LoadFailed, {}};
    TClientQuery q(pool);
    const LineLayout& layout = model.layout();
    // The fixed layout copies only what is still to ship; the column layout also a negative rest.
    const QString rest =
        layout.fixed ? QStringLiteral(" AND funProCout>0") : QStringLiteral(" AND funProCout<>0");
    if (const ui::MessageText* failed =
            openLines(q, *lineTable, keyCode, documentId, mode == 2 ? rest : QString()))
        return {failed, {}};

    const QList<LineColumn>& columns = model.columns();
    const qsizetype width = columns.size();
    const int quantity = model.column(u"INUMBER");
    const int price = model.column(u"FEACHPRICE");
    const int discountPrice = model.column(u"FDISPRICE");
    QList<LineRow> rows = model.rows();
    const qsizetype before = rows.size();
    // Grid rows count from 1 below the header; a start at or past the grid's end appends.
    qsizetype at = (startRow < 0 || startRow >= before + 1) ? before : qMax(startRow - 1, 0);
    // The column layout keeps an empty row below its lines.
    if (at == before && !layout.fixed) rows.append(LineRow{.cells = QList<QVariant>(width)});
    const qsizetype start = at;
    QSet<qint64> loadedIds;
    for (; !q.Eof(); q.Next()) {
        LineRow r = storedLine(q, model, int(at + 1));
        if (mode == 0)
            loadedIds.insert(r.id);
        else
            r = LineRow{.id = 0, .rowNo = r.rowNo, .cells = r.cells};
        switch (mode) {
            case 2:
                r.sourceId = q.field(u"iID").asInteger();
                if (quantity >= 0)
                    r.cells[quantity] = model.cellValue(quantity, q.field(u"funProCout").value());
                break;
            case 6025:
            case 6102:
            case 7001:
                for (int c : {price, discountPrice})
                    if (c >= 0) r.cells[c] = model.cellValue(c, r.cells.at(layout.cost));
                break;
            default:
                break;
        }
        if (at >= rows.size()) rows.append(LineRow());
        rows[at] = std::move(r);
        ++at;
        rows.resize(at);
    }
    if (at == start) {
        // Nothing read: the lines stay (an append still gains its row).
        if (rows.size() != before) model.setRows(rows);
        return {};
    }

    // Stored lines the load took the place of; one that may not leave its document refuses it.
    QList<qint64> replaced;
    for (qsizetype r = start; r < before; ++r) {
        const LineRow& old = model.row(int(r));
        if (old.id <= 0 || loadedIds.contains(old.id)) continue;
        if (const ui::MessageText* refusal = model.removalRefusal(int(r))) return {refusal, {}};
        replaced << old.id;
    }
    model.setRows(std::move(rows));
    model.addReplacedLines(replaced);
    model.RecalcLineTotals(1);
    return {};
}

LineSave::LineSave(ConnectionPool& pool, const RecordIds& ids, LineGridModel& model, SaveContext context)
    : m_pool(pool),
      m_ids(ids),
      m_model(model),
      m_context(std::move(context)),
      m_table(lineTableOf(m_context.hostCode)),
      m_rows(model.rows()),
      m_new(model.rows().size(), false),
      m_unshippedGain(model.rows().size(), 0.0) {}

double LineSave::quantity(int row) const {
    const int c = m_model.column(u"INUMBER");
    return c < 0 ? 0.0 : numberIn(m_rows.at(row).cells.at(c));
}

LineOutcome LineSave::SaveLinesByColumns() {
    if (!m_table) return {&client::msg::SaveFailed, {}};
    if (const auto bad = m_model.firstBadNumber())
        return {&client::msg::BadNumber,
                {QString::number(bad->row + 1), m_model.columns().at(bad->column).caption, bad->text}};
    if (const auto large = m_model.firstTooLarge())
        return {large->sum ? &client::msg::SumTooLarge : &client::msg::FigureTooLarge,
                {QString::number(large->row + 1), m_model.columns().at(large->column).caption, large->text}};
    if (isSaleBill(m_table->hostCode))
        for (int r = 0; r < m_rows.size(); ++r) {
            // A cut of a stored line that leaves less than stock-out vouchers shipped of it.
            const LineRow& row = m_rows.at(r);
            if (row.id <= 0) continue;
            const double q = quantity(r), shipped = m_model.shipped(r);
            if (quantityOf(q - row.booked) >= 0 || quantityOf(q - shipped) >= 0) continue;
            const LineLayout& layout = m_model.layout();
            return {&client::msg::QuantityBelowShipped,
                    {QString::number(r + 1),
                     QString(textOf(row, layout.productNo) + u' ' + textOf(row, layout.name)).trimmed(),
                     numbers::formatShortest(shipped, 0, numbers::QuantityDecimals)}};
        }

    int fresh = 0;
    for (const LineRow& r : m_rows)
        if (r.id == 0) ++fresh;
    if (fresh > 0) {
        int first = -1;
        try {
            first = m_ids.reserve(m_table->lineCode, fresh);
        } catch (const WireError& e) {
            auto [text, args] = RecordIds::failureText(e, client::msg::SaveFailed);
            return {text, std::move(args)};
        }
        if (first < 0) return {&client::msg::NoLineCounter, {}};
        for (int r = 0; r < m_rows.size(); ++r)
            if (m_rows.at(r).id == 0) {
                m_rows[r].id = first++;
                m_new[r] = true;
            }
    }

    const bool noCost = storesNoCost(m_table->hostCode);
    const bool saleBill = isSaleBill(m_table->hostCode);
    const int costColumn = m_model.layout().cost, unshippedColumn = m_model.layout().unshipped;
    for (int r = 0; r < m_rows.size(); ++r) {
        LineRow& row = m_rows[r];
        if (!row.isLine()) continue;
        if (noCost) row.cells[costColumn] = 0.0;
        if (!saleBill) continue;
        const double q = quantity(r);
        if (m_new.at(r)) {
            row.cells[unshippedColumn] = q;
        } else {
            m_unshippedGain[r] = quantityOf(q - row.booked);
            row.cells[unshippedColumn] =
                quantityOf(numberIn(row.cells.at(unshippedColumn)) + m_unshippedGain.at(r));
        }
        row.booked = q;
    }
    m_replaced = m_model.replacedLines();
    m_planned = true;
    return {};
}

LineOutcome LineSave::UpdateSalesBillUnshipped(qint64 saleBillId, int mode) {
    if (mode == 1 || mode == 2) {
        QList<qint64> linked;
        QList<int> unlinked;
        for (int r = 0; r < m_rows.size(); ++r) {
            const LineRow& row = m_rows.at(r);
            if (!row.isLine()) continue;
            if (row.sourceId > 0)
                linked << row.sourceId;
            else if (saleBillId > 0 && !textOf(row, m_model.layout().productNo).isEmpty())
                unlinked << r;
        }
        QHash<qint64, double> unshipped;
        try {
            TClientQuery q(m_pool);
            for (qsizetype i = 0; i < linked.size(); i += ReadChunk) {
                const QList<qint64> chunk = linked.mid(i, ReadChunk);
                q.SQL = QStringLiteral("SELECT iID,funProCout FROM tlsaleprolit WHERE iID IN (") +
                        placeholders(chunk.size()) + u')';
                bindChunk(q, chunk);
                q.Open();
                for (; !q.Eof(); q.Next())
                    unshipped.insert(q.field(u"iID").asInteger(),
                                     quantityOf(q.field(u"funProCout").asFloat()));
                q.Close();
            }
            if (!unlinked.isEmpty()) {
                // The bill's lines in their order: a product is linked to its first line with something
                // left to ship, else to its first line.
                q.SQL = QStringLiteral(
                    "SELECT iID,sNo,funProCout FROM tlsaleprolit WHERE iFK6025=:aiFK6025 ORDER BY "
                    "iRowNo,iID");
                q.param(u"aiFK6025") = saleBillId;
                q.Open();
                QHash<QString, std::pair<qint64, double>> firstOpen, firstAny;
                for (; !q.Eof(); q.Next()) {
                    const QString key = nocaseKey(q.field(u"sNo").asString());
                    const std::pair<qint64, double> line{q.field(u"iID").asInteger(),
                                                         quantityOf(q.field(u"funProCout").asFloat())};
                    if (!firstAny.contains(key)) firstAny.insert(key, line);
                    if (line.second > 0 && !firstOpen.contains(key)) firstOpen.insert(key, line);
                }
                q.Close();
                for (int r : unlinked) {
                    const QString key = nocaseKey(textOf(m_rows.at(r), m_model.layout().productNo));
                    const auto found = firstOpen.contains(key) ? firstOpen.value(key) : firstAny.value(key);
                    if (found.first <= 0) continue;
                    m_rows[r].sourceId = found.first;
                    unshipped.insert(found.first, found.second);
                }
            }
        } catch (const WireError& e) {
            return {&QueryFailure::siteText(e, client::msg::UnshippedReadFailed), {}};
        }
        const int unshippedColumn = m_model.layout().unshipped;
        for (int r = 0; r < m_rows.size(); ++r) {
            LineRow& row = m_rows[r];
            if (!row.isLine() || !unshipped.contains(row.sourceId)) continue;
            // A line imported from the bill shows the unshipped quantity its import read: that is
            // what the user shipped against, whatever was shipped since.
            if (const QVariant& shown = row.cells.at(unshippedColumn); !shown.toString().trimmed().isEmpty())
                m_unshippedRead.insert(r, quantityOf(numberIn(shown)));
            row.cells[unshippedColumn] = unshipped.value(row.sourceId);
        }
    }
    if (mode == 0 || mode == 2) {
        for (int r = 0; r < m_rows.size(); ++r) {
            LineRow& row = m_rows[r];
            if (!row.isLine() || row.sourceId <= 0) continue;
            const double shipped = quantityOf(quantity(r) - row.booked);
            const int unshippedColumn = m_model.layout().unshipped;
            const double read = m_unshippedRead.value(r, quantityOf(numberIn(row.cells.at(unshippedColumn))));
            row.cells[unshippedColumn] = quantityOf(numberIn(row.cells.at(unshippedColumn)) - shipped);
            if (shipped != 0) {
                m_unshipped << Move{row.sourceId, shipped, read};
                markBooking(r);
            }
        }
    }
    return {};
}

void LineSave::setHeaderTotals(HeaderTotals totals) {
    if (m_model.hasTypedTotal())
        totals.sums.removeIf(
            [](const HeaderTotals::Summed& s) { return s.sum == HeaderTotals::Sum::Amount; });
    m_totals = std::move(totals);
}

void LineSave::markBooking(int row) {
    if (m_new.at(row)) return;
    if (m_books.size() < m_rows.size()) m_books.resize(m_rows.size(), false);
    m_books[row] = true;
}

bool LineSave::changed(int row, const QList<int>& held) const {
    const LineRow& line = m_rows.at(row);
    if (!line.stored) return true;
    const LineRow::Stored& stored = *line.stored;
    if (line.rowNo != stored.rowNo || (m_table->lineCode == 7012 && line.sourceId != stored.sourceId))
        return true;
    // A unit cost the document does not store is the save's to drop, not a change of the user's.
    const int costColumn = m_model.layout().cost;
    const bool noCost = storesNoCost(m_table->hostCode);
    const auto same = [&](const QList<QVariant>& cells) {
        for (int c : held)
            if (!(c == costColumn && noCost) && !sameCell(m_model, c, line.cells.value(c), cells.value(c)))
                return false;
        return true;
    };
    // As stored, or as the form showed it once its totals were worked out (a discounted price that
    // follows the price where discounts are off): neither is a change of the user's.
    return !same(stored.cells) && !same(m_model.recalculated(stored.cells));
}

bool LineSave::stockRowsOf(const QList<int>& rows, QList<qint64>& stockIds, LineOutcome& failure) {
    const LineLayout& layout = m_model.layout();
    const int productColumn = layout.productNo, warehouseColumn = layout.warehouse;
    const auto keyOf = [](const QString& no, const QString& warehouse) -> QString {
        return nocaseKey(no) + u'\n' + nocaseKey(warehouse);
    };
    QStringList numbers;
    QSet<QString> seen;
    for (int r : rows) {
        const QString no = textOf(m_rows.at(r), productColumn);
        if (!seen.contains(nocaseKey(no))) {
            seen.insert(nocaseKey(no));
            numbers << no;
        }
    }
    // The lowest iID of a product in a warehouse is its stock row. The fixed layout's lines may not
    // know their warehouse: such a line books into the only row of its number, if it has one.
    QHash<QString, std::pair<qint64, double>> stock;
    struct OnlyRow {
        qint64 id = 0;
        double stock = 0;
        QString warehouse;
        int count = 0;
    };
    QHash<QString, OnlyRow> byNumber;
    TClientQuery q(m_pool);
    for (qsizetype i = 0; i < numbers.size(); i += ReadChunk) {
        const QStringList chunk = numbers.mid(i, ReadChunk);
        q.SQL = QStringLiteral("SELECT iID,sNo,swarehouse,fwhnow FROM qdhproductinfo WHERE sNo IN (") +
                placeholders(chunk.size()) + QStringLiteral(") ORDER BY iID");
        bindChunk(q, chunk);
        try {
            q.Open();
        } catch (const WireError& e) {
            const LineRow& first = m_rows.at(rows.first());
            failure = {&QueryFailure::siteText(e, client::msg::StockReadFailed),
                       {textOf(first, productColumn) + u' ' + textOf(first, warehouseColumn)}};
            return false;
        }
        for (; !q.Eof(); q.Next()) {
            OnlyRow& only = byNumber[nocaseKey(q.field(u"sNo").asString())];
            if (++only.count == 1)
                only = {q.field(u"iID").asInteger(), q.field(u"fwhnow").asFloat(),
                        q.field(u"swarehouse").asString(), 1};
            if (q.field(u"swarehouse").isNull()) continue;
            const QString key = keyOf(q.field(u"sNo").asString(), q.field(u"swarehouse").asString());
            if (!stock.contains(key))
                stock.insert(key, {q.field(u"iID").asInteger(), q.field(u"fwhnow").asFloat()});
        }
        q.Close();
    }
    QStringList missing;
    stockIds.clear();
    for (int r : rows) {
        LineRow& row = m_rows[r];
        if (layout.fixed && textOf(row, warehouseColumn).isEmpty()) {
            const OnlyRow only = byNumber.value(nocaseKey(textOf(row, productColumn)));
            if (only.count == 1) {
                row.cells[warehouseColumn] = only.warehouse;
                row.stock = quantityOf(only.stock);
                stockIds << only.id;
                continue;
            }
        }
        const QString key = keyOf(textOf(row, productColumn), textOf(row, warehouseColumn));
        const auto found = stock.constFind(key);
        if (found == stock.constEnd()) {
            missing << QStringLiteral("第%1行 %2 %3")
                           .arg(QString::number(r + 1), textOf(row, productColumn),
                                textOf(row, warehouseColumn));
            stockIds << -1;
            continue;
        }
        row.stock = quantityOf(found->second);
        stockIds << found->first;
    }
    if (!missing.isEmpty()) {
        failure = {&client::msg::NoStockRow, {missing.join(u'\n')}};
        return false;
    }
    return true;
}

LineOutcome LineSave::UpdateStockByWarehouse(int direction) {
    if (direction != 0 && direction != 1) return {};
    m_booksStock = true;
    QList<int> booking;
    for (int r = 0; r < m_rows.size(); ++r) {
        const LineRow& row = m_rows.at(r);
        if (!row.isLine() || textOf(row, m_model.layout().productNo).isEmpty()) continue;
        if (quantityOf(quantity(r) - row.booked) != 0) booking << r;
    }
    if (booking.isEmpty()) return {};
    QList<qint64> stockIds;
    LineOutcome failure;
    if (!stockRowsOf(booking, stockIds, failure)) return failure;
    for (qsizetype i = 0; i < booking.size(); ++i) {
        LineRow& row = m_rows[booking.at(i)];
        const double q = quantity(booking.at(i));
        const double delta = quantityOf(q - row.booked);
        m_stock << Move{stockIds.at(i), direction == 0 ? delta : -delta};
        markBooking(booking.at(i));
        row.booked = q;
    }
    return {};
}

void LineSave::addStatements(ClientBatch& batch, qint64 documentId) const {
    m_guards.clear();
    if (!m_table || !m_planned) return;
    const qsizetype first = batch.count();
    const QString table = m_table->name();
    const QString fk = m_table->foreignKey();
    for (qint64 id : m_replaced) {
        ClientParams& p = batch.add(QStringLiteral("DELETE FROM ") + table +
                                    QStringLiteral(" WHERE iID=:aiID AND ") + fk + QStringLiteral("=:aiFK"));
        p[u"aiID"] = id;
        p[u"aiFK"] = documentId;
    }

    const bool voucherOut = m_table->lineCode == 7012;
    const bool saleBill = isSaleBill(m_table->hostCode);
    const QList<LineColumn>& columns = m_model.columns();
    const LineLayout& layout = m_model.layout();
    const QList<int> fields = productColumns(m_model), held = heldColumns(m_model);
    QString sets =
        QStringLiteral("iRowNo=:aiRowNo,") +
        // A sale bill's unshipped quantity moves by the change of the line's quantity from the
        // one stored at commit (the right side reads the row as it was), whatever the form loaded.
        (saleBill
             ? QStringLiteral("funProCout=Round(COALESCE(funProCout,0)+:agQuantity-COALESCE(iNumber,0),4)")
             : QStringLiteral("funProCout=:afunProCout")) +
        QStringLiteral(",fReserve1=:afReserve1");
    QString names = QStringLiteral("iID,iRowNo,funProCout,fReserve1");
    QString values = QStringLiteral(":aiID,:aiRowNo,:afunProCout,:afReserve1");
    for (const DocumentColumn& d : DocumentColumns) {
        names += u',' + d.field;
        values += u",:" + d.param();
    }
    if (voucherOut) {
        sets += QStringLiteral(",iFK6026=:aiFK6026");
        names += QStringLiteral(",iFK6026");
        values += QStringLiteral(",:aiFK6026");
    }
    for (int c : fields) {
        const QString& f = columns.at(c).field;
        sets += u',' + f + QStringLiteral("=:a") + f;
        names += u',' + f;
        values += QStringLiteral(",:a") + f;
    }
    sets += u',' + fk + QStringLiteral("=:a") + fk;
    names += u',' + fk;
    values += QStringLiteral(",:a") + fk;
    const QString update = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets +
                           QStringLiteral(" WHERE iID=:aiID");
    const QString heldUpdate = update + heldCondition(m_model, held);
    const QString insert = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names +
                           QStringLiteral(") VALUES (") + values + u')';
    const QString fkParam = QStringLiteral("a") + fk;
    const QList<QVariant> document = documentValues(m_context);

    for (int r = 0; r < m_rows.size(); ++r) {
        const LineRow& row = m_rows.at(r);
        if (!row.isLine()) continue;
        const bool inserted = m_new.at(r);
        // A stored line is written only when this save changes it or books it, and then only over what
        // the form read of it: a line another user changed or deleted meanwhile changes no row and
        // fails the whole batch.
        if (!inserted && !m_books.value(r, false) && !changed(r, held)) continue;
        ClientParams* p = nullptr;
        if (inserted) {
            p = &batch.add(insert);
            for (qsizetype i = 0; i < document.size(); ++i) (*p)[DocumentColumns[i].param()] = document.at(i);
        } else {
            m_guards << batch.count() - first;
            QString statement = row.stored ? heldUpdate : update;
            // Cut, a sale-bill line keeps at least what was shipped of it, whatever was shipped meanwhile.
            if (saleBill && quantityOf(quantity(r) - m_model.row(r).booked) < 0)
                statement +=
                    QStringLiteral(" AND Round(COALESCE(funProCout,0)+:agQuantity-COALESCE(iNumber,0),4)>=0");
            p = &batch.add(statement, RowExpectation::exactly(1));
            if (row.stored) bindHeld(*p, m_model, held, *row.stored);
            if (saleBill) (*p)[u"agQuantity"] = quantity(r);
        }
        (*p)[u"aiID"] = row.id;
        (*p)[u"aiRowNo"] = row.rowNo;
        double unshipped = 0;
        if (saleBill) unshipped = inserted ? numberIn(row.cells.at(layout.unshipped)) : m_unshippedGain.at(r);
        (*p)[u"afunProCout"] = unshipped;
        (*p)[u"afReserve1"] = numberIn(row.cells.at(layout.cost));
        if (voucherOut) (*p)[u"aiFK6026"] = row.sourceId;
        for (int c : fields) {
            const QString name = QStringLiteral("a") + columns.at(c).field;
            if (columns.at(c).isNumber())
                (*p)[name] = numberIn(row.cells.at(c));
            else
                (*p)[name] = textOf(row, c);
        }
        (*p)[fkParam] = documentId;
    }
    addDocumentColumns(batch, documentId);

    if (m_holds) m_holds->clear();
    for (const Move& m : m_unshipped) {
        // Shipping more than the line had unshipped when read goes no lower than the user saw:
        // another voucher shipping it meanwhile refuses this one.
        if (m_holds && m.delta > 0) {
            const double floor = qMin(0.0, quantityOf(m.read - m.delta));
            m_holds->add(batch, {.table = QStringLiteral("tlsaleprolit"),
                                 .id = m.id,
                                 .condition = booking::coversSql(u"funProCout", u":ahTake", 4),
                                 .params = {{QStringLiteral("ahTake"), m.delta},
                                            {QStringLiteral("ahTakeFloor"), floor}},
                                 .refusal = &client::msg::BookingUnshippedMoved,
                                 .figure = QStringLiteral("funProCout"),
                                 .figureDecimals = 4});
        }
        ClientParams& p = batch.add(QStringLiteral(
            "UPDATE tlsaleprolit SET funProCout=Round(funProCout-:afunProCout,4) WHERE iID=:aiID"));
        p[u"afunProCout"] = m.delta;
        p[u"aiID"] = m.id;
    }
    for (const Move& m : m_stock) {
        ClientParams& p = batch.add(
            QStringLiteral("UPDATE qdhproductinfo SET fwhnow=Round(fwhnow+:afwhnow,4) WHERE (iID=:aiID)"),
            ClientBatch::MustChangeRow);
        p[u"afwhnow"] = m.delta;
        p[u"aiID"] = m.id;
    }
    if (!m_totals.table.isEmpty()) {
        m_guards << batch.count() - first;
        addHeaderTotals(batch, *m_table, m_totals, documentId);
    }
}

void LineSave::addDocumentColumns(ClientBatch& batch, qint64 documentId) const {
    // What the lines carry of the document goes to every line of it, and only where the document's
    // own changed since its lines were read: a number or a date another user changed stays.
    const QList<QVariant> now = documentValues(m_context);
    QStringList sets;
    for (qsizetype i = 0; i < now.size(); ++i)
        for (int r = 0; r < m_rows.size(); ++r) {
            const LineRow& row = m_rows.at(r);
            if (!row.isLine() || m_new.at(r) || (row.stored && row.stored->document.value(i) == now.at(i)))
                continue;
            sets << DocumentColumns[i].field + u"=:" + DocumentColumns[i].param();
            break;
        }
    if (sets.isEmpty()) return;
    ClientParams& p =
        batch.add(QStringLiteral("UPDATE ") + m_table->name() + QStringLiteral(" SET ") + sets.join(u',') +
                  QStringLiteral(" WHERE ") + m_table->foreignKey() + QStringLiteral("=:aiFK"));
    for (qsizetype i = 0; i < now.size(); ++i)
        if (p.find(DocumentColumns[i].param())) p[DocumentColumns[i].param()] = now.at(i);
    p[u"aiFK"] = documentId;
}

void LineSave::committed() {
    if (!m_planned) return;
    const QList<QVariant> document = documentValues(m_context);
    QList<LineRow> rows = m_rows;
    for (LineRow& row : rows)
        if (row.isLine()) row.stored = LineRow::Stored{row.cells, row.rowNo, row.sourceId, document};
    m_model.updateRows(std::move(rows));
    // The fixed layout keeps every row, also one the save skipped.
    if (!m_model.layout().fixed) m_model.trimAfterLines();
    m_model.clearReplacedLines();
}

void LineSave::committedAsStored(qint64 documentId) {
    if (!m_planned) return;
    committed();
    if (documentId <= 0) return;
    TClientQuery q(m_pool);
    if (openLines(q, *m_table, m_table->hostCode, documentId, QString())) return;
    QList<LineRow> rows;
    for (; !q.Eof(); q.Next()) {
        LineRow r = storedLine(q, m_model, int(rows.size() + 1));
        // A stock voucher's lines are in the stock only once a save booked them (it is completed):
        // another user's line of a pending voucher, or this user's, has booked nothing yet.
        if (isStockVoucher(m_table->hostCode) && !m_booksStock) r.booked = 0;
        // Shown as a load shows it; a total the user typed in the bottom bar stays.
        r.cells = m_model.recalculated(r.cells);
        rows << std::move(r);
    }
    if (m_model.layout().fixed) {
        // The fixed grid keeps every row: one the save skipped (no product number) stays where it was.
        const QList<LineRow>& shown = m_model.rows();
        for (int r = 0; r < shown.size(); ++r)
            if (!shown.at(r).isLine()) rows.insert(std::min<qsizetype>(r, rows.size()), shown.at(r));
    } else if (rows.isEmpty()) {
        // The column layout keeps a row below its header.
        rows << LineRow{};
    }
    m_model.updateRows(std::move(rows));
}

LineOutcome LineSave::saveAlone(qint64 documentId) {
    ClientBatch batch(m_pool);
    addStatements(batch, documentId);
    try {
        batch.Exec();
    } catch (const WireError& e) {
        return {&QueryFailure::siteText(e, client::msg::SaveFailed), {}};
    }
    committed();
    return {};
}

void addLineDelete(ClientBatch& batch, const LineTable& table, const LineGridModel& model, int row) {
    const LineRow& line = model.row(row);
    const QList<int> held = heldColumns(model);
    QString remove = QStringLiteral("DELETE * From ") + table.name() + QStringLiteral(" WHERE iID=:aiID");
    if (line.stored) remove += heldCondition(model, held);
    const bool saleBill = isSaleBill(model.hostCode());
    if (saleBill)
        remove += QStringLiteral(
            " AND Round(COALESCE(iNumber,0),4)=Round(:agBooked,4)"
            " AND Round(COALESCE(funProCout,0),4)=Round(:agUnshipped,4)");
    ClientParams& p = batch.add(remove, RowExpectation::exactly(1));
    p[u"aiID"] = line.id;
    if (line.stored) bindHeld(p, model, held, *line.stored);
    if (saleBill) {
        p[u"agBooked"] = line.booked;
        p[u"agUnshipped"] = model.number(row, model.layout().unshipped);
    }
}

bool holdsReadLines(const LineGridModel& model) {
    if (!model.replacedLines().isEmpty()) return false;
    const QList<int> held = heldColumns(model);
    const int productNo = model.layout().productNo;
    for (int r = 0; r < model.rowCount(); ++r) {
        const LineRow& line = model.row(r);
        if (line.id <= 0) {
            // A line not saved yet; the fixed grid's rows keep id -1 until a product is typed in.
            if (line.id == 0 || (productNo >= 0 && !model.displayText(r, productNo).trimmed().isEmpty()))
                return false;
            continue;
        }
        if (!line.stored) return false;
        const auto same = [&](const QList<QVariant>& cells) {
            for (int c : held)
                if (!sameCell(model, c, line.cells.value(c), cells.value(c))) return false;
            return true;
        };
        if (!same(line.stored->cells) && !same(model.recalculated(line.stored->cells))) return false;
    }
    return true;
}

void addReadLinesGuard(ClientBatch& batch, const LineTable& table, const LineGridModel& model,
                       qint64 documentId) {
    const QList<int> held = heldColumns(model);
    const QString holds = QStringLiteral("UPDATE ") + table.name() +
                          QStringLiteral(" SET iID=iID WHERE iID=:aiID") + heldCondition(model, held);
    int count = 0;
    for (int r = 0; r < model.rowCount(); ++r) {
        const LineRow& line = model.row(r);
        if (line.id <= 0 || !line.stored) continue;
        ClientParams& p = batch.add(holds, RowExpectation::exactly(1));
        p[u"aiID"] = line.id;
        bindHeld(p, model, held, *line.stored);
        ++count;
    }
    // And no line of another user's added meanwhile.
    ClientParams& p =
        batch.add(QStringLiteral("UPDATE ") + table.name() + QStringLiteral(" SET iID=iID WHERE ") +
                      table.foreignKey() + QStringLiteral("=:aiFK"),
                  RowExpectation::exactly(count));
    p[u"aiFK"] = documentId;
}

bool lineDeleteChanged(const WireError& error) {
    return error.errorClass() == WireError::Class::NothingChanged;
}

QStringList HeaderTotals::columns() const {
    if (table.isEmpty()) return {};
    QStringList out;
    for (const Summed& s : sums) out << s.column;
    for (const Given& g : given) out << g.column;
    for (const Moved& m : moved) out << m.column;
    for (const Derived& d : derived) out << d.column;
    return out;
}

void addHeaderTotals(ClientBatch& batch, const LineTable& table, const HeaderTotals& totals,
                     qint64 documentId) {
    if (totals.table.isEmpty()) return;
    using Sum = HeaderTotals::Sum;
    const auto sumOf = [](Sum sum) {
        switch (sum) {
            case Sum::Quantity:
                return QStringLiteral("Round(COALESCE(SUM(iNumber),0),4)");
            case Sum::Amount:
                return QStringLiteral("Round(COALESCE(SUM(fTotalPrice),0),2)");
            case Sum::Discounted:
                return QStringLiteral("Round(COALESCE(SUM(fRealTotalPrice),0),2)");
            case Sum::Cost:
                break;
        }
        return QStringLiteral("Round(COALESCE(SUM(iNumber*fReserve1),0),2)");
    };
    const QString from = QStringLiteral(" FROM ") + table.name() + QStringLiteral(" WHERE ") +
                         table.foreignKey() + QStringLiteral("=:aiID)");
    // Each written column's new figure, as SQL over the row as it was before the statement.
    QList<std::pair<QString, QString>> figures;
    for (const HeaderTotals::Summed& s : totals.sums)
        figures.append({s.column, QStringLiteral("(SELECT ") + sumOf(s.sum) + from});
    for (qsizetype i = 0; i < totals.given.size(); ++i)
        figures.append({totals.given.at(i).column, QStringLiteral(":agGiven") + QString::number(i)});
    QStringList sets;
    for (const auto& [column, figure] : figures) sets << column + u'=' + figure;
    // In the same statement: its right sides read the written column as it was before.
    for (const HeaderTotals::Moved& m : totals.moved)
        for (const auto& [column, figure] : figures)
            if (column == m.with)
                sets << m.column + QStringLiteral("=Round(COALESCE(") + m.column + QStringLiteral(",0)+") +
                            figure + QStringLiteral("-COALESCE(") + column + QStringLiteral(",0),2)");
    // Without a sum the statement still names the document, as the guard on its being there.
    if (sets.isEmpty()) sets << QStringLiteral("iID=iID");
    ClientParams& p = batch.add(QStringLiteral("UPDATE ") + totals.table + QStringLiteral(" SET ") +
                                    sets.join(u',') + QStringLiteral(" WHERE iID=:aiID"),
                                RowExpectation::exactly(1));
    p[u"aiID"] = documentId;
    for (qsizetype i = 0; i < totals.given.size(); ++i)
        p[QString(QStringLiteral("agGiven") + QString::number(i))] = totals.given.at(i).value;
    // After the sums, in a statement of their own: a SET reads the row as it was before it.
    if (totals.derived.isEmpty()) return;
    QStringList derived;
    for (const HeaderTotals::Derived& d : totals.derived) derived << d.column + u'=' + d.expression;
    ClientParams& q = batch.add(QStringLiteral("UPDATE ") + totals.table + QStringLiteral(" SET ") +
                                derived.join(u',') + QStringLiteral(" WHERE iID=:aiID"));
    q[u"aiID"] = documentId;
}

QList<LineRow> billLinesAsVoucherLines(QList<LineRow> rows) {
    for (LineRow& r : rows) {
        r.sourceId = r.isLine() ? r.id : 0;
        if (!r.isLine()) continue;
        r.id = 0;
        r.booked = 0;
        r.stored.reset();
    }
    return rows;
}

}  // namespace lines
