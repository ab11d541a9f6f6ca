// The salesperson warnings against a real server: the three measures of a person by their latest
// dates, the summary, the rights of each measure, whose work the own and the team view show, the
// first-use guide over "qdmysalremi610", the help's steps, and the one window the opener keeps.
//
// Fixture (today 2026-12-14): one customer and one sale bill per salesperson, whose dates give each
// its case: six (last contact 6 days back), five (5 back), thirty (everything 30 back), today
// (everything today), ahead (a contact planned 2 days ahead) and O'Neil (contact yesterday); nobody
// has no customer and no bill. Every measure but the contact is today unless said. zhang is the
// supervisor of group 5 (six and five); admin sees everyone.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "clientfixture.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "jetdate.h"
#include "media/speechvoice.h"
#include "query/vendorpages.h"
#include "registry/moduledispatcher.h"
#include "sales.h"
#include "salesremind.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmmysaleremind.h"

// Named, not anonymous: the test files of this folder share translation units.
namespace remindtest {

const QDate Today(2026, 12, 14);

QString day(int offset) {
    return QString::number(jetdate::fromDate(Today.addDays(offset)), 'f', 1);
}

QStringList fixture() {
    struct Person {
        const char* name;
        int contact, added, bill;
    };
    const Person people[] = {{"six", -6, 0, 0},  {"five", -5, 0, 0}, {"thirty", -30, -30, -30},
                             {"today", 0, 0, 0}, {"ahead", 2, 0, 0}, {"O''Neil", -1, 0, 0}};
    QStringList customers, bills;
    int id = 0;
    for (const Person& p : people) {
        ++id;
        customers << QStringLiteral("(%1, '客户%1', '%2', %3, %4)")
                         .arg(id)
                         .arg(QString::fromUtf8(p.name), day(p.added), day(p.contact));
        bills
            << QStringLiteral("(%1, 'XS-%1', '%2', %3)").arg(id).arg(QString::fromUtf8(p.name), day(p.bill));
    }
    return {
        QStringLiteral(
            "INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES (5, '销售部', 2)"),
        QStringLiteral(
            "INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, iAllow, sTitle) VALUES "
            "(2, 'zhang', 5, '销售部', 1, '销售主管'), (3, 'six', 5, '销售部', 1, ''), "
            "(4, 'five', 5, '销售部', 1, ''), (5, 'thirty', 6, '市场部', 1, ''), "
            "(6, 'today', 6, '市场部', 1, ''), (7, 'ahead', 6, '市场部', 1, ''), "
            "(8, 'nobody', 6, '市场部', 1, ''), (9, 'O''Neil', 6, '市场部', 1, ''), "
            "(10, 'gone', 5, '销售部', 0, '')"),
        QStringLiteral("INSERT INTO tlcustomercom (iID, sName, sResponPeople, dDate, dReserve2) VALUES ") +
            customers.join(u','),
        QStringLiteral("INSERT INTO tlsalebill (iID, sNo, sEmSale, dDate) VALUES ") + bills.join(u','),
    };
}

// The modules of a salesperson who holds all three measures, and both help choices.
const QList<int> AllMeasures{6019, 6061, 6025, -6045, -6097, -1006};

struct Setup {
    Setup() {
        testkit::TestServer::Options o;
        o.fixtureSql = fixture();
        server = std::make_unique<testkit::TestServer>(o);
        if (!server->start()) return;
        client = std::make_unique<testkit::ClientFixture>(*server);
        TDM& d = client->dm();
        d.setClock([] { return QDateTime(Today, QTime(10, 0)); });
        d.CurrentUserId = 1;
        d.CurrentUserName = QStringLiteral("admin");
        d.ModuleTreeCodes = AllMeasures;
        d.WriteRegString(QStringLiteral("qdmysalremi610"), QStringLiteral("0"));
        sales::registerWindows(d.windows());
    }
    bool started() const { return client != nullptr; }
    TDM& dm() { return client->dm(); }
    QString firstUse() { return dm().ReadRegString(QStringLiteral("qdmysalremi610")); }

    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
};

// A measure as shown: its text, the bar's width, caption and colour, or "hidden" for its bar.
QString measure(const QLabel* info, const WarningBar* bar) {
    if (bar->isHidden()) return info->text() + QStringLiteral("|hidden");
    return info->text() + u'|' + QString::number(bar->width()) + u'|' + bar->text() + u'|' +
           bar->colour().name();
}

QStringList measures(const TFmMySaleRemind& w) {
    return {measure(w.Lbl_Ywtj_my_LXKH_info_All, w.Lbl_Ywtj_my_LXKH_Line_All),
            measure(w.Lbl_Ywtj_my_XKH_info_All, w.Lbl_Ywtj_my_XKH_Line_All),
            measure(w.Lbl_Ywtj_my_Xsd_info_All, w.Lbl_Ywtj_my_Xsd_Line_All)};
}

// The team view on one person, chosen as a user chooses.
void choose(TFmMySaleRemind& w, const QString& person) {
    QTest::mouseClick(w.Rbtn_User, Qt::LeftButton);
    w.CbB_User->hidePopup();
    w.CbB_User->setCurrentIndex(w.CbB_User->findText(person));
    w.CbB_UserChange();
}

TFmMySaleRemind* openWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* remind = qobject_cast<TFmMySaleRemind*>(w)) return remind;
    return nullptr;
}

