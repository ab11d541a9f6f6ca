#include "modulerightsitems.h"
#include "dm/texthelpers.h"
#include "registry/moduletraits.h"

QList<ModuleRightsItems::Item> ModuleRightsItems::itemsFor(int m) const {
    const RightsTraitRow row = m_traits.rights(m);
    QList<Item> items;
    items.append({u8("新增"), QStringLiteral("iNew"), 11});
    items.append({u8("编辑"), QStringLiteral("iEdit"), 12});
    if (!row.noDelete) items.append({u8("删除"), QStringLiteral("iDelete"), 13});
    if (!row.noPrintExport) {
        items.append({u8("打印"), QStringLiteral("iPrint"), 14});
        items.append({u8("导出"), QStringLiteral("iExport"), 15});
    }
    if (row.imports) items.append({u8("导入"), QStringLiteral("iReserve1"), 9});
    for (const RightsItemRow& item : row.items) {
        if (!item.caption) break;
        items.append({u8(item.caption), QString(), item.position});
    }
    return items;
}

bool ModuleRightsItems::hasRights(int m) const {
    const RightsTraitRow row = m_traits.rights(m);
    if (row.listsRights) return true;
    return m > 0 && !row.noRights;
}

bool ModuleRightsItems::hasCategoryStep(int m) const {
    return !m_traits.rights(m).noCategoryStep;
}

bool ModuleRightsItems::needsSupervisor(int m) const {
    return m_traits.rights(m).needsSupervisor;
}

QString ModuleRightsItems::nodeName(int m, const QString& decodedName) const {
    const char* fixed = m_traits.rights(m).nodeName;
    return fixed ? u8(fixed) : decodedName;
}

bool ModuleRightsItems::granted(const QString& rights, int position) {
    return position >= 1 && position <= rights.size() && rights.at(position - 1) == u'1';
}

QString ModuleRightsItems::withPosition(QString rights, int position, bool on) {
    if (position >= 1 && position <= rights.size()) rights[position - 1] = on ? u'1' : u'0';
    return rights;
}
