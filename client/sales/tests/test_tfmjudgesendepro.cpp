// The shipping approval window against a real server: the bill list with its deadlines, the stock
// check of a bill's lines, release and revoke, the supervisor's group, the search, failed reads,
// the message after a decision and the refusal at show.
//
// Fixture (today 2026-12-14): users admin; zhang (supervisor), Li, O'Neil and the disabled wang of
// group 5; zhao of group 7. Bills in progress, not released: XS-1 zhang due in 3 days, XS-2 Li due
// yesterday, XS-3 wang due today, XS-4 O'Neil without deadline, XS-5 zhao, XS-6 without
// salesperson, XS-7 "zhang,Li" for buyer "50%公司". Released: XS-8 (4 of 10 shipped, buyer
// "500公司") and XS-10 (nothing shipped); XS-9 released but completed. Stock: P1 6 + 4 in two
// warehouses (preset prices 20/25 and 19/18), P2 2.5; no row for P9.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "chatclient.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/workcounters.h"
#include "jetdate.h"
#include "media/sharedimages.h"
#include "registry/moduledispatcher.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "shipapprovalmessages.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmjudgesendepro.h"

namespace {

using ShipWin = TFmjudgesendepro;

const QDateTime ShipNow(QDate(2026, 12, 14), QTime(10, 0));
const QString ShipRights = QString(41, u'1');

// A day number from today, as SQL text.
QString dayFromToday(int days) {
    return QString::number(jetdate::fromDate(ShipNow.date().addDays(days)), 'f', 0);
}

QStringList shipFixture() {
    return {
        QStringLiteral(
            "INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, sPassword, iAllow, "
            "sTitle, iStat, iLogCout, sReserve1, iReserve4, iNo) VALUES "
            "(5, 'zhao', 7, '七组', '', 1, '', 0, 0, '', 0, 5), "
            "(6, 'O''Neil', 5, '销售部', '', 1, '', 0, 0, '', 0, 6)"),
        QStringLiteral("INSERT INTO tlsalebill (iID, sNo, sCustom, sHabitus, sEmSale, sAlProd, fprocount, "
                       "fRealTotalMoney, fExpoprocou, dInPro) VALUES "
                       "(1, 'XS-1', '甲公司', '进行中', 'zhang', '不可发货', 10, 1234.5, 0, %1), "
                       "(2, 'XS-2', '乙公司', '进行中', 'Li', '不可发货', 1, 10, 0, %2), "
                       "(3, 'XS-3', '丙公司', '进行中', 'wang', '不可发货', 1, 10, 0, %3), "
                       "(4, 'XS-4', '丁公司', '进行中', 'O''Neil', '不可发货', 1, 10, 0, NULL), "
                       "(5, 'XS-5', '戊公司', '进行中', 'zhao', '不可发货', 1, 10, 0, %4), "
                       "(6, 'XS-6', '己公司', '进行中', '', '不可发货', 1, 10, 0, %5), "
                       "(7, 'XS-7', '50%公司', '进行中', 'zhang,Li', '不可发货', 1, 10, 0, %6), "
                       "(8, 'XS-8', '500公司', '进行中', 'zhang', '同意发货', 10, 10, 4, %7), "
                       "(9, 'XS-9', '庚公司', '已完成', 'zhang', '同意发货', 1, 10, 0, %7), "
                       "(10, 'XS-10', '辛公司', '进行中', 'zhang', '同意发货', 1, 10, 0, %8)")
            .arg(dayFromToday(3), dayFromToday(-1), dayFromToday(0), dayFromToday(1), dayFromToday(2),
                 dayFromToday(4), dayFromToday(5), dayFromToday(6)),
        QStringLiteral("INSERT INTO tlsaleprolit (iID, iRowNo, iFK6025, sNo, sName, iNumber, fEachPrice, "
                       "fdisPrice) VALUES "
                       "(11, 1, 1, 'P1', '甲', 10, 25, 22), (12, 2, 1, 'P1', '甲', 11, 15, 17), "
                       "(13, 3, 1, 'P9', '无', 1, 5, 5), (14, 4, 1, 'P2', '乙', 2.5, 10, 10), "
                       "(21, 1, 2, 'P1', '甲', 1, 25, 25)"),
        QStringLiteral(
            "INSERT INTO qdhproductinfo (iID, sNo, sName, swarehouse, fwhnow, fEachPrice, fdisprice) "
            "VALUES (1, 'P1', '甲', '一号库', 6, 20, 19), (2, 'P1', '甲', '二号库', 4, 25, 18), "
            "(3, 'P2', '乙', '一号库', 2.5, 10, 10)"),
    };
}

struct ShipSetup {
    ShipSetup() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql += shipFixture();
        server = std::make_unique<testkit::TestServer>(o);
        if (!server->start()) return;
        client = std::make_unique<testkit::ClientFixture>(*server);
        prepare(client->dm());
    }
    bool started() const { return client != nullptr; }
    TDM& dm() { return client->dm(); }
    QVariant scalar(const QString& sql) const { return server->sql(sql).value(0, 0); }
    QString state(int billId) const {
        return scalar(QStringLiteral("SELECT sAlProd FROM tlsalebill WHERE iID=%1").arg(billId)).toString();
    }

