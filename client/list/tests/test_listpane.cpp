// The list window's category pane, user filter, search panel, date bar and heat analysis, offscreen
// on a real server: rows dropped on a node, the topic values, the forced own records and the sales
// manager's filter, the combined condition through a registered stand-in, the date bar's periods and
// the heat analysis's cutoff.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "clientfixture.h"
#include "columnsettingspanel.h"
#include "dialogs.h"
#include "dm/tdmnormal.h"
#include "listdatebar.h"
#include "listmodulefacts.h"
#include "listwindowfixture.h"
#include "pickers/tfrmsellogins.h"
#include "registry/moduledispatcher.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "userfilter.h"

using listtest::dayNumber;
using listtest::loginAs;
using listtest::openWindow;
using listtest::rights;
using listtest::rightsRow;

namespace {

// A small customer tree of its own: 01 客户 > 0101 甲类, 0102 乙类.
QStringList categoryTree() {
    return {QStringLiteral("DELETE FROM TllMyBaseInfo WHERE iTypeID IN (6511, 7003)"),
            QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) VALUES "
                           "(901, 6511, '客户', '01', '客户'), (902, 6511, '甲类', '0101', '甲类'), "
                           "(903, 6511, '乙类', '0102', '乙类'), "
                           "(911, 7003, '仓一', '01', '仓一'), (912, 7003, 'A''仓', '02', 'A''仓')")};
}

using listtest::node;

// Loads a node's records as a click on it does.
void loadNode(TFmMyFormModal_f2& w, const QString& text) {
    w.TV_Left->setCurrentItem(node(*w.TV_Left, text));
    w.LoadByCategory();
}

QStringList listed(const TFmMyFormModal_f2& w, int column = 0) {
    QStringList names;
    for (int i = 0; i < w.LV_Main->topLevelItemCount(); ++i)
        names << w.LV_Main->topLevelItem(i)->text(column);
    names.sort();
    return names;
}

// The user picker answers with these names, or as cancelled when empty; counts its openings.
void answerPicker(TdmNormal& dm, const QString& names, int* asked = nullptr) {
    dm.runPicker = [names, asked](QDialog& d) {
        if (asked) ++*asked;
        auto& picker = static_cast<TfrmSelLogins&>(d);
        picker.ChosenNames = names;
        return int(names.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
    };
}

}  // namespace

class TestListPane : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void droppedRowsMoveWithTheirContacts() {
        testkit::TestServer::Options o;
        o.fixtureSql = categoryTree();
        o.fixtureSql << rightsRow(7, 6061, rights({10, 11, 12})) << rightsRow(8, 6061, rights({10}))
                     << QStringLiteral("UPDATE tllSysUserLicense SET iEdit=0 WHERE iUserGroupNo=8")
                     << QStringLiteral(
                            "INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sName) VALUES "
                            "(1, '0101', '甲类', '一'), (2, '0101', '甲类', '二'), "
                            "(3, '0101', '甲类', '三')")
                     << QStringLiteral(
                            "INSERT INTO tlcustlm (iID, sSortNo, sSortName, sName, iFK6061) VALUES "
                            "(11, '0101', '甲类', '一的人', 1), (13, '0101', '甲类', '三的人', 3)")
                     << QStringLiteral(
                            "CREATE TRIGGER keep_three BEFORE UPDATE ON tlcustlm WHEN OLD.iFK6061=3 "
                            "BEGIN SELECT RAISE(ABORT, 'kept'); END");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        auto w = openWindow(f.dm(), 6061);
        QVERIFY(w);
        w->show();
        QCOMPARE(w->Nb_Main->currentIndex(), 2);
        const auto where = [&server](const char* table, int id) -> QString {
            const Dataset row = server.sql(QStringLiteral("SELECT sSortNo, sSortName FROM %1 WHERE iID=%2")
                                               .arg(QLatin1StringView(table))
                                               .arg(id));
            return row.value(0, 0).toString() + u'|' + row.value(0, 1).toString();
        };
        QTreeWidgetItem* target = node(*w->TV_Left, QStringLiteral("乙类"));
        QVERIFY(target);

