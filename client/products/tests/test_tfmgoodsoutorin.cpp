// The warehouse desk against a real server: one window in one tab, the buttons by module and
// rights position, the empty start, the period, today's vouchers with a voucher saved through the
// form, and the summary's totals and its failure.
//
// Fixture (the clock stands at 2026-12-14): stock 10 + 5.5; stock-in vouchers of December 4 (1st)
// and 6 (31st, the period's last day) completed, 7 pending today, and completed ones outside the
// month (100 on 2027-01-01, 1000 on 2026-11-30); stock-out vouchers 3 completed today, 50 pending
// today at noon and 2 completed on the 31st. Sale bills: one released and not shipped whole (6 to ship),
// one running but not released (5), one done, one released and shipped whole.
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/openmodules.h"
#include "dm/tdm.h"
#include "jetdate.h"
#include "overviewmessages.h"
#include "products.h"
#include "record/recordform.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "tabhost.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmgoodsoutorin.h"

// Named, not anonymous: the test files of this folder share translation units.
namespace stockdesktest {

const QDateTime GoodsNow(QDate(2026, 12, 14), QTime(10, 0));

QString dayText(int y, int m, int d) {
    return QString::number(jetdate::fromDate(QDate(y, m, d)), 'f', 0);
}

QString rightsAt(std::initializer_list<int> positions) {
    QString r(41, u'0');
    for (int p : positions) r[p - 1] = u'1';
    return r;
}

QStringList deskRows() {
    const QString today = dayText(2026, 12, 14), last = dayText(2026, 12, 31);
    return {
        QStringLiteral("INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, fwhnow) "
                       "VALUES (1, '000101', '总仓库', '总仓库', 'P1', '甲', 10), "
                       "(2, '000101', '总仓库', '总仓库', 'P2', '乙', 5.5)"),
        QStringLiteral("INSERT INTO tlInpoProMang (iID, sNo, sInProCom, shabitus, fprocount, dDate) VALUES "
                       "(1, 'RK-1', '甲公司', '已入库', 4, %1), (2, 'RK-2', '乙公司', '已入库', 6, %2), "
                       "(3, 'RK-3', '丙公司', '未入库', 7, %3), (4, 'RK-4', '丁公司', '已入库', 100, %4), "
                       "(5, 'RK-5', '戊公司', '已入库', 1000, %5)")
            .arg(dayText(2026, 12, 1), last, today, dayText(2027, 1, 1), dayText(2026, 11, 30)),
        QStringLiteral("INSERT INTO tlExpoProMang (iID, sNo, sInProCom, shabitus, fprocount, dDate) VALUES "
                       "(1, 'CK-1', '客户一', '已出库', 3, %1), (2, 'CK-2', '客户二', '未出库', 50, %1.5), "
                       "(3, 'CK-3', '客户三', '已出库', 2, %2)")
            .arg(today, last),
        QStringLiteral("INSERT INTO tlsalebill (iID, sNo, sHabitus, sAlProd, fprocount, fExpoprocou) VALUES "
                       "(1, 'XS-1', '进行中', '同意发货', 10, 4), (2, 'XS-2', '进行中', '不可发货', 5, 0), "
                       "(3, 'XS-3', '已完成', '同意发货', 8, 2), (4, 'XS-4', '进行中', '同意发货', 3, 3)"),
        // The own company and voucher numbers for the form's saves.
        QStringLiteral("INSERT INTO tlselfcompany (iID, sSortNo, sSortName, sName, sNo) VALUES "
                       "(7, '0001', '本单位', '本公司', 'BD-7')"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=1000 WHERE iSerNo IN (6071, 6072, 7011, 7012)"),
    };
}

const QStringList FullSummary{QString(),
                              QStringLiteral(" 【12月发生】"),
                              QString(),
                              QStringLiteral("    已入库合计：10.0"),
                              QString(),
                              QStringLiteral("    已出库合计：5.0"),
                              QString(),
                              QStringLiteral("    库存变化 = 入库合计 - 出库合计 = 5.0"),
                              QString(),
                              QString(),
                              QStringLiteral(" 【当前库存总数】：15.5"),
                              QString(),
                              QStringLiteral("   挂单未入库合计：7.0"),
                              QString(),
                              QStringLiteral("   销售应发货合计：11.0")};

// A module of the user's tree with its rights string.
struct Grant {
    int code;
    QString rights;
};

struct Desk {
    explicit Desk(const QStringList& rows = deskRows()) {
        testkit::TestServer::Options o;
        o.fixtureSql = rows;
        server = std::make_unique<testkit::TestServer>(o);
        if (!server->start()) return;
        client = std::make_unique<testkit::ClientFixture>(*server);
        TDM& d = dm();
        d.setClock([] { return GoodsNow; });
        d.CurrentUserName = QStringLiteral("admin");
        d.QuantityFormat = QStringLiteral("0.0");
        d.ProductLineSettings.productsExist = true;
        grant(everything());
        products::registerWindows(d.windows());
        d.dispatcher().runModal = [this](QDialog& dialog) { modals << dialog.metaObject()->className(); };
        // Shown as exec() shows it (which loads or starts the record), then left to the test.
        d.recordOpener().runForm = [this](RecordForm& form) {
            form.closeStepMs = 0;
            form.show();
            forms << QStringLiteral("%1:%2").arg(form.TableCode()).arg(form.recordTag());
            if (onForm) onForm(form);
        };
    }
    bool started() const { return client != nullptr; }
    TDM& dm() { return client->dm(); }

    static QList<Grant> everything() {
        const QString use = rightsAt({10, 11, 12});
        return {{7003, rightsAt({9, 10, 11, 12})},
                {6071, use},
                {6072, use},
                {6086, use},
                {6025, use},
                {6092, use},
                {7002, use}};
    }
    void grant(const QList<Grant>& grants) {
        dm().ModuleTreeCodes.clear();
        dm().ModuleRightsList.clear();
        for (const Grant& g : grants) {
            dm().ModuleTreeCodes << g.code;
            dm().ModuleRightsList << g.rights;
        }
    }
    // The desk as the opener leaves it: made and shown.
    std::unique_ptr<TFmGoodsOutorIn> open() {
        auto w = std::make_unique<TFmGoodsOutorIn>(dm());
        w->slideStepMs = 0;
        w->resize(1000, 640);
        w->show();
        return w;
    }

    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
    QStringList modals, forms;
    std::function<void(RecordForm&)> onForm;
};

QStringList summaryText(const TFmGoodsOutorIn& w) {
    return w.Memo_zwzl->toPlainText().split(u'\n');
}

// "name" enabled, "-name" disabled, "(name)" hidden.
QString buttonStates(const TFmGoodsOutorIn& w) {
    QStringList out;
    for (const QWidget* b : std::initializer_list<const QWidget*>{
             w.SBtn_JXC_Yifahuo, w.SBtn_JXC_ListXSD, w.Img_SaleToSenPro, w.SBtn_JXC_NewCKD,
             w.SBtn_JXC_ListGYS, w.SBtn_JXC_NewRKD, w.SBtn_JXC_ListPro, w.SBtn_JXC_NewPro,
             w.SBtn_JXC_InportPro, w.SBtn_JXC_DispyPro, w.SBtn_JXC_SetCangku, w.SBtn_JXC_kucunjinjie,
             w.SBtn_JXC_CBHS}) {
        const QString name = b->objectName();
        out << (b->isHidden() ? u'(' + name + u')' : b->isEnabled() ? name : u'-' + name);
    }
    return out.join(u' ');
}

QStringList todayItems(const TFmGoodsOutorIn& w) {
    QStringList out;
    for (int i = 0; i < w.LV_TodayList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = w.LV_TodayList->topLevelItem(i);
        out << QStringLiteral("%1 %2 #%3 p%4")
                   .arg(item->text(0), item->text(1))
                   .arg(item->data(0, Qt::UserRole).toLongLong())
                   .arg(item->data(0, TFmGoodsOutorIn::PictureRole).toInt());
    }
    return out;
}

}  // namespace stockdesktest

Q_DECLARE_METATYPE(stockdesktest::Grant)

using namespace stockdesktest;

class TestGoodsOutorIn : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneWindowInOneTabThatTakesItsOwnTabAway() {
        Desk s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        testkit::TabHost tabs;
        s.dm().setMainWindow(&tabs);
        s.dm().OpenStockManagement();
        s.dm().OpenStockManagement();
        QCOMPARE(tabs.tabs, QStringList{QStringLiteral("仓库管理")});
        QPointer<QWidget> desk = qobject_cast<TFmGoodsOutorIn*>(tabs.shown);
        QVERIFY(desk);
        desk->show();
        QCOMPARE(s.dm().OpenModuleList, QStringList{QStringLiteral("6048")});

