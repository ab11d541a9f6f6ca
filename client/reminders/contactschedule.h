// The contact schedule's data without widgets: the contact records of tlsalebusin as its four views
// read them, the filters that limit them, the texts its cells and day items keep for each record,
// and the day page's heading.
//
// Dates are bound: a range reads from its first day at 00:00 to the day after its last, so the whole
// last day counts. The filters are SQL texts the calendar keeps and hands to its embedded list
// window; user names and category codes go into them through the quoting helper.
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

inline const QString EndedStatus = QStringLiteral("已结束");
inline const QString OpenStatus = QStringLiteral("进行中");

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

// The day page's heading: the client's date, the weekday, the year text of the year the window
// shows (which may differ from the day's) and the day's lunar caption.
QString dayHeadingText(QDate day, int shownYear);

}  // namespace reminders::contacts
