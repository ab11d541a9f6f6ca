// What a save's check read of another record (a bill's unpaid sum, an approval still waiting, a
// line's unshipped quantity, a status, an owner), held until the save's batch commits.
//
// A window checks a figure or a state of a record it did not open as its own and then books into
// that record. Another user may book into it between the read and the save: the check passed on a
// figure that no longer holds. Each such figure goes into the save's own batch as a guard, a
// statement that changes the record's row (to what it holds) only while the condition the check
// stood on still holds in the database; otherwise it changes no row and fails the whole batch, so
// nothing is written. Guards run under the batch's write lock, after the statements before them:
// a guard put after the save's own write counts what that write stored.
//
// The window then tells the user the guard's own text, with the figure as stored now where the
// text names one (%1), read again after the refusal.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "dialogs.h"
#include "record/recordsession.h"

class ClientBatch;
class ConnectionPool;
class WireError;

namespace booking {

struct Hold {
    // The record's table and id; the table is the program's own name, never input.
    QString table;
    qint64 id = 0;
    // The SQL condition over the record's row that the check stood on. Its parameters start with
    // "ah" (clear of the record's and the batch's own).
    QString condition;
    QMap<QString, QVariant> params;
    // What the user is told when it no longer holds.
    const ui::MessageText* refusal = nullptr;
    // The figure the text names (%1), as stored now: an expression over the record's row, read
    // again after a refusal, shown at figureDecimals (2 for money, 4 for a quantity, below 0 for a
    // text). Empty: none.
    QString figure;
    int figureDecimals = 2;
    // What the user is told when the record itself is gone; nullptr: the refusal above.
    const ui::MessageText* gone = nullptr;
};

// The condition that a money column still covers `amount`, booked down by it: what the user agreed
// to, when he agreed to book beyond the figure he read (`read` below `amount`), is what it may come
// to, no further.
QString coversSql(QStringView column, QStringView param, int decimals = 2);
Hold unpaidCovers(qint64 saleBill, double amount, double unpaidRead);
// The condition that a text column still holds what was read (a null column reads as empty, both
// trimmed).
Hold textHolds(const QString& table, qint64 id, const QString& column, const QString& read,
               const ui::MessageText& refusal);

// What a refused hold tells: its text and what %1 stands for.
struct Refusal {
    const ui::MessageText* text = nullptr;
    QStringList args;
};

// The holds of one save. A window keeps one over its saves and clears it as it builds a batch.
class BookingGuards {
public:
    void clear() {
        m_steps.clear();
        m_refused = false;
    }
    // Whether the last batch was refused at one of these holds (told through attach() or
    // showRefusal()): the window may then show the record's figures as stored.
    bool refused() const { return m_refused; }
    bool isEmpty() const { return m_steps.isEmpty(); }
    // Adds the guard of `hold` to the batch, expecting its row to change; returns its index. A hold
    // on no record (id 0 or below) adds nothing and returns -1.
    qsizetype add(ClientBatch& batch, const Hold& hold);
    // The hold whose guard the batch failed at, if the failure was one.
    const Hold* failed(qsizetype statement) const;
    const Hold* failed(const WireError& error) const;
    // The refusal of that hold, reading its figure again (a failed read leaves %1 "?").
    static Refusal refusal(ConnectionPool& pool, const Hold& hold);
    // For a batch sent outside a record form: shows the refusal when the batch failed at a guard
    // and returns true; false for any other failure (the caller shows its own).
    bool showRefusal(ConnectionPool& pool, const WireError& error, QWidget* parent) const;
    // For a record form: a save of the session that failed at one of these holds is refused with
    // its text and figure. Once is enough; the holds outlive the session's saves.
    void attach(RecordSession& session, ConnectionPool& pool);

private:
    QList<std::pair<qsizetype, Hold>> m_steps;
    mutable bool m_refused = false;
};

}  // namespace booking
