// The list window's related-records panel and its card view: the statements and texts as plain
// functions, then offscreen on a real server with stand-in record editors: the tab builders, the
// standard, stored and transfer statements, the product moves, view 2, the rights of the memo, the
// contact text, new and edit, and the shownCards' double click and drop.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "clientfixture.h"
#include "dialogs.h"
#include "listmodulefacts.h"
#include "listrelated.h"
#include "listrelatedpanel.h"
#include "listsearchpanel.h"
#include "listsettingkeys.h"
#include "listwindowfixture.h"
#include "readabletext.h"
#include "record/recordform.h"
#include "registry/moduletraits.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"

using listtest::dayNumber;
using listtest::loginAs;
using listtest::openWindow;
using listtest::rights;
using listtest::rightsRow;
namespace rel = list::related;

namespace {

constexpr int RelatedGroup = 7;

// A record editor that only says how it was opened.
class RelatedStandInEditor : public RecordForm {
public:
    RelatedStandInEditor(TDM& dm, const RecordOpen& open, QWidget* parent)
        : RecordForm(dm, open, {}, {.table = "tlsalebusin"}, parent) {}
};

std::unique_ptr<RecordForm> makeRelatedStandIn(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<RelatedStandInEditor>(dm, open, parent);
}

// Customers 1 (A公司) and 2 (B公司) under 01 客户 > 0101 甲类.
QStringList customerRows() {
    return {QStringLiteral("DELETE FROM TllMyBaseInfo WHERE iTypeID=6511"),
            QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) VALUES "
                           "(901, 6511, '客户', '01', '客户'), (902, 6511, '甲类', '0101', '甲类')"),
            QStringLiteral("INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sName, sMemo) VALUES "
                           "(1, '0101', '甲类', 'A公司', '旧备注'), (2, '0101', '甲类', 'B公司', '')")};
}

using listtest::node;

// Lists the customers and makes the one with that id current.
void pickCustomer(TFmMyFormModal_f2& w, qint64 id) {
    w.TV_Left->setCurrentItem(node(*w.TV_Left, QStringLiteral("客户")));
    w.LoadByCategory();
    for (int i = 0; i < w.LV_Main->topLevelItemCount(); ++i)
        if (w.LV_Main->topLevelItem(i)->data(0, Qt::UserRole).toLongLong() == id)
            w.LV_Main->setCurrentItem(w.LV_Main->topLevelItem(i));
}

QStringList windowTabs(const TFmMyFormModal_f2& w) {
    QStringList captions;
    for (int i = 0; i < w.Related->TabCtr_CenterBottom2->count(); ++i)
        captions << w.Related->TabCtr_CenterBottom2->tabText(i);
    return captions;
}

bool showTab(TFmMyFormModal_f2& w, const QString& caption) {
    const int index = int(windowTabs(w).indexOf(caption));
    if (index < 0) return false;
    w.Related->TabCtr_CenterBottom2->setCurrentIndex(index);
    return true;
}

// A column of the related grid's rows, sorted.
QStringList related(const TFmMyFormModal_f2& w, const char* field = "sName") {
    QStringList values;
    const Dataset& rows = w.Related->RelatedQuery->data();
    if (!w.Related->RelatedQuery->Active()) return values;
    for (qsizetype r = 0; r < rows.rowCount(); ++r)
        values << rows.value(r, QString::fromLatin1(field)).toString();
    values.sort();
    return values;
}

QStringList shownCards(const TFmMyFormModal_f2& w) {
    QStringList texts;
    for (int i = 0; i < w.Related->lbDays->count(); ++i) texts << w.Related->lbDays->item(i)->text();
    return texts;
}

}  // namespace

class TestListRelated : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> fixture;
    QList<RecordOpen> opened;

    TDM& dm() { return fixture->dm(); }

    void start(const QStringList& sql) {
        testkit::TestServer::Options o;
        o.fixtureSql = customerRows() + sql;
        server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(server->start(), qPrintable(server->error()));
        fixture = std::make_unique<testkit::ClientFixture>(*server);
        loginAs(dm(), QStringLiteral("zhao"), RelatedGroup);
        opened.clear();
        for (int code : {6017, 6019, 6067})
            dm().windows().addRecordEditor(
                {.tableCode = code, .linked = {6061, 6066, 7002}, .make = makeRelatedStandIn});
        dm().recordOpener().runForm = [this](RecordForm& form) { opened << form.open(); };
    }

