// The list window offscreen on a real server: the DB grid's model over 100,000 rows holds only the
// pages shown and sorts on the server; the first loads by module code; the granted category; the
// own views' names and columns; the line tables' buttons; the stored view.
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "listcells.h"
#include "listgridmodel.h"
#include "listpagingbar.h"
#include "registry/moduledispatcher.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmmyformmodal_f2.h"

namespace {

// Group 7 "测试组" with a rights row for the modules the tests open; zhao is its user.
QStringList groupFixture(const QString& grant06061 = QStringLiteral("0")) {
    return {
        QStringLiteral(
            "INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES (7, '测试组', 9)"),
        QStringLiteral("INSERT INTO tllSysUserLicense (iUserGroupNo, iSerNo, iNew, iEdit, iDelete, iPrint, "
                       "iExport, iExtraMol, iReserve1, iReserve2, sPara1) VALUES "
                       "(7, 6025, 1, 1, 1, 1, 1, 0, 0, 0, '00000100011111111000000000'), "
                       "(7, 6026, 1, 1, 1, 1, 1, 0, 0, 0, '00000000011111111000000000'), "
                       "(7, 6104, 1, 1, 1, 1, 1, 0, 0, 0, '00000000011111111000000000'), "
                       "(7, 6061, 1, 0, 1, 1, 1, 0, 0, ") +
            grant06061 + QStringLiteral(", '00000000011111111000000000')")};
}

std::unique_ptr<TFmMyFormModal_f2> openModuleWindow(TDM& dm, int code) {
    ModuleContext c;
    c.moduleCode = code;
    c.baseCode = dm.windows().traits().baseOf(code);
    c.name =
        QStringLiteral("My_Fm") + QString::number(code) + (code == 6104 ? QStringLiteral("ex") : QString());
    c.userName = dm.CurrentUserName;
    int mysys = 0, exoFm = 0;
    QString dll, fn;
    if (dm.dispatcher().readContext(c, mysys, exoFm, dll, fn) != ModuleDispatcher::ContextRead::Read)
        return nullptr;
    auto w = std::make_unique<TFmMyFormModal_f2>(dm, c);
    w->today = [] { return QDate(2025, 6, 11); };
    return w;
}

void asGroupUser(TDM& dm, const QString& name = QStringLiteral("zhao")) {
    dm.CurrentUserName = name;
    dm.CurrentUser.userName = name;
    dm.CurrentUser.userGroupNo = 7;
}

}  // namespace

class TestTFmMyFormModal_f2 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gridModelHoldsOnlyThePagesShownAndSortsOnTheServer() {
        testkit::TestServer::Options o;
        o.fixtureSql = {QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO tlcustomercom (iID, sSortNo, sName) SELECT i, '01', printf('c%06d', i) FROM n")};
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        list::ListGridModel model(f.dmNormal().pool());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setColumns({QStringLiteral("iID"), QStringLiteral("sName")},
                         {QStringLiteral("号"), QStringLiteral("名")});
        QVERIFY(model.setStatement(QStringLiteral(
            "SELECT  IID,SNAME  FROM tlcustomercom WHERE (sSortNo LIKE '%%')  ORDER BY iID DESC")));
        QCOMPARE(model.rowCount(), 100000);
        QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("c100000"));
        QCOMPARE(model.data(model.index(99999, 1)).toString(), QStringLiteral("c000001"));
        QCOMPARE(model.data(model.index(50000, 0)).toString(), QStringLiteral("50000"));
        QVERIFY(model.pagesRead() <= 4);
        for (int row = 0; row < 100000; row += 9973) model.data(model.index(row, 0));
        QVERIFY(model.cachedPages() <= list::ListGridModel::MaxCachedPages);

        QTableView view;
        view.setModel(&model);
        view.resize(400, 300);
        view.show();
        view.scrollToBottom();
        QCoreApplication::processEvents();
        QVERIFY(model.cachedPages() <= list::ListGridModel::MaxCachedPages);

