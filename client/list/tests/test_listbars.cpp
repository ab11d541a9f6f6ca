// The menus, the paging bar and the shortcut tree on hosts of their own, without the list window:
// the entries and tool items a module offers by its traits, the pages the bar turns through the
// ListState, and what each shortcut writes to the state and asks to load.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "clientfixture.h"
#include "dialogs.h"
#include "librarytraits.h"
#include "listmenus.h"
#include "listpagingbar.h"
#include "listshortcuts.h"
#include "liststate.h"
#include "listwindowfixture.h"
#include "registry/modulecodes.h"
#include "registry/moduletraits.h"
#include "testregistry.h"
#include "testserver.h"

namespace {

class MenusHost : public list::ListMenusHost {
public:
    TUserPerformRecord row;
    QString rightsText = listtest::rights({});
    QList<int> shownViews;

    const TUserPerformRecord& rights() const override { return row; }
    QString rightsString() const override { return rightsText; }
    QString grantedCategory() const override { return QString(); }
    QString selectList() const override { return QString(); }
    QString idField() const override { return QStringLiteral("iID"); }
    list::ListViews views() const override { return {}; }
    bool iconStyle() const override { return false; }
    qint64 currentRecordId() const override { return 0; }
    QString listStatement() const override { return QString(); }
    QString selectedCategoryCaption() const override { return QString(); }
    std::pair<QDate, QDate> pickedRange() const override { return {}; }
    void showView(int page) override { shownViews << page; }
    void refresh() override {}
    void reloadList() override {}
    void showDayView() override {}
    void toggleSearchPanel() override {}
    void refreshCategories() override {}
    void refreshWarehouses() override {}
    void refreshRow(int, qint64, int) override {}
    void showColumnEditor() override {}
    void saveColumnWidths() override {}
    void showPrintSettings() override {}
    QString printCaption() const override { return QString(); }
    list::ListPrintTexts preparePrint() override { return {}; }
    QWidget* visibleChart() const override { return nullptr; }
};

class PagingHost : public list::ListPagingBarHost {
public:
    list::ListState state;
    bool noNode = false;
    // The page end of each load.
    QList<int> loads;
    QList<int> views;

    list::ListState& listState() override { return state; }
    bool nodeMissing() const override { return noNode; }
    bool loadPage() override {
        loads << state.paging.pageEnd;
        state.paging.pageLoaded(state.paging.pageEnd);  // a full page: there may be more
        return true;
    }
    void showView(int page) override { views << page; }
    void setIconStyle(bool) override {}
    void hintsChanged() override {}
    void exportShown() override {}
};

class ShortcutsHost : public list::ShortcutTreeHost {
public:
    list::ListState state;
    QDate day = QDate(2025, 6, 11);  // a Wednesday
    QStringList calls;

    list::ListState& listState() override { return state; }
    QDate currentDay() const override { return day; }
    void clearCategory() override { calls << QStringLiteral("clear"); }
    void loadSelection(const list::ListSelection& selection, const QString& dateColumn) override {
        calls << QStringLiteral("load %1=%2 over %3").arg(selection.column, selection.text, dateColumn);
    }
    void loadRange(const QDate& begin, const QDate& end) override {
        calls << QStringLiteral("range %1..%2 over %3")
                     .arg(begin.toString(Qt::ISODate), end.toString(Qt::ISODate), state.dateColumn);
    }
    void heatOff() override { calls << QStringLiteral("heat off"); }
    void dateBarColumn(const QString& column) override { calls << QStringLiteral("column ") + column; }
    void dateBarView(int kind) override { calls << QStringLiteral("view %1").arg(kind); }
    void setPrintCaption(const QString& head) override { calls << QStringLiteral("caption ") + head; }
};

}  // namespace

class TestListBars : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_fixture;