        // Centred in its main panel, the shadow 9 pixels above and left of it.
        auto* w = static_cast<TFmGoodsOutorIn*>(desk.data());
        w->resize(1200, 800);
        QApplication::processEvents();
        const QPoint centre((w->Pnl_Main->width() - w->Pnl_Center->width()) / 2,
                            (w->Pnl_Main->height() - w->Pnl_Center->height()) / 2);
        QCOMPARE(w->Pnl_Center->pos(), centre);
        QCOMPARE(w->Img_bgshadow->pos(), centre - QPoint(9, 9));

        QWidget other;
        s.dm().openModules().add(other, 6061, QStringLiteral("客户"));
        QCOMPARE(tabs.current, 1);
        QTest::mouseClick(w->Sbtn_Close, Qt::LeftButton);
        QTRY_VERIFY(!desk);
        QCOMPARE(tabs.tabs, QStringList{QStringLiteral("客户")});
        QCOMPARE(s.dm().OpenModuleList, QStringList{QStringLiteral("6061")});
        QVERIFY2(boxes.ids().isEmpty(), qPrintable(boxes.ids().join(u',')));
        s.dm().setMainWindow(nullptr);
    }

    void buttonsFollowModulesAndRights_data() {
        QTest::addColumn<QList<Grant>>("grants");
        QTest::addColumn<QString>("states");
        QTest::addColumn<int>("saleBillTag");
        QTest::addColumn<QStringList>("summaryTail");  // from the change of stock on
        const QString use = rightsAt({10});
        QTest::newRow("everything") << Desk::everything()
                                    << "SBtn_JXC_Yifahuo SBtn_JXC_ListXSD Img_SaleToSenPro SBtn_JXC_NewCKD "
                                       "SBtn_JXC_ListGYS SBtn_JXC_NewRKD SBtn_JXC_ListPro SBtn_JXC_NewPro "
                                       "SBtn_JXC_InportPro SBtn_JXC_DispyPro SBtn_JXC_SetCangku "
                                       "SBtn_JXC_kucunjinjie SBtn_JXC_CBHS"
                                    << 6025 << FullSummary.mid(7);
        // Own sale bills only, products with "add" alone, no stock-out, no sales to ship.
        QTest::newRow("own sale bills, product add only")
            << QList<Grant>{{7003, rightsAt({10, 11})}, {6071, use}, {6102, use}}
            << "(SBtn_JXC_Yifahuo) SBtn_JXC_ListXSD Img_SaleToSenPro -SBtn_JXC_NewCKD -SBtn_JXC_ListGYS "
               "SBtn_JXC_NewRKD SBtn_JXC_ListPro SBtn_JXC_NewPro -SBtn_JXC_InportPro -SBtn_JXC_DispyPro "
               "-SBtn_JXC_SetCangku -SBtn_JXC_kucunjinjie -SBtn_JXC_CBHS"
            << 6102
            << QStringList{QString(),
                           QString(),
                           QStringLiteral(" 【当前库存总数】：15.5"),
                           QString(),
                           QStringLiteral("   挂单未入库合计：7.0"),
                           QString(),
                           QStringLiteral("   销售应发货合计：您没有查看销售应发货模块权限!")};
        QTest::newRow("no product module, no sale bills")
            << QList<Grant>{{6072, use}, {6086, use}}
            << "SBtn_JXC_Yifahuo (SBtn_JXC_ListXSD) (Img_SaleToSenPro) SBtn_JXC_NewCKD -SBtn_JXC_ListGYS "
               "-SBtn_JXC_NewRKD -SBtn_JXC_ListPro -SBtn_JXC_NewPro -SBtn_JXC_InportPro -SBtn_JXC_DispyPro "
               "-SBtn_JXC_SetCangku -SBtn_JXC_kucunjinjie -SBtn_JXC_CBHS"
            << 0
            << QStringList{QString(),
                           QString(),
                           QStringLiteral("当前库存总数：：您没有查看库存权限!"),
                           QString(),
                           QStringLiteral("   挂单未入库合计：您没有查看入库单权限!"),
                           QString(),
                           QStringLiteral("   销售应发货合计：11.0")};
    }
    void buttonsFollowModulesAndRights() {
        QFETCH(QList<Grant>, grants);
        QFETCH(QString, states);
        QFETCH(int, saleBillTag);
        QFETCH(QStringList, summaryTail);
        Desk s;
        QVERIFY(s.started());
        s.grant(grants);
        ui::DialogRecorder boxes;
        auto w = s.open();
        QCOMPARE(buttonStates(*w), states);
        QCOMPARE(w->SBtn_JXC_ListXSD->property("Tag").toInt(), saleBillTag);
        // One bill is released and not shipped whole; the badge needs module 6086.
        const bool toShip = s.dm().HasModuleRight(6086, 0);
        QCOMPARE(w->Lbl_sxyfh_remind->isHidden(), !toShip);
        QCOMPARE(w->Img_sxyfh_remind->isHidden(), !toShip);
        if (toShip) QCOMPARE(w->Lbl_sxyfh_remind->text(), QStringLiteral("1"));
        // Rights strings stay 44 "0" for a module the user does not have.
        QCOMPARE(w->ProductRights,
                 s.dm().HasModuleRight(7003, 0) ? s.dm().GetModuleRights(7003) : QString(44, u'0'));

        w->PCtrl_CangKuView->setCurrentIndex(3);
        // The change of stock is there only with both voucher modules, not replaced by a message.
        QCOMPARE(summaryText(*w).mid(7), summaryTail);
        QVERIFY2(boxes.ids().isEmpty(), qPrintable(boxes.ids().join(u',')));
    }

