// Which rights the rights page lists for a module, in its order, and the rights string's positions,
// over the rows the client's libraries register.
#include <QTest>

#include "clientmodules.h"
#include "dm/texthelpers.h"
#include "modulerightsitems.h"
#include "registry/windowregistry.h"
#include "testregistry.h"

namespace {

// The rights rules over the composed client's registry.
const ModuleRightsItems& rules() {
    static const WindowRegistry registry = [] {
        WindowRegistry r;
        registerClientWindows(r);
        return r;
    }();
    static const ModuleRightsItems items(registry.traits());
    return items;
}

// "caption:flag:position" of each item.
QStringList describe(int module) {
    QStringList out;
    for (const ModuleRightsItems::Item& i : rules().itemsFor(module))
        out << i.caption + u':' + i.flagColumn + u':' + QString::number(i.position);
    return out;
}

QStringList common(bool remove = true, bool printExport = true) {
    QStringList out{QString::fromUtf8("新增:iNew:11"), QString::fromUtf8("编辑:iEdit:12")};
    if (remove) out << QString::fromUtf8("删除:iDelete:13");
    if (printExport) out << QString::fromUtf8("打印:iPrint:14") << QString::fromUtf8("导出:iExport:15");
    return out;
}

}  // namespace

class TestModuleRightsItems : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void itemsPerModule_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("6025 sale bills")
            << 6025
            << common() + QStringList{u8("可修改[概要]::7"), u8("可看产品成本单价和毛利::6"),
                                      u8("销售单审核发货权限::4"), u8("可直接选择零库存产品销售::3")};
        QTest::newRow("6102 own sale bills")
            << 6102
            << common() + QStringList{u8("可修改[概要]::7"), u8("可看产品成本单价和毛利::6"),
                                      u8("查看相关出库|收款|开票::5"), u8("销售单审核发货权限::4"),
                                      u8("可直接选择零库存产品销售::3")};
        QTest::newRow("6089 without print and export") << 6089 << common(true, false);
        QTest::newRow("6090 add and edit only") << 6090 << common(false, false);
        QTest::newRow("7003 products")
            << 7003 << common() + QStringList{u8("导入:iReserve1:9"), u8("不可察看成本单价::6")};
        QTest::newRow("7001 sales contracts")
            << 7001
            << common() + QStringList{u8("导入:iReserve1:9"), u8("可看产品成本单价和毛利::6"),
                                      u8("按我是业务员\\录入\\审核人过滤::5"),
                                      u8("审核及解除|审核后限修改::4")};
        QTest::newRow("6072 stock out")
            << 6072
            << common() + QStringList{u8("可看产品成本单价::6"), u8("可直接选择零库存产品出库::3"),
                                      u8("允许查看价格信息::17")};
        QTest::newRow("6061 customers")
            << 6061 << common() + QStringList{u8("导入:iReserve1:9"), u8("是否可设置审核状态::4")};
        QTest::newRow("6095") << 6095 << common() + QStringList{u8("按我的附加记录过滤::5")};
    }
    void itemsPerModule() {
        QFETCH(int, module);
        QFETCH(QStringList, items);
        QCOMPARE(describe(module), items);
    }

    void modulesWithoutRightsOrCategory() {
        for (int m : {-6020, -1, 0, 4990, 5001, 5005, 6053, 6083, 6086, 6088, 6092, 6110, 6113, 6116})
            QVERIFY2(!rules().hasRights(m), qPrintable(QString::number(m)));
        for (int m : {-1001, 6025, 6061, 7003}) QVERIFY(rules().hasRights(m));
        QVERIFY(!rules().hasCategoryStep(6102));
        QVERIFY(!rules().hasCategoryStep(-1001));
        QVERIFY(rules().hasCategoryStep(6061));
        QCOMPARE(rules().nodeName(-6048, QStringLiteral("x")), QString::fromUtf8("仓库管理"));
        QCOMPARE(rules().nodeName(6061, QStringLiteral("x")), QStringLiteral("x"));
    }

    void positionsBeyondTheStringAreNeitherReadNorWritten() {
        const QString sixteen = QStringLiteral("0000000001111111");
        QVERIFY(ModuleRightsItems::granted(sixteen, 16));
        QVERIFY(!ModuleRightsItems::granted(sixteen, 17));
        QCOMPARE(ModuleRightsItems::withPosition(sixteen, 17, true), sixteen);
        QCOMPARE(ModuleRightsItems::withPosition(sixteen + u'0', 17, true), sixteen + u'1');
        QCOMPARE(ModuleRightsItems::withPosition(sixteen, 10, false), QStringLiteral("0000000000111111"));
    }
};

ORDIX_TEST(TestModuleRightsItems)
#include "test_modulerightsitems.moc"