    // Logged in as admin with every right, the clock fixed, the sales windows registered.
    static void prepare(TDM& d) {
        d.setClock([] { return ShipNow; });
        login(d, 1, QStringLiteral("admin"), 1);
        d.ModuleTreeCodes = {6025, 6102};
        d.ModuleRightsList = {ShipRights, ShipRights};
        sales::registerWindows(d.windows());
    }
    static void login(TDM& d, int userId, const QString& name, int group, const QString& title = QString()) {
        d.CurrentUserId = userId;
        d.CurrentUserName = name;
        d.CurrentUser.userGroupNo = group;
        d.CurrentUser.title = title;
    }

    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
};

QTreeWidgetItem* shipRow(QTreeWidget& list, int column, const QString& text) {
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->text(column) == text) return list.topLevelItem(i);
    return nullptr;
}
QTreeWidgetItem* shipBill(ShipWin& w, const QString& number) {
    return shipRow(*w.LV_Main, ShipWin::ColNo, number);
}
QTreeWidgetItem* selectShipBill(ShipWin& w, const QString& number) {
    QTreeWidgetItem* item = shipBill(w, number);
    if (item) w.LV_Main->setCurrentItem(item);
    return item;
}
QStringList listedBills(const QTreeWidget& list) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) out << list.topLevelItem(i)->text(ShipWin::ColNo);
    return out;
}
int cellImage(const QTreeWidgetItem& item, int column) {
    const QVariant v = item.data(column, SharedImages::ImageRole);
    return v.isValid() ? v.toInt() : -1;
}

}  // namespace

class TestShipmentApproval : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listsUnreleasedBillsByDeadline() {
        ShipSetup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        ShipWin w(s.dm(), 6025, 6025);
        QCOMPARE(w.windowTitle(), QStringLiteral("销售单审核发货"));
        // No deadline sorts first; released and completed bills stay out.
        QCOMPARE(listedBills(*w.LV_Main),
                 (QStringList{"XS-4", "XS-2", "XS-3", "XS-5", "XS-6", "XS-1", "XS-7"}));
        struct Case {
            const char* number;
            const char* deadline;
            const char* days;
            int daysImage;
        };
        const Case cases[] = {
            {"XS-3", "2026-12-14", "0天", -1},
            {"XS-2", "2026-12-13", "超期1天", ShipWin::WarningImage},
            {"XS-4", "", "", -1},
            {"XS-1", "2026-12-17", "3天", -1},
        };
        for (const Case& c : cases) {
            QTreeWidgetItem* item = shipBill(w, QString::fromUtf8(c.number));
            QVERIFY2(item, c.number);
            QCOMPARE(item->text(ShipWin::ColDeadline), QString::fromUtf8(c.deadline));
            QCOMPARE(item->text(ShipWin::ColDays), QString::fromUtf8(c.days));
            QCOMPARE(cellImage(*item, ShipWin::ColDays), c.daysImage);
        }
        QTreeWidgetItem* first = shipBill(w, QStringLiteral("XS-1"));
        QCOMPARE(first->text(ShipWin::ColState), QStringLiteral("不可发货"));
        QCOMPARE(cellImage(*first, ShipWin::ColState), ShipWin::UnreleasedImage);
        QCOMPARE(first->text(ShipWin::ColTotal), QStringLiteral("1234.50"));
        QCOMPARE(first->data(ShipWin::ColState, Qt::UserRole).toLongLong(), qint64(1));
        QVERIFY(w.LV_Main->topLevelItem(0)->background(0) != w.LV_Main->topLevelItem(1)->background(0));

