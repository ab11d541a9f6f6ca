// How the calendars draw their cells: the small month calendar, the week grid, the month grid and
// the day view's entry cards. Each function paints one cell into its rectangle (pixels of the
// grid's viewport) from what the cell keeps: its date and its entry lines as calendargrid.h
// writes them. Shared by the schedule calendar and the contact schedule.
#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;
class QRect;

namespace reminders::calendarpaint {

// Small calendar: the header row's day letter over a picture-like band, a day's number.
void smallCalendarHeader(QPainter& p, const QRect& r, int column);
void smallCalendarDay(QPainter& p, const QRect& r, QDate date, bool inMonth, bool today, bool selected);

// Week grid: the header cell of a day column (1..7) with its date and lunar caption, an hour label,
// a day cell with its entry boxes.
void weekHeader(QPainter& p, const QRect& r, int column, QDate date, const QString& lunarCaption);
void weekHourLabel(QPainter& p, const QRect& r, int row);
void weekDayCell(QPainter& p, const QRect& r, int row, bool todayColumn, const QStringList& lines);

// Month grid: a day-name cell of row 0, a day cell with its number, lunar caption and entries.
void monthHeader(QPainter& p, const QRect& r, int column);
void monthDayCell(QPainter& p, const QRect& r, QDate date, bool inMonth, bool today, bool selected,
                  const QStringList& lines);

// Day view: one entry's card.
struct DayCard {
    int sign = 0;
    QString subject;
    QString line;  // time, status and creator
    QString place;
    QString content;
    bool open = false;
    // Cards of other day lists (the dispatch calendar's bookings) name their own picture (-1: none)
    // instead of the sign's, their own label before the place, and their own colour of the line.
    std::optional<int> picture;
    QString placeLabel = QStringLiteral("  地点：");
    QColor lineColour = Qt::black;
};
void dayCard(QPainter& p, const QRect& r, const DayCard& card, bool selected);

}  // namespace reminders::calendarpaint
