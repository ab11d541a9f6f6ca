// The sales flow panel's work review page against a real server, the clock frozen on Wednesday
// 2025-03-05 10:00 unless a case says otherwise.
//
// Users: admin (系统管理), zhang and Li (销售部), wang (销售部, disabled), o'neil (服务部).
// What the fixture holds, by person (day 03-05 / week 03-03..09 / month March):
//   customers added      zhang: c1 (05 09:00), c2 (04), c3 (31 17:00), c8 (06)   1 / 3 / 4
//                        Li: c4 (05); no salesperson: c5 empty, c6 NULL (05)
//   customers contacted  zhang: c1 (05 18:00), c2 (09 23:00); Li: c4 (05)        1 / 2 / 2
//   contact records      zhang: r11 (05 08:00), r12 (05 23:59), r13 (06 00:00)   2 / 3 / 3
//                        Li: r14 "LI", r16 "li" (05); o'neil: r15 (02, the week before)
//   journal entries      zhang: j21 (05 10:00), j22 (03)                         1 / 2 / 2
//   sale bills           zhang: b31 1000.50 got 300.25 (05 18:00), b32 200 (05)  1200.50 each
//                        陈外 (no user): b33 99.99 got 99.99 (05); Li: b34 50 (10 March);
//                        zhang: b35 70 (1 April)
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "jetdate.h"
#include "media/speechvoice.h"
#include "registry/moduledispatcher.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "salesflowmessages.h"
#include "tabhost.h"
#include "testregistry.h"
#include "tfmsaleflow.h"

namespace {

const QDateTime ReviewNow(QDate(2025, 3, 5), QTime(10, 0));
const QList<int> ReviewModules = {6061, 6104, 6019, 6108, 6089, 6090, 6025, 6102};

QString reviewStamp(int month, int day, int hour = 0, int minute = 0) {
    return QString::number(jetdate::fromDateTime(QDateTime(QDate(2025, month, day), QTime(hour, minute))),
                           'f', 8);
}

QStringList reviewFixture() {
    QStringList sql{
        QString::fromUtf8(
            "INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES (6, '服务部', 3)"),
        QString::fromUtf8("INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, sPassword, "
                          "iAllow, sTitle, iStat, iLogCout, sReserve1, iReserve4, iNo) VALUES "
                          "(5, 'o''neil', 6, '服务部', '', 1, '', 0, 0, '', 0, 5)"),
    };
    const QString customer = QStringLiteral(
        "INSERT INTO tlcustomercom (iID, sName, sResponPeople, dDate, dReserve2) VALUES (%1, 'c%1', %2, %3, "
        "%4)");
    const QString null = QStringLiteral("NULL");
    sql << customer.arg(1).arg(QStringLiteral("'zhang'"), reviewStamp(3, 5, 9), reviewStamp(3, 5, 18))
        << customer.arg(2).arg(QStringLiteral("'zhang'"), reviewStamp(3, 4), reviewStamp(3, 9, 23))
        << customer.arg(3).arg(QStringLiteral("'zhang'"), reviewStamp(3, 31, 17), null)
        << customer.arg(4).arg(QStringLiteral("'Li'"), reviewStamp(3, 5), reviewStamp(3, 5))
        << customer.arg(5).arg(QStringLiteral("''"), reviewStamp(3, 5), null)
        << customer.arg(6).arg(null, reviewStamp(3, 5, 12), null)
        << customer.arg(8).arg(QStringLiteral("'zhang'"), reviewStamp(3, 6), null);
    const QString record = QStringLiteral(
        "INSERT INTO tlsalebusin (iID, sName, performer, dBegDate) VALUES (%1, '跟进', '%2', %3)");
    sql << record.arg(11).arg(QStringLiteral("zhang"), reviewStamp(3, 5, 8))
        << record.arg(12).arg(QStringLiteral("zhang"), reviewStamp(3, 5, 23, 59))
        << record.arg(13).arg(QStringLiteral("zhang"), reviewStamp(3, 6))
        // Grouped with the user Li whatever the case of the letters, and found in his row.
        << record.arg(14).arg(QStringLiteral("LI"), reviewStamp(3, 5, 10))
        << record.arg(16).arg(QStringLiteral("li"), reviewStamp(3, 5, 11))
        << record.arg(15).arg(QStringLiteral("o''neil"), reviewStamp(3, 2));
    const QString journal =
        QStringLiteral("INSERT INTO tlSalejournal (iID, sEmAgent, dDate) VALUES (%1, 'zhang', %2)");
    sql << journal.arg(21).arg(reviewStamp(3, 5, 10)) << journal.arg(22).arg(reviewStamp(3, 3));
    const QString bill = QStringLiteral(
        "INSERT INTO tlsalebill (iID, sNo, sEmSale, dDate, fRealTotalMoney, fgetmoney) VALUES "
        "(%1, 'XS-%1', '%2', %3, %4, %5)");
    sql << bill.arg(31).arg(QStringLiteral("zhang"), reviewStamp(3, 5, 18), QStringLiteral("1000.5"),
                            QStringLiteral("300.25"))
        << bill.arg(32).arg(QStringLiteral("zhang"), reviewStamp(3, 5), QStringLiteral("200"),
                            QStringLiteral("0"))
        << bill.arg(33).arg(QString::fromUtf8("陈外"), reviewStamp(3, 5), QStringLiteral("99.99"),
                            QStringLiteral("99.99"))
        << bill.arg(34).arg(QStringLiteral("Li"), reviewStamp(3, 10), QStringLiteral("50"),
                            QStringLiteral("0"))
        << bill.arg(35).arg(QStringLiteral("zhang"), reviewStamp(4, 1), QStringLiteral("70"),
                            QStringLiteral("0"));
    return sql;
}

class ReviewListStandIn : public QWidget {};
class ReviewToolStandIn : public QDialog {};

}  // namespace

