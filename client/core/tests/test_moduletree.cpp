// Trees of nested codes: the nesting rule on its own (both blank-code defaults), the statements the
// builds send, and builds against a real server: the group's module tree with its rights list, the
// statistics tree, the catalogue's pictures, a lookup-list category tree and a failed read.
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/moduletree.h"
#include "dm/rightscheck.h"
#include "dm/sortnonesting.h"
#include "media/sharedimages.h"
#include "testregistry.h"

namespace {

QList<int> parentsOf(const QStringList& stored, const QString& blank) {
    SortNoNesting nesting(blank);
    QList<int> parents;
    for (const QString& s : stored) parents << nesting.place(nesting.normalised(s), int(parents.size()));
    return parents;
}

// Nodes in absolute order as "code-data:text" of each, with its parent's data (or "root").
QStringList shape(const QTreeWidget& tree) {
    QStringList out;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
        const QTreeWidgetItem* p = (*it)->parent();
        out << QString::number((*it)->data(0, Qt::UserRole).toInt()) + u'<' +
                   (p ? QString::number(p->data(0, Qt::UserRole).toInt()) : QStringLiteral("root"));
    }
    return out;
}

testkit::TestServer::Options withFixture(const QString& statements) {
    testkit::TestServer::Options o;
    for (const QString& st : statements.split(u';', Qt::SkipEmptyParts)) o.fixtureSql << st;
    return o;
}

QTreeWidgetItem* nodeOf(QTreeWidget& tree, int data) {
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == data) return *it;
    return nullptr;
}

}  // namespace

