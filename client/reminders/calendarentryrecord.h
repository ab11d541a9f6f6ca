// One schedule entry as the entry editor reads and writes it (tCanc and its tCancUsers rows), the
// checks a save makes first, and the save itself, without widgets.
//
// dtExec carries the entry's first day and its time of day; dtTo its last day (for a single-day
// entry the day of dtExec); dtAlert the moment of its reminder by the lead code sAlert. All three
// are bound as dates, so the server stores them as day numbers. A save is one batch: the entry and
// all its participant rows are written together or not at all, so a failure can never leave an
// entry that fewer participants, or nobody, see.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "calendarentries.h"
#include "dialogs.h"
#include "dm/entrysave.h"

class ConnectionPool;

namespace reminders {

struct CalendarEntryRecord {
    qint64 id = 0;  // 0 until a new entry is saved
    QString subject;
    QDateTime exec;
    QDate lastDay;
    int type = SingleDayType;  // SingleDayType or the colour category 0..15
    int sign = 0;              // 0..4
    QString place;
    QString content;
    QString creator;       // sOwner and sUser
    QString participants;  // user names joined by ","
    int leadCode = 0;      // sAlert
    double task = 0;       // sTask
    int readOnly = 0;      // bReadOnly: only the creator changes it
    bool ended = false;    // shabitus "结束"
    bool multiDay() const { return type != SingleDayType; }
    QDateTime alert() const;
};

// The first check a save fails, in the order the editor makes them; nullptr when it may be saved.
const ui::MessageText* calendarEntryRefusal(const CalendarEntryRecord& entry);

// The entry with its participants; std::nullopt when there is no such entry. Throws WireError.
std::optional<CalendarEntryRecord> loadCalendarEntry(ConnectionPool& pool, qint64 id);

// The save of the entries of one editor: a lost press of it is found out by its next press.
EntrySave calendarEntrySave(ConnectionPool& pool);
enum class CalendarEntrySave { Saved, SavedEarlier, NoCounter };
// Inserts the entry under a new id (isNew; entry.id gets it) or updates it by entry.id, and
// rewrites its participant rows, in one batch, through the editor's save (entrysave.h): a press
// after one whose answer was lost finds that one stored (SavedEarlier, nothing sent) or stores the
// entry once. NoCounter, with nothing written, when module 5005 has no counter row. An update of
// an entry that no longer exists fails rather than giving an absent entry participants. Throws
// WireError.
CalendarEntrySave saveCalendarEntry(EntrySave& save, CalendarEntryRecord& entry, bool isNew);

// The 16 colour categories of the multi-day arrangements ($BBGGRR colour, name), in category order.
// Throws WireError.
QList<QPair<quint32, QString>> loadColourCategories(ConnectionPool& pool);

}  // namespace reminders