        // Only rows of the list view are taken, and only onto a node.
        QVERIFY(w->Pane->TV_LeftDragOver(w->LV_Main, target));
        QVERIFY(!w->Pane->TV_LeftDragOver(w->SG_Main, target));
        QVERIFY(!w->Pane->TV_LeftDragOver(w->DB_Main, target));
        QVERIFY(!w->Pane->TV_LeftDragOver(w->LV_Main, nullptr));

        loadNode(*w, QStringLiteral("甲类"));
        QCOMPARE(w->LV_Main->topLevelItemCount(), 3);
        w->LV_Main->selectAll();
        w->Pane->TV_LeftDragDrop(w->SG_Main, target);
        QVERIFY(recorder.entries().isEmpty());

        // Declining moves nothing and does not refresh.
        int loads = w->loads();
        recorder.queueAnswers({false});
        w->Pane->TV_LeftDragDrop(w->LV_Main, target);
        QCOMPARE(recorder.lastText(), QStringLiteral("您真的要修改选中记录的类别为[乙类]?确定[Yes]"));
        QCOMPARE(w->loads(), loads);
        QCOMPARE(where("tlcustomercom", 1), QStringLiteral("0101|甲类"));

        // A contact update that fails keeps its company where it was; the others move, with their
        // contacts, and the list refreshes once.
        recorder.clear();
        w->LV_Main->selectAll();
        w->Pane->TV_LeftDragDrop(w->LV_Main, target);
        QCOMPARE(recorder.ids().join(u' '), QStringLiteral("list.move.ask list.move.failed"));
        QCOMPARE(w->loads(), loads + 1);
        QCOMPARE(where("tlcustomercom", 1), QStringLiteral("0102|乙类"));
        QCOMPARE(where("tlcustomercom", 2), QStringLiteral("0102|乙类"));
        QCOMPARE(where("tlcustlm", 11), QStringLiteral("0102|乙类"));
        QCOMPARE(where("tlcustomercom", 3), QStringLiteral("0101|甲类"));
        QCOMPARE(where("tlcustlm", 13), QStringLiteral("0101|甲类"));
        QCOMPARE(listed(*w), QStringList{QStringLiteral("三")});

