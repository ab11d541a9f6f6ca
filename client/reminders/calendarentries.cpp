#include "calendarentries.h"

#include "calendarmessages.h"
#include "query/clientbatch.h"
#include "query/tclientquery.h"

namespace reminders {

namespace calendarsql {

namespace {
const QString calendarUserCondition =
    QStringLiteral(" AND sID IN (SELECT sID FROM tCancUsers WHERE sUser=:asUser)");
}

QString singleDayEntries(bool byTime) {
    return QStringLiteral(
               "SELECT sID,sHint,dtExec,sPlace,sOwner,clColor,sHabitus FROM tCanc"
               " WHERE dtExec>=:adFirst AND dtExec<:adEnd AND cType=99") +
           calendarUserCondition + (byTime ? QStringLiteral(" ORDER BY dtExec") : QString());
}

QString dayEntries() {
    // The time orders the entries within each status, so a day reads the same on every refresh.
    return QStringLiteral(
               "SELECT sID,sHint,dtExec,sPlace,sOwner,clColor,sTask,sCont,shabitus FROM tCanc"
               " WHERE dtExec>=:adFirst AND dtExec<:adEnd AND cType=99") +
           calendarUserCondition + QStringLiteral(" ORDER BY shabitus DESC,dtExec");
}

QString multiDayEntries() {
    return QStringLiteral(
               "SELECT sID,sHint,clColor FROM tCanc WHERE cType<>99 AND dtExec<:adEnd AND dtTo>=:adFirst") +
           calendarUserCondition;
}

}  // namespace calendarsql

namespace {

void openCalendarRange(TClientQuery& q, const QString& statement, const QString& user, QDate first,
                       QDate last) {
    q.Close();
    q.SQL = statement;
    q.param(u"adFirst") = first;
    q.param(u"adEnd") = last.addDays(1);
    q.param(u"asUser") = user;
    q.Open();
}

CalendarEntry readCalendarEntry(const TClientQuery& q, bool withDetails) {
    CalendarEntry e;
    e.id = q.field(u"sID").asInteger();
    e.subject = q.field(u"sHint").asString();
    e.sign = int(q.field(u"clColor").asInteger());
    if (!withDetails) return e;
    e.exec = q.field(u"dtExec").asDateTime();
    e.place = q.field(u"sPlace").asString();
    e.owner = q.field(u"sOwner").asString();
    e.status = q.field(u"shabitus").asString();
    return e;
}

}  // namespace

QList<CalendarEntry> loadSingleDayEntries(TClientQuery& q, const QString& user, QDate first, QDate last,
                                          bool byTime) {
    openCalendarRange(q, calendarsql::singleDayEntries(byTime), user, first, last);
    QList<CalendarEntry> entries;
    entries.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next()) entries << readCalendarEntry(q, true);
    q.Close();
    return entries;
}

QList<CalendarEntry> loadDayEntries(TClientQuery& q, const QString& user, QDate day) {
    openCalendarRange(q, calendarsql::dayEntries(), user, day, day);
    QList<CalendarEntry> entries;
    for (; !q.Eof(); q.Next()) {
        CalendarEntry e = readCalendarEntry(q, true);
        e.content = q.field(u"sCont").asString();
        entries << e;
    }
    q.Close();
    return entries;
}

QList<CalendarEntry> loadMultiDayEntries(TClientQuery& q, const QString& user, QDate first, QDate last) {
    openCalendarRange(q, calendarsql::multiDayEntries(), user, first, last);
    QList<CalendarEntry> entries;
    for (; !q.Eof(); q.Next()) entries << readCalendarEntry(q, false);
    q.Close();
    return entries;
}

bool deleteCalendarEntry(ConnectionPool& pool, qint64 id, QWidget* parent) {
    // One batch: participant rows of a deleted entry would otherwise outlive it when the second
    // statement fails.
    ClientBatch batch(pool);
    batch.add(QStringLiteral("DELETE FROM tCanc WHERE sID=:asID"))[u"asID"] = id;
    batch.add(QStringLiteral("DELETE FROM tCancUsers WHERE sID=:asID"))[u"asID"] = id;
    return batch.tryExec(reminders::msg::CalendarDeleteFailed, parent);
}

}  // namespace reminders
