// The schedule calendar's entries as its views read them from tCanc, and the statements that read
// and delete them.
//
// An entry belongs to the views of every user with a tCancUsers row for it, whoever made it; the
// user's name and the range's days are bound, never spliced. Ranges are whole days: first to last
// inclusive, bound as the first day's start and the start of the day after the last (dtExec holds
// a day number with the time as its fraction). Single-day entries carry cType 99; any other type
// is a multi-day arrangement from dtExec's day to dtTo.
//
// The loaders throw WireError; the window catches it and shows the query layer's message.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class ConnectionPool;
class QWidget;
class TClientQuery;

namespace reminders {

inline constexpr int SingleDayType = 99;
inline const QString EntryOpen = QStringLiteral("进行");
inline const QString EntryEnded = QStringLiteral("结束");

struct CalendarEntry {
    qint64 id = 0;
    QString subject;
    QDateTime exec;  // single day: its day and time; arrangement: its first day
    QDate lastDay;   // arrangements only
    int sign = 0;    // 0..4, the small icon sign + 7 of the shared images
    QString place;
    QString owner;
    QString content;
    QString status;  // EntryOpen or EntryEnded
    bool ended() const { return status == EntryEnded; }
};

namespace calendarsql {

// The single-day entries of the user on the days first..last (:adFirst, :adEnd, :asUser).
QString singleDayEntries(bool byTime);
// Those of one day, the open ones first.
QString dayEntries();
// The user's arrangements overlapping first..last.
QString multiDayEntries();

}  // namespace calendarsql

// Week and any-time views (byTime false: in the database's order) and the month view (by time).
QList<CalendarEntry> loadSingleDayEntries(TClientQuery& q, const QString& user, QDate first, QDate last,
                                          bool byTime);
// The day view's entries of one day, with their content, open before ended.
QList<CalendarEntry> loadDayEntries(TClientQuery& q, const QString& user, QDate day);
// The "多日安排" list: id, subject and sign of the arrangements overlapping first..last.
QList<CalendarEntry> loadMultiDayEntries(TClientQuery& q, const QString& user, QDate first, QDate last);

// Deletes the entry and all its participant rows in one batch, for every participant. A failure
// shows "访问数据库出现错误！" and deletes nothing; false then.
bool deleteCalendarEntry(ConnectionPool& pool, qint64 id, QWidget* parent);

}  // namespace reminders
