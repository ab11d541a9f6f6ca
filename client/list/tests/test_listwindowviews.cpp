// The list window as a user drives it, offscreen on a real server: the first load of the customer
// list (today's due customers), a category node loading once, the paging buttons and their bar, the
// typed search, the owner strip, the module's menus, row tints, hints and title sorts, the DB
// grid's wheel, closing the window with its own tab, and Tab from its buttons to its list.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

#include "clientfixture.h"
#include "columnsettingspanel.h"
#include "dialogs.h"
#include "dm/openmodules.h"
#include "listgridmodel.h"
#include "listmenus.h"
#include "listmodulefacts.h"
#include "listpagingbar.h"
#include "listwindowfixture.h"
#include "memotabs.h"
#include "readabletext.h"
#include "tabhost.h"
#include "testregistry.h"
#include "testserver.h"
#include "userfilter.h"

using listtest::dayNumber;
using listtest::loginAs;
using listtest::openWindow;
using listtest::rights;
using listtest::rightsRow;
using listtest::Today;

namespace {

// Customers: four for the due list of today, three in a small category tree, 130 for paging.
QStringList customerFixture() {
    const qint64 t = dayNumber(Today);
    QStringList sql = {
        rightsRow(7, 6061, rights({10})),
        rightsRow(7, 6104, rights({10})),
        rightsRow(8, 6061, rights({5})),
        QStringLiteral(
            "INSERT INTO TllMyBaseInfo (iTypeID, sName, sSortNo, sSortName) VALUES "
            "(6511, '重点客户', '000101', '重点客户'), (6511, '重点下级', '00010101', '重点下级'), "
            "(6511, '一般客户', '000102', '一般客户')"),
        QStringLiteral(
            "INSERT INTO tlcustomercom (iID, sSortNo, sName, dReserve1, dReserve2, sResponPeople) VALUES "
            "(1, '0001', '到期甲', %1, NULL, 'zhao'), (2, '0001', '到期乙', %1, %2, 'li'), "
            "(3, '0001', '已联系', %1, %1, 'zhao'), (4, '0001', '明天', %3, NULL, 'li')")
            .arg(t)
            .arg(t - 3)
            .arg(t + 1),
        QStringLiteral("INSERT INTO tlcustomercom (iID, sSortNo, sName) VALUES (11, '000101', '上级客户'), "
                       "(12, '00010101', '下级客户'), (13, '000102', '别的客户')"),
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 130) "
            "INSERT INTO tlcustomercom (iID, sSortNo, sName) SELECT 100 + i, '0001', printf('p%03d', i) "
            "FROM n"),
    };
    return sql;
}

QList<qint64> listedIds(const QTreeWidget& list) {
    QList<qint64> ids;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        ids << list.topLevelItem(i)->data(0, Qt::UserRole).toLongLong();
    std::sort(ids.begin(), ids.end());
    return ids;
}

QTreeWidgetItem* nodeOf(TFmMyFormModal_f2& w, const QString& code) {
    const int i = int(w.Pane->CategoryCodes.indexOf(code));
    int at = 0;
    for (QTreeWidgetItemIterator it(w.TV_Left); *it; ++it, ++at)
        if (at == i) return *it;
    return nullptr;
}

// One row per view of the list window: DB grid, string grid, list view.
void addListViewRows() {
    QTest::addColumn<int>("view");
    QTest::newRow("DB grid") << 0;
    QTest::newRow("string grid") << 1;
    QTest::newRow("list view") << 2;
}

}  // namespace

class TestListWindowViews : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;
    TDM& dm() { return m_client->dm(); }

