// The sales flow panel against a real server on Tuesday 2026-12-15: the shortcuts bound by view
// and module set, the counters for a person, a supervisor's group member and the team, "延期回访"
// at the end of the day, the person handed to the lists, a new sale bill saved through the real
// form, the links and their refusals, and the panel as one module tab among others.
//
// Users: admin, zhang (group 5 销售部, 销售主管), Li (group 5), wang (group 5, disabled), o'neil
// (group 6 服务部). Today's work, per person (team, zhang, Li, o'neil):
//   revisits due    customers 1, 2 (zhang), 5 ("zhang,Li"), 6 (o'neil)          4 2 0 1
//   open contacts   records 11 (zhang), 14 (Li), 15 (o'neil)                    3 1 1 1
//   bills open      31, 32, 33, 38 (zhang), 35 (Li), 36 (o'neil), 37 (both)     7 4 1 1
//   birthdays       contacts 21 (zhang), 23 ("zhang,Li"), 24 (o'neil)           3 1 0 1
//   receivable      32, 33 (zhang), 36 (o'neil), 37                             4 2 0 1
//   to ship         32 (zhang), 35 (Li), 37                                     3 1 1 0
// Bill 31 was collected 300.29999999999995 of 300.3 and bill 38 shipped 0.99996 of 1: neither is
// open. Contact 25 has no birthday (day 0, a December day in the day numbers), contact 26 none at all.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEnterEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/openmodules.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "jetdate.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linegridmodel.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "salesflow.h"
#include "salesflowmessages.h"
#include "tabhost.h"
#include "testregistry.h"
#include "tfmedittlsalebill.h"
#include "tfmsaleflow.h"

namespace {

const QDate FlowDay(2026, 12, 15);
const QString FlowHint = QString::number(TdmNormal::RightsHintId);
const QList<int> FlowEveryModule = {6061, 6104, 6019, 6108, 6089, 6090, 6017, 6103,
                                    6025, 6102, 6026, 6018, 6067, 6100, 6083, 6086};

QString flowDay(QDate day, int hour = 0, int minute = 0) {
    return QString::number(jetdate::fromDateTime(QDateTime(day, QTime(hour, minute))), 'f', 8);
}

QStringList flowFixture() {
    const QDate today = FlowDay, yesterday = FlowDay.addDays(-1), tomorrow = FlowDay.addDays(1);
    QStringList sql{
        QString::fromUtf8(
            "INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES (6, '服务部', 3)"),
        QString::fromUtf8("INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, sPassword, "
                          "iAllow, sTitle, iStat, iLogCout, sReserve1, iReserve4, iNo) VALUES "
                          "(5, 'o''neil', 6, '服务部', '', 1, '', 0, 0, '', 0, 5)"),
    };
    const QString customer = QStringLiteral(
        "INSERT INTO tlcustomercom (iID, sName, sResponPeople, dReserve1, dReserve2) VALUES (%1, '%2', '%3', "
        "%4, %5)");
    const struct {
        int id;
        const char* name;
        const char* people;
        QString next, last;
    } customers[] = {
        {1, "甲公司", "zhang", flowDay(today, 9), QStringLiteral("NULL")},
        {2, "乙公司", "zhang", flowDay(today), flowDay(yesterday, 23, 59)},
        {3, "丙公司", "zhang", flowDay(today, 10), flowDay(today, 8)},
        {4, "丁公司", "zhang", flowDay(tomorrow), QStringLiteral("NULL")},
        {5, "戊公司", "zhang,Li", flowDay(today, 11), QStringLiteral("NULL")},
        {6, "己公司", "o''neil", flowDay(today, 15), QStringLiteral("NULL")},
        {7, "庚公司", "Li", flowDay(yesterday, 12), QStringLiteral("NULL")},
    };
    for (const auto& c : customers)
        sql << customer.arg(c.id).arg(QString::fromUtf8(c.name), QString::fromUtf8(c.people), c.next, c.last);
    const QString record = QStringLiteral(
        "INSERT INTO tlsalebusin (iID, sName, performer, dBegDate, sHabitus) VALUES (%1, '跟进', '%2', %3, "
        "'%4')");
    sql << record.arg(11).arg(QStringLiteral("zhang"), flowDay(today, 9), QString::fromUtf8("进行中"))
        << record.arg(12).arg(QStringLiteral("zhang"), flowDay(today, 18), QString::fromUtf8("已完成"))
        << record.arg(13).arg(QStringLiteral("zhang"), flowDay(tomorrow), QString::fromUtf8("进行中"))
        << record.arg(14).arg(QStringLiteral("Li"), flowDay(today, 8), QString::fromUtf8("进行中"))
        << record.arg(15).arg(QStringLiteral("o''neil"), flowDay(today, 23, 59), QString::fromUtf8("进行中"));
    const QString contact =
        QStringLiteral("INSERT INTO tlcustlm (iID, sName, iFK6061, dtBirth) VALUES (%1, '联系人', %2, %3)");
    sql << contact.arg(21).arg(1).arg(flowDay(QDate(1990, 12, 3)))
        << contact.arg(22).arg(2).arg(flowDay(QDate(1985, 11, 20)))
        << contact.arg(23).arg(5).arg(flowDay(QDate(1970, 12, 25)))
        << contact.arg(24).arg(6).arg(flowDay(QDate(1980, 12, 1))) << contact.arg(25).arg(7).arg(0)
        << contact.arg(26).arg(7).arg(QStringLiteral("NULL"));
    const QString bill = QStringLiteral(
        "INSERT INTO tlsalebill (iID, sNo, sEmSale, sHabitus, fRealTotalMoney, fgetmoney, fprocount, "
        "fExpoprocou, "
        "sAlProd) VALUES (%1, 'XS-%1', '%2', '%3', %4, %5, %6, %7, '%8')");
    const struct {
        int id;
        const char* seller;
        const char* state;
        const char* total;
        const char* got;
        const char* sold;
        const char* shipped;
        const char* release;
    } bills[] = {
        {31, "zhang", "进行中", "300.3", "300.29999999999995", "5", "5", "同意发货"},
        {32, "zhang", "进行中", "100", "50", "5", "3", "同意发货"},
        {33, "zhang", "进行中", "100", "0", "5", "3", "不可发货"},
        {34, "zhang", "已完成", "100", "0", "5", "0", "同意发货"},
        {35, "Li", "进行中", "200", "200", "2", "0", "同意发货"},
        {36, "o''neil", "进行中", "10", "0", "1", "1", "同意发货"},
        {37, "zhang,Li", "进行中", "10", "0", "1", "0", "同意发货"},
        {38, "zhang", "进行中", "100", "100", "1", "0.99996", "同意发货"},
    };
    for (const auto& b : bills)
        sql << bill.arg(b.id).arg(QString::fromUtf8(b.seller), QString::fromUtf8(b.state),
                                  QLatin1String(b.total), QLatin1String(b.got), QLatin1String(b.sold),
                                  QLatin1String(b.shipped), QString::fromUtf8(b.release));
    // What a new bill needs: its buyer and a product.
    sql << QString::fromUtf8(
        "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, fwhnow) VALUES "
        "(1, '000101', '总仓库', '总仓库', 'P1', '甲', 100)");
    return sql;
}

struct FlowOpened {
    int code = 0;
    QString salesperson;
};

// A list window stand-in: notes the module and the person it would filter by.
class FlowListStandIn : public QWidget {};

// A modal tool stand-in.
class FlowToolStandIn : public QDialog {};

}  // namespace