class TestModuleTree : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nesting_data() {
        QTest::addColumn<QString>("blank");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QList<int>>("parents");
        const QString d1 = QStringLiteral("0001"), d2 = QStringLiteral("00");
        QTest::newRow("two roots, two and one children")
            << d1 << QStringList{"01", "0101", "0102", "02", "0201"} << QList<int>{-1, 0, 0, -1, 3};
        QTest::newRow("a deep code before any root is a root")
            << d1 << QStringList{"0101", "01", "0102"} << QList<int>{-1, -1, 1};
        QTest::newRow("codes are not compared: 0301 hangs under 02")
            << d1 << QStringList{"01", "02", "0301"} << QList<int>{-1, -1, 1};
        QTest::newRow("the most recent node one level up, even a stale one")
            << d1 << QStringList{"01", "0101", "02", "020101"} << QList<int>{-1, 0, -1, 1};
        QTest::newRow("blank is 0001: under the last root")
            << d1 << QStringList{"01", "  ", "0101"} << QList<int>{-1, 0, 0};
        QTest::newRow("blank is 00: a root of its own")
            << d2 << QStringList{"01", "", "0101"} << QList<int>{-1, -1, 1};
        QTest::newRow("trimmed before measuring") << d1 << QStringList{"01", " 0101 "} << QList<int>{-1, 0};
        QTest::newRow("odd lengths round down")
            << d1 << QStringList{"1", "010", "01011"} << QList<int>{-1, -1, 1};
        QTest::newRow("deeper than 24 levels sits at level 24")
            << d1 << QStringList{QString(46, u'1'), QString(48, u'2'), QString(60, u'3')}
            << QList<int>{-1, 0, 0};
    }
    void nesting() {
        QFETCH(QString, blank);
        QFETCH(QStringList, codes);
        QFETCH(QList<int>, parents);
        QCOMPARE(parentsOf(codes, blank), parents);
    }

    void statements_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("tableOrGroup");
        QTest::addColumn<QString>("codeField");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("pattern");
        const QString f = QStringLiteral("sOwnerSortNo");
        QTest::newRow("-2")
            << -2 << "3" << f << ""
            << "SELECT a.iSerNo,b.sOwnerSortNo,b.sTableNameAli,b.sTableName,b.iMgIndex,a.sPara1 "
               "FROM tllSysUserLicense as a,TllMyTable_f as b WHERE (a.iUserGroupNo =3) AND "
               "(a.iSerNo=b.iSerNo) AND (b.ishow=1) AND (b.iUnExtrs<>1)  AND (b.iSerNo<>-1100) "
               "AND (b.iSerNo<>-1002) AND (b.iSerNo<>-1003) ORDER BY sOwnerSortNo"
            << "";
        QTest::newRow("-1")
            << -1 << "TllMyTable_f" << f << "ignored"
            << "SELECT * FROM TllMyTable_f WHERE ishow=1  AND (TllMyTable_f.iSerNo<>-1100) AND "
               "(TllMyTable_f.iSerNo<>-1002) AND (TllMyTable_f.iSerNo<>-1003) ORDER BY "
               "sOwnerSortNo"
            << "";
        QTest::newRow("category, all") << 6511 << "TllMyBaseInfo"
                                       << "sSortNo"
                                       << "  "
                                       << "SELECT * FROM TllMyBaseInfo WHERE iTypeID=6511 ORDER BY sSortNo"
                                       << "";
        QTest::newRow("category below a code, as a parameter")
            << 6511 << "TllMyBaseInfo"
            << "sSortNo"
            << " 0001' OR '1'='1 "
            << "SELECT * FROM TllMyBaseInfo WHERE iTypeID=6511 AND (sSortNo LIKE :aSortNo ESCAPE '\\') ORDER "
               "BY sSortNo"
            << "0001' OR '1'='1%";
        QTest::newRow("wildcards of a code match themselves") << 6511 << "TllMyBaseInfo"
                                                              << "sSortNo"
                                                              << "0_%\\"
                                                              << ""
                                                              << "0\\_\\%\\\\%";
        QTest::newRow("group is no number") << -2 << "0) OR (1=1" << f << ""
                                            << ""
                                            << "";
        QTest::newRow("table is no name") << -1 << "TllMyTable_f;x" << f << ""
                                          << ""
                                          << "";
        QTest::newRow("order column is no name") << -1 << "TllMyTable_f"
                                                 << "1;x"
                                                 << ""
                                                 << ""
                                                 << "";
        QTest::newRow("kind 0 builds nothing") << 0 << "TllMyBaseInfo"
                                               << "sSortNo"
                                               << ""
                                               << ""
                                               << "";
    }
    void statements() {
        QFETCH(int, kind);
        QFETCH(QString, tableOrGroup);
        QFETCH(QString, codeField);
        QFETCH(QString, condition);
        QFETCH(QString, sql);
        QFETCH(QString, pattern);
        const ModuleTree::Statement st = ModuleTree::statement(kind, tableOrGroup, codeField, condition);
        if (!sql.isEmpty() || pattern.isEmpty()) QCOMPARE(st.sql, sql);
        QCOMPARE(st.sortNoPattern, pattern);
    }

    void statisticsStatementCarriesTheCondition() {
        const QString sql = ModuleTree::statement(-22, QStringLiteral("0"), QStringLiteral("sOwnerSortNo"),
                                                  QStringLiteral(" AND (b.iSerNo>0)"))
                                .sql;
        QVERIFY(sql.contains(QStringLiteral(" AND (b.iStatCurr=0) AND (b.iSerNo<>-1100)")));
        QVERIFY(sql.endsWith(QStringLiteral("(b.iSerNo<>-1003) AND (b.iSerNo>0) ORDER BY sOwnerSortNo")));
        QVERIFY(sql.contains(QStringLiteral("(b.iSerNo<>6102)")));
    }

    // A group of its own: three groups of the tree, modules under them, one with an empty code and one
    // catalogue picture, and no 6025.
    void groupTreeAndRightsList() {
        testkit::TestServer server(withFixture(QStringLiteral(
            "INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, sPara1) VALUES "
            "(9001, -6020, 7, 'g1'), (9002, 6075, 7, 'notes'), (9003, -6048, 7, 'g5'), (9004, 6072, 7, "
            "'stockout'), (9005, 6104, 7, 'mine'), (9006, -1002, 7, 'counter'), (9007, 6013, 7, 'hidden');"
            "UPDATE TllMyTable_f SET sOwnerSortNo='' WHERE iSerNo=6104;"
            "UPDATE TllMyTable_f SET iMgIndex=40 WHERE iSerNo=6072;"
            "UPDATE TllMyTable_f SET ishow=0 WHERE iSerNo=6013;")));
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture client(server);
        TDM& dm = client.dm();
        ui::DialogRecorder rec;

        QTreeWidget tree;
        QStringList codes, names;
        QVERIFY(dm.BuildSortNoTree(tree, 0, QStringLiteral("7"), QStringLiteral("sOwnerSortNo"),
                                   QStringLiteral("sTableNameAli"), codes, -2, &names, QString(), 0));
        QCOMPARE(rec.entries().size(), 0);
        // "" sorts first and counts as "0001": a level-2 node before any root, so a root itself.
        QCOMPARE(codes, (QStringList{"0001", "01", "0102", "05", "0504"}));
        QCOMPARE(shape(tree),
                 (QStringList{"6104<root", "-6020<root", "6075<-6020", "-6048<root", "6072<-6048"}));
        QCOMPARE(dm.ModuleTreeCodes, (QList<int>{6104, -6020, 6075, -6048, 6072}));
        QCOMPARE(dm.ModuleRightsList, (QStringList{"mine", "g1", "notes", "g5", "stockout"}));
        QCOMPARE(names, (QStringList{"tlcustomercom", "", "tMemos", "", "tlExpoProMang"}));
        QCOMPARE(tree.topLevelItem(1)->text(0), QString::fromUtf8("我的办公"));
        QCOMPARE(tree.topLevelItem(2)->text(0), QString::fromUtf8("仓库管理"));
        QCOMPARE(nodeOf(tree, 6075)->text(0), QString::fromUtf8("便签留言"));

        QCOMPARE(nodeOf(tree, -6020)->data(0, SharedImages::ImageRole).toInt(), 14);
        QCOMPARE(nodeOf(tree, -6020)->data(0, SharedImages::SelectedImageRole).toInt(), 182);
        QCOMPARE(nodeOf(tree, 6075)->data(0, SharedImages::ImageRole).toInt(), 125);
        QCOMPARE(nodeOf(tree, 6075)->data(0, SharedImages::SelectedImageRole).toInt(), 127);

        QCOMPARE(dm.GetModuleRights(6025), QString(41, u'0'));
        QCOMPARE(dm.GetModuleRights(6072), QStringLiteral("stockout"));
        QVERIFY(!dm.HasModuleRight(6025, 0));
        QVERIFY(TDM::TreeHasNodeData(tree, 6072));
        QVERIFY(!TDM::TreeHasNodeData(tree, 6025));
        QVERIFY(!TDM::TreeHasNodeData(QTreeWidget(), 0));

        // Catalogue pictures: the module's own picture and the next one while selected.
        tree.clear();
        codes.clear();
        QVERIFY(dm.BuildSortNoTree(tree, 0, QStringLiteral("7"), QStringLiteral("sOwnerSortNo"),
                                   QStringLiteral("sTableNameAli"), codes, -2, nullptr, QString(), 1));
        QCOMPARE(nodeOf(tree, 6072)->data(0, SharedImages::ImageRole).toInt(), 40);
        QCOMPARE(nodeOf(tree, 6072)->data(0, SharedImages::SelectedImageRole).toInt(), 41);

        // The statistics tree leaves the rights list alone; a group without modules empties it.
        const QStringList rightsBefore = dm.ModuleRightsList;
        tree.clear();
        codes.clear();
        QVERIFY(dm.BuildSortNoTree(tree, 0, QStringLiteral("0"), QStringLiteral("sOwnerSortNo"),
                                   QStringLiteral("sTableNameAli"), codes, -22, nullptr, QString(), 0));
        QVERIFY(tree.topLevelItemCount() > 0);
        QVERIFY(!TDM::TreeHasNodeData(tree, 6102));
        QCOMPARE(dm.ModuleRightsList, rightsBefore);

        tree.clear();
        codes.clear();
        QVERIFY(dm.BuildSortNoTree(tree, 0, QStringLiteral("99"), QStringLiteral("sOwnerSortNo"),
                                   QStringLiteral("sTableNameAli"), codes, -2, nullptr, QString(), 0));
        QCOMPARE(tree.topLevelItemCount(), 0);
        QVERIFY(dm.ModuleRightsList.isEmpty());
        QVERIFY(dm.ModuleTreeCodes.isEmpty());
    }

    void eightCharacterModulesMarkTheirParent() {
        testkit::TestServer server(withFixture(
            QStringLiteral("UPDATE TllMyTable_f SET sOwnerSortNo='031101' WHERE iSerNo=6013;"
                           "UPDATE TllMyTable_f SET sOwnerSortNo='03110101' WHERE iSerNo=6026;")));
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture client(server);
        QTreeWidget tree;
        QStringList codes;
        QVERIFY(client.dm().BuildSortNoTree(tree, 0, QStringLiteral("TllMyTable_f"),
                                            QStringLiteral("sOwnerSortNo"), QStringLiteral("sTableNameAli"),
                                            codes, -1, nullptr, QString(), 0));
        QCOMPARE(codes.size(), shape(tree).size());
        const QTreeWidgetItem* deep = nodeOf(tree, 6026);
        QVERIFY(deep && deep->parent());
        QCOMPARE(deep->parent()->data(0, Qt::UserRole).toInt(), 6013);
        QCOMPARE(deep->parent()->data(0, SharedImages::ImageRole).toInt(), 127);
        QCOMPARE(deep->parent()->parent()->data(0, SharedImages::ImageRole).toInt(), 125);
        // The rights list belongs to the main window's tree only.
        QVERIFY(client.dm().ModuleRightsList.isEmpty());
    }

    void categoryTree() {
        testkit::TestServer server(withFixture(QStringLiteral(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES "
            "(9101, 6511, 'A', '000101'), (9102, 6511, 'B', '0002'), (9103, 6511, 'C', '00010101'),"
            "(9104, 6511, 'D', '0_01');")));
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture client(server);
        QTreeWidget tree;
        QStringList codes;
        QVERIFY(client.dm().BuildSortNoTree(tree, 0, QStringLiteral("TllMyBaseInfo"),
                                            QStringLiteral("sSortNo"), QStringLiteral("sName"), codes, 6511,
                                            nullptr, QStringLiteral("0001"), 0));
        QCOMPARE(codes, (QStringList{"0001", "000101", "00010101"}));
        QCOMPARE(shape(tree), (QStringList{"1<root", "9101<1", "9103<9101"}));
        QCOMPARE(nodeOf(tree, 9101)->text(0), QStringLiteral("A"));
        QCOMPARE(nodeOf(tree, 9101)->data(0, SharedImages::ImageRole).toInt(), 31);
        QCOMPARE(nodeOf(tree, 9101)->data(0, SharedImages::SelectedImageRole).toInt(), 32);

        // An underscore in the code is no wildcard.
        tree.clear();
        codes.clear();
        QVERIFY(client.dm().BuildSortNoTree(tree, 0, QStringLiteral("TllMyBaseInfo"),
                                            QStringLiteral("sSortNo"), QStringLiteral("sName"), codes, 6511,
                                            nullptr, QStringLiteral("0_"), 0));
        QCOMPARE(codes, QStringList{"0_01"});
    }

    // A name that does not decode leaves its node without text; the build goes on and the rights
    // list stays index for index with the nodes.
    void undecodableNameLeavesAnEmptyNode() {
        testkit::TestServer server(
            withFixture(QStringLiteral("UPDATE TllMyTable_f SET sTableNameAli='Z1' WHERE iSerNo=6075;"
                                       "UPDATE TllMyTable_f SET sTableNameAli='Z1' WHERE iSerNo=-6048;")));
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture client(server);
        ui::DialogRecorder rec;
        QTreeWidget tree;
        QStringList codes;
        QVERIFY(client.dm().BuildSortNoTree(tree, 0, QStringLiteral("0"), QStringLiteral("sOwnerSortNo"),
                                            QStringLiteral("sTableNameAli"), codes, -2, nullptr, QString(),
                                            0));
        QCOMPARE(rec.entries().size(), 0);
        QCOMPARE(nodeOf(tree, 6075)->text(0), QString());
        QCOMPARE(nodeOf(tree, -6048)->text(0), QString::fromUtf8("仓库管理"));  // its fixed name
        QCOMPARE(nodeOf(tree, 6104)->text(0), QString::fromUtf8("我的客户单位"));
        QCOMPARE(client.dm().ModuleRightsList.size(), codes.size());
        QCOMPARE(client.dm().GetModuleRights(6072), QStringLiteral("0010000001111110000000000"));
    }

    void failedReadChangesNothing() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture client(server);
        TDM& dm = client.dm();
        dm.ModuleTreeCodes = {6025};
        dm.ModuleRightsList = {QStringLiteral("kept")};
        ui::DialogRecorder rec;
        QTreeWidget tree;
        QStringList codes{QStringLiteral("x")};
        QVERIFY(!dm.BuildSortNoTree(tree, 0, QStringLiteral("0"), QStringLiteral("sNoSuchColumn"),
                                    QStringLiteral("sTableNameAli"), codes, -2, nullptr, QString(), 0));
        QVERIFY(!dm.BuildSortNoTree(tree, 0, QStringLiteral("0 OR 1=1"), QStringLiteral("sOwnerSortNo"),
                                    QStringLiteral("sTableNameAli"), codes, -2, nullptr, QString(), 0));
        QCOMPARE(rec.ids(), QStringList(2, QString::fromLatin1(client::msg::ModuleTreeFailed.id)));
        QCOMPARE(rec.entries().first().caption, QString::fromUtf8("错误"));
        QCOMPARE(tree.topLevelItemCount(), 0);
        QCOMPARE(codes, QStringList{QStringLiteral("x")});
        QCOMPARE(dm.ModuleRightsList, QStringList{QStringLiteral("kept")});
        QCOMPARE(dm.ModuleTreeCodes, QList<int>{6025});
    }

    void imagesAreDrawnOncePerIndex() {
        for (int index : {14, 31, 32, 40, 95, 113, 125, 126, 127, 132, 165, 173, 182, 187, 22, 61, 116}) {
            QVERIFY2(SharedImages::known(index), qPrintable(QString::number(index)));
            QCOMPARE(SharedImages::pixmap(index, SharedImages::Large).size(), QSize(32, 32));
        }
        QVERIFY(SharedImages::pixmap(-1).isNull());
        // A catalogue's own picture number still shows something, and differs from its neighbour.
        QVERIFY(!SharedImages::known(38));
        QVERIFY(SharedImages::pixmap(38).toImage() != SharedImages::pixmap(39).toImage());
        QVERIFY(SharedImages::pixmap(14).toImage() != SharedImages::pixmap(182).toImage());
    }
};

ORDIX_TEST(TestModuleTree)
#include "test_moduletree.moc"
