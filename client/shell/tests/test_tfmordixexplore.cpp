// The home page's browser tab against a real server, after the main window's login: its "VAREX:"
// links by the code table (command slots, the module tree, codes that open nothing, text that is
// no number, links of pages outside the program's folder), the home button with the user's choice
// and the ".html" twin, addresses that leave for the desktop's browser, and the favourites and mail
// addresses as rows of inisys.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

#include "desktopbrowser.h"
#include "dialogs.h"
#include "dm/openmodules.h"
#include "dm/tdmnormal.h"
#include "mainwindowfixture.h"
#include "query/tclientquery.h"
#include "query/vendorpages.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "tfmordixexplore.h"
#include "usersettingkeys.h"

namespace {

const QByteArray StartPage = "<html><body><p>Start</p><a href=\"VAREX:6025\">bills</a></body></html>";

// A logged-in main window whose list windows are plain widgets, so a module's tab shows what opened.
struct HomeFixture {
    explicit HomeFixture(testkit::TestServer& server, bool startPage = true) : f(server) {
        if (startPage) f.folder.write(QStringLiteral("vxmuikhxs/startvx6.htm"), StartPage);
        f.dm->windows().addListWindow(0, [](TDM&, const ModuleContext&) -> QWidget* { return new QWidget; });
        window = f.makeWindow();
        window->show();
    }
    ~HomeFixture() { window->closeWithoutAsking(); }

    TFmOrdixexplore* open() {
        TDM& dm = *f.dm;
        dm.OpenModule(0, dm.CurrentUserId, dm.CurrentUserName, TFmOrdixexplore::ModuleCode, -1, QString(),
                      QString(), 0, 0, 1, 1);
        const int i = dm.openModules().indexOfCode(TFmOrdixexplore::ModuleCode);
        return i < 0 ? nullptr : qobject_cast<TFmOrdixexplore*>(dm.openModules().windowAt(i));
    }
    bool opened(int code) const { return f.dm->OpenModuleList.contains(QString::number(code)); }
    // The user's rows of a kind: "name|address|default" in id order.
    QStringList rows(int kind) {
        TClientQuery q(f.dmNormal->pool());
        q.SQL = QStringLiteral("SELECT * FROM inisys WHERE iflag=:k AND iPara1=:u ORDER BY iID");
        q.param(u"k") = kind;
        q.param(u"u") = f.dm->CurrentUserId;
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next())
            out << q.field(u"sPara1").asString() + u'|' + q.field(u"sMemo").asString() + u'|' +
                       QString::number(q.field(u"iPara2").asInteger());
        return out;
    }

    MainWindowFixture f;
    std::unique_ptr<TFmOrdixMain> window;
};

void click(TFmOrdixexplore& home, const QString& link) {
    Q_EMIT home.WebBrow_Main->anchorClicked(QUrl(link));
}

}  // namespace