class TestTFmsaleflow : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;
    testkit::TabHost m_host;
    QList<FlowOpened> m_lists;
    QList<QPointer<QWidget>> m_listWindows;
    QStringList m_tools;

    TDM& dm() { return m_client->dm(); }

    void login(const char* name, int id, int group, const char* title = "") {
        dm().CurrentUser = {id, QString::fromUtf8(name), group, QString(), QString::fromUtf8(title)};
    }
    void setModules(const QList<int>& codes, const QHash<int, QString>& rights = {}) {
        dm().ModuleTreeCodes = codes;
        dm().ModuleRightsList.clear();
        for (int code : codes) dm().ModuleRightsList << rights.value(code, QString(41, u'1'));
    }
    void at(int hour, int minute) {
        dm().setClock([hour, minute] { return QDateTime(FlowDay, QTime(hour, minute)); });
    }
    std::unique_ptr<TFmsaleflow> open(int mode) {
        auto panel = std::make_unique<TFmsaleflow>(dm(), mode);
        panel->setAttribute(Qt::WA_DeleteOnClose, false);
        panel->resize(1200, 800);
        panel->show();
        return panel;
    }
    void stubTool(const QString& name) {
        dm().windows().addToolWindow(name, [this, name](TDM&, const ModuleContext& c) -> QWidget* {
            QStringList values;
            for (int v : c.values) values << QString::number(v);
            m_tools << name + u':' + values.join(u',');
            return new FlowToolStandIn;
        });
    }
    void closeLists() {
        for (const QPointer<QWidget>& w : m_listWindows) delete w.data();
        m_listWindows.clear();
    }
    // What a list the panel opened last shows: "code" or "code:person".
    QString lastList() const {
        if (m_lists.isEmpty()) return QString();
        const FlowOpened& o = m_lists.last();
        return o.salesperson.isEmpty() ? QString::number(o.code)
                                       : QStringLiteral("%1:%2").arg(o.code).arg(o.salesperson);
    }
    // A counter as its page shows it, whichever page is in front.
    static QString shown(const QLabel* count) {
        return count->isVisibleTo(count->parentWidget()) ? count->text() : QStringLiteral("-");
    }
    // The six counters as the pages show them ("-" for a hidden one): revisits, open contacts, open
    // bills, birthdays, receivable, to ship.
    static QString counters(TFmsaleflow& panel) {
        panel.PCtrl_CangKuView->setCurrentIndex(TFmsaleflow::FollowUpPage);
        panel.Sbtn_Refresh->click();
        QStringList n{shown(panel.Lbl_Custom_remind), shown(panel.Lbl_bussiness_remind),
                      shown(panel.Lbl_salebill_remind), shown(panel.Lbl_Birthday2014_remind)};
        panel.PCtrl_CangKuView->setCurrentIndex(TFmsaleflow::SaleBillPage);
        n << shown(panel.Lbl_sxysk_remind) << shown(panel.Lbl_sxyfh_remind);
        panel.PCtrl_CangKuView->setCurrentIndex(TFmsaleflow::FollowUpPage);
        return n.join(u',');
    }
    static void choose(TFmsaleflow& panel, const QString& person) {
        const int i = panel.CbB_User->findText(person);
        QVERIFY(i >= 0);
        panel.CbB_User->setCurrentIndex(i);
        Q_EMIT panel.CbB_User->activated(i);
    }

