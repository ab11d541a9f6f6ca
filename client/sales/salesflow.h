// What the sales flow panel reads and decides without a window: the five shortcuts and the module
// each one opens in a view, and the counts of today's work and of the bills still to be paid or
// shipped, for one person or for the whole team.
//
// A person is a user name as the people columns hold it; "团队整体" and "整个团队" (trimmed) stand
// for everybody. A one-person count compares the whole people column with the name, bound as a
// parameter, so a column holding several comma-joined names matches none of them and a quote in a
// name is a plain character. Day bounds are bound dates: today from 00:00 up to, not including,
// tomorrow 00:00.
//
// The counts throw WireError when the server refuses or cannot be reached; the panel shows its own
// text for each.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class ConnectionPool;

namespace salesflow {

inline constexpr int OwnView = 6045;
inline constexpr int TeamView = 6097;

// One shortcut of the follow-up page: the module the own view tries first and then, the team
// view's two in its order, and the caption its link takes when the own view's first module is bound.
struct Shortcut {
    const char* picture;  // object name of the shortcut picture, which carries the Tag
    const char* link;     // its link label
    const char* caption;  // the link's caption
    int own[2];
    int team[2];
    const char* ownCaption;
};

enum ShortcutIndex { Customers, Contacts, Journal, Quotes, SaleBills, ShortcutCount };

extern const Shortcut Shortcuts[ShortcutCount];

// The module the shortcut opens in that view: the first of its two the user holds, 0 for neither.
int boundModule(const Shortcut& shortcut, int viewMode, const std::function<bool(int)>& holds);

// The caption of the shortcut's link once bound to that module in that view: the own caption
// when the own view binds its first choice.
QString linkCaption(const Shortcut& shortcut, int viewMode, int module);

bool isWholeTeam(const QString& person);

class SalesFlowCounts {
public:
    // today: the client's today, which the day and month bounds come from.
    SalesFlowCounts(ConnectionPool& pool, QDate today) : m_pool(pool), m_today(today) {}

    // Customers whose next follow-up is today and who were last contacted before today, or never.
    int revisitsDueToday(const QString& person) const;
    // Contact records starting today that are still "进行中".
    int openContactsToday(const QString& person) const;
    // Contact persons born in this month (a birthday that was never set is day 0 or 1 and left
    // out); for one person those of the customers he is responsible for.
    int birthdaysThisMonth(const QString& person) const;
    // Bills in progress whose collected amount differs from their total by at least half a cent.
    int receivableBills(const QString& person) const;
    // Bills in progress, released for shipping, whose shipped quantity differs from the sold one.
    int billsToShip(const QString& person) const;

    // The enabled users' names by group and id: all of them (mode 0) or those of one group
    // (mode -10).
    QStringList userNames(int group, int mode) const;

private:
    int count(const QString& sql, const char* personColumn, const QString& person, bool today) const;

    ConnectionPool& m_pool;
    QDate m_today;
};

}  // namespace salesflow
