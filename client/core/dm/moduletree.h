// ModuleTree: trees built from rows whose codes nest two characters a level (SortNoNesting), in
// four kinds:
//   -2   the modules of a user group (its rights rows joined with the catalogue, shown modules
//        only): the main window's module tree; this kind alone refills the module-rights list and
//        the module codes beside it, index for index with the tree's nodes;
//   -22  as -2 without own-records views and a fixed set of modules, only modules the statistics
//        report counts, plus the caller's condition text;
//   -1   every shown module of the catalogue (the rights administration);
//   >0   the lookup-list categories of that type in TllMyBaseInfo, optionally only those whose
//        code begins with a given code.
// Module names are stored coded and decode under the catalogue key; the groups and entries that have
// a fixed name take it. A node's data (Qt::UserRole, column 0) is the module number, or IDinfo of
// a category; its pictures are SharedImages indexes. The code list receives the code of every node
// in the order the nodes are added, so entry i belongs to the node of absolute index i.
//
// The group number must be a number and the table and column names plain names; the category code
// travels as a parameter. Anything else is refused like a failed query: the message, and nothing
// changes.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "dialogs.h"

class ModuleCatalogue;
class TClientQuery;
class QTreeWidget;
class QWidget;

namespace client::msg {
inline constexpr ui::MessageText ModuleTreeFailed{"dm.tree.failed", ui::MessageKind::Error, ui::CaptionError,
                                                  "打开数据库出现错误940720！"};
}

class ModuleTree {
public:
    enum Kind { GroupModules = -2, StatisticsModules = -22, AllModules = -1 };

    // The module-rights list and the module codes a kind -2 build refills.
    ModuleTree(TClientQuery& query, const ModuleCatalogue& catalogue, QStringList& rightsList,
               QList<int>& treeCodes)
        : m_query(query), m_catalogue(catalogue), m_rights(rightsList), m_codes(treeCodes) {}

    // Fills the tree (which the caller has cleared, as the code list). True when the rows were read;
    // on a failed or refused statement shows the message and changes nothing.
    bool BuildSortNoTree(QTreeWidget& tree, int reserved, const QString& tableOrGroup,
                         const QString& codeField, const QString& textField, QStringList& codeList, int kind,
                         QStringList* nameList, const QString& condition, int cataloguePictures,
                         QWidget* parent = nullptr);

    // The statement of a build, with the category pattern the kinds above 0 bind as :aSortNo; empty
    // when an argument is refused.
    struct Statement {
        QString sql;
        QString sortNoPattern;
    };
    static Statement statement(int kind, const QString& tableOrGroup, const QString& codeField,
                               const QString& condition);

    // The fixed name of a module group or entry; empty for the others.
    static QString fixedName(int moduleNumber);
    // Whether some node's data equals the code, walking the nodes in absolute order.
    static bool TreeHasNodeData(const QTreeWidget& tree, int code);

private:
    TClientQuery& m_query;
    const ModuleCatalogue& m_catalogue;
    QStringList& m_rights;
    QList<int>& m_codes;
};
