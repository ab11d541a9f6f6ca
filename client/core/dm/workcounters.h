// WorkCounters: the numbers of today's work that the top bar and the navigation home page show
// (customers planned for today, today's contact records, open sale bills, open receivables, bills
// waiting to ship) and the filler of the announcement grid, each one statement on the server. The
// bills to ship and the open receivables are the company's figures: the server counts them in its
// own functions and answers them only to a session whose group holds the warehouse or the finance
// module (server/workcountfunctions.h); to anybody else they are 0, without a message.
//
// A counter names one person, or everybody with "团队整体" or "整个团队" (trimmed). People names and
// dates are parameters, so any name counts (a quote in it included). A counter whose query fails
// shows its own error text and gives 0; no row also gives 0.
//
// The announcement grid (a QTableWidget): 8 columns, 0 to 4 hidden (0 the announcement id, 1 "1" for
// a pinned or important one), 5 two pixels wide, 6 the running number (32 pixels), 7 the text.
// Every announcement takes two rows: its headline (22 pixels high) and its text. The grid's "Tag"
// property counts the pinned announcements at its top. Sizes are pixels.
#pragma once

#include <QDate>
#include <QString>

class ConnectionPool;
class DmHelpers;
class QTableWidget;
class QWidget;
namespace ui {
struct MessageText;
}

class WorkCounters {
public:
    WorkCounters(ConnectionPool& pool, const DmHelpers& clock, QWidget* parent = nullptr);

    // True for the two names that stand for everybody.
    static bool isWholeTeam(const QString& person);

    int CountTodayPlannedCustomers(const QString& person) const;
    int CountTodayContacts(const QString& person) const;
    int CountOpenSalesBills(const QString& person) const;
    int CountOpenReceivables() const;
    int CountBillsToShip() const;
    // The same count for a window that names its own failure text.
    int CountBillsToShip(const ui::MessageText& failure) const;

    // Modes: 0 the pinned ones (the grid starts again), 1 since the date, 2 the latest `number`,
    // 3 the search text in title or text, 4 the category code in the search text. Modes other than
    // 0 append when the grid's Tag is not 0. rowHeight 0 or less: 120. The category code limits
    // every mode to its subtree. Returns the number loaded; a failed query throws WireError after
    // the columns were set up.
    static int FillAnnouncementGrid(ConnectionPool& pool, QTableWidget& grid, const QString& search,
                                    const QDate& since, int lastColumnWidth, int rowHeight, int number,
                                    int mode, const QString& category);

private:
    // column: the people column of a one-person count, nullptr for a count over everybody.
    int count(const QString& sql, const QString& person, bool dated, const char* column,
              const ui::MessageText& failure) const;
    // A count the server keeps to the sessions whose group holds its module: 0 when refused.
    int serverCount(const QString& function, const ui::MessageText& failure) const;

    ConnectionPool& m_pool;
    const DmHelpers& m_clock;
    QWidget* m_parent;
};
