// NewCustomerSales: the sale bills of the customers added in a period, one row per bill, read
// without a window so the new-customer analysis and the windows that show the same bills share
// one reading.
//
// A bill belongs when its customer (iFk6061) was added (tlcustomercom.dDate) in the period,
// whatever the bill's own date. The salesperson, when given, is a bound name compared whole. The
// read throws WireError; the caller shows it.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "salesanalysis.h"

class ConnectionPool;

struct NewCustomerSale {
    qint64 billId = 0;
    QString buyer;  // as written on the bill
    double quantity = 0, total = 0, collected = 0;
    QDate customerAdded;
    QString salesperson, source, category;
};

class NewCustomerSales {
public:
    explicit NewCustomerSales(ConnectionPool& pool) : m_pool(pool) {}

    // Ordered by the bills' buyer.
    QList<NewCustomerSale> load(const salesanalysis::Period& period,
                                const std::optional<QString>& salesperson = std::nullopt) const;

private:
    ConnectionPool& m_pool;
};
