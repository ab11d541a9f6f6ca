// The category reorder tool "调整分类" offscreen on a real server: moves up and down, drops under
// another category, the limit of children, "匹配", each as one batch with the records and the
// contacts; and its opener, for the administrator only.
#include <QDialog>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "clientfixture.h"
#include "dialogs.h"
#include "listwindowfixture.h"
#include "registry/moduledispatcher.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmmytoolchangesort.h"

using listtest::loginAs;

namespace {

// 01 客户 > 0101 甲类 > (010101 甲一, 010102 甲二), 0102 乙类; 02 供方.
QStringList tree() {
    return {QStringLiteral("DELETE FROM TllMyBaseInfo WHERE iTypeID=6511"),
            QStringLiteral(
                "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES "
                "(901, 6511, '客户', '01'), (902, 6511, '甲类', '0101'), (903, 6511, '甲一', '010101'), "
                "(904, 6511, '甲二', '010102'), (905, 6511, '乙类', '0102'), (906, 6511, '供方', '02')"),
            QStringLiteral("INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sName) VALUES "
                           "(1, '0101', '甲类', '甲的'), (2, '010101', '甲一', '甲一的'), "
                           "(3, '010102', '甲二', '甲二的'), (4, '0199', '没了', '无类的')"),
            QStringLiteral("INSERT INTO tlcustlm (iID, sSortNo, sSortName, sName, iFK6061) VALUES "
                           "(11, '0101', '甲类', '甲的人', 1), (12, '010101', '甲一', '甲一的人', 2)")};
}

using listtest::node;

QString codeOf(const testkit::TestServer& server, const char* table, const char* key, int id) {
    return server
        .sql(QStringLiteral("SELECT sSortNo FROM %1 WHERE %2=%3")
                 .arg(QLatin1StringView(table), QLatin1StringView(key))
                 .arg(id))
        .value(0, 0)
        .toString();
}

// Every category as "name=code" and every customer and contact as "id=code", in one text.
QString state(const testkit::TestServer& server) {
    QStringList parts;
    Dataset d = server.sql(
        QStringLiteral("SELECT sName, sSortNo FROM TllMyBaseInfo WHERE iTypeID=6511 ORDER BY IDinfo"));
    for (qsizetype r = 0; r < d.rowCount(); ++r)
        parts << d.value(r, 0).toString() + u'=' + d.value(r, 1).toString();
    for (const char* table : {"tlcustomercom", "tlcustlm"}) {
        d = server.sql(
            QStringLiteral("SELECT iID, sSortNo FROM %1 ORDER BY iID").arg(QLatin1StringView(table)));
        for (qsizetype r = 0; r < d.rowCount(); ++r)
            parts << d.value(r, 0).toString() + u'=' + d.value(r, 1).toString();
    }
    return parts.join(u' ');
}

std::unique_ptr<TFmmytoolChangesort> tool(TDM& dm) {
    auto t = std::make_unique<TFmmytoolChangesort>(dm);
    t->ModuleCode = 6061;
    t->SortTypeId = 6511;
    t->TableName = QStringLiteral("tlcustomercom");
    t->show();
    return t;
}

}  // namespace

