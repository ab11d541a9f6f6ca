// What the work review page of the sales flow panel reads and works out without a window: the
// period of each view with its label, the figures of one person, and the team's figures by person.
//
// A period is a first and a last day, both included. Every statement takes them as bound dates,
// from the first day up to, not including, the day after the last, so a record stamped with a time
// of day on the last day counts. A person is a bound name compared with the whole people column.
//
// The readers throw WireError when the server refuses or cannot be reached.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class ConnectionPool;

namespace workreview {

// The period kinds the label's Tag holds.
enum Kind { DayKind = 10, WeekKind = 20, MonthKind = 30 };

struct Period {
    QDate first, last;
    QDate after() const { return last.addDays(1); }
};

// The day itself; the week from its Monday to its Sunday; the month of a year.
Period dayOf(QDate day);
Period weekOf(QDate day);
Period monthOf(int year, int month);

// The label of a period of that kind: "5日", "第10周" (the ISO 8601 week of the first day), "3月".
QString periodLabel(int kind, const Period& period);

// The period before (steps -1) or after (steps 1) of that kind: a day or a week moved by whole
// days, a month by whole months across the years.
Period stepped(int kind, const Period& period, int steps);

// One person's figures.
class PersonFigures {
public:
    PersonFigures(ConnectionPool& pool, const QString& person, const Period& period)
        : m_pool(pool), m_person(person), m_period(period) {}

    // Customers of the person last contacted, and added, in the period.
    int contactedCustomers() const;
    int newCustomers() const;
    // Contact records the person started in the period.
    int contactRecords() const;
    // Journal entries of the person in the period.
    int journalEntries() const;
    // The total of the person's sale bills dated in the period and what was received on them.
    struct Sales {
        double total = 0;
        double received = 0;
    };
    Sales sales() const;

private:
    int count(const char* sql) const;

    ConnectionPool& m_pool;
    QString m_person;
    Period m_period;
};

// Whether two names are one person as the server groups them: the people columns compare without
// regard to the case of the letters A to Z (and only of those), so "LI" is counted with "Li". The
// grid matches a figure to its row by the same rule, or a group's total would find no row.
bool samePerson(QStringView a, QStringView b);

// A figure per person as one grouped statement gives it; a row without a person has the empty
// name (an empty column and a missing one alike), and each name comes once.
struct PersonValue {
    QString name;
    double value = 0;
    double second = 0;
};

class TeamFigures {
public:
    TeamFigures(ConnectionPool& pool, const Period& period) : m_pool(pool), m_period(period) {}

    // The enabled users' names by group.
    QStringList users() const;
    // Customers added in the period, and last contacted in it, by responsible salesperson.
    QList<PersonValue> newCustomers() const;
    QList<PersonValue> contactedCustomers() const;
    // Contact records started in the period, by performer.
    QList<PersonValue> contactRecords() const;
    // The total of the sale bills dated in the period (value) and what was received on them
    // (second), by salesperson.
    QList<PersonValue> sales() const;

private:
    QList<PersonValue> grouped(const char* sql, bool twoValues) const;

    ConnectionPool& m_pool;
    Period m_period;
};

}  // namespace workreview
