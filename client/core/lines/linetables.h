// The line tables: one per kind of document with product lines, all of one layout. A document's
// lines point back to it through "iFK" + its module code; a line's id comes from the counter of
// the line table's own code. Only these names are ever spliced into a line statement.
#pragma once

#include <QString>

namespace lines {

struct LineTable {
    // The host document's module code, the one its lines name in "iFK" + code.
    int hostCode;
    // The line table's own code in the module catalogue (its id counter).
    int lineCode;
    const char* table;

    QString name() const { return QString::fromLatin1(table); }
    QString foreignKey() const { return QStringLiteral("iFK") + QString::number(hostCode); }
};

// The line table of a host document; the own-view sale bill (6102) has the sale bill's. nullptr for
// a module without lines.
const LineTable* lineTableOf(int hostCode);
// The line table of that name (compared without regard to case); nullptr for any other name.
const LineTable* lineTableNamed(QStringView table);

// The product-line table of a document module; empty for a module without lines.
QString lineTable(int baseCode);

// The sale bill and its own view keep an unshipped quantity per line.
inline bool isSaleBill(int hostCode) {
    return hostCode == 6025 || hostCode == 6102;
}
// The stock vouchers book their lines into stock.
inline bool isStockVoucher(int hostCode) {
    return hostCode == 6071 || hostCode == 6072;
}
// Returns, stock-in vouchers and purchase contracts store their lines without a unit cost.
inline bool storesNoCost(int hostCode) {
    return hostCode == 6023 || hostCode == 6071 || hostCode == 7015;
}

}  // namespace lines
