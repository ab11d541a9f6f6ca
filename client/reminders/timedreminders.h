// The timed reminders without widgets: minute numbers, the due rule of both repeat types, the due
// list the alarm clock walks every second, and the texts its list and summary show.
//
// Minute numbers count whole minutes since 1899-12-30 00:00. A reminder (table Remind) starts at
// RemindDate (a day's minute number: whole days times 1440) plus RemindTime (the minute of the day,
// 0..1439). Repeat type 0 is a fixed period (index 0..7 into periodNames()), type 1 every N days.
// A fixed index outside 0..7 and an N below 1 are never due.
//
// The due list keeps only what the one-second walk needs, so a tick touches no database. Which
// minute a reminder last fired in is kept by its id across reloads: a save in the minute a
// reminder fired does not bring it back.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TClientQuery;
class QWidget;

namespace reminders {

// The table and the id counter of the reminders (shared with the notes).
inline constexpr int ReminderCounter = 6075;
// Longest content (GBK bytes) the due list, the summary and the pop-up show, and sound file.
inline constexpr int DueContentBytes = 80;
inline constexpr int DueFileBytes = 50;
// The list's clean-up hint shows above this many reminders.
inline constexpr int CleanUpHintAbove = 50;
// The per-user value: "1" rings when a reminder pops up and ticks the editor's "播放声音：".
inline constexpr const char* RingSetting = "qdring";
// Sound kinds of RemindEvent that the editor writes.
inline constexpr int SoundSpeaker = 10, SoundMusic = 1;

// Whole minutes since 1899-12-30 00:00 of the date (its day part; an invalid date counts 0) plus
// the time of day (an invalid time counts 0); seconds are dropped.
int MinuteNumber(const QDate& date, const QTime& time);
int MinuteNumber(const QDateTime& at);
// The moment of a minute number, and its date and time of day alone.
QDateTime MinuteToDateTime(int minute);
QDate MinuteToDate(int minute);
QTime MinuteToTime(int minute);

struct DueReminder {
    int id = 0;
    int lastFired = 0;    // minute number it last popped up in, 0 never
    int startDay = 0;     // RemindDate
    int timeOfDay = 0;    // RemindTime
    int repeatType = 0;   // RecycRemindType
    int repeatValue = 0;  // RecycRemind
    int soundKind = 0;    // RemindEvent
    QString soundFile;    // at most DueFileBytes GBK bytes
    QString content;      // at most DueContentBytes GBK bytes
    // The start day's day of the month and of the year, for the monthly and yearly periods.
    int startMonthDay = 0;
    int startYearDay = 0;

    int firstDue() const { return startDay + timeOfDay; }
};

// A reminder of these fields, with the start day's calendar fields worked out.
DueReminder makeDueReminder(int id, int startDay, int timeOfDay, int repeatType, int repeatValue,
                            int soundKind = SoundSpeaker, const QString& soundFile = QString(),
                            const QString& content = QString());

// Whether the reminder falls due in the minute of `now` (the due rule of its repeat type).
bool isDue(const DueReminder& r, const QDateTime& now);

// The eight fixed periods' names, by index.
const QStringList& periodNames();
// The list's "循环提醒" text: "每N天一次" for type 1, else the period's name (a negative index
// counts as 0; an index above 7 gives an empty text).
QString repeatText(int repeatType, int repeatValue);
// The list's "提醒方式" text of a sound kind and file.
QString soundText(int soundKind, const QString& soundFile);

// The alarm clock's list of reminders that can still fall due.
class DueList {
public:
    const QList<DueReminder>& items() const { return m_items; }
    qsizetype size() const { return m_items.size(); }
    void clear() { m_items.clear(); }
    // Replaces the list with the rows of the query (columns of Remind), in their order; a
    // reminder that was in the list keeps its last fired minute.
    void replaceFrom(TClientQuery& q);
    void replace(QList<DueReminder> items);

    // One tick at `now`: the first reminder due that did not fire in this or the previous minute
    // is marked fired and returned; nullptr when none is due.
    const DueReminder* fire(const QDateTime& now);

    // "今日提醒：n项" and one paragraph per reminder, as memTodayRemind shows them.
    QString summary() const;

private:
    QList<DueReminder> m_items;
};

// The statement and bindings of the due list for a user at `now`: every reminder whose first due
// minute is now or later, and every one that repeats.
void prepareDueQuery(TClientQuery& q, int userId, const QDateTime& now);

}  // namespace reminders
