// The sales and collections window against a real server: the four types with their rows, sums,
// rates, states, invoiceable amounts and totals; the state rules at cents; the own-bills
// restriction of a user and of a supervisor; the click on a salesperson and on the totals row; a
// failed read; the print and the export; the opener.
//
// Fixture (today 2026-12-14, so the month is December 2026): users admin; zhang (销售主管), Li,
// O'Brien and the disabled wang of group 5; zhao of group 7. Bills (salesperson, buyer, date,
// status, total / collected / outstanding / invoiced, invoicing):
//   1 zhang   甲公司 12-05        进行中 1000 / 400 / 600 / 200  同意开票
//   2 zhang   乙公司 12-31 18:00  已完成  500 / 500 /   0 / 500  同意开票
//   3 Li      甲公司 11-20        进行中  300 /   0 / 300 /   0  不可开票
//   4 O'Brien 丙公司 12-10        进行中  200 / 200 /   0 /   0  同意开票
//   5 wang    丁公司 12-03        进行中   50 /   0 /  50 /   0  同意开票
//   6 zhao    戊公司 12-08        已完成  900 / 900 /   0 / 900  同意开票
//   7 zhang   甲公司 2027-01-01   进行中  100 /   0 / 100 /   0  同意开票
//   8 (none)  己公司 12-12        进行中   10 /   0 /  10 /   0  不可开票
//   9 O'Brien 丙公司 12-11        进行中  120 / 120 /   0 / 150  同意开票 (invoiced beyond its total)
// Receipts: 300 on bill 1 (12-06) and 100 on it (11-30); 500 on bill 2 (12-31 18:00); 200 on bill 4
// (12-10); 900 on bill 6 (12-09).
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "clientfixture.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "jetdate.h"
#include "media/sharedimages.h"
#include "paintedtext.h"
#include "query/numbers.h"
#include "rawsheet.h"
#include "readabletext.h"
#include "registry/moduledispatcher.h"
#include "reports/gridprint.h"
#include "reports/reportpreview.h"
#include "sales.h"
#include "salesanalysismessages.h"
#include "sheets/sheetexport.h"
#include "sheets/sheetreader.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmsalesoutstand.h"

// Named, not anonymous: the test files of this folder share translation units.
namespace outstandingtest {

const QDateTime Now(QDate(2026, 12, 14), QTime(10, 0));

QString day(int year, int month, int d, int hour = 0) {
    return QString::number(jetdate::fromDateTime(QDateTime(QDate(year, month, d), QTime(hour, 0))), 'f', 4);
}

QStringList fixture() {
    return {
        QStringLiteral("INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES (7, '七组', 3), "
                       "(9, '空组', 4)"),
        QStringLiteral(
            "INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, sPassword, iAllow, "
            "sTitle, iStat, iLogCout, sReserve1, iReserve4, iNo) VALUES "
            "(5, 'O''Brien', 5, '销售部', '', 1, '', 0, 0, '', 0, 5), "
            "(6, 'zhao', 7, '七组', '', 1, '', 0, 0, '', 0, 6)"),
        QStringLiteral(
            "INSERT INTO tlsalebill (iID, sNo, sEmSale, sCustom, dDate, sHabitus, fRealTotalMoney, "
            "fgetmoney, fungetmoney, fwritinvo, sAlInvo) VALUES "
            "(1, 'XS-1', 'zhang', '甲公司', %1, '进行中', 1000, 400, 600, 200, '同意开票'), "
            "(2, 'XS-2', 'zhang', '乙公司', %2, '已完成', 500, 500, 0, 500, '同意开票'), "
            "(3, 'XS-3', 'Li', '甲公司', %3, '进行中', 300, 0, 300, 0, '不可开票'), "
            "(4, 'XS-4', 'O''Brien', '丙公司', %4, '进行中', 200, 200, 0, 0, '同意开票'), "
            "(5, 'XS-5', 'wang', '丁公司', %5, '进行中', 50, 0, 50, 0, '同意开票'), "
            "(6, 'XS-6', 'zhao', '戊公司', %6, '已完成', 900, 900, 0, 900, '同意开票'), "
            "(7, 'XS-7', 'zhang', '甲公司', %7, '进行中', 100, 0, 100, 0, '同意开票'), "
            "(8, 'XS-8', '', '己公司', %8, '进行中', 10, 0, 10, 0, '不可开票'), "
            "(9, 'XS-9', 'O''Brien', '丙公司', %9, '进行中', 120, 120, 0, 150, '同意开票')")
            .arg(day(2026, 12, 5), day(2026, 12, 31, 18), day(2026, 11, 20), day(2026, 12, 10),
                 day(2026, 12, 3), day(2026, 12, 8), day(2027, 1, 1), day(2026, 12, 12), day(2026, 12, 11)),
        QStringLiteral("INSERT INTO tlsalgmoney (iID, sNo, iFK6025, fmoney, dDate, sPayCom) VALUES "
                       "(1, 'SK-1', 1, 300, %1, '甲公司'), (2, 'SK-2', 1, 100, %2, '甲公司'), "
                       "(3, 'SK-3', 2, 500, %3, '乙公司'), (4, 'SK-4', 4, 200, %4, '丙公司'), "
                       "(5, 'SK-5', 6, 900, %5, '戊公司')")
            .arg(day(2026, 12, 6), day(2026, 11, 30), day(2026, 12, 31, 18), day(2026, 12, 10),
                 day(2026, 12, 9)),
    };
}

struct Setup {
    Setup() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql += fixture();
        server = std::make_unique<testkit::TestServer>(o);
        if (!server->start()) return;
        client = std::make_unique<testkit::ClientFixture>(*server);
        TDM& d = client->dm();
        d.setClock([] { return Now; });
        login(1, QStringLiteral("admin"), 1);
        sales::registerWindows(d.windows());
    }
    bool started() const { return client != nullptr; }
    TDM& dm() { return client->dm(); }
    void login(int userId, const QString& name, int group, const QString& title = QString()) {
        TDM& d = client->dm();
        d.CurrentUserId = userId;
        d.CurrentUserName = name;
        d.CurrentUser.userGroupNo = group;
        d.CurrentUser.title = title;
    }

    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
};

