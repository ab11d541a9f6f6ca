// The dashboard's actions offscreen on a real server: new and edit of the lower records through the
// dispatcher's editors, the closing of settled bills and paid vouchers, the shipping approval with
// its right and message, the manual closing of vouchers, the debt summary and a bill's stock.
//
// Fixture: bills 1 (甲公司/王五, 100.10 invoiced and shipped in full, nothing received), 2 (乙公司,
// "不可开票", 50 shipped, nothing received), 3 (甲公司/李四, 30, 10 received), 4 (A'B, 40), 5 (戊公司,
// total 0 but invoiced 10), 6 (丙公司, 10 to ship, released: lines P1 4 of stock 4 and P2 3 of no
// stock), 7 (丁公司, "不可发货", to ship); stock-in vouchers 1..3 of 0.30 each.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "chatclient.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/modulecatalogue.h"
#include "finance.h"
#include "media/sharedimages.h"
#include "record/recordform.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "tests/listwindowfixture.h"
#include "testserver.h"
#include "tfmeditlsalgmoney.h"
#include "tfmsaleacoremag.h"

namespace {

constexpr int Group = 7;
const QString All = QString(26, u'1');

QStringList actionRows() {
    return {
        QStringLiteral(
            "INSERT INTO tlledgermanage (iID, sSortNo, sSortName, sNo, sName, sType, shabitus, fremain, "
            "fcremoney, iFk6061, iFk6066) VALUES (1, '0001', '所有类别', 'ZH1', '基本户', '基本户', "
            "'使用中', 0, "
            "0, -1, -1)"),
        QStringLiteral("INSERT INTO tlsalebill (iID, sSortNo, sNo, sCustom, sEmSale, sHabitus, "
                       "fRealTotalMoney, fgetmoney, "
                       "fungetmoney, fwritinvo, sAlInvo, sAlProd, fprocount, fExpoprocou, iFk6061, iFK6066, "
                       "dDate) VALUES "
                       "(1, '0001', 'XS-1', '甲公司', '王五', '进行中', 100.10, 0, 100.10, 100.10, "
                       "'同意开票', '同意发货', 5, "
                       "5, 31, -1, 46300), "
                       "(2, '0001', 'XS-2', '乙公司', '王五', '进行中', 50, 0, 50, 0, '不可开票', "
                       "'同意发货', 5, 5, 32, -1, "
                       "46299), "
                       "(3, '0001', 'XS-3', '甲公司', '李四', '进行中', 30, 10, 20, 0, '同意开票', "
                       "'不可发货', 1, 1, 31, -1, "
                       "46298), "
                       "(4, '0001', 'XS-4', 'A''B', '王五', '进行中', 40, 0, 40, 0, '同意开票', '同意发货', "
                       "1, 1, 33, -1, "
                       "46297), "
                       "(5, '0001', 'XS-5', '戊公司', '王五', '进行中', 0, 0, 0, 10, '同意开票', '同意发货', "
                       "0, 0, 34, -1, "
                       "46296), "
                       "(6, '0001', 'XS-6', '丙公司', '王五', '进行中', 0, 0, 0, 0, '同意开票', '同意发货', "
                       "10, 0, 35, -1, "
                       "46295), "
                       "(7, '0001', 'XS-7', '丁公司', '王五', '进行中', 0, 0, 0, 0, '同意开票', '不可发货', "
                       "10, 0, 36, -1, "
                       "46294)"),
        QStringLiteral(
            "INSERT INTO tlsaleprolit (iID, iFK6025, sNo, sName, specif, smodel, funProCout) VALUES "
            "(1, 6, 'P1', '螺丝', 'M4', 'A', 4), (2, 6, 'P2', '螺母', 'M4', 'B', 3)"),
        QStringLiteral("INSERT INTO qdhproductinfo (iID, sSortNo, sNo, sName, fwhnow) VALUES "
                       "(1, '0001', 'P1', '螺丝', 1.5), (2, '0002', 'P1', '螺丝', 2.5)"),
        QStringLiteral(
            "INSERT INTO tlInpoProMang (iID, sSortNo, sNo, sAlPay, fMoney, fprocount, dDate) VALUES "
            "(1, '0001', 'RK-1', '同意付款', 0.30, 1, 46300), (2, '0001', 'RK-2', '同意付款', 0.30, 1, "
            "46299), "
            "(3, '0001', 'RK-3', '同意付款', 0.30, 1, 46298)"),
    };
}

QTreeWidgetItem* rowOf(const QTreeWidget& list, int column, const QString& key) {
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->text(column) == key) return list.topLevelItem(i);
    return nullptr;
}

