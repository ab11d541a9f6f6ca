#include "voucherdelete.h"

#include <QHash>
#include <QSet>

#include "dialogs.h"
#include "dm/recordservices.h"
#include "lines/saleshipped.h"
#include "query/clientbatch.h"
#include "query/numbers.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "registry/windowregistry.h"
#include "vouchermessages.h"
#include "wireerror.h"

namespace products {

namespace {

// Product numbers or ids per read, well inside the server's limit of parameters per statement.
constexpr qsizetype VoucherReadChunk = 400;

// A text as the database's NOCASE compares it: ASCII letters folded, nothing else.
QString voucherNocaseKey(QStringView text) {
    QString out = text.toString();
    for (QChar& c : out)
        if (c.unicode() < 128) c = c.toLower();
    return out;
}

// Sets the statement `head` + "(:a0,:a1,...)" + `tail` and binds the values in order (a new
// statement text drops the parameters bound before it).
template <typename T>
void setInListStatement(TClientQuery& q, const QString& head, const QList<T>& values,
                        const QString& tail = {}) {
    QStringList names;
    for (qsizetype i = 0; i < values.size(); ++i) names << QStringLiteral(":a") + QString::number(i);
    q.SQL = head + u'(' + names.join(u',') + u')' + tail;
    for (qsizetype i = 0; i < values.size(); ++i)
        q.param(QString(QStringLiteral("a") + QString::number(i))) = values.at(i);
}

struct StoredLine {
    QString number, warehouse;
    double quantity = 0;
    qint64 billLine = 0;
};

struct StoredVoucher {
    bool found = false;
    QVariant status;
    qint64 saleBill = 0;
    QList<StoredLine> lines;
    qint64 lineCount = 0;
};

QString stockKey(const QString& number, const QString& warehouse) {
    return voucherNocaseKey(number) + u'\n' + voucherNocaseKey(warehouse);
}

// The stock row of each (product, warehouse): the lowest iID, as the booking took it.
QHash<QString, qint64> readStockRows(ConnectionPool& pool, const QList<StoredLine>& lines) {
    QStringList numbers;
    QSet<QString> seen;
    for (const StoredLine& l : lines)
        if (!seen.contains(voucherNocaseKey(l.number))) {
            seen.insert(voucherNocaseKey(l.number));
            numbers << l.number;
        }
    QHash<QString, qint64> rows;
    TClientQuery q(pool);
    for (qsizetype i = 0; i < numbers.size(); i += VoucherReadChunk) {
        const QStringList chunk = numbers.mid(i, VoucherReadChunk);
        setInListStatement(q, QStringLiteral("SELECT iID,sNo,swarehouse FROM qdhproductinfo WHERE sNo IN "),
                           chunk, QStringLiteral(" ORDER BY iID"));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            if (q.field(u"swarehouse").isNull()) continue;
            const QString key = stockKey(q.field(u"sNo").asString(), q.field(u"swarehouse").asString());
            if (!rows.contains(key)) rows.insert(key, q.field(u"iID").asInteger());
        }
        q.Close();
    }
    return rows;
}

QSet<qint64> existingIds(ConnectionPool& pool, const QString& table, const QList<qint64>& ids) {
    QSet<qint64> found;
    TClientQuery q(pool);
    for (qsizetype i = 0; i < ids.size(); i += VoucherReadChunk) {
        setInListStatement(q, QStringLiteral("SELECT iID FROM ") + table + QStringLiteral(" WHERE iID IN "),
                           ids.mid(i, VoucherReadChunk));
        q.Open();
        for (; !q.Eof(); q.Next()) found.insert(q.field(u"iID").asInteger());
        q.Close();
    }
    return found;
}

}  // namespace

