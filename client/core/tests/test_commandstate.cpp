// The command codes from a module tree: each slot prefers the module over all records, then the
// user's own view; the warehouse group wins over the product module; slots without a module are
// cleared, also of what an earlier login set; the quick search follows the customer command.
#include <QSet>
#include <QTest>

#include "dm/commandstate.h"
#include "testregistry.h"

using Slot = CommandSlot CommandState::*;
Q_DECLARE_METATYPE(Slot)

class TestCommandState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void applyChoosesBySlot_data() {
        QTest::addColumn<QList<int>>("tree");
        QTest::addColumn<Slot>("slot");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("visible");
        const Slot customers = &CommandState::TBtn_ComKH;
        QTest::newRow("both customer modules")
            << QList<int>{6061, 6104} << customers << 6061 << "客户管理" << true;
        QTest::newRow("own customers only") << QList<int>{6104} << customers << 6104 << "我的客户" << true;
        QTest::newRow("no customers") << QList<int>{} << customers << 0 << "" << false;
        QTest::newRow("products and warehouse")
            << QList<int>{7003, -6048} << &CommandState::TBtn_TopTool_CPKC << 6048 << "仓库管理" << true;
        QTest::newRow("products only")
            << QList<int>{7003} << &CommandState::TBtn_TopTool_CPKC << 7003 << "" << true;
        QTest::newRow("no products keeps 7003")
            << QList<int>{} << &CommandState::TBtn_TopTool_CPKC << 7003 << "" << false;
        QTest::newRow("own service orders")
            << QList<int>{6109} << &CommandState::TBtn_TopTool_Service << 6109 << "我的服务单" << false;
        QTest::newRow("service orders")
            << QList<int>{6012, 6109} << &CommandState::TBtn_TopTool_Service << 6012 << "服务单" << false;
        // Reached through the hubs in this layout: the code stays, the flag goes.
        QTest::newRow("sale bills hidden")
            << QList<int>{6025} << &CommandState::TBtn_SalesBill << 6025 << "销售单" << false;
        QTest::newRow("own journal") << QList<int>{6090} << &CommandState::TBtn_Salejournal << 6090
                                     << "我的日志" << false;
        QTest::newRow("my files") << QList<int>{4990} << &CommandState::TBtn_Myfiles << 4990 << "" << true;
        QTest::newRow("my files give way to accounts")
            << QList<int>{4990, 6028} << &CommandState::TBtn_Myfiles << 4990 << "" << false;
    }
    void applyChoosesBySlot() {
        QFETCH(QList<int>, tree);
        QFETCH(Slot, slot);
        QFETCH(int, tag);
        QFETCH(QString, caption);
        QFETCH(bool, visible);
        const QSet<int> codes(tree.begin(), tree.end());
        CommandState s;
        s.apply([&](int code) { return codes.contains(code); }, false);
        QCOMPARE((s.*slot).tag, tag);
        QCOMPARE((s.*slot).caption, caption);
        QCOMPARE((s.*slot).visible, visible);
    }

    void quickSearchAndDemoDataFollow() {
        CommandState s;
        s.apply([](int code) { return code == 6104 || code == 6028; }, true);
        QVERIFY(s.Pnl_QuickSearchVisible);
        QVERIFY(s.TBtn_TopTool_ZHGL.visible);
        QVERIFY(s.TBtn_TopTool_ClearDate.visible && s.Sbtn_TopTool_ClearDate.visible);
        // The next user, without the modules, gets none of the previous user's codes.
        s.apply([](int code) { return code == 6012 || code == 4990 || code == -6048; }, true);
        s.apply([](int) { return false; }, false);
        for (const CommandSlot& slot : {s.TBtn_ComKH, s.TBtn_TopTool_Service, s.TBtn_Myfiles}) {
            QCOMPARE(slot.tag, 0);
            QCOMPARE(slot.caption, QString());
        }
        QCOMPARE(s.TBtn_TopTool_CPKC.tag, 7003);
        QCOMPARE(s.TBtn_TopTool_CPKC.caption, QString());
        QVERIFY(!s.Pnl_QuickSearchVisible);
        QVERIFY(!s.TBtn_TopTool_ZHGL.visible);
        QVERIFY(!s.TBtn_TopTool_ClearDate.visible);
    }
};

ORDIX_TEST(TestCommandState)
#include "test_commandstate.moc"
