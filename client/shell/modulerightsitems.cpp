#include "modulerightsitems.h"
#include "dm/texthelpers.h"

QList<ModuleRightsItems::Item> ModuleRightsItems::itemsFor(int m) {
    QList<Item> items;
    items.append({u8("新增"), QStringLiteral("iNew"), 11});
    items.append({u8("编辑"), QStringLiteral("iEdit"), 12});
    if (m != 6090) items.append({u8("删除"), QStringLiteral("iDelete"), 13});
    if (m != 6089 && m != 6090) {
        items.append({u8("打印"), QStringLiteral("iPrint"), 14});
        items.append({u8("导出"), QStringLiteral("iExport"), 15});
    }
    if (in({6012, 6013, 6019, 6032, 6040, 6056, 6061, 6066, 6067, 6068, 6069, 6104, 7001, 7002, 7003, 7015},
           m))
        items.append({u8("导入"), QStringLiteral("iReserve1"), 9});
    if (m == 6025 || m == 6102) {
        items.append({u8("可修改[概要]"), QString(), 7});
        items.append({u8("可看产品成本单价和毛利"), QString(), 6});
        if (m == 6102) items.append({u8("查看相关出库|收款|开票"), QString(), 5});
        items.append({u8("销售单审核发货权限"), QString(), 4});
    }
    if (m == 6026) items.append({u8("可看产品成本单价和毛利"), QString(), 6});
    if (m == 7003) items.append({u8("不可察看成本单价"), QString(), 6});
    if (m == 7001) items.append({u8("可看产品成本单价和毛利"), QString(), 6});
    if (m == 7015) items.append({u8("可看合同毛成本"), QString(), 6});
    if (m == 6072) items.append({u8("可看产品成本单价"), QString(), 6});
    if (m == 6104) items.append({u8("相关模块仅能选择我的客户"), QString(), 5});
    if (in({6026, 6067, 6068, 6069, 6095, 7001, 7015}, m)) {
        const char* caption = m == 6095                  ? "按我的附加记录过滤"
                              : (m == 7001 || m == 7015) ? "按我是业务员\\录入\\审核人过滤"
                                                         : "按我是业务员的过滤";
        items.append({u8(caption), QString(), 5});
    }
    if (in({6061, 6066, 6104, 6105, 6106, 7001, 7002, 7005, 7006, 7007, 7015, 7017, 7018, 7019}, m))
        items.append(
            {u8(m > 7000 && m != 7002 ? "审核及解除|审核后限修改" : "是否可设置审核状态"), QString(), 4});
    if (in({6025, 6072, 6102}, m))
        items.append({u8(m == 6072 ? "可直接选择零库存产品出库" : "可直接选择零库存产品销售"), QString(), 3});
    if (in({6071, 6072, 7011, 7012}, m)) items.append({u8("允许查看价格信息"), QString(), 17});
    return items;
}

bool ModuleRightsItems::hasRights(int m) {
    if (m == -1001) return true;
    if (m <= 0) return false;
    return !in({4990, 5001, 5005, 6053, 6083, 6086, 6088, 6092, 6110, 6111, 6112, 6113, 6116}, m);
}

bool ModuleRightsItems::hasCategoryStep(int m) {
    return !in({6058, 6059, 6060, 6075, 6081, 6090, 6102, 6103, 6104, 6105, 6106, 6108, 6109, -1001}, m);
}

bool ModuleRightsItems::needsSupervisor(int m) {
    return in({-6045, 6090, 6102, 6103, 6104, 6108}, m);
}

QString ModuleRightsItems::nodeName(int m, const QString& decodedName) {
    switch (m) {
        case -6048:
            return u8("仓库管理");
        case -6044:
            return u8("合同管理");
        case -1001:
            return u8("常用信息设置");
        default:
            return decodedName;
    }
}

bool ModuleRightsItems::granted(const QString& rights, int position) {
    return position >= 1 && position <= rights.size() && rights.at(position - 1) == u'1';
}

QString ModuleRightsItems::withPosition(QString rights, int position, bool on) {
    if (position >= 1 && position <= rights.size()) rights[position - 1] = on ? u'1' : u'0';
    return rights;
}
