// The login user's contact records of one day, as the work desk's grid and the assistant list them:
// one statement over tlsalebusin, the user's name and the day's bounds bound, newest first, and the
// texts and marks both windows show of a record. No widgets here.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class QWidget;
class TClientQuery;

namespace ui {
struct MessageText;
}

namespace workdesk {

struct DayContact {
    qint64 id = 0;
    QDateTime begin;
    QString type;      // sType, how the contact was made
    QString status;    // sHabitus
    QString subject;   // sName
    QString customer;  // sRelCustom
    QString person;    // sRelCuLm
    QString memo;
};

// The statement: performer :asUser, dBegDate from :adDay (00:00) up to, not including, :adAfter.
QString dayContactsStatement();

// The user's records that begin on the day, by start time, newest first. A failing statement shows
// the failure's message, leaves the query closed and answers false (contacts then empty).
bool loadDayContacts(TClientQuery& query, const QString& user, QDate day, QList<DayContact>& contacts,
                     const ui::MessageText& failure, QWidget* parent);

// The work desk grid's two cells and whether the row is a tall one (a memo that is not blank).
QString timeCellText(const DayContact& c);
QString subjectCellText(const DayContact& c);
bool hasMemo(const DayContact& c);
inline constexpr int ContactRowHeight = 45, MemoRowHeight = 80;

// The mark of a record in the assistant's list: overdue when it has not started and its start time
// has passed.
enum class ContactMark { Activity, Overdue, Done, Cancelled };
ContactMark contactMark(const DayContact& c, const QDateTime& now);

}  // namespace workdesk