QStringList texts(const QTreeWidget& list, int column) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) out << list.topLevelItem(i)->text(column);
    return out;
}

}  // namespace

class TestDashboardActions : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
    int editorOpened = 0;

    TDM& dm() { return client->dm(); }
    QVariant scalar(const QString& sql) { return server->sql(sql).value(0, 0); }

    // The rights of the modules the actions ask, by code; the others all granted.
    static void grant(TDM& d, const QMap<int, QString>& rights = {}) {
        d.ModuleTreeCodes.clear();
        d.ModuleRightsList.clear();
        for (int code : {6025, 6071, 6072, 6073, 6079, 6031}) {
            d.ModuleTreeCodes << code;
            d.ModuleRightsList << rights.value(code, All);
        }
    }
    static void prepare(TDM& d) {
        listtest::loginAs(d, QStringLiteral("admin"), Group);
        d.DataVersion = 1013;
        d.LoggedIn = true;
        grant(d);
        finance::registerWindows(d.windows());
        d.WriteRegString(QStringLiteral("xssk_id"), QStringLiteral("1"));
        d.WriteRegString(QStringLiteral("xssk_mc"), QStringLiteral("基本户"));
        d.WriteRegString(QStringLiteral("xssk_zh"), QStringLiteral("ZH1"));
    }

    std::unique_ptr<TFmsaleacoremag> open(int code, TDM* through = nullptr) {
        ModuleContext c;
        c.moduleCode = c.baseCode = code;
        c.title = QStringLiteral("目录名称");
        std::unique_ptr<TFmsaleacoremag> w(TFmsaleacoremag::create(through ? *through : dm(), c));
        if (!w) return w;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->resize(1200, 700);
        w->show();
        return w;
    }
    // Selects the upper row whose column holds key (clicked as the user does); none for "".
    static void select(TFmsaleacoremag& w, int column, const QString& key) {
        w.LV_Main->clearSelection();
        if (key.isEmpty()) return;
        QTreeWidgetItem* item = rowOf(*w.LV_Main, column, key);
        QVERIFY2(item, qPrintable(key));
        item->setSelected(true);
        w.LV_MainClick(item);
    }
    int billColumn(TFmsaleacoremag& w) { return w.mainColumn(QStringLiteral("销售单号")); }
    QString billState(int id) {
        return scalar(QStringLiteral("SELECT sHabitus FROM tlsalebill WHERE iID=%1").arg(id)).toString();
    }