    void emptyStartOpensOnTheStockPage_data() {
        QTest::addColumn<bool>("productsExist");
        QTest::addColumn<bool>("billToShip");
        QTest::addColumn<int>("page");
        QTest::newRow("no product, nothing to ship") << false << false << 2;
        QTest::newRow("a product exists") << true << false << 0;
        QTest::newRow("no product, a bill to ship") << false << true << 0;
    }
    void emptyStartOpensOnTheStockPage() {
        QFETCH(bool, productsExist);
        QFETCH(bool, billToShip);
        QFETCH(int, page);
        QStringList rows;
        if (billToShip) rows = deskRows().mid(3, 1);
        Desk s(rows);
        QVERIFY(s.started());
        s.dm().ProductLineSettings.productsExist = productsExist;
        ui::DialogRecorder boxes;
        auto w = s.open();
        QCOMPARE(w->PCtrl_CangKuView->currentIndex(), page);
        const bool hint = page == 2;
        QCOMPARE(w->Lbl_speakerCon_saleword->isHidden(), !hint);
        QCOMPARE(w->Lbl_addproduct_remind->isHidden(), !hint);
        QCOMPARE(w->Img_addproduct_remind->isHidden(), !hint);
        if (!hint) return;
        QCOMPARE(w->Lbl_speakerCon_saleword->text(),
                 QStringLiteral("提示：您还没有添加产品库存，如果需要开单，请先添加产品！"));
        QCOMPARE(w->Lbl_addproduct_remind->text(), QStringLiteral("?"));

        // The "?" opens a new product; closed without a save, the hints stay.
        QTest::mouseClick(w->Lbl_addproduct_remind, Qt::LeftButton);
        QCOMPARE(s.forms, QStringList{QStringLiteral("7003:-1")});
        QVERIFY(!w->Lbl_addproduct_remind->isHidden());
        QVERIFY2(boxes.ids().isEmpty(), qPrintable(boxes.ids().join(u',')));
    }

