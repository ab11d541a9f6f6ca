// What the warehouse overview decides without widgets: the period of its statistics page (a month
// or a year, stepped back and forth), the five stock totals of its summary text read from the
// server, the summary's lines, and its list of today's vouchers.
//
// Periods are whole days: `first` and `last` both belong to the period. Statements bind their dates
// (the server stores them as day numbers) and splice nothing. Totals are exact doubles; only the
// summary's text formats them, in the user's quantity format.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class ConnectionPool;
class QWidget;

namespace stocksummary {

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

// Which totals the user may see, by module: 7003 products, 6071 stock-in vouchers, 6072 stock-out
// vouchers, 6086 sales to ship.
struct Access {
    bool products = false, stockIn = false, stockOut = false, toShip = false;
};

struct Totals {
    double stock = 0, stockedIn = 0, stockedOut = 0, pendingIn = 0, toShip = 0;
};

// Reads the totals the access grants (the others stay 0); an empty sum reads 0. A failed statement
// shows its message and ends the reading: nullopt.
std::optional<Totals> readTotals(ConnectionPool& pool, const Access& access, const Period& period,
                                 QWidget* parent = nullptr);

// The summary's lines: the period's heading (month mode: the month's text, year mode: the year's),
// one line per total or the refusal where the module is not granted, and the change of stock only
// when both voucher modules are.
QStringList summaryLines(const Access& access, const Totals& totals, bool yearMode, const QString& yearText,
                         const QString& monthText, const QString& quantityFormat);

// A voucher of today's list.
struct TodayVoucher {
    qint64 id = 0;
    QString company, number;
    bool stockIn = false;
};
// Today's vouchers of one kind, latest first. nullopt after a failure, which was shown.
std::optional<QList<TodayVoucher>> readToday(ConnectionPool& pool, bool stockIn, QDate today,
                                             QWidget* parent = nullptr);

}  // namespace stocksummary
