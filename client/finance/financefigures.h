// What the finance window decides without widgets: the period of its figures (a month or a year,
// stepped back and forth across the turn of the year), the cash-flow figures of that period with the
// balance, the receivables and the payables, the two badge counts, and today's money documents.
//
// Periods are whole days: `first` and `last` both belong to the period. The money documents store
// their dates as whole days, so a BETWEEN over the two bound dates takes the last day in. Every value
// is bound; nothing is spliced. Figures are exact doubles as summed; money() shows them at cents.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class ConnectionPool;
class QWidget;

namespace financefigures {

struct Period {
    QDate first, last;
};
// The whole year, or the whole month of that year.
Period periodOf(bool yearMode, int year, int month);

struct YearMonth {
    int year = 0, month = 0;
};
// One period back (delta -1) or forward (+1): the year in year mode, else the month across the turn
// of the year. nullopt when the year would leave [minYear, maxYear]; the period then stays.
std::optional<YearMonth> step(bool yearMode, YearMonth at, int delta, int minYear, int maxYear);

// Which of the figures the window may read: stock-in payments and payables with the stock-in
// payables' module (6112), the receivables with the receivables dashboard (6083).
struct Access {
    bool stockIn = false;
    bool receivables = false;
};

struct Figures {
    double balance = 0;      // every account but the partners' prepayment accounts
    double receipts = 0;     // sales receipts arrived in the period
    double stockInPaid = 0;  // done payments of stock-in vouchers in the period
    double otherIncome = 0;  // other income and expense, neither pending nor a voucher payment
    double otherExpense = 0;
    double receivable = 0;  // not limited to the period
    double payable = 0;     // not limited to the period

    double outlook() const { return balance + receivable - payable; }
    double income() const { return receipts + otherIncome; }
    double expense() const { return stockInPaid + otherExpense; }
    double net() const { return income() - expense(); }
};

// Reads the figures in their fixed order; those the access does not grant stay 0. An empty sum reads
// 0. A failed statement shows its message and ends the reading: nullopt.
std::optional<Figures> read(ConnectionPool& pool, const Access& access, const Period& period,
                            QWidget* parent = nullptr);

// A figure as the labels show it: rounded to cents, "0.00", never "-0.00".
QString money(double value);

// The badges: sale bills in progress still to invoice or to collect (money compared at half a cent),
// and stock-in vouchers not paid in full. nullopt after a failure, which was shown.
std::optional<int> countOpenBills(ConnectionPool& pool, QWidget* parent = nullptr);
std::optional<int> countUnpaidVouchers(ConnectionPool& pool, QWidget* parent = nullptr);

// The pictures of today's list: a sales receipt, an income, an expense; -1 a record that is neither.
enum TodayPicture { ReceiptPicture = 0, IncomePicture = 1, ExpensePicture = 2 };

struct TodayItem {
    qint64 id = 0;
    QString company, number;
    int picture = -1;
};
// Today's sales receipts (with `receipts`) and then today's other income and expense (with
// `records`), each latest first, appended to `out`. A failed read shows its message and ends the
// filling, keeping what was read before it: false.
bool readToday(ConnectionPool& pool, bool receipts, bool records, QDate today, QList<TodayItem>& out,
               QWidget* parent = nullptr);

}  // namespace financefigures
