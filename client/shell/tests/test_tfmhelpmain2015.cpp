// The usage wizard offscreen against a real server: where the welcome page's "下一步" leads with and
// without demonstration data, the demonstration choice, the exclusive role choice and its notice,
// the first customer and sale bill over stand-in forms (cancel, save, no module, no add right), the
// work areas and the closing page.
#include <QCheckBox>
#include <QDialog>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "clientfixture.h"
#include "datainitmessages.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "registry/moduledispatcher.h"
#include "shellwindows.h"
#include "standinforms.h"
#include "tabhost.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmhelpmain2015.h"
#include "tfmmydataini.h"

namespace msg = shell::msg;

namespace {

const QString RightsHint = QString::number(TdmNormal::RightsHintId);

void hover(QWidget* w) {
    QEnterEvent in(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(w, &in);
}

void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
}

struct Guide {
    explicit Guide(bool demo) {
        testkit::TestServer::Options o;
        o.demo = demo;
        server = std::make_unique<testkit::TestServer>(o);
        started = server->start();
        if (!started) return;
        client = std::make_unique<testkit::ClientFixture>(*server);
        TDM& d = client->dm();
        d.CurrentUserName = QStringLiteral("admin");
        d.CurrentUserId = 1;
        d.LoggedIn = true;
        grant({6061, 6025, -1006, -6048, -6027});
        d.setMainWindow(&host);
        d.windows().addListWindow(0, [this](TDM&, const ModuleContext& c) -> QWidget* {
            lists << c.moduleCode;
            return new QWidget;
        });
        standin::registerForms(d.windows(), {{6061, "tlcustomercom"}, {6025, "tlsalebill"}});
        d.recordOpener().runForm = [this](RecordForm& form) {
            opened << form.open();
            standin::saveAs(form, saveName);
        };
    }
    ~Guide() {
        if (client) client->dm().setMainWindow(nullptr);
    }
    void grant(QList<int> codes, const QString& rights = QString(25, u'1')) {
        client->dm().ModuleTreeCodes = codes;
        client->dm().ModuleRightsList = QStringList(codes.size(), rights);
    }
    TDM& dm() { return client->dm(); }

    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
    testkit::TabHost host;
    QList<int> lists;
    QList<RecordOpen> opened;
    QString saveName;
    bool started = false;
};

}  // namespace

