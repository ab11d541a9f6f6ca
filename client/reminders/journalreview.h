// The journal's contact review without widgets: the contact records of the period grouped by
// customer, laid out as the grid's rows (customer header, its records, a "+ 添加" placeholder before
// the next customer), and the fixed-width text the review appends to a journal.
//
// The salesperson and the category are spliced through the quoting helper; the own view binds the
// user's name, and both bind the dates (the end day counts whole: the bound is the next day,
// exclusive).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TClientQuery;

namespace reminders::journal {

inline constexpr int ContactTable = 6019;
inline constexpr int OwnContacts = 6108;
inline constexpr int CustomerTable = 6061;
inline constexpr int ContactCategoryType = 6261;
inline constexpr int ReviewColumns = 5;
inline constexpr int ReviewRows = 25;
inline constexpr int ReviewGrowth = 4;
inline constexpr int RightToDelete = 13;

// A category code no category has: the review of the full module lists nothing without a grant.
QString noContactCategory();
// " AND (performer='name') ", the name quoted; empty for an empty name.
QString contactFilter(const QString& name);
// " AND (b.sSortNo LIKE 'code%')", or the code no category has when code is empty.
QString contactCategoryCondition(const QString& code);
// The review of the full module (filter and category spliced) or of the own view (binds :asMe);
// both bind :adBegin and :adAfter.
QString reviewStatement(int moduleCode, const QString& filter, const QString& category);

struct ContactRecord {
    qint64 id = 0, customerId = -1;
    QString customer, person, performer, subject, memo;
    QDateTime begin;
};
// Opens the review on the query and reads its rows; throws WireError.
QList<ContactRecord> loadContacts(TClientQuery& q, int moduleCode, const QString& me, const QString& filter,
                                  const QString& category, QDate begin, QDate end);
// The mobile of the customer's contact person of that name; empty when there is none. Throws WireError.
QString contactMobile(TClientQuery& q, qint64 customerId, const QString& person);

// One grid cell: its text and the number the row keeps with it (hasObject false: none).
struct ReviewCell {
    QString text;
    bool hasObject = false;
    qint64 object = 0;
};
using ReviewRow = QList<ReviewCell>;

QStringList reviewHeader();
QString placeholderText();
// The grid's rows: row 0 the header, row 1 empty, then customers, records and placeholders; empty
// rows up to the grid's size (25, growing by 4 while the rows reach it). showPerformer adds
// "【performer】" to a customer's row; mobile answers a record's contact person's mobile.
QList<ReviewRow> reviewRows(const QList<ContactRecord>& records, bool showPerformer,
                            const std::function<QString(qint64 customerId, const QString& person)>& mobile);
// The header row alone, as a failed review leaves the grid.
QList<ReviewRow> headerOnly();
// Whether a row is a customer header (column 0 not blank).
bool isCustomerRow(const ReviewRow& row);

// The lines appended to a journal: an empty line, the header between dash lines, each customer after
// an empty line and a dash line, the record rows, a closing dash line. Columns are padded on the left
// to the greatest GBK byte length of their cells plus one.
QStringList reviewText(const QList<ReviewRow>& rows);

}  // namespace reminders::journal
