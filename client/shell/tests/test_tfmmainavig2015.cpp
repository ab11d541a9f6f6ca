// The navigation home page against a real server: the first tab after the login, its tiles' codes,
// captions and badges for the team, the own-sales user and a user with neither, the hints of tiles
// the user may not open, the 2 x 2 grid centred again on every resize, the hover shadow, the notice
// page shipped with the client and "在线咨询".
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QTest>
#include <QTextBrowser>

#include "desktopbrowser.h"
#include "dialogs.h"
#include "dm/openmodules.h"
#include "dm/tdmnormal.h"
#include "mainwindowfixture.h"
#include "query/vendorpages.h"
#include "shellusers.h"
#include "testregistry.h"
#include "tfmmainavig2015.h"

namespace {

TFmmainavig2015* homePage(TDM& dm) {
    const int i = dm.openModules().indexOfCode(TFmmainavig2015::ModuleCode);
    return i < 0 ? nullptr : qobject_cast<TFmmainavig2015*>(dm.openModules().windowAt(i));
}

// Two customers planned for today, one of them zhang's.
QStringList plannedToday() {
    const QString today = QString::number(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    return {QStringLiteral("INSERT INTO tlcustomercom (iID, sName, dReserve1, sResponPeople) VALUES "
                           "(1, 'a', %1, 'zhang'), (2, 'b', %1, 'Li')")
                .arg(today)};
}

}  // namespace

class TestTFmmainavig2015 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void teamTilesAndTheNoticePage() {
        testkit::TestServer server(salesGroupServerOptions(plannedToday()));
        QVERIFY2(server.start(), qPrintable(server.error()));
        MainWindowFixture f(server);
        f.folder.write(
            QStringLiteral("vxmuikhxs/notice.html"),
            QByteArray("<html><body><p>Notice</p><a href=\"https://www.morvane.example/n\">more</a>"
                       "</body></html>"));
        ui::DialogRecorder rec;
        auto w = f.makeWindow();
        w->show();
        QCOMPARE(f.dm->OpenModuleList, QStringList{QStringLiteral("4976")});
        QCOMPARE(w->TabCtr_MainTop2->tabText(0), QString::fromUtf8("导航首页"));
        TFmmainavig2015* home = homePage(*f.dm);
        QVERIFY(home);
        QVERIFY(home->isVisible());
        QCOMPARE(home->lbl_Tb2014_Custom->text(), QString::fromUtf8("团队销售"));
        QCOMPARE(home->lbl_Tb2014_Custom->property("Tag").toInt(), 6097);
        QCOMPARE(home->Lbl_Custom2014_remind->text(), QStringLiteral("2"));
        QVERIFY(home->Lbl_Custom2014_remind->isVisible());
        QCOMPARE(home->lbl_Tb2014_HwRemind->text(), QStringLiteral("?"));
        QVERIFY(home->Img_Tb2014_HwRemind->isVisible());
        QVERIFY(!home->Lbl_Tb2014_MoneyRemind->isVisible());
        QCOMPARE(home->Webbmsg2015->source(), home->noticePage());
        QVERIFY(home->Webbmsg2015->toPlainText().contains(QStringLiteral("Notice")));
        QCOMPARE(home->Pnl_msg2015->size(), QSize(310, 150));
        QVERIFY(!home->Img_Tb2014_HelpMain->isVisible());
        QVERIFY(!home->Lbl_Tb2014_interAnnou->isVisible());

        // The page's links and "在线咨询" open in the desktop's browser.
        ui::DesktopBrowserRecorder browser;
        Q_EMIT home->Webbmsg2015->anchorClicked(QUrl(QStringLiteral("https://www.morvane.example/n")));
        QTest::mouseClick(home->Lbl_Tb2014_zgjsysmsg, Qt::LeftButton);
        QCOMPARE(browser.urls(), (QList<QUrl>{QUrl(QStringLiteral("https://www.morvane.example/n")),
                                              QUrl(QString::fromLatin1(client::ContactPageUrl))}));