class TestSalesWorkReview : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;
    testkit::TabHost m_host;
    QStringList m_opened;
    QList<QPointer<QWidget>> m_windows;

    TDM& dm() { return m_client->dm(); }

    void login(const char* name, int id) {
        dm().CurrentUser = {id, QString::fromUtf8(name), 0, QString(), QString()};
    }
    void setModules(const QList<int>& codes) {
        dm().ModuleTreeCodes = codes;
        dm().ModuleRightsList.clear();
        for (qsizetype i = 0; i < codes.size(); ++i) dm().ModuleRightsList << QString(41, u'1');
    }
    void at(const QDateTime& now) {
        dm().setClock([now] { return now; });
    }
    // The panel in that view, turned to the review page (which runs the day view).
    std::unique_ptr<TFmsaleflow> open(int mode) {
        auto panel = std::make_unique<TFmsaleflow>(dm(), mode);
        panel->setAttribute(Qt::WA_DeleteOnClose, false);
        panel->resize(1200, 800);
        panel->show();
        panel->PCtrl_CangKuView->setCurrentIndex(TFmsaleflow::WorkReviewPage);
        return panel;
    }
    // The tree's nodes below the root, "text" each.
    static QStringList nodes(const TFmsaleflow& panel) {
        QStringList n;
        for (QTreeWidgetItemIterator it(panel.TV_MyWork); *it; ++it)
            if ((*it)->parent()) n << (*it)->text(0);
        return n;
    }
    static QTreeWidgetItem* node(const TFmsaleflow& panel, const QString& start) {
        for (QTreeWidgetItemIterator it(panel.TV_MyWork); *it; ++it)
            if ((*it)->text(0).startsWith(start)) return *it;
        return nullptr;
    }
    // Each grid row as "name:figures", the hidden columns left out.
    static QStringList rows(const QTableWidget& grid) {
        QStringList out;
        for (int r = 1; r < grid.rowCount(); ++r) {
            QStringList cells;
            for (int c = 1; c < grid.columnCount(); ++c)
                if (!grid.isColumnHidden(c)) cells << (grid.item(r, c) ? grid.item(r, c)->text() : QString());
            out << (grid.item(r, 0) ? grid.item(r, 0)->text() : QString()) + u':' + cells.join(u',');
        }
        return out;
    }
    static void hover(QWidget* w, bool in) {
        if (in) {
            QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QApplication::sendEvent(w, &e);
        } else {
            QEvent e(QEvent::Leave);
            QApplication::sendEvent(w, &e);
        }
    }