private Q_SLOTS:
    void initTestCase() {
        testkit::TestServer::Options o;
        o.fixtureSql = customerFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_client = std::make_unique<testkit::ClientFixture>(*m_server);
    }
    void init() {
        loginAs(dm(), QStringLiteral("zhao"), 7);
        dm().ListFilterUserName.clear();
        for (const char* key : {"qdfListstyle", "qdfListColor", "qdfListlvshowhit", "qdfListsearch"})
            dm().WriteRegString(QLatin1StringView(key), QString());
    }
    void cleanupTestCase() {
        m_client.reset();
        m_server.reset();
    }

    void customersOpenOnTodaysDueCustomersAndANodeLoadsOnce() {
        ui::DialogRecorder recorder;
        auto w = openWindow(dm(), 6061);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Due today and not contacted since it was planned: 1 (never contacted), 2 (before).
        QCOMPARE(w->TV_Left_Usally->currentItem()->data(0, Qt::UserRole).toInt(), 210);
        QCOMPARE(listedIds(*w->LV_Main), (QList<qint64>{1, 2}));
        QCOMPARE(w->state().dateColumn, QStringLiteral("DRESERVE1"));
        QVERIFY(
            w->ColumnSettings->Mm_PrSetCapt->text().startsWith(QStringLiteral("今日需联系\r制表人:zhao")));
        // A refresh runs the shortcut again.
        w->TBtn_ReFresh->click();
        QCOMPARE(listedIds(*w->LV_Main), (QList<qint64>{1, 2}));

        // A click on a node loads it and its subtree, once.
        QTreeWidgetItem* node = nodeOf(*w, QStringLiteral("000101"));
        QVERIFY(node);
        w->TV_Left->scrollToItem(node);
        w->activateWindow();
        w->TV_Left->setFocus();
        const int before = w->loads();
        QTest::mouseClick(w->TV_Left->viewport(), Qt::LeftButton, {},
                          w->TV_Left->visualItemRect(node).center());
        QCOMPARE(w->TV_Left->currentItem(), node);
        QCOMPARE(w->loads(), before + 1);
        QCOMPARE(w->searchMode(), 0);
        QCOMPARE(listedIds(*w->LV_Main), (QList<qint64>{11, 12}));
        QVERIFY(w->ColumnSettings->Mm_PrSetCapt->text().startsWith(
            QStringLiteral("重点客户[客户单位]\r制表人:zhao")));
        // Clicking the current node again loads it again, once.
        QTest::mouseClick(w->TV_Left->viewport(), Qt::LeftButton, {},
                          w->TV_Left->visualItemRect(node).center());
        QCOMPARE(w->loads(), before + 2);

        // Paging needs a node in node mode.
        w->TV_Left->setCurrentItem(nullptr);
        w->Paging->SBtn_PageListFirst->click();
        QCOMPARE(recorder.lastId(), QStringLiteral("list.paging.node"));
        QCOMPARE(recorder.entries().last().caption, QStringLiteral("提示8"));
        QCOMPARE(recorder.lastText(), QStringLiteral("请先选中导航树！"));
    }

    // Tab goes round the window from its buttons to the tree, the list and on, back to where it
    // started: it reaches the list, and no press keeps the focus where it was.
    void tabGoesFromTheButtonsToTheList() {
        // As the client starts: Tab goes on from a memo too.
        ui::tabLeavesEveryMemo();
        ui::DialogRecorder recorder;
        auto w = openWindow(dm(), 6061);
        QVERIFY(w);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->TBtn_ReFresh->setFocus(Qt::TabFocusReason);
        QStringList path;
        bool listReached = false;
        for (int press = 0; press < 100; ++press) {
            QWidget* from = QApplication::focusWidget();
            QTest::keyClick(from, Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            QVERIFY2(now && now != from && w->isAncestorOf(now),
                     qPrintable(QStringLiteral("Tab stays or leaves after ") + path.join(u' ')));
            listReached = listReached || now == w->LV_Main || now == w->DB_Main || now == w->SG_Main;
            if (now == w->TBtn_ReFresh) break;
            path << now->objectName();
        }
        QCOMPARE(QApplication::focusWidget(), w->TBtn_ReFresh);
        QVERIFY2(listReached, qPrintable(path.join(u' ')));
        QVERIFY2(path.contains(QStringLiteral("TBtn_Close")), qPrintable(path.join(u' ')));
    }

    // A selection whose first statement fails (a stored filter or catalogue row naming a table that
    // is not there) closes its query in every view without a box; the statement and the server's
    // text go to the list's log instead.
    void firstStatementFailureIsLoggedNotShown_data() { addListViewRows(); }
    void firstStatementFailureIsLoggedNotShown() {
        QFETCH(int, view);
        ui::DialogRecorder recorder;
        auto w = openWindow(dm(), 6061);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->Nb_Main->setCurrentIndex(view);
        w->TableName = QStringLiteral("tlNoSuchTable");
        recorder.clear();
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("first statement failed:.*tlNoSuchTable.*no such table")));
        w->TBtn_ReFresh->click();
        QCOMPARE(recorder.ids(), QStringList());
    }

    // "刷新" with the server gone says so once per click and keeps the rows shown, marked as not
    // refreshed; the server back (on its port, the client as it was), the next click loads.
    void aRefreshWithTheServerGoneSaysSoAndKeepsTheRowsMarked_data() { addListViewRows(); }
    void aRefreshWithTheServerGoneSaysSoAndKeepsTheRowsMarked() {
        QFETCH(int, view);
        ui::DialogRecorder recorder;
        auto w = openWindow(dm(), 6061);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->Nb_Main->setCurrentIndex(view);
        QTest::mouseClick(w->TBtn_ReFresh, Qt::LeftButton);
        const auto rows = [&] {
            return view == 0   ? w->gridModel().rowCount()
                   : view == 1 ? w->SG_Main->rowCount()
                               : w->LV_Main->topLevelItemCount();
        };
        const int before = rows();
        QVERIFY(before > 0);
        QVERIFY(!w->Lbl_NotRefreshed->isVisible());
        recorder.clear();

        m_server->stop();
        const QString lost = QStringLiteral("client.query.lostConnection");
        for (int click = 1; click <= 2; ++click) {
            QTest::mouseClick(w->TBtn_ReFresh, Qt::LeftButton);
            QCOMPARE(recorder.ids(), QStringList(click, lost));
            QCOMPARE(rows(), before);
            QCOMPARE(w->SB_Panels[1]->text(), QStringLiteral("列表未刷新"));
            QVERIFY(w->Lbl_NotRefreshed->isVisible());
        }

        QVERIFY2(m_server->restart(), qPrintable(m_server->error()));
        recorder.clear();
        QTest::mouseClick(w->TBtn_ReFresh, Qt::LeftButton);
        QCOMPARE(recorder.ids(), QStringList());
        QCOMPARE(rows(), before);
        QCOMPARE(w->SB_Panels[1]->text(), QString());
        QVERIFY(!w->Lbl_NotRefreshed->isVisible());
    }

    void pagingButtonsTypedSearchAndTheBar() {
        ui::DialogRecorder recorder;
        auto w = openWindow(dm(), 6061);
        w->resize(1004, 618);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->PageSize(), 50);

        // The search panel opens and closes from the tool bar and stores its state.
        QVERIFY(w->Search->isHidden());
        w->TBtn_Search->click();
        QVERIFY(w->Search->isVisible());
        QVERIFY(w->TBtn_Search->isHidden());
        QVERIFY(w->action(QStringLiteral("MMN_S_SingleSear"))->isChecked());
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdfListsearch")), QStringLiteral("1"));
        QVERIFY(w->Search->RBtn_SearchJ->isHidden());
        w->Search->Sbtn_searchshowMJ->click();
        QVERIFY(w->Search->RBtn_SearchJ->isVisible());

        // Typed search, fuzzy, the text trimmed: the 130 "p" customers from the first page.
        QCOMPARE(w->Search->CbB_ListTitleFieldSet->currentText(), QStringLiteral("sName"));
        w->Search->CbB_SearchTxt->setEditText(QStringLiteral("  p  "));
        QTest::keyClick(w->Search->CbB_SearchTxt->lineEdit(), Qt::Key_Return);
        QCOMPARE(w->Search->CbB_SearchTxt->currentText(), QStringLiteral("p"));
        QCOMPARE(w->searchMode(), 1);
        QCOMPARE(w->Paging->Lbl_PageListCount->text(), QStringLiteral("第0-50条 [共130条]"));
        QCOMPARE(w->LV_Main->topLevelItemCount(), 50);
        QVERIFY(w->ColumnSettings->Mm_PrSetCapt->text().startsWith(
            QStringLiteral("客户单位查询[客户单位]\r制表人:zhao")));

        struct Step {
            QToolButton* button;
            const char* label;
            int rows;
            bool previous, next, last;
        };
        const Step steps[] = {
            {w->Paging->SBtn_PageListNext, "第50-100条 [共130条]", 50, true, true, true},
            {w->Paging->SBtn_PageListEnd, "第100-130条 [共130条]", 30, true, false, true},
            {w->Paging->SBtn_PageListPre, "第50-100条 [共130条]", 50, true, true, true},
            {w->Paging->SBtn_PageListFirst, "第0-50条 [共130条]", 50, false, true, true},
        };
        for (const Step& s : steps) {
            s.button->click();
            QCOMPARE(w->Paging->Lbl_PageListCount->text(), QString::fromUtf8(s.label));
            QCOMPARE(w->LV_Main->topLevelItemCount(), s.rows);
            QCOMPARE(w->Paging->SBtn_PageListPre->isEnabled(), s.previous);
            QCOMPARE(w->Paging->SBtn_PageListNext->isEnabled(), s.next);
        }

        // The bar: "首页" at half the bar less 300, the count left of it, the rest 1 pixel apart.
        QCoreApplication::processEvents();
        const int first = w->Paging->SBtn_PageListFirst->x();
        QCOMPARE(first, qMax(w->Paging->width() / 2 - 300, w->Paging->Lbl_PageListCount->width() + 4));
        QCOMPARE(w->Paging->Lbl_PageListCount->geometry().right(), first - 5);
        QCOMPARE(w->Paging->SBtn_PageListPre->x(), w->Paging->SBtn_PageListFirst->geometry().right() + 2);
        QCOMPARE(w->Paging->SBtn_PageListAll->x(), w->Paging->SBtn_PageListEnd->geometry().right() + 2);
        QCOMPARE(w->Paging->SBtn_LV_Icon->x(), w->Paging->SBtn_PageListAll->geometry().right() + 6);
        QCOMPARE(w->Paging->CHB_ShowLVHit->x(), w->Paging->SBtn_LV_Icon->geometry().right() + 9);

        // The placeholder searches for nothing: every customer; exact matching takes the text alone.
        w->Search->CbB_SearchTxt->setEditText(QStringLiteral("查询内容"));
        w->Search->SBtn_ListSearch->click();
        QCOMPARE(w->Search->CbB_SearchTxt->currentText(), QString());
        QVERIFY(w->Paging->Lbl_PageListCount->text().endsWith(QStringLiteral("[共137条]")));
        w->Search->RBtn_SearchJ->setChecked(true);
        w->Search->CbB_SearchTxt->setEditText(QStringLiteral("p007"));
        w->Search->SBtn_ListSearch->click();
        QCOMPARE(listedIds(*w->LV_Main), (QList<qint64>{107}));
        // The current record: none until an item is selected, then the row's id in each view.
        w->LV_Main->clearSelection();
        QCOMPARE(w->CurrentRecordId(), 0);
        w->LV_Main->setCurrentItem(w->LV_Main->topLevelItem(0));
        QCOMPARE(w->CurrentRecordId(), 107);
        w->showView(1, false);
        w->SG_Main->setCurrentCell(0, 1);
        QCOMPARE(w->CurrentRecordId(), 107);
        w->showView(0, false);
        w->DB_Main->setCurrentIndex(w->DB_Main->model()->index(0, 1));
        QCOMPARE(w->CurrentRecordId(), 107);
        w->showView(2, false);

        w->Search->SBtn_ListSearch_Close->click();
        QVERIFY(w->Search->isHidden());
        QVERIFY(!w->TBtn_Search->isHidden());
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdfListsearch")), QStringLiteral("0"));
        QVERIFY(recorder.entries().isEmpty());
    }

    // The label and the page move only with rows shown: a "下页" that fails with the server gone
    // leaves both, the next after the restart turns one page; a new page size in the column
    // settings keeps the first row shown and names the page of the new size.
    void thePageMovesOnlyWithRowsShown() {
        ui::DialogRecorder recorder;
        auto w = openWindow(dm(), 6061);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->TBtn_Search->click();
        w->Search->CbB_SearchTxt->setEditText(QStringLiteral("p"));
        QTest::keyClick(w->Search->CbB_SearchTxt->lineEdit(), Qt::Key_Return);
        QCOMPARE(w->Paging->Lbl_PageListCount->text(), QStringLiteral("第0-50条 [共130条]"));
        recorder.clear();

        m_server->stop();
        w->Paging->SBtn_PageListNext->click();
        QCOMPARE(recorder.ids(), QStringList(QStringLiteral("client.query.lostConnection")));
        QCOMPARE(w->Paging->Lbl_PageListCount->text(), QStringLiteral("第0-50条 [共130条]"));
        QVERIFY2(m_server->restart(), qPrintable(m_server->error()));
        recorder.clear();
        w->Paging->SBtn_PageListNext->click();
        QCOMPARE(w->Paging->Lbl_PageListCount->text(), QStringLiteral("第50-100条 [共130条]"));
        QCOMPARE(w->LV_Main->topLevelItemCount(), 50);
        w->Paging->SBtn_PageListPre->click();
        QCOMPARE(w->Paging->Lbl_PageListCount->text(), QStringLiteral("第0-50条 [共130条]"));

        w->ColumnSettings->SEdt_PageListCount->setValue(100);
        w->ColumnSettings->SBtn_TitSet_refresh->click();
        QCOMPARE(w->Paging->Lbl_PageListCount->text(), QStringLiteral("第0-100条 [共130条]"));
        QCOMPARE(w->LV_Main->topLevelItemCount(), 100);
        w->Paging->SBtn_PageListNext->click();
        QCOMPARE(w->Paging->Lbl_PageListCount->text(), QStringLiteral("第100-130条 [共130条]"));
        QCOMPARE(w->LV_Main->topLevelItemCount(), 30);
        QVERIFY(recorder.entries().isEmpty());
        w->ColumnSettings->SEdt_PageListCount->setValue(50);
    }

    void ownerStrip() {
        ui::DialogRecorder recorder;
        // The remembered user filter applies in the next customer list.
        loginAs(dm(), QStringLiteral("Admin"), 7);
        dm().ListFilterUserName = QStringLiteral("zhao");
        auto w = openWindow(dm(), 6061);
        w->show();
        QVERIFY(w->Owner->isVisible());
        QVERIFY(w->Owner->Chb_ExtraGL->isChecked());
        QVERIFY(w->Tbtn_FilterbyUser->isHidden());
        QCOMPARE(w->Owner->Lbl_LeftTop_GL_EmsaleNa->text(), QStringLiteral("zhao"));
        QCOMPARE(w->Owner->Lbl_LeftTop_GL_Emsale->text(), QStringLiteral("的客户单位"));
        QVERIFY(w->Owner->Img_ExtraGL->isVisible());
        QCOMPARE(w->state().ownerFilter,
                 list::BuildUserFilter(listtest::moduleFacts(), QStringLiteral("zhao"), 6061));
        w->loadRange(QDate(2000, 1, 1), QDate(2030, 1, 1), QStringLiteral("DRESERVE1"));
        // zhao's customers due in the range: 1 (3 was contacted on its day; 2 is li's).
        QCOMPARE(listedIds(*w->LV_Main), (QList<qint64>{1}));

        // Position 5 forces the user's own records; the remembered filter does not replace them.
        loginAs(dm(), QStringLiteral("li"), 8);
        auto forced = openWindow(dm(), 6061);
        forced->show();
        QVERIFY(!forced->Owner->Chb_ExtraGL->isEnabled());
        QVERIFY(forced->Owner->Chb_ExtraGL->isHidden());
        QCOMPARE(forced->Owner->Pnl_bg_Chb_ExtraGL->text(), QStringLiteral("按[li]过滤"));
        QVERIFY(forced->Owner->isVisible());
        QCOMPARE(forced->state().ownerFilter,
                 list::BuildUserFilter(listtest::moduleFacts(), QStringLiteral("li"), 6061));

        // The own view names its user.
        dm().ListFilterUserName.clear();
        loginAs(dm(), QStringLiteral("zhao"), 7);
        auto mine = openWindow(dm(), 6104);
        mine->show();
        QVERIFY(mine->Owner->isVisible());
        QCOMPARE(mine->Owner->Lbl_LeftTop_GL_EmsaleNa->text(), QStringLiteral("zhao"));
        QCOMPARE(mine->Owner->Lbl_LeftTop_GL_Emsale->text(), QStringLiteral("的客户单位"));
        QVERIFY(mine->Owner->Chb_ExtraGL->isHidden());
        QVERIFY(mine->Tbtn_FilterbyUser->isHidden());
    }

    void menusByModule_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, int code, const char* item, bool visible, bool enabled = true,
                            const char* text = "") {
            QTest::newRow(name) << code << QString::fromLatin1(item) << visible << enabled
                                << QString::fromUtf8(text);
        };
        row("6061 import", 6061, "MMN_PE_Inport", true);
        row("6061 contacts import", 6061, "PMN_T_ComLmInport", true);
        row("6061 duplicates", 6061, "PMN_T_snamecomtool", true);
        row("6061 heat", 6061, "MMN_T_RDFX", true, true, "单位[热度]分析(决策支持)");
        row("6061 mail", 6061, "PMN_MainList_ExtraTl1", true, true, "发邮件");
        row("6061 contacts export", 6061, "MMN_PE_Export_AllLinkMan", true);
        row("6061 reorder not admin", 6061, "PMN_TV_Left_ChangeSort", true, false);
        row("6104 shared pool", 6104, "PMN_T_Cust_EmChange", true, true, "团队客户共享池");
        row("6104 no duplicates", 6104, "PMN_T_snamecomtool", false);
        row("6025 approval without position 4", 6025, "PMN_T_SalesJudgeSendPro", true, false);
        row("6025 margin with position 6", 6025, "MMN_T_BySlef", true, true, "重新核算毛利");
        row("6025 no import", 6025, "MMN_PE_Inport", false);
        row("6025 no contacts import", 6025, "PMN_T_ComLmInport", false);
        row("7003 cost tool", 7003, "PMN_T_ProCostCalc", true);
        row("7003 warehouses", 7003, "MMN_T_SetTV_Left_SetSort", true, true, "自定义仓库分类");
        row("6017 funnel", 6017, "PMN_T_SalesFunnel", true);
        row("6017 no mail", 6017, "PMN_MainList_ExtraTl1", false);
    }
    void menusByModule() {
        QFETCH(int, code);
        QFETCH(QString, item);
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        QFETCH(QString, text);
        m_server->sql(rightsRow(7, 6025, rights({6})));
        if (code == 7003 || code == 6017) m_server->sql(rightsRow(7, code, rights({})));
        ui::DialogRecorder recorder;
        auto w = openWindow(dm(), code);
        QVERIFY(w);
        w->show();
        QAction* a = w->action(item);
        QVERIFY(a);
        QCOMPARE(a->isVisible(), visible);
        if (visible) QCOMPARE(a->isEnabled(), enabled);
        if (!text.isEmpty()) QCOMPARE(a->text(), text);
        m_server->sql(QStringLiteral(
            "DELETE FROM tllSysUserLicense WHERE iUserGroupNo=7 AND iSerNo IN (6025, 7003, 6017)"));
    }

    void toolButtonsAndTheirNotices() {
        ui::DialogRecorder recorder;
        auto w = openWindow(dm(), 6104);
        w->show();
        QCOMPARE(w->TBtn_T_Cust_EmChange->text(), QStringLiteral("共享客户池"));
        QVERIFY(!w->TBtn_T_Cust_EmChange->isHidden());
        QCOMPARE(w->TBtn_Tools->menu(), w->Menus->MMN_Tools);
        QCOMPARE(w->TBtn_Export->menu(), w->Menus->MMN_Excel);
        // Entries whose windows come later say so.
        w->action(QStringLiteral("PMN_T_ConBuy_BirthdayLM"))->trigger();
        QCOMPARE(recorder.lastId(), QStringLiteral("dispatch.notProvided"));
        // The view entries switch the view.
        w->action(QStringLiteral("MMN_T_XSMS_SG"))->trigger();
        QCOMPARE(w->Nb_Main->currentIndex(), 1);
        QVERIFY(w->Paging->SBtn_LV_Icon->isHidden());
        w->action(QStringLiteral("MM_LVS_LV"))->trigger();
        QCOMPARE(w->Nb_Main->currentIndex(), 2);
        QVERIFY(!w->Paging->SBtn_LV_Icon->isHidden());
        // The icon style shows the page as icons and is kept for the next company list.
        w->Paging->SBtn_LV_Icon->click();
        QVERIFY(w->iconStyle());
        QCOMPARE(w->LV_MainIcons->count(), w->LV_Main->topLevelItemCount());
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdcomLtstyleicon")), QStringLiteral("1"));
        auto again = openWindow(dm(), 6061);
        again->show();
        QVERIFY(again->iconStyle());
        dm().WriteRegString(QStringLiteral("qdcomLtstyleicon"), QStringLiteral("0"));
    }

    void tintsHintsSortsAndTheWheel() {
        m_server->sql(
            QStringLiteral("INSERT INTO tlsalebill (iID, sSortNo, sNo, sName, dDate, sHabitus, fprocount) "
                           "VALUES (1, '0001', 'B1', '甲', 0, '进行中', -2), "
                           "(2, '0001', 'B3', '乙', %1, '进行中', 3), "
                           "(3, '0001', 'B2', '丙', %1, '进行中', NULL)")
                .arg(dayNumber(Today)));
        m_server->sql(rightsRow(7, 6025, rights({})));
        dm().WriteRegString(QStringLiteral("qdfListColor"), QStringLiteral("3"));
        ui::DialogRecorder recorder;
        auto w = openWindow(dm(), 6025);
        w->show();
        const QColor grey(0xEE, 0xEE, 0xEE);
        QCOMPARE(w->RowTint, grey);
        QVERIFY(w->ColumnSettings->RBtn_ListOrTreeGra->isChecked());
        QCOMPARE(w->LV_Main->topLevelItemCount(), 3);
        const auto lvItem = [&](qint64 id) -> QTreeWidgetItem* {
            for (int i = 0; i < w->LV_Main->topLevelItemCount(); ++i)
                if (w->LV_Main->topLevelItem(i)->data(0, Qt::UserRole).toLongLong() == id)
                    return w->LV_Main->topLevelItem(i);
            return nullptr;
        };
        const int dateColumn = 1, countColumn = 5;  // 单号, 日期, 购货单位, 联系人, 状态, 总数量
        QCOMPARE(w->LV_Main->headerItem()->text(countColumn), QStringLiteral("总数量"));
        // List view: the negative quantity's item in red, the empty date empty, every other item tinted.
        QCOMPARE(lvItem(1)->foreground(0).color(), ui::readableRed());
        QCOMPARE(lvItem(1)->text(dateColumn), QString());
        QVERIFY(lvItem(3)->foreground(0).style() == Qt::NoBrush);
        QVERIFY(w->LV_Main->topLevelItem(0)->background(0).style() == Qt::NoBrush);
        QCOMPARE(w->LV_Main->topLevelItem(1)->background(0).color(), grey);
        QCOMPARE(w->ProductCountColumn, countColumn + 1);
        // Hints while "显示提示" is ticked, kept for the next window.
        QVERIFY(w->LV_Main->topLevelItem(0)->toolTip(0).isEmpty());
        w->Paging->CHB_ShowLVHit->click();
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdfListlvshowhit")), QStringLiteral("1"));
        const QString tip = lvItem(2)->toolTip(0);
        QVERIFY2(tip.startsWith(QStringLiteral("【单号】：B3   【日期】：2025-06-11\n")), qPrintable(tip));
        QVERIFY(tip.contains(QStringLiteral("【总数量】：3")));
        QVERIFY(!tip.endsWith(u'\n'));
        QCOMPARE(w->ShowListTip(*lvItem(3)).count(QStringLiteral("总数量")), 0);  // empty sub-items left out
        // The list view's title click sorts by the column, flipping each time.
        w->LV_Main->header()->sectionClicked(0);
        QCOMPARE(w->LV_Main->topLevelItem(0)->text(0), QStringLiteral("B3"));
        w->LV_Main->header()->sectionClicked(0);
        QCOMPARE(w->LV_Main->topLevelItem(0)->text(0), QStringLiteral("B1"));

        // String grid: the first data row white, the second grey; the quantity cell red; the date empty.
        w->showView(1);
        QTableWidget& sg = *w->SG_Main;
        QCOMPARE(sg.rowCount(), 3);
        QVERIFY(sg.item(0, 1)->background().style() == Qt::NoBrush);
        QCOMPARE(sg.item(1, 1)->background().color(), grey);
        // The first click on a title sorts descending, the second ascending; the row's id goes along.
        sg.horizontalHeader()->sectionClicked(1);
        QCOMPARE(sg.item(0, 1)->text(), QStringLiteral("B3"));
        QCOMPARE(sg.item(0, 0)->data(Qt::UserRole).toLongLong(), 2);
        sg.horizontalHeader()->sectionClicked(1);
        QCOMPARE(sg.item(0, 1)->text(), QStringLiteral("B1"));
        QCOMPARE(sg.item(0, countColumn + 1)->foreground().color(), ui::readableRed());
        QCOMPARE(sg.item(0, dateColumn + 1)->text(), QString());
        // The tints follow the new order.
        QVERIFY(sg.item(0, 1)->background().style() == Qt::NoBrush);
        QCOMPARE(sg.item(1, 1)->background().color(), grey);
        QCOMPARE(sg.item(1, countColumn + 1)->text(), QString());

        // DB grid: the first record grey; the negative quantity red; 1899-12-30 empty.
        w->showView(0);
        list::ListGridModel& m = w->gridModel();
        QCOMPARE(m.data(m.index(0, 0), Qt::BackgroundRole).value<QBrush>().color(), grey);
        QCOMPARE(m.headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), w->GridFixedColor);
        QCOMPARE(m.data(m.index(1, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
        int billOne = -1;
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.data(m.index(r, 0)).toString() == u"B1") billOne = r;
        QVERIFY(billOne >= 0);
        QCOMPARE(m.data(m.index(billOne, countColumn), Qt::ForegroundRole).value<QBrush>().color(),
                 ui::readableRed());
        QCOMPARE(m.data(m.index(billOne, dateColumn)).toString(), QString());
        QVERIFY(!m.data(m.index(billOne, 0), Qt::ForegroundRole).value<QBrush>().color().isValid() ||
                m.data(m.index(billOne, 0), Qt::ForegroundRole).value<QBrush>().color() == QColor(Qt::black));

        // The wheel: one notch, one record.
        w->DB_Main->setCurrentIndex(m.index(0, 0));
        const auto wheel = [&](int delta) {
            const QPointF at(10, 10);
            QWheelEvent e(at, w->DB_Main->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(w->DB_Main->viewport(), &e);
        };
        wheel(-120);
        QCOMPARE(w->DB_Main->currentIndex().row(), 1);
        wheel(-60);
        QCOMPARE(w->DB_Main->currentIndex().row(), 1);
        wheel(-60);
        QCOMPARE(w->DB_Main->currentIndex().row(), 2);
        wheel(-120);
        QCOMPARE(w->DB_Main->currentIndex().row(), 2);
        wheel(240);
        QCOMPARE(w->DB_Main->currentIndex().row(), 0);

        // A tint button stores its choice.
        w->ColumnSettings->RBtn_ListOrTreeWhite->click();
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdfListColor")), QStringLiteral("0"));
        QVERIFY(!m.data(m.index(0, 0), Qt::BackgroundRole).isValid());
        m_server->sql(QStringLiteral("DELETE FROM tlsalebill"));
        m_server->sql(QStringLiteral("DELETE FROM tllSysUserLicense WHERE iUserGroupNo=7 AND iSerNo=6025"));
    }

    // A title click in the string grid and the list view sorts by what the column holds: figures
    // by value, dates by date, text in the Chinese order (Latin letters, then Chinese by pinyin).
    // A bill of 1900-01-01 shows its date; only the zero date (1899-12-30) shows empty.
    void titlesSortByWhatTheColumnHoldsAndEveryDateShows_data() {
        QTest::addColumn<int>("view");
        QTest::newRow("string grid") << 1;
        QTest::newRow("list view") << 2;
    }
    void titlesSortByWhatTheColumnHoldsAndEveryDateShows() {
        QFETCH(int, view);
        const qint64 t = dayNumber(Today);
        m_server->sql(
            QStringLiteral(
                "INSERT INTO tlsalebill (iID, sSortNo, sNo, sCustom, dDate, sHabitus, fprocount) VALUES "
                "(11, '0001', 'S1', '张三', 2, '进行中', 9733), "
                "(12, '0001', 'S2', '鑫达', 0, '进行中', 929), "
                "(13, '0001', 'S3', 'Bob', %1, '进行中', 70), "
                "(14, '0001', 'S4', '阿里', %2, '进行中', 8790)")
                .arg(t)
                .arg(t - 400));
        m_server->sql(rightsRow(7, 6025, rights({})));
        const auto cleanUp = qScopeGuard([&] {
            m_server->sql(QStringLiteral("DELETE FROM tlsalebill"));
            m_server->sql(
                QStringLiteral("DELETE FROM tllSysUserLicense WHERE iUserGroupNo=7 AND iSerNo=6025"));
        });
        dm().WriteRegString(QStringLiteral("qdfListstyle"), QString::number(view));
        ui::DialogRecorder recorder;
        auto w = openWindow(dm(), 6025);
        w->show();
        w->showView(view);
        const int dateColumn = 1, nameColumn = 2,
                  countColumn = 5;  // of the list view; the grid has "No" first
        const int shift = view == 1 ? 1 : 0;
        QCOMPARE(w->LV_Main->headerItem()->text(countColumn), QStringLiteral("总数量"));
        QCOMPARE(w->LV_Main->headerItem()->text(nameColumn), QStringLiteral("购货单位"));
        const auto rowCount = [&] {
            return view == 1 ? w->SG_Main->rowCount() : w->LV_Main->topLevelItemCount();
        };
        const auto idAt = [&](int row) {
            return view == 1 ? w->SG_Main->item(row, 0)->data(Qt::UserRole).toLongLong()
                             : w->LV_Main->topLevelItem(row)->data(0, Qt::UserRole).toLongLong();
        };
        const auto textOf = [&](qint64 id, int column) {
            for (int r = 0; r < rowCount(); ++r)
                if (idAt(r) == id)
                    return view == 1 ? w->SG_Main->item(r, column + shift)->text()
                                     : w->LV_Main->topLevelItem(r)->text(column);
            return QStringLiteral("(no row)");
        };
        QCOMPARE(rowCount(), 4);
        QCOMPARE(textOf(11, dateColumn), QStringLiteral("1900-01-01"));
        QCOMPARE(textOf(12, dateColumn), QString());
        QCOMPARE(textOf(13, dateColumn), Today.toString(Qt::ISODate));

        const auto order = [&] {
            QList<qint64> ids;
            for (int r = 0; r < rowCount(); ++r) ids << idAt(r);
            return ids;
        };
        const auto click = [&](int column) {
            QHeaderView* header = view == 1 ? w->SG_Main->horizontalHeader() : w->LV_Main->header();
            header->sectionClicked(column + shift);
            return order();
        };
        struct Case {
            int column;
            QList<qint64> ascending;
        };
        const Case cases[] = {
            {countColumn, {13, 12, 14, 11}},  // 70, 929, 8790, 9733
            {nameColumn, {13, 14, 12, 11}},   // Bob, 阿里 (a), 鑫达 (xin), 张三 (zhang)
            {dateColumn, {12, 11, 14, 13}},   // none, 1900-01-01, a year ago, today
        };
        for (const Case& c : cases) {
            QList<qint64> descending = c.ascending;
            std::reverse(descending.begin(), descending.end());
            const QList<qint64> first = click(c.column), second = click(c.column);
            const auto ids = [](const QList<qint64>& l) {
                QStringList out;
                for (qint64 id : l) out << QString::number(id);
                return out.join(u' ');
            };
            QVERIFY2((first == c.ascending && second == descending) ||
                         (first == descending && second == c.ascending),
                     qPrintable(w->LV_Main->headerItem()->text(c.column) + u": " + ids(first) + u" / " +
                                ids(second)));
        }
        QVERIFY(recorder.entries().isEmpty());
    }

    // "固定列数": the leading columns stay while the string grid scrolls sideways, move down with it,
    // take clicks and title clicks for the grid, and the count is kept for the module's next window.
    void frozenColumnsStayWhileTheGridScrollsAndAreKept() {
        dm().WriteRegString(QStringLiteral("qdfListstyle"), QStringLiteral("1"));
        dm().WriteRegString(QStringLiteral("qdfListContCols6061"), QString());
        auto w = openWindow(dm(), 6061);
        w->resize(520, 420);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->Nb_Main->currentIndex(), 1);
        w->Search->CbB_SearchTxt->setEditText(QStringLiteral("p"));
        w->Search->SBtn_ListSearch->click();
        list::FrozenColumnsGrid& sg = *w->SG_Main;
        QCOMPARE(sg.rowCount(), 50);
        QVERIFY(sg.columnCount() > 4);
        QTableView& frozen = *sg.frozenView();
        // The design value 1 keeps the row numbers in place.
        QVERIFY(frozen.isVisible());
        QCOMPARE(frozen.width(), sg.columnWidth(0));

        w->ColumnSettings->SEdt_ContCols->setValue(2);
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdfListContCols6061")), QStringLiteral("2"));
        QCOMPARE(sg.frozenInEffect(), 1);  // the edit applies at the next refresh
        w->ColumnSettings->SBtn_TitSet_refresh->click();
        QCOMPARE(w->FixedColumns, 2);
        QCOMPARE(sg.frozenInEffect(), 2);
        QCOMPARE(frozen.width(), sg.columnWidth(0) + sg.columnWidth(1));
        QVERIFY(!frozen.isColumnHidden(1));
        QVERIFY(frozen.isColumnHidden(2));
        QCOMPARE(frozen.model()->index(3, 1).data().toString(), sg.item(3, 1)->text());

        // Sideways the grid's columns pass under the frozen ones, which stay where they were.
        QScrollBar& across = *sg.horizontalScrollBar();
        QVERIFY(across.maximum() > 0);
        across.setValue(across.maximum());
        QVERIFY(sg.columnViewportPosition(2) < sg.columnWidth(0) + sg.columnWidth(1));
        QCOMPARE(frozen.x(), sg.frameWidth());
        QCOMPARE(frozen.columnViewportPosition(1), sg.columnWidth(0));
        // Down, both keep their rows level.
        QCoreApplication::processEvents();
        sg.verticalScrollBar()->setValue(sg.verticalScrollBar()->maximum());
        QVERIFY(sg.verticalScrollBar()->value() > 0);
        QCOMPARE(frozen.verticalScrollBar()->value(), sg.verticalScrollBar()->value());
        QCOMPARE(frozen.rowViewportPosition(40), sg.rowViewportPosition(40));
        // A click on a frozen cell is the grid's current row; a frozen title sorts the grid.
        const QModelIndex cell = frozen.model()->index(45, 1);
        QTest::mouseClick(frozen.viewport(), Qt::LeftButton, {}, frozen.visualRect(cell).center());
        QCOMPARE(sg.currentRow(), 45);
        QCOMPARE(w->CurrentRecordId(), sg.item(45, 0)->data(Qt::UserRole).toLongLong());
        const auto column = [&sg] {
            QStringList texts;
            for (int r = 0; r < sg.rowCount(); ++r) texts << sg.item(r, 1)->text();
            return texts;
        };
        frozen.horizontalHeader()->sectionClicked(1);
        const QStringList once = column();
        frozen.horizontalHeader()->sectionClicked(1);
        QVERIFY(column() != once);
        // Moving right from a frozen cell reaches the first scrolling column out from under them.
        across.setValue(across.maximum());
        sg.setCurrentCell(45, 2);
        QVERIFY(sg.columnViewportPosition(2) >= sg.columnWidth(0) + sg.columnWidth(1));

        // As many as the grid has columns, or none: nothing frozen.
        for (const int count : {int(sg.columnCount()), 0}) {
            w->ColumnSettings->SEdt_ContCols->setValue(count);
            w->ColumnSettings->SBtn_TitSet_refresh->click();
            QCOMPARE(sg.frozenInEffect(), 0);
            QVERIFY(frozen.isHidden());
        }
        w->ColumnSettings->SEdt_ContCols->setValue(3);
        w.reset();
        // The module's next window freezes what this one was left with.
        auto again = openWindow(dm(), 6061);
        again->show();
        QCOMPARE(again->ColumnSettings->SEdt_ContCols->value(), 3);
        QCOMPARE(again->FixedColumns, 3);
        QCOMPARE(again->SG_Main->frozenInEffect(), 3);
        if (const QByteArray shot = qgetenv("ORDIX_FROZEN_COLUMNS_SHOT"); !shot.isEmpty()) {
            again->resize(760, 460);
            again->Search->CbB_SearchTxt->setEditText(QStringLiteral("p"));
            again->Search->SBtn_ListSearch->click();
            again->SG_Main->horizontalScrollBar()->setValue(again->SG_Main->horizontalScrollBar()->maximum());
            QTest::qWait(200);
            again->grab().save(QString::fromLocal8Bit(shot));
        }
        // A stored value that is no count leaves the design value.
        again.reset();
        dm().WriteRegString(QStringLiteral("qdfListContCols6061"), QStringLiteral("x"));
        auto other = openWindow(dm(), 6061);
        other->show();
        QCOMPARE(other->ColumnSettings->SEdt_ContCols->value(), 1);
        dm().WriteRegString(QStringLiteral("qdfListContCols6061"), QString());
    }

    void closingRemovesItsOwnTabWhileAnotherIsCurrent() {
        ui::DialogRecorder recorder;
        testkit::TabHost host;
        dm().setMainWindow(&host);
        QPointer<TFmMyFormModal_f2> customers = openWindow(dm(), 6061).release();
        QPointer<TFmMyFormModal_f2> mine = openWindow(dm(), 6104).release();
        QVERIFY(dm().AddOrCloseModuleTab(customers->ModuleCaption, customers, 1, 6061) != 0);
        QVERIFY(dm().AddOrCloseModuleTab(mine->ModuleCaption, mine, 1, 6104) != 0);
        dm().openModules().activate(0);
        QCOMPARE(host.current, 0);
        // The second window closes (its tab is not the current one): only its own tab goes.
        mine->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(mine.isNull());
        QCOMPARE(host.tabs, QStringList{customers->ModuleCaption});
        QCOMPARE(host.current, 0);
        QCOMPARE(dm().openModules().windowAt(0), customers.data());
        QCOMPARE(dm().OpenModuleList, QStringList{QStringLiteral("6061")});
        customers->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(customers.isNull());
        QVERIFY(host.tabs.isEmpty());
        dm().setMainWindow(nullptr);
    }
};

ORDIX_TEST(TestListWindowViews)
#include "test_listwindowviews.moc"
