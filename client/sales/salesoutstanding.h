// SalesOutstanding: what the sales and collections analysis reads, without a window, so the
// analysis window and the windows that show the same figures elsewhere share one reading.
//
// Per salesperson, or per customer of one salesperson, the bills' totals, collected, outstanding,
// invoiced and not invoiced sums (or, for the receipts type, the sum of the receipts of the
// period) and the number of bills or receipts. Sums come back at cents, so a sum with binary noise
// (0.1 + 0.2) equals the 0.3 it stands for and the state rules compare what the user sees.
//
// Every name and date is a bound parameter. The reads throw WireError; the caller shows it.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "salesanalysis.h"

class ConnectionPool;

enum class OutstandingType {
    InProgress = 0,  // the bills in progress ("进行中销售单")
    InPeriod = 1,    // the bills dated in the period ("某时段内的销售")
    Receipts = 2,  // the receipts dated in the period, by their bill's salesperson ("某时段内的收款")
    All = 3,       // every bill ("全部销售单")
};

// Whose bills a salesperson list takes.
struct OutstandingRestriction {
    enum class Kind { Everyone, User, Group };
    Kind kind = Kind::Everyone;
    // User: the one name, whole. Group: the comma list of the group's users.
    QString names = {};
};

struct OutstandingScope {
    OutstandingType type = OutstandingType::InProgress;
    salesanalysis::Period period = {};
    OutstandingRestriction restriction = {};
};

struct OutstandingRow {
    QString name;
    qint64 count = 0;  // customer rows: bills, or receipts for the receipts type
    double total = 0, collected = 0, outstanding = 0, invoiced = 0, notInvoiced = 0;
};

class SalesOutstanding {
public:
    explicit SalesOutstanding(ConnectionPool& pool) : m_pool(pool) {}

    // Largest total first. The receipts type fills only name and total (and count per customer).
    QList<OutstandingRow> salespersonTotals(const OutstandingScope& scope) const;
    QList<OutstandingRow> customerTotals(const OutstandingScope& scope, const QString& salesperson) const;

    // What is still to invoice on the bills released for invoicing ("同意开票") whose total is at
    // least what was invoiced, by salesperson (or by customer of one salesperson) under the key
    // nameKey(); a name without such bills is not in it and has 0. Not for the receipts type.
    QHash<QString, double> invoiceable(const OutstandingScope& scope) const;
    QHash<QString, double> customerInvoiceable(const OutstandingScope& scope,
                                               const QString& salesperson) const;

    // Names compare as the database compares them: the ASCII letters without case.
    static QString nameKey(const QString& name);
    // "已收款", "未收款" or "部分收款", then ",已开票", ",未开票" and ",部分开票", from the sums at cents.
    static QString stateText(const OutstandingRow& row);
    // collected × 100 / total as "0.0" and "%"; "0.0%" with no total.
    static QString rateText(const OutstandingRow& row);

private:
    ConnectionPool& m_pool;
};