        // Toggled: the released bills with the revoke panel, the release button disabled.
        w.SBtn_ShowUnSend->click();
        QCOMPARE(listedBills(*w.LV_Main), (QStringList{"XS-8", "XS-10"}));
        QVERIFY(w.Pnl_Unsendpro->isVisibleTo(&w));
        QVERIFY(!w.SBtn_CanSendPro->isEnabled());
        QCOMPARE(cellImage(*w.LV_Main->topLevelItem(0), ShipWin::ColState), ShipWin::ReleasedImage);
        w.SBtn_ShowUnSend->click();
        QVERIFY(!w.Pnl_Unsendpro->isVisibleTo(&w));
        QCOMPARE(w.LV_Main->topLevelItemCount(), 7);
        QCOMPARE(boxes.ids(), QStringList());
    }

    void checksEachLineAgainstTheWholeStock_data() {
        QTest::addColumn<bool>("discountShown");
        QTest::newRow("discount shown") << true;
        QTest::newRow("discount hidden") << false;
    }
    void checksEachLineAgainstTheWholeStock() {
        QFETCH(bool, discountShown);
        ShipSetup s;
        QVERIFY(s.started());
        s.dm().QuantityFormat = QStringLiteral("0");
        s.dm().ProductLineSettings.discountPriceShown = discountShown;
        ui::DialogRecorder boxes;
        ShipWin w(s.dm(), 6025, 6025);
        QCOMPARE(w.LV_bot->isColumnHidden(ShipWin::ColDisPrice), !discountShown);
        QCOMPARE(w.LV_bot->isColumnHidden(ShipWin::ColPresetDisPrice), !discountShown);
        selectShipBill(w, QStringLiteral("XS-1"));
        QCOMPARE(w.LV_bot->topLevelItemCount(), 4);

        const int P = ShipWin::PriceImage;
        struct Case {
            qint64 line;
            const char* stock;
            const char* left;
            const char* warning;
            int priceImage, disPriceImage;
            const char* presetPrice;
        };
        // Two lines of P1 are each judged against its whole stock; P9 has no row at all; 2.5 of P2
        // shows as "3" but uses up a stock of exactly 2.5.
        const Case cases[] = {
            {11, "10", "0", "库存用完", -1, -1, "20.00"},
            {12, "10", "-1", "库存不足", P, P, "20.00"},
            {13, "0", "-1", "库存不足", -1, -1, "0.00"},
            {14, "3", "0", "库存用完", -1, -1, "10.00"},
        };
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const Case& c = cases[i];
            const QTreeWidgetItem& item = *w.LV_bot->topLevelItem(i);
            QCOMPARE(item.data(0, Qt::UserRole).toLongLong(), c.line);
            QCOMPARE(item.text(ShipWin::ColStock), QString::fromUtf8(c.stock));
            QCOMPARE(item.text(ShipWin::ColLeft), QString::fromUtf8(c.left));
            QCOMPARE(item.text(ShipWin::ColWarning), QString::fromUtf8(c.warning));
            QCOMPARE(cellImage(item, ShipWin::ColLeft), ShipWin::WarningImage);
            QCOMPARE(cellImage(item, ShipWin::ColPrice), c.priceImage);
            QCOMPARE(cellImage(item, ShipWin::ColDisPrice), c.disPriceImage);
            QCOMPARE(item.text(ShipWin::ColPresetPrice), QString::fromUtf8(c.presetPrice));
        }
        QCOMPARE(w.LV_bot->topLevelItem(3)->text(ShipWin::ColQuantity), QStringLiteral("3"));
        QCOMPARE(w.LV_bot->topLevelItem(1)->text(ShipWin::ColPresetDisPrice), QStringLiteral("18.00"));

        // Another bill replaces the lines; a line with stock to spare is not flagged.
        selectShipBill(w, QStringLiteral("XS-2"));
        QCOMPARE(w.LV_bot->topLevelItemCount(), 1);
        QCOMPARE(w.LV_bot->topLevelItem(0)->text(ShipWin::ColLeft), QStringLiteral("9"));
        QCOMPARE(w.LV_bot->topLevelItem(0)->text(ShipWin::ColWarning), QString());
        QCOMPARE(cellImage(*w.LV_bot->topLevelItem(0), ShipWin::ColLeft), -1);
        QCOMPARE(boxes.ids(), QStringList());
    }

    void releasesAndRevokes() {
        ShipSetup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        ShipWin w(s.dm(), 6025, 6025);
        const WorkCounters counters(s.dm().dmNormal().pool(), s.dm().helpers());
        QCOMPARE(counters.CountBillsToShip(), 2);

        QVERIFY(!w.SBtn_CanSendProClick());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(sales::msg::ShipNoRow)});
        boxes.clear();

        QTreeWidgetItem* item = selectShipBill(w, QStringLiteral("XS-2"));
        QVERIFY(w.SBtn_CanSendProClick());
        QCOMPARE(s.state(2), QStringLiteral("同意发货"));
        QCOMPARE(item->text(ShipWin::ColState), QStringLiteral("同意发货"));
        QCOMPARE(cellImage(*item, ShipWin::ColState), ShipWin::ReleasedImage);
        QCOMPARE(shipBill(w, QStringLiteral("XS-2")), item);  // the row stays until a reload
        // The warehouse now counts it among the bills to ship.
        QCOMPARE(counters.CountBillsToShip(), 3);

        // Several rows at once are refused.
        w.LV_Main->setSelectionMode(QAbstractItemView::MultiSelection);
        shipBill(w, QStringLiteral("XS-1"))->setSelected(true);
        shipBill(w, QStringLiteral("XS-3"))->setSelected(true);
        QVERIFY(!w.SBtn_CanSendProClick());
        QCOMPARE(boxes.lastId(), ui::messageId(sales::msg::ShipReleaseSeveral));
        QCOMPARE(s.state(1), QStringLiteral("不可发货"));
        w.LV_Main->clearSelection();
        w.LV_Main->setSelectionMode(QAbstractItemView::SingleSelection);
        boxes.clear();

        // Revoking: nothing shipped asks nothing; something shipped asks, and No writes nothing.
        // Shipped by another user after the list read it, it asks on what is shipped now.
        w.SBtn_ShowUnSend->click();
        item = selectShipBill(w, QStringLiteral("XS-10"));
        s.server->sql(QStringLiteral("UPDATE tlsalebill SET fExpoprocou=2 WHERE iID=10"));
        boxes.queueAnswers({false});
        QVERIFY(!w.SBtn_UnCanSendProClick());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(sales::msg::ShipAskRevokeShipped)});
        QCOMPARE(s.state(10), QStringLiteral("同意发货"));
        s.server->sql(QStringLiteral("UPDATE tlsalebill SET fExpoprocou=0 WHERE iID=10"));
        item->setData(ShipWin::ColState, ShipWin::ShippedRole, 0.0);
        boxes.clear();
        QVERIFY(w.SBtn_UnCanSendProClick());
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(s.state(10), QStringLiteral("不可发货"));
        QCOMPARE(item->text(ShipWin::ColState), QStringLiteral("不可发货"));
        QCOMPARE(cellImage(*item, ShipWin::ColState), ShipWin::UnreleasedImage);

        item = selectShipBill(w, QStringLiteral("XS-8"));
        boxes.queueAnswers({false});
        QVERIFY(!w.SBtn_UnCanSendProClick());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(sales::msg::ShipAskRevokeShipped)});
        QCOMPARE(boxes.entries().last().kind, ui::MessageKind::QuestionDefaultNo);
        QCOMPARE(s.state(8), QStringLiteral("同意发货"));
        QCOMPARE(item->text(ShipWin::ColState), QStringLiteral("同意发货"));
        QVERIFY(w.SBtn_UnCanSendProClick());
        QCOMPARE(s.state(8), QStringLiteral("不可发货"));
        boxes.clear();

        // A bill deleted by another client: a failure, the row as it was.
        w.SBtn_ShowUnSend->click();
        item = selectShipBill(w, QStringLiteral("XS-5"));
        s.server->sql(QStringLiteral("DELETE FROM tlsalebill WHERE iID=5"));
        QVERIFY(!w.SBtn_CanSendProClick());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(sales::msg::ShipReleaseFailed)});
        QCOMPARE(item->text(ShipWin::ColState), QStringLiteral("不可发货"));
    }

    void supervisorSeesHisGroupsBills_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("expected");
        const QStringList all = {"XS-1", "XS-2", "XS-3", "XS-4", "XS-5", "XS-6", "XS-7"};
        // wang is disabled; the bill of "zhang,Li" names no single user.
        QTest::newRow("own bills, group 5") << 6102 << "销售主管" << 5 << QStringList{"XS-1", "XS-2", "XS-4"};
        QTest::newRow("own bills, group 7") << 6102 << "销售主管" << 7 << QStringList{"XS-5"};
        QTest::newRow("own bills, empty group") << 6102 << "销售主管" << 9 << QStringList{"XS-6"};
        QTest::newRow("all bills, supervisor") << 6025 << "销售主管" << 5 << all;
        QTest::newRow("all bills, no supervisor") << 6025 << "" << 5 << all;
    }
    void supervisorSeesHisGroupsBills() {
        QFETCH(int, module);
        QFETCH(QString, title);
        QFETCH(int, group);
        QFETCH(QStringList, expected);
        ShipSetup s;
        QVERIFY(s.started());
        ShipSetup::login(s.dm(), 2, QStringLiteral("zhang"), group, title);
        ui::DialogRecorder boxes;
        ShipWin w(s.dm(), 6025, module);
        QCOMPARE(w.windowTitle(), title.isEmpty() ? QStringLiteral("销售单审核发货")
                                                  : QStringLiteral("销售主管审核本用户组的销售单发货"));
        QStringList listed = listedBills(*w.LV_Main);
        listed.sort();
        QCOMPARE(listed, expected);
        // The restriction holds for the other list and a search too.
        if (module == 6102 && group == 5) {
            w.SBtn_ShowUnSend->click();
            QCOMPARE(listedBills(*w.LV_Main), (QStringList{"XS-8", "XS-10"}));
            w.SBtn_ShowUnSend->click();
            w.Edit_Search->setText(QStringLiteral("XS"));
            w.SBtn_ListSearch->click();
            listed = listedBills(*w.LV_Main);
            listed.sort();
            QCOMPARE(listed, expected);
        }
        QCOMPARE(boxes.ids(), QStringList());
    }

    void refusesAUserTheListWouldNotOfferItTo() {
        ShipSetup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        int shown = 0;
        s.dm().dispatcher().runModal = [&shown](QDialog&) { ++shown; };
        const QString rightsBox = QString::number(TdmNormal::RightsHintId);

        QString noAudit = ShipRights;
        noAudit[3] = u'0';
        s.dm().ModuleRightsList = {noAudit, ShipRights};
        s.dm().ShowShipmentApproval(6025, 6025);
        QCOMPARE(shown, 0);
        QCOMPARE(boxes.ids(), QStringList{rightsBox});
        // The own bills need the title, whatever the rights.
        s.dm().ShowShipmentApproval(6025, 6102);
        QCOMPARE(shown, 0);
        QCOMPARE(boxes.ids(), (QStringList{rightsBox, rightsBox}));

        boxes.clear();
        s.dm().CurrentUser.title = QStringLiteral("销售主管");
        s.dm().ShowShipmentApproval(6025, 6102);
        s.dm().ModuleRightsList = {ShipRights, ShipRights};
        s.dm().ShowShipmentApproval(6025, 6025);
        QCOMPARE(shown, 2);
        QCOMPARE(boxes.ids(), QStringList());
    }

    void searchesByNumberOrBuyer() {
        ShipSetup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        ShipWin w(s.dm(), 6025, 6025);
        w.Edit_Search->setText(QStringLiteral("  "));
        w.SBtn_ListSearch->click();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(sales::msg::ShipNeedSearch)});
        QCOMPARE(w.LV_Main->topLevelItemCount(), 7);
        boxes.clear();

        const struct {
            bool released;
            const char* text;
            QStringList expected;
        } cases[] = {
            {false, "50%", {"XS-7"}}, {true, "50%", {}},  // "500公司" is no match for "50%"
            {true, "50", {"XS-8"}},   {false, "XS-2", {"XS-2"}}, {false, "乙", {"XS-2"}},
        };
        for (const auto& c : cases) {
            if (w.SBtn_ShowUnSend->isChecked() != c.released) w.SBtn_ShowUnSend->click();
            w.Edit_Search->setText(QString::fromUtf8(c.text));
            QTest::keyClick(w.Edit_Search, Qt::Key_Return);
            QCOMPARE(listedBills(*w.LV_Main), c.expected);
        }
        QCOMPARE(boxes.ids(), QStringList());
    }

    void failedReadsKeepNothingOfAnotherBill() {
        ShipSetup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        ShipWin w(s.dm(), 6025, 6025);
        const auto hide = [&s](const char* table, bool gone) {
            const QString name = QString::fromLatin1(table);
            s.server->sql(gone ? QStringLiteral("ALTER TABLE %1 RENAME TO %1_gone").arg(name)
                               : QStringLiteral("ALTER TABLE %1_gone RENAME TO %1").arg(name));
        };
        selectShipBill(w, QStringLiteral("XS-1"));
        QCOMPARE(w.LV_bot->topLevelItemCount(), 4);
        // The stock check stops at the failed line; the lines stay listed.
        hide("qdhproductinfo", true);
        selectShipBill(w, QStringLiteral("XS-2"));
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(sales::msg::ShipStockReadFailed)});
        QCOMPARE(w.LV_bot->topLevelItemCount(), 1);
        QCOMPARE(w.LV_bot->topLevelItem(0)->text(ShipWin::ColStock), QStringLiteral("0"));
        hide("qdhproductinfo", false);
        // Lines that cannot be read leave none of the previous bill's behind.
        boxes.clear();
        hide("tlsaleprolit", true);
        selectShipBill(w, QStringLiteral("XS-1"));
        QCOMPARE(w.LV_bot->topLevelItemCount(), 0);
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(sales::msg::ShipLinesReadFailed)});
        hide("tlsaleprolit", false);
        // A failed reload keeps the bills listed.
        hide("tlsalebill", true);
        w.SBtn_Refresh->click();
        QCOMPARE(boxes.lastId(), ui::messageId(sales::msg::ShipBillsReadFailed));
        QCOMPARE(w.LV_Main->topLevelItemCount(), 7);
        hide("tlsalebill", false);

        // The server stopped after the bills loaded: the next bill shows no lines.
        selectShipBill(w, QStringLiteral("XS-2"));
        QCOMPARE(w.LV_bot->topLevelItemCount(), 1);
        s.server->stop();
        selectShipBill(w, QStringLiteral("XS-1"));
        QCOMPARE(w.LV_bot->topLevelItemCount(), 0);
        QCOMPARE(w.LV_Main->topLevelItemCount(), 7);
    }

    void aDecisionTellsTheRecipients() {
        ShipSetup s;
        QVERIFY(s.started());
        ChatClient admin(*s.server, 1, QStringLiteral("admin"),
                         {{QStringLiteral("qdsaleysfhtx"), QStringLiteral("1")},
                          {QStringLiteral("qdsaleysfhtxem"), QStringLiteral("zhang")}});
        ChatClient zhang(*s.server, 2, QStringLiteral("zhang"));
        QTRY_VERIFY(admin.window->isConnected() && zhang.window->isConnected());
        QTRY_VERIFY(admin.listsOnline(QStringLiteral("zhang")));
        ShipSetup::prepare(admin.dm());
        ui::DialogRecorder boxes;
        ShipWin w(admin.dm(), 6025, 6025);
        QVERIFY(w.CHB_AutoMsgRmd->isChecked());
        QVERIFY(w.Edt_RemdSenPro->isVisibleTo(&w));
        QCOMPARE(w.Edt_RemdSenPro->text(), QStringLiteral("zhang"));
        selectShipBill(w, QStringLiteral("XS-1"));
        QVERIFY(w.SBtn_CanSendProClick());
        const QString text = QStringLiteral("26-12-14[同意发货] 销售单XS-1 甲公司");
        QTRY_VERIFY2(zhang.log().contains(text), qPrintable(zhang.log()));

        // A vanished bill sends nothing; without recipients, or unticked, nothing is sent either.
        selectShipBill(w, QStringLiteral("XS-5"));
        s.server->sql(QStringLiteral("DELETE FROM tlsalebill WHERE iID=5"));
        QVERIFY(!w.SBtn_CanSendProClick());
        w.Edt_RemdSenPro->setText(QStringLiteral("  "));
        selectShipBill(w, QStringLiteral("XS-2"));
        QVERIFY(w.SBtn_CanSendProClick());
        w.Edt_RemdSenPro->setText(QStringLiteral("zhang"));
        w.CHB_AutoMsgRmd->click();
        QVERIFY(!w.Edt_RemdSenPro->isVisibleTo(&w));
        QCOMPARE(admin.dm().ReadRegString(QStringLiteral("qdsaleysfhtx")), QStringLiteral("0"));
        selectShipBill(w, QStringLiteral("XS-3"));
        QVERIFY(w.SBtn_CanSendProClick());
        QTest::qWait(300);
        QCOMPARE(zhang.log().count(QStringLiteral("销售单")), 1);
    }
};

ORDIX_TEST(TestShipmentApproval)
#include "test_tfmjudgesendepro.moc"
