// The calendars' shared helpers that need no window: the six-week month grid, the week grid's hour
// rows (the working day 8:00-23:00 on top, the night 0:00-7:00 below), the texts a cell keeps for
// each entry and the heights and hit tests derived from them, and the year and month navigation.
// The schedule calendar and the contact schedule both use them.
//
// Grid coordinates are the grids' own: row 0 is the header row, column 0 of the week grid the hour
// labels; the day columns run Sunday (1 in the week grid, 0 in the month grids) to Saturday. Sizes
// are pixels.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <utility>

namespace reminders {

struct CalendarEntry;

inline constexpr int FirstNavigationYear = 1910;
inline constexpr int LastNavigationYear = 2555;
inline constexpr int EmptyYearBoxYear = 2005;

inline constexpr int WeekGridRows = 25, WeekGridColumns = 8;
inline constexpr int MonthGridRows = 7, MonthGridColumns = 7, MonthGridDays = 42;
// One entry line of a cell: its band in the hit tests and a chunk of text in the row heights.
inline constexpr int EntryBand = 20;
inline constexpr int EmptyWeekRowHeight = 30;
inline constexpr int WeekHeaderHeight = 50;
// The month cell's day-number band, above its entries.
inline constexpr int MonthDayBand = 20;
inline constexpr int MonthEntryStep = 19, MonthEntryHeight = 18;

// The view strip's captions, one page each.
inline const QString ViewStripCaptions = QStringLiteral("周视图;月视图;安排视图;任意时间;当天安排");
inline constexpr int ViewPages = 5;

// ---- Month grid ----
// 42 consecutive days from the Sunday on or before the 1st of the month: row r (1..6), column c
// (0..6 Sunday to Saturday) is element (r - 1) * 7 + c.
using MonthGrid = std::array<QDate, MonthGridDays>;
MonthGrid FillMonthGrid(int year, int month);
inline QDate monthGridDate(const MonthGrid& grid, int row, int column) {
    return grid[size_t((row - 1) * 7 + column)];
}
// The row (1..6) and column of a date in the grid, {0, -1} when it is not shown.
std::pair<int, int> monthGridCell(const MonthGrid& grid, QDate date);
// "一月" .. "十二月"
QString MonthBoxText(int month);
// The month view's label: 2008年一月 followed by the year's stem-branch name.
QString MonthLabelText(int year, int month);

// ---- Week grid ----
// The row (1..24) of an hour 0..23 and back; the row's label ("8:00", "0:00").
int weekRowOfHour(int hour);
int hourOfWeekRow(int row);
QString weekRowLabel(int row);
// 1 Sunday .. 7 Saturday.
int weekColumnOfDate(QDate date);
// The cell a single-day entry at that time goes into: {row, column}.
std::pair<int, int> weekCellOf(const QDateTime& exec);
// The Sunday on or before the date.
QDate weekStart(QDate date);

// ---- What a cell keeps per entry, as the views draw and hit-test it ----
// Week: sID, the grave accent and the subject, and "√" after 27 blanks when ended.
QString weekEntryLine(const CalendarEntry& e);
// Month: sign, "|", sID, ";" and the subject, and "   √" when ended.
QString monthEntryLine(const CalendarEntry& e);
// The chunks of a text split at grave accents, blanks and line breaks, empty chunks not counted.
int textChunkCount(QStringView text);
// A week row's height: 20 pixels a chunk for the fullest of its cells' texts (the lines joined by
// line breaks), 30 for a row without entries.
int weekRowHeight(const QList<QStringList>& cellsLines);

// ---- Hit tests ----
// The entry line (0-based) at y pixels below a cell's top, when the cell has lineCount lines and
// its first topBand pixels are not entries (the month cell's day number); -1 above them or below
// the last line.
int entryLineAt(int y, int lineCount, int topBand);
// What a line answers: the week line's sID (before the grave accent), the month line's sign and
// sID (before ";"), and the id a month line opens (after the two leading characters).
QString weekLineKey(const QString& line);
QString monthLineKey(const QString& line);
qint64 monthKeyId(const QString& key);

// ---- Navigation ----
// The year box on Enter: empty gives 2005, any other number is kept within 1910..2555.
int yearFromBox(const QString& text);
int clampNavigationYear(int year);
// The month step of the month view's arrows, wrapping into the neighbouring year; it stops at the
// first and last month of the navigation years.
std::pair<int, int> stepMonth(int year, int month, int delta);
// The page under x on a strip of that width: x divided by the width of one page.
int viewPageAt(int x, int stripWidth);
// The first and last month of the quarter holding the date.
std::pair<int, int> quarterMonths(QDate date);

}  // namespace reminders