        // A tile opens its work area (the notice until its window is there), shows the home entry
        // and hides its badge until "刷新".
        QTest::mouseClick(home->lbl_Tb2014_Custom, Qt::LeftButton);
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("dispatch.notProvided")});
        QVERIFY(!home->Lbl_Custom2014_remind->isVisible());
        QVERIFY(w->Lbl_Tb2015_MainNavi->isVisibleTo(w.get()));
        server.sql(QStringLiteral("DELETE FROM tlcustomercom WHERE iID=2"));
        home->Sbtn_Refresh->click();
        QCOMPARE(home->Lbl_Custom2014_remind->text(), QStringLiteral("1"));
        QVERIFY(home->Lbl_Custom2014_remind->isVisible());

        // Hover: the shadow on the tile, bold caption and count; "在线咨询" lights the customers tile.
        QEnterEvent in(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(home->lbl_Tb2014_Houseware, &in);
        QVERIFY(home->Img_selectshadow->isVisible());
        QCOMPARE(home->Img_selectshadow->pos(), home->Img_Tb2014_Houseware->pos());
        QVERIFY(home->lbl_Tb2014_Houseware->font().bold());
        QVERIFY(home->lbl_Tb2014_HwRemind->font().bold());
        QEvent out(QEvent::Leave);
        QApplication::sendEvent(home->lbl_Tb2014_Houseware, &out);
        QVERIFY(!home->Img_selectshadow->isVisible());
        QVERIFY(!home->lbl_Tb2014_Houseware->font().bold());
        QApplication::sendEvent(home->Lbl_Tb2014_zgjsysmsg, &in);
        QCOMPARE(home->Img_selectshadow->pos(), home->Img_Tb2014_Custom->pos());
        QApplication::sendEvent(home->Lbl_Tb2014_zgjsysmsg, &out);
        w->closeWithoutAsking();
    }

    // The customers tile by the sales groups; the warehouse and finance counts (the company's bills
    // to ship and open receivables) only with the warehouse (-6048) and finance (-6027) groups.
    void tilesFollowTheUsersRights_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("groupSix");  // the modules of Li's own group 6
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("badge");  // empty: hidden
        QTest::addColumn<QString>("stockBadge");
        QTest::addColumn<QString>("moneyBadge");
        // zhang: own sales, his one customer planned for today.
        QTest::newRow("own sales") << "zhang"
                                   << "" << QString::fromUtf8("我的销售") << 6045 << "1"
                                   << ""
                                   << "";
        // Li's group holds neither sales group here.
        QTest::newRow("neither") << "Li"
                                 << "" << QString::fromUtf8("客户销售") << 0 << ""
                                 << ""
                                 << "";
        QTest::newRow("warehouse") << "Li"
                                   << "-6048" << QString::fromUtf8("客户销售") << 0 << ""
                                   << "1"
                                   << "";
        QTest::newRow("finance") << "Li"
                                 << "-6027" << QString::fromUtf8("客户销售") << 0 << ""
                                 << ""
                                 << "2";
    }
    void tilesFollowTheUsersRights() {
        QFETCH(QString, user);
        QFETCH(QString, groupSix);
        QFETCH(QString, caption);
        QFETCH(int, tag);
        QFETCH(QString, badge);
        QFETCH(QString, stockBadge);
        QFETCH(QString, moneyBadge);
        QStringList extra = plannedToday();
        // Li alone in a group of his own; one bill waits to ship, two have money open.
        extra
            << QStringLiteral(
                   "INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES (6, '仓库', 3)")
            << QStringLiteral(
                   "UPDATE tllSysUser SET iUserGroupNo=6, sReserve1='', iReserve4=0 WHERE iUserID=3")
            << QStringLiteral(
                   "INSERT INTO tlsalebill (iID, sNo, sHabitus, sAlProd, fprocount, fExpoprocou, "
                   "fRealTotalMoney, fgetmoney, fwritinvo) VALUES "
                   "(1, 'B1', '进行中', '同意发货', 5, 0, 100, 100, 100), "
                   "(2, 'B2', '进行中', '', 5, 5, 100, 0, 100), (3, 'B3', '进行中', '', 5, 5, 100, 100, 0)");
        if (!groupSix.isEmpty())
            extra << QStringLiteral(
                         "INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, sPara1) VALUES "
                         "(90100, %1, 6, '')")
                         .arg(groupSix);
        testkit::TestServer server(salesGroupServerOptions(extra));
        QVERIFY2(server.start(), qPrintable(server.error()));
        MainWindowFixture f(server);
        ui::DialogRecorder rec;
        auto w = f.makeWindow(user);
        w->show();
        QVERIFY(f.dm->LoggedIn);
        TFmmainavig2015* home = homePage(*f.dm);
        QVERIFY(home);
        QCOMPARE(home->lbl_Tb2014_Custom->text(), caption);
        QCOMPARE(home->lbl_Tb2014_Custom->property("Tag").toInt(), tag);
        QCOMPARE(home->Lbl_Custom2014_remind->isVisible(), !badge.isEmpty());
        if (!badge.isEmpty()) QCOMPARE(home->Lbl_Custom2014_remind->text(), badge);
        // The home page's badges; the main window's top bar (hidden while the home page is current)
        // holds the same counts, or none.
        const struct {
            QLabel *count, *picture, *topBar;
            QString expected;
        } badges[] = {
            {home->lbl_Tb2014_HwRemind, home->Img_Tb2014_HwRemind, w->lbl_Tb2014_HwRemind, stockBadge},
            {home->Lbl_Tb2014_MoneyRemind, home->Img_Tb2014_MoneyRemind, w->Lbl_Tb2014_MoneyRemind,
             moneyBadge}};
        for (const auto& b : badges) {
            QCOMPARE(b.count->isVisible(), !b.expected.isEmpty());
            QCOMPARE(b.picture->isVisible(), !b.expected.isEmpty());
            if (!b.expected.isEmpty()) {
                QCOMPARE(b.count->text(), b.expected);
                QCOMPARE(b.topBar->text(), b.expected);
            } else {
                QCOMPARE(b.topBar->text().toInt(), 0);
            }
        }
        QCOMPARE(rec.ids(), QStringList());

        struct Tile {
            QLabel* caption;
            QString hint;
        };
        QList<Tile> tiles;
        if (tag == 0)
            tiles << Tile{home->lbl_Tb2014_Custom,
                          QString::fromUtf8("您没有【客户销售】相关模块权限，请联系admin授权")};
        if (stockBadge.isEmpty())
            tiles << Tile{home->lbl_Tb2014_Houseware,
                          QString::fromUtf8("您没有【仓库管理】相关模块权限，请联系admin授权")};
        if (moneyBadge.isEmpty())
            tiles << Tile{home->Lbl_Tb2014_Money,
                          QString::fromUtf8("您没有【财务管理】相关模块权限，请联系admin授权")};
        for (const Tile& t : tiles) {
            rec.clear();
            QTest::mouseClick(t.caption, Qt::LeftButton);
            QCOMPARE(rec.ids(), QStringList{QString::number(TdmNormal::RightsHintId)});
            QCOMPARE(rec.lastText(), t.hint);
        }
        QCOMPARE(f.dm->OpenModuleList, QStringList{QStringLiteral("4976")});
        w->closeWithoutAsking();
    }

    void resizingCentresTheTiles() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        MainWindowFixture f(server);
        ui::DialogRecorder rec;
        auto w = f.makeWindow();
        w->show();
        TFmmainavig2015* home = homePage(*f.dm);
        QVERIFY(home);
        for (const QSize size : {QSize(1000, 700), QSize(1401, 901)}) {
            home->Pnl_Main2015->resize(size);
            QTRY_COMPARE(home->Pnl_Main2015->size(), size);
            const int w2 = TFmmainavig2015::TileWidth, h = TFmmainavig2015::TileHeight;
            const QPoint stock((size.width() + 20) / 2, (size.height() - 2 * h - 16) / 2);
            QCOMPARE(home->Img_Tb2014_Houseware->pos(), stock);
            QCOMPARE(home->Img_Tb2014_Custom->pos(), stock - QPoint(w2 + 20, 0));
            QCOMPARE(home->Img_Tb2014_Money->pos(), stock + QPoint(-w2 - 20, h + 16));
            QCOMPARE(home->Img_Tb2014_zgjsysmsg->pos(), stock + QPoint(0, h + 16));
            QCOMPARE(home->lbl_Tb2014_Houseware->geometry(), home->Img_Tb2014_Houseware->geometry());
            QCOMPARE(home->Img_Tb2014_HwRemind->pos(), stock + QPoint(300, -17));
            QCOMPARE(home->Pnl_msg2015->pos(), home->Img_Tb2014_zgjsysmsg->pos() + QPoint(9, 9));
            QCOMPARE(home->Lbl_Tb2014_zgjsysmsg->pos(), home->Img_Tb2014_zgjsysmsg->pos() + QPoint(128, 175));
            // Centred: as much room left of the grid as right of it.
            const int right = size.width() - (stock.x() + w2);
            QVERIFY(qAbs(home->Img_Tb2014_Custom->x() - right) <= 1);
        }
        w->closeWithoutAsking();
    }
};

ORDIX_TEST(TestTFmmainavig2015)
#include "test_tfmmainavig2015.moc"
