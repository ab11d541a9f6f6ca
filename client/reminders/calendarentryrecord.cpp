#include "calendarentryrecord.h"

#include "calendarmessages.h"
#include "dm/linkedusersbatch.h"
#include "dm/texthelpers.h"
#include "dm/userlookups.h"
#include "query/clientbatch.h"
#include "query/tclientquery.h"

namespace reminders {

namespace {

constexpr int CalendarModuleCode = 5005;
const QString CalendarUsersTable = QStringLiteral("tCancUsers");

void bindCalendarEntry(ClientParams& p, const CalendarEntryRecord& e) {
    p[u"asHint"] = e.subject;
    p[u"adtExec"] = e.exec;
    p[u"asPlace"] = e.place;
    p[u"asOwner"] = e.creator;
    p[u"aclColor"] = e.sign;
    p[u"asAlert"] = e.leadCode;
    p[u"asCont"] = e.content;
    p[u"asTask"] = e.task;
    p[u"adtAlert"] = e.alert();
    p[u"adtTo"] = e.lastDay;
    p[u"acType"] = e.type;
    p[u"asUser"] = e.creator;
    p[u"abReadOnly"] = e.readOnly;
    p[u"ashabitus"] = e.ended ? EntryEnded : EntryOpen;
    p[u"asID"] = e.id;
}

}  // namespace

QDateTime CalendarEntryRecord::alert() const {
    return texthelpers::RemindTimeBefore(leadCode, exec);
}

const ui::MessageText* calendarEntryRefusal(const CalendarEntryRecord& entry) {
    const QString subject = entry.subject.trimmed();
    if (subject.isEmpty()) return &reminders::msg::CalendarNeedSubject;
    // The views keep their cells as "sID`subject" and "sign|sID;subject".
    if (subject.contains(QLatin1Char('`')) || subject.contains(QLatin1Char(';')))
        return &reminders::msg::CalendarSubjectSeparator;
    if (entry.participants.trimmed().isEmpty()) return &reminders::msg::CalendarNeedParticipant;
    if (entry.multiDay() && entry.lastDay < entry.exec.date())
        return &reminders::msg::CalendarLastBeforeFirst;
    return nullptr;
}

std::optional<CalendarEntryRecord> loadCalendarEntry(ConnectionPool& pool, qint64 id) {
    TClientQuery q(pool);
    q.SQL = QStringLiteral("SELECT * FROM tCanc WHERE sID=:a");
    q.param(u"a") = id;
    q.Open();
    if (q.Eof()) return std::nullopt;
    CalendarEntryRecord e;
    e.id = id;
    e.subject = q.field(u"sHint").asString();
    e.exec = q.field(u"dtExec").asDateTime();
    e.place = q.field(u"sPlace").asString();
    e.sign = int(q.field(u"clColor").asInteger());
    e.task = q.field(u"sTask").asFloat();
    e.content = q.field(u"sCont").asString();
    e.leadCode = int(q.field(u"sAlert").asInteger());
    e.creator = q.field(u"sUser").asString();
    e.readOnly = int(q.field(u"bReadOnly").asInteger());
    e.ended = q.field(u"shabitus").asString() == EntryEnded;
    e.type = int(q.field(u"cType").asInteger());
    e.lastDay = e.multiDay() ? q.field(u"dtTo").asDateTime().date() : e.exec.date();
    q.Close();
    e.participants = UserLookups(pool).GetLinkedUsers(id, CalendarUsersTable);
    return e;
}

EntrySave calendarEntrySave(ConnectionPool& pool) {
    return EntrySave(pool, {.table = "tCanc", .idColumn = "sID", .counter = CalendarModuleCode});
}

CalendarEntrySave saveCalendarEntry(EntrySave& save, CalendarEntryRecord& entry, bool isNew) {
    CalendarEntryRecord e = entry;
    e.subject = e.subject.trimmed();
    if (!e.multiDay()) e.lastDay = e.exec.date();
    const EntrySave::Outcome saved =
        save.save(isNew ? 0 : e.id, QString(), [&e](ClientBatch& batch, const EntrySave::Entry& row) {
            e.id = row.id;
            if (row.inserting) {
                bindCalendarEntry(
                    batch.add(QStringLiteral(
                        "INSERT INTO "
                        "tCanc(sID,sHint,dtExec,sPlace,sOwner,clColor,sAlert,sCont,sTask,dtAlert,dtTo,cType,"
                        "sUser,bReadOnly,shabitus) VALUES "
                        "(:asID,:asHint,:adtExec,:asPlace,:asOwner,:aclColor,:asAlert,"
                        ":asCont,:asTask,:adtAlert,:adtTo,:acType,:asUser,:abReadOnly,:ashabitus)")),
                    e);
            } else {
                bindCalendarEntry(
                    batch.add(
                        QStringLiteral(
                            "UPDATE tCanc SET sHint=:asHint,dtExec=:adtExec,sPlace=:asPlace,sOwner=:asOwner,"
                            "clColor=:aclColor,sAlert=:asAlert,sCont=:asCont,sTask=:asTask,dtAlert=:adtAlert,"
                            "dtTo=:adtTo,cType=:acType,sUser=:asUser,bReadOnly=:abReadOnly,"
                            "shabitus=:ashabitus WHERE sID=:asID"),
                        ClientBatch::MustChangeRow),
                    e);
                batch.add(QStringLiteral("DELETE FROM tCancUsers WHERE sID=:a"))[u"a"] = e.id;
            }
            linkedusers::AddLinkedUsers(batch, e.id, e.participants, CalendarUsersTable);
        });
    if (saved.result == EntrySave::Result::NoCounter) return CalendarEntrySave::NoCounter;
    entry.id = saved.entry.id;
    return saved.result == EntrySave::Result::SavedEarlier ? CalendarEntrySave::SavedEarlier
                                                           : CalendarEntrySave::Saved;
}

QList<QPair<quint32, QString>> loadColourCategories(ConnectionPool& pool) {
    QList<QPair<quint32, QString>> colours;
    TClientQuery q(pool);
    q.SQL = QStringLiteral("SELECT cColor,sName FROM tColor ORDER BY iID");
    q.Open();
    for (; !q.Eof() && colours.size() < 16; q.Next())
        colours.append({quint32(q.field(u"cColor").asInteger()), q.field(u"sName").asString()});
    q.Close();
    return colours;
}

}  // namespace reminders
