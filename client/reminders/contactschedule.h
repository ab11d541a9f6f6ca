// The contact schedule's data without widgets: the contact records of tlsalebusin as its four views
// read them, the filters that limit them, the texts its cells and day items keep for each record,
// and the day page's heading.
//
// Dates are bound: a range reads from its first day at 00:00 to the day after its last, so the whole
// last day counts. The filters are SQL texts the calendar keeps and hands to its embedded list
// window; user names and category codes go into them through the quoting helper. The revisit list,
// the moves and the delete bind their names, dates and ids.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class TClientQuery;

namespace reminders::contacts {

inline constexpr int AllRecordsCode = 6019;
inline constexpr int OwnRecordsCode = 6108;
// The contact records' category tree.
inline constexpr int CategoryType = 6261;
inline constexpr int EmbeddedListIcon = 95;
// The revisit list's picture of a customer.
inline constexpr int RevisitPicture = 125;

inline const QString EndedStatus = QStringLiteral("已结束");
inline const QString OpenStatus = QStringLiteral("进行中");
// The sales supervisor's title: his own view offers the salesperson filter over his group.
inline const QString SupervisorTitle = QStringLiteral("销售主管");
// The revisit list's person for the whole team: no condition on the responsible salesperson.
inline const QString WholeTeam = QStringLiteral("团队整体");

struct ContactRecord {
    qint64 id = 0;
    QString name;
    QDateTime begin;
    QString type;
    QString performer;
    QString company;
    QString person;
    QString memo;
    QString status;
    bool ended() const { return status == EndedStatus; }
};

// ---- Filters ----
// The own view's condition: the performer is exactly the user (a list "A,B" is neither).
QString ownRecordFilter(const QString& user);
// The all-records view's condition: the category's subtree, or nothing at all without one.
QString categoryFilter(const QString& categoryCode);
// The embedded list's filter text: none for all records, the performer for the own view.
QString embeddedListFilter(int moduleCode, const QString& user);
// The salesperson filter's condition: the performer is exactly one of the names of a comma list,
// " AND (performer='A') " for one, " AND ( (performer='A')  OR (performer='B') )" for several.
// Empty for no name. The all-records view adds it to its category condition.
QString personFilter(const QString& names);

// ---- The revisit list: customers whose next follow-up falls on the day ----
struct RevisitCustomer {
    qint64 id = 0;
    QString contact;  // sMainlm
    QString name;     // sname
};
// The names a revisit list is limited to: none for a blank person, "团队整体" or "整个团队"; else the
// person as given and, for a comma list, each of its names.
QStringList revisitPeople(const QString& person);
// The customers of tlcustomercom whose next follow-up (dReserve1) is the day and whose last contact
// (dReserve2) is earlier or empty, of the responsible salespersons of revisitPeople(person). Throws
// WireError.
QList<RevisitCustomer> readRevisitList(TClientQuery& q, QDate day, const QString& person);

// ---- Writes ----
// What a record gets when it is dropped on a target: mode 0 the hour (the same day, minutes and
// seconds), mode 1 the next day at the same time.
enum class Move { ToHour, NextDay };
QDateTime movedStart(const QDateTime& start, Move move, int hour);

// ---- Statements ----
// The day page: the day's records, in progress only when asked, by start.
QString dayStatement(bool openOnly, const QString& recordFilter);
// The week and month pages: the records from :adFirst up to :adEnd, by start.
QString rangeStatement(const QString& recordFilter);
// Opens a statement above on the bounds of first..last (whole days) and reads its rows. Throws
// WireError; the rows read before a failure are handed to `row` already.
void readContactRecords(TClientQuery& q, const QString& statement, QDate first, QDate last,
                        const std::function<void(const ContactRecord&)>& row);

// ---- What the cells and items keep ----
// Week cell line: id, the grave accent, the subject, and 27 blanks and "√" when ended.
QString weekEntryText(const ContactRecord& r);
// Month cell line: "0|" (in progress) or "9|" (ended), the id, ";", the subject, "   √" when ended.
QString monthEntryText(const ContactRecord& r);
// The day item's four lines joined by CR LF: subject; start time with the kind (own view) or the
// performer (all records) and the status in brackets; company and contact person; content.
QString dayItemText(const ContactRecord& r, bool ownView);

// The start a new record takes from a week cell: the date before ";" of its column's header (today
// when there is none) and the hour of its row's label "h:mm" (now when there is none).
QDateTime weekCellStart(const QString& headerText, const QString& rowLabel, const QDateTime& now);

// The day page's heading: the client's date, the weekday, the year text of the year the window
// shows (which may differ from the day's) and the day's lunar caption.
QString dayHeadingText(QDate day, int shownYear);

}  // namespace reminders::contacts
