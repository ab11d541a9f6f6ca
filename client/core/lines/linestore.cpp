#include "lines/linestore.h"

#include <QHash>
#include <QSet>

#include "lines/linemessages.h"
#include "lines/linetables.h"
#include "query/clientbatch.h"
#include "query/numbers.h"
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
    q.SQL = QStringLiteral("SELECT * FROM ") + lineTable->name() + QStringLiteral(" WHERE iFK") +
            QString::number(keyCode) + QStringLiteral("=:aiFK") + (mode == 2 ? rest : QString()) +
            QStringLiteral(" ORDER by iRowNo");
    q.param(u"aiFK") = documentId;
    try {
        q.Open();
    } catch (const WireError&) {
        return {&client::msg::LoadFailed, {}};
    }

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
        LineRow r;
        r.cells.resize(width);
        r.rowNo = int(at + 1);
        for (int c = 1; c < width; ++c) {
            const QString& field = columns.at(c).field;
            if (field.isEmpty() || !q.hasField(field)) continue;
            const ClientField f = q.field(field);
            r.cells[c] = columns.at(c).isNumber() ? model.cellValue(c, f.value()) : QVariant(f.asString());
        }
        r.id = 0;
        switch (mode) {
            case 0:
                r.id = q.field(u"iID").asInteger();
                loadedIds.insert(r.id);
                if (model.hostCode() == 6072 && q.hasField(u"iFK6026"))
                    r.sourceId = qMax<qint64>(0, q.field(u"iFK6026").asInteger());
                if (quantity >= 0) r.booked = numberIn(r.cells.at(quantity));
                break;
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

    int fresh = 0;
    for (const LineRow& r : m_rows)
        if (r.id == 0) ++fresh;
    if (fresh > 0) {
        int first = -1;
        try {
            first = m_ids.reserve(m_table->lineCode, fresh);
        } catch (const WireError&) {
            return {&client::msg::SaveFailed, {}};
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
        } catch (const WireError&) {
            return {&client::msg::UnshippedReadFailed, {}};
        }
        for (LineRow& row : m_rows)
            if (row.isLine() && unshipped.contains(row.sourceId))
                row.cells[m_model.layout().unshipped] = unshipped.value(row.sourceId);
    }
    if (mode == 0 || mode == 2) {
        for (int r = 0; r < m_rows.size(); ++r) {
            LineRow& row = m_rows[r];
            if (!row.isLine() || row.sourceId <= 0) continue;
            const double shipped = quantityOf(quantity(r) - row.booked);
            const int unshippedColumn = m_model.layout().unshipped;
            row.cells[unshippedColumn] = quantityOf(numberIn(row.cells.at(unshippedColumn)) - shipped);
            if (shipped != 0) {
                m_unshipped << Move{row.sourceId, shipped};
                guardBooking(r);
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

void LineSave::guardBooking(int row) {
    // Only what was booked at the load can have been changed by another booking since.
    if (m_new.at(row) || m_model.row(row).booked == 0) return;
    if (m_bookingGuard.size() < m_rows.size()) m_bookingGuard.resize(m_rows.size(), false);
    m_bookingGuard[row] = true;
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
        } catch (const WireError&) {
            const LineRow& first = m_rows.at(rows.first());
            failure = {&client::msg::StockReadFailed,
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
        guardBooking(booking.at(i));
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
    QList<int> fields;
    for (int c = 0; c < columns.size(); ++c)
        if (!columns.at(c).field.isEmpty() && !layout.isBookkeeping(c)) fields << c;
    QString sets =
        QStringLiteral(
            "iRowNo=:aiRowNo,sSortInfo=:asSortInfo,sSortName=:asSortName,sSortNo=:asSortNo,ddate=:addate,"
            "sReserve2=:asReserve2,sReserve3=:asReserve3,") +
        // A sale bill's unshipped quantity moves by the change of the line's quantity from the one
        // stored at commit (the right side reads the row as it was), whatever the form loaded.
        (saleBill
             ? QStringLiteral("funProCout=Round(COALESCE(funProCout,0)+:agQuantity-COALESCE(iNumber,0),4)")
             : QStringLiteral("funProCout=:afunProCout")) +
        QStringLiteral(",fReserve1=:afReserve1");
    QString names = QStringLiteral(
        "iID,iRowNo,sSortInfo,sSortName,sSortNo,ddate,sReserve2,sReserve3,funProCout,fReserve1");
    QString values = QStringLiteral(
        ":aiID,:aiRowNo,:asSortInfo,:asSortName,:asSortNo,:addate,:asReserve2,:asReserve3,:afunProCout,:"
        "afReserve1");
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
    const QString insert = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names +
                           QStringLiteral(") VALUES (") + values + u')';
    const QString fkParam = QStringLiteral("a") + fk;

    for (int r = 0; r < m_rows.size(); ++r) {
        const LineRow& row = m_rows.at(r);
        if (!row.isLine()) continue;
        // A line whose booked quantity this save moves is written only over that quantity.
        const bool guarded = m_bookingGuard.value(r, false);
        if (guarded) m_guards << batch.count() - first;
        ClientParams& p = m_new.at(r) ? batch.add(insert)
                          : guarded
                              ? batch.add(update + QStringLiteral(" AND Round(iNumber,4)=Round(:agBooked,4)"),
                                          RowExpectation::exactly(1))
                              : batch.add(update);
        if (guarded) p[u"agBooked"] = m_model.row(r).booked;
        if (saleBill && !m_new.at(r)) p[u"agQuantity"] = quantity(r);
        p[u"aiID"] = row.id;
        p[u"aiRowNo"] = row.rowNo;
        p[u"asSortInfo"] = m_context.number.trimmed();
        p[u"asSortName"] = m_context.categoryName.trimmed();
        p[u"asSortNo"] = m_context.categoryCode.trimmed();
        p[u"addate"] = m_context.date;
        p[u"asReserve2"] = m_context.counterpart.trimmed();
        p[u"asReserve3"] = m_context.person.trimmed();
        double unshipped = 0;
        if (saleBill)
            unshipped = m_new.at(r) ? numberIn(row.cells.at(layout.unshipped)) : m_unshippedGain.at(r);
        p[u"afunProCout"] = unshipped;
        p[u"afReserve1"] = numberIn(row.cells.at(layout.cost));
        if (voucherOut) p[u"aiFK6026"] = row.sourceId;
        for (int c : fields) {
            const QString name = QStringLiteral("a") + columns.at(c).field;
            if (columns.at(c).isNumber())
                p[name] = numberIn(row.cells.at(c));
            else
                p[name] = textOf(row, c);
        }
        p[fkParam] = documentId;
    }

    for (const Move& m : m_unshipped) {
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

void LineSave::committed() {
    if (!m_planned) return;
    m_model.updateRows(m_rows);
    // The fixed layout keeps every row, also one the save skipped.
    if (!m_model.layout().fixed) m_model.trimAfterLines();
    m_model.clearReplacedLines();
}

LineOutcome LineSave::saveAlone(qint64 documentId) {
    ClientBatch batch(m_pool);
    addStatements(batch, documentId);
    try {
        batch.Exec();
    } catch (const WireError&) {
        return {&client::msg::SaveFailed, {}};
    }
    committed();
    return {};
}

void ReadStoredUnshipped(ConnectionPool& pool, LineGridModel& model) {
    if (!isSaleBill(model.hostCode())) return;
    QList<qint64> ids;
    for (const LineRow& r : model.rows())
        if (r.id > 0) ids << r.id;
    QHash<qint64, double> stored;
    try {
        TClientQuery q(pool);
        for (qsizetype i = 0; i < ids.size(); i += ReadChunk) {
            const QList<qint64> chunk = ids.mid(i, ReadChunk);
            q.SQL = QStringLiteral("SELECT iID,funProCout FROM tlsaleprolit WHERE iID IN (") +
                    placeholders(chunk.size()) + u')';
            bindChunk(q, chunk);
            q.Open();
            for (; !q.Eof(); q.Next())
                stored.insert(q.field(u"iID").asInteger(), quantityOf(q.field(u"funProCout").asFloat()));
            q.Close();
        }
    } catch (const WireError&) {
        return;
    }
    const int column = model.layout().unshipped;
    for (int r = 0; r < model.rowCount(); ++r)
        if (const auto found = stored.constFind(model.row(r).id); found != stored.constEnd())
            model.setValue(r, column, *found);
}

void addLineDelete(ClientBatch& batch, const LineTable& table, const LineGridModel& model, int row) {
    const QString remove =
        QStringLiteral("DELETE * From ") + table.name() + QStringLiteral(" WHERE iID=:aiID");
    const LineRow& line = model.row(row);
    if (!isSaleBill(model.hostCode())) {
        batch.add(remove)[u"aiID"] = line.id;
        return;
    }
    ClientParams& p =
        batch.add(remove + QStringLiteral(" AND Round(COALESCE(iNumber,0),4)=Round(:agBooked,4)"
                                          " AND Round(COALESCE(funProCout,0),4)=Round(:agUnshipped,4)"),
                  RowExpectation::exactly(1));
    p[u"aiID"] = line.id;
    p[u"agBooked"] = line.booked;
    p[u"agUnshipped"] = model.number(row, model.layout().unshipped);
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
    }
    return rows;
}

}  // namespace lines