        // Without the edit right nothing is asked and nothing moves.
        loginAs(f.dm(), QStringLiteral("qian"), 8);
        auto viewer = openWindow(f.dm(), 6061);
        viewer->show();
        loadNode(*viewer, QStringLiteral("甲类"));
        viewer->LV_Main->selectAll();
        recorder.clear();
        viewer->Pane->TV_LeftDragDrop(viewer->LV_Main, node(*viewer->TV_Left, QStringLiteral("乙类")));
        QCOMPARE(recorder.ids(), QStringList{QStringLiteral("list.move.noEdit")});
        QCOMPARE(where("tlcustomercom", 3), QStringLiteral("0101|甲类"));
    }

    void aMovedProductTakesTheNodeAsWarehouse_data() {
        QTest::addColumn<QString>("warehouse");
        QTest::newRow("plain") << QStringLiteral("仓一");
        QTest::newRow("quote") << QStringLiteral("A'仓");
    }
    void aMovedProductTakesTheNodeAsWarehouse() {
        QFETCH(QString, warehouse);
        testkit::TestServer::Options o;
        o.fixtureSql = categoryTree();
        o.fixtureSql << rightsRow(7, 7003, rights({10, 11, 12}))
                     << QStringLiteral(
                            "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, sName, swarehouse) "
                            "VALUES (1, '01', '仓一', '螺丝', '仓一'), (2, '02', 'A''仓', '螺母', 'A''仓')");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        auto w = openWindow(f.dm(), 7003);
        QVERIFY(w);
        w->show();
        w->showView(2);
        QCOMPARE(w->LV_Main->topLevelItemCount(), 2);
        w->LV_Main->selectAll();
        w->Pane->TV_LeftDragDrop(w->LV_Main, node(*w->TV_Left, warehouse));
        const Dataset rows =
            server.sql(QStringLiteral("SELECT DISTINCT swarehouse, sSortName FROM qdhproductinfo"));
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.value(0, 0).toString(), warehouse);
        QCOMPARE(rows.value(0, 1).toString(), warehouse);
    }

    void ownRecordsStayForced() {
        testkit::TestServer::Options o;
        o.fixtureSql = categoryTree();
        o.fixtureSql << rightsRow(7, 6061, rights({5, 10})) << rightsRow(8, 6061, rights({10}))
                     << QStringLiteral(
                            "INSERT INTO tlcustomercom (iID, sSortNo, sName, sResponPeople) VALUES "
                            "(1, '0101', '赵的', 'zhao'), (2, '0101', '李的', 'li')");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        ui::DialogRecorder recorder;
        f.dm().ListFilterUserName.clear();
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        auto w = openWindow(f.dm(), 6061);
        w->show();
        const QString own = list::BuildUserFilter(listtest::moduleFacts(), QStringLiteral("zhao"), 6061);
        QCOMPARE(w->state().ownerFilter, own);
        QVERIFY(w->Owner->ownRecordsForced());
        QVERIFY(w->Tbtn_FilterbyUser->isHidden());
        QVERIFY(w->Owner->Sbtn_selectUser->isHidden());
        QVERIFY(w->Owner->Sbtn_selectUserClose->isHidden());

        // Neither the buttons nor a picked or cancelled pick lead to anyone else's records.
        int asked = 0;
        for (const QString& answer : {QStringLiteral("li"), QString()}) {
            answerPicker(f.dmNormal(), answer, &asked);
            w->Owner->Tbtn_FilterbyUserClick();
            w->Owner->Sbtn_selectUserClick();
            w->Owner->Sbtn_selectUserCloseClick();
            w->Owner->Chb_ExtraGL->setChecked(!w->Owner->Chb_ExtraGL->isChecked());
            w->Owner->ApplyUserFilter();
            QCOMPARE(w->state().ownerFilter, own);
            loadNode(*w, QStringLiteral("甲类"));
            QCOMPARE(listed(*w), QStringList{QStringLiteral("赵的")});
        }
        QCOMPARE(asked, 0);

        // A user without the restriction picks another user; a cancelled pick shows everyone's.
        loginAs(f.dm(), QStringLiteral("qian"), 8);
        auto free = openWindow(f.dm(), 6061);
        free->show();
        QVERIFY(!free->Owner->ownRecordsForced());
        answerPicker(f.dmNormal(), QStringLiteral("li"));
        free->Owner->Tbtn_FilterbyUserClick();
        QCOMPARE(free->state().ownerFilter,
                 list::BuildUserFilter(listtest::moduleFacts(), QStringLiteral("li"), 6061));
        QCOMPARE(f.dm().ListFilterUserName, QStringLiteral("li"));
        QVERIFY(free->Owner->Chb_ExtraGL->isChecked());
        QVERIFY(free->Tbtn_FilterbyUser->isHidden());
        loadNode(*free, QStringLiteral("甲类"));
        QCOMPARE(listed(*free), QStringList{QStringLiteral("李的")});
        free->Owner->Sbtn_selectUserCloseClick();
        QVERIFY(free->state().ownerFilter.isEmpty());
        QVERIFY(!free->Owner->Chb_ExtraGL->isChecked());
        answerPicker(f.dmNormal(), QString());
        free->Owner->Sbtn_selectUserClick();
        QVERIFY(free->state().ownerFilter.isEmpty());
        QVERIFY(!free->Owner->Chb_ExtraGL->isChecked());
        QCOMPARE(free->Owner->Chb_ExtraGL->text(), QStringLiteral("按业务员等过滤"));
        f.dm().ListFilterUserName.clear();
    }

    // A salesperson's own view stays his: the strip offers no "选业务员" nor its close, and neither
    // leads to a colleague's records (nor, closed, to everybody's) in any own view.
    void aSalespersonStaysInHisOwnViews() {
        const QList<int> ownViews{6104, 6102, 6103, 6105, 6106, 6109};
        testkit::TestServer::Options o;
        o.fixtureSql = categoryTree();
        for (int code : ownViews) o.fixtureSql << rightsRow(7, code, rights({10}));
        o.fixtureSql << QStringLiteral(
            "INSERT INTO tlcustomercom (iID, sSortNo, sName, sResponPeople) VALUES "
            "(1, '0101', '李的', 'li'), (2, '0101', '王的', 'wang'), (3, '0101', '共管的', 'wang,li')");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        ui::DialogRecorder recorder;
        f.dm().ListFilterUserName.clear();
        loginAs(f.dm(), QStringLiteral("li"), 7);
        for (int code : ownViews) {
            auto w = openWindow(f.dm(), code);
            QVERIFY2(w, qPrintable(QString::number(code)));
            w->show();
            const QString own = w->state().ownerFilter;
            QVERIFY2(!own.trimmed().isEmpty(), qPrintable(QString::number(code)));
            QVERIFY(w->Owner->isVisible());
            QCOMPARE(w->Owner->Lbl_LeftTop_GL_EmsaleNa->text(), QStringLiteral("li"));
            QVERIFY2(w->Owner->Sbtn_selectUser->isHidden(), qPrintable(QString::number(code)));
            QVERIFY(w->Owner->Sbtn_selectUserClose->isHidden());
            QVERIFY(w->Tbtn_FilterbyUser->isHidden());

            // The strip's own buttons as the window wires them: a colleague picked, then the
            // filter closed.
            int asked = 0;
            answerPicker(f.dmNormal(), QStringLiteral("wang"), &asked);
            w->Owner->Sbtn_selectUser->click();
            QCOMPARE(w->state().ownerFilter, own);
            w->Owner->Sbtn_selectUserClose->click();
            w->Tbtn_FilterbyUser->click();
            QCOMPARE(w->state().ownerFilter, own);
            QCOMPARE(asked, 0);
            QVERIFY(f.dm().ListFilterUserName.isEmpty());
            if (code == 6104) {
                loadNode(*w, QStringLiteral("甲类"));
                QCOMPARE(listed(*w), (QStringList{QStringLiteral("共管的"), QStringLiteral("李的")}));
            }
        }
        QVERIFY(recorder.entries().isEmpty());
    }

    void aSalesManagerWhoUnticksIsAskedAtOnce() {
        testkit::TestServer::Options o;
        o.fixtureSql = categoryTree();
        o.fixtureSql << rightsRow(7, 6104, rights({10}))
                     << QStringLiteral(
                            "INSERT INTO tlcustomercom (iID, sSortNo, sName, sResponPeople) VALUES "
                            "(1, '0101', '经理的', 'zhang'), (2, '0101', '组员的', 'li')");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        ui::DialogRecorder recorder;
        f.dm().ListFilterUserName.clear();
        loginAs(f.dm(), QStringLiteral("zhang"), 7, QStringLiteral("销售主管"));
        auto w = openWindow(f.dm(), 6104);
        w->show();
        QVERIFY(w->Owner->Chb_ExtraGL->isChecked());
        const QString own = list::BuildUserFilter(listtest::moduleFacts(), QStringLiteral("zhang"), 6104);

        // Cancelled: his own records.
        int asked = 0;
        answerPicker(f.dmNormal(), QString(), &asked);
        w->Owner->Chb_ExtraGL->click();
        QCOMPARE(asked, 1);
        QCOMPARE(w->state().ownerFilter, own);
        QVERIFY(w->Owner->Chb_ExtraGL->isChecked());

        // Answered: the members picked.
        answerPicker(f.dmNormal(), QStringLiteral("li,wu"), &asked);
        w->Owner->Chb_ExtraGL->click();
        QCOMPARE(asked, 2);
        QCOMPARE(w->state().ownerFilter,
                 list::BuildUserFilter(listtest::moduleFacts(), QStringLiteral("li,wu"), 6104));
        QVERIFY(w->Owner->Chb_ExtraGL->isChecked());
        w->Owner->Sbtn_selectUserCloseClick();
        QCOMPARE(w->state().ownerFilter, own);
        QVERIFY(w->Owner->isHidden());
        f.dm().ListFilterUserName.clear();
    }

    void topicValuesAndExactValueLoads() {
        testkit::TestServer::Options o;
        o.fixtureSql = categoryTree();
        o.fixtureSql << rightsRow(7, 6061, rights({10}), QStringLiteral("903"))
                     << rightsRow(8, 6061, rights({10}))
                     << QStringLiteral(
                            "INSERT INTO tlcustomercom (iID, sSortNo, sName, sZone) VALUES "
                            "(1, '0101', '甲一', '进行中'), (2, '0102', '乙一', '进行中'), "
                            "(3, '0102', '乙二', '进行中的'), (4, '0101', '甲二', '已完成')");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        ui::DialogRecorder recorder;
        const auto values = [](const TFmMyFormModal_f2& w) {
            QStringList v;
            for (int i = 0; i < w.Pane->LV_TopicName->topLevelItemCount(); ++i)
                v << w.Pane->LV_TopicName->topLevelItem(i)->text(1);
            v.sort();
            return v;
        };
        struct Case {
            int group;
            QStringList names;
        };
        for (const Case& c : {Case{7, {QStringLiteral("乙一"), QStringLiteral("乙二")}},
                              Case{8,
                                   {QStringLiteral("乙一"), QStringLiteral("乙二"), QStringLiteral("甲一"),
                                    QStringLiteral("甲二")}}}) {
            loginAs(f.dm(), QStringLiteral("zhao"), c.group);
            auto w = openWindow(f.dm(), 6061);
            w->show();
            w->Pane->FillTopicValues(*w->Pane->LV_TopicName, QStringLiteral("sName"));
            QCOMPARE(values(*w), c.names);
        }

        // A chosen value loads its records exactly; the print title names it.
        loginAs(f.dm(), QStringLiteral("zhao"), 8);
        auto w = openWindow(f.dm(), 6061);
        w->show();
        w->TopicField = QStringLiteral("sZone");
        w->Pane->FillTopicValues(*w->Pane->LV_TopicName, w->TopicField);
        QCOMPARE(values(*w), (QStringList{QStringLiteral("已完成"), QStringLiteral("进行中"),
                                          QStringLiteral("进行中的")}));
        for (int i = 0; i < w->Pane->LV_TopicName->topLevelItemCount(); ++i)
            if (w->Pane->LV_TopicName->topLevelItem(i)->text(1) == QStringLiteral("进行中"))
                w->Pane->LV_TopicName->setCurrentItem(w->Pane->LV_TopicName->topLevelItem(i));
        w->Pane->LV_TopicNameClick();
        QCOMPARE(w->searchMode(), 2);
        QCOMPARE(listed(*w), (QStringList{QStringLiteral("乙一"), QStringLiteral("甲一")}));
        QVERIFY(w->ColumnSettings->Mm_PrSetCapt->text().startsWith(w->ModuleCaption +
                                                                   QStringLiteral("[进行中]\r制表人:")));
        // Paging keeps the value.
        w->RefreshList(0);
        QCOMPARE(listed(*w), (QStringList{QStringLiteral("乙一"), QStringLiteral("甲一")}));
    }

    void relatedCategoryWithoutANodeLoadsNothing() {
        testkit::TestServer::Options o;
        o.fixtureSql = categoryTree();
        o.fixtureSql << rightsRow(7, 7003, rights({10}));
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        auto w = openWindow(f.dm(), 7003);
        w->show();
        w->TV_Left->setCurrentItem(nullptr);
        w->Search->ChB_RelSortNoSearch->click();
        QCOMPARE(recorder.ids(), QStringList{QStringLiteral("list.related.category")});
        QVERIFY(!w->Search->ChB_RelSortNoSearch->isChecked());
        // Ticked from elsewhere while no node is chosen: loads stop.
        const int loads = w->loads();
        w->Search->ChB_RelSortNoSearch->setChecked(true);
        w->RefreshList(0);
        w->Sbtn_WeekDayClick();
        QCOMPARE(w->loads(), loads);
        w->TV_Left->setCurrentItem(node(*w->TV_Left, QStringLiteral("仓一")));
        w->Search->ChB_RelSortNoSearch->setChecked(false);
        w->Search->ChB_RelSortNoSearch->click();
        QCOMPARE(w->Search->ChB_RelSortNoSearch->text(), QStringLiteral("关联：[仓一]察看"));
    }

    void theCombinedConditionJoinsTheNextLoad() {
        testkit::TestServer::Options o;
        o.fixtureSql = categoryTree();
        o.fixtureSql << rightsRow(7, 6061, rights({10}))
                     << QStringLiteral(
                            "INSERT INTO tlcustomercom (iID, sSortNo, sName) VALUES "
                            "(1, '0101', '甲一'), (2, '0101', '甲二')");
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        auto w = openWindow(f.dm(), 6061);
        w->show();
        loadNode(*w, QStringLiteral("甲类"));
        QCOMPARE(listed(*w).size(), 2);

        // No dialog yet: the notice, and no condition.
        w->MMN_S_MultSearClick();
        QVERIFY(!recorder.entries().isEmpty());
        QVERIFY(w->Search->CHb_RelMyMutiSql->isHidden());
        QVERIFY(w->Search->Lbl_sMyMultiSql->text().isEmpty());

        // The combined query's stand-in hands back a condition and its rows as the real one does.
        struct Search : QDialog, ToolResult {
            QString resultText() const override { return QStringLiteral("(sName='甲二')"); }
            QString resultState() const override { return QStringLiteral("sName,等于,甲二"); }
        };
        QStringList handed;
        f.dm().windows().addToolWindow(QStringLiteral("ShowMultiSearch"),
                                       [&handed](TDM&, const ModuleContext& c) -> QWidget* {
                                           handed = c.texts;
                                           return new Search;
                                       });
        f.dm().dispatcher().runModal = [](QDialog& d) { d.accept(); };
        const int loads = w->loads();
        w->MMN_S_MultSearClick();
        QCOMPARE(w->loads(), loads);
        QCOMPARE(handed.value(0), QString());
        QVERIFY(w->Search->CHb_RelMyMutiSql->isChecked());
        QVERIFY(!w->Search->CHb_RelMyMutiSql->isHidden());
        QCOMPARE(w->Search->Lbl_sMyMultiSqlTxt->text(), QStringLiteral("sName,等于,甲二"));
        w->RefreshList(0);
        QCOMPARE(listed(*w), QStringList{QStringLiteral("甲二")});
        // Reopened with the rows it gave.
        w->MMN_S_MultSearClick();
        QCOMPARE(handed.value(0), QStringLiteral("sName,等于,甲二"));

        w->Search->CHb_RelMyMutiSql->click();
        QVERIFY(w->Search->Lbl_sMyMultiSql->text().isEmpty());
        QVERIFY(w->Search->CHb_RelMyMutiSql->isHidden());
        w->RefreshList(0);
        QCOMPARE(listed(*w).size(), 2);
        f.dm().dispatcher().runModal = nullptr;
    }

    void datePeriods() {
        using list::CalendarPeriod;
        const CalendarPeriod january{QDate(2025, 1, 1), QDate(2025, 1, 31), 2025, 1};
        const CalendarPeriod december = list::stepPeriod(list::MonthView, january, false);
        QCOMPARE(december.begin, QDate(2024, 12, 1));
        QCOMPARE(december.end, QDate(2024, 12, 31));
        QCOMPARE(list::periodCaption(list::MonthView, december.begin), QStringLiteral("12月"));
        const CalendarPeriod next = list::stepPeriod(list::MonthView, december, true);
        QCOMPARE(next.begin, QDate(2025, 1, 1));
        QCOMPARE(next.end, QDate(2025, 1, 31));
        QCOMPARE(
            list::stepPeriod(list::MonthView, list::periodOf(list::MonthView, QDate(2024, 2, 10)), true).end,
            QDate(2024, 3, 31));
        QCOMPARE(list::periodCaption(list::WeekView, QDate(2025, 12, 29)), QStringLiteral("第1周"));
        QCOMPARE(list::periodOf(list::WeekView, QDate(2025, 12, 31)).begin, QDate(2025, 12, 29));
        QCOMPARE(list::periodCaption(list::DayView, QDate(2025, 6, 9)), QStringLiteral("9号"));
        const CalendarPeriod week =
            list::stepPeriod(list::WeekView, list::periodOf(list::WeekView, QDate(2025, 6, 11)), false);
        QCOMPARE(week.begin, QDate(2025, 6, 2));
        QCOMPARE(week.end, QDate(2025, 6, 8));
        QCOMPARE(list::rangeCaption(QDate(2025, 6, 2), QDate(2025, 6, 8)),
                 QStringLiteral("25-06-02至25-06-08"));
    }

    void theDateBar() {
        testkit::TestServer::Options o;
        o.fixtureSql = categoryTree();
        o.fixtureSql << rightsRow(7, 6061, rights({10}))
                     << QStringLiteral(
                            "INSERT INTO tlcustomercom (iID, sSortNo, sName, dDate) VALUES "
                            "(1, '0101', '今天', %1), (2, '0101', '昨天', %2), (3, '0101', '上月', %3)")
                            .arg(dayNumber(listtest::Today))
                            .arg(dayNumber(listtest::Today.addDays(-1)))
                            .arg(dayNumber(listtest::Today.addMonths(-1)));
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        auto w = openWindow(f.dm(), 6061);
        w->show();
        QCOMPARE(w->DateBar->CBB_MyDateCust->count(), 3);
        // The first load was the follow-ups due today; the bar goes by the date of entry.
        QCOMPARE(w->state().dateColumn, QStringLiteral("DRESERVE1"));
        w->DateBar->CBB_MyDateCust->setCurrentIndex(0);
        QCOMPARE(w->state().dateColumn, QStringLiteral("DDATE"));
        w->Tbtn_Calendar->click();
        QVERIFY(!w->DateBar->isHidden());
        QVERIFY(w->Tbtn_Calendar->isHidden());
        QVERIFY(w->DateBar->Sbtn_WeekDay->isChecked());
        QCOMPARE(w->DateBar->Lbl_CalView_Info->text(), QStringLiteral("11号"));
        QCOMPARE(listed(*w), QStringList{QStringLiteral("今天")});

        // In the day view the begin picker moves the end and reloads at once.
        int loads = w->loads();
        w->DateBar->DTP_beginCal->setDate(listtest::Today.addDays(-1));
        QCOMPARE(w->DateBar->DTP_EndCal->date(), listtest::Today.addDays(-1));
        QCOMPARE(w->loads(), loads + 1);
        QCOMPARE(listed(*w), QStringList{QStringLiteral("昨天")});

        w->DateBar->SBtn_CalView_Next->click();
        w->DateBar->SBtn_CalView_Next->click();
        QCOMPARE(w->DateBar->Lbl_CalView_Info->text(), QStringLiteral("12号"));
        QVERIFY(w->DateBar->Lbl_CalView_Info->styleSheet().contains(QStringLiteral("red")));

        w->DateBar->Sbtn_WeekMonth->click();
        QCOMPARE(w->DateBar->Lbl_CalView_Info->text(), QStringLiteral("6月"));
        QVERIFY(!w->DateBar->Lbl_CalView_Info->styleSheet().contains(QStringLiteral("red")));
        QCOMPARE(listed(*w).size(), 2);
        w->DateBar->SBtn_CalView_Prev->click();
        QCOMPARE(w->DateBar->Lbl_CalView_Info->text(), QStringLiteral("5月"));
        QCOMPARE(w->rangeBegin(), QDate(2025, 5, 1));
        QCOMPARE(w->rangeEnd(), QDate(2025, 5, 31));
        QCOMPARE(listed(*w), QStringList{QStringLiteral("上月")});

        // The free range loads on "刷新" only; the related date names it.
        w->DateBar->Sbtn_viewanydays->click();
        loads = w->loads();
        w->DateBar->DTP_beginCal->setDate(QDate(2025, 5, 1));
        w->DateBar->DTP_EndCal->setDate(QDate(2025, 6, 30));
        QCOMPARE(w->loads(), loads);
        w->Search->ChB_RelDateSearch->setChecked(true);
        w->DateBar->Sbtn_calendar_refresh->click();
        QCOMPARE(w->loads(), loads + 1);
        QCOMPARE(listed(*w).size(), 3);
        QCOMPARE(w->Search->ChB_RelDateSearch->text(), QStringLiteral("关联[25-05-01至25-06-30]查询"));

        // The date column is chosen without a reload; closing keeps the date filter.
        loads = w->loads();
        w->DateBar->CBB_MyDateCust->setCurrentIndex(2);
        QCOMPARE(w->state().dateColumn, QStringLiteral("DRESERVE2"));
        QCOMPARE(w->loads(), loads);
        w->DateBar->SpeedButton4->click();
        QVERIFY(w->DateBar->isHidden());
        QVERIFY(!w->Tbtn_Calendar->isHidden());
        QCOMPARE(w->searchMode(), 3);
        QCOMPARE(w->loads(), loads);
    }

    void heatAnalysis() {
        const QDate today(2025, 12, 12);
        testkit::TestServer::Options o;
        o.fixtureSql = categoryTree();
        o.fixtureSql << rightsRow(7, 6061, rights({10})) << rightsRow(7, 6025, rights({10}))
                     << QStringLiteral(
                            "INSERT INTO tlcustomercom (iID, sSortNo, sName, dReserve2) VALUES "
                            "(1, '0101', '六日', %1), (2, '0101', '九日', %2), (3, '0101', '从未', NULL)")
                            .arg(dayNumber(QDate(2025, 12, 6)))
                            .arg(dayNumber(QDate(2025, 12, 9)));
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        loginAs(f.dm(), QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        auto w = openWindow(f.dm(), 6061);
        w->today = [today] { return today; };
        w->show();
        QVERIFY(w->action(QStringLiteral("MMN_T_RDFX"))->isVisible());
        loadNode(*w, QStringLiteral("甲类"));
        QCOMPARE(listed(*w).size(), 3);

        // Switching on does not reload; the next load keeps the cold companies.
        int loads = w->loads();
        w->MMN_T_RDFXClick();
        QVERIFY(!w->Heat->isHidden());
        QVERIFY(w->Heat->Chb_ON_RDFX->isChecked());
        QCOMPARE(w->Heat->DTP_dDate->date(), QDate(2025, 12, 7));
        QCOMPARE(w->loads(), loads);
        w->RefreshList(0);
        QCOMPARE(listed(*w), (QStringList{QStringLiteral("从未"), QStringLiteral("六日")}));
        QCOMPARE(w->Heat->LBl_HotAnsiInfo->text(),
                 w->ModuleCaption + QStringLiteral("热度分析：已经5天没有[联系记录]的甲类"));

        // The day count: blank gives 5, a number moves the cutoff, anything else keeps it.
        struct Case {
            const char* typed;
            const char* shown;
            QDate cutoff;
            bool refused;
        };
        for (const Case& c :
             {Case{"10", "10", QDate(2025, 12, 2), false}, Case{"", "5", QDate(2025, 12, 7), false},
              Case{"abc", "5", QDate(2025, 12, 7), true}, Case{"2.5", "5", QDate(2025, 12, 7), true},
              Case{"2", "2", QDate(2025, 12, 10), false}}) {
            recorder.clear();
            w->Heat->CBB_DayCount->setEditText(QString::fromUtf8(c.typed));
            w->CBB_DayCountChange();
            QCOMPARE(w->Heat->CBB_DayCount->currentText(), QString::fromUtf8(c.shown));
            QCOMPARE(w->Heat->DTP_dDate->date(), c.cutoff);
            QCOMPARE(recorder.ids().size(), c.refused ? 1 : 0);
        }
        w->RefreshList(0);
        QCOMPARE(listed(*w),
                 (QStringList{QStringLiteral("九日"), QStringLiteral("从未"), QStringLiteral("六日")}));

        // Off restores the caption at once, without a load.
        loads = w->loads();
        w->Heat->Chb_ON_RDFX->click();
        QCOMPARE(w->Heat->LBl_HotAnsiInfo->text(), QStringLiteral("当前分析项目:"));
        QCOMPARE(w->loads(), loads);
        w->Heat->SBtn_Rdfx->click();
        QVERIFY(w->Heat->isHidden());

        // Not offered for other lists.
        auto bills = openWindow(f.dm(), 6025);
        bills->show();
        QVERIFY(!bills->action(QStringLiteral("MMN_T_RDFX"))->isVisible());
        bills->MMN_T_RDFXClick();
        QVERIFY(bills->Heat->isHidden());
        QVERIFY(!bills->Heat->Chb_ON_RDFX->isChecked());
    }
};

ORDIX_TEST(TestListPane)
#include "test_listpane.moc"