private Q_SLOTS:
    void initTestCase() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql += flowFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_client = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().LoggedIn = true;
        dm().setMainWindow(&m_host);
        dm().windows().letLaterReplace();
        sales::registerWindows(dm().windows());
        const auto list = [this](TDM& d, const ModuleContext& c) -> QWidget* {
            m_lists << FlowOpened{c.moduleCode, d.ListFilterUserName};
            auto* w = new FlowListStandIn;
            m_listWindows << w;
            return w;
        };
        // The generic list, and the receivables' and to-ship windows of their own.
        dm().windows().addListWindow(0, list);
        dm().windows().addSpecialList(6083, list);
        dm().windows().addSpecialList(6086, list);
        for (const QString& name : {QString(tool::ShowContactBirthdays), QString(tool::ShowSalesOutstanding),
                                    QString(tool::ShowUsageGuide), QString(tool::ShowSharedCustomerPool),
                                    QString(tool::ShowSalesAssistant), QString(tool::ShowReceivables),
                                    QString(tool::ShowSalesPeriodStats)})
            stubTool(name);
        dm().dispatcher().runModal = [](QDialog&) {};
        dm().WriteRegString(QStringLiteral("sscomna"), QStringLiteral("本公司"));
        dm().WriteRegString(QStringLiteral("sscomid"), QStringLiteral("7"));
    }
    void cleanupTestCase() {
        closeLists();
        dm().setMainWindow(nullptr);
        m_client.reset();
        m_server.reset();
    }
    void init() {
        login("admin", 1, 0);
        setModules(FlowEveryModule);
        at(10, 0);
        dm().ListFilterUserName.clear();
        m_lists.clear();
        m_tools.clear();
        dm().recordOpener().runForm = nullptr;
    }
    void cleanup() { closeLists(); }

    // Each shortcut takes the first module of its view's pair the user holds; the own view's first
    // choice renames its link. Without either, the Tag is 0.
    void shortcutsBindByView_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("modules");
        QTest::addColumn<QString>("tags");
        QTest::addColumn<QString>("captions");
        const QList<int> team = {6061, 6019, 6089, 6017, 6025};
        const QList<int> own = {6104, 6108, 6090, 6103, 6102};
        QTest::newRow("own view, both") << 6045 << FlowEveryModule << "6104,6108,6090,6103,6102"
                                        << "我的客户,我的联系记录,我的业务日志,我的报价单,我的销售单";
        QTest::newRow("team view, both") << 6097 << FlowEveryModule << "6061,6019,6089,6017,6025"
                                         << "客户信息,跟进联系,业务日志,报价单,销售订单查询";
        QTest::newRow("own view, team modules only") << 6045 << team << "6061,6019,6089,6017,6025"
                                                     << "客户信息,跟进联系,业务日志,报价单,销售订单查询";
        QTest::newRow("team view, own modules only") << 6097 << own << "6104,6108,6090,6103,6102"
                                                     << "客户信息,跟进联系,业务日志,报价单,销售订单查询";
        QTest::newRow("neither") << 6045 << QList<int>{6067} << "0,0,0,0,0"
                                 << "客户信息,跟进联系,业务日志,报价单,销售订单查询";
    }
    void shortcutsBindByView() {
        QFETCH(int, mode);
        QFETCH(QList<int>, modules);
        QFETCH(QString, tags);
        QFETCH(QString, captions);
        QString billRights(41, u'1');
        billRights[3] = u'0';
        setModules(modules, {{6025, billRights}, {6102, billRights}});
        ui::DialogRecorder boxes;
        auto panel = open(mode);
        const QToolButton* pictures[] = {panel->Sbtn_Custom, panel->Sbtn_bussiness, panel->Sbtn_salenote,
                                         panel->Sbtn_salechance, panel->Sbtn_salebill};
        const QLabel* links[] = {panel->Lbl_Custom, panel->Lbl_bussiness, panel->Lbl_salenote,
                                 panel->Lbl_salechance, panel->Lbl_salebill};
        QStringList seenTags, seenCaptions;
        for (int i = 0; i < 5; ++i) {
            seenTags << pictures[i]->property("Tag").toString();
            seenCaptions << links[i]->text();
        }
        QCOMPARE(seenTags.join(u','), tags);
        QCOMPARE(seenCaptions.join(u','), captions);
        QCOMPARE(panel->SaleBillRights, tags.endsWith(u",0") ? QString(44, u'0') : billRights);
        QCOMPARE(boxes.ids(), QStringList());
    }

    // Without 6061 and 6104 neither the revisits nor the birthdays are counted (their tables are
    // gone, and nobody says so), and "客户信息" refuses.
    void withoutCustomersNothingIsCountedForThem() {
        setModules({6019, 6025});
        m_server->sql(QStringLiteral("ALTER TABLE tlcustomercom RENAME TO tlcustomercom_away"));
        m_server->sql(QStringLiteral("ALTER TABLE tlcustlm RENAME TO tlcustlm_away"));
        ui::DialogRecorder boxes;
        {
            auto panel = open(6097);
            QCOMPARE(boxes.ids(), QStringList());
            QCOMPARE(counters(*panel), QStringLiteral("-,3,7,-,4,3"));
            QVERIFY(!panel->Img_Birthday->isVisibleTo(panel.get()));
            QTest::mouseClick(panel->Lbl_Custom, Qt::LeftButton);
            panel->Sbtn_Custom->click();
            QCOMPARE(boxes.ids(), (QStringList{ui::messageId(sales::msg::FlowNoModuleRight),
                                               ui::messageId(sales::msg::FlowNoModuleRight)}));
            QVERIFY(m_lists.isEmpty());
        }
        m_server->sql(QStringLiteral("ALTER TABLE tlcustomercom_away RENAME TO tlcustomercom"));
        m_server->sql(QStringLiteral("ALTER TABLE tlcustlm_away RENAME TO tlcustlm"));
    }

    // The counters for the person the panel shows. Owner filters compare the whole people field with
    // the bound name: "zhang,Li" counts for the team only, and o'neil counts his own records.
    void countersByPerson_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("expected");
        QTest::newRow("own view") << "o'neil" << 6045 << ""
                                  << "1,1,1,1,1,-";
        QTest::newRow("supervisor himself") << "zhang" << 6045 << ""
                                            << "2,1,4,1,2,1";
        QTest::newRow("supervisor's group member") << "zhang" << 6045 << "Li"
                                                   << "-,1,1,-,-,1";
        QTest::newRow("team") << "admin" << 6097 << ""
                              << "4,3,7,3,4,3";
        QTest::newRow("team, one person") << "admin" << 6097 << "o'neil"
                                          << "1,1,1,1,1,-";
    }
    void countersByPerson() {
        QFETCH(QString, user);
        QFETCH(int, mode);
        QFETCH(QString, pick);
        QFETCH(QString, expected);
        const bool supervisor = user == u"zhang";
        dm().CurrentUser = {supervisor ? 2 : 1, user, supervisor ? 5 : 1, QString(),
                            supervisor ? QStringLiteral("销售主管") : QString()};
        ui::DialogRecorder boxes;
        auto panel = open(mode);
        if (supervisor) {
            QCOMPARE(panel->Rbtn_User->text(), QStringLiteral("本组人员"));
            QVERIFY(panel->Rbtn_User->isChecked());
            QVERIFY(!panel->Rbtn_allteam->isVisibleTo(panel.get()));
            QVERIFY(panel->Pnl_User->isVisibleTo(panel.get()));
            QCOMPARE(panel->CbB_User->currentText(), QStringLiteral("zhang"));
            // The group's enabled users only.
            QStringList items;
            for (int i = 0; i < panel->CbB_User->count(); ++i) items << panel->CbB_User->itemText(i);
            QCOMPARE(items, (QStringList{"zhang", "Li"}));
        } else if (mode == 6045) {
            QVERIFY(!panel->Pnl_User->isVisibleTo(panel.get()));
        } else {
            QVERIFY(panel->CbB_User->findText(QStringLiteral("o'neil")) >= 0);
            QCOMPARE(panel->CbB_User->findText(QStringLiteral("wang")), -1);
        }
        if (!pick.isEmpty()) {
            if (mode == 6097) panel->Rbtn_User->click();
            QVERIFY(panel->CbB_User->isVisibleTo(panel.get()));
            panel->CbB_User->hidePopup();
            choose(*panel, pick);
            QCOMPARE(panel->Lbl_UserName->text(), pick);
            QCOMPARE(panel->Label_TitHouseWare->text(), pick);
            QVERIFY(panel->Img_Custom_Embj->isVisibleTo(panel.get()));
        }
        QCOMPARE(counters(*panel), expected);
        QCOMPARE(boxes.ids(), QStringList());
    }

    // A failing count says so with its own text and shows nothing; the others still count.
    void aFailingCountSaysSo() {
        m_server->sql(QStringLiteral("ALTER TABLE tlcustlm RENAME TO tlcustlm_away"));
        ui::DialogRecorder boxes;
        {
            auto panel = open(6097);
            QCOMPARE(boxes.ids(), QStringList{ui::messageId(sales::msg::FlowBirthdaysFailed)});
            QCOMPARE(counters(*panel), QStringLiteral("4,3,7,-,4,3"));
        }
        m_server->sql(QStringLiteral("ALTER TABLE tlcustlm_away RENAME TO tlcustlm"));
    }

    // "延期回访" shows from 16:51 on, in the own view, while a revisit is due; it opens the
    // customer pool on today's revisits.
    void putOffRevisitsAtTheEndOfTheDay_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("minute");
        QTest::addColumn<bool>("shown");
        QTest::newRow("16:50") << 6045 << 50 << false;
        QTest::newRow("16:51") << 6045 << 51 << true;
        QTest::newRow("16:51, team view") << 6097 << 51 << false;
    }
    void putOffRevisitsAtTheEndOfTheDay() {
        QFETCH(int, mode);
        QFETCH(int, minute);
        QFETCH(bool, shown);
        login("o'neil", 5, 6);
        at(16, minute);
        auto panel = open(mode);
        QCOMPARE(panel->Sbtn_Reviewwork_moreday->isVisibleTo(panel.get()), shown);
        if (!shown) return;
        panel->Sbtn_Reviewwork_moreday->click();
        QCOMPARE(m_tools, QStringList{QString(tool::ShowSharedCustomerPool) + QStringLiteral(":6104,-17")});
        // With nothing due the button goes at the next refresh.
        m_server->sql(
            QStringLiteral("UPDATE tlcustomercom SET dReserve2=%1 WHERE iID=6").arg(flowDay(FlowDay, 9)));
        panel->Sbtn_Refresh->click();
        QVERIFY(!panel->Sbtn_Reviewwork_moreday->isVisibleTo(panel.get()));
        m_server->sql(QStringLiteral("UPDATE tlcustomercom SET dReserve2=NULL WHERE iID=6"));
    }

    // The team view hands the chosen person to the list it opens, the whole team hands nobody.
    void thePersonGoesToTheList() {
        ui::DialogRecorder boxes;
        auto panel = open(6097);
        dm().ListFilterUserName = QStringLiteral("Li");
        QTest::mouseClick(panel->Lbl_Custom, Qt::LeftButton);
        QCOMPARE(lastList(), QStringLiteral("6061"));
        closeLists();
        panel->Rbtn_User->click();
        panel->CbB_User->hidePopup();
        choose(*panel, QStringLiteral("o'neil"));
        panel->Sbtn_Custom->click();
        QCOMPARE(lastList(), QStringLiteral("6061:o'neil"));
        closeLists();
        panel->Rbtn_allteam->click();
        QCOMPARE(panel->Lbl_UserName->text(), QStringLiteral("团队整体"));
        QVERIFY(!panel->Img_Custom_Embj->isVisibleTo(panel.get()));
        panel->Sbtn_Custom->click();
        QCOMPARE(lastList(), QStringLiteral("6061"));
        QCOMPARE(boxes.ids(), QStringList());
    }

    // "开销售订单": refused without the add right; a saved bill says "开单成功" and recounts the
    // three bill counters, a cancelled one hides it.
    void aNewSaleBill() {
        login("Li", 3, 5);
        QString noAdd(41, u'1');
        noAdd[10] = u'0';
        setModules(FlowEveryModule, {{6102, noAdd}});
        ui::DialogRecorder boxes;
        {
            auto panel = open(6045);
            QTest::mouseClick(panel->Lbl_Newsalebill, Qt::LeftButton);
            QCOMPARE(boxes.ids(), QStringList{FlowHint});
            QCOMPARE(boxes.lastText(), QString::fromUtf8(sales::msg::flowhint::NoNewSaleBillRight));
        }
        boxes.clear();
        setModules(FlowEveryModule);
        auto panel = open(6045);
        QCOMPARE(counters(*panel), QStringLiteral("-,1,1,-,-,1"));
        bool save = true;
        int opened = 0;
        dm().recordOpener().runForm = [&](RecordForm& shown) {
            ++opened;
            auto& f = static_cast<TFmEdittlsalebill&>(shown);
            QCOMPARE(f.open().ViewCode, 6102);
            if (!save) return;
            f.show();
            f.setValue(u"sCustom", QString::fromUtf8("甲公司"));
            f.CustomerId = 1;
            f.ChB_sAlInvo->setChecked(false);
            f.chk_AndOutPro->setChecked(false);
            lines::LineGridModel& m = f.FramEditSelPro1->model();
            const int r = m.addProduct([](const QString& key) -> QVariant {
                if (key == u"SNO") return QStringLiteral("P1");
                if (key == u"SNAME") return QString::fromUtf8("甲");
                if (key == u"SWAREHOUSE") return QString::fromUtf8("总仓库");
                if (key == u"FEACHPRICE" || key == u"FDISPRICE") return 20.0;
                return {};
            });
            m.setValue(r, m.column(u"INUMBER"), 2.0);
            m.RecalcLineTotals(0, r);
            QVERIFY(f.Save());
        };
        panel->PCtrl_CangKuView->setCurrentIndex(TFmsaleflow::SaleBillPage);
        QTest::mouseClick(panel->Lbl_Newsalebill, Qt::LeftButton);
        QCOMPARE(opened, 1);
        QVERIFY(panel->Lbl_Newsaleok->isVisibleTo(panel.get()));
        QCOMPARE(panel->Lbl_Newsaleok->text(), QStringLiteral("开单成功"));
        QCOMPARE(shown(panel->Lbl_salebill_remind), QStringLiteral("2"));
        QCOMPARE(shown(panel->Lbl_sxysk_remind), QStringLiteral("1"));
        QCOMPARE(shown(panel->Lbl_sxyfh_remind), QStringLiteral("2"));
        save = false;
        QTest::mouseClick(panel->Lbl_Newsalebill, Qt::LeftButton);
        QCOMPARE(opened, 2);
        QVERIFY(!panel->Lbl_Newsaleok->isVisibleTo(panel.get()));
        QCOMPARE(boxes.ids(), QStringList());
        m_server->sql(QStringLiteral("DELETE FROM tlsaleprolit"));
        m_server->sql(QStringLiteral("DELETE FROM tlsalebill WHERE iID<31 OR iID>38"));
    }

    // The links: each opens its list or tool, or answers with its refusal.
    void links_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("withheld");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("expected");  // the list, the tool call or the boxes
        const QList<int> none;
        QTest::newRow("contacts, Yes") << 6097 << none << "SBtn_KHXS_LinkMan" << QList<bool>{true} << "6067";
        QTest::newRow("contacts, No: the customers")
            << 6045 << none << "SBtn_KHXS_LinkMan" << QList<bool>{false} << "6104";
        QTest::newRow("contacts without the right")
            << 6097 << QList<int>{6067} << "SBtn_KHXS_LinkMan" << QList<bool>{} << "dm.right.module";
        QTest::newRow("sale lines") << 6097 << none << "SBtn_KHXS_saleprolist" << QList<bool>{} << "6026";
        QTest::newRow("quote lines") << 6097 << none << "SBtn_KHXS_salchaprolist" << QList<bool>{} << "6018";
        QTest::newRow("price list") << 6097 << none << "Lbl_Price" << QList<bool>{} << "6100";
        QTest::newRow("revisit counter") << 6045 << none << "Lbl_Custom_remind" << QList<bool>{} << "6061";
        QTest::newRow("receipts") << 6097 << none << "Lbl_caiwu_saleungetmoney" << QList<bool>{} << "6083";
        QTest::newRow("receipts without the right")
            << 6097 << QList<int>{6083} << "Lbl_caiwu_saleungetmoney" << QList<bool>{}
            << FlowHint + u'=' + QString::fromUtf8(sales::msg::flowhint::NoReceiptRight);
        QTest::newRow("stock-out") << 6097 << none << "Lbl_caiwu_saleunoutprod" << QList<bool>{} << "6086";
        QTest::newRow("stock-out without the right")
            << 6097 << QList<int>{6086} << "Lbl_caiwu_saleunoutprod" << QList<bool>{}
            << QStringLiteral("dm.right.module;") + FlowHint + u'=' +
                   QString::fromUtf8(sales::msg::flowhint::NoStockOutRight);
        QTest::newRow("receivables") << 6097 << none << "SBtn_SXYSK" << QList<bool>{}
                                     << QString(tool::ShowReceivables) + QStringLiteral(":6025,1");
        QTest::newRow("to ship") << 6045 << none << "SBtn_JXC_Yifahuo" << QList<bool>{}
                                 << QString(tool::ShowReceivables) + QStringLiteral(":6102,2");
        QTest::newRow("payment terms, behind the hidden receivables tab")
            << 6097 << none << "SpeedButton6" << QList<bool>{} << QString(tool::ShowSalesPeriodStats) + u':';
        QTest::newRow("receivables without sale bills")
            << 6097 << QList<int>{6025, 6102} << "SBtn_SXYSK" << QList<bool>{}
            << FlowHint + u'=' + QString::fromUtf8(sales::msg::flowhint::NoSaleBillRight);
        QTest::newRow("to ship without sale bills")
            << 6097 << QList<int>{6025, 6102} << "SBtn_JXC_Yifahuo" << QList<bool>{}
            << FlowHint + u'=' + QString::fromUtf8(sales::msg::flowhint::NoSaleBillRight);
        QTest::newRow("collections") << 6045 << none << "Lbl_salegetmoney" << QList<bool>{}
                                     << QString(tool::ShowSalesOutstanding) + QStringLiteral(":6102,1");
        QTest::newRow("collections without sale bills")
            << 6045 << QList<int>{6025, 6102} << "Lbl_salegetmoney" << QList<bool>{}
            << FlowHint + u'=' + QString::fromUtf8(sales::msg::flowhint::NoSaleBillAnalysisRight);
        QTest::newRow("birthdays, all customers")
            << 6097 << none << "Img_Birthday" << QList<bool>{}
            << QString(tool::ShowContactBirthdays) + QStringLiteral(":6061,200");
        QTest::newRow("birthdays, own customers")
            << 6045 << none << "Lbl_Birthday2014_remind" << QList<bool>{}
            << QString(tool::ShowContactBirthdays) + QStringLiteral(":6061,100");
        QTest::newRow("usage guide") << 6045 << none << "Lbl_UsageGuide" << QList<bool>{}
                                     << QString(tool::ShowUsageGuide) + QStringLiteral(":6097");
        QTest::newRow("customer reminders, team view")
            << 6097 << none << "Lbl_CustomerRemind" << QList<bool>{}
            << QString(tool::ShowSalesAssistant) + QStringLiteral(":6097");
        QTest::newRow("a won order") << 6045 << none << "Lbl_successsale" << QList<bool>{} << "page 1";
    }
    void links() {
        QFETCH(int, mode);
        QFETCH(QList<int>, withheld);
        QFETCH(QString, link);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, expected);
        QList<int> modules = FlowEveryModule;
        for (int code : withheld) modules.removeAll(code);
        setModules(modules);
        login("zhang", 2, 0);
        ui::DialogRecorder boxes;
        for (bool a : answers) boxes.queueAnswers({a});
        auto panel = open(mode);
        auto* w = panel->findChild<QWidget*>(link);
        QVERIFY(w);
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->click();
        else
            QTest::mouseClick(w, Qt::LeftButton);
        QStringList seen;
        for (const ui::DialogRecorder::Entry& e : boxes.entries())
            if (e.id != ui::messageId(sales::msg::FlowContactsOnly))
                seen << (e.id == FlowHint ? e.id + u'=' + e.text : e.id);
        if (!m_lists.isEmpty()) seen << lastList();
        seen << m_tools;
        if (panel->PCtrl_CangKuView->currentIndex() == TFmsaleflow::SaleBillPage)
            seen << QStringLiteral("page 1");
        QCOMPARE(seen.join(u';'), expected);
        QCOMPARE(boxes.ids().contains(ui::messageId(sales::msg::FlowContactsOnly)), !answers.isEmpty());
    }

    // Opened through its opener the panel is one module tab named after its view; another call
    // brings it forward with the new view and nothing else changed; closing it while another tab is
    // in front removes only its own tab and entry.
    void oneTabAmongOthers() {
        ui::DialogRecorder boxes;
        auto* first = new QWidget;
        first->setAttribute(Qt::WA_DeleteOnClose);
        dm().AddOrCloseModuleTab(QStringLiteral("客户信息"), first, 1, 6061);
        dm().OpenSalesFlow(6097);
        QCOMPARE(m_host.tabs, (QStringList{"客户信息", "团队销售管理"}));
        QPointer<TFmsaleflow> panel = qobject_cast<TFmsaleflow*>(dm().openModules().windowAt(1));
        QVERIFY(panel);
        QCOMPARE(panel->ViewMode, 6097);
        panel->show();
        auto* other = new QWidget;
        other->setAttribute(Qt::WA_DeleteOnClose);
        dm().AddOrCloseModuleTab(QStringLiteral("其他"), other, 1, 6025);
        QCOMPARE(m_host.current, 2);

        dm().OpenSalesFlow(6045);
        QCOMPARE(dm().OpenModuleList, (QStringList{"6061", "6097", "6025"}));
        QCOMPARE(m_host.current, 1);
        QCOMPARE(panel->ViewMode, 6045);
        QCOMPARE(panel->windowTitle(), QStringLiteral("团队销售管理"));
        QCOMPARE(panel->Label_TitHouseWare->text(), QStringLiteral("团队整体"));
        QCOMPARE(panel->Sbtn_Custom->property("Tag").toInt(), 6061);
        QCOMPARE(panel->Lbl_Custom->text(), QStringLiteral("客户信息"));
        // What tests the view follows it: page 1 takes the own captions.
        panel->PCtrl_CangKuView->setCurrentIndex(TFmsaleflow::SaleBillPage);
        QCOMPARE(panel->SBtn_SXYSK->text(), QStringLiteral("我的销售应收款"));

        dm().openModules().activate(2);
        panel->Sbtn_Close->click();
        QTRY_VERIFY(!panel);
        QCOMPARE(m_host.tabs, (QStringList{"客户信息", "其他"}));
        QCOMPARE(dm().OpenModuleList, (QStringList{"6061", "6025"}));
        QCOMPARE(m_host.current, 1);
        other->close();
        first->close();
        QTRY_COMPARE(m_host.tabs, QStringList());
        QCOMPARE(boxes.ids(), QStringList());
    }

    // The links light up under the mouse and go back to plain when it leaves; the shortcut links
    // take the highlight, the contact records' link its hints as well.
    // Pages 3 and 4 are there by their names, and their tabs are never offered.
    void twoPagesStayBehindHiddenTabs() {
        setModules(FlowEveryModule);
        login("zhang", 2, 0);
        auto panel = open(6097);
        QTabWidget& pages = *panel->PCtrl_CangKuView;
        QCOMPARE(pages.count(), 5);
        const std::pair<int, const char*> hidden[] = {{TFmsaleflow::ReceivablesPage, "应收款"},
                                                      {TFmsaleflow::ResourcePage, "资源采集"}};
        for (const auto& [index, caption] : hidden) {
            QCOMPARE(pages.tabText(index), QString::fromUtf8(caption));
            QVERIFY(!pages.isTabVisible(index));
        }
        QCOMPARE(pages.widget(TFmsaleflow::ReceivablesPage), panel->TabS_descihelp);
        QCOMPARE(pages.widget(TFmsaleflow::ResourcePage), panel->TabS_Custsource);
        QCOMPARE(panel->SpeedButton6->text(), QStringLiteral("返回"));
        for (int i = 0; i < TFmsaleflow::ReceivablesPage; ++i) QVERIFY(pages.isTabVisible(i));
    }

    void linksLightUpUnderTheMouse() {
        auto panel = open(6097);
        auto enter = [](QWidget* w) {
            QEnterEvent in(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QApplication::sendEvent(w, &in);
        };
        auto leave = [](QWidget* w) {
            QEvent out(QEvent::Leave);
            QApplication::sendEvent(w, &out);
        };
        QWidget* list = panel->SBtn_KHXS_saleprolist;
        enter(list);
        QVERIFY(list->font().underline());
        QVERIFY(list->styleSheet().contains(QStringLiteral("#b7dbff")));
        leave(list);
        QVERIFY(!list->font().underline());
        QVERIFY(list->styleSheet().contains(QStringLiteral("#fafafa")));

        enter(panel->Lbl_bussiness);
        QVERIFY(panel->imgBg2014->isVisibleTo(panel.get()));
        QCOMPARE(panel->imgBg2014->pos(), panel->Lbl_bussiness->pos());
        QVERIFY(panel->Img_reviewcust->isVisibleTo(panel.get()));
        leave(panel->Lbl_bussiness);
        QVERIFY(!panel->imgBg2014->isVisibleTo(panel.get()));
        QVERIFY(!panel->Img_reviewcust2->isVisibleTo(panel.get()));

        enter(panel->SBtn_SXYSK);
        QVERIFY(panel->SBtn_SXYSK->font().bold());
        QVERIFY(panel->SBtn_SXYSK->font().underline());
        leave(panel->SBtn_SXYSK);
        QVERIFY(!panel->SBtn_SXYSK->font().bold());
    }

    // Pnl_Center sits in the middle of Pnl_Main, its shadow 9 pixels up and left, also after a resize.
    void theCentrePanelIsCentred() {
        auto panel = open(6097);
        for (const QSize size : {QSize(1200, 800), QSize(1301, 901), QSize(700, 500)}) {
            panel->resize(size);
            QCoreApplication::processEvents();
            const QWidget* main = panel->Pnl_Main;
            const QPoint expected((main->width() - TFmsaleflow::CenterWidth) / 2,
                                  (main->height() - TFmsaleflow::CenterHeight) / 2);
            QCOMPARE(panel->Pnl_Center->pos(), expected);
            QCOMPARE(panel->Img_bgshadow->pos(), expected - QPoint(9, 9));
            QVERIFY(panel->Img_bgshadow->isVisibleTo(panel.get()));
        }
    }
};

ORDIX_TEST(TestTFmsaleflow)
#include "test_tfmsaleflow.moc"