    void periodSteps_data() {
        QTest::addColumn<bool>("yearMode");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("January back")
            << false << 2026 << 1 << -1 << QDate(2025, 12, 1) << QDate(2025, 12, 31);
        QTest::newRow("December forward")
            << false << 2026 << 12 << 1 << QDate(2027, 1, 1) << QDate(2027, 1, 31);
        QTest::newRow("February of a leap year")
            << false << 2028 << 3 << -1 << QDate(2028, 2, 1) << QDate(2028, 2, 29);
        QTest::newRow("year back") << true << 2026 << 5 << -1 << QDate(2025, 1, 1) << QDate(2025, 12, 31);
        // The spin's ends hold: stepping past them leaves the period where it is.
        QTest::newRow("before 1900") << false << 1900 << 1 << -1 << QDate(1900, 1, 1) << QDate(1900, 1, 31);
        QTest::newRow("after 5000") << true << 5000 << 6 << 1 << QDate(5000, 1, 1) << QDate(5000, 12, 31);
    }
    void periodSteps() {
        QFETCH(bool, yearMode);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, delta);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        Desk s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        auto w = s.open();
        (yearMode ? w->RBtn_Year : w->RBtn_Month)->setChecked(true);
        w->SEdt_Year->setValue(year);
        w->SEdt_Month->setValue(month);
        QTest::mouseClick(delta < 0 ? w->SBtn_MonthPre : w->SBtn_MonthNext, Qt::LeftButton);
        QCOMPARE(w->DTP_begin->date(), first);
        QCOMPARE(w->DTP_End->date(), last);
    }

    void periodModeChangesThePeriodNotTheText() {
        Desk s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        auto w = s.open();
        QCOMPARE(w->SEdt_Year->minimum(), 1900);
        QCOMPARE(w->SEdt_Year->maximum(), 5000);
        w->PCtrl_CangKuView->setCurrentIndex(3);
        QCOMPARE(summaryText(*w), FullSummary);

        w->RBtn_Year->setChecked(true);
        QCOMPARE(w->DTP_begin->date(), QDate(2026, 1, 1));
        QCOMPARE(w->DTP_End->date(), QDate(2026, 12, 31));
        QVERIFY(w->SEdt_Month->isHidden());
        QVERIFY(w->Lbl_MonthTit->isHidden());
        QCOMPARE(summaryText(*w), FullSummary);

        // The year's totals take November's 1000 in and leave 2027 out.
        QTest::mouseClick(w->SBtn_Refresh2, Qt::LeftButton);
        QCOMPARE(summaryText(*w).at(1), QStringLiteral(" 【2026年发生】"));
        QCOMPARE(summaryText(*w).at(3), QStringLiteral("    已入库合计：1010.0"));

        w->RBtn_Month->setChecked(true);
        QCOMPARE(w->DTP_begin->date(), QDate(2026, 12, 1));
        QCOMPARE(w->DTP_End->date(), QDate(2026, 12, 31));
        QCOMPARE(summaryText(*w).at(1), QStringLiteral(" 【2026年发生】"));
        QVERIFY(boxes.ids().isEmpty());
    }

    void todayListLoadsOpensAndSlides() {
        Desk s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        auto w = s.open();
        QVERIFY(w->Pnl_TodayList->isHidden());
        const int pagesTop = w->PCtrl_CangKuView->y();
        QCOMPARE(w->PCtrl_CangKuView->height(), TFmGoodsOutorIn::PagesHeight);

        QTest::mouseClick(w->Sbtn_showToday, Qt::LeftButton);
        // Stock-in first, then stock-out, each latest first; only today's.
        QCOMPARE(todayItems(*w),
                 (QStringList{QStringLiteral("丙公司 RK-3 #3 p1"), QStringLiteral("客户二 CK-2 #2 p0"),
                              QStringLiteral("客户一 CK-1 #1 p0")}));
        QVERIFY(!w->Pnl_TodayList->isHidden());
        QCOMPARE(w->Pnl_TodayList->height(), TFmGoodsOutorIn::TodayPanelHeight);
        QCOMPARE(w->PCtrl_CangKuView->y(), pagesTop + TFmGoodsOutorIn::TodayPanelHeight + 2);

        // A double click opens the voucher of its kind.
        w->LV_TodayList->itemDoubleClicked(w->LV_TodayList->topLevelItem(1), 0);
        w->LV_TodayList->itemDoubleClicked(w->LV_TodayList->topLevelItem(0), 0);
        QCOMPARE(s.forms, (QStringList{QStringLiteral("6072:2"), QStringLiteral("6071:3")}));

        // Closing slides back in steps, then the pages take their place and height again.
        w->slideStepMs = 1;
        QTest::mouseClick(w->Sbtn_todaylistCol, Qt::LeftButton);
        QVERIFY(!w->Pnl_TodayList->isHidden());
        QTRY_VERIFY(w->Pnl_TodayList->isHidden());
        QCOMPARE(w->PCtrl_CangKuView->y(), pagesTop);
        QCOMPARE(w->PCtrl_CangKuView->height(), TFmGoodsOutorIn::PagesHeight);
        QVERIFY(boxes.ids().isEmpty());
    }

    void aSavedVoucherGoesOnTopWithoutReloading() {
        Desk s;
        QVERIFY(s.started());
        s.dm().WriteRegString(QStringLiteral("rkcomna"), QStringLiteral("本公司"));
        s.dm().WriteRegString(QStringLiteral("rkcomid"), QStringLiteral("7"));
        ui::DialogRecorder boxes;
        auto w = s.open();
        QTest::mouseClick(w->Sbtn_showToday, Qt::LeftButton);
        QTest::mouseClick(w->Sbtn_showToday, Qt::LeftButton);
        QVERIFY(!w->todayListOpen());
        // Written by someone else since the list was filled: the panel must not reload.
        s.server->sql(
            QStringLiteral("INSERT INTO tlExpoProMang (iID, sNo, sInProCom, dDate) VALUES (9, 'CK-9', "
                           "'别处', %1)")
                .arg(dayText(2026, 12, 14)));

        s.onForm = [&](RecordForm& form) {
            QCOMPARE(form.TreeTypeId(), 6540);
            form.findChild<QLineEdit*>(QStringLiteral("Edt_sInProCom"))->setText(QStringLiteral("新供应商"));
            form.Save();
        };
        QTest::mouseClick(w->SBtn_JXC_NewRKD, Qt::LeftButton);
        QCOMPARE(s.forms, QStringList{QStringLiteral("6071:-1")});
        const qint64 id =
            s.server->sql(QStringLiteral("SELECT MAX(iID) FROM tlInpoProMang")).value(0, 0).toLongLong();
        QVERIFY2(id > 5, qPrintable(boxes.ids().join(u',')));
        const QString number =
            s.server->sql(QStringLiteral("SELECT sNo FROM tlInpoProMang WHERE iID=%1").arg(id))
                .value(0, 0)
                .toString();
        QCOMPARE(todayItems(*w),
                 (QStringList{QStringLiteral("新供应商 %1 #%2 p1").arg(number).arg(id),
                              QStringLiteral("丙公司 RK-3 #3 p1"), QStringLiteral("客户二 CK-2 #2 p0"),
                              QStringLiteral("客户一 CK-1 #1 p0")}));
        QVERIFY(w->todayListOpen());
        QVERIFY(!w->Pnl_TodayList->isHidden());

        // A form closed without saving adds nothing.
        s.onForm = nullptr;
        QTest::mouseClick(w->SBtn_JXC_NewCKD, Qt::LeftButton);
        QCOMPARE(w->LV_TodayList->topLevelItemCount(), 4);
    }

    void refusalsBeforeAnythingOpens_data() {
        QTest::addColumn<QList<Grant>>("grants");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        const QString use = rightsAt({10});
        QTest::newRow("cost without edit") << QList<Grant>{{7003, rightsAt({10, 11})}} << "SBtn_JXC_CBHS"
                                           << messageId(products::msg::DeskCostNoEditRight);
        QTest::newRow("warehouses without the product module")
            << QList<Grant>{{6071, use}} << "SBtn_JXC_SetCangku"
            << messageId(products::msg::DeskNoProductModule);
        QTest::newRow("statistics without stock-out")
            << QList<Grant>{{6071, use}} << "Sbtn_ProductOutOrInMonth"
            << messageId(products::msg::DeskStatsNeedVouchers);
        QTest::newRow("new stock-in voucher without add")
            << QList<Grant>{{6071, use}} << "SBtn_JXC_NewRKD" << QString::number(TdmNormal::RightsHintId);
    }
    void refusalsBeforeAnythingOpens() {
        QFETCH(QList<Grant>, grants);
        QFETCH(QString, button);
        QFETCH(QString, message);
        Desk s;
        QVERIFY(s.started());
        s.grant(grants);
        ui::DialogRecorder boxes;
        auto w = s.open();
        // Pressed as the desk's own command would run, whatever the button's availability.
        auto* b = w->findChild<QAbstractButton*>(button);
        QVERIFY(b);
        b->setEnabled(true);
        b->click();
        QCOMPARE(boxes.ids(), QStringList{message});
        QVERIFY(s.modals.isEmpty());
        QVERIFY(s.forms.isEmpty());
    }

    void statisticsOpenWithBothVoucherModules() {
        Desk s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        auto w = s.open();
        w->Sbtn_ProductOutOrInMonth->click();
        QCOMPARE(s.modals, QStringList{QStringLiteral("TFmProExOrInStat")});
        QVERIFY(boxes.ids().isEmpty());
    }

    void aFailedSummaryStatementLeavesTheTextEmpty() {
        // Sale bills without their shipped quantity: the count and the last total both fail.
        QStringList rows = deskRows();
        rows.removeAt(3);
        rows << QStringLiteral("DROP TABLE tlsalebill")
             << QStringLiteral(
                    "CREATE TABLE tlsalebill (iID INTEGER PRIMARY KEY, sHabitus TEXT, sAlProd TEXT, "
                    "fprocount REAL)");
        Desk s(rows);
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        auto w = s.open();
        QCOMPARE(boxes.ids(), QStringList{messageId(products::msg::DeskShipCountFailed)});
        QVERIFY(w->Img_sxyfh_remind->isHidden());
        boxes.clear();
        w->PCtrl_CangKuView->setCurrentIndex(3);
        QCOMPARE(boxes.ids(), QStringList{messageId(products::msg::DeskToShipFailed)});
        QCOMPARE(w->Memo_zwzl->toPlainText(), QString());
    }
};

ORDIX_TEST(TestGoodsOutorIn)
#include "test_tfmgoodsoutorin.moc"
