// The list window's record actions offscreen on a real server with stand-in editors: new and edit
// with their refreshes by view, the delete of a document with its lines as one batch, a module's
// delete hook in that batch, the warnings and the order of the tests before a delete, and a double
// click on a row of any view.
#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "clientfixture.h"
#include "dialogs.h"
#include "formlayout.h"
#include "frozencolumnsgrid.h"
#include "listgridmodel.h"
#include "listpagingbar.h"
#include "listshortcuts.h"
#include "listwindowfixture.h"
#include "query/clientbatch.h"
#include "record/fieldspec.h"
#include "record/recordform.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"

using listtest::dayNumber;
using listtest::loginAs;
using listtest::openWindow;
using listtest::rights;
using listtest::rightsRow;

namespace {

// A record editor reduced to its name; what it "saves" the test writes itself.
constexpr FieldSpec NameField[] = {{.column = "sName", .widget = "Edt_sName"}};
class ActionsStandInEditor : public RecordForm {
public:
    ActionsStandInEditor(TDM& dm, const RecordOpen& open, const char* table, QWidget* parent)
        : RecordForm(dm, open, NameField, {.table = table, .documentNumbers = false}, parent) {
        setBody(ui::layoutForm(*Pnl_Print, {{{"名称", "Edt_sName"}}}));
        closeStepMs = 0;
    }
};

// Registers the stand-in for the module's table; each opening is recorded, and `save` (when set)
// runs as the editor's save and marks it saved.
struct EditorLog {
    QList<RecordOpen> opened;
    std::function<void(const RecordOpen&)> save;
};

void standInEditor(TDM& dm, int code, const char* table, EditorLog& log) {
    dm.windows().addRecordEditor(
        {.tableCode = code, .make = [table](TDM& d, const RecordOpen& open, QWidget* parent) {
             return std::unique_ptr<RecordForm>(new ActionsStandInEditor(d, open, table, parent));
         }});
    dm.recordOpener().runForm = [&log](RecordForm& form) {
        log.opened << form.open();
        if (!log.save) return;
        log.save(form.open());
        form.SBtn_Save->setProperty("Tag", 10);
    };
}

QStringList bills(int count) {
    return {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ") +
            QString::number(count) +
            QStringLiteral(
                ") INSERT INTO tlsalebill (iID, sSortNo, sNo, sName, sCustom, sHabitus) SELECT i, '01', "
                "printf('XS-%04d', i), printf('单%d', i), printf('客%d', i), '进行中' FROM n")};
}

// The rows of all those tables together.
QString rowsIn(const QStringList& tables) {
    QStringList counts;
    for (const QString& t : tables) counts << QStringLiteral("(SELECT Count(*) FROM %1)").arg(t);
    return QStringLiteral("SELECT ") + counts.join(u'+');
}

int countOf(const testkit::TestServer& server, const QString& sql) {
    return server.sql(sql).value(0, 0).toInt();
}

QTreeWidgetItem* itemOf(QTreeWidget& list, qint64 id) {
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->data(0, Qt::UserRole).toLongLong() == id) return list.topLevelItem(i);
    return nullptr;
}

void selectIds(QTreeWidget& list, const QList<qint64>& ids) {
    list.clearSelection();
    for (qint64 id : ids) {
        QTreeWidgetItem* item = itemOf(list, id);
        QVERIFY(item);
        item->setSelected(true);
        list.setCurrentItem(item, 0, QItemSelectionModel::Select);
    }
}

}  // namespace

class TestListActions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void billGoesWithItsLinesAndAFailedDeleteKeepsBoth() {
        testkit::TestServer::Options o;
        o.fixtureSql = bills(3);
        o.fixtureSql << rightsRow(7, 6025, rights({10, 11, 12, 13}))
                     << QStringLiteral(
                            "INSERT INTO tlsaleprolit (iID, iFK6025) VALUES (11, 1), (12, 1), (21, 2), "
                            "(31, 3)")
                     << QStringLiteral(
                            "CREATE TRIGGER keep_lines BEFORE DELETE ON tlsaleprolit WHEN OLD.iFK6025=2 "
                            "BEGIN SELECT RAISE(ABORT, 'kept'); END");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        auto w = openWindow(f.dm(), 6025);
        QVERIFY(w);
        int pauses = 0;
        w->showDeletePause = [&pauses] { ++pauses; };
        w->show();
        QCOMPARE(w->Nb_Main->currentIndex(), 2);
        QCOMPARE(w->LV_Main->topLevelItemCount(), 3);

        // "确定删除": no question; the bill's lines go with it.
        selectIds(*w->LV_Main, {3});
        w->action(QStringLiteral("MMN_Delete_ok"))->trigger();
        QVERIFY(recorder.entries().isEmpty());
        QCOMPARE(pauses, 1);
        QCOMPARE(countOf(server, "SELECT Count(*) FROM tlsalebill WHERE iID=3"), 0);
        QCOMPARE(countOf(server, "SELECT Count(*) FROM tlsaleprolit WHERE iFK6025=3"), 0);
        QCOMPARE(w->LV_Main->topLevelItemCount(), 2);