// Every row as its cells joined by "|".
QStringList shown(const QTreeWidget& list) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list.columnCount(); ++c) cells << list.topLevelItem(i)->text(c);
        out << cells.join(u'|');
    }
    return out;
}

QStringList names(const QTreeWidget& list) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (!TFmsalesoutstand::isTotalsRow(*list.topLevelItem(i)))
            out << list.topLevelItem(i)->text(TFmsalesoutstand::ColName);
    return out;
}

QTreeWidgetItem* rowOf(const QTreeWidget& list, const QString& name) {
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->text(TFmsalesoutstand::ColName) == name) return list.topLevelItem(i);
    return nullptr;
}

class TestSalesOutstanding : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void typesGiveTheirRowsAndTotals_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("expected");
        // In progress: bill 7 of January counts; the invoiceable amounts replace the plain sums
        // (Li's bill is not released: 0.00; O'Brien's over-invoiced bill 9 is left out: 200.00).
        QTest::newRow("in progress")
            << 0
            << QStringList{"1|zhang|至今|1100.00|400.00|700.00|36.4%|200.00|900.00|部分收款,部分开票",
                           "2|O'Brien|至今|320.00|320.00|0.00|100.0%|150.00|200.00|已收款,部分开票",
                           "3|Li|至今|300.00|0.00|300.00|0.0%|0.00|0.00|未收款,未开票",
                           "4|wang|至今|50.00|0.00|50.00|0.0%|0.00|50.00|未收款,未开票",
                           "5||至今|10.00|0.00|10.00|0.0%|0.00|0.00|未收款,未开票",
                           "合计|||1780.00|720.00|1060.00||350.00|1150.00|"};
        // December: the bill of the 31st at 18:00 counts, those of November and January do not.
        QTest::newRow("in the month")
            << 1
            << QStringList{"1|zhang|2026年12月|1500.00|900.00|600.00|60.0%|700.00|800.00|部分收款,部分开票",
                           "2|zhao|2026年12月|900.00|900.00|0.00|100.0%|900.00|0.00|已收款,已开票",
                           "3|O'Brien|2026年12月|320.00|320.00|0.00|100.0%|150.00|200.00|已收款,部分开票",
                           "4|wang|2026年12月|50.00|0.00|50.00|0.0%|0.00|50.00|未收款,未开票",
                           "5||2026年12月|10.00|0.00|10.00|0.0%|0.00|0.00|未收款,未开票",
                           "合计|||2780.00|2120.00|660.00||1750.00|1050.00|"};
        // The receipts of December by their bill's salesperson: no rate, state or replacement.
        QTest::newRow("receipts in the month")
            << 2
            << QStringList{"1|zhao|2026年12月|900.00", "2|zhang|2026年12月|800.00",
                           "3|O'Brien|2026年12月|200.00", "合计|||1900.00"};
        QTest::newRow("all bills")
            << 3
            << QStringList{"1|zhang|至今|1600.00|900.00|700.00|56.3%|700.00|900.00|部分收款,部分开票",
                           "2|zhao|至今|900.00|900.00|0.00|100.0%|900.00|0.00|已收款,已开票",
                           "3|O'Brien|至今|320.00|320.00|0.00|100.0%|150.00|200.00|已收款,部分开票",
                           "4|Li|至今|300.00|0.00|300.00|0.0%|0.00|0.00|未收款,未开票",
                           "5|wang|至今|50.00|0.00|50.00|0.0%|0.00|50.00|未收款,未开票",
                           "6||至今|10.00|0.00|10.00|0.0%|0.00|0.00|未收款,未开票",
                           "合计|||3180.00|2120.00|1060.00||1750.00|1150.00|"};
    }
    void typesGiveTheirRowsAndTotals() {
        QFETCH(int, type);
        QFETCH(QStringList, expected);
        Setup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        TFmsalesoutstand w(s.dm(), 6025, type);
        QCOMPARE(w.Cbb_Type->currentIndex(), type);
        QCOMPARE(shown(*w.LV_Main), expected);
        QVERIFY(boxes.ids().isEmpty());
        const bool period = type == 1 || type == 2;
        QCOMPARE(w.SBtn_ChartByDate->isVisibleTo(&w), period);
        QCOMPARE(w.CBB_Month->isVisibleTo(&w), period);
        QTreeWidgetItem* totals = w.LV_Main->topLevelItem(w.LV_Main->topLevelItemCount() - 1);
        QCOMPARE(totals->data(0, Qt::UserRole).toInt(), -1);
        QCOMPARE(totals->data(0, SharedImages::ImageRole).toInt(), 143);
        QVERIFY(totals->font(3).bold());
        QCOMPARE(totals->foreground(3).color(), ui::readableRed());
        QCOMPARE(w.LV_Main->topLevelItem(0)->data(0, SharedImages::ImageRole).toInt(), 125);
        w.show();
        QCOMPARE(testkit::drawnGround(*w.LV_Main->viewport(),
                                      w.LV_Main->visualItemRect(w.LV_Main->topLevelItem(1))),
                 QColor(0xE1, 0xF0, 0xFF));
        const QStringList undrawn = testkit::undrawnCellColours(*w.LV_Main);
        QVERIFY2(undrawn.isEmpty(), qPrintable(undrawn.join(u'\n')));
        // Every cell of the totals row shows whole, "合计" beside its icon too, never "…".
        for (int c = 0; c < w.LV_Main->columnCount(); ++c) {
            const QModelIndex cell = w.LV_Main->model()->index(w.LV_Main->topLevelItemCount() - 1, c);
            if (!cell.data().toString().isEmpty())
                QVERIFY2(w.LV_Main->sizeHintForIndex(cell).width() <= w.LV_Main->columnWidth(c),
                         qPrintable(cell.data().toString()));
        }
    }

    void dateRangeAndMonthChoice() {
        Setup s;
        QVERIFY(s.started());
        TFmsalesoutstand w(s.dm(), 6025, 1);
        // Choosing November reloads it: only Li's bill of 11-20.
        w.CBB_Month->setCurrentIndex(10);
        QCOMPARE(w.DTP_begin->date(), QDate(2026, 11, 1));
        QCOMPARE(w.DTP_End->date(), QDate(2026, 11, 30));
        QCOMPARE(shown(*w.LV_Main).first(),
                 QStringLiteral("1|Li|2026年11月|300.00|0.00|300.00|0.0%|0.00|0.00|未收款,未开票"));
        // Free dates: the toggle only switches the controls; the refresh takes the two days.
        w.SBtn_ChartByDate->setChecked(true);
        QVERIFY(w.PNl_date->isVisibleTo(&w) && !w.CBB_Month->isVisibleTo(&w));
        QCOMPARE(names(*w.LV_Main), QStringList{QStringLiteral("Li")});
        w.DTP_begin->setDate(QDate(2026, 12, 31));
        w.DTP_End->setDate(QDate(2026, 12, 31));
        QTest::mouseClick(w.Sbtn_Refresh, Qt::LeftButton);
        QCOMPARE(
            shown(*w.LV_Main),
            (QStringList{"1|zhang|2026-12-31至2026-12-31|500.00|500.00|0.00|100.0%|500.00|0.00|已收款,已开票",
                         "合计|||500.00|500.00|0.00||500.00|0.00|"}));
        QCOMPARE(w.mainTitle(), QStringLiteral("业务员销售回款_某时段内的销售"));
    }

    void stateFollowsTheSumsAtCents_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("collected");
        QTest::addColumn<double>("outstanding");
        QTest::addColumn<double>("invoiced");
        QTest::addColumn<double>("notInvoiced");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("rate");
        QTest::newRow("nothing sold") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << "未收款,已开票,未开票"
                                      << "0.0%";
        QTest::newRow("collected, not invoiced") << 100.0 << 100.0 << 0.0 << 0.0 << 100.0 << "已收款,未开票"
                                                 << "100.0%";
        QTest::newRow("half of each") << 100.0 << 50.0 << 50.0 << 50.0 << 50.0 << "部分收款,部分开票"
                                      << "50.0%";
        // Sums with binary noise compare as the cents they stand for.
        const double noisy = 0.1 + 0.2;
        QTest::newRow("noise") << 0.3 << noisy << 0.3 - noisy << noisy << 0.3 - noisy << "已收款,已开票"
                               << "100.0%";
        QTest::newRow("a third") << 3.0 << 1.0 << 2.0 << 0.0 << 3.0 << "部分收款,未开票"
                                 << "33.3%";
    }
    void stateFollowsTheSumsAtCents() {
        QFETCH(double, total);
        QFETCH(double, collected);
        QFETCH(double, outstanding);
        QFETCH(double, invoiced);
        QFETCH(double, notInvoiced);
        const OutstandingRow row{QString(), 0, total, collected, outstanding, invoiced, notInvoiced};
        QTEST(SalesOutstanding::stateText(row), "state");
        QTEST(SalesOutstanding::rateText(row), "rate");
    }

    void ownBillsAreRestricted_data() {
        QTest::addColumn<int>("moduleCode");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("expected");
        // The group's enabled users, bound one by one: wang (disabled) and zhao (group 7) are not
        // listed, O'Brien is.
        QTest::newRow("supervisor") << 6102 << "zhang" << 5 << "销售主管"
                                    << "销售主管查看本组的销售回款" << QStringList{"zhang", "O'Brien", "Li"};
        QTest::newRow("own bills") << 6102 << "Li" << 5 << ""
                                   << "我的销售回款分析" << QStringList{"Li"};
        QTest::newRow("own bills with a quote") << 6102 << "O'Brien" << 5 << ""
                                                << "我的销售回款分析" << QStringList{"O'Brien"};
        // A group without users matches only the bills without salesperson.
        QTest::newRow("supervisor of an empty group") << 6102 << "admin" << 9 << "销售主管"
                                                      << "销售主管查看本组的销售回款" << QStringList{""};
        QTest::newRow("all bills") << 6025 << "zhang" << 5 << "销售主管"
                                   << "业务员客户销售回款 分析表"
                                   << QStringList{"zhang", "zhao", "O'Brien", "Li", "wang", ""};
    }
    void ownBillsAreRestricted() {
        QFETCH(int, moduleCode);
        QFETCH(QString, user);
        QFETCH(int, group);
        QFETCH(QString, title);
        QFETCH(QStringList, expected);
        Setup s;
        QVERIFY(s.started());
        s.login(2, user, group, title);
        ui::DialogRecorder boxes;
        TFmsalesoutstand w(s.dm(), moduleCode, 3);
        QTEST(w.windowTitle(), "caption");
        QCOMPARE(names(*w.LV_Main), expected);
        // The invoiceable amounts stay within the restriction too.
        w.Cbb_Type->setCurrentIndex(2);
        QVERIFY(boxes.ids().isEmpty());
        for (const QString& name : names(*w.LV_Main)) QVERIFY2(expected.contains(name), qPrintable(name));
    }

    void clickListsTheSalespersonsCustomers() {
        Setup s;
        QVERIFY(s.started());
        TFmsalesoutstand w(s.dm(), 6025, 3);
        QVERIFY(!w.Pnl_bot->isVisibleTo(&w));
        w.LV_Main->setCurrentItem(rowOf(*w.LV_Main, QStringLiteral("zhang")));
        QVERIFY(w.Pnl_bot->isVisibleTo(&w));
        QCOMPARE(w.Lbl_EmSale->text(), QStringLiteral("zhang"));
        QCOMPARE(shown(*w.LV_bot),
                 (QStringList{"1|甲公司|2|1100.00|400.00|700.00|36.4%|200.00|900.00|部分收款,部分开票",
                              "2|乙公司|1|500.00|500.00|0.00|100.0%|500.00|0.00|已收款,已开票",
                              "合计|||1600.00|900.00|700.00||700.00|900.00|"}));
        // The rows as drawn, under the customer list's cell lines: every second one pale yellow.
        w.show();
        const auto drawnRow = [&w](int row) {
            return testkit::drawnGround(*w.LV_bot->viewport(),
                                        w.LV_bot->visualItemRect(w.LV_bot->topLevelItem(row)));
        };
        QCOMPARE(drawnRow(0), QColor(Qt::white));
        QCOMPARE(drawnRow(1), QColor(0xFF, 0xFF, 0xC1));
        const QStringList undrawn = testkit::undrawnCellColours(*w.LV_bot);
        QVERIFY2(undrawn.isEmpty(), qPrintable(undrawn.join(u'\n')));
        QCOMPARE(w.customerTitle(), QStringLiteral("zhang销售回款_相关单位统计表"));

        // O'Brien's customer: the over-invoiced bill stays out of the invoiceable amount.
        w.LV_Main->setCurrentItem(rowOf(*w.LV_Main, QStringLiteral("O'Brien")));
        QCOMPARE(shown(*w.LV_bot).first(),
                 QStringLiteral("1|丙公司|2|320.00|320.00|0.00|100.0%|150.00|200.00|已收款,部分开票"));

        // The totals row lists nothing (not the bills without salesperson).
        w.LV_Main->setCurrentItem(w.LV_Main->topLevelItem(w.LV_Main->topLevelItemCount() - 1));
        QCOMPARE(w.LV_bot->topLevelItemCount(), 0);
        QVERIFY(!w.Pnl_bot->isVisibleTo(&w));

        // Receipts of December per payer; the count and the sum are both totalled.
        w.Cbb_Type->setCurrentIndex(2);
        QVERIFY(!w.Pnl_bot->isVisibleTo(&w));
        w.LV_Main->setCurrentItem(rowOf(*w.LV_Main, QStringLiteral("zhang")));
        QCOMPARE(shown(*w.LV_bot),
                 (QStringList{"1|乙公司|1|500.00", "2|甲公司|1|300.00", "合计||2.00|800.00"}));
    }

    void failedReadLeavesTheListEmpty() {
        Setup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        TFmsalesoutstand w(s.dm(), 6025, 3);
        w.LV_Main->setCurrentItem(rowOf(*w.LV_Main, QStringLiteral("zhang")));
        QVERIFY(w.LV_bot->topLevelItemCount() > 0);
        // A statement the server refuses shows the list's own text.
        s.server->sql(QStringLiteral("ALTER TABLE tlsalgmoney RENAME TO tlsalgmoney_gone"));
        w.Cbb_Type->setCurrentIndex(2);
        QCOMPARE(boxes.ids(), QStringList{QString::fromLatin1(sales::msg::OutstandingReadFailed.id)});
        QCOMPARE(w.LV_Main->topLevelItemCount(), 0);
        QVERIFY(!w.Pnl_bot->isVisibleTo(&w));
        // With the server gone, neither list keeps rows or gets a totals row.
        w.Cbb_Type->setCurrentIndex(3);
        QCOMPARE(w.LV_Main->topLevelItemCount(), 7);
        w.LV_Main->setCurrentItem(rowOf(*w.LV_Main, QStringLiteral("zhang")));
        s.server->stop();
        const qsizetype before = boxes.ids().size();
        w.LV_MainClick(rowOf(*w.LV_Main, QStringLiteral("zhao")));
        QCOMPARE(w.LV_bot->topLevelItemCount(), 0);
        QTest::mouseClick(w.Sbtn_Refresh, Qt::LeftButton);
        QCOMPARE(w.LV_Main->topLevelItemCount(), 0);
        QCOMPARE(boxes.ids().size(), before + 2);
    }

    void printAndExportCarryEveryRow() {
        Setup s;
        QVERIFY(s.started());
        TFmsalesoutstand w(s.dm(), 6025, 0);
        const QString path = m_dir.filePath(QStringLiteral("outstanding.xlsx"));
        QStringList proposed;
        s.dm().dmNormal().sheetExport().chooseFile = [&](QWidget*, const QString& p) {
            proposed << QFileInfo(p).fileName();
            return path;
        };
        ui::DesktopBrowserRecorder desktop;
        QTest::mouseClick(w.SBtn_Export, Qt::LeftButton);
        QCOMPARE(proposed, QStringList{QStringLiteral("业务员销售回款_进行中销售单.xlsx")});
        const sheets::SheetReadResult read = sheets::SheetReader().read(path);
        QVERIFY(read.ok);
        const QStringList rows = shown(*w.LV_Main);
        QCOMPARE(read.table.rows.size(), rows.size() + 1);
        QCOMPARE(read.table.cell(0, 4), QStringLiteral("已回款额"));
        // The amounts are numbers in the list's decimals and the rate a number in a percent format, so
        // a spreadsheet sums and averages them: read from the file itself and shown in their cells'
        // formats, they read as the list shows them.
        const QMap<QString, testkit::RawCell> cells = testkit::rawCells(path);
        QCOMPARE(cells.value(QStringLiteral("D2")).format, QStringLiteral("0.00"));
        QCOMPARE(cells.value(QStringLiteral("G1")).value, QStringLiteral("回款率"));
        int rates = 0;
        for (int r = 0; r < rows.size(); ++r) {
            QStringList back;
            for (int c = 0; c < w.LV_Main->columnCount(); ++c) {
                const testkit::RawCell cell = cells.value(testkit::cellRef(r + 1, c));
                QString text = cell.value;
                if (cell.type == u"n" && cell.format.endsWith(u'%')) {
                    text = numbers::formatFixed(cell.value.toDouble() * 100, cell.format.chopped(1)) + u'%';
                    ++rates;
                } else if (cell.type == u"n" && cell.format.startsWith(u'0')) {
                    text = numbers::formatFixed(cell.value.toDouble(), cell.format);
                }
                back << text;
            }
            QCOMPARE(back.join(u'|'), rows[r]);
            if (!w.LV_Main->topLevelItem(r)->text(6).isEmpty())
                QCOMPARE(cells.value(testkit::cellRef(r + 1, 6)).format, QStringLiteral("0.0%"));
        }
        QVERIFY(rates > 0);

        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString pdf = m_dir.filePath(QStringLiteral("outstanding.pdf"));
        QString title;
        QSizeF paper;
        GridPrint::setPageSetupRunner([](QPageSetupDialog&) { return int(QDialog::Rejected); });
        ReportPreview::setRunner([&](QPrintPreviewDialog& dialog) {
            title = dialog.windowTitle();
            paper = dialog.printer()->pageLayout().fullRect(QPageLayout::Millimeter).size();
            auto* preview = dialog.findChild<QPrintPreviewWidget*>();
            preview->updatePreview();
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(pdf);
            preview->print();
        });
        w.LV_MainClick(rowOf(*w.LV_Main, QStringLiteral("zhang")));
        QTest::mouseClick(w.Sbtn_PrintBot, Qt::LeftButton);
        ReportPreview::setRunner({});
        GridPrint::setPageSetupRunner({});
        QCOMPARE(title, QStringLiteral("打印"));
        QCOMPARE(qRound(paper.width()), 210);
        QCOMPARE(qRound(paper.height()), 297);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString& part : {QStringLiteral("zhang销售回款_相关单位统计表"), QStringLiteral("甲公司"),
                                    QStringLiteral("部分收款"), QStringLiteral("1100.00"),
                                    QStringLiteral("合计"), QStringLiteral("900.00")})
            QVERIFY2(printed.contains(part), qPrintable(part + u'\n' + printed));
    }

    void openedThroughTheOpener() {
        Setup s;
        QVERIFY(s.started());
        s.login(3, QStringLiteral("Li"), 5);
        QString caption;
        int type = -1;
        QStringList listed;
        s.dm().dispatcher().runModal = [&](QDialog& d) {
            auto& w = dynamic_cast<TFmsalesoutstand&>(d);
            caption = w.windowTitle();
            type = w.Cbb_Type->currentIndex();
            listed = names(*w.LV_Main);
        };
        s.dm().ShowSalesOutstanding(6102, 1);
        QCOMPARE(caption, QStringLiteral("我的销售回款分析"));
        QCOMPARE(type, 1);
        // Li sold nothing in December.
        QCOMPARE(listed, QStringList());
    }
};

}  // namespace outstandingtest

ORDIX_TEST(outstandingtest::TestSalesOutstanding)
#include "test_tfmsalesoutstand.moc"
