// The arrangement view's plan without widgets: the months a range item shows, the grid of one row
// per month with its days aligned by weekday, the bars of the multi-day arrangements and where
// they lie, and the days a selection of cells stands for.
//
// The grid has 38 columns: column 0 holds the month names, columns 1..37 are day slots, one weekday
// each, Sunday first, so day d of a month stands in column offset + d with offset the weekday of
// its 1st (0 for a Sunday). Row 0 is the header, rows 1.. the months from the first one shown.
// Geometry is in pixels of the grid's viewport.
#pragma once

#include <QDate>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <utility>

class TClientQuery;

namespace reminders {

inline constexpr int ArrangementColumns = 38;
inline constexpr int ArrangementRangeItems = 7;
inline constexpr int ArrangementMaxBarHeight = 20;

// "第一季度" .. "全年"; the months of an item (0..6).
QStringList arrangementRangeCaptions();
std::pair<int, int> arrangementRangeMonths(int item);
// The quarter's item of the month.
int arrangementQuarterItem(int month);
// The header's day names "日" .. "六" of column 1..37, the month names "一月" .. "十二月".
QString arrangementHeaderText(int column);
QString arrangementMonthName(int month);

// The column of the day in its month's row.
int arrangementDayColumn(QDate day);
// The day that stands in the cell of the grid over year from firstMonth; invalid for an empty slot,
// column 0 and the header.
QDate arrangementCellDate(int year, int firstMonth, int row, int column);

// An arrangement as the page reads it.
struct Arrangement {
    qint64 id = 0;
    QString subject, place, content, owner;
    QDate first, last;
    int category = 0;
};

// One bar per arrangement and month row.
struct ArrangementBar {
    int arrangement = 0;  // index in the list the bars were made from
    int row = 0;
    int month = 0;
    int firstColumn = 0;
    int days = 0;
    int category = 0;
    qint64 id = 0;
    QDate start, end;  // the arrangement's days inside the range shown
};

// The bars of arrangements (in the order read, by first day) over the months firstMonth..lastMonth
// of year: each clipped to the range, one bar in each month row it crosses.
QList<ArrangementBar> arrangementBars(const QList<Arrangement>& arrangements, int year, int firstMonth,
                                      int lastMonth);
// Where each bar lies: the bars of a row share its height less 10 pixels (at most 20 each), one
// under another in list order; columnWidths holds all 38 columns.
QList<QRect> layoutArrangementBars(const QList<ArrangementBar>& bars, const QList<int>& columnWidths,
                                   int headerHeight, int rowHeight);

// The first and last day a selection of cells from (topRow, leftColumn) to (bottomRow, rightColumn)
// stands for: an empty slot in columns 1..9 is its month's 1st, one in 10..37 its last day. Rows
// and columns are clamped to the day slots; invalid days when no month row is selected.
std::pair<QDate, QDate> arrangementSelectionDays(int year, int firstMonth, int topRow, int leftColumn,
                                                 int bottomRow, int rightColumn);

// The user's arrangements overlapping first..last, by first day. Throws WireError.
QList<Arrangement> loadArrangements(TClientQuery& q, const QString& user, QDate first, QDate last);

}  // namespace reminders