        // A line delete that fails leaves the bill and all its lines, and the row stays listed.
        selectIds(*w->LV_Main, {2});
        w->DeleteSelected(false);
        QCOMPARE(recorder.lastId(), QStringLiteral("list.delete.db"));
        QCOMPARE(countOf(server, "SELECT Count(*) FROM tlsalebill WHERE iID=2"), 1);
        QCOMPARE(countOf(server, "SELECT Count(*) FROM tlsaleprolit WHERE iFK6025=2"), 1);
        QVERIFY(itemOf(*w->LV_Main, 2));
        QCOMPARE(w->LV_Main->topLevelItemCount(), 2);
        QCOMPARE(countOf(server, "SELECT Count(*) FROM tlsaleprolit WHERE iFK6025=1"), 2);
    }

    // One row deleted: no reload, the next row selected, and the count and the paging labels say
    // what is left.
    void singleDeleteSelectsTheFollowingRowAndCountsAgain() {
        testkit::TestServer::Options o;
        o.fixtureSql = bills(4);
        o.fixtureSql << rightsRow(7, 6025, rights({10, 11, 12, 13}));
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        auto w = openWindow(f.dm(), 6025);
        w->showDeletePause = [] {};
        w->show();
        QTreeWidgetItem* first = w->LV_Main->topLevelItem(0);
        const qint64 next = w->LV_Main->topLevelItem(1)->data(0, Qt::UserRole).toLongLong();
        selectIds(*w->LV_Main, {first->data(0, Qt::UserRole).toLongLong()});
        const int loads = w->loads();
        w->DeleteSelected(false);
        QCOMPARE(w->loads(), loads);  // no reload
        QCOMPARE(w->CurrentRecordId(), next);
        const auto counts = [&w]() -> QString {
            return w->SB_Panels[3]->text() + u' ' + w->SB_Panels[2]->text() + u' ' +
                   w->Paging->Lbl_PageListCount->text();
        };
        QCOMPARE(w->LV_Main->topLevelItemCount(), 3);
        QCOMPARE(counts(), QStringLiteral("3条 第0-3条 第0-3条 [共3条]"));
        // The last row leaves nothing selected.
        QTreeWidgetItem* last = w->LV_Main->topLevelItem(w->LV_Main->topLevelItemCount() - 1);
        selectIds(*w->LV_Main, {last->data(0, Qt::UserRole).toLongLong()});
        w->DeleteSelected(false);
        QCOMPARE(w->LV_Main->topLevelItemCount(), 2);
        QCOMPARE(w->CurrentRecordId(), 0);
        QCOMPARE(counts(), QStringLiteral("2条 第0-2条 第0-2条 [共2条]"));
    }

    void threeSelectedRowsGiveThreeDeletesOnePauseAndOneReload() {
        testkit::TestServer::Options o;
        o.fixtureSql = bills(4);
        o.fixtureSql << rightsRow(7, 6025, rights({10, 11, 12, 13}))
                     << QStringLiteral(
                            "INSERT INTO tlsaleprolit (iID, iFK6025) VALUES (11, 1), (21, 2), (41, 4)");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        auto w = openWindow(f.dm(), 6025);
        int pauses = 0;
        w->showDeletePause = [&pauses] { ++pauses; };
        w->show();
        selectIds(*w->LV_Main, {1, 2, 4});
        const int loads = w->loads();
        // The asking popup item: one question, then the three.
        w->action(QStringLiteral("PMN_MainList_Del"))->trigger();
        QCOMPARE(recorder.ids(), QStringList{QStringLiteral("list.delete.ask.list")});
        QCOMPARE(pauses, 1);
        QCOMPARE(w->loads(), loads + 1);
        QCOMPARE(countOf(server, "SELECT Count(*) FROM tlsalebill"), 1);
        QCOMPARE(countOf(server, "SELECT Count(*) FROM tlsaleprolit"), 0);
        QCOMPARE(w->LV_Main->topLevelItemCount(), 1);

        // Declined, nothing goes.
        recorder.clear();
        recorder.queueAnswers({false});
        selectIds(*w->LV_Main, {3});
        w->DeleteSelected(true);
        QCOMPARE(countOf(server, "SELECT Count(*) FROM tlsalebill"), 1);
        QCOMPARE(pauses, 1);
    }

    void deleteHookRunsInTheDeletesBatch_data() {
        QTest::addColumn<qint64>("bill");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<double>("stock");
        QTest::addColumn<QString>("message");
        QTest::newRow("both run") << qint64(1) << true << 15.0 << QString();
        QTest::newRow("a failing line delete undoes the reversal")
            << qint64(2) << false << 10.0 << "list.delete.db";
        QTest::newRow("a failing reversal keeps the bill and its lines")
            << qint64(3) << false << 10.0 << "list.delete.db";
        QTest::newRow("a refusing hook sends nothing") << qint64(4) << false << 10.0 << "hook.refused";
    }
    void deleteHookRunsInTheDeletesBatch() {
        QFETCH(qint64, bill);
        QFETCH(bool, deleted);
        QFETCH(double, stock);
        QFETCH(QString, message);
        testkit::TestServer::Options o;
        o.fixtureSql = bills(4);
        o.fixtureSql << rightsRow(7, 6025, rights({10, 11, 12, 13}))
                     << QStringLiteral(
                            "INSERT INTO tlsaleprolit (iID, iFK6025) VALUES (11, 1), (21, 2), (31, 3), "
                            "(41, 4)")
                     << QStringLiteral(
                            "INSERT INTO qdhproductinfo (iID, sName, fwhnow) VALUES (1, '甲', 10), "
                            "(2, '乙', 10)")
                     << QStringLiteral(
                            "CREATE TRIGGER keep_lines BEFORE DELETE ON tlsaleprolit WHEN OLD.iFK6025=2 "
                            "BEGIN SELECT RAISE(ABORT, 'kept'); END")
                     << QStringLiteral(
                            "CREATE TRIGGER keep_stock BEFORE UPDATE ON qdhproductinfo WHEN OLD.iID=2 "
                            "BEGIN SELECT RAISE(ABORT, 'kept'); END");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        // The stand-in reverses the bill's stock: five back on product 1 (product 2 for bill 3).
        f.dm().windows().addDeleteHook(6025, [](const RecordServices&, ClientBatch& batch,
                                                const RecordDeletion& r, QWidget*) {
            if (r.recordId == 4) {
                ui::Dialogs::showText(nullptr, ui::MessageKind::Information, QStringLiteral("提示"),
                                      QStringLiteral("已结转"), QStringLiteral("hook.refused"));
                return false;
            }
            ClientParams& p =
                batch.add(QStringLiteral("UPDATE qdhproductinfo SET fwhnow=fwhnow+:aQty WHERE iID=:aiID"));
            p[u"aQty"] = 5;
            p[u"aiID"] = r.recordId == 3 ? 2 : 1;
            return true;
        });
        auto w = openWindow(f.dm(), 6025);
        w->show();
        QCOMPARE(w->DeleteRecord(w->TableName, w->IdField, bill), deleted);
        QCOMPARE(countOf(server, QStringLiteral("SELECT Count(*) FROM tlsalebill WHERE iID=%1").arg(bill)),
                 deleted ? 0 : 1);
        QCOMPARE(
            countOf(server, QStringLiteral("SELECT Count(*) FROM tlsaleprolit WHERE iFK6025=%1").arg(bill)),
            deleted ? 0 : 1);
        QCOMPARE(server.sql(QStringLiteral("SELECT Sum(fwhnow) FROM qdhproductinfo")).value(0, 0).toDouble(),
                 stock + 10.0);
        QCOMPARE(recorder.lastId(), message);
    }

    // A record that other records name stays, and the refusal names them; the records that are
    // its parts alone go with it. `count` sums the rows of every table involved: the same after a
    // refusal, `after` once it went.
    void deleteRefusedWhileOthersNameIt_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QStringList>("fixture");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("after");
        const QString bill = QStringLiteral(
            "INSERT INTO tlsalebill (iID, sSortNo, sNo, sHabitus) VALUES (1, '01', 'XS-1', '进行中');"
            "INSERT INTO tlsaleprolit (iID, iFK6025) VALUES (11, 1)");
        const QString billCount = rowsIn(
            {"tlsalebill", "tlsaleprolit", "tlsalgmoney", "tlExinvoice", "tlExpoProMang", "tlsalebusin"});
        QTest::newRow("sale bill with a receipt")
            << 6025
            << QStringList{bill,
                           "INSERT INTO tlsalgmoney (iID, sNo, fmoney, iFK6025) VALUES (5, 'SK-1', 1000, 1)"}
            << "销售收款：SK-1" << billCount << 3;
        QTest::newRow("sale bill invoiced and shipped")
            << 6025
            << QStringList{bill, "INSERT INTO tlExinvoice (iID, sNo, iFK6025) VALUES (5, 'KP-1', 1)",
                           "INSERT INTO tlExpoProMang (iID, sNo, shabitus, iFK6025) VALUES (6, 'CK-1', "
                           "'已出库', 1)"}
            << "销售开票：KP-1\r出库单：CK-1" << billCount << 4;
        QTest::newRow("sale bill with a stock-out not yet shipped")
            << 6025
            << QStringList{bill,
                           "INSERT INTO tlExpoProMang (iID, sNo, shabitus, iFK6025) VALUES (6, 'CK-2', "
                           "'未出库', 1)"}
            << "出库单：CK-2" << billCount << 3;
        QTest::newRow("sale bill with seven follow-ups: five numbers and the count")
            << 6025
            << QStringList{bill,
                           "INSERT INTO tlsalebusin (iID, sNo, iFK6025) VALUES (21, 'LX-1', 1), (22, '', 1), "
                           "(23, 'LX-3', 1), (24, 'LX-4', 1), (25, 'LX-5', 1), (26, 'LX-6', 1), (27, 'LX-7', "
                           "1)"}
            << "联系记录：LX-1、22、LX-3、LX-4、LX-5 等7条" << billCount << 9;
        QTest::newRow("sale bill named by nothing goes with its lines")
            << 6025 << QStringList{bill, "INSERT INTO tlsalgmoney (iID, sNo, iFK6025) VALUES (5, 'SK-2', 2)"}
            << QString() << billCount << 1;
        QTest::newRow("quote a bill was made from")
            << 6017
            << QStringList{"INSERT INTO tlsalechance (iID, sNo) VALUES (1, 'BJ-1')",
                           "INSERT INTO tlsalebill (iID, sNo, iFk6017) VALUES (2, 'XS-2', 1)"}
            << "销售单：XS-2" << rowsIn({"tlsalechance", "tlsalebill"}) << 2;
        const QString contract = QStringLiteral(
            "INSERT INTO tjConBaseInfo (iID, sNo) VALUES (1, 'HT-1'), (2, 'HT-2');"
            "INSERT INTO tjConProgress (iID, sNo, iFK7001) VALUES (3, 'HJ-1', 1), (4, 'HJ-2', 2);"
            "INSERT INTO tjConChange (iID, sNo, iFK7001) VALUES (5, 'BG-1', 1);"
            "INSERT INTO tjConItemsLit (iID, iFK7001) VALUES (6, 1);"
            "INSERT INTO tjConProLit (iID, iFK7001) VALUES (7, 1)");
        const QString contractCount = rowsIn({"tjConBaseInfo", "tjConProgress", "tjConChange",
                                              "tjConItemsLit", "tjConProLit", "tjConPayCheck"});
        QTest::newRow("sales contract with a settlement")
            << 7001
            << QStringList{contract,
                           "INSERT INTO tjConPayCheck (iID, sNo, fGetMoney, sHabitus, iFK7001) VALUES "
                           "(8, 'HZ-1', 20000, '已结算', 1)"}
            << "销售合同结算：HZ-1" << contractCount << 8;
        QTest::newRow("sales contract goes with its progress, changes, clauses and lines")
            << 7001 << QStringList{contract} << QString() << contractCount << 2;
        const QString purchase = QStringLiteral(
            "INSERT INTO tjBuyConBaseInfo (iID, sNo) VALUES (1, 'CG-1');"
            "INSERT INTO tjBuyConProgress (iID, iFK7015) VALUES (3, 1);"
            "INSERT INTO tjBuyConChange (iID, iFK7015) VALUES (4, 1);"
            "INSERT INTO tjBuyConItemsLit (iID, iFK7015) VALUES (5, 1)");
        const QString purchaseCount = rowsIn(
            {"tjBuyConBaseInfo", "tjBuyConProgress", "tjBuyConChange", "tjBuyConItemsLit", "tlInpoProMang"});
        QTest::newRow("purchase contract with a stock-in")
            << 7015
            << QStringList{purchase, "INSERT INTO tlInpoProMang (iID, sNo, iFK7015) VALUES (6, 'RK-1', 1)"}
            << "入库单：RK-1" << purchaseCount << 5;
        QTest::newRow("purchase contract goes with its progress, changes and clauses")
            << 7015 << QStringList{purchase} << QString() << purchaseCount << 0;
        QTest::newRow("stock-in paid for")
            << 6071
            << QStringList{"INSERT INTO tlInpoProMang (iID, sNo, shabitus) VALUES (1, 'RK-1', '未入库')",
                           "INSERT INTO tlledmielit (iID, sNo, fexmoney, iFK6071) VALUES (2, 'FK-1', 300, 1)"}
            << "入库付款：FK-1" << rowsIn({"tlInpoProMang", "tlledmielit"}) << 2;
        QTest::newRow("service order with a return visit")
            << 6012
            << QStringList{"INSERT INTO tlserforcust (iID, sNo) VALUES (1, 'FW-1')",
                           "INSERT INTO tlrevisit (iID, sNo, iFk6012) VALUES (2, 'HF-1', 1)"}
            << "服务回访：HF-1" << rowsIn({"tlserforcust", "tlrevisit"}) << 2;
        const QString customer = QStringLiteral(
            "INSERT INTO tlcustomercom (iID, sSortNo, sName) VALUES (1, '01', '甲'), (2, '01', '乙');"
            "INSERT INTO tlcustlm (iID, sName, iFK6061) VALUES (3, '张', 1), (4, '李', 1), (5, '王', 2)");
        const QString customerCount =
            rowsIn({"tlcustomercom", "tlcustlm", "tlserforcust", "tlrevisit", "tlsalebill"});
        QTest::newRow("customer goes with its contacts")
            << 6061 << QStringList{customer} << QString() << customerCount << 2;
        QTest::newRow("customer with a bill, service orders and a return visit")
            << 6061
            << QStringList{customer, "INSERT INTO tlsalebill (iID, sNo, iFk6061) VALUES (6, 'XS-6', 1)",
                           "INSERT INTO tlserforcust (iID, sNo, iFK6061) VALUES (7, 'FW-7', 1), (8, 'FW-8', "
                           "1)",
                           "INSERT INTO tlrevisit (iID, sNo, iFK6061, iFk6012) VALUES (9, 'HF-9', 1, 7)"}
            << "销售单：XS-6\r服务单：FW-7、FW-8\r服务回访：HF-9" << customerCount << 9;
        const QString dealerCount = rowsIn({"tlsalecustom", "tlsalelm", "tlsalgmoney", "tlledgermanage"});
        QTest::newRow("dealer with a receipt and a prepayment account")
            << 6066
            << QStringList{"INSERT INTO tlsalecustom (iID, sSortNo, sName) VALUES (1, '01', '丙')",
                           "INSERT INTO tlsalelm (iID, iFK6066) VALUES (2, 1)",
                           "INSERT INTO tlsalgmoney (iID, sNo, iFK6066) VALUES (3, 'SK-3', 1)",
                           "INSERT INTO tlledgermanage (iID, sNo, iFk6066) VALUES (4, 'ZH-4', 1)"}
            << "销售收款：SK-3\r现金银行帐户：ZH-4" << dealerCount << 4;
        const QString supplier = QStringLiteral(
            "INSERT INTO tjsupplcust (iID, sSortNo, sName) VALUES (1, '01', '丁');"
            "INSERT INTO tlsuppllm (iID, iFK7002) VALUES (2, 1), (3, 1)");
        const QString supplierCount = rowsIn({"tjsupplcust", "tlsuppllm", "tjBuyConBaseInfo"});
        QTest::newRow("supplier goes with its contacts")
            << 7002 << QStringList{supplier} << QString() << supplierCount << 0;
        QTest::newRow("supplier of a purchase contract")
            << 7002
            << QStringList{supplier, "INSERT INTO tjBuyConBaseInfo (iID, sNo, iFk7002) VALUES (4, 'CG-4', 1)"}
            << "采购合同：CG-4" << supplierCount << 4;
    }
    void deleteRefusedWhileOthersNameIt() {
        QFETCH(int, module);
        QFETCH(QStringList, fixture);
        QFETCH(QString, refusal);
        QFETCH(QString, count);
        QFETCH(int, after);
        testkit::TestServer::Options o;
        o.fixtureSql = fixture;
        o.fixtureSql << rightsRow(7, module, rights({10, 11, 12, 13}));
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        auto w = openWindow(f.dm(), module);
        QVERIFY(w);
        w->show();
        recorder.clear();
        const int before = countOf(server, count);
        QCOMPARE(w->DeleteRecord(w->TableName, w->IdField, 1), refusal.isEmpty());
        if (refusal.isEmpty()) {
            QVERIFY(recorder.entries().isEmpty());
            QCOMPARE(countOf(server, count), after);
            return;
        }
        QCOMPARE(recorder.ids(), QStringList{QStringLiteral("record.delete.named")});
        QCOMPARE(recorder.lastText().section(u'\r', 1, -1), refusal);
        QCOMPARE(countOf(server, count), before);
        QCOMPARE(before, after);
    }

    // Deleted from the grids (the unpaged and the paged one), a refusal or a failed batch is one
    // box: the one that names the records or the database's failure, with nothing after it; the
    // record stays and so does its row.
    void aFailedDeleteFromTheGridsSaysSoOnce_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QStringList>("fixture");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("view");
        const QString named = QStringLiteral("record.delete.named");
        const struct {
            const char* name;
            int module;
            const char* table;
            const char* naming;
        } cases[] = {
            {"quote", 6017, "tlsalechance",
             "INSERT INTO tlsalebill (iID, sNo, iFk6017) VALUES (2, 'XS-2', 1)"},
            {"sales contract", 7001, "tjConBaseInfo",
             "INSERT INTO tjConPayCheck (iID, sNo, iFK7001) VALUES (2, 'HZ-2', 1)"},
            {"customer", 6061, "tlcustomercom",
             "INSERT INTO tlserforcust (iID, sNo, iFK6061) VALUES (2, 'FW-2', 1)"},
            {"dealer", 6066, "tlsalecustom",
             "INSERT INTO tlsalgmoney (iID, sNo, iFK6066) VALUES (2, 'SK-2', 1)"},
            {"supplier", 7002, "tjsupplcust",
             "INSERT INTO tjBuyConBaseInfo (iID, sNo, iFk7002) VALUES (2, 'CG-2', 1)"},
        };
        for (const auto& c : cases)
            for (int view : {0, 1})
                QTest::addRow("%s named, view %d", c.name, view)
                    << c.module << QStringList{c.naming} << named << c.table << view;
        // Named by nothing, but the database refuses: its own failure, once.
        QTest::addRow("customer the database keeps, view 0")
            << 6061
            << QStringList{"CREATE TRIGGER keep BEFORE DELETE ON tlcustomercom BEGIN SELECT RAISE(ABORT, 'kept'); "
                           "END"}
            << QStringLiteral("list.delete.db") << QStringLiteral("tlcustomercom") << 0;
    }
    void aFailedDeleteFromTheGridsSaysSoOnce() {
        QFETCH(int, module);
        QFETCH(QStringList, fixture);
        QFETCH(QString, box);
        QFETCH(QString, table);
        QFETCH(int, view);
        testkit::TestServer::Options o;
        // The record, on the day the list then shows.
        o.fixtureSql << QStringLiteral(
                            "INSERT INTO %1 (iID, sSortNo, sName, dDate) VALUES (1, '01', '甲', %2)")
                            .arg(table)
                            .arg(dayNumber(listtest::Today))
                     << fixture;
        o.fixtureSql << rightsRow(7, module, rights({10, 11, 12, 13}));
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        auto w = openWindow(f.dm(), module);
        QVERIFY(w);
        w->showDeletePause = [] {};
        w->show();
        w->showView(view, false);
        w->loadRange(listtest::Today, listtest::Today, QStringLiteral("dDate"));
        if (view == 0) {
            QCOMPARE(w->gridModel().rowCount(), 1);
            w->DB_Main->setCurrentIndex(w->gridModel().index(0, 0));
        } else {
            QCOMPARE(w->SG_Main->rowCount(), 1);
            w->SG_Main->setCurrentCell(0, 1);
        }
        QCOMPARE(w->CurrentRecordId(), 1);
        recorder.clear();
        w->action(QStringLiteral("MMN_Delete_ok"))->trigger();
        QCOMPARE(recorder.ids(), QStringList{box});
        QCOMPARE(countOf(server, QStringLiteral("SELECT Count(*) FROM ") + table), 1);
        QCOMPARE(w->CurrentRecordId(), 1);
    }

    // A receipt saved between the look-up and the batch: the guard in the record's own DELETE keeps
    // the bill, and the refusal names what came in.
    void aReceiptSavedMeanwhileKeepsTheBill() {
        testkit::TestServer::Options o;
        o.fixtureSql = bills(1);
        o.fixtureSql << rightsRow(7, 6025, rights({10, 11, 12, 13}))
                     << QStringLiteral("INSERT INTO tlsaleprolit (iID, iFK6025) VALUES (11, 1)");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        // The hook runs after the look-up: the other user's save lands there.
        f.dm().windows().addDeleteHook(
            6025, [&server](const RecordServices&, ClientBatch&, const RecordDeletion&, QWidget*) {
                server.sql(QStringLiteral(
                    "INSERT INTO tlsalgmoney (iID, sNo, fmoney, iFK6025) VALUES (9, 'SK-9', 1000, 1)"));
                return true;
            });
        auto w = openWindow(f.dm(), 6025);
        w->show();
        recorder.clear();
        QVERIFY(!w->DeleteRecord(w->TableName, w->IdField, 1));
        QCOMPARE(recorder.ids(), QStringList{QStringLiteral("record.delete.named")});
        QCOMPARE(recorder.lastText().section(u'\r', 1, -1), QStringLiteral("销售收款：SK-9"));
        QCOMPARE(countOf(server, "SELECT Count(*) FROM tlsalebill"), 1);
        QCOMPARE(countOf(server, "SELECT Count(*) FROM tlsaleprolit"), 1);
    }

    // On the demo: a bill with money received and stock shipped, a contract with a settlement and
    // progress records, a customer with contacts, service orders and a return visit.
    void demoRecordsWithBookingsStay() {
        testkit::TestServer::Options o;
        o.demo = true;
        for (int module : {6025, 7001, 6061}) o.fixtureSql << rightsRow(77, module, rights({10, 11, 12, 13}));
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 77);
        ui::DialogRecorder recorder;
        const auto first = [&server](const QString& sql) {
            const Dataset rows = server.sql(sql);
            return rows.rowCount() ? rows.value(0, 0).toString() : QString();
        };
        const auto refused = [&](int module, const QString& id, const QStringList& named) {
            auto w = openWindow(f.dm(), module);
            QVERIFY(w);
            w->show();
            recorder.clear();
            QVERIFY(!w->DeleteRecord(w->TableName, w->IdField, id.toLongLong()));
            QCOMPARE(recorder.ids(), QStringList{QStringLiteral("record.delete.named")});
            for (const QString& n : named) QVERIFY2(recorder.lastText().contains(n), qPrintable(n));
        };

        const QString bill = first(QStringLiteral(
            "SELECT iID FROM tlsalebill b WHERE EXISTS (SELECT 1 FROM tlsalgmoney WHERE iFK6025=b.iID) AND "
            "EXISTS (SELECT 1 FROM tlExpoProMang WHERE iFK6025=b.iID AND shabitus='已出库') ORDER BY iID"));
        QVERIFY(!bill.isEmpty());
        const QString billRows =
            QStringLiteral(
                "SELECT (SELECT Count(*) FROM tlsalebill WHERE iID=%1)+(SELECT Count(*) FROM tlsaleprolit "
                "WHERE "
                "iFK6025=%1)+(SELECT Count(*) FROM tlsalgmoney WHERE iFK6025=%1)+(SELECT Count(*) FROM "
                "tlExpoProMang WHERE iFK6025=%1)")
                .arg(bill);
        const int billBefore = countOf(server, billRows);
        refused(
            6025, bill,
            {QStringLiteral("销售收款：") +
                 first(QStringLiteral("SELECT sNo FROM tlsalgmoney WHERE iFK6025=%1 ORDER BY iID").arg(bill)),
             first(QStringLiteral("SELECT sNo FROM tlExpoProMang WHERE iFK6025=%1 ORDER BY iID").arg(bill))});
        QCOMPARE(countOf(server, billRows), billBefore);

        const QString contract =
            first(QStringLiteral("SELECT iID FROM tjConBaseInfo c WHERE EXISTS (SELECT 1 FROM tjConPayCheck "
                                 "WHERE iFK7001=c.iID) AND "
                                 "EXISTS (SELECT 1 FROM tjConProgress WHERE iFK7001=c.iID) ORDER BY iID"));
        QVERIFY(!contract.isEmpty());
        const QString contractParts =
            QStringLiteral(
                "SELECT (SELECT Count(*) FROM tjConBaseInfo WHERE iID=%1)+(SELECT Count(*) FROM "
                "tjConProgress "
                "WHERE iFK7001=%1)+(SELECT Count(*) FROM tjConChange WHERE iFK7001=%1)")
                .arg(contract);
        const int partsBefore = countOf(server, contractParts);
        QVERIFY(partsBefore > 1);
        refused(7001, contract,
                {QStringLiteral("销售合同结算：") +
                 first(QStringLiteral("SELECT sNo FROM tjConPayCheck WHERE iFK7001=%1 ORDER BY iID")
                           .arg(contract))});
        QCOMPARE(countOf(server, contractParts), partsBefore);
        // Once what names it is gone, the contract goes with its progress and change records.
        for (const char* naming : {"tjConPayCheck", "tlsalebill", "tlsalebusin"})
            server.sql(
                QStringLiteral("DELETE FROM %1 WHERE iFK7001=%2").arg(QLatin1String(naming), contract));
        auto contracts = openWindow(f.dm(), 7001);
        contracts->show();
        QVERIFY(contracts->DeleteRecord(contracts->TableName, contracts->IdField, contract.toLongLong()));
        QCOMPARE(countOf(server, contractParts), 0);

        const QString customer = first(QStringLiteral(
            "SELECT iID FROM tlcustomercom c WHERE EXISTS (SELECT 1 FROM tlrevisit WHERE iFK6061=c.iID) AND "
            "EXISTS (SELECT 1 FROM tlserforcust WHERE iFK6061=c.iID) ORDER BY iID"));
        QVERIFY(!customer.isEmpty());
        const QString contacts =
            QStringLiteral("SELECT Count(*) FROM tlcustlm WHERE iFK6061=%1").arg(customer);
        const int contactsBefore = countOf(server, contacts);
        QVERIFY(contactsBefore > 0);
        refused(6061, customer,
                {QStringLiteral("服务单：") +
                     first(QStringLiteral("SELECT sNo FROM tlserforcust WHERE iFK6061=%1 ORDER BY iID")
                               .arg(customer)),
                 QStringLiteral("服务回访：") +
                     first(QStringLiteral("SELECT sNo FROM tlrevisit WHERE iFK6061=%1 ORDER BY iID")
                               .arg(customer))});
        QCOMPARE(
            countOf(server, QStringLiteral("SELECT Count(*) FROM tlcustomercom WHERE iID=%1").arg(customer)),
            1);
        QCOMPARE(countOf(server, contacts), contactsBefore);
    }

    void stockWarningTellsWhetherAHookReverses() {
        testkit::TestServer::Options o;
        o.fixtureSql << rightsRow(7, 6071, rights({10, 11, 12, 13}));
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        auto w = openWindow(f.dm(), 6071);
        QVERIFY(w);
        w->show();
        recorder.clear();
        recorder.queueAnswers({false});
        w->DeleteSelected(false);
        QCOMPARE(recorder.ids(), QStringList{QStringLiteral("list.delete.stock")});
        // A hook reverses: the warning says so instead, and Yes goes on.
        f.dm().windows().addDeleteHook(
            6071, [](const RecordServices&, ClientBatch&, const RecordDeletion&, QWidget*) { return true; });
        recorder.clear();
        w->DeleteSelected(false);
        QCOMPARE(recorder.ids(), (QStringList{QStringLiteral("list.delete.stockReverse"),
                                              QStringLiteral("list.delete.pick")}));
    }

    void lineTableRefusesOthersThanAdminBeforeAnyRightsTest() {
        testkit::TestServer::Options o;
        o.fixtureSql << rightsRow(7, 6026, rights({10, 11, 12, 13}))
                     << QStringLiteral("UPDATE tllSysUserLicense SET iDelete=0 WHERE iUserGroupNo=7");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        ui::DialogRecorder recorder;
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        auto w = openWindow(f.dm(), 6026);
        w->show();
        recorder.clear();
        w->DeleteSelected(false);
        QCOMPARE(recorder.ids(), QStringList{QStringLiteral("list.delete.lines.admin")});

        // The admin, in any case, is asked once and then needs the delete right like everybody.
        loginAs(f.dm(), QStringLiteral("Admin"), 7);
        auto admin = openWindow(f.dm(), 6026);
        admin->show();
        recorder.clear();
        admin->DeleteSelected(false);
        QCOMPARE(recorder.ids(), (QStringList{QStringLiteral("list.delete.lines"), QStringLiteral("10001")}));
        QCOMPARE(recorder.lastText(),
                 QStringLiteral("您没有删除权限,请联系您公司的管理员【admin】，授权后使用"));
    }

    void gridEditReloadsBelowAThousandRows_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("reloaded");
        QTest::newRow("999 rows reload and keep the edited row") << 999 << true;
        QTest::newRow("1000 rows are left as they are") << 1000 << false;
    }
    void gridEditReloadsBelowAThousandRows() {
        QFETCH(int, rows);
        QFETCH(bool, reloaded);
        testkit::TestServer::Options o;
        o.fixtureSql = bills(rows);
        o.fixtureSql << rightsRow(7, 6025, rights({10, 11, 12, 13}));
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        EditorLog log;
        standInEditor(f.dm(), 6025, "tlsalebill", log);
        log.save = [&server](const RecordOpen& open) {
            server.sql(
                QStringLiteral("UPDATE tlsalebill SET sCustom='改过' WHERE iID=%1").arg(open.RecordId));
        };
        auto w = openWindow(f.dm(), 6025);
        w->show();
        w->showView(0, false);
        QCOMPARE(w->gridModel().rowCount(), rows);
        w->DB_Main->setCurrentIndex(w->gridModel().index(5, 0));
        const qint64 id = w->CurrentRecordId();
        QVERIFY(id > 0);
        const int loads = w->loads();
        w->TBtn_Edit->click();
        QCOMPARE(log.opened.size(), 1);
        QCOMPARE(log.opened[0].RecordId, id);
        QCOMPARE(w->loads(), loads + (reloaded ? 1 : 0));
        QCOMPARE(w->CurrentRecordId(), id);
        const int row = w->DB_Main->currentIndex().row();
        QCOMPARE(w->gridModel().value(row, QStringLiteral("sCustom")).toString(),
                 reloaded ? QStringLiteral("改过") : QStringLiteral("客%1").arg(id));
    }

    void stringGridEditRewritesOneRowAndShowsAnEmptyDateEmpty() {
        testkit::TestServer::Options o;
        const qint64 today = dayNumber(listtest::Today);
        o.fixtureSql << rightsRow(7, 6061, rights({10, 11, 12, 13}))
                     << QStringLiteral(
                            "INSERT INTO tlcustomercom (iID, sSortNo, sName, dReserve1, dReserve2) VALUES "
                            "(1, '01', '一', %1, %2), (2, '01', '二', %1, %2)")
                            .arg(today)
                            .arg(today - 3);
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        EditorLog log;
        standInEditor(f.dm(), 6061, "tlcustomercom", log);
        log.save = [&server](const RecordOpen& open) {
            server.sql(QStringLiteral("UPDATE tlcustomercom SET sName='新名', dReserve2=0 WHERE iID=%1")
                           .arg(open.RecordId));
        };
        auto w = openWindow(f.dm(), 6061);
        w->show();
        w->showView(1, false);
        // The follow-up shortcut lists the companies due today.
        w->Shortcuts->applyUsualNode(210);
        QCOMPARE(w->SG_Main->rowCount(), 2);
        const auto column = [&w](const QString& caption) {
            for (int c = 0; c < w->SG_Main->columnCount(); ++c)
                if (w->SG_Main->horizontalHeaderItem(c)->text() == caption) return c;
            return -1;
        };
        const int name = column(QStringLiteral("客户单位")), last = column(QStringLiteral("上次联系日期"));
        QVERIFY(name > 0 && last > 0);
        w->SG_Main->setCurrentCell(1, name);
        const qint64 id = w->CurrentRecordId();
        const QString otherName = w->SG_Main->item(0, name)->text();
        QCOMPARE(w->SG_Main->item(1, last)->text(), listtest::Today.addDays(-3).toString(Qt::ISODate));
        const int loads = w->loads();
        w->TBtn_Edit->click();
        QCOMPARE(w->loads(), loads);
        QCOMPARE(w->SG_Main->item(1, name)->text(), QStringLiteral("新名"));
        QCOMPARE(w->SG_Main->item(1, last)->text(), QString());
        QCOMPARE(w->SG_Main->item(1, 0)->data(Qt::UserRole).toLongLong(), id);
        QCOMPARE(w->SG_Main->item(0, name)->text(), otherName);
        QCOMPARE(w->SG_Main->item(0, last)->text(), listtest::Today.addDays(-3).toString(Qt::ISODate));
    }

    void newOpensTheEditorWithTheNodeAndShowsTodayWhenSaved() {
        testkit::TestServer::Options o;
        o.fixtureSql << rightsRow(7, 6061, rights({10, 11, 12, 13}))
                     << QStringLiteral("DELETE FROM TllMyBaseInfo WHERE iTypeID=6511")
                     << QStringLiteral(
                            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES "
                            "(901, 6511, '客户', '01'), (902, 6511, '甲类', '0101')");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        EditorLog log;
        standInEditor(f.dm(), 6061, "tlcustomercom", log);
        auto w = openWindow(f.dm(), 6061);
        w->show();
        QTreeWidgetItem* node = nullptr;
        for (QTreeWidgetItemIterator it(w->TV_Left); *it; ++it)
            if ((*it)->text(0) == QStringLiteral("甲类")) node = *it;
        QVERIFY(node);
        w->TV_Left->setCurrentItem(node);
        w->LoadByCategory();
        QCOMPARE(w->searchMode(), 0);

        // Not saved: the list reloads as it was.
        int loads = w->loads();
        w->TBtn_New->click();
        QCOMPARE(log.opened.size(), 1);
        QCOMPARE(log.opened[0].RecordId, 0);
        QCOMPARE(log.opened[0].DefaultCategory, QStringLiteral("0101|甲类"));
        QCOMPARE(w->loads(), loads + 1);
        QCOMPARE(w->searchMode(), 0);

        // Saved: today's records.
        log.save = [](const RecordOpen&) {};
        w->TBtn_New->click();
        QCOMPARE(w->searchMode(), 3);
        QCOMPARE(w->rangeBegin(), listtest::Today);
        QCOMPARE(w->rangeEnd(), listtest::Today);

        // Edit without a current record opens a new one and shows the day.
        w->LV_Main->clearSelection();
        w->LV_Main->setCurrentItem(nullptr);
        log.save = nullptr;
        w->TBtn_Edit->click();
        QCOMPARE(log.opened.size(), 3);
        QCOMPARE(log.opened[2].RecordId, 0);
        QCOMPARE(w->searchMode(), 3);
    }

    // A double click on a record's row edits it in every view: the DB grid, the string grid (on its
    // frozen first cells too, a view of their own over the grid's) and the list view.
    void doubleClickOnARowEditsItInEveryView() {
        testkit::TestServer::Options o;
        const qint64 today = dayNumber(listtest::Today);
        o.fixtureSql
            << rightsRow(7, 6061, rights({10, 11, 12, 13}))
            << QStringLiteral(
                   "INSERT INTO tlcustomercom (iID, sSortNo, sName, dReserve1) VALUES (1, '01', '一', "
                   "%1), (2, '01', '二', %1)")
                   .arg(today);
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        EditorLog log;
        standInEditor(f.dm(), 6061, "tlcustomercom", log);
        auto w = openWindow(f.dm(), 6061);
        w->resize(900, 600);
        w->show();
        const auto editsOn = [&](int page, const std::function<QAbstractItemView*()>& view,
                                 const std::function<QRect(QAbstractItemView&)>& firstCell) {
            w->showView(page, false);
            w->Shortcuts->applyUsualNode(210);
            QAbstractItemView* v = view();
            QVERIFY(v && v->isVisible());
            const qsizetype before = log.opened.size();
            // The double click's first press picks the row.
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, firstCell(*v).center());
            QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, firstCell(*v).center());
            QCOMPARE(log.opened.size(), before + 1);
            QVERIFY(log.opened.last().RecordId > 0);
            QCOMPARE(log.opened.last().RecordId, w->CurrentRecordId());
        };
        editsOn(
            0, [&] { return static_cast<QAbstractItemView*>(w->DB_Main); },
            [](QAbstractItemView& v) { return v.visualRect(v.model()->index(0, 0)); });
        editsOn(
            1, [&] { return static_cast<QAbstractItemView*>(w->SG_Main->frozenView()); },
            [](QAbstractItemView& v) { return v.visualRect(v.model()->index(0, 0)); });
        editsOn(
            2, [&] { return static_cast<QAbstractItemView*>(w->LV_Main); },
            [](QAbstractItemView& v) { return v.visualRect(v.model()->index(0, 1)); });
        QVERIFY(recorder.entries().isEmpty());
    }

    void doubleClickOnAnEmptyListWithoutTheNewRightGivesTheHint() {
        testkit::TestServer::Options o;
        o.fixtureSql << rightsRow(7, 6061, rights({10, 12, 13}))
                     << QStringLiteral("UPDATE tllSysUserLicense SET iNew=0 WHERE iUserGroupNo=7");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        EditorLog log;
        standInEditor(f.dm(), 6061, "tlcustomercom", log);
        auto w = openWindow(f.dm(), 6061);
        w->show();
        QCOMPARE(w->LV_Main->topLevelItemCount(), 0);
        recorder.clear();
        QTest::mouseDClick(w->LV_Main->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(recorder.ids(), QStringList{QStringLiteral("10001")});
        QCOMPARE(recorder.lastText(),
                 QStringLiteral("您没有新增权限,请联系您公司的管理员【admin】，授权后使用"));
        QVERIFY(log.opened.isEmpty());
    }
};

ORDIX_TEST(TestListActions)
#include "test_listactions.moc"