        model.sort(1);
        QVERIFY(model.statement().endsWith(QStringLiteral(" ORDER BY sName DESC")));
        QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("c100000"));
        model.sort(1);
        QVERIFY(model.statement().endsWith(QStringLiteral(" ORDER BY sName ASC")));
        QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("c000001"));
    }

    void saleBillsOpenOnTheirOpenBills() {
        testkit::TestServer::Options o;
        o.demo = true;
        o.fixtureSql = groupFixture();
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        const qint64 open =
            server.sql(QStringLiteral("SELECT count(*) FROM tlsalebill WHERE sHabitus='进行中'"))
                .value(0, 0)
                .toLongLong();
        QVERIFY(open > 0);
        testkit::ClientFixture f(server);
        asGroupUser(f.dm());
        ui::DialogRecorder recorder;
        auto w = openModuleWindow(f.dm(), 6025);
        QVERIFY(w);
        w->show();
        QCOMPARE(w->Nb_Main->currentIndex(), 2);  // no stored view: the list view
        const int pageSize = w->PageSize();
        const qint64 end = (open % pageSize) ? (open / pageSize + 1) * pageSize : open;
        QCOMPARE(w->Paging->Lbl_PageListCount->text(),
                 QStringLiteral("第%1-%2条 [共%2条]").arg(end - pageSize).arg(open));
        QCOMPARE(w->LV_Main->topLevelItemCount(), int(open % pageSize ? open % pageSize : pageSize));
        QCOMPARE(w->TBtn_New->text(), QStringLiteral("销售开单"));
        QVERIFY(recorder.entries().isEmpty());

        // A view change is stored and the next window opens in it.
        w->showView(1);
        QCOMPARE(f.dm().ReadRegString(QStringLiteral("qdfListstyle")), QStringLiteral("1"));
        auto again = openModuleWindow(f.dm(), 6025);
        again->show();
        QCOMPARE(again->Nb_Main->currentIndex(), 1);
        QCOMPARE(again->SG_Main->item(0, 0)->text(), QStringLiteral("01"));
    }

    void grantedCategoryAndOwnView() {
        testkit::TestServer::Options o;
        o.fixtureSql =
            groupFixture(QStringLiteral("(SELECT IDinfo FROM TllMyBaseInfo WHERE iTypeID=6511 "
                                        "ORDER BY length(sSortNo) DESC, sSortNo LIMIT 1)"));
        o.fixtureSql << QStringLiteral(
            "INSERT INTO tlcustomercom (iID, sSortNo, sName, dDate) SELECT 1, sSortNo, 'in', 45000 FROM "
            "TllMyBaseInfo "
            "WHERE iTypeID=6511 ORDER BY length(sSortNo) DESC, sSortNo LIMIT 1");
        o.fixtureSql << QStringLiteral(
            "INSERT INTO tlcustomercom (iID, sSortNo, sName) VALUES (2, 'ZZ', 'out')");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        asGroupUser(f.dm());
        ui::DialogRecorder recorder;
        auto w = openModuleWindow(f.dm(), 6061);
        QVERIFY(w);
        w->show();
        QVERIFY(!w->GrantedSortNo.isEmpty());
        QVERIFY(w->Pane->Llb_MySQSortNo->text().startsWith(QStringLiteral("授权管理[")));
        QCOMPARE(w->TBtn_Edit->text(), QStringLiteral("查看"));
        w->loadRange(QDate(2000, 1, 1), QDate(2030, 1, 1), QStringLiteral("DDATE"));
        QCOMPARE(w->LV_Main->topLevelItemCount(), 1);

        server.sql(QStringLiteral("DELETE FROM TllMyBaseInfo WHERE iTypeID=6511"));
        auto gone = openModuleWindow(f.dm(), 6061);
        gone->show();
        QCOMPARE(gone->Pane->Llb_MySQSortNo->text(), QStringLiteral("授权管理[没有任何授权]"));
        gone->loadRange(QDate(2000, 1, 1), QDate(2030, 1, 1), QStringLiteral("DDATE"));
        QCOMPARE(gone->LV_Main->topLevelItemCount(), 0);

        auto mine = openModuleWindow(f.dm(), 6104);
        QVERIFY2(mine, qPrintable(
                           server
                               .sql(QStringLiteral("SELECT group_concat(iSerNo) FROM tllSysUserLicense WHERE "
                                                   "iUserGroupNo=7"))
                               .value(0, 0)
                               .toString()));
        QCOMPARE(mine->objectName(), QStringLiteral("My_Fm6104ex"));
        QCOMPARE(mine->BaseModuleCode, 6061);
        QCOMPARE(mine->ModuleCode, 6104);
        mine->show();
        QVERIFY(mine->Search->CbB_ListTitleTextSet->findText(QStringLiteral("客户单位")) >= 0);
    }

    void lineTablesHaveNoRecordButtons() {
        testkit::TestServer::Options o;
        o.fixtureSql = groupFixture();
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        asGroupUser(f.dm());
        ui::DialogRecorder recorder;
        auto w = openModuleWindow(f.dm(), 6026);
        QVERIFY(w);
        w->show();
        QVERIFY(w->TBtn_New->isHidden());
        QVERIFY(w->TBtn_Edit->isHidden());
        QVERIFY(w->TBtn_Delet->isHidden());
        QVERIFY(w->Pnl_Left->isHidden());
        // The list is limited to this month, and the open date bar says so.
        QVERIFY(w->DateBar->isVisible());
        QCOMPARE(w->DateBar->Lbl_CalView_Info->text(),
                 QString::number(w->DateBar->SEdt_Month->value()) + u"月");
        QCOMPARE(w->DateBar->DTP_beginCal->date().day(), 1);
        QCOMPARE(w->DateBar->DTP_EndCal->date(), w->DateBar->DTP_beginCal->date().addMonths(1).addDays(-1));
        QVERIFY(w->DateBar->Sbtn_WeekMonth->isChecked());
        QVERIFY(w->Tbtn_ViewLeftTree->isVisible());
        QVERIFY(w->Tbtn_Calendar->isHidden());
        asGroupUser(f.dm(), QStringLiteral("Admin"));
        auto admin = openModuleWindow(f.dm(), 6026);
        admin->show();
        QVERIFY(!admin->TBtn_Delet->isHidden());
        QCOMPARE(admin->TBtn_Delet->text(), QStringLiteral("删除产品明细(admin专用)"));

        // A line table opens in the view stored for products; its own view change is stored for the
        // other modules and does not change that.
        f.dm().WriteRegString(QStringLiteral("qdproListstyle"), QStringLiteral("0"));
        auto lines = openModuleWindow(f.dm(), 6026);
        lines->show();
        QCOMPARE(lines->Nb_Main->currentIndex(), 0);
        lines->showView(2);
        QCOMPARE(f.dm().ReadRegString(QStringLiteral("qdfListstyle")), QStringLiteral("2"));
        QCOMPARE(f.dm().ReadRegString(QStringLiteral("qdproListstyle")), QStringLiteral("0"));
        auto reopened = openModuleWindow(f.dm(), 6026);
        reopened->show();
        QCOMPARE(reopened->Nb_Main->currentIndex(), 0);
    }

    void cellTexts() {
        const QVariant dayZero = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        QCOMPARE(list::listCellText(6061, QStringLiteral("dDate"), dayZero), QString());
        QCOMPARE(list::gridCellText(6061, QStringLiteral("dDate"), dayZero), QString());
        QCOMPARE(list::listCellText(6061, QStringLiteral("dDate"), QDateTime(QDate(1900, 6, 1), QTime(0, 0))),
                 QStringLiteral("1900-06-01"));
        const QVariant visit = QDateTime(QDate(2025, 6, 11), QTime(9, 30));
        QCOMPARE(list::listCellText(6019, QStringLiteral("dBegDate"), visit),
                 QStringLiteral("2025-06-11 09:30"));
        QCOMPARE(list::gridCellText(6019, QStringLiteral("dBegDate"), visit),
                 QStringLiteral("2025-06-11 09:30"));
        QCOMPARE(list::listCellText(6061, QStringLiteral("dDate"), visit), QStringLiteral("2025-06-11"));
        QCOMPARE(list::listCellText(6061, QStringLiteral("sName"), QStringLiteral("甲")),
                 QStringLiteral("甲"));
    }
};

ORDIX_TEST(TestTFmMyFormModal_f2)
#include "test_tfmmyformmodal_f2.moc"
