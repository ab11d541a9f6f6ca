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