private Q_SLOTS:
    void initTestCase() {
        m_server = std::make_unique<testkit::TestServer>();
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_fixture = std::make_unique<testkit::ClientFixture>(*m_server);
    }

    // Which entries and tool items each module gets comes from its traits: the kind of company, the
    // own views, the sale bills, the receipts, the contracts, the service orders, the product lines.
    void menusByTraits_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, int code, const char* item, bool visible, const char* text = "",
                            const char* title = "") {
            QTest::newRow(name) << code << QString::fromUtf8(title) << QString::fromLatin1(item) << visible
                                << QString::fromUtf8(text);
        };
        row("dealers' salesman change", modulecode::Dealer, "TBtn_T_Cust_EmChange", true, "经销商分配");
        row("suppliers' salesman change", modulecode::Supplier, "TBtn_T_Cust_EmChange", true, "业务员变更");
        row("suppliers without heat", modulecode::Supplier, "MMN_T_RDFX", false);
        row("suppliers' envelopes", modulecode::Supplier, "MMN_T_BySlef", true, "单位信封(文本)_批量");
        row("own dealers' pool", modulecode::MyDealer, "PMN_T_Cust_EmChange", true, "团队共享池");
        row("own dealers' pool button", modulecode::MyDealer, "TBtn_T_Cust_EmChange", true, "共享池");
        row("own suppliers no pool", modulecode::MySupplier, "PMN_T_Cust_EmChange", false);
        row("own customers' check by a manager", modulecode::MyCustomer, "PMN_T_JudgeCustom", true, "",
            "销售主管");
        row("own customers' check otherwise", modulecode::MyCustomer, "PMN_T_JudgeCustom", false);
        row("dealers no duplicates", modulecode::Dealer, "PMN_T_snamecomtool", false);
        row("sale bills' new customers", modulecode::SaleBill, "PMN_T_NewComtusSale", true);
        row("own sale bills no new customers", modulecode::MySaleBill, "PMN_T_NewComtusSale", false);
        row("own sale bills' outstanding", modulecode::MySaleBill, "PMN_T_ConBuy_EmSalesOutStanding", true,
            "我的销售回款开票分析");
        row("own sale bills' approval by a manager", modulecode::MySaleBill, "TBtn_T_SalesJudgeSendPro", true,
            "主管审核本组发货", "销售主管");
        row("own sale bills no approval otherwise", modulecode::MySaleBill, "TBtn_T_SalesJudgeSendPro",
            false);
        row("own sale bills' envelopes", modulecode::MySaleBill, "PMN_T_PrintSalebillLetter", true);
        row("receipts' outstanding", modulecode::SaleReceipt, "PMN_T_ConBuy_EmSalesOutStanding", true);
        row("sales contracts' products", modulecode::SalesContract, "PMN_T_ConBuy_ProSaleLit", true);
        row("purchase contracts no products", modulecode::PurchaseContract, "PMN_T_ConBuy_ProSaleLit", false);
        row("purchase contracts' settlement", modulecode::PurchaseContract, "PMN_T_ConGetMoney_StatLit",
            true);
        row("service orders' booking", modulecode::ServiceOrder, "PMN_T_ConBuy_EmServiceBook", true);
        row("own quotes no funnel", modulecode::MyQuote, "PMN_T_SalesFunnel", false);
        row("stock reorder", modulecode::Stock, "PMN_TV_Left_ChangeSort", true);
        row("dealers no reorder", modulecode::Dealer, "PMN_TV_Left_ChangeSort", false);
        row("product lines no new", modulecode::SaleBillLine, "TBtn_New", false);
        row("product lines no edit entry", modulecode::SaleBillLine, "PMN_MainList_Edit", false);
    }
    void menusByTraits() {
        QFETCH(int, code);
        QFETCH(QString, title);
        QFETCH(QString, item);
        QFETCH(bool, visible);
        QFETCH(QString, text);
        ui::DialogRecorder recorder;
        TDM& dm = m_fixture->dm();
        listtest::loginAs(dm, QStringLiteral("zhao"), 7, title);
        MenusHost host;
        host.row.iEdit = 1;
        QWidget window;
        list::ListMenus menus(
            dm, host,
            {code, dm.windows().traits().baseOf(code), 0, QStringLiteral("列表"), QStringLiteral("t"), false},
            &window);
        window.show();
        menus.atShow(QString());
        if (QAction* a = menus.action(item)) {
            QCOMPARE(a->isVisible(), visible);
            if (!text.isEmpty()) QCOMPARE(a->text(), text);
        } else {
            auto* button = menus.findChild<QToolButton*>(item);
            QVERIFY(button);
            QCOMPARE(button->isVisible(), visible);
            if (!text.isEmpty()) QCOMPARE(button->text(), text);
        }
        // The receipts' analysis opens on the receipts, the sale bills' on the bills.
        if (item == u"PMN_T_ConBuy_EmSalesOutStanding")
            QCOMPARE(menus.action(item)->data().toInt(), code == modulecode::SaleReceipt ? 2 : 1);
        QVERIFY(recorder.entries().isEmpty());
    }

    // The record actions' tool items: "新增" named by the module, "查看" without the edit right, the
    // product lines' delete for the administrator alone; an entry handed to another receiver drops
    // its notice.
    void recordItemsAndHandedEntries() {
        ui::DialogRecorder recorder;
        TDM& dm = m_fixture->dm();
        listtest::loginAs(dm, QStringLiteral("admin"), 1);
        MenusHost host;
        QWidget window;
        list::ListMenus lines(
            dm, host, {modulecode::SaleBillLine, modulecode::SaleBillLine, 0, QString(), QString(), false},
            &window);
        list::ListMenus bills(
            dm, host, {modulecode::SaleBill, modulecode::SaleBill, 0, QString(), QString(), true}, &window);
        window.show();
        lines.atShow(QString());
        bills.atShow(QStringLiteral("销售开单"));
        QVERIFY(lines.TBtn_New->isHidden());
        QVERIFY(lines.TBtn_Delet->isVisible());
        QCOMPARE(lines.TBtn_Delet->text(), QStringLiteral("删除产品明细(admin专用)"));
        QCOMPARE(bills.TBtn_New->text(), QStringLiteral("销售开单"));
        QCOMPARE(bills.TBtn_Edit->text(), QStringLiteral("查看"));
        QCOMPARE(bills.action(QStringLiteral("PMN_MainList_Edit"))->text(), QStringLiteral("查看"));
        QVERIFY(bills.TBtn_Close->isHidden());  // hosted

        bills.TBtn_New->click();
        QCOMPARE(recorder.lastId(), QStringLiteral("dispatch.notProvided"));
        int news = 0;
        bills.own(bills.TBtn_New, &window, [&news] { ++news; });
        bills.own("PMN_MainList_New", &window, [&news] { ++news; });
        const qsizetype notices = recorder.entries().size();
        bills.TBtn_New->click();
        bills.action(QStringLiteral("PMN_MainList_New"))->trigger();
        QCOMPARE(news, 2);
        QCOMPARE(recorder.entries().size(), notices);
        // The view entries go to the host.
        bills.action(QStringLiteral("MM_LVS_SG"))->trigger();
        bills.action(QStringLiteral("MMN_T_XSMS_DB"))->trigger();
        QCOMPARE(host.shownViews, (QList<int>{1, 0}));
    }

    void pagingBarTurnsPagesThroughTheState() {
        ui::DialogRecorder recorder;
        PagingHost host;
        host.state.paging.pageSize = 20;
        host.state.paging.startSelection();
        QWidget window;
        list::ListPagingBar bar(m_fixture->dm(), host, &window);
        window.show();
        bar.SBtn_PageListNext->click();
        bar.SBtn_PageListNext->click();
        QCOMPARE(host.loads, (QList<int>{40, 60}));
        QVERIFY(bar.SBtn_PageListPre->isEnabled());
        bar.SBtn_PageListPre->click();
        QCOMPARE(host.loads.last(), 40);
        // The last page from the last count; the first page again.
        host.state.paging.total = 75;
        host.state.paging.lastRequest = 0;
        bar.SBtn_PageListEnd->click();
        QCOMPARE(host.loads.last(), 80);
        QVERIFY(!bar.SBtn_PageListNext->isEnabled());
        bar.SBtn_PageListFirst->click();
        QCOMPARE(host.loads.last(), 20);
        QVERIFY(!bar.SBtn_PageListPre->isEnabled());
        // On the first page "上页" loads nothing.
        const qsizetype loads = host.loads.size();
        bar.pageButton(list::PagingButton::Previous);
        QCOMPARE(host.loads.size(), loads);
        QVERIFY(recorder.entries().isEmpty());

        // A node selection without a node turns no page.
        host.noNode = true;
        bar.SBtn_PageListNext->click();
        QCOMPARE(host.loads.size(), loads);
        QCOMPARE(recorder.lastId(), QStringLiteral("list.paging.node"));

        // The bar shows for the paged views, its icon and hint switches for the list view.
        bar.showFor(0);
        QVERIFY(bar.isHidden());
        bar.showFor(1);
        QVERIFY(bar.isVisible());
        QVERIFY(bar.SBtn_LV_Icon->isHidden());
        bar.showFor(2);
        QVERIFY(bar.CHB_ShowLVHit->isVisible());
        bar.pageLoaded(QStringLiteral("第0-20条 [共75条]"));
        QCOMPARE(bar.Lbl_PageListCount->text(), QStringLiteral("第0-20条 [共75条]"));
    }

    // The nodes of each module's shortcut tree come from its traits.
    void shortcutNodesByTraits_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("nodes");
        const QString t = QStringLiteral("今天 06月11日"), w = QStringLiteral("本周 09至15日"),
                      m = QStringLiteral("本月 25年06月");
        QTest::newRow("sale bills") << modulecode::MySaleBill
                                    << QStringList{
                                           QStringLiteral(" 进行中的销售单"), t + QStringLiteral(" 新销售单"),
                                           w + QStringLiteral(" 新销售单"), m + QStringLiteral(" 新销售单")};
        QTest::newRow("own quotes") << modulecode::MyQuote
                                    << QStringList{
                                           QStringLiteral(" 进行中的报价单"), t + QStringLiteral(" 新商机"),
                                           w + QStringLiteral(" 新商机"), m + QStringLiteral(" 新商机")};
        QTest::newRow("stock out") << modulecode::StockOut
                                   << QStringList{QStringLiteral(" 未出库的"), t + QStringLiteral(" 新出库"),
                                                  w + QStringLiteral(" 新出库"),
                                                  m + QStringLiteral(" 新出库")};
        QTest::newRow("contracts") << modulecode::PurchaseContract
                                   << QStringList{QStringLiteral("进行中的合同"), t, w, m};
        QTest::newRow("companies") << modulecode::MyDealer
                                   << QStringList{QStringLiteral("今日安排回访经销商"),
                                                  QStringLiteral("今日新增的经销商"),
                                                  QStringLiteral("今日已联系经销商"), w, m};
        QTest::newRow("a module without a noun")
            << modulecode::Invoice
            << QStringList{t + QStringLiteral(" 新记录"), w + QStringLiteral(" 新记录"),
                           m + QStringLiteral(" 新记录")};
        QTest::newRow("accounts have none") << modulecode::Account << QStringList{};
    }
    void shortcutNodesByTraits() {
        QFETCH(int, code);
        QFETCH(QStringList, nodes);
        ShortcutsHost host;
        list::ShortcutTree tree(testkit::libraryTraits(), code, QStringLiteral("列表"), host);
        tree.show();
        tree.build();
        QStringList shown;
        for (int i = 0; i < tree.topLevelItemCount(); ++i) shown << tree.topLevelItem(i)->text(0);
        QCOMPARE(shown, nodes);
        QCOMPARE(tree.isHidden(), nodes.isEmpty());
        QVERIFY(host.calls.isEmpty());  // building loads nothing
    }

    // What a shortcut writes to the state and asks of the host.
    void shortcutLoads_data() {
        QTest::addColumn<int>("node");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("searchMode");
        QTest::newRow("in progress") << 100
                                     << QStringList{QStringLiteral("clear"),
                                                    QStringLiteral("load sHabitus=进行中 over DDATE"),
                                                    QStringLiteral("caption 列表[进行中]\r")}
                                     << 2;
        QTest::newRow("this week's new")
            << 300
            << QStringList{QStringLiteral("clear"), QStringLiteral("column DDATE"), QStringLiteral("view 1")}
            << 0;
        QTest::newRow("contracts due this month")
            << 742
            << QStringList{QStringLiteral("clear"), QStringLiteral("column DENDDATE"),
                           QStringLiteral("view 2")}
            << 0;
        // The follow-ups list the companies themselves: the heat analysis goes, the range loads at once.
        QTest::newRow("to call back this week")
            << 310
            << QStringList{QStringLiteral("clear"), QStringLiteral("heat off"),
                           QStringLiteral("column DRESERVE1"),
                           QStringLiteral("range 2025-06-09..2025-06-15 over DRESERVE1"),
                           QStringLiteral("caption 本周需联系\r")}
            << 0;
        QTest::newRow("called today")
            << 220
            << QStringList{QStringLiteral("clear"), QStringLiteral("heat off"),
                           QStringLiteral("column DRESERVE2"),
                           QStringLiteral("range 2025-06-11..2025-06-11 over DRESERVE2"),
                           QStringLiteral("caption 今日已联系\r")}
            << 0;
        QTest::newRow("a group node") << -300 << QStringList{} << 0;
    }
    void shortcutLoads() {
        QFETCH(int, node);
        QFETCH(QStringList, calls);
        QFETCH(int, searchMode);
        ShortcutsHost host;
        list::ShortcutTree tree(testkit::libraryTraits(), modulecode::Customer, QStringLiteral("列表"), host);
        tree.applyUsualNode(node);
        QCOMPARE(host.calls, calls);
        QCOMPARE(host.state.searchMode, searchMode);
        if (searchMode == 2) QCOMPARE(host.state.statusSelection.text, QStringLiteral("进行中"));
    }
};

ORDIX_TEST(TestListBars)
#include "test_listbars.moc"