class TestTFmOrdixexplore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linkCodes_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("isLink");
        QTest::addColumn<int>("code");  // -99999: no number
        QTest::newRow("upper") << "VAREX:6025" << true << 6025;
        QTest::newRow("lower") << "varex:6025" << true << 6025;
        QTest::newRow("mixed, negative") << "VaReX:-6075" << true << -6075;
        QTest::newRow("blank around") << "  VAREX: 4975 " << true << 4975;
        QTest::newRow("letters") << "VAREX:abc" << true << -99999;
        QTest::newRow("empty") << "VAREX:" << true << -99999;
        QTest::newRow("web") << "https://www.example.com/" << false << 0;
        QTest::newRow("short") << "VARE" << false << 0;
    }
    void linkCodes() {
        QFETCH(QString, address);
        QFETCH(bool, isLink);
        QFETCH(int, code);
        const TFmOrdixexplore::LinkCode link = TFmOrdixexplore::linkCode(address);
        QCOMPARE(link.isLink, isLink);
        if (isLink) QCOMPARE(link.code.value_or(-99999), code);
    }

    void linksOpenByTheCodeTable() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        HomeFixture h(server);
        ui::DialogRecorder rec;
        TFmOrdixexplore* home = h.open();
        QVERIFY(home);
        QCOMPARE(h.f.dm->OpenModuleList.last(), QStringLiteral("-1"));
        QVERIFY(home->WebBrow_Main->toPlainText().contains(QStringLiteral("Start")));

        // The sale-bill link opens whatever the sale-bill command carries now, not its own code.
        h.f.dm->Commands.TBtn_SalesBill.tag = 6102;
        click(*home, QStringLiteral("varex:6025"));
        QVERIFY(h.opened(6102));
        QVERIFY(!h.opened(6025));
        QCOMPARE(rec.ids(), QStringList());

        // Other codes open when the module tree holds them, else the rights notice.
        click(*home, QStringLiteral("VAREX:6067"));
        QVERIFY(h.opened(6067));
        h.f.dm->ModuleTreeCodes.removeAll(6066);
        click(*home, QStringLiteral("VAREX:6066"));
        QVERIFY(!h.opened(6066));
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("shell.explore.linkNoRight")});
        rec.clear();

        // Codes that open nothing: 4975, 4999 before server build 20086, and text that is no number
        // (which says so).
        const QStringList before = h.f.dm->OpenModuleList;
        click(*home, QStringLiteral("VAREX:4975"));
        h.f.dm->ServerBuild = 20085;
        click(*home, QStringLiteral("VAREX:4999"));
        QCOMPARE(rec.ids(), QStringList());
        click(*home, QStringLiteral("VAREX:abc"));
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("shell.explore.linkNotNumber")});
        QCOMPARE(h.f.dm->OpenModuleList, before);
        rec.clear();

        // The customer quick search needs the quick-search flag; the work desk is not offered yet.
        h.f.dm->Commands.Pnl_QuickSearchVisible = false;
        click(*home, QStringLiteral("VAREX:4973"));
        click(*home, QStringLiteral("VAREX:4970"));
        QCOMPARE(rec.ids(), (QStringList{QStringLiteral("shell.explore.linkNoCustomer"),
                                         QStringLiteral("dispatch.notProvided")}));
        rec.clear();

        // A page outside the program's folder cannot open modules; the user's own typing can.
        testkit::TempDataFolder elsewhere;
        elsewhere.write(QStringLiteral("other.htm"), "<html><body>Other</body></html>");
        QVERIFY(home->navigate(elsewhere.filePath(QStringLiteral("other.htm"))));
        QVERIFY(home->WebBrow_Main->toPlainText().contains(QStringLiteral("Other")));
        h.f.dm->Commands.TBtn_SalesBill.tag = 6025;
        click(*home, QStringLiteral("VAREX:6025"));
        QVERIFY(!h.opened(6025));
        QCOMPARE(rec.ids(), QStringList());
        home->CbB_WebAdd->setEditText(QStringLiteral("VAREX:6025"));
        home->SBtn_View->click();
        QVERIFY(h.opened(6025));

        // A second request for the home page shows the one window.
        QCOMPARE(h.open(), home);
    }

    void homeButtonAndTheUsersChoice() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        HomeFixture h(server, false);
        h.f.folder.write(QStringLiteral("vxmuikhxs/startvx6.html"), "<html><body>Twin</body></html>");
        ui::DialogRecorder rec;
        TFmOrdixexplore* home = h.open();
        QVERIFY(home);
        // No ".htm": its ".html" twin.
        QCOMPARE(home->WebBrow_Main->source().fileName(), QStringLiteral("startvx6.html"));
        QVERIFY(home->Sbtn_Webrefresh->isVisibleTo(home));

        // The current page becomes the user's home page; "恢复默认首页" asks and clears it.
        h.f.folder.write(QStringLiteral("vxmuikhxs/mine.htm"), "<html><body>Mine</body></html>");
        QVERIFY(home->navigate(h.f.folder.filePath(QStringLiteral("vxmuikhxs/mine.htm"))));
        home->PMN_SHP_Add->trigger();
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("shell.explore.homeStored")});
        QCOMPARE(h.f.dm->ReadRegString(QLatin1String(usersetting::HomePageChoice)),
                 h.f.folder.filePath(QStringLiteral("vxmuikhxs/mine.htm")));
        QVERIFY(home->navigate(h.f.folder.filePath(QStringLiteral("vxmuikhxs/startvx6.html"))));
        home->SBtn_MainViewMap->click();
        QVERIFY(home->WebBrow_Main->toPlainText().contains(QStringLiteral("Mine")));
        rec.queueAnswers({false, true});
        home->PMN_SHP_Cancle->trigger();
        QVERIFY(!h.f.dm->ReadRegString(QLatin1String(usersetting::HomePageChoice)).isEmpty());
        home->PMN_SHP_Cancle->trigger();
        QCOMPARE(h.f.dm->ReadRegString(QLatin1String(usersetting::HomePageChoice)), QString());
        home->SBtn_MainViewMap->click();
        QVERIFY(home->WebBrow_Main->toPlainText().contains(QStringLiteral("Twin")));

        // Back and forward follow the viewer's history.
        QVERIFY(home->SBtn_Web_Goback->isEnabled());
        home->SBtn_Web_Goback->click();
        QVERIFY(home->WebBrow_Main->toPlainText().contains(QStringLiteral("Mine")));
        QVERIFY(home->SBtn_Web_GoForward->isEnabled());

        // Neither page: the viewer says in words that the start page is missing and which folder
        // should hold it.
        QFile::remove(h.f.folder.filePath(QStringLiteral("vxmuikhxs/startvx6.html")));
        home->SBtn_MainViewMap->click();
        const QString shown = home->WebBrow_Main->toPlainText();
        QVERIFY2(shown.contains(QStringLiteral("找不到起始页")), qPrintable(shown));
        QVERIFY(shown.contains(QDir::toNativeSeparators(
            QFileInfo(h.f.folder.filePath(QStringLiteral("vxmuikhxs"))).absoluteFilePath())));
        QVERIFY(!shown.contains(QStringLiteral("找不到文件")));
    }

    void outsideAddressesOpenInTheDesktopsBrowser() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        HomeFixture h(server);
        ui::DialogRecorder rec;
        ui::DesktopBrowserRecorder browser;
        TFmOrdixexplore* home = h.open();
        QVERIFY(home);
        const QUrl page = home->WebBrow_Main->source();

        home->CbB_WebAdd->setEditText(QString());
        home->SBtn_View->click();
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("shell.explore.enterAddress")});
        home->CbB_WebAdd->setEditText(QStringLiteral("www.example.com"));
        home->SBtn_View->click();
        click(*home, QStringLiteral("https://www.example.org/a"));
        // A module's guide page goes the same way while the home page is in front.
        h.f.dm->ShowModuleGuidePage(QStringLiteral("https://www.example.net/guide"), 6061);
        QCOMPARE(browser.urls(), (QList<QUrl>{QUrl(QStringLiteral("http://www.example.com")),
                                              QUrl(QStringLiteral("https://www.example.org/a")),
                                              QUrl(QStringLiteral("https://www.example.net/guide"))}));
        QCOMPARE(home->WebBrow_Main->source(), page);
        QCOMPARE(home->CbB_WebAdd->findText(QStringLiteral("www.example.com")), 0);
        QCOMPARE(rec.ids().size(), 1);
    }

    void favouritesAndTheDefaultMailAddress() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        HomeFixture h(server);
        ui::DialogRecorder rec;
        TFmOrdixexplore* home = h.open();
        QVERIFY(home);
        QCOMPARE(home->LV_webList->topLevelItemCount(), 0);

        // On the suite's own pages "添加收藏" proposes the maker's address.
        home->SBtn_InNoteUrl->click();
        QVERIFY(home->Pnl_EditUrl->isVisible());
        QCOMPARE(home->Edit_WebName->text(), QString::fromUtf8("未命名"));
        QCOMPARE(home->Edit_WebUrl->text(), QString::fromLatin1(client::VendorPageUrl));

        // A favourite without address or name is still saved.
        home->Edit_WebName->clear();
        home->Edit_WebUrl->clear();
        home->BitBtn_SaveUrl->click();
        QCOMPARE(h.rows(80), QStringList{QString::fromUtf8("未命名||0")});
        QCOMPARE(home->LV_webList->topLevelItemCount(), 1);
        QTRY_VERIFY(!home->Pnl_EditUrl->isVisible());

        // Two mail addresses: each new one becomes the default, one mark at a time.
        for (const char* address : {"https://mail.a.example/", "https://mail.b.example/"}) {
            home->SBtn_InNoteUrl->click();
            home->Edit_WebName->clear();
            home->Edit_WebUrl->setText(QString::fromLatin1(address));
            home->Sbtn_SetFirstEmail2->click();
        }
        QCOMPARE(h.rows(21), (QStringList{QString::fromUtf8("未命名邮箱|https://mail.a.example/|0"),
                                          QString::fromUtf8("未命名邮箱|https://mail.b.example/|1")}));
        // The list: mail addresses first, then the favourites.
        QCOMPARE(home->LV_webList->topLevelItemCount(), 3);
        QCOMPARE(home->LV_webList->topLevelItem(0)->text(1), QStringLiteral("https://mail.a.example/"));

        // Marking the first one moves the mark and opens the address.
        ui::DesktopBrowserRecorder browser;
        home->SBtn_MyNoteUrl->click();
        QVERIFY(home->Pnl_WebList->isVisible());
        home->LV_webList->setCurrentItem(home->LV_webList->topLevelItem(0));
        home->Sbtn_SetFirstEmail->click();
        QCOMPARE(h.rows(21), (QStringList{QString::fromUtf8("未命名邮箱|https://mail.a.example/|1"),
                                          QString::fromUtf8("未命名邮箱|https://mail.b.example/|0")}));
        QCOMPARE(browser.last(), QUrl(QStringLiteral("https://mail.a.example/")));
        QTRY_VERIFY(!home->Pnl_WebList->isVisible());
        QCOMPARE(rec.ids(), QStringList());

        // A favourite cannot take the mark: the notice, and the marks stay.
        home->LV_webList->setCurrentItem(home->LV_webList->topLevelItem(2));
        home->Sbtn_SetFirstEmail->click();
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("shell.explore.favouriteNoMail")});
        QCOMPARE(h.rows(21).filter(QStringLiteral("|1")).size(), 1);

        // Deleting needs a choice, then removes the row without asking.
        home->LV_webList->setCurrentItem(nullptr);
        home->BitBtn_SaveUrlDel->click();
        QCOMPARE(rec.lastId(), QStringLiteral("shell.explore.selectToDelete"));
        home->LV_webList->setCurrentItem(home->LV_webList->topLevelItem(2));
        home->BitBtn_SaveUrlDel->click();
        QCOMPARE(h.rows(80), QStringList());
        QCOMPARE(home->LV_webList->topLevelItemCount(), 2);
    }
};

ORDIX_TEST(TestTFmOrdixexplore)
#include "test_tfmordixexplore.moc"
