// UserLists: the user combos and user lists that forms fill from the user table, and the names of
// a group's users.
//
// A combo item carries the user id as its data; a list item the user id under Qt::UserRole and the
// index of its picture in the shared image lists under ImageIndexRole (column 0 for the user, and
// column 1 for the online state in mode 11).
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QTreeWidget;
class QWidget;
class ConnectionPool;

class UserLists {
public:
    static constexpr int ImageIndexRole = 0x0100 + 1;  // Qt::UserRole + 1

    explicit UserLists(ConnectionPool& pool, QWidget* parent = nullptr) : m_pool(pool), m_parent(parent) {}

    // Mode 0 the enabled users, 1 those online, in their display order. A failed query leaves the
    // combo as it was, without a message.
    void FillUserCombo(QComboBox& combo, int mode);
    enum ListMode { Online = 0, All = 1, Offline = 2, AllWithState = 11 };
    // The enabled users of the mode (unknown modes list all) with group and last login; mode 11
    // shows "在线" or "离线" in place of the group. Returns the number listed; 0 and a message when
    // the query failed.
    int FillUserListView(QTreeWidget& list, int mode);
    // The enabled users of the group, joined by ","; empty (and a message) when the query failed.
    QString GetGroupUserNames(int groupNo);

    // A supervisor's restriction of a statement to his group's users: " AND ((column=:aName0) OR
    // ...) " with one bound parameter per name of the comma list `users`, whose values go to
    // `names` in order. Whole values only: a field naming two users matches neither. An empty list
    // gives one empty name, which matches only an empty field.
    static QString supervisorFilter(const QString& column, const QString& users, QStringList& names);

private:
    ConnectionPool& m_pool;
    QWidget* m_parent;
};
