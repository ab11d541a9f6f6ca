#include "producttransfer.h"

#include "dialogs.h"
#include "dm/recordservices.h"
#include "query/clientbatch.h"
#include "query/numbers.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "registry/windowregistry.h"
#include "transfermessages.h"
#include "wireerror.h"

namespace products::transfer {

namespace {

const QString TransferRowColumns = QStringLiteral("iID,sNo,swarehouse,sSortNo,sName,specif,smodel,fwhnow");

ProductRow transferRowOf(TClientQuery& q) {
    ProductRow r;
    r.id = q.field(u"iID").asInteger();
    r.number = q.field(u"sNo").asString();
    r.warehouse = q.field(u"swarehouse").asString();
    r.code = q.field(u"sSortNo").asString();
    r.name = q.field(u"sName").asString();
    r.specif = q.field(u"specif").asString();
    r.model = q.field(u"smodel").asString();
    r.stock = q.field(u"fwhnow").asFloat();
    return r;
}

// The columns a new target row copies from its source: descriptions, prices, cost, limits and
// attributes. The stock key, the stock and the date are the new row's own.
const char* const TransferCopiedColumns =
    " sName,specif,fEachPrice,sunit,fdisprice,sSpelling,sMemo,sReserve1,sReserve2,fwhmin,fwhmax,fReserve1,"
    "smodel,sBarcode,sSize,scomponent,sColor,splace,sfactory,sBatchNo,svalidity";

}  // namespace

std::optional<ProductRow> readRow(ConnectionPool& pool, qint64 id) {
    TClientQuery q(pool);
    q.SQL = QStringLiteral("SELECT ") + TransferRowColumns +
            QStringLiteral(" FROM qdhproductinfo WHERE iID=:aiID");
    q.param(u"aiID") = id;
    q.Open();
    if (q.Eof()) return std::nullopt;
    return transferRowOf(q);
}

std::optional<ProductRow> findStockRow(ConnectionPool& pool, const QString& number,
                                       const QString& warehouse) {
    TClientQuery q(pool);
    q.SQL =
        QStringLiteral("SELECT ") + TransferRowColumns +
        QStringLiteral(" FROM qdhproductinfo WHERE (swarehouse=:aswarehouse) AND (sNo=:asNo) ORDER BY iID");
    q.param(u"aswarehouse") = warehouse.trimmed();
    q.param(u"asNo") = number.trimmed();
    q.Open();
    if (q.Eof()) return std::nullopt;
    return transferRowOf(q);
}

void addRowMove(ClientBatch& batch, const RowMove& move) {
    ClientParams& p = batch.add(
        QStringLiteral(
            "UPDATE qdhproductinfo SET sSortName=:asSortName,sSortNo=:asSortNo,swarehouse=:aswarehouse "
            "WHERE iID=:aiID AND swarehouse=:afrom AND NOT EXISTS (SELECT b.iID FROM qdhproductinfo "
            "AS b WHERE b.sNo=:asNo AND b.swarehouse=:aswarehouse)"),
        ClientBatch::MustChangeRow);
    p[u"asSortName"] = move.toName;
    p[u"asSortNo"] = move.toCode;
    p[u"aswarehouse"] = move.toName;
    p[u"aiID"] = move.rowId;
    p[u"afrom"] = move.fromWarehouse;
    p[u"asNo"] = move.number;
}

bool reverseTransferRecord(const RecordServices& services, ClientBatch& batch, const RecordDeletion& record,
                           QWidget* parent) {
    ConnectionPool& pool = services.pool;
    QString from, to, code;
    std::optional<ProductRow> row;
    try {
        TClientQuery q(pool);
        q.SQL = QStringLiteral("SELECT swhSour,swhnow,iFk7003 FROM tlwhprochang WHERE iID=:aiID");
        q.param(u"aiID") = record.recordId;
        q.Open();
        // Gone already: the record's own DELETE finds nothing and fails the batch.
        if (q.Eof()) return true;
        const qint64 rowId = q.field(u"iFk7003").asInteger();
        if (rowId <= 0) return true;
        from = q.field(u"swhSour").asString().trimmed();
        to = q.field(u"swhnow").asString().trimmed();
        row = readRow(pool, rowId);
        if (!row || row->warehouse.compare(to, Qt::CaseInsensitive) != 0 ||
            findStockRow(pool, row->number, from)) {
            ui::Dialogs::show(parent, products::msg::TransferDeleteMovedOn);
            return false;
        }
        q.Close();
        q.SQL = QStringLiteral(
            "SELECT sSortNo FROM TllMyBaseInfo WHERE (iTypeID=:aiTypeID) AND (sName=:asName) ORDER BY "
            "sSortNo");
        q.param(u"aiTypeID") = ProductModule;
        q.param(u"asName") = from;
        q.Open();
        if (q.Eof() || from.isEmpty()) {
            ui::Dialogs::show(parent, products::msg::TransferDeleteNoSource);
            return false;
        }
        code = q.field(u"sSortNo").asString();
    } catch (const WireError& e) {
        QueryFailure::show(e, &products::msg::TransferReadRowFailed, parent);
        return false;
    }
    addRowMove(
        batch,
        {.rowId = row->id, .number = row->number, .fromWarehouse = to, .toCode = code, .toName = from});
    return true;
}

void addStockMove(ClientBatch& batch, const StockMove& move) {
    const double quantity = numbers::roundTo(move.quantity, numbers::QuantityDecimals);
    ClientParams& source =
        batch.add(QStringLiteral("UPDATE qdhproductinfo SET fwhnow=Round(fwhnow-:afwhnow,4) WHERE iID=:aiID"),
                  ClientBatch::MustChangeRow);
    source[u"afwhnow"] = quantity;
    source[u"aiID"] = move.sourceId;
    if (move.targetId > 0) {
        ClientParams& target = batch.add(
            QStringLiteral("UPDATE qdhproductinfo SET fwhnow=Round(fwhnow+:afwhnow,4) WHERE iID=:aiID"),
            ClientBatch::MustChangeRow);
        target[u"afwhnow"] = quantity;
        target[u"aiID"] = move.targetId;
        return;
    }
    // The copy is made only while the target still holds no row of the number: a row another client
    // made meanwhile fails the batch instead of becoming a second row of the key.
    ClientParams& copy = batch.add(
        QStringLiteral(" INSERT INTO qdhproductinfo ( iID,sNo,sSortNo,sSortName,swarehouse,fwhnow,dDate,") +
            QLatin1String(TransferCopiedColumns) +
            QStringLiteral(") SELECT :aiID,:asNo,:asSortNo,:asSortName,:aswarehouse,:afwhnow,:adDate,") +
            QLatin1String(TransferCopiedColumns) +
            QStringLiteral(" FROM qdhproductinfo WHERE iID=:aiSource AND NOT EXISTS (SELECT b.iID FROM "
                           "qdhproductinfo AS b WHERE b.sNo=:asNo AND b.swarehouse=:aswarehouse)"),
        ClientBatch::MustChangeRow);
    copy[u"aiID"] = move.newRowId;
    copy[u"asNo"] = move.number.trimmed();
    copy[u"asSortNo"] = move.targetCode;
    copy[u"asSortName"] = move.targetName;
    copy[u"aswarehouse"] = move.targetName;
    copy[u"afwhnow"] = quantity;
    copy[u"adDate"] = move.today;
    copy[u"aiSource"] = move.sourceId;
}

}  // namespace products::transfer