private Q_SLOTS:
    void initTestCase() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << actionRows();
        for (int code : {6083, 6086, 6112, 6079, 6073, 6072, 6031})
            o.fixtureSql << listtest::rightsRow(Group, code, All);
        server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(server->start(), qPrintable(server->error()));
        client = std::make_unique<testkit::ClientFixture>(*server);
        prepare(dm());
        dm().recordOpener().runForm = [this](RecordForm&) { ++editorOpened; };
    }
    void cleanupTestCase() {
        client.reset();
        server.reset();
    }
    void init() {
        editorOpened = 0;
        grant(dm());
    }

    // Each refusal ends the action before the editor opens; the row list says what it shows.
    void newRelatedRecord_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("tab");           // 6083's lower tab
        QTest::addColumn<int>("rightsOf");      // the module whose rights change, 0 none
        QTest::addColumn<QString>("rights");    // its rights string
        QTest::addColumn<QString>("selectNo");  // the upper row's number ("" none)
        QTest::addColumn<bool>("emptyUpper");   // the upper list emptied but for the total row
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("expectedBox");  // last box id, "" none
        QTest::addColumn<int>("opened");

        const QString noAdd = QString(26, u'1').replace(10, 1, u'0');
        const QString noShort = QString(26, u'1').replace(2, 1, u'0');
        QTest::newRow("receipt without add right")
            << 6083 << 0 << 6079 << noAdd << "XS-1" << false << QList<bool>{} << "dashboard.noAddRight" << 0;
        QTest::newRow("empty upper list: the hint")
            << 6083 << 0 << 0 << QString() << "" << true << QList<bool>{} << "10001" << 0;
        QTest::newRow("no selected row")
            << 6083 << 0 << 0 << QString() << "" << false << QList<bool>{} << "dashboard.noUpperRow" << 0;
        QTest::newRow("invoice tab refuses 不可开票")
            << 6083 << 1 << 0 << QString() << "XS-2" << false << QList<bool>{} << "dashboard.noInvoice" << 0;
        QTest::newRow("receipt tab allows 不可开票")
            << 6083 << 0 << 0 << QString() << "XS-2" << false << QList<bool>{} << "" << 1;
        QTest::newRow("blocked bill in 6086")
            << 6086 << 0 << 0 << QString() << "XS-6" << false << QList<bool>{} << "dashboard.noShip" << 0;
        QTest::newRow("short without position 3") << 6086 << 0 << 6072 << noShort << "XS-6" << false
                                                  << QList<bool>{} << "dashboard.shortNoRight" << 0;
        QTest::newRow("short with it, No") << 6086 << 0 << 0 << QString() << "XS-6" << false
                                           << QList<bool>{false} << "dashboard.shortAsk" << 0;
        // Yes goes on to the dispatcher (the stock-out voucher's editor is not linked into this test).
        QTest::newRow("short with it, Yes") << 6086 << 0 << 0 << QString() << "XS-6" << false
                                            << QList<bool>{true} << "dispatch.notProvided" << 0;
    }
    void newRelatedRecord() {
        QFETCH(int, code);
        QFETCH(int, tab);
        QFETCH(int, rightsOf);
        QFETCH(QString, rights);
        QFETCH(QString, selectNo);
        QFETCH(bool, emptyUpper);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, expectedBox);
        QFETCH(int, opened);
        if (rightsOf) grant(dm(), {{rightsOf, rights}});
        ui::DialogRecorder boxes;
        for (bool a : answers) boxes.queueAnswers({a});
        auto w = open(code);
        QVERIFY(w);
        w->TabCtr_CenterBottom->setCurrentIndex(tab);
        if (emptyUpper)
            while (w->LV_Main->topLevelItemCount() > 1) delete w->LV_Main->takeTopLevelItem(0);
        select(*w, billColumn(*w), selectNo);
        if (expectedBox == QStringLiteral("dashboard.noShip")) {  // as the marks show a blocked bill
            QVERIFY(!w->LV_Main->selectedItems().isEmpty());
            w->LV_Main->selectedItems().first()->setData(0, SharedImages::ImageRole, 2);
        }
        boxes.clear();
        w->Lbl_Sbtn_New->click();
        QCOMPARE(boxes.lastId(), expectedBox);
        QVERIFY2(editorOpened == opened, qPrintable(boxes.ids().join(u',') + u' ' + boxes.lastText()));
    }

    // The double click creates without the stock test (no question for the short bill); the total
    // row opens nothing.
    void doubleClickAndTheTotalRow() {
        ui::DialogRecorder boxes;
        auto w = open(6086);
        select(*w, billColumn(*w), QStringLiteral("XS-6"));
        QCOMPARE(w->Pctrl_Bot->currentIndex(), 1);  // a released bill shows its lines
        // The stock-out voucher's editor is not linked into this test: reaching the dispatcher is
        // what shows.
        w->LV_BottomDblClick();
        QCOMPARE(boxes.ids(), QStringList{QStringLiteral("dispatch.notProvided")});
        auto receivables = open(6083);
        select(*receivables, 1, QString());
        QTreeWidget& upper = *receivables->LV_Main;
        upper.topLevelItem(upper.topLevelItemCount() - 1)->setSelected(true);
        receivables->Lbl_Sbtn_New->click();
        receivables->LV_BottomDblClick();
        QCOMPARE(editorOpened, 0);
        QCOMPARE(boxes.ids(), QStringList{QStringLiteral("dispatch.notProvided")});
    }

    // Test and write in one statement, at cents and 0.0001.
    void closesASettledBill_data() {
        QTest::addColumn<QString>("values");  // total, received, invoiced, invoice state, count, shipped
        QTest::addColumn<QString>("state");
        QTest::newRow("binary remainder") << "100.1, 100.1000000001, 100.1, '同意开票', 5, 5"
                                          << "已完成";
        QTest::newRow("refused for invoicing, no invoices") << "50, 50, 0, '不可开票', 5, 5"
                                                            << "已完成";
        QTest::newRow("short of a cent") << "50, 49.99, 50, '同意开票', 5, 5"
                                         << "进行中";
        QTest::newRow("not invoiced") << "50, 50, 0, '同意开票', 5, 5"
                                      << "进行中";
        QTest::newRow("shipped 0.0001 short") << "50, 50, 50, '同意开票', 5, 4.9999"
                                              << "进行中";
    }
    void closesASettledBill() {
        QFETCH(QString, values);
        QFETCH(QString, state);
        server->sql(QStringLiteral("DELETE FROM tlsalebill WHERE iID=90"));
        server->sql(
            QStringLiteral("INSERT INTO tlsalebill (iID, sSortNo, sNo, sHabitus, fRealTotalMoney, "
                           "fgetmoney, fwritinvo, sAlInvo, fprocount, fExpoprocou) VALUES (90, '0001', "
                           "'XS-90', '进行中', ") +
            values + u')');
        auto w = open(6083);
        QCOMPARE(w->CompleteSaleBillIfSettled(90), state == QStringLiteral("已完成"));
        QCOMPARE(billState(90), state);
        server->sql(QStringLiteral("DELETE FROM tlsalebill WHERE iID=90"));
        QVERIFY(!w->CompleteSaleBillIfSettled(90));
    }

    // The real receipt editor through the dispatcher: the bill closes right after its last receipt.
    void closesAfterTheLastReceipt() {
        ui::DialogRecorder boxes;
        auto w = open(6083);
        select(*w, billColumn(*w), QStringLiteral("XS-1"));
        bool saved = false;
        dm().recordOpener().runForm = [&](RecordForm& form) {
            auto& f = static_cast<TFmEditlsalgmoney&>(form);
            f.show();
            qobject_cast<QLineEdit*>(f.field("Edt_fmoney"))->setText(QStringLiteral("100.10"));
            f.Cbb_shabitus->setCurrentText(TFmEditlsalgmoney::Arrived);
            saved = f.Save();
        };
        w->Lbl_Sbtn_New->click();
        dm().recordOpener().runForm = [this](RecordForm&) { ++editorOpened; };
        QVERIFY2(saved, qPrintable(boxes.ids().join(u',')));
        QCOMPARE(billState(1), QStringLiteral("已完成"));
        QCOMPARE(w->LV_Bottom->topLevelItemCount(), 1);
        QTreeWidgetItem* row = rowOf(*w->LV_Main, billColumn(*w), QStringLiteral("XS-1"));
        QVERIFY(row);  // stays until the next refresh, re-read
        QCOMPARE(row->text(w->mainColumn(QStringLiteral("已收总额"))), QStringLiteral("100.10"));
        server->sql(QStringLiteral("UPDATE tlsalebill SET sHabitus='进行中', fgetmoney=0 WHERE iID=1"));
        server->sql(QStringLiteral("DELETE FROM tlsalgmoney"));
    }

    void closesAPaidVoucher_data() {
        QTest::addColumn<QString>("payments");
        QTest::addColumn<QString>("state");
        QTest::newRow("0.10 + 0.20 on 0.30") << "0.10,0.20"
                                             << "付款完成";
        QTest::newRow("short") << "0.10,0.10"
                               << "同意付款";
        QTest::newRow("overpaid") << "0.10,0.30"
                                  << "同意付款";
    }
    void closesAPaidVoucher() {
        QFETCH(QString, payments);
        QFETCH(QString, state);
        server->sql(QStringLiteral("DELETE FROM tlledmielit"));
        int id = 1;
        for (const QString& p : payments.split(u','))
            server->sql(QStringLiteral("INSERT INTO tlledmielit (iID, sHabitus, fexmoney, finmoney, iFK6071, "
                                       "iFK6028) VALUES (%1, '已支出', %2, 0, 1, -1)")
                            .arg(id++)
                            .arg(p));
        auto w = open(6112);
        QVERIFY(w);
        w->CompleteStockInIfPaid(1);
        QCOMPARE(scalar(QStringLiteral("SELECT sAlPay FROM tlInpoProMang WHERE iID=1")).toString(), state);
        server->sql(QStringLiteral("UPDATE tlInpoProMang SET sAlPay='同意付款' WHERE iID=1"));
        server->sql(QStringLiteral("DELETE FROM tlledmielit"));
    }

    void shippingApproval() {
        ui::DialogRecorder boxes;
        const QString noApproval = QString(26, u'1').replace(3, 1, u'0');
        grant(dm(), {{6025, noApproval}});
        auto w = open(6083);
        const int canShip = w->mainColumn(QStringLiteral("可否发货"));
        select(*w, billColumn(*w), QStringLiteral("XS-3"));
        // The menu offers only the opposite state.
        QVERIFY(w->PMN_CanSendPro_Ok->isEnabled());
        QVERIFY(!w->PMN_CanSendPro_No->isEnabled());
        w->PMN_CanSendPro_OkClick();
        QCOMPARE(boxes.lastId(), QStringLiteral("10001"));
        QCOMPARE(scalar(QStringLiteral("SELECT sAlProd FROM tlsalebill WHERE iID=3")).toString(),
                 QStringLiteral("不可发货"));

        grant(dm());
        w->PMN_CanSendPro_OkClick();
        QTreeWidgetItem* row = rowOf(*w->LV_Main, billColumn(*w), QStringLiteral("XS-3"));
        QCOMPARE(row->text(canShip), QStringLiteral("同意发货"));
        QCOMPARE(TFmsaleacoremag::cellImage(*row, canShip), 9);
        QCOMPARE(scalar(QStringLiteral("SELECT sAlProd FROM tlsalebill WHERE iID=3")).toString(),
                 QStringLiteral("同意发货"));
        QVERIFY(w->PMN_CanSendPro_No->isEnabled() && !w->PMN_CanSendPro_Ok->isEnabled());

        // Two rows; a bill deleted by another client.
        rowOf(*w->LV_Main, billColumn(*w), QStringLiteral("XS-1"))->setSelected(true);
        w->PMN_CanSendPro_NoClick();
        QCOMPARE(boxes.lastId(), QStringLiteral("dashboard.approveSeveral"));
        select(*w, billColumn(*w), QStringLiteral("XS-4"));
        server->sql(QStringLiteral("UPDATE tlsalebill SET iID=400 WHERE iID=4"));
        w->PMN_CanSendPro_NoClick();
        QCOMPARE(boxes.lastId(), QStringLiteral("dashboard.approval"));
        QCOMPARE(rowOf(*w->LV_Main, billColumn(*w), QStringLiteral("XS-4"))->text(canShip),
                 QStringLiteral("同意发货"));
        server->sql(QStringLiteral("UPDATE tlsalebill SET iID=4 WHERE iID=400"));
        server->sql(QStringLiteral("UPDATE tlsalebill SET sAlProd='不可发货' WHERE iID=3"));
    }

    void approvalMessageReachesTheRecipient() {
        ChatClient admin(*server, 1, QStringLiteral("admin"),
                         {{QStringLiteral("qdsaleysfhtx"), QStringLiteral("1")},
                          {QStringLiteral("qdsaleysfhtxem"), QStringLiteral("zhang")}});
        ChatClient zhang(*server, 2, QStringLiteral("zhang"));
        QTRY_VERIFY(admin.window->isConnected() && zhang.window->isConnected());
        QTRY_VERIFY(admin.listsOnline(QStringLiteral("zhang")));
        prepare(admin.dm());
        ui::DialogRecorder boxes;
        auto w = open(6083, &admin.dm());
        QVERIFY(w->CHB_AutoMsgRmd->isChecked());
        QVERIFY(w->Edt_RemdSenPro->isVisibleTo(w.get()));
        QCOMPARE(w->Edt_RemdSenPro->text(), QStringLiteral("zhang"));
        select(*w, billColumn(*w), QStringLiteral("XS-3"));
        w->PMN_CanSendPro_OkClick();
        const QString text = admin.dm().helpers().now().toString(QStringLiteral("yy-MM-dd")) +
                             QStringLiteral("[同意发货] 销售单XS-3 甲公司");
        QTRY_VERIFY2(zhang.log().contains(text), qPrintable(zhang.log()));
        w->CHB_AutoMsgRmd->click();
        QVERIFY(!w->Edt_RemdSenPro->isVisibleTo(w.get()));
        QCOMPARE(admin.dm().ReadRegString(QStringLiteral("qdsaleysfhtx")), QStringLiteral("0"));
        server->sql(QStringLiteral("UPDATE tlsalebill SET sAlProd='不可发货' WHERE iID=3"));
    }

    void manualClosingOfVouchers() {
        ui::DialogRecorder boxes;
        const QString noEdit = QString(26, u'1').replace(11, 1, u'0');
        grant(dm(), {{6071, noEdit}});
        auto w = open(6112);
        QVERIFY(w->SBtn_CompInPro->isVisibleTo(w.get()));
        const int no = w->mainColumn(QStringLiteral("入库单编号"));
        QVERIFY(no >= 0);
        select(*w, no, QStringLiteral("RK-1"));
        w->SBtn_CompInPro->click();
        QCOMPARE(boxes.lastId(), QStringLiteral("10001"));
        QCOMPARE(scalar(QStringLiteral("SELECT sAlPay FROM tlInpoProMang WHERE iID=1")).toString(),
                 QStringLiteral("同意付款"));

        grant(dm());
        boxes.queueAnswers({false});
        w->SBtn_CompInPro->click();
        QCOMPARE(boxes.lastId(), QStringLiteral("dashboard.askClose"));
        QVERIFY(boxes.lastText().startsWith(QStringLiteral("未付金额:0.30")));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tlInpoProMang WHERE sAlPay='付款完成'")).toInt(),
                 0);

        // Three selected, one deleted meanwhile: the other two close, the failure names it.
        for (const char* n : {"RK-1", "RK-2", "RK-3"})
            rowOf(*w->LV_Main, no, QString::fromUtf8(n))->setSelected(true);
        server->sql(QStringLiteral("UPDATE tlInpoProMang SET iID=200 WHERE iID=2"));
        boxes.clear();
        w->SBtn_CompInPro->click();
        QCOMPARE(boxes.ids(),
                 (QStringList{QStringLiteral("dashboard.askClose"), QStringLiteral("dashboard.payState")}));
        QVERIFY(boxes.lastText().contains(QStringLiteral("RK-2")));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tlInpoProMang WHERE sAlPay='付款完成'")).toInt(),
                 2);
        server->sql(QStringLiteral("UPDATE tlInpoProMang SET iID=2 WHERE iID=200"));
        server->sql(QStringLiteral("UPDATE tlInpoProMang SET sAlPay='同意付款'"));
    }

    void debtSummary() {
        ui::DialogRecorder boxes;
        auto w = open(6083);
        w->ChB_QkSumSalebill->click();
        QVERIFY(!w->SBtn_Refresh2->isEnabled());
        // 甲公司 has two salespeople: two rows, each listing the same bills.
        QStringList customers = texts(*w->LV_Main, 1);
        QCOMPARE(customers.count(QStringLiteral("甲公司")), 2);
        QVERIFY(customers.contains(QStringLiteral("A'B")));
        const int rows = w->LV_Main->topLevelItemCount() - 1;
        QTreeWidgetItem* total = w->LV_Main->topLevelItem(rows);
        QCOMPARE(total->text(0), QStringLiteral("[合计]"));
        QCOMPARE(total->text(1), QStringLiteral("单位数：") + QString::number(rows));
        double rates = 0;
        for (int i = 0; i < rows; ++i) rates += w->LV_Main->topLevelItem(i)->text(8).toDouble();
        QCOMPARE(total->text(8), QStringLiteral("平均:") + QString::number(rates / rows, 'f', 2));
        QCOMPARE(rowOf(*w->LV_Main, 1, QStringLiteral("戊公司"))->text(8), QStringLiteral("0.00"));

        for (int i = 0; i < rows; ++i) {
            QTreeWidgetItem* item = w->LV_Main->topLevelItem(i);
            if (item->text(1) != QStringLiteral("甲公司")) continue;
            item->setSelected(true);
            w->LV_MainClick(item);
            QStringList bills = texts(*w->LV_Bottom, billColumn(*w));
            bills.removeLast();  // the total row
            bills.sort();
            QCOMPARE(bills, (QStringList{QStringLiteral("XS-1"), QStringLiteral("XS-3")}));
        }
        QTreeWidgetItem* quoted = rowOf(*w->LV_Main, 1, QStringLiteral("A'B"));
        quoted->setSelected(true);
        w->LV_MainClick(quoted);
        QCOMPARE(texts(*w->LV_Bottom, billColumn(*w)).first(), QStringLiteral("XS-4"));
        QCOMPARE(boxes.ids(), QStringList());

        w->ChB_QkSumSalebill->click();
        QVERIFY(w->SBtn_Refresh2->isEnabled());
        QVERIFY(rowOf(*w->LV_Main, billColumn(*w), QStringLiteral("XS-1")));
    }

    // "未开票额" shows what the customer and salesperson have approved and not invoiced over all their
    // open bills (other contracts and settled bills too, refused ones and closed ones not); without
    // any approved bill the group's own figure stays. The total adds what the rows show.
    void debtSummaryUninvoiced() {
        const QString bills = QStringLiteral(
            "INSERT INTO tlsalebill (iID, sSortNo, sNo, sCustom, sEmSale, sHabitus, fRealTotalMoney, "
            "fgetmoney, "
            "fungetmoney, fwritinvo, sAlInvo, iFk6061, iFK6066) VALUES "
            "(80, '0001', 'XS-80', '己公司', '赵六', '进行中', 100, 0, 100, 30, '同意开票', 41, -1), "
            "(81, '0001', 'XS-81', '己公司', '赵六', '进行中', 50, 0, 50, 0, '不可开票', 41, -1), "
            "(82, '0001', 'XS-82', '己公司', '赵六', '进行中', 20, 0, 20, 5, '同意开票', 42, -1), "
            "(83, '0001', 'XS-83', '己公司', '赵六', '进行中', 10, 10, 0, 9.996, '同意开票', 43, -1), "
            "(84, '0001', 'XS-84', '己公司', '赵六', '已完成', 10, 0, 10, 0, '同意开票', 41, -1), "
            "(85, '0001', 'XS-85', '庚公司', '赵六', '进行中', 30, 0, 30, 0, '不可开票', 44, -1)");
        const QString drop = QStringLiteral("DELETE FROM tlsalebill WHERE iID BETWEEN 80 AND 85");
        server->sql(drop);
        server->sql(bills);
        ui::DialogRecorder boxes;
        auto w = open(6083);
        w->ChB_QkSumSalebill->click();
        const int rows = w->LV_Main->topLevelItemCount() - 1;
        QStringList own;
        double shown = 0;
        for (int i = 0; i < rows; ++i) {
            const QTreeWidgetItem* item = w->LV_Main->topLevelItem(i);
            if (item->text(1) == QStringLiteral("己公司")) own << item->text(2) + u'/' + item->text(7);
            shown += item->text(7).toDouble();
        }
        own.sort();
        // Contracts 41 (two bills) and 42 (one) give a row each; 43, invoiced and paid within half a cent,
        // gives none.
        QCOMPARE(own, (QStringList{QStringLiteral("1/85.00"), QStringLiteral("2/85.00")}));
        QCOMPARE(rowOf(*w->LV_Main, 1, QStringLiteral("庚公司"))->text(7), QStringLiteral("30.00"));
        QCOMPARE(w->LV_Main->topLevelItem(rows)->text(7), QString::number(shown, 'f', 2));
        QCOMPARE(boxes.ids(), QStringList());
        server->sql(drop);
    }

    // No stock row counts 0; a remainder of exactly 0 "库存用完", a negative one "库存不足".
    void billStock() {
        auto w = open(6086);
        select(*w, billColumn(*w), QStringLiteral("XS-6"));
        QTreeWidget& lines = *w->LV_botProlist;
        QCOMPARE(lines.topLevelItemCount(), 2);
        QTreeWidgetItem* p1 = rowOf(lines, 0, QStringLiteral("P1"));
        QTreeWidgetItem* p2 = rowOf(lines, 0, QStringLiteral("P2"));
        QCOMPARE(p1->text(5), QStringLiteral("4"));
        QCOMPARE(p1->text(7), QStringLiteral("库存用完"));
        QCOMPARE(p1->data(6, SharedImages::ImageRole).toInt(), 42);
        QCOMPARE(p2->text(5), QStringLiteral("0"));
        QCOMPARE(p2->text(6), QStringLiteral("-3"));
        QCOMPARE(p2->text(7), QStringLiteral("库存不足"));
        QCOMPARE(p2->data(6, SharedImages::ImageRole).toInt(), 42);
        QCOMPARE(w->HasStockShortage(6), std::optional<bool>(true));
        // The user's page switch fills the records page.
        w->Pctrl_BotTabs->setCurrentIndex(0);
        QCOMPARE(w->Pctrl_Bot->currentIndex(), 0);
    }

    // "出库开单" asks about the bill it ships, read at the press, whatever bill filled the product page
    // before: a partly shipped bill (已开出库单) fills no page of its own.
    void shortageOfTheShippedBill_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("shipped");
        QTest::addColumn<QString>("meanwhile");  // SQL run between the clicks and the press
        QTest::addColumn<bool>("asked");
        const QString none;
        QTest::newRow("short, then a partly shipped one in stock") << "XS-6"
                                                                   << "XS-9" << none << false;
        QTest::newRow("in stock, then a partly shipped short one") << "XS-10"
                                                                   << "XS-8" << none << true;
        QTest::newRow("partly shipped short, then one in stock") << "XS-8"
                                                                 << "XS-10" << none << false;
        QTest::newRow("partly shipped in stock, then short") << "XS-9"
                                                             << "XS-6" << none << true;
        QTest::newRow("partly shipped short alone") << ""
                                                    << "XS-8" << none << true;
        QTest::newRow("in stock when clicked, sold out at the press")
            << ""
            << "XS-10"
            << "UPDATE qdhproductinfo SET fwhnow=0 WHERE sNo='P1'" << true;
    }
    void shortageOfTheShippedBill() {
        QFETCH(QString, first);
        QFETCH(QString, shipped);
        QFETCH(QString, meanwhile);
        QFETCH(bool, asked);
        // 8: 300 left to ship of a product with 260 in stock; 9: 2 left of P1 (stock 4); both with a
        // voucher already. 10: released, 1 of P1 to ship.
        const QStringList rows{
            QStringLiteral(
                "INSERT INTO tlsalebill (iID, sSortNo, sNo, sCustom, sEmSale, sHabitus, "
                "fRealTotalMoney, fgetmoney, fungetmoney, fwritinvo, sAlInvo, sAlProd, fprocount, "
                "fExpoprocou, iFk6061, iFK6066, dDate) VALUES "
                "(8, '0001', 'XS-8', '丙公司', '王五', '进行中', 0, 0, 0, 0, '同意开票', '同意发货', "
                "400, 100, 37, -1, 46293), "
                "(9, '0001', 'XS-9', '丙公司', '王五', '进行中', 0, 0, 0, 0, '同意开票', '同意发货', "
                "3, 1, 38, -1, 46292), "
                "(10, '0001', 'XS-10', '丙公司', '王五', '进行中', 0, 0, 0, 0, '同意开票', "
                "'同意发货', 1, 0, 39, -1, 46291)"),
            QStringLiteral(
                "INSERT INTO tlsaleprolit (iID, iFK6025, sNo, sName, funProCout) VALUES "
                "(80, 8, 'P3', '垫片', 300), (90, 9, 'P1', '螺丝', 2), (100, 10, 'P1', '螺丝', 1)"),
            QStringLiteral("INSERT INTO qdhproductinfo (iID, sSortNo, sNo, sName, fwhnow) VALUES "
                           "(3, '0001', 'P3', '垫片', 260)"),
            QStringLiteral("INSERT INTO tlExpoProMang (iID, sNo, fprocount, iFK6025, dDate) VALUES "
                           "(80, 'CK-80', 100, 8, 46293), (90, 'CK-90', 1, 9, 46292)")};
        const auto cleanUp = [this] {
            server->sql(QStringLiteral("DELETE FROM tlsalebill WHERE iID BETWEEN 8 AND 10"));
            server->sql(QStringLiteral("DELETE FROM tlsaleprolit WHERE iID >= 80"));
            server->sql(QStringLiteral("DELETE FROM qdhproductinfo WHERE iID = 3"));
            server->sql(QStringLiteral("DELETE FROM tlExpoProMang WHERE iID >= 80"));
            server->sql(QStringLiteral("UPDATE qdhproductinfo SET fwhnow=1.5 WHERE iID=1"));
            server->sql(QStringLiteral("UPDATE qdhproductinfo SET fwhnow=2.5 WHERE iID=2"));
        };
        cleanUp();
        for (const QString& sql : rows) server->sql(sql);
        ui::DialogRecorder boxes;
        boxes.queueAnswers({false});
        auto w = open(6086);
        if (!first.isEmpty()) select(*w, billColumn(*w), first);
        select(*w, billColumn(*w), shipped);
        if (!meanwhile.isEmpty()) server->sql(meanwhile);
        boxes.clear();
        w->Lbl_Sbtn_New->click();
        cleanUp();
        // Without the question the press reaches the dispatcher (the voucher's editor is not linked in).
        QCOMPARE(boxes.lastId(),
                 asked ? QStringLiteral("dashboard.shortAsk") : QStringLiteral("dispatch.notProvided"));
    }
};

ORDIX_TEST(TestDashboardActions)
#include "test_dashboardactions.moc"
