// The statements of users, user groups and group rights (tllSysUser, tllSysUserGroup,
// tllSysUserLicense), for the user administration and its dialogs, which show their own texts for
// a failure: every call throws the query layer's WireError and writes nothing half.
//
// New users and new groups take their numbers from one counter, module -1004, so a group number
// never equals a user id; new rights rows take theirs from -1005. What belongs together goes in one
// batch: a group's new name and its users' copy of it, a group and its rights rows, the clearing and
// the setting of a group's sales supervisor, all rows of one grant.
//
// Rights string of a newly granted module: 25 characters, "1" at positions 10 to 15 (use, add,
// edit, delete, print, export), "0" elsewhere, plus the module's own extra positions; the import
// flag iReserve1 is 1 exactly when position 9 is granted. The administrator's protections (never
// renamed, moved, disabled, deleted or bound) are the administration's checks, made before these
// calls.
#pragma once

#include <QList>
#include <QString>

class ConnectionPool;

class UserRights {
public:
    static constexpr int UserIdCounter = -1004;  // users and groups
    static constexpr int RightsIdCounter = -1005;
    static constexpr int RightsLength = 25;

    // The rights-row columns kept beside the rights string.
    enum class Flag { New, Edit, Delete, Print, Export, Import };
    struct FlagValue {
        Flag flag;
        bool on;
    };

    explicit UserRights(ConnectionPool& pool) : m_pool(pool) {}

    // Users. AddUser returns the new user's id; the user is enabled.
    int AddUser(const QString& userName, int groupNo, const QString& groupName);
    void EditUser(int userId, const QString& userName, int groupNo, const QString& groupName);
    void MoveUser(int userId, int groupNo, const QString& groupName);
    // Disabling and deleting go through the server, which ends the user's sessions with the row and
    // refuses the administrator (WireError class Refused). True when a row changed.
    bool SetUserAllowed(int userId, bool allowed);
    bool DeleteUser(int userId);
    // Whether another user than exceptUserId already has the name (letter case aside, as the
    // column compares).
    bool UserNameTaken(const QString& userName, int exceptUserId);
    // Bound: the user may log in only on the computer of his last login.
    void SetUserBinding(int userId, bool bound);

    // Groups. AddGroup returns the new group's number; order is its place in the group lists.
    int AddGroup(const QString& groupName, int order);
    // The group's row and every user's copy of the name.
    void RenameGroup(int groupNo, const QString& groupName);
    // The group's row and its rights rows, only while no user belongs to it (the database decides,
    // not a list on screen). False, with nothing deleted, when it has users or is gone.
    bool DeleteGroup(int groupNo);

    // The group's sales supervisor: set makes userName the only one, !set leaves the group without.
    void SetGroupSupervisor(int groupNo, const QString& userName, bool set);
    // The name of the group's supervisor, empty when it has none.
    QString GroupSupervisorName(int groupNo);

    // Grants the group every catalogue row whose tree code begins with ownerSortNo (the module,
    // its tree group and everything below), each with its default rights, replacing the rows the
    // group held for them. The number of modules granted.
    int GrantModules(int groupNo, const QString& ownerSortNo);
    // Removes the group's rights rows of the same rows; the number removed.
    qint64 RevokeModules(int groupNo, const QString& ownerSortNo);
    // Stores the rights string and the given flags of the group's row of a module.
    void SaveModuleRights(int groupNo, int moduleNumber, const QString& rights,
                          const QList<FlagValue>& flags);

    // The rights string and the import flag of a newly granted module.
    static QString DefaultRights(int moduleNumber);
    static int DefaultImportFlag(int moduleNumber);

    static const char* const SupervisorTitle;  // "销售主管"

private:
    ConnectionPool& pool() const { return m_pool; }
    int newId(int counter, int count = 1);

    ConnectionPool& m_pool;
};
