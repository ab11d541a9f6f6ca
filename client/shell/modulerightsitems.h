// ModuleRightsItems: which rights the rights page lists for a granted module, in its order, and
// what each stands for: a flag column of the group's rights row (iNew ... iReserve1) together with
// its 1-based position in the rights string, or a position alone. Also which modules have no rights
// to edit and which have no category step. Pure rules, no widgets.
#pragma once

#include <QList>
#include <QString>

class ModuleRightsItems {
public:
    struct Item {
        QString caption;
        QString flagColumn;  // empty: a rights-string position alone
        int position = 0;    // 1-based
    };

    // The items of a module, in the page's order.
    static QList<Item> itemsFor(int moduleCode);
    // Whether a granted module shows rights at all (tree groups and a few report modules do not).
    static bool hasRights(int moduleCode);
    // Whether the module's granted category is shown (own-record views and the option lists do not).
    static bool hasCategoryStep(int moduleCode);
    // Whether a granted module makes the sales-supervisor controls usable.
    static bool needsSupervisor(int moduleCode);
    // The name a granted-tree node shows: a few tree groups have fixed names.
    static QString nodeName(int moduleCode, const QString& decodedName);

    // Whether the rights string grants a position; a position beyond its end is not granted.
    static bool granted(const QString& rights, int position);
    // The string with a position set, where the string reaches it; beyond its end nothing changes.
    static QString withPosition(QString rights, int position, bool on);
};
