// Bulk customer data for benchmarks and load tests: customer companies, each with its contact
// persons and contact records, and sale bills with their product lines, appended after the ids a
// database already holds.
//
// The rows follow the demo data's shapes (plausible Chinese names, addresses and phone numbers from
// a seeded generator, so a seed gives the same database every time); dates are day numbers spread
// over the two years before a fixed day. Links are real: each contact's iFK6061 and each record's
// iFK6061, sRelCustom and sRelCuLm name its own customer and one of its contacts; each sale
// bill is sold to one of the customers written (a walk-in buyer "散客" when none are), in progress
// and approved for shipping, its totals the sums of its lines, its receipts dated after it and
// adding up to no more than its total; other income and expense records stand alone. The id counters
// of the modules that give out these ids (the own-records views included) are raised past the new ids.
#pragma once

#include <QStringList>
#include <QtGlobal>

#include "dbresult.h"

struct sqlite3;

struct BulkFillSize {
    int customers = 100000;
    int contactsPerCustomer = 2;
    int recordsPerCustomer = 3;
    int saleBills = 0;
    int linesPerBill = 0;
    // Receipts ("已到账") of the sale bills, dealt to the bills in turn; a bill's collected and
    // outstanding figures are then the sum of its receipts and the rest of its total.
    int receipts = 0;
    // Salespeople the bills are dealt to ("业务员1", "业务员2"...); none: every bill is admin's.
    int salespeople = 0;
    // Other income and expense records over the same two years: income arrived ("已到账"), expenses
    // paid ("已支出"), one in ten pending ("待处理"), one expense in five a stock-in voucher's
    // payment (iFK6071 above 0; the vouchers themselves are not written). No account is named.
    int incomeExpense = 0;
    // Quotes (opportunities) of the customers written, in progress, each at one of the stages of
    // BulkFiller::quoteStages() and in the root quote category "0001", dealt to the salespeople
    // like the bills; the stage list is written too when the database has none.
    int quotes = 0;
};

class BulkFiller {
public:
    explicit BulkFiller(quint32 seed = 1) : m_seed(seed) {}

    // Writes everything in one transaction on the caller's raw connection: all rows or none.
    DbResult fill(sqlite3* db, const BulkFillSize& size) const;

    // The stages the bulk quotes stand at, in their order.
    static QStringList quoteStages();

private:
    quint32 m_seed;
};
