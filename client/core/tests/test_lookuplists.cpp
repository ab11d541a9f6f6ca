// The lookup-list fillers against a real server: the granted category of a group and module, the
// orders of the two fillers, the built-in lists and the append flag, the editor's answer.
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdmnormal.h"
#include "lookup/categorycombo.h"
#include "lookup/lookuplists.h"
#include "lookup/lookupmessages.h"
#include "lookup/tfmbaseinfoset.h"
#include "lookupfixture.h"
#include "testregistry.h"
#include "testserver.h"

namespace {

QStringList items(const QComboBox& combo) {
    QStringList out;
    for (int i = 0; i < combo.count(); ++i) out << combo.itemText(i);
    return out;
}

const QStringList WholeTree{"01|华东", "0101|上海", "0102|江苏", "010201|南京", "010202|苏州", "02|华北"};

}  // namespace

class TestLookupLists : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;

private Q_SLOTS:
    void initTestCase() {
        testkit::TestServer::Options o;
        o.fixtureSql = lookupfixture::sql();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
    }
    void cleanupTestCase() { m_server.reset(); }

    void fillsByModeAndGrant_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("-6 without a rights row fills nothing")
            << 9604 << lookupfixture::Tree << -6 << QStringList();
        QTest::newRow("-7 without a rights row fills everything")
            << 9604 << lookupfixture::Tree << -7 << WholeTree;
        QTest::newRow("grant 0 lists all") << 9602 << lookupfixture::Tree << -6 << WholeTree;
        QTest::newRow("grant of 0102 lists its subtree in code order")
            << 9601 << lookupfixture::Tree << -6 << QStringList{"0102|江苏", "010201|南京", "010202|苏州"};
        QTest::newRow("a deleted granted category matches nothing")
            << 9603 << lookupfixture::Tree << -7 << QStringList();
        QTest::newRow("own-records view is not limited") << 6102 << lookupfixture::Tree << -6 << WholeTree;
        QTest::newRow("mode 0 is not limited")
            << 9604 << lookupfixture::Tree << 0
            << QStringList{"02|华北", "010202|苏州", "010201|南京", "0102|江苏", "0101|上海", "01|华东"};
        QTest::newRow("-3 lists names") << 9604 << lookupfixture::Tree << -3
                                        << QStringList{"华北", "苏州", "南京", "江苏", "上海", "华东"};
        QTest::newRow("plain list newest first")
            << 9604 << lookupfixture::Plain << 0 << QStringList{"a", "c", "b"};
        QTest::newRow("built-in list") << 9604 << -3005 << 0 << QStringList{"未生效", "已生效", "已失效"};
        QTest::newRow("unknown built-in list") << 9604 << -4000 << 0 << QStringList();
    }
    void fillsByModeAndGrant() {
        QFETCH(int, module);
        QFETCH(int, type);
        QFETCH(int, mode);
        QFETCH(QStringList, expected);
        testkit::ClientFixture s(*m_server);
        s.dm().CurrentUser.userGroupNo = lookupfixture::Group;
        CategoryCombo combo;
        combo.addItem(QStringLiteral("old"));
        QString selected = QStringLiteral("stale");
        s.dmNormal().FillBaseInfoCombo(combo, module, type, mode, false, selected);
        QCOMPARE(items(combo), expected);
        if (type > 0) QCOMPARE(selected, QString());
    }

    void theTwinOrdersPlainListsByName() {
        testkit::ClientFixture s(*m_server);
        QComboBox combo;
        QString selected;
        s.dm().FillBaseInfoCombo(combo, 0, lookupfixture::Plain, 0, false, selected);
        QCOMPARE(items(combo), (QStringList{"a", "b", "c"}));
    }

    void appendAddsAfterTheItemsThere() {
        testkit::ClientFixture s(*m_server);
        s.dm();
        QComboBox combo;
        combo.addItem(QStringLiteral("x"));
        QString selected;
        s.dmNormal().FillBaseInfoCombo(combo, 0, -3001, 0, true, selected);
        QCOMPARE(items(combo), (QStringList{"x", "进行中", "已完成", "已取消"}));
    }

    void grantLabels() {
        testkit::ClientFixture s(*m_server);
        s.dm().CurrentUser.userGroupNo = lookupfixture::Group;
        LookupLists& lists = s.dm().lookups();
        QCOMPARE(lists.readGrant(9601, -6)->code, QStringLiteral("0102"));
        QCOMPARE(lists.readGrant(9602, -6)->label, QStringLiteral("授权管理[全部类别]"));
        QCOMPARE(lists.readGrant(9603, -6)->code, LookupLists::NoCategory());
        QCOMPARE(lists.readGrant(9604, -7)->label, QStringLiteral("可选择[全部类别]"));
        QCOMPARE(lists.readGrant(9604, -6)->label, LookupLists::NoGrantLabel());
        QVERIFY(lists.readGrant(6105, -6)->adminOnly);
    }

    void theEditorsChoiceIsSelected() {
        testkit::ClientFixture s(*m_server);
        s.dm().CurrentUser.userGroupNo = lookupfixture::Group;
        TFmBaseInfoSet* seen = nullptr;
        QString authorised;
        int mode = 0, calling = 0;
        s.dm().lookups().runEditor = [&](TFmBaseInfoSet& editor) {
            seen = &editor;
            authorised = editor.AuthSortNo;
            mode = editor.Mode;
            calling = editor.CallingModule;
            editor.ChosenName = QStringLiteral("南京");
            editor.ChosenSortNo = QStringLiteral("010201");
            editor.ChosenId = 2004;
            return true;
        };
        CategoryCombo combo;
        QString selected;
        s.dmNormal().FillBaseInfoCombo(combo, 9601, lookupfixture::Tree, 3, false, selected);
        QVERIFY(seen);
        QCOMPARE(mode, 3);
        QCOMPARE(calling, 9601);
        QCOMPARE(authorised, QStringLiteral("0102"));
        QCOMPARE(selected, QStringLiteral("010201"));
        QCOMPARE(combo.currentText(), QStringLiteral("010201|南京"));
        QCOMPARE(combo.property("Tag").toInt(), 2004);
        // Closing the editor without a choice keeps what the box showed (the form's category stays).
        s.dm().lookups().runEditor = [](TFmBaseInfoSet&) { return false; };
        combo.setProperty("Tag", 2004);
        s.dmNormal().FillBaseInfoCombo(combo, 9601, lookupfixture::Tree, 3, false, selected);
        QCOMPARE(combo.currentText(), QStringLiteral("010201|南京"));
        QVERIFY(selected.isEmpty());
        QCOMPARE(combo.property("Tag").toInt(), 2004);
        // Mode 4 opens the editor and fills nothing.
        QComboBox plain;
        s.dmNormal().FillBaseInfoCombo(plain, 9601, lookupfixture::Tree, 4, false, selected);
        QCOMPARE(plain.count(), 0);
    }

    void fillComboByTypeIdTakesTheNumber() {
        testkit::ClientFixture s(*m_server);
        QComboBox combo;
        s.dmNormal().FillComboByTypeId(combo, lookupfixture::Plain);
        QCOMPARE(combo.count(), 3);
    }

    void treesNestByCode() {
        testkit::ClientFixture s(*m_server);
        ui::DialogRecorder recorder;
        QTreeWidget tree;
        QStringList codes;
        QVERIFY(s.dmNormal().BuildSortNoTree(tree, 0, QStringLiteral("TllMyBaseInfo"),
                                             QStringLiteral("sSortNo"), QStringLiteral("sName"), codes,
                                             lookupfixture::Tree));
        QCOMPARE(codes, (QStringList{"01", "0101", "0102", "010201", "010202", "02"}));
        QCOMPARE(tree.topLevelItemCount(), 2);
        QCOMPARE(tree.topLevelItem(0)->child(1)->child(1)->text(0), QStringLiteral("苏州"));
        QVERIFY(!s.dmNormal().BuildSortNoTree(tree, 0, QStringLiteral("tlnosuchtable"),
                                              QStringLiteral("sSortNo"), QStringLiteral("sName"), codes, 0));
        QCOMPARE(recorder.lastId(), QString::fromLatin1(client::msg::LookupTreeFailed.id));
        QCOMPARE(tree.topLevelItemCount(), 2);
    }

    void categoryComboDrawsTheNameIndented() {
        QCOMPARE(CategoryCombo::nameOf(QStringLiteral("010201|南京")), QStringLiteral("南京"));
        QCOMPARE(CategoryCombo::codeOf(QStringLiteral("010201|南京")), QStringLiteral("010201"));
        QCOMPARE(CategoryCombo::indentOf(QStringLiteral("010201|南京")), 36);
        QCOMPARE(CategoryCombo::indentOf(QStringLiteral("plain")), 0);
    }
};

ORDIX_TEST(TestLookupLists)
#include "test_lookuplists.moc"