bool reverseVoucherBooking(const RecordServices& services, ClientBatch& batch, const RecordDeletion& record,
                           QWidget* parent) {
    const bool stockIn = record.baseCode == modulecode::StockIn;
    // The tables are the hook's own, never names handed in.
    const QString table = stockIn ? QStringLiteral("tlInpoProMang") : QStringLiteral("tlExpoProMang");
    const QString lineTable = stockIn ? QStringLiteral("tjInpoProLit") : QStringLiteral("tjExpoProLit");
    const QString foreignKey = stockIn ? QStringLiteral("iFK6071") : QStringLiteral("iFK6072");
    const QString completed = stockIn ? QStringLiteral("已入库") : QStringLiteral("已出库");
    ConnectionPool& pool = services.pool;

    StoredVoucher v;
    QHash<QString, qint64> stockRows;
    QSet<qint64> billLines;
    bool billFound = false;
    try {
        TClientQuery q(pool);
        q.SQL = QStringLiteral("SELECT shabitus") + (stockIn ? QString() : QStringLiteral(",iFK6025")) +
                QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE iID=:aiID");
        q.param(u"aiID") = record.recordId;
        q.Open();
        v.found = !q.Eof();
        if (v.found) {
            v.status = q.field(u"shabitus").isNull() ? QVariant() : QVariant(q.field(u"shabitus").asString());
            if (!stockIn && !q.field(u"iFK6025").isNull()) v.saleBill = q.field(u"iFK6025").asInteger();
        }
        q.Close();
        // A voucher gone already: the record's own DELETE fails the batch and the list says so.
        if (!v.found) return true;
        if (v.status.toString().trimmed() == completed) {
            q.SQL = QStringLiteral("SELECT sNo,swarehouse,iNumber") +
                    (stockIn ? QString() : QStringLiteral(",iFK6026")) + QStringLiteral(" FROM ") +
                    lineTable + QStringLiteral(" WHERE ") + foreignKey +
                    QStringLiteral("=:aiFK ORDER BY iRowNo,iID");
            q.param(u"aiFK") = record.recordId;
            q.Open();
            for (; !q.Eof(); q.Next()) {
                ++v.lineCount;
                StoredLine l{
                    .number = q.field(u"sNo").asString().trimmed(),
                    .warehouse = q.field(u"swarehouse").asString().trimmed(),
                    .quantity = numbers::roundTo(q.field(u"iNumber").asFloat(), numbers::QuantityDecimals),
                    .billLine = stockIn ? 0 : q.field(u"iFK6026").asInteger()};
                // A line without a product or a quantity booked nothing.
                if (!l.number.isEmpty() && l.quantity != 0) v.lines << l;
            }
            q.Close();
            stockRows = readStockRows(pool, v.lines);
            QList<qint64> lineIds;
            for (const StoredLine& l : v.lines)
                if (l.billLine > 0) lineIds << l.billLine;
            billLines = existingIds(pool, QStringLiteral("tlsaleprolit"), lineIds);
            if (v.saleBill > 0)
                billFound = !existingIds(pool, QStringLiteral("tlsalebill"), {v.saleBill}).isEmpty();
        }
    } catch (const WireError& e) {
        QueryFailure::show(e, &products::msg::VoucherDeleteCheckFailed, parent);
        return false;
    }

    const bool isCompleted = v.status.toString().trimmed() == completed;
    if (isCompleted) {
        QStringList missing;
        for (const StoredLine& l : v.lines) {
            if (!stockRows.contains(stockKey(l.number, l.warehouse)))
                missing << QStringLiteral("库存: %1 %2").arg(l.number, l.warehouse);
            if (l.billLine > 0 && !billLines.contains(l.billLine))
                missing << QStringLiteral("销售单明细: %1 (%2)").arg(l.number, QString::number(l.billLine));
        }
        if (v.saleBill > 0 && !billFound)
            missing << QStringLiteral("销售单: %1").arg(QString::number(v.saleBill));
        missing.removeDuplicates();
        if (!missing.isEmpty() &&
            !ui::Dialogs::ask(parent, products::msg::VoucherDeleteMissingTargets, {missing.join(u'\r')}))
            return false;

        const QString stockMove = stockIn ? QStringLiteral(
                                                "UPDATE qdhproductinfo SET fwhnow=Round(fwhnow-:afwhnow,4) "
                                                "WHERE iID=:aiID")
                                          : QStringLiteral(
                                                "UPDATE qdhproductinfo SET fwhnow=Round(fwhnow+:afwhnow,4) "
                                                "WHERE iID=:aiID");
        for (const StoredLine& l : v.lines) {
            const auto row = stockRows.constFind(stockKey(l.number, l.warehouse));
            if (row != stockRows.constEnd()) {
                ClientParams& p = batch.add(stockMove, RowExpectation::exactly(1));
                p[u"afwhnow"] = l.quantity;
                p[u"aiID"] = *row;
            }
            if (l.billLine > 0 && billLines.contains(l.billLine)) {
                ClientParams& p = batch.add(
                    QStringLiteral("UPDATE tlsaleprolit SET funProCout=Round(funProCout+:afunProCout,4) "
                                   "WHERE iID=:aiID"),
                    RowExpectation::exactly(1));
                p[u"afunProCout"] = l.quantity;
                p[u"aiID"] = l.billLine;
            }
        }
    }

    // The voucher as read: same status and, once it booked, the same lines, or nothing is deleted.
    QString guard =
        QStringLiteral("UPDATE ") + table + QStringLiteral(" SET shabitus=shabitus WHERE iID=:aiID AND ") +
        (v.status.isNull() ? QStringLiteral("(shabitus Is Null)") : QStringLiteral("(shabitus=:asStatus)"));
    if (isCompleted)
        guard += QStringLiteral(" AND ((SELECT COUNT(*) FROM ") + lineTable + QStringLiteral(" WHERE ") +
                 foreignKey + QStringLiteral("=:aiFK)=:aiLines)");
    ClientParams& g = batch.add(guard, RowExpectation::exactly(1));
    g[u"aiID"] = record.recordId;
    if (!v.status.isNull()) g[u"asStatus"] = v.status.toString();
    if (isCompleted) {
        g[u"aiFK"] = record.recordId;
        g[u"aiLines"] = v.lineCount;
    }
    if (isCompleted && billFound) lines::UpdateSaleBillShippedWithout(batch, v.saleBill, record.recordId);
    return true;
}

