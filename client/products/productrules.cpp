#include "productrules.h"

#include "query/numbers.h"
#include "query/tclientquery.h"

namespace products {

QStringList discountRates() {
    return {QStringLiteral("9.8"), QStringLiteral("9.5"), QStringLiteral("9"),   QStringLiteral("8.8"),
            QStringLiteral("8.5"), QStringLiteral("8"),   QStringLiteral("7.5"), QStringLiteral("7"),
            QStringLiteral("6.5"), QStringLiteral("6"),   QStringLiteral("5.5"), QStringLiteral("5"),
            QStringLiteral("4.5"), QStringLiteral("4"),   QStringLiteral("3.5"), QStringLiteral("3"),
            QStringLiteral("2.5"), QStringLiteral("2"),   QStringLiteral("1")};
}

QString discountPriceText(const QString& priceText, const QString& rateText) {
    const QString price = priceText.trimmed().isEmpty() ? QStringLiteral("0") : priceText.trimmed();
    const std::optional<double> rate = numbers::parse(rateText);
    if (rateText.trimmed().isEmpty() || !rate) return price;
    return numbers::formatFixed(numbers::parse(price).value_or(0) * *rate / 10, 2);
}

bool needsStockKeyLookup(bool inserting, const QString& loadedNumber, const QString& number,
                         const QString& loadedWarehouse, const QString& warehouse) {
    if (number.trimmed().isEmpty()) return false;
    if (inserting) return true;
    // The columns compare without case, as the database does.
    return number.trimmed().compare(loadedNumber.trimmed(), Qt::CaseInsensitive) != 0 ||
           warehouse.trimmed().compare(loadedWarehouse.trimmed(), Qt::CaseInsensitive) != 0;
}

QString stockKeyStatement() {
    return QStringLiteral("SELECT * FROM qdhproductinfo WHERE (sNo=:asNo) AND (swarehouse=:aswarehouse)");
}

std::optional<StockRow> findStockRow(ConnectionPool& pool, const QString& number, const QString& warehouse) {
    TClientQuery q(pool);
    if (warehouse.isNull()) {
        q.SQL = QStringLiteral("SELECT * FROM qdhproductinfo WHERE sNo=:asNo");
    } else {
        q.SQL = stockKeyStatement();
        q.param(u"aswarehouse") = warehouse.trimmed();
    }
    q.param(u"asNo") = number.trimmed();
    q.Open();
    if (q.Eof()) return std::nullopt;
    return StockRow{q.field(u"iID").asInteger(), q.field(u"sNo").asString(), q.field(u"sName").asString(),
                    q.field(u"swarehouse").asString(), q.field(u"fwhnow").asFloat()};
}

}  // namespace products