private Q_SLOTS:
    void initTestCase() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql += reviewFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_client = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().LoggedIn = true;
        dm().setMainWindow(&m_host);
        dm().windows().letLaterReplace();
        dm().windows().addListWindow(0, [this](TDM&, const ModuleContext& c) -> QWidget* {
            m_opened << QString::number(c.moduleCode);
            auto* w = new ReviewListStandIn;
            m_windows << w;
            return w;
        });
        dm().windows().addToolWindow(QString(tool::ShowSalesOutstanding),
                                     [this](TDM&, const ModuleContext& c) -> QWidget* {
                                         QStringList values;
                                         for (int v : c.values) values << QString::number(v);
                                         m_opened << QStringLiteral("outstanding:") + values.join(u',');
                                         return new ReviewToolStandIn;
                                     });
        dm().dispatcher().runModal = [](QDialog&) {};
    }
    void cleanupTestCase() {
        dm().setMainWindow(nullptr);
        m_client.reset();
        m_server.reset();
    }
    void init() {
        login("zhang", 2);
        setModules(ReviewModules);
        at(ReviewNow);
        m_opened.clear();
    }
    void cleanup() {
        for (const QPointer<QWidget>& w : m_windows) delete w.data();
        m_windows.clear();
    }

    // Each view covers its period and names it; the arrows step by the view's kind, across the
    // years; a period after today paints the label red and shows nothing in it. Figures: zhang's
    // contacted and new customers, contact records, journal entries and sales.
    void periods_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QStringList>("arrows");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("red");
        QTest::addColumn<QString>("figures");
        const QDateTime sunday(QDate(2025, 3, 9), QTime(10, 0));
        const QDateTime january(QDate(2015, 1, 20), QTime(10, 0));
        QTest::newRow("day") << ReviewNow << "Sbtn_WeekDay" << QStringList() << "2025-03-05..2025-03-05"
                             << "5日" << false << "1,1,2,1,1200.50";
        QTest::newRow("week on its Sunday")
            << sunday << "Sbtn_WeekCal" << QStringList() << "2025-03-03..2025-03-09"
            << "第10周" << false << "2,3,3,2,1200.50";
        QTest::newRow("month") << ReviewNow << "Sbtn_WeekMonth" << QStringList() << "2025-03-01..2025-03-31"
                               << "3月" << false << "2,4,3,2,1200.50";
        QTest::newRow("month back over the year")
            << january << "Sbtn_WeekMonth" << QStringList{"SBtn_CalView_Prev"} << "2014-12-01..2014-12-31"
            << "12月" << false << "0,0,0,0,0.00";
        QTest::newRow("and forward again")
            << january << "Sbtn_WeekMonth" << QStringList{"SBtn_CalView_Prev", "SBtn_CalView_Next"}
            << "2015-01-01..2015-01-31"
            << "1月" << false << "0,0,0,0,0.00";
        QTest::newRow("week back") << ReviewNow << "Sbtn_WeekCal" << QStringList{"SBtn_CalView_Prev"}
                                   << "2025-02-24..2025-03-02"
                                   << "第9周" << false << "0,0,0,0,0.00";
        QTest::newRow("days after today")
            << ReviewNow << "Sbtn_WeekDay" << QStringList{"SBtn_CalView_Next", "SBtn_CalView_Next"}
            << "2025-03-07..2025-03-07"
            << "7日" << true << "0,0,0,0,0.00";
        QTest::newRow("next week") << ReviewNow << "Sbtn_WeekCal" << QStringList{"SBtn_CalView_Next"}
                                   << "2025-03-10..2025-03-16"
                                   << "第11周" << true << "0,0,0,0,0.00";
    }
    void periods() {
        QFETCH(QDateTime, now);
        QFETCH(QString, view);
        QFETCH(QStringList, arrows);
        QFETCH(QString, period);
        QFETCH(QString, label);
        QFETCH(bool, red);
        QFETCH(QString, figures);
        at(now);
        ui::DialogRecorder boxes;
        auto panel = open(6045);
        panel->findChild<QToolButton*>(view)->click();
        for (const QString& a : arrows) panel->findChild<QToolButton*>(a)->click();
        QCOMPARE(panel->DTP_beginCal->date().toString(Qt::ISODate) + QStringLiteral("..") +
                     panel->DTP_EndCal->date().toString(Qt::ISODate),
                 period);
        QCOMPARE(panel->Lbl_CalView_Info->text(), label);
        QCOMPARE(panel->Lbl_CalView_Info->palette().color(QPalette::WindowText) == QColor(Qt::red), red);
        QStringList n;
        for (const char* start : {"联系客户", "新增客户", "联系记录", "业务日志", "销售金额"}) {
            const QTreeWidgetItem* item = node(*panel, QString::fromUtf8(start));
            QVERIFY(item);
            n << item->text(0).section(u' ', -2, -2, QString::SectionSkipEmpty);
        }
        QCOMPARE(n.join(u','), figures);
        QCOMPARE(boxes.ids(), QStringList());
    }

    // The custom period hides the arrows and shows the pickers while its button is down; "刷新"
    // loads the pickers' period. The day button comes up.
    void customPeriod() {
        ui::DialogRecorder boxes;
        auto panel = open(6045);
        QVERIFY(panel->Sbtn_WeekDay->isChecked());
        panel->SBtn_ChartByDate->click();
        QVERIFY(!panel->Sbtn_WeekDay->isChecked());
        QVERIFY(panel->PNl_date->isVisibleTo(panel.get()));
        QVERIFY(!panel->Lbl_CalView_Info->isVisibleTo(panel.get()));
        QVERIFY(!panel->SBtn_CalView_Prev->isVisibleTo(panel.get()));
        panel->DTP_beginCal->setDate(QDate(2025, 3, 6));
        panel->DTP_EndCal->setDate(QDate(2025, 3, 31));
        panel->SBtn_Refresh2->click();
        QCOMPARE(node(*panel, QStringLiteral("新增客户"))->text(0), QStringLiteral("新增客户  2 个"));
        QCOMPARE(node(*panel, QStringLiteral("联系记录"))->text(0), QStringLiteral("联系记录  1 项"));
        panel->SBtn_ChartByDate->click();
        QVERIFY(!panel->PNl_date->isVisibleTo(panel.get()));
        QCOMPARE(boxes.ids(), QStringList());
    }

    // The own view's tree for oneself and for another person; a node whose module the user lacks
    // is absent, and the summary breaks before whatever fifth node the tree then has.
    void ownView_data() {
        QTest::addColumn<QString>("person");
        QTest::addColumn<QList<int>>("withheld");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QStringList>("nodes");
        QTest::addColumn<QString>("summary");
        const QStringList all{"联系客户  1 个", "新增客户  1 个",      "联系记录  2 项",
                              "业务日志  1 项", "销售金额 1200.50 元", "销售回款 300.25 元"};
        QTest::newRow("oneself") << "zhang" << QList<int>{} << "我的工作回顾：" << all
                                 << "我的工作回顾：  联系客户  1 个  新增客户  1 个  联系记录  2 项\r\r    "
                                    "业务日志  1 项  销售金额 1200.50 元  销售回款 300.25 元";
        QTest::newRow("another person, no journal")
            << "Li" << QList<int>{6090} << "【Li】工作回顾："
            << QStringList{"联系客户  1 个", "新增客户  1 个", "联系记录  2 项", "销售金额 0.00 元",
                           "销售回款 0.00 元"}
            << "Li工作回顾：  联系客户  1 个  新增客户  1 个  联系记录  2 项\r\r    销售金额 0.00 元  "
               "销售回款 0.00 元";
        QTest::newRow("sales only") << "zhang" << QList<int>{6104, 6108, 6090} << "我的工作回顾："
                                    << QStringList{"销售金额 1200.50 元", "销售回款 300.25 元"}
                                    << "我的工作回顾：  销售金额 1200.50 元  销售回款 300.25 元";
    }
    void ownView() {
        QFETCH(QString, person);
        QFETCH(QList<int>, withheld);
        QFETCH(QString, root);
        QFETCH(QStringList, nodes);
        QFETCH(QString, summary);
        QList<int> modules = ReviewModules;
        for (int code : withheld) modules.removeAll(code);
        setModules(modules);
        ui::DialogRecorder boxes;
        auto panel = open(6045);
        panel->Lbl_UserName->setText(person);
        panel->Sbtn_Refresh->click();
        QCOMPARE(panel->PCtrl_CangKuView->tabText(TFmsaleflow::WorkReviewPage), QStringLiteral("工作回顾"));
        QVERIFY(!panel->SG_EmServiceList->isVisibleTo(panel.get()));
        QVERIFY(!panel->Sbtn_SendNote->isVisibleTo(panel.get()));
        QCOMPARE(panel->TV_MyWork->topLevelItem(0)->text(0), root);
        QVERIFY(panel->TV_MyWork->topLevelItem(0)->isExpanded());
        QCOMPARE(this->nodes(*panel), nodes);

        // The summary under the mouse, read aloud by a double click; the congratulation after.
        const bool sold = person == QStringLiteral("zhang");
        QCOMPARE(panel->Lbl_SpeakeConr_reviewwork->isVisibleTo(panel.get()), sold);
        hover(panel->Lbl_Speaker_reviewwork, true);
        QCOMPARE(panel->Lbl_SpeakeConr_reviewwork->text(), summary);
        QVERIFY(panel->Img_speaker_rviewwork->isVisibleTo(panel.get()));
        QTest::mouseDClick(panel->Lbl_Speaker_reviewwork, Qt::LeftButton);
        QCOMPARE(dm().speech().lastText(), summary);
        hover(panel->Lbl_Speaker_reviewwork, false);
        QVERIFY(!panel->Img_speaker_rviewwork->isVisibleTo(panel.get()));
        QCOMPARE(panel->Lbl_SpeakeConr_reviewwork->isVisibleTo(panel.get()), sold);
        if (sold)
            QCOMPARE(panel->Lbl_SpeakeConr_reviewwork->text(), QStringLiteral("恭喜您！今日有销售开单"));
        QCOMPARE(boxes.ids(), QStringList());
    }

    // A click on a node opens what it counts: the collections analysis of the own sale bills on
    // its period type, or the node's module list; the root opens nothing; a module the user no
    // longer holds is refused with its notice.
    void nodeClicks() {
        ui::DialogRecorder boxes;
        auto panel = open(6045);
        auto click = [&](const char* start) {
            QTreeWidgetItem* item = node(*panel, QString::fromUtf8(start));
            QVERIFY(item);
            Q_EMIT panel->TV_MyWork->itemClicked(item, 0);
        };
        click("销售回款");
        click("新增客户");
        click("我的工作回顾");
        QCOMPARE(m_opened, (QStringList{"outstanding:6102,1", "6104"}));
        // The root's click folds it.
        QVERIFY(!panel->TV_MyWork->topLevelItem(0)->isExpanded());
        QCOMPARE(boxes.ids(), QStringList());

        setModules({6104, 6102});
        panel->TV_MyWork->setCurrentItem(node(*panel, QStringLiteral("联系记录")));
        panel->PMN_TV_Mywork_Edit->trigger();
        QCOMPARE(boxes.ids(), QStringList{QString::fromLatin1(sales::msg::ReviewNoModuleRight.id)});
        QCOMPARE(m_opened.size(), qsizetype(2));
    }

    // The team grid: a row per enabled user by group, then a row for the customers without a
    // salesperson (an empty one and a missing one alike) and one for a salesperson who is no
    // user; "0" in the figures a row has none of, the totals row with whole counts and money at
    // two decimals. Without the customers' module its two columns hide and total "0", and the
    // summary starts with the contact records.
    void teamView_data() {
        QTest::addColumn<QList<int>>("withheld");
        QTest::addColumn<int>("nextDays");
        QTest::addColumn<QStringList>("appended");
        QTest::addColumn<QString>("totals");
        QTest::addColumn<QString>("summary");
        QTest::newRow("every module")
            << QList<int>{} << 0 << QStringList{":2,0,0,0,0", "陈外:0,0,0,99.99,99.99"}
            << "合计:4,2,4,1300.49,400.24"
            << "合计：新增客户 4 个   联系客户 2 个   联系记录 4 项   销售 1300.49 元   回款 400.24 元";
        QTest::newRow("without the customers")
            << QList<int>{6061} << 0 << QStringList{"陈外:0,99.99,99.99"} << "合计:4,1300.49,400.24"
            << "   联系记录 4 项   销售 1300.49 元   回款 400.24 元";
        QTest::newRow("nothing sold")
            << QList<int>{} << 2 << QStringList{} << "合计:0,0,0,0.00,0.00"
            << "合计：新增客户 0 个   联系客户 0 个   联系记录 0 项   销售 0.00 元   回款 0.00 元";
    }
    void teamView() {
        QFETCH(QList<int>, withheld);
        QFETCH(int, nextDays);
        QFETCH(QStringList, appended);
        QFETCH(QString, totals);
        QFETCH(QString, summary);
        QList<int> modules = ReviewModules;
        for (int code : withheld) modules.removeAll(code);
        setModules(modules);
        login("admin", 1);
        ui::DialogRecorder boxes;
        auto panel = open(6097);
        for (int i = 0; i < nextDays; ++i) panel->SBtn_CalView_Next->click();
        QCOMPARE(panel->PCtrl_CangKuView->tabText(TFmsaleflow::WorkReviewPage), QStringLiteral("工作督导"));
        QVERIFY(panel->Pnl_User->width() <= 5);
        QVERIFY(!panel->TV_MyWork->isVisibleTo(panel.get()));
        const QTableWidget& grid = *panel->SG_EmServiceList;
        QVERIFY(grid.isVisibleTo(panel.get()));
        QCOMPARE(grid.isColumnHidden(1), withheld.contains(6061));
        QCOMPARE(grid.isColumnHidden(2), withheld.contains(6061));
        QCOMPARE(grid.item(0, 4)->text(), QStringLiteral("销售单(元)"));

        QStringList shown = rows(grid);
        // The users by group (服务部, 系统管理, 销售部); their order inside a group is the server's.
        QCOMPARE(shown.size(), 4 + appended.size() + 1);
        QCOMPARE(shown.at(0).section(u':', 0, 0), QStringLiteral("o'neil"));
        QCOMPARE(shown.at(1).section(u':', 0, 0), QStringLiteral("admin"));
        QStringList sales{shown.at(2), shown.at(3)};
        sales.sort();
        const bool any = nextDays == 0;
        const QString none = withheld.contains(6061) ? QStringLiteral("0,0,0") : QStringLiteral("0,0,0,0,0");
        if (any && !withheld.contains(6061))
            QCOMPARE(sales, (QStringList{"Li:1,1,2,0,0", "zhang:1,1,2,1200.50,300.25"}));
        else if (any)
            QCOMPARE(sales, (QStringList{"Li:2,0,0", "zhang:2,1200.50,300.25"}));
        else
            QCOMPARE(sales, (QStringList{"Li:" + none, "zhang:" + none}));
        QCOMPARE(shown.mid(4, appended.size()), appended);
        QCOMPARE(shown.last(), totals);
        if (withheld.contains(6061)) {
            QCOMPARE(grid.item(grid.rowCount() - 1, 1)->text(), QStringLiteral("0"));
            QCOMPARE(grid.item(grid.rowCount() - 1, 2)->text(), QStringLiteral("0"));
        }

        hover(panel->Lbl_Speaker_reviewwork, true);
        QCOMPARE(panel->Lbl_SpeakeConr_reviewwork->text(), summary);
        QTest::mouseDClick(panel->Lbl_Speaker_reviewwork, Qt::LeftButton);
        QCOMPARE(dm().speech().lastText(), summary);
        hover(panel->Lbl_Speaker_reviewwork, false);
        QCOMPARE(panel->Lbl_SpeakeConr_reviewwork->isVisibleTo(panel.get()), any);
        if (any) QCOMPARE(panel->Lbl_SpeakeConr_reviewwork->text(), QStringLiteral("恭喜！团队有销售开单"));
        QCOMPARE(boxes.ids(), QStringList());
    }

    // "发消息" opens the note form addressed to the person of the chosen row.
    void sendNote() {
        login("admin", 1);
        QStringList sent;
        dm().dmNormal().memoNoteSender = [&](const QString& ids, const QString& names, const QString& text,
                                             int mode) {
            sent << QStringLiteral("%1|%2|%3|%4").arg(ids, names, text).arg(mode);
            return true;
        };
        ui::DialogRecorder boxes;
        auto panel = open(6097);
        QVERIFY(panel->Sbtn_SendNote->isVisibleTo(panel.get()));
        QTableWidget& grid = *panel->SG_EmServiceList;
        // Nothing chosen: nothing sent.
        panel->Sbtn_SendNote->click();
        const QList<QTableWidgetItem*> found = grid.findItems(QStringLiteral("zhang"), Qt::MatchExactly);
        QCOMPARE(found.size(), qsizetype(1));
        grid.selectRow(found.first()->row());
        panel->Sbtn_SendNote->click();
        dm().dmNormal().memoNoteSender = nullptr;
        QCOMPARE(sent, QStringList{"2|zhang||0"});
        QCOMPARE(boxes.ids(), QStringList());
    }

    // With the server gone the own view shows one message and stops after the node it was
    // counting; the team view writes the code of the step that failed last into the header label,
    // and the next refresh of the first page, with the server back, hides it.
    void serverGone() {
        login("admin", 1);
        ui::DialogRecorder boxes;
        auto own = open(6045);
        auto team = open(6097);
        m_server->stop();

        own->Sbtn_Refresh->click();
        QCOMPARE(boxes.entries().size(), qsizetype(1));
        QCOMPARE(boxes.entries().first().caption, QStringLiteral("错误"));
        QCOMPARE(nodes(*own), QStringList{"联系客户"});
        QVERIFY(!own->TV_MyWork->topLevelItem(0)->isExpanded());

        boxes.clear();
        team->Sbtn_Refresh->click();
        QVERIFY(team->Lbl_speakerCon_saleword->isVisibleTo(team.get()));
        QCOMPARE(team->Lbl_speakerCon_saleword->text(),
                 QString::fromUtf8(sales::msg::reviewcode::NewCustomers));
        QCOMPARE(boxes.ids(), QStringList());

        QVERIFY2(m_server->restart(), qPrintable(m_server->error()));
        dm().dmNormal().pool().setServer(QStringLiteral("127.0.0.1"), m_server->port());
        team->PCtrl_CangKuView->setCurrentIndex(TFmsaleflow::FollowUpPage);
        team->Sbtn_Refresh->click();
        QVERIFY(!team->Lbl_speakerCon_saleword->isVisibleTo(team.get()));
        team->PCtrl_CangKuView->setCurrentIndex(TFmsaleflow::WorkReviewPage);
        team->Sbtn_Refresh->click();
        QCOMPARE(rows(*team->SG_EmServiceList).last(), QStringLiteral("合计:4,2,4,1300.49,400.24"));
        QCOMPARE(boxes.ids(), QStringList());
    }
};

ORDIX_TEST(TestSalesWorkReview)
#include "test_salesworkreview.moc"
