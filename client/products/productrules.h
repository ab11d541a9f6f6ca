// ProductRules: what the product form decides without widgets - the discount price a rate gives,
// when a save must look for the same product in the same warehouse, and that look-up.
//
// A product row is one product number (sNo) in one warehouse (swarehouse); the pair is the stock
// key every stock document finds its row by. The database keeps no unique index on it (imports and
// old rows may hold duplicates), so the form keeps it unique: a save that could make a second row
// of a key asks first.
//
// Rates are in 折: 9 means 90% of the price. Prices are unit prices (8 decimals stored); the
// discount price a rate gives is shown with two decimals, as the users are used to it.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class ConnectionPool;

namespace products {

// The items of the rate box, 9.8 down to 1.
QStringList discountRates();

// The discount price text for a price and a rate: price × rate ÷ 10 with two decimals; the price
// itself (as typed, an empty one as "0") when the rate is empty or no number.
QString discountPriceText(const QString& priceText, const QString& rateText);

// Whether a save looks the stock key up: always for a new row; for a stored one when its number or
// its warehouse changed (moving a row into a warehouse that holds its number would make two rows of
// one key). An empty number is numbered from the new id and is not looked up.
bool needsStockKeyLookup(bool inserting, const QString& loadedNumber, const QString& number,
                         const QString& loadedWarehouse, const QString& warehouse);

struct StockRow {
    qint64 id = 0;
    QString number, name, warehouse;
    double stock = 0;
};

// The statement of the look-up, on the (sNo, swarehouse) index.
QString stockKeyStatement();
// The first row of that number in that warehouse (a null warehouse: in any warehouse, as older
// databases keep one row per number); nullopt for none. Throws WireError.
std::optional<StockRow> findStockRow(ConnectionPool& pool, const QString& number, const QString& warehouse);

}  // namespace products