private Q_SLOTS:
    void cleanup() {
        fixture.reset();
        server.reset();
    }

    // ---- The statements and texts ----

    void formatStep_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("sent");
        QTest::newRow("doubled percent") << "sName LIKE 'A%%'"
                                         << "sName LIKE 'A%'";
        QTest::newRow("search text") << "sType='%s'"
                                     << "sType='名称'";
        QTest::newRow("other sequence stays") << "sName LIKE '%d'"
                                              << "sName LIKE '%d'";
        QTest::newRow("lone percent at the end") << "x LIKE 'a%"
                                                 << "x LIKE 'a%";
        QTest::newRow("three in a row") << "'%%%'"
                                        << "'%%'";
    }
    void formatStep() {
        QFETCH(QString, stored);
        QFETCH(QString, sent);
        QCOMPARE(rel::formatCondition(stored, QStringLiteral("名称")), sent);
    }

    void cardDayTexts_data() {
        QTest::addColumn<QDateTime>("begin");
        QTest::addColumn<QString>("day");
        const QDate today = listtest::Today;
        QTest::newRow("today 00:00") << QDateTime(today, QTime(0, 0)) << "今天";
        QTest::newRow("today 10:00") << QDateTime(today, QTime(10, 0)) << "今天";
        QTest::newRow("yesterday 00:00") << QDateTime(today.addDays(-1), QTime(0, 0)) << "1天前";
        QTest::newRow("yesterday 23:00") << QDateTime(today.addDays(-1), QTime(23, 0)) << "1天前";
        QTest::newRow("tomorrow 10:00") << QDateTime(today.addDays(1), QTime(10, 0)) << "1天后";
        QTest::newRow("no date") << QDateTime()
                                 << QString::number(QDate(1899, 12, 30).daysTo(today)) +
                                        QStringLiteral("天前");
    }
    void cardDayTexts() {
        QFETCH(QDateTime, begin);
        QFETCH(QString, day);
        QCOMPARE(rel::cardDayText(begin, listtest::Today), day);
        rel::ContactRecordCard card{begin,
                                    QStringLiteral("回访"),
                                    QStringLiteral("电话"),
                                    QStringLiteral("进行中"),
                                    QStringLiteral("A公司"),
                                    QStringLiteral("王"),
                                    QStringLiteral("一\r\n二")};
        const QStringList lines =
            rel::contactRecordCardText(card, listtest::Today).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(0), day + QStringLiteral("：回访"));
        // No date shows an empty date before the type.
        QCOMPARE(lines.value(1),
                 (begin.isValid() ? begin.toString(QStringLiteral("yyyy-MM-dd hh:mm")) : QString()) +
                     QStringLiteral(" 电话 [进行中]"));
        QCOMPARE(lines.value(2), QStringLiteral("  单位：A公司 联系人：王"));
        QCOMPARE(lines.value(3), QStringLiteral("一"));
    }

    void productMovesAreQuoted() {
        const QString s = rel::productMovesStatement(listtest::moduleFacts(), 6026, QStringLiteral("P'1"),
                                                     QStringLiteral("A'仓"), false, QStringLiteral("o'neil"));
        QCOMPARE(s,
                 QStringLiteral("SELECT a.* FROM tlsaleprolit as a  WHERE (a.sNo='P''1')  AND "
                                "(a.swarehouse='A''仓')  AND (sReserve3='o''neil') ORDER BY a.dDate DESC"));
        QCOMPARE(
            rel::productMovesStatement(listtest::moduleFacts(), 6085, QStringLiteral("P1"),
                                       QStringLiteral("仓"), false, QString()),
            QStringLiteral("SELECT a.* FROM tlchangpric as a  WHERE (a.sNoPro='P1')  ORDER BY a.dDate DESC"));
    }

    // A tab's kind and its product lines come from the pair of base and related module: only the
    // pair a document's lines belong to gets the line sub-tab, the products list moves, contacts
    // and contact records get shownCards.
    void tabKindsByPair_data() {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("related");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("lineModule");
        QTest::addColumn<QString>("lines");
        QTest::newRow("customer, sale bills") << 6061 << 6025 << 1 << 6026
                                              << "SELECT a.* FROM tlsaleprolit as a,tlsalebill as b  WHERE "
                                                 "(a.iFK6025=b.iID) AND (b.iFK6061=7) ORDER BY a.dDate DESC";
        QTest::newRow("sale bill, stock out")
            << 6025 << 6072 << 1 << 7012
            << "SELECT a.* FROM tjExpoProLit as a,tlExpoProMang as b  WHERE "
               "(a.iFK6072=b.iID) AND (b.iFK6025=7) ORDER BY a.dDate DESC";
        QTest::newRow("dealer, sale bills: no lines") << 6066 << 6025 << 0 << 6026 << "";
        QTest::newRow("product, sale lines") << 7003 << 6026 << 2 << 6026 << "";
        QTest::newRow("customer, contacts") << 6061 << 6067 << 3 << 6067 << "";
        QTest::newRow("customer, contact records") << 6061 << 6019 << 3 << 6019 << "";
        QTest::newRow("customer, service") << 6061 << 6012 << 0 << 6012 << "";
    }
    void tabKindsByPair() {
        QFETCH(int, base);
        QFETCH(int, related);
        QFETCH(int, kind);
        QFETCH(int, lineModule);
        QFETCH(QString, lines);
        const ModuleTraits& traits = listtest::moduleFacts();
        QCOMPARE(rel::tabKind(traits, base, related), kind);
        QCOMPARE(rel::lineModuleOf(traits, related), lineModule);
        QCOMPARE(rel::productLinesStatement(traits, base, related, 7), lines);
    }

    // ---- The tab builders ----

    void quoteTabFollowsExtraMol() {
        start({rightsRow(RelatedGroup, 6061, rights({10, 11, 12})),
               rightsRow(RelatedGroup, 6019, rights({10}))});
        ui::DialogRecorder recorder;
        {
            auto w = openWindow(dm(), 6061);
            QVERIFY(w);
            w->show();
            QCOMPARE(windowTabs(*w), (QStringList{QStringLiteral("备注"), QStringLiteral("联系记录")}));
            QVERIFY(w->Pnl_CenterBottom->isVisible());
            QVERIFY(!w->Related->CurrentRelatedRights());
        }
        server->sql(QStringLiteral("UPDATE tllSysUserLicense SET iExtraMol=1 WHERE iSerNo=6061"));
        auto w = openWindow(dm(), 6061);
        w->show();
        QVERIFY(windowTabs(*w).contains(QStringLiteral("报价单")));
        QVERIFY(windowTabs(*w).contains(QStringLiteral("联系人")));
        QVERIFY(showTab(*w, QStringLiteral("报价单")));
        QVERIFY(w->Related->CurrentRelatedRights());
        QCOMPARE(w->Related->CurrentRelatedRights()->OpenCode, 6017);
        // No rights row for quotes: nothing granted on that tab.
        QCOMPARE(w->Related->CurrentRelatedRights()->iNew, 0);
        QVERIFY(recorder.ids().isEmpty());
    }

    void ownSaleBillTabs() {
        start({rightsRow(RelatedGroup, 6102, rights({10}))});
        dm().ModuleTreeCodes = {6102};
        dm().ModuleRightsList = {rights({10})};
        ui::DialogRecorder recorder;
        {
            auto w = openWindow(dm(), 6102);
            QVERIFY(w);
            w->show();
            QCOMPARE(windowTabs(*w), (QStringList{QStringLiteral("备注"), QStringLiteral("销售产品明细")}));
            QVERIFY(w->Related->PMN_Bot_New->isEmpty());
        }
        dm().ModuleTreeCodes = {6102, 6108};
        dm().ModuleRightsList = {rights({10}), rights({10})};
        auto w = openWindow(dm(), 6102);
        w->show();
        QCOMPARE(windowTabs(*w), (QStringList{QStringLiteral("备注"), QStringLiteral("销售产品明细"),
                                              QStringLiteral("联系记录")}));
        QVERIFY(showTab(*w, QStringLiteral("联系记录")));
        QCOMPARE(w->Related->CurrentRelatedRights()->OpenCode, 6108);
        QCOMPARE(w->Related->RelatedModule(), 6019);
    }

    // ---- Statements ----

    void storedConditionsAndStatements() {
        start({rightsRow(RelatedGroup, 6061, rights({10})), rightsRow(RelatedGroup, 6017, rights({10})),
               rightsRow(RelatedGroup, 6019, rights({10})),
               QStringLiteral("INSERT INTO tlsalechance (iID, sName, iFk6061, dDate) VALUES "
                              "(1, 'Apple', 1, 45000), (2, 'Bread', 1, 45001), (3, 'Avocado', 2, 45002)"),
               QStringLiteral("INSERT INTO tlsalebusin (iID, sName, iFK6061, dBegDate) VALUES "
                              "(11, 'Xd', 1, 45000), (12, 'Y%d', 1, 45000), (13, 'Zd', 2, 45000)"),
               QStringLiteral(
                   "UPDATE TllTableReTable SET sFKFilter='sName LIKE ''A%%''' WHERE iPKSerNo=6061 AND "
                   "iFKSerNo=6017"),
               QStringLiteral(
                   "UPDATE TllTableReTable SET sFKFilter='sName LIKE ''%d''' WHERE iPKSerNo=6061 AND "
                   "iFKSerNo=6019")});
        dm().WriteRegString(QLatin1StringView(listkeys::RelatedView), QStringLiteral("1"));
        ui::DialogRecorder recorder;
        auto w = openWindow(dm(), 6061);
        w->show();
        pickCustomer(*w, 1);
        QCOMPARE(w->Related->RelatedRecordId, qint64(1));
        // The memo tab shows the record's memo.
        QCOMPARE(w->Related->Memo_CenterBottom->toPlainText(), QStringLiteral("旧备注"));
        QVERIFY(w->Related->Pnl_bot_memo_save->isVisibleTo(w.get()));
        // "%%" reaches the database as "%": Apple only, not another customer's Avocado.
        QVERIFY(showTab(*w, QStringLiteral("报价单")));
        QCOMPARE(related(*w), QStringList{QStringLiteral("Apple")});
        QCOMPARE(w->SB_Panels[4]->text(), QStringLiteral("相关记录1条"));
        // A "%d" passes unchanged: names ending in "d".
        QVERIFY(showTab(*w, QStringLiteral("联系记录")));
        QCOMPARE(w->Related->Nb_CenterBottom->currentIndex(), 1);
        QCOMPARE(related(*w), (QStringList{QStringLiteral("Xd"), QStringLiteral("Y%d")}));
        // The row follows the list: the other customer.
        pickCustomer(*w, 2);
        QCOMPARE(w->Related->RelatedRecordId, qint64(2));
        QCOMPARE(related(*w), QStringList{QStringLiteral("Zd")});

        // A whole stored statement receives the record's id.
        server->sql(
            QStringLiteral("UPDATE TllTableReTable SET iFKFilterOrSqlTxt=1, sFKSqlTxt='SELECT * FROM "
                           "tlsalechance WHERE iFk6061=:MyPKID ORDER BY iID' WHERE iPKSerNo=6061 AND "
                           "iFKSerNo=6017"));
        auto stored = openWindow(dm(), 6061);
        stored->show();
        pickCustomer(*stored, 1);
        QVERIFY(showTab(*stored, QStringLiteral("报价单")));
        QCOMPARE(related(*stored), (QStringList{QStringLiteral("Apple"), QStringLiteral("Bread")}));
        // Its sub-tab lists the product lines of every quote of the customer.
        QVERIFY(stored->Related->TabCtrl_BotForDBBtC->isVisible());
        QVERIFY(recorder.ids().isEmpty());
    }

    void negativeCountsAreRed() {
        start({rightsRow(RelatedGroup, 6061, rights({10})), rightsRow(RelatedGroup, 6025, rights({10})),
               QStringLiteral("INSERT INTO tlsalebill (iID, sName, iFk6061, fprocount, dDate) VALUES "
                              "(1, '退货', 1, -2, 45000), (2, '正常', 1, 3, 45001)")});
        ui::DialogRecorder recorder;
        auto w = openWindow(dm(), 6061);
        w->show();
        pickCustomer(*w, 1);
        QVERIFY(showTab(*w, QStringLiteral("销售单")));
        const QAbstractItemModel* grid = w->Related->DBGrid_CenterBottom->model();
        QCOMPARE(grid->rowCount(), 2);
        QStringList red;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                if (grid->index(r, c).data(Qt::ForegroundRole).value<QColor>() == ui::readableRed())
                    red << grid->index(r, c).data().toString();
        QCOMPARE(red, QStringList{QStringLiteral("-2")});
        // The second record is tinted, the first white.
        QCOMPARE(grid->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        QCOMPARE(grid->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), w->RowTint);
    }

    void transfersBothWays() {
        start(
            {rightsRow(RelatedGroup, 6028, rights({10})),
             QStringLiteral("UPDATE tllSysUserLicense SET iExtraMol=1 WHERE iSerNo=6028"),
             QStringLiteral(
                 "INSERT INTO tlledgermanage (iID, sNo, sName, sSortNo) VALUES (5, '001', '基本户', '01'), "
                 "(6, '002', '现金', '01')"),
             QStringLiteral("INSERT INTO tlledgerzz (iID, sName, iFk6028, iFkE6028, dDate) VALUES "
                            "(1, '转出', 5, 6, 45000), (2, '转入', 6, 5, 45001), (3, '别的', 6, 7, 45002)")});
        ui::DialogRecorder recorder;
        for (int version : {1003, 1004}) {
            dm().DataVersion = version;
            auto w = openWindow(dm(), 6028);
            QVERIFY(w);
            w->show();
            QTreeWidgetItem* account = nullptr;
            for (int i = 0; i < w->LV_Main->topLevelItemCount(); ++i)
                if (w->LV_Main->topLevelItem(i)->data(0, Qt::UserRole).toLongLong() == 5)
                    account = w->LV_Main->topLevelItem(i);
            QVERIFY(account);
            w->LV_Main->setCurrentItem(account);
            QVERIFY(showTab(*w, QStringLiteral("转账")));
            const QStringList expected = version > 1003
                                             ? QStringList{QStringLiteral("转入"), QStringLiteral("转出")}
                                             : QStringList{QStringLiteral("转出")};
            QCOMPARE(related(*w), expected);
        }
    }

    void productMoves() {
        start(
            {rightsRow(RelatedGroup, 7003, rights({10})),
             QStringLiteral("INSERT INTO qdhproductinfo (iID, sNo, sName, swarehouse, sSortNo) VALUES "
                            "(1, 'P''1', '螺丝', '仓一', '01')"),
             QStringLiteral("INSERT INTO tlsaleprolit (iID, sNo, sName, swarehouse, dDate) VALUES "
                            "(1, 'P''1', '一号仓的', '仓一', 45000), (2, 'P''1', '二号仓的', '仓二', 45001), "
                            "(3, 'P2', '别的产品', '仓一', 45002)")});
        dm().ModuleTreeCodes = {7003, 6026, 7012};
        dm().ModuleRightsList = {rights({10}), rights({10}), rights({10})};
        ui::DialogRecorder recorder;
        auto w = openWindow(dm(), 7003);
        QVERIFY(w);
        w->show();
        QCOMPARE(windowTabs(*w).size(), 3);
        QVERIFY(w->Related->CHB_bot_ProListByHware->isVisibleTo(w.get()));
        QCOMPARE(w->Nb_Main->currentIndex(), 1);
        w->SG_Main->setCurrentCell(0, 1);
        QCOMPARE(w->CurrentRecordId(), qint64(1));
        w->Related->TabCtr_CenterBottom2->setCurrentIndex(
            int(windowTabs(*w).indexOf(QStringLiteral("销售单产品明细"))));
        // The product's number with its quote lists its moves, in its own warehouse only.
        QCOMPARE(related(*w), QStringList{QStringLiteral("一号仓的")});
        QVERIFY(!w->Related->Sbtn_New->isEnabled());
        w->Related->CHB_bot_ProListByHware->click();
        QCOMPARE(related(*w), (QStringList{QStringLiteral("一号仓的"), QStringLiteral("二号仓的")}));
        QCOMPARE(dm().ReadRegString(QLatin1StringView(listkeys::ProductMovesAllWarehouses)),
                 QStringLiteral("1"));
        QVERIFY(recorder.ids().isEmpty());
    }

    // ---- View 2 ----

    void viewTwoIsStored() {
        start({rightsRow(RelatedGroup, 6061, rights({10})), rightsRow(RelatedGroup, 6067, rights({10})),
               QStringLiteral(
                   "INSERT INTO tlcustlm (iID, sName, sSex, iFK6061, sDept) VALUES (21, '王', '女', 1, "
                   "'销售'), (22, '李', '', 1, '财务')")});
        ui::DialogRecorder recorder;
        {
            auto w = openWindow(dm(), 6061);
            w->show();
            pickCustomer(*w, 1);
            QVERIFY(showTab(*w, QStringLiteral("联系人")));
            // No stored value: the shownCards.
            QAction* view2 = w->action(QStringLiteral("PMN_Extra_ViewChange"));
            QVERIFY(view2->isVisible());
            QVERIFY(view2->isChecked());
            QCOMPARE(w->Related->Nb_CenterBottom->currentIndex(), 2);
            QCOMPARE(w->Related->lbDays->count(), 2);
            QVERIFY(shownCards(*w).first().startsWith(QStringLiteral("姓名：李\r\n财务 ")));
            QVERIFY(shownCards(*w).last().startsWith(QStringLiteral("姓名：王 (女)")));
            view2->trigger();
            QCOMPARE(w->Related->Nb_CenterBottom->currentIndex(), 1);
            QCOMPARE(related(*w), (QStringList{QStringLiteral("李"), QStringLiteral("王")}));
        }
        auto w = openWindow(dm(), 6061);
        w->show();
        pickCustomer(*w, 1);
        QVERIFY(showTab(*w, QStringLiteral("联系人")));
        QCOMPARE(w->Related->Nb_CenterBottom->currentIndex(), 1);
        w->Related->SBtn_PMN_Extra_ViewChange->click();
        QCOMPARE(w->Related->Nb_CenterBottom->currentIndex(), 2);
        QCOMPARE(dm().ReadRegString(QLatin1StringView(listkeys::RelatedView)), QStringLiteral("2"));
    }

    // ---- Rights ----

    void memoAndContactTextNeedTheEditRight() {
        start({rightsRow(RelatedGroup, 6061, rights({10})), rightsRow(RelatedGroup, 6019, rights({10})),
               QStringLiteral("UPDATE tllSysUserLicense SET iEdit=0"),
               QStringLiteral("INSERT INTO tlsalebusin (iID, sName, iFK6061, dBegDate, sMemo) VALUES "
                              "(11, '回访', 1, 45000, '原来的')")});
        dm().WriteRegString(QLatin1StringView(listkeys::RelatedView), QStringLiteral("1"));
        ui::DialogRecorder recorder;
        auto w = openWindow(dm(), 6061);
        w->show();
        pickCustomer(*w, 1);
        w->Related->Memo_CenterBottom->setPlainText(QStringLiteral("新备注"));
        w->Related->Sbtn_Bot_save->click();
        QCOMPARE(recorder.lastId(), QStringLiteral("list.related.memo.right"));
        QCOMPARE(
            server->sql(QStringLiteral("SELECT sMemo FROM tlcustomercom WHERE iID=1")).value(0, 0).toString(),
            QStringLiteral("旧备注"));

        QVERIFY(showTab(*w, QStringLiteral("联系记录")));
        w->Related->DBGrid_CenterBottom->setCurrentIndex(
            w->Related->DBGrid_CenterBottom->model()->index(0, 0));
        w->Related->DBGrid_CenterBottomCellClick();
        QVERIFY(w->Related->Pnl_Memo_DBG_CrB_Extra->isVisibleTo(w.get()));
        QCOMPARE(w->Related->LBl_Tit_Memo_DBG_CrB->text(), QStringLiteral("回访"));
        QCOMPARE(w->Related->Memo_DBG_CrB_Extra->toPlainText(), QStringLiteral("原来的"));
        w->Related->Memo_DBG_CrB_Extra->setPlainText(QStringLiteral("改过的 "));
        w->action(QStringLiteral("PMN_Memo_DBG_CrB_Extra_saveBus"))->trigger();
        QCOMPARE(recorder.lastId(), QStringLiteral("list.related.edit.right"));
        QCOMPARE(
            server->sql(QStringLiteral("SELECT sMemo FROM tlsalebusin WHERE iID=11")).value(0, 0).toString(),
            QStringLiteral("原来的"));

        // With the edit rights both save.
        server->sql(QStringLiteral("UPDATE tllSysUserLicense SET iEdit=1"));
        auto granted = openWindow(dm(), 6061);
        granted->show();
        pickCustomer(*granted, 1);
        granted->Related->Memo_CenterBottom->setPlainText(QStringLiteral("新备注"));
        granted->Related->Sbtn_Bot_save->click();
        QCOMPARE(recorder.lastId(), QStringLiteral("list.related.memo.saved"));
        QVERIFY(showTab(*granted, QStringLiteral("联系记录")));
        granted->Related->DBGrid_CenterBottom->setCurrentIndex(
            granted->Related->DBGrid_CenterBottom->model()->index(0, 0));
        granted->Related->DBGrid_CenterBottomCellClick();
        granted->Related->Memo_DBG_CrB_Extra->setPlainText(QStringLiteral("改过的 "));
        granted->action(QStringLiteral("PMN_Memo_DBG_CrB_Extra_saveBus"))->trigger();
        QCOMPARE(recorder.lastId(), QStringLiteral("list.related.contact.saved"));
        QCOMPARE(
            server->sql(QStringLiteral("SELECT sMemo FROM tlcustomercom WHERE iID=1")).value(0, 0).toString(),
            QStringLiteral("新备注"));
        QCOMPARE(
            server->sql(QStringLiteral("SELECT sMemo FROM tlsalebusin WHERE iID=11")).value(0, 0).toString(),
            QStringLiteral("改过的"));
    }

    void newAndEditFromATab() {
        start({rightsRow(RelatedGroup, 6061, rights({10})),
               rightsRow(RelatedGroup, 6019, rights({10, 11, 12, 13})),
               rightsRow(RelatedGroup, 6017, rights({10})),
               QStringLiteral("UPDATE tllSysUserLicense SET iNew=0 WHERE iSerNo=6017"),
               QStringLiteral(
                   "INSERT INTO tlsalebusin (iID, sName, iFK6061, dBegDate) VALUES (11, '回访', 1, 45000)")});
        // The group's own rights of contact records are narrower than the tab's row.
        dm().ModuleTreeCodes = {6061, 6019};
        dm().ModuleRightsList = {rights({10}), rights({10, 11})};
        dm().WriteRegString(QLatin1StringView(listkeys::RelatedView), QStringLiteral("1"));
        ui::DialogRecorder recorder;
        auto w = openWindow(dm(), 6061);
        w->show();
        pickCustomer(*w, 1);
        QVERIFY(showTab(*w, QStringLiteral("联系记录")));
        QCOMPARE(w->Related->Sbtn_New->text(), QStringLiteral("添加联系"));
        QCOMPARE(related(*w), QStringList{QStringLiteral("回访")});

        // New: the contact-record editor for customer 1; the list shows what was added meanwhile.
        server->sql(QStringLiteral(
            "INSERT INTO tlsalebusin (iID, sName, iFK6061, dBegDate) VALUES (12, '新的', 1, 45001)"));
        w->Related->Sbtn_New->click();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().TableCode, 6019);
        QCOMPARE(opened.first().RecordId, qint64(0));
        QCOMPARE(opened.first().linkedId(6061), qint64(1));
        QCOMPARE(opened.first().Rights, rights({10, 11}));
        QCOMPARE(related(*w), (QStringList{QStringLiteral("回访"), QStringLiteral("新的")}));

        // Edit: the current row's record.
        w->Related->DBGrid_CenterBottom->setCurrentIndex(
            w->Related->DBGrid_CenterBottom->model()->index(0, 0));
        const qint64 current = w->Related->RelatedQuery->data().value(0, QStringLiteral("iID")).toLongLong();
        w->Related->SBtn_Edit->click();
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.last().RecordId, current);

        // Without the tab's new right: the message, no editor, no refresh.
        QVERIFY(showTab(*w, QStringLiteral("报价单")));
        server->sql(QStringLiteral("INSERT INTO tlsalechance (iID, sName, iFk6061) VALUES (1, '报价', 1)"));
        w->Related->Sbtn_New->click();
        QCOMPARE(recorder.lastId(), QStringLiteral("list.related.new.right"));
        QCOMPARE(opened.size(), 2);
        QCOMPARE(related(*w), QStringList());
    }

    // The memo tab's menu opens a new related record through the module dispatcher: a sale
    // contract of a customer, a stock-in voucher of a supplier, each linked to the shown company,
    // under the tree's category; without the related module's new right (position 11), the message.
    void theMemoTabsMenuOpensThroughTheDispatcher_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<qint64>("company");
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("mayAdd");
        QTest::newRow("customer's contract") << 6061 << qint64(1) << 7001 << "销售合同" << true;
        QTest::newRow("supplier's stock-in") << 7002 << qint64(5) << 6071 << "入库单" << true;
        QTest::newRow("contract without the new right") << 6061 << qint64(1) << 7001 << "销售合同" << false;
    }
    void theMemoTabsMenuOpensThroughTheDispatcher() {
        QFETCH(int, window);
        QFETCH(qint64, company);
        QFETCH(int, module);
        QFETCH(QString, caption);
        QFETCH(bool, mayAdd);
        start({rightsRow(RelatedGroup, window, rights({10})),
               rightsRow(RelatedGroup, module, rights({10, 11})),
               QStringLiteral("INSERT INTO tjsupplcust (iID, sSortNo, sSortName, sName) VALUES "
                              "(5, '0101', '甲类', 'S公司')")});
        for (const int code : {7001, 6071})
            dm().windows().addRecordEditor(
                {.tableCode = code, .linked = {6061, 6066, 7002}, .make = makeRelatedStandIn});
        dm().ModuleTreeCodes = {window, module};
        dm().ModuleRightsList = {rights({10}), mayAdd ? rights({10, 11}) : rights({10})};
        dm().LoggedIn = true;
        ui::DialogRecorder recorder;
        auto w = openWindow(dm(), window);
        w->show();
        w->Search->CbB_SearchTxt->setEditText(QStringLiteral("公司"));
        w->Search->SBtn_ListSearch->click();
        for (int i = 0; i < w->LV_Main->topLevelItemCount(); ++i)
            if (w->LV_Main->topLevelItem(i)->data(0, Qt::UserRole).toLongLong() == company)
                w->LV_Main->setCurrentItem(w->LV_Main->topLevelItem(i));
        QCOMPARE(w->CurrentRecordId(), company);
        QCOMPARE(w->Related->TabCtr_CenterBottom2->currentIndex(), 0);
        QAction* item = nullptr;
        for (QAction* a : w->Related->PMN_Bot_New->actions())
            if (a->data().toInt() == module) item = a;
        QVERIFY(item);
        QCOMPARE(item->text(), caption);
        w->Related->NewRelatedFromMenu(item);
        if (!mayAdd) {
            QCOMPARE(recorder.lastId(), QStringLiteral("list.related.new.right"));
            QVERIFY(opened.isEmpty());
            return;
        }
        QVERIFY2(recorder.ids().isEmpty(), qPrintable(recorder.ids().join(u' ')));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().TableCode, module);
        QCOMPARE(opened.first().RecordId, qint64(0));
        QCOMPARE(opened.first().linkedId(window), company);
        // The module's tab is the one shown afterwards.
        QCOMPARE(w->Related->TabCtr_CenterBottom2->tabText(w->Related->TabCtr_CenterBottom2->currentIndex()),
                 caption);
    }

    // ---- Cards ----

    void cardsOpenRefreshAndTakeDrops() {
        const qint64 today = dayNumber(listtest::Today);
        start(
            {rightsRow(RelatedGroup, 6061, rights({10})), rightsRow(RelatedGroup, 6019, rights({10, 11, 12})),
             QStringLiteral("INSERT INTO tlsalebusin (iID, sName, iFK6061, dBegDate, sHabitus, sMemo) VALUES "
                            "(11, '回访', 1, %1, '进行中', '第一行')")
                 .arg(today)});
        dm().ModuleTreeCodes = {6061, 6019};
        dm().ModuleRightsList = {rights({10}), rights({10, 11, 12})};
        ui::DialogRecorder recorder;
        auto w = openWindow(dm(), 6061);
        w->show();
        pickCustomer(*w, 1);
        QVERIFY(showTab(*w, QStringLiteral("联系记录")));
        QCOMPARE(w->Related->Nb_CenterBottom->currentIndex(), 2);
        QCOMPARE(w->Related->lbDays->count(), 1);
        QVERIFY(w->Related->lbDays->item(0)->text().startsWith(QStringLiteral("今天：回访\r\n")));
        QCOMPARE(w->Related->lbDays->item(0)->data(Qt::UserRole).toLongLong(), qint64(11));
        w->Related->lbDays->viewport()->repaint();  // the card draws

        // A double click without a card only refreshes.
        server->sql(QStringLiteral(
                        "INSERT INTO tlsalebusin (iID, sName, iFK6061, dBegDate) VALUES (12, '新的', 1, %1)")
                        .arg(today - 1));
        w->Related->lbDays->clearSelection();
        w->Related->lbDaysDblClick();
        QVERIFY(opened.isEmpty());
        QCOMPARE(w->Related->lbDays->count(), 2);
        // On a card: its record.
        w->Related->lbDays->setCurrentRow(0);
        w->Related->lbDaysDblClick();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().RecordId, qint64(11));
        QCOMPARE(opened.first().linkedId(6061), qint64(1));

        // Drops: only from the list, and only one item.
        QVERIFY(w->Related->lbDaysDragOver(w->LV_Main));
        QVERIFY(!w->Related->lbDaysDragOver(w->TV_Left));
        w->LV_Main->selectAll();
        QCOMPARE(w->LV_Main->selectedItems().size(), 2);
        w->Related->lbDaysDragDrop(w->LV_Main);
        QCOMPARE(opened.size(), 1);
        QTreeWidgetItem* second = nullptr;
        for (int i = 0; i < w->LV_Main->topLevelItemCount(); ++i)
            if (w->LV_Main->topLevelItem(i)->data(0, Qt::UserRole).toLongLong() == 2)
                second = w->LV_Main->topLevelItem(i);
        w->LV_Main->clearSelection();
        second->setSelected(true);
        w->Related->lbDaysDragDrop(w->LV_Main);
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.last().RecordId, qint64(0));
        QCOMPARE(opened.last().linkedId(6061), qint64(2));
        QVERIFY(recorder.ids().isEmpty());
    }
};

ORDIX_TEST(TestListRelated)
#include "test_listrelated.moc"