const QString Green = QStringLiteral("#80ff00"), Orange = QStringLiteral("#ff8040");

class TestSalesRemind : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The days since the latest date of each measure give its text and bar; the summary follows from
    // all three.
    void warningsByLatestDate_data() {
        QTest::addColumn<QString>("person");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("howTo");
        const QString today = QStringLiteral("今日有新增客户|1||") + Green,
                      bill = QStringLiteral("今日有销售开单|1||") + Green;
        QTest::newRow("6 days back: warning, no good news")
            << "six" << QStringList{"已经 6 天没有联系客户|90|警告！|" + Orange, today, bill}
            << "【six】已经 6 天没有联系客户  今日有新增客户  今日有销售开单" << false;
        QTest::newRow("5 days back: no warning")
            << "five" << QStringList{"5 天内有联系客户|75||" + Green, today, bill}
            << "好消息：【five】销售工作正常开展中" << false;
        QTest::newRow("30 days back: full bars, nothing for 30 days")
            << "thirty"
            << QStringList{"已经 30 天没有联系客户|450|警告！|" + Orange,
                           "已经 30 天没有新增客户|450|警告！|" + Orange,
                           "已经 30 天没有销售开单|450|警告！|" + Orange}
            << "警告：【thirty】已经超过30天没有开展任何销售工作了" << true;
        QTest::newRow("no data: 3000 days") << "nobody"
                                            << QStringList{"已经 3000 天没有联系客户|450|警告！|" + Orange,
                                                           "已经 3000 天没有新增客户|450|警告！|" + Orange,
                                                           "已经 3000 天没有销售开单|450|警告！|" + Orange}
                                            << "警告：【nobody】已经超过30天没有开展任何销售工作了" << true;
        QTest::newRow("all today: 1-pixel bars, good news")
            << "today" << QStringList{"今日有联系客户|1||" + Green, today, bill}
            << "好消息：【today】销售工作正常开展中" << false;
        QTest::newRow("a contact 2 days ahead counts")
            << "ahead" << QStringList{"2 天内有联系客户|1||" + Green, today, bill}
            << "好消息：【ahead】销售工作正常开展中" << false;
        QTest::newRow("a name with a quote is itself")
            << "O'Neil" << QStringList{"1 天内有联系客户|15||" + Green, today, bill}
            << "好消息：【O'Neil】销售工作正常开展中" << false;
    }
    void warningsByLatestDate() {
        QFETCH(QString, person);
        QFETCH(QStringList, shown);
        QFETCH(QString, summary);
        QFETCH(bool, howTo);
        Setup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        TFmMySaleRemind w(s.dm(), TFmMySaleRemind::TeamView);
        w.show();
        choose(w, person);
        QCOMPARE(w.Label_TitHouseWare->text(), u'【' + person + QStringLiteral("】的销售预警"));
        QCOMPARE(measures(w), shown);
        QCOMPARE(w.Lbl_speakerCon_saleword->text(), summary);
        QVERIFY(!w.Lbl_speakerCon_saleword->isHidden());
        QCOMPARE(!w.Sbtn_howdosale->isHidden(), howTo);
        QVERIFY(boxes.ids().isEmpty());
    }

    // A measure whose modules the user holds neither of says so and shows no bar; with no measure
    // run both the good news and "如何开展销售工作？" show.
    void measuresNeedTheirModules() {
        Setup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        s.dm().ModuleTreeCodes = {6104, 6102};
        {
            TFmMySaleRemind w(s.dm(), TFmMySaleRemind::TeamView);
            w.show();
            choose(w, QStringLiteral("six"));
            const QString noRight = QString::fromUtf8(salesremind::NoRightText);
            QCOMPARE(measures(w), (QStringList{noRight + QStringLiteral("|hidden"),
                                               "今日有新增客户|1||" + Green, "今日有销售开单|1||" + Green}));
            QCOMPARE(w.Lbl_Ywtj_my_XKH_info_All->property("Tag").toInt(), 6104);
            // Nothing that ran lies back: the good news.
            QCOMPARE(w.Lbl_speakerCon_saleword->text(), QStringLiteral("好消息：【six】销售工作正常开展中"));
            QVERIFY(w.Sbtn_howdosale->isHidden());
        }
        s.dm().ModuleTreeCodes = {};
        TFmMySaleRemind w(s.dm(), TFmMySaleRemind::TeamView);
        w.show();
        QCOMPARE(w.Lbl_speakerCon_saleword->text(), QStringLiteral("好消息：【团队整体】销售工作正常开展中"));
        QVERIFY(!w.Sbtn_howdosale->isHidden());
        QVERIFY(boxes.ids().isEmpty());
    }

    // The team view starts on the whole team, or on the salesperson the last list showed; the whole
    // team's latest contact is anybody's.
    void teamView() {
        Setup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        {
            TFmMySaleRemind w(s.dm(), TFmMySaleRemind::TeamView);
            w.show();
            QVERIFY(w.Rbtn_allteam->isChecked());
            QVERIFY(w.CbB_User->isHidden());
            QCOMPARE(w.Label_TitHouseWare->text(), QStringLiteral("【团队整体】的销售预警"));
            QCOMPARE(w.Lbl_Ywtj_my_LXKH_info_All->text(), QStringLiteral("2 天内有联系客户"));
            // Every enabled user, by group name, then id.
            QCOMPARE(w.CbB_User->count(), 9);
            QCOMPARE(w.CbB_User->itemText(0), QStringLiteral("thirty"));
            QCOMPARE(w.CbB_User->findText(QStringLiteral("gone")), -1);
            // Back to the whole team after a person.
            choose(w, QStringLiteral("six"));
            QTest::mouseClick(w.Rbtn_allteam, Qt::LeftButton);
            QCOMPARE(w.Lbl_UserName->text(), QStringLiteral("团队整体"));
            QCOMPARE(w.CbB_User->currentIndex(), -1);
            QCOMPARE(w.Lbl_Ywtj_my_LXKH_info_All->text(), QStringLiteral("2 天内有联系客户"));
        }
        s.dm().ListFilterUserName = QStringLiteral(" six ");
        TFmMySaleRemind w(s.dm(), TFmMySaleRemind::TeamView);
        w.show();
        QVERIFY(w.Rbtn_User->isChecked());
        QVERIFY(!w.CbB_User->isHidden());
        QCOMPARE(w.CbB_User->currentText(), QStringLiteral("six"));
        QCOMPARE(w.Label_TitHouseWare->text(), QStringLiteral("【six】的销售预警"));
        QCOMPARE(w.Lbl_Ywtj_my_LXKH_info_All->text(), QStringLiteral("已经 6 天没有联系客户"));
        QVERIFY(boxes.ids().isEmpty());
    }

    // The own view analyses the login user, also when the person reads empty or "团队整体"; a
    // supervisor picks among his group.
    void ownView() {
        Setup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        s.dm().CurrentUserName = QStringLiteral("five");
        {
            TFmMySaleRemind w(s.dm(), TFmMySaleRemind::OwnView);
            w.show();
            QVERIFY(w.Pnl_User->isHidden());
            QCOMPARE(w.Label_TitHouseWare->text(), QStringLiteral("【five】的销售预警"));
            QCOMPARE(w.Lbl_Ywtj_my_LXKH_info_All->text(), QStringLiteral("5 天内有联系客户"));
            for (const QString& person :
                 {QStringLiteral("团队整体"), QStringLiteral(" 整个团队 "), QString()}) {
                w.Lbl_UserName->setText(person);
                w.Lbl_Ywtj_my_LXKH_info_All->clear();
                QTest::mouseClick(w.Sbtn_Refresh, Qt::LeftButton);
                QCOMPARE(w.Lbl_UserName->text(), QStringLiteral("five"));
                QCOMPARE(w.Lbl_Ywtj_my_LXKH_info_All->text(), QStringLiteral("5 天内有联系客户"));
            }
        }
        s.dm().CurrentUserId = 2;
        s.dm().CurrentUserName = QStringLiteral("zhang");
        s.dm().CurrentUser.userGroupNo = 5;
        s.dm().CurrentUser.title = QStringLiteral("销售主管");
        TFmMySaleRemind w(s.dm(), TFmMySaleRemind::OwnView);
        w.show();
        QVERIFY(w.Rbtn_allteam->isHidden());
        QVERIFY(w.Rbtn_User->isChecked());
        QCOMPARE(w.Rbtn_User->text(), QStringLiteral("本组人员"));
        QCOMPARE(w.CbB_User->count(), 3);
        QCOMPARE(w.CbB_User->currentText(), QStringLiteral("zhang"));
        choose(w, QStringLiteral("six"));
        QCOMPARE(w.Lbl_Ywtj_my_LXKH_info_All->text(), QStringLiteral("已经 6 天没有联系客户"));
        QVERIFY(boxes.ids().isEmpty());
    }

    // "qdmysalremi610": empty and "-1" show the guide (its first-use page while the demo data are
    // in), "1" neither the guide nor the analysis, "0" the analysis; closing the window leaves "0".
    void firstUse_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<bool>("guide");
        QTest::addColumn<int>("helpPage");
        QTest::newRow("empty") << QString() << false << true << int(TFmMySaleRemind::Guide);
        QTest::newRow("-1 with the demo data")
            << QStringLiteral(" -1") << true << true << int(TFmMySaleRemind::FirstUse);
        QTest::newRow("1") << QStringLiteral("1") << false << false << int(TFmMySaleRemind::Guide);
        QTest::newRow("0") << QStringLiteral("0") << false << false << int(TFmMySaleRemind::Guide);
    }
    void firstUse() {
        QFETCH(QString, stored);
        QFETCH(bool, demo);
        QFETCH(bool, guide);
        QFETCH(int, helpPage);
        Setup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        if (demo) s.server->sql(QStringLiteral("UPDATE Tllistp SET iPara7=10 WHERE iID=-1"));
        s.dm().WriteRegString(QStringLiteral("qdmysalremi610"), stored);
        QPointer<TFmMySaleRemind> w = new TFmMySaleRemind(s.dm(), TFmMySaleRemind::TeamView);
        w->show();
        const bool analysis = stored == u"0";
        QCOMPARE(w->Pctr_main->currentWidget() == w->TabSheet3, guide);
        QCOMPARE(w->Pctr_main->isTabVisible(0), !guide);
        QCOMPARE(w->PGctrl_Help->currentIndex(), helpPage);
        QCOMPARE(w->Lbl_capTit->text(),
                 guide ? QStringLiteral("首次登陆使用向导") : QStringLiteral("业务管家"));
        if (guide) QCOMPARE(w->Label_TitHouseWare->text(), QStringLiteral("欢迎使用Morvane"));
        QCOMPARE(w->Lbl_Ywtj_my_LXKH_info_All->text() == u"联系客户热度信息说明", !analysis);
        QCOMPARE(s.firstUse(), stored);
        QTest::mouseClick(w->Sbtn_Close, Qt::LeftButton);
        QTRY_VERIFY(w.isNull());
        QCOMPARE(s.firstUse(), QStringLiteral("0"));
        QVERIFY(boxes.ids().isEmpty());
    }

    // Clearing the data is the administrator's (by the upper-cased name); his next step opens the
    // data initialisation and closes the window.
    void clearingIsTheAdministrators() {
        Setup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        s.dm().WriteRegString(QStringLiteral("qdmysalremi610"), QString());
        s.dm().CurrentUserName = QStringLiteral("five");
        {
            TFmMySaleRemind w(s.dm(), TFmMySaleRemind::TeamView);
            w.show();
            w.showHelpPage(TFmMySaleRemind::FirstUse);
            w.Rbtn_help_Cleardate->click();
            QCOMPARE(boxes.ids(), QStringList{QStringLiteral("salesremind.clearNotAdmin")});
            QVERIFY(!w.Rbtn_help_Cleardate->isChecked());
            QVERIFY(w.SBtn_HelpNext_firinst->isHidden());
            w.Rbtn_help_Usedemo->click();
            QVERIFY(!w.SBtn_HelpNext_firinst->isHidden());
            w.SBtn_HelpNext_firinst->click();
            QCOMPARE(w.PGctrl_Help->currentIndex(), int(TFmMySaleRemind::Guide));
        }
        boxes.clear();
        s.dm().CurrentUserName = QStringLiteral("Admin");
        s.dm().dispatcher().runModal = [](QDialog&) {};
        QPointer<TFmMySaleRemind> w = new TFmMySaleRemind(s.dm(), TFmMySaleRemind::TeamView);
        w->show();
        w->showHelpPage(TFmMySaleRemind::FirstUse);
        w->Rbtn_help_Cleardate->click();
        QVERIFY(w->Rbtn_help_Cleardate->isChecked());
        QVERIFY(boxes.ids().isEmpty());
        w->SBtn_HelpNext_firinst->click();
        QTRY_VERIFY(w.isNull());
    }

    // The help's steps, the support page behind both labels of "服务" and the summary read aloud.
    void helpAndSpeech() {
        Setup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        TFmMySaleRemind w(s.dm(), TFmMySaleRemind::TeamView);
        w.show();
        QTest::mouseDClick(w.Image10, Qt::LeftButton);
        QCOMPARE(s.dm().speech().lastText(), w.Lbl_speakerCon_saleword->text());

        w.Pctr_main->setCurrentWidget(w.TabSheet3);
        w.Rbtn_Help_Boss->click();
        QVERIFY(!w.SBtn_HelpNext01->isHidden());
        QVERIFY(w.Lbl_Help_first_workinfo->text().startsWith(QStringLiteral("工作主线")));
        w.SBtn_HelpNext01->click();
        QCOMPARE(w.PGctrl_Help->currentIndex(), int(TFmMySaleRemind::Boss));
        w.Sbtn_help_master_next->click();
        QCOMPARE(w.PGctrl_Help->currentIndex(), int(TFmMySaleRemind::SalesFlow));
        QTest::mouseClick(w.lbl_help_howtoBusiness, Qt::LeftButton);
        QCOMPARE(w.PGctrl_Help->currentIndex(), int(TFmMySaleRemind::Contact));
        w.SpeedButton2->click();
        QCOMPARE(w.PGctrl_Help->currentIndex(), int(TFmMySaleRemind::SalesFlow));

        ui::DesktopBrowserRecorder browser;
        w.showHelpPage(TFmMySaleRemind::Service);
        QTest::mouseClick(w.Lbl_zxqq, Qt::LeftButton);
        QTest::mouseClick(w.Lbl_SupportSite, Qt::LeftButton);
        const QUrl support(QString::fromLatin1(client::SupportPageUrl));
        QCOMPARE(browser.urls(), (QList<QUrl>{support, support}));
        w.SpeedButton3->click();
        QCOMPARE(w.PGctrl_Help->currentIndex(), int(TFmMySaleRemind::Boss));
        QVERIFY(boxes.ids().isEmpty());
    }

    // The opener keeps one window: made in the mode asked for, a second call hands it the new mode
    // and brings it forward without a new set-up; once closed, the next call makes a new one.
    void oneWindowThroughTheOpener() {
        Setup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        QVERIFY(!openWindow());
        s.dm().ShowSalesAssistant(TFmMySaleRemind::TeamView);
        QPointer<TFmMySaleRemind> w = openWindow();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(w->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(w->width(), 631);
        QCOMPARE(w->viewMode(), TFmMySaleRemind::TeamView);
        QCOMPARE(w->Label_TitHouseWare->text(), QStringLiteral("【团队整体】的销售预警"));

        s.dm().ShowSalesAssistant(TFmMySaleRemind::OwnView);
        QCOMPARE(openWindow(), w.data());
        QCOMPARE(w->viewMode(), TFmMySaleRemind::OwnView);
        QCOMPARE(w->Label_TitHouseWare->text(), QStringLiteral("【团队整体】的销售预警"));

        w->close();
        QTRY_VERIFY(w.isNull());
        s.dm().ShowSalesAssistant(TFmMySaleRemind::OwnView);
        w = openWindow();
        QVERIFY(w);
        QCOMPARE(w->Label_TitHouseWare->text(), QStringLiteral("【admin】的销售预警"));
        w->close();
        QTRY_VERIFY(w.isNull());
        QVERIFY(boxes.ids().isEmpty());
    }
};

}  // namespace remindtest

ORDIX_TEST(remindtest::TestSalesRemind)
#include "test_tfmmysaleremind.moc"