class TestTFmhelpmain2015 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void welcomeNextByDemoDataAndStart_data() {
        QTest::addColumn<bool>("demo");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("salesPage");
        QTest::newRow("demo, start 0") << true << 0 << int(TFmhelpmain2015::Demo) << 0;
        QTest::newRow("demo, start 6097") << true << 6097 << int(TFmhelpmain2015::Demo) << 0;
        QTest::newRow("no demo, start 0") << false << 0 << int(TFmhelpmain2015::Roles) << 0;
        QTest::newRow("no demo, start 6097")
            << false << 6097 << int(TFmhelpmain2015::Sales) << int(TFmhelpmain2015::FollowUp);
        QTest::newRow("no demo, other start") << false << 5 << int(TFmhelpmain2015::Welcome) << 0;
    }
    void welcomeNextByDemoDataAndStart() {
        QFETCH(bool, demo);
        QFETCH(int, start);
        QFETCH(int, page);
        QFETCH(int, salesPage);
        Guide g(demo);
        QVERIFY2(g.started, qPrintable(g.server->error()));
        TFmhelpmain2015 w(g.dm());
        w.StartValue = start;
        w.show();
        QCOMPARE(w.size(), QSize(836, 485));
        QCOMPARE(w.Pctrl_main->isTabVisible(TFmhelpmain2015::Demo), demo);
        click(w.Lbl_main01_next);
        QCOMPARE(w.Pctrl_main->currentIndex(), page);
        QCOMPARE(w.PGctrl_sales->currentIndex(), salesPage);
        w.Pctrl_main->setCurrentIndex(0);
        w.Sbtn_help_master_next->click();
        QCOMPARE(w.Pctrl_main->currentIndex(), page);
    }

    void demonstrationChoice() {
        Guide g(true);
        QVERIFY2(g.started, qPrintable(g.server->error()));
        shell::registerWindows(g.dm().windows());
        QStringList modal;
        g.dm().dispatcher().runModal = [&](QDialog& d) { modal << d.objectName(); };
        ui::DialogRecorder rec;
        TFmhelpmain2015 w(g.dm());
        w.show();
        w.Sbtn_help_master_next->click();
        QVERIFY(w.Rbtn_IniCleardata->isChecked());
        click(w.Lbl_demodata_next);
        QCOMPARE(modal, QStringList{QStringLiteral("FmMyDataIni")});
        QCOMPARE(w.Pctrl_main->currentIndex(), int(TFmhelpmain2015::Settings));

        // Without the right: the notice, and the pages go on; keeping the data opens nothing.
        g.grant({6061});
        w.StartValue = 6097;
        click(w.Lbl_demodata_next);
        QCOMPARE(rec.ids(), QStringList{QLatin1String(msg::GuideNoDataInitialisation.id)});
        QCOMPARE(w.Pctrl_main->currentIndex(), int(TFmhelpmain2015::Sales));
        QCOMPARE(w.PGctrl_sales->currentIndex(), int(TFmhelpmain2015::FollowUp));
        w.RadioButton2->setChecked(true);
        rec.clear();
        click(w.Lbl_demodata_next);
        QCOMPARE(rec.ids(), QStringList());
        QCOMPARE(modal.size(), 1);
    }

    void roleAndSalesChoices() {
        Guide g(false);
        QVERIFY2(g.started, qPrintable(g.server->error()));
        ui::DialogRecorder rec;
        TFmhelpmain2015 w(g.dm());
        w.show();
        w.Pctrl_main->setCurrentIndex(TFmhelpmain2015::Roles);
        w.SpeedButton3->click();
        QCOMPARE(rec.ids(), QStringList{RightsHint});
        QCOMPARE(rec.lastText(), QString::fromUtf8(msg::ChooseFunction));
        QCOMPARE(w.Pctrl_main->currentIndex(), int(TFmhelpmain2015::Roles));

        hover(w.Lbl_fun_houseware);
        QVERIFY(w.Chb_fun_houseware->isChecked());
        QVERIFY(w.Lbl_fun_houseware->font().bold());
        QVERIFY(w.Lbl_fun_houseware_hint->isVisible());
        w.Chb_fun_money->click();
        QVERIFY(w.Chb_fun_money->isChecked() && !w.Chb_fun_houseware->isChecked() &&
                !w.Chb_fun_comsale->isChecked());
        QVERIFY(w.lbl_fun_money_hint->isVisible() && !w.Lbl_fun_houseware_hint->isVisible());
        w.SpeedButton3->click();
        QCOMPARE(w.Pctrl_main->currentIndex(), int(TFmhelpmain2015::Finance));
        w.SpeedButton10->click();
        hover(w.Lbl_fun_comsale);
        w.SpeedButton3->click();
        QCOMPARE(w.Pctrl_main->currentIndex(), int(TFmhelpmain2015::Sales));
        QCOMPARE(w.PGctrl_sales->currentIndex(), int(TFmhelpmain2015::SalesChoice));

        rec.clear();
        w.SBtn_HelpNext01->click();
        QCOMPARE(rec.ids(), QStringList{RightsHint});
        w.CHB_sale_salebill->click();
        w.SBtn_HelpNext01->click();
        QCOMPARE(w.PGctrl_sales->currentIndex(), int(TFmhelpmain2015::Orders));
        hover(w.Label65);
        QVERIFY(w.Lbl_sale_addsale_hint->isVisible());
        QVERIFY(w.Lbl_sale_addsale_hint->text().contains(QString::fromUtf8("销售应发货")));
        QEvent out(QEvent::Leave);
        QApplication::sendEvent(w.Label65, &out);
        QVERIFY(!w.Lbl_sale_addsale_hint->isVisible());
        w.SpeedButton11->click();
        hover(w.Lbl_sales_Custom);
        w.SBtn_HelpNext01->click();
        QCOMPARE(w.PGctrl_sales->currentIndex(), int(TFmhelpmain2015::FollowUp));
        hover(w.Lbl_linkcust_review);
        QCOMPARE(w.Lbl_linkcust_hint->text(),
                 QString::fromUtf8("安排下次回访时间，到期打开【客户管理】自动提醒回访"));
        w.SpeedButton20->click();
        QCOMPARE(w.PGctrl_sales->currentIndex(), int(TFmhelpmain2015::NewCustomer));
        w.Sbtn_sales_addcom_next->click();
        QCOMPARE(w.PGctrl_sales->currentIndex(), int(TFmhelpmain2015::Orders));
    }

    void firstCustomerAndSaleBill() {
        Guide g(false);
        QVERIFY2(g.started, qPrintable(g.server->error()));
        ui::DialogRecorder rec;
        TFmhelpmain2015 w(g.dm());
        w.show();
        w.Pctrl_main->setCurrentIndex(TFmhelpmain2015::Sales);
        w.PGctrl_sales->setCurrentIndex(TFmhelpmain2015::NewCustomer);

        // Cancelled: still "跳过此步", no list.
        click(w.Label75);
        QCOMPARE(g.opened.size(), 1);
        QCOMPARE(g.opened[0].TableCode, 6061);
        QCOMPARE(g.opened[0].RecordId, qint64(0));
        QCOMPARE(w.Sbtn_sale_addcust->property("Tag").toInt(), 6061);
        QCOMPARE(w.Sbtn_sales_addcom_next->text(), QString::fromUtf8("跳过此步"));
        QCOMPARE(g.lists, QList<int>());

        // Saved: "下一步" and the customer list.
        g.saveName = QString::fromUtf8("第一个客户");
        click(w.Label75);
        QCOMPARE(w.Sbtn_sales_addcom_next->text(), QString::fromUtf8("下一步"));
        QCOMPARE(g.lists, QList<int>{6061});
        QCOMPARE(g.host.tabs.size(), 1);

        // The sale bill: the hint after a save only.
        g.saveName.clear();
        click(w.Label76);
        QVERIFY(w.lbl_sale_nexthint->isHidden());
        g.saveName = QStringLiteral("SB-1");
        click(w.Label76);
        QVERIFY(!w.lbl_sale_nexthint->isHidden());
        QCOMPARE(g.lists, (QList<int>{6061, 6025}));
        QCOMPARE(rec.ids(), QStringList());

        // The own views are taken when the module is not there; no add right, no form.
        g.grant({6104}, QStringLiteral("0000000001011110000000000"));
        click(w.Label75);
        QCOMPARE(w.Sbtn_sale_addcust->property("Tag").toInt(), 6104);
        QCOMPARE(rec.lastText(), QString::fromUtf8(msg::NoCustomerAdd));
        QCOMPARE(g.opened.size(), 4);

        // Neither module: the notice, nothing opens.
        g.grant({6019});
        rec.clear();
        click(w.Label75);
        QCOMPARE(rec.ids(), QStringList{RightsHint});
        QCOMPARE(rec.lastText(), QString::fromUtf8(msg::NoCustomerModule));
        click(w.Label76);
        QCOMPARE(rec.lastText(), QString::fromUtf8(msg::NoSaleBillModule));
        QCOMPARE(g.opened.size(), 4);
        QCOMPARE(g.lists.size(), 2);
    }

    void workAreasAndClosingPage() {
        Guide g(false);
        QVERIFY2(g.started, qPrintable(g.server->error()));
        ui::DialogRecorder rec;
        {
            TFmhelpmain2015 w(g.dm());
            w.show();
            w.Pctrl_main->setCurrentIndex(TFmhelpmain2015::Stock);
            // Until the warehouse is registered its opener says so; the wizard closes.
            w.SpeedButton14->click();
            QCOMPARE(rec.ids(), QStringList{QStringLiteral("dispatch.notProvided")});
            QVERIFY(!w.isVisible());
        }
        g.grant({6061});
        rec.clear();
        TFmhelpmain2015 w(g.dm());
        w.show();
        w.SpeedButton14->click();
        QCOMPARE(rec.lastText(), QString::fromUtf8(msg::NoStockManagement));
        w.Sbtn_open_money->click();
        QCOMPARE(rec.lastText(), QString::fromUtf8(msg::NoFinance));
        QVERIFY(w.isVisible());

        ui::DesktopBrowserRecorder browser;
        w.Pctrl_main->setCurrentIndex(TFmhelpmain2015::Closing);
        click(w.Image41);
        QCOMPARE(
            browser.urls(),
            QList<QUrl>{QUrl::fromLocalFile(TFmhelpmain2015::closingPagePath(g.dm().dmNormal().AppDir))});
        click(w.Label52);
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }
};

ORDIX_TEST(TestTFmhelpmain2015)
#include "test_tfmhelpmain2015.moc"
