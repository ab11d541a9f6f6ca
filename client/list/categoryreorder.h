// The category reorder tool's code arithmetic and its statements, without widgets.
//
// A category's code `sSortNo` is its parent's code plus two digits ("01" to "99"), so a parent
// holds at most 99 children and a subtree is every code that begins with its root's code. The
// module's records (and a company module's contacts) carry their category's code; a change of a
// category's code is carried to them in the same batch, by exact code, so a record whose code
// matches no category is never touched.
//
// A plan is what one operation changes: category codes (by id, each from the code it is expected
// to hold, so a category another admin moved meanwhile fails the batch) and record codes, in the
// order they must run.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class ClientBatch;
class ModuleTraits;

namespace reorder {

struct CategoryRow {
    qint64 id = 0;
    QString code;
    QString name;
};

struct CodeChange {
    qint64 categoryId = 0;
    QString from, to;
    bool operator==(const CodeChange&) const = default;
};

struct Recode {
    QString from, to;
    bool operator==(const Recode&) const = default;
};

struct Plan {
    QList<CodeChange> categories;
    QList<Recode> records;
};

// Children a parent may hold.
inline constexpr int MaxChildren = 99;

// Whether code is the ancestor's own code or one below it.
bool within(const QString& code, const QString& ancestor);

// The next child code under parent, from codes read under it (any depth; the direct children are
// the codes exactly two characters longer): the last child's suffix plus one, "01" for the first;
// after "99" the first free suffix. Nothing when the parent already holds MaxChildren children
// (full is then set).
std::optional<QString> nextChildCode(const QString& parent, const QStringList& codes, bool* full = nullptr);

// A code no category can hold (category codes are digits), for the records in the middle of a swap.
QString temporaryCode(const QString& code);

// Two categories exchange codes; the records of each follow it through a temporary code. The
// categories below them keep their codes.
Plan swapPlan(const CategoryRow& selected, const CategoryRow& other);

// A category and everything under it (rows in code order, the root first) moved to a new root
// code: each code keeps its part after the old root.
Plan subtreePlan(const QList<CategoryRow>& subtree, const QString& newCode);

// The contacts table whose rows carry their company's category, by the module's list facts; empty
// for none.
QString contactsTable(const ModuleTraits& traits, int moduleCode);

// A table name that may be spliced into the statements.
bool plainTable(const QString& table);

// The plan's statements: category codes, then the records of the table and of the contacts table
// (when not empty).
void addPlan(ClientBatch& batch, const Plan& plan, const QString& table, const QString& contacts);

// "匹配": the records of each category name get its code, node by node, so of two equal names the
// later one wins.
void addMatch(ClientBatch& batch, const QList<CategoryRow>& nodes, const QString& table,
              const QString& contacts);

// A LIKE pattern for the codes beginning with code, with ESCAPE '\'.
QString prefixPattern(const QString& code);

}  // namespace reorder