class TestTFmmytoolChangesort : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstChildMovedUpSwapsCodesWithItsParent() {
        testkit::TestServer::Options o;
        o.fixtureSql = tree();
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("admin"), 1);
        ui::DialogRecorder recorder;
        auto t = tool(f.dm());
        QCOMPARE(t->NodeCodes, (QStringList{"01", "0101", "010101", "010102", "0102", "02"}));

        // The refusals: nothing chosen, the top category, the second node, the last node.
        t->SBtn_UpSel->click();
        t->TV_Main->setCurrentItem(node(*t->TV_Main, QStringLiteral("客户")));
        t->SBtn_DownSel->click();
        t->TV_Main->setCurrentItem(node(*t->TV_Main, QStringLiteral("甲类")));
        t->SBtn_UpSel->click();
        t->TV_Main->setCurrentItem(node(*t->TV_Main, QStringLiteral("供方")));
        t->SBtn_DownSel->click();
        QCOMPARE(recorder.ids(), (QStringList{"reorder.pick", "reorder.top", "reorder.up", "reorder.down"}));
        const QString before = state(server);

        recorder.clear();
        t->TV_Main->setCurrentItem(node(*t->TV_Main, QStringLiteral("甲一")));
        t->SBtn_UpSel->click();
        QVERIFY(recorder.entries().isEmpty());
        QCOMPARE(state(server), QStringLiteral("客户=01 甲类=010101 甲一=0101 甲二=010102 乙类=0102 供方=02 "
                                               "1=010101 2=0101 3=010102 4=0199 11=010101 12=0101"));
        // The positions keep their codes: 甲一 now holds 0101, and 甲二 hangs under it.
        QCOMPARE(t->TV_Main->currentItem()->text(0), QStringLiteral("甲一"));
        QCOMPARE(t->nodeCode(t->TV_Main->currentItem()), QStringLiteral("0101"));
        QCOMPARE(t->TV_Main->currentItem()->data(0, Qt::UserRole).toInt(), 903);
        t->Sbtn_refreshClick();
        QCOMPARE(node(*t->TV_Main, QStringLiteral("甲二"))->parent()->text(0), QStringLiteral("甲一"));
        QCOMPARE(node(*t->TV_Main, QStringLiteral("甲类"))->parent()->text(0), QStringLiteral("甲一"));

        // And down again: as it was.
        t->TV_Main->setCurrentItem(node(*t->TV_Main, QStringLiteral("甲一")));
        t->SBtn_DownSel->click();
        QCOMPARE(state(server), before);
    }

    void aFailureInsideASwapLeavesEverythingAsItWas() {
        testkit::TestServer::Options o;
        o.fixtureSql = tree();
        o.fixtureSql << QStringLiteral(
            "CREATE TRIGGER keep_contact BEFORE UPDATE ON tlcustlm WHEN NEW.sSortNo='0101' AND OLD.iID=12 "
            "BEGIN SELECT RAISE(ABORT, 'kept'); END");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("admin"), 1);
        ui::DialogRecorder recorder;
        auto t = tool(f.dm());
        const QString before = state(server);
        t->TV_Main->setCurrentItem(node(*t->TV_Main, QStringLiteral("甲一")));
        t->SBtn_UpSel->click();
        QCOMPARE(recorder.lastId(), QStringLiteral("reorder.swap.failed"));
        QCOMPARE(state(server), before);
        // The tree is read again: still as stored.
        QCOMPARE(t->nodeCode(node(*t->TV_Main, QStringLiteral("甲一"))), QStringLiteral("010101"));
    }

    void aDropTakesTheNextCodeUnderTheTargetWithItsSubtree() {
        testkit::TestServer::Options o;
        o.fixtureSql = tree();
        o.fixtureSql << QStringLiteral(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES "
            "(907, 6511, '丙类', '0107')");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("admin"), 1);
        ui::DialogRecorder recorder;
        auto t = tool(f.dm());
        QTreeWidgetItem* top = node(*t->TV_Main, QStringLiteral("客户"));
        QTreeWidgetItem* dragged = node(*t->TV_Main, QStringLiteral("甲类"));
        QVERIFY(t->TV_MainDragOver(t->TV_Main, top));
        QVERIFY(!t->TV_MainDragOver(nullptr, top));
        QVERIFY(!t->TV_MainDragOver(t->TV_Main, nullptr));

        // Onto itself or below itself: nothing, not even the question.
        const QString before = state(server);
        t->TV_MainDragDrop(t->TV_Main, dragged, dragged);
        t->TV_MainDragDrop(t->TV_Main, dragged, node(*t->TV_Main, QStringLiteral("甲二")));
        QVERIFY(recorder.entries().isEmpty());
        // Declined: nothing.
        recorder.queueAnswers({false});
        t->TV_MainDragDrop(t->TV_Main, dragged, top);
        QCOMPARE(recorder.ids(), QStringList{"reorder.drag.ask"});
        QCOMPARE(state(server), before);

        // Onto its own parent, whose children are 01, 02 and 07: 08, the subtree and records with it.
        t->TV_MainDragDrop(t->TV_Main, node(*t->TV_Main, QStringLiteral("甲类")),
                           node(*t->TV_Main, QStringLiteral("客户")));
        QCOMPARE(state(server),
                 QStringLiteral("客户=01 甲类=0108 甲一=010801 甲二=010802 乙类=0102 供方=02 丙类=0107 "
                                "1=0108 2=010801 3=010802 4=0199 11=0108 12=010801"));
        QCOMPARE(t->nodeCode(node(*t->TV_Main, QStringLiteral("甲二"))), QStringLiteral("010802"));

        // Under another top category.
        t->TV_MainDragDrop(t->TV_Main, node(*t->TV_Main, QStringLiteral("甲类")),
                           node(*t->TV_Main, QStringLiteral("供方")));
        QCOMPARE(codeOf(server, "TllMyBaseInfo", "IDinfo", 904), QStringLiteral("020102"));
        QCOMPARE(codeOf(server, "tlcustomercom", "iID", 3), QStringLiteral("020102"));
        QCOMPARE(node(*t->TV_Main, QStringLiteral("甲类"))->parent()->text(0), QStringLiteral("供方"));
    }

    void aParentWithNinetyNineChildrenRefusesADrop() {
        testkit::TestServer::Options o;
        o.fixtureSql = tree();
        o.fixtureSql << QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 99) "
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) "
            "SELECT 1000 + i, 6511, 'c' || i, '02' || substr('0' || i, -2) FROM n");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("admin"), 1);
        ui::DialogRecorder recorder;
        auto t = tool(f.dm());
        const QString before = state(server);
        t->TV_MainDragDrop(t->TV_Main, node(*t->TV_Main, QStringLiteral("甲类")),
                           node(*t->TV_Main, QStringLiteral("供方")));
        QCOMPARE(recorder.ids(), (QStringList{"reorder.drag.ask", "reorder.limit"}));
        QCOMPARE(state(server), before);
    }

    void matchGivesEachNameTheCodeOfItsLastNode() {
        testkit::TestServer::Options o;
        o.fixtureSql = tree();
        o.fixtureSql << QStringLiteral("UPDATE TllMyBaseInfo SET sName='甲一' WHERE IDinfo=905")
                     << QStringLiteral("UPDATE tlcustomercom SET sSortNo='77' WHERE iID=2");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("admin"), 1);
        ui::DialogRecorder recorder;
        auto t = tool(f.dm());
        recorder.queueAnswers({false});
        t->Sbtn_AllListToSort->click();
        QCOMPARE(codeOf(server, "tlcustomercom", "iID", 2), QStringLiteral("77"));
        t->Sbtn_AllListToSort->click();
        QCOMPARE(recorder.ids(), (QStringList{"reorder.match.ask", "reorder.match.ask"}));
        // Two categories named 甲一 (010101, then 0102 in the expanded order): the later wins.
        QCOMPARE(codeOf(server, "tlcustomercom", "iID", 2), QStringLiteral("0102"));
        QCOMPARE(codeOf(server, "tlcustlm", "iID", 12), QStringLiteral("0102"));
        QCOMPARE(codeOf(server, "tlcustomercom", "iID", 1), QStringLiteral("0101"));
        // A record whose category name is no category's keeps its code.
        QCOMPARE(codeOf(server, "tlcustomercom", "iID", 4), QStringLiteral("0199"));
    }

    void theOpenerShowsTheToolToTheAdministratorOnly() {
        testkit::TestServer::Options o;
        o.fixtureSql = tree();
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        list::registerCategoryReorder(f.dm().windows());
        ui::DialogRecorder recorder;
        QStringList shown;
        f.dm().dispatcher().runModal = [&shown](QDialog& d) {
            auto& t = static_cast<TFmmytoolChangesort&>(d);
            t.show();
            shown << d.windowTitle() << t.GrantedSortNo << t.TableName << t.NodeCodes.join(u',');
        };
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        f.dm().ShowChangeCategory(6061, 6511, QStringLiteral("0101"), QStringLiteral("tlcustomercom"));
        QCOMPARE(recorder.ids(), QStringList{"list.reorder.admin"});
        QVERIFY(shown.isEmpty());
        loginAs(f.dm(), QStringLiteral("ADMIN"), 1);
        f.dm().ShowChangeCategory(6061, 6511, QStringLiteral("0101"), QStringLiteral("tlcustomercom"));
        QCOMPARE(shown, (QStringList{"调整分类", "0101", "tlcustomercom", "0101,010101,010102"}));
    }
};

ORDIX_TEST(TestTFmmytoolChangesort)
#include "test_tfmmytoolchangesort.moc"
