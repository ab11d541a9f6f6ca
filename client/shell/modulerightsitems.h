// ModuleRightsItems: which rights the rights page lists for a granted module, in its order, and
// what each stands for: a flag column of the group's rights row (iNew ... iReserve1) together with
// its 1-based position in the rights string, or a position alone. Also which modules have no rights
// to edit and which have no category step: the rights rows each library registers for its modules
// (registry/rightstraits.h). Pure rules, no widgets.
#pragma once

#include <QList>
#include <QString>

class ModuleTraits;

class ModuleRightsItems {
public:
    explicit ModuleRightsItems(const ModuleTraits& traits) : m_traits(traits) {}

    struct Item {
        QString caption;
        QString flagColumn;  // empty: a rights-string position alone
        int position = 0;    // 1-based
    };

    // The items of a module, in the page's order.
    QList<Item> itemsFor(int moduleCode) const;
    // Whether a granted module shows rights at all (tree groups and a few report modules do not).
    bool hasRights(int moduleCode) const;
    // Whether the module's granted category is shown (own-record views and the option lists do not).
    bool hasCategoryStep(int moduleCode) const;
    // Whether a granted module makes the sales-supervisor controls usable.
    bool needsSupervisor(int moduleCode) const;
    // The name a granted-tree node shows: a few tree groups have fixed names.
    QString nodeName(int moduleCode, const QString& decodedName) const;

    // Whether the rights string grants a position; a position beyond its end is not granted.
    static bool granted(const QString& rights, int position);
    // The string with a position set, where the string reaches it; beyond its end nothing changes.
    static QString withPosition(QString rights, int position, bool on);

private:
    const ModuleTraits& m_traits;
};