bool refuseBookedVoucherLine(const RecordServices& services, ClientBatch& batch, const RecordDeletion& record,
                             QWidget* parent) {
    const bool stockIn = record.baseCode == 7011;
    const QString table = stockIn ? QStringLiteral("tlInpoProMang") : QStringLiteral("tlExpoProMang");
    const QString lineTable = stockIn ? QStringLiteral("tjInpoProLit") : QStringLiteral("tjExpoProLit");
    const QString foreignKey = stockIn ? QStringLiteral("iFK6071") : QStringLiteral("iFK6072");
    const QString completed = stockIn ? QStringLiteral("已入库") : QStringLiteral("已出库");
    qint64 voucher = 0;
    QVariant status;
    try {
        TClientQuery q(services.pool);
        q.SQL = QStringLiteral("SELECT iID,shabitus FROM ") + table +
                QStringLiteral(" WHERE iID IN (SELECT ") + foreignKey + QStringLiteral(" FROM ") + lineTable +
                QStringLiteral(" WHERE iID=:aiID)");
        q.param(u"aiID") = record.recordId;
        q.Open();
        if (!q.Eof()) {
            voucher = q.field(u"iID").asInteger();
            if (!q.field(u"shabitus").isNull()) status = q.field(u"shabitus").asString();
        }
    } catch (const WireError& e) {
        QueryFailure::show(e, &products::msg::VoucherDeleteCheckFailed, parent);
        return false;
    }
    // A line without its voucher booked nothing that anything still shows.
    if (voucher == 0) return true;
    if (status.toString().trimmed() == completed) {
        ui::Dialogs::show(parent, products::msg::VoucherLineBooked);
        return false;
    }
    ClientParams& g = batch.add(
        QStringLiteral("UPDATE ") + table + QStringLiteral(" SET shabitus=shabitus WHERE iID=:aiID AND ") +
            (status.isNull() ? QStringLiteral("(shabitus Is Null)") : QStringLiteral("(shabitus=:asStatus)")),
        RowExpectation::exactly(1));
    g[u"aiID"] = voucher;
    if (!status.isNull()) g[u"asStatus"] = status.toString();
    return true;
}

bool refuseShippedSaleLine(const RecordServices& services, ClientBatch& batch, const RecordDeletion& record,
                           QWidget* parent) {
    try {
        TClientQuery q(services.pool);
        q.SQL = QStringLiteral("SELECT funProCout,iNumber FROM tlsaleprolit WHERE iID=:aiID");
        q.param(u"aiID") = record.recordId;
        q.Open();
        // A line gone already fails its own DELETE.
        if (q.Eof()) return true;
        const double unshipped =
            numbers::roundTo(q.field(u"funProCout").asFloat(), numbers::QuantityDecimals);
        const double ordered = numbers::roundTo(q.field(u"iNumber").asFloat(), numbers::QuantityDecimals);
        if (unshipped < ordered) {
            ui::Dialogs::show(parent, products::msg::SaleLineShipped);
            return false;
        }
    } catch (const WireError& e) {
        QueryFailure::show(e, &products::msg::VoucherDeleteCheckFailed, parent);
        return false;
    }
    // Shipped from after the read: the line stays.
    ClientParams& g = batch.add(
        QStringLiteral(
            "UPDATE tlsaleprolit SET funProCout=funProCout WHERE iID=:aiID AND "
            "(Round(IIf(funProCout Is Null,0,funProCout),4)>=Round(IIf(iNumber Is Null,0,iNumber),4))"),
        RowExpectation::exactly(1));
    g[u"aiID"] = record.recordId;
    return true;
}

}  // namespace products
