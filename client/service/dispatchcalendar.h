// The dispatch calendar's decisions without widgets: the rows of the load grid from what the month's
// queries answered, the person proposed for an order's day, the day list's distance labels and the
// month steps. The window (tfmservicecalendar.h) shows what these decide; tests and the benchmark
// drive them directly.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace service::dispatch {

// The grid's five fixed columns; day d of the month is column d + FirstDayColumn - 1.
enum Column { ColNo = 0, ColStaff = 1, ColCount = 4, FirstDayColumn = 5 };

// One person's load of the month: the staff text as stored (several users joined by "," are one
// person here) and the number of orders booked for it, every status counted.
struct StaffLoad {
    QString staff;
    int count = 0;
};

// One order of the month: its staff text and the day of the month it is booked for.
struct Booking {
    QString staff;
    int day = 0;
};

// A row of the grid below the header: the number, the staff, the month's count (empty for a user
// without bookings) and one text of "*" per day of the month.
struct StaffRow {
    QString number;
    QString staff;
    QString count;
    QStringList days;
};

// The grid's rows: first the loads in the order given (the query sorts them lightest first),
// numbered "001", "002", ...; then each user whose name is no row's yet, numbered plainly; then one
// "*" per booking in the first row whose staff text is the booking's exactly (no mark where none
// is). Without loads the grid starts from one empty row, which the first user fills; with neither
// loads nor users that one empty row stays.
QList<StaffRow> buildStaffRows(const QList<StaffLoad>& loads, const QStringList& users,
                               const QList<Booking>& bookings, int daysInMonth);

// The row proposed for an order, from the cells of its day (rows in grid order): the first row
// without a booking that day, else the first with exactly one, two, three or four; when every row
// has five or more (or there are no cells), the first row. Answers an index into dayCells.
int proposedRow(const QStringList& dayCells);

// How far a booking is from today by calendar days: "今天", n + "天前", n + "天后".
QString distanceLabel(const QDate& booked, const QDate& today);

// The first day of the month `step` months away from (year, month); January back is December of
// the year before.
QDate shiftMonth(int year, int month, int step);

}  // namespace service::dispatch
