// The contract settlement overview and the sales-contract product analysis against a real server,
// offscreen, with a frozen clock (2026-12-14), both opened through their openers.
//
// Fixture: sales contracts 81 (10000, entered 12-03, ending 12-31; settled 3000 and 2000, 1000 not
// yet), 82 (500, entered 12-10, ending 2027-01-01, settled 600), 83 (700, entered in November, in
// category 0002), purchase contract 91; in progress with days left 84 "50%公司" (ends today), 85
// "5000号公司" (in 3 days), 87 (in 9 days) besides 81 (in 17 days), all entered in June; product lines of 81
// and the sale bills pointing to 81 and 84.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "clientfixture.h"
#include "contractanalysismessages.h"
#include "contracts.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "jetdate.h"
#include "media/sharedimages.h"
#include "registry/moduledispatcher.h"
#include "reports/gridprint.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmconprosalesat.h"
#include "tfmconstat.h"

// Named, not anonymous: the test files of this folder share translation units.
namespace conanalysistest {

QString day(int year, int month, int d) {
    return QString::number(jetdate::fromDateTime(QDateTime(QDate(year, month, d), QTime(0, 0))), 'f', 4);
}

QStringList fixture() {
    return {
        QStringLiteral(
            "INSERT INTO tjConBaseInfo (iID, sSortNo, sSortName, sNo, sName, sConCompany, sServiceCompany, "
            "shabitus, sReserve1, fMoney, dDate, dBeginDate, dEndDate) VALUES "
            "(81, '0001', '工程合同', 'HX-081', '工程一期', '甲公司', '本公司', '进行中', '张三', 10000, %1, "
            "%1, %2), "
            "(82, '0001', '工程合同', 'HX-082', '工程二期', '乙公司', '本公司', '已完成', '李四', 500, %3, "
            "%3, %4), "
            "(83, '0002', '服务合同', 'HX-083', '维保', '丙公司', '本公司', '已完成', '张三', 700, %5, %5, "
            "%5), "
            "(84, '0001', '工程合同', 'HX-084', '五折', '50%公司', '本公司', '进行中', '王五', 10, %9, %9, "
            "%6), "
            "(85, '0001', '工程合同', 'HX-085', '号公', '5000号公司', '本公司', '进行中', '王五', 10, %9, "
            "%9, %7), "
            "(86, '0001', '工程合同', 'HX-086', '旧', '50%旧客', '本公司', '已完成', '王五', 10, %9, %9, "
            "%7), "
            "(87, '0001', '工程合同', 'HX-087', '新', '丁公司', '本公司', '进行中', '王五', 10, %9, %9, %8)")
            .arg(day(2026, 12, 3), day(2026, 12, 31), day(2026, 12, 10), day(2027, 1, 1), day(2026, 11, 20),
                 day(2026, 12, 14), day(2026, 12, 17), day(2026, 12, 23), day(2026, 6, 1)),
        QStringLiteral(
            "INSERT INTO tjBuyConBaseInfo (iID, sSortNo, sNo, sName, sConCompany, sServiceCompany, "
            "shabitus, fMoney, dDate) VALUES (91, '0001', 'HC-091', '原料', '本公司', '广源供应', "
            "'进行中', 3000, %1)")
            .arg(day(2026, 12, 5)),
        QStringLiteral("INSERT INTO tjConPayCheck (iID, fGetMoney, sHabitus, iFK7001) VALUES "
                       "(1, 3000, '已结算', 81), (2, 2000, '已结算', 81), (3, 1000, '未结算', 81), "
                       "(4, 600, '已结算', 82)"),
        QStringLiteral("INSERT INTO tjBuyConPayCheck (iID, fPayMoney, sHabitus, iFK7015) VALUES "
                       "(1, 1200, '已结算', 91)"),
        QStringLiteral("INSERT INTO tjConProLit (iID, sNo, sName, specif, sUnit, iNumber, iFK7001) VALUES "
                       "(1, 'P1', '螺栓', 'M8', '个', 100, 81), (2, 'P2', '垫片', 'D8', '片', 0, 81), "
                       "(3, 'P1', '螺栓', 'M8', '个', 40, 81)"),
        QStringLiteral("INSERT INTO tlsalebill (iID, sNo, iFk7001) VALUES (901, 'XS-901', 81), "
                       "(902, 'XS-902', 81), (903, 'XS-903', 84)"),
        QStringLiteral("INSERT INTO tlsaleprolit (iID, iFk6025, sNo, iNumber) VALUES (1, 901, 'P1', 30), "
                       "(2, 902, 'P1', 20), (3, 903, 'P1', 5), (4, 901, 'P2', 2)"),
    };
}

struct Setup {
    explicit Setup(QStringList extraSql = {}) {
        testkit::TestServer::Options o;
        o.fixtureSql = fixture() + extraSql;
        server = std::make_unique<testkit::TestServer>(o);
        if (!server->start()) return;
        client = std::make_unique<testkit::ClientFixture>(*server);
        TDM& d = client->dm();
        d.setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); });
        d.CurrentUserId = 1;
        d.CurrentUserName = QStringLiteral("admin");
        contracts::registerWindows(d.windows());
    }
    bool started() const { return client != nullptr; }
    TDM& dm() { return client->dm(); }

    // Opens the settlement overview through its opener and runs check on it while it is shown.
    void settlement(const QString& category, int module, const std::function<void(TFmConStat&)>& check) {
        bool ran = false;
        dm().dispatcher().runModal = [&](QDialog& d) {
            auto* w = qobject_cast<TFmConStat*>(&d);
            QVERIFY(w);
            ran = true;
            check(*w);
        };
        dm().ShowContractSettlement(category, module);
        dm().dispatcher().runModal = {};
        QVERIFY(ran);
    }

    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
};

// Every row's cells from the given columns, joined by "|".
QStringList rows(const QTreeWidget& list, const QList<int>& columns) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c : columns) cells << list.topLevelItem(i)->text(c);
        out << cells.join(u'|');
    }
    return out;
}

int mark(const QTreeWidgetItem& item, int column) {
    const QVariant v = item.data(column, SharedImages::ImageRole);
    return v.isValid() ? v.toInt() : -1;
}

QString countText(const TFmConStat& w) {
    return w.SB_Main->findChild<QLabel*>(QStringLiteral("SB_Main_Count"))->text();
}

using S = TFmConStat;
const QList<int> SettlementCells{S::ColNumber,  S::ColPartner, S::ColPayBy, S::ColAmount,
                                 S::ColSettled, S::ColOpen,    S::ColEnd};

using P = TFmconprosalesat;

class TestContractAnalysis : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void settlementOfAMonth() {
        Setup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        s.settlement(QString(), 7001, [&](TFmConStat& w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("合同结算一览表"));
            QCOMPARE(w.LV_Main->headerItem()->text(S::ColSettled), QStringLiteral("已收金额"));
            // Only the settled rows count; the overpaid contract has a negative rest.
            QCOMPARE(rows(*w.LV_Main, SettlementCells),
                     (QStringList{"HX-081|甲公司||10000|5000.00|5000.00|2026-12-31",
                                  "HX-082|乙公司||500|600.00|-100.00|2027-01-01",
                                  "|合计:2||10500.00|5600.00|4900.00|"}));
            QCOMPARE(countText(w), QStringLiteral("共[2]条记录"));
            const QTreeWidgetItem& open = *w.LV_Main->topLevelItem(0);
            QCOMPARE(open.data(S::ColStatus, Qt::UserRole).toLongLong(), 81);
            QCOMPARE(open.text(S::ColStatus), QStringLiteral("进行中"));
            QCOMPARE(mark(open, S::ColOpen), S::OpenMark);
            QCOMPARE(mark(open, S::ColNumber), -1);
            const QTreeWidgetItem& paid = *w.LV_Main->topLevelItem(1);
            QCOMPARE(mark(paid, S::ColNumber), S::SettledMark);
            QCOMPARE(mark(paid, S::ColOpen), -1);
            QCOMPARE(w.LV_Main->topLevelItem(2)->data(S::ColStatus, Qt::UserRole).toInt(), -1);
            QVERIFY(SharedImages::known(S::OpenMark));

            // By end date: the month's last day is in, the next month's first is not.
            w.Cbb_Day->setCurrentText(QStringLiteral("截止日期"));
            QTest::mouseClick(w.Sbtn_Refresh, Qt::LeftButton);
            const QStringList byEnd = rows(*w.LV_Main, {S::ColNumber});
            QVERIFY2(byEnd.contains(QStringLiteral("HX-081")) && !byEnd.contains(QStringLiteral("HX-082")),
                     qPrintable(byEnd.join(u',')));

            // Back two months: nothing, and a totals row of zeros.
            w.Cbb_Day->setCurrentText(QStringLiteral("录入日期"));
            QTest::mouseClick(w.SBtn_MonthPre, Qt::LeftButton);
            QTest::mouseClick(w.SBtn_MonthPre, Qt::LeftButton);
            QCOMPARE(w.SEdt_Month->value(), 10);
            QCOMPARE(countText(w), QStringLiteral("共[0]条记录"));
            QCOMPARE(rows(*w.LV_Main, SettlementCells), QStringList{"|合计:0||0.00|0.00|0.00|"});

            // Any two days across November and December: all three, by entry date.
            w.SBtn_ChartByDate->setChecked(true);
            QVERIFY(w.PNl_date->isVisibleTo(&w) && !w.SEdt_Year->isVisibleTo(&w));
            w.DTP_begin->setDate(QDate(2026, 11, 1));
            w.DTP_End->setDate(QDate(2026, 12, 31));
            QTest::mouseClick(w.Sbtn_Refresh, Qt::LeftButton);
            QCOMPARE(rows(*w.LV_Main, {S::ColNumber}), (QStringList{"HX-083", "HX-081", "HX-082", ""}));
        });
        QVERIFY(boxes.ids().isEmpty());
    }

    void settlementMonthStepsCrossTheYear() {
        Setup s;
        QVERIFY(s.started());
        s.settlement(QString(), 7001, [&](TFmConStat& w) {
            QTest::mouseClick(w.SBtn_MonthNext, Qt::LeftButton);
            QCOMPARE(w.SEdt_Year->value(), 2027);
            QCOMPARE(w.SEdt_Month->value(), 1);
            QCOMPARE(w.DTP_End->date(), QDate(2027, 1, 31));
            w.SEdt_Month->setValue(1);
            QTest::mouseClick(w.SBtn_MonthPre, Qt::LeftButton);
            QCOMPARE(w.SEdt_Year->value(), 2026);
            QCOMPARE(w.SEdt_Month->value(), 12);
        });
    }

    void settlementByCategoryAndKind_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("module");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("granted category") << "0001" << 7001 << QStringList{"HX-081", "HX-082", ""};
        QTest::newRow("other category") << "0002" << 7001 << QStringList{""};
        // The marker of a group without categories, and text that would break a spliced term.
        QTest::newRow("no category") << "-1" << 7001 << QStringList{""};
        QTest::newRow("quote and wildcard") << "0%' OR '1'='1" << 7001 << QStringList{""};
        QTest::newRow("purchase") << "" << 7015 << QStringList{"HC-091", ""};
    }
    void settlementByCategoryAndKind() {
        QFETCH(QString, category);
        QFETCH(int, module);
        QFETCH(QStringList, listed);
        Setup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        s.settlement(category, module, [&](TFmConStat& w) {
            QCOMPARE(rows(*w.LV_Main, {S::ColNumber}), listed);
            if (module == 7015) {
                QCOMPARE(w.title(), QStringLiteral("采购合同结算一览"));
                QCOMPARE(w.LV_Main->headerItem()->text(S::ColPartner), QStringLiteral("乙方(供方)"));
                QCOMPARE(rows(*w.LV_Main, {S::ColPartner, S::ColSettled, S::ColOpen}).first(),
                         QStringLiteral("广源供应|1200.00|1800.00"));
            }
        });
        QVERIFY(boxes.ids().isEmpty());
    }

    void settlementPrintHoldsTitleAndDate() {
        Setup s;
        QVERIFY(s.started());
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString pdf = m_dir.filePath(QStringLiteral("settlement.pdf"));
        s.settlement(QString(), 7001, [&](TFmConStat& w) {
            QCOMPARE(w.titleToday(), QStringLiteral("销售合同结算一览20261214"));
            QVERIFY(GridPrint::savePdf(GridPrint::fromView(*w.LV_Main), w.printOptions(), pdf));
        });
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString& part : {QStringLiteral("销售合同结算一览20261214"), QStringLiteral("HX-081"),
                                    QStringLiteral("合计:2"), QStringLiteral("4900.00")})
            QVERIFY2(printed.contains(part), qPrintable(part + u'\n' + printed));
    }

    void unreadableFiguresShowTheirMessages() {
        Setup s({QStringLiteral("ALTER TABLE tjConPayCheck RENAME TO tjConPayCheckGone"),
                 QStringLiteral("ALTER TABLE tlsaleprolit RENAME TO tlsaleprolitGone")});
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        // Each contract's settled sum fails: its message, and 0 settled.
        s.settlement(QString(), 7001, [&](TFmConStat& w) {
            QCOMPARE(rows(*w.LV_Main, {S::ColSettled, S::ColOpen}),
                     (QStringList{"0.00|10000.00", "0.00|500.00", "0.00|10500.00"}));
        });
        const QString settled = QString::fromLatin1(contracts::msg::ContractSettledSumFailed.id);
        QCOMPARE(boxes.ids(), (QStringList{settled, settled}));
        QCOMPARE(boxes.lastText(), QStringLiteral("读取数据错误！"));

        // The first sold quantity fails: the lines keep "0" and no totals row is added.
        boxes.clear();
        TFmconprosalesat w(s.dm());
        QVERIFY(!w.LoadProductLines(*w.LV_Main, 81));
        QCOMPARE(boxes.ids(), QStringList{QString::fromLatin1(contracts::msg::ContractSoldReadFailed.id)});
        QCOMPARE(rows(*w.LV_Main, {P::LcContracted, P::LcSold, P::LcRest, P::LcRate}),
                 (QStringList{"100.0|0|0|0", "0.0|0|0|0", "40.0|0|0|0"}));
    }

    void contractsInProgressWithDaysLeft() {
        Setup s;
        QVERIFY(s.started());
        TFmconprosalesat w(s.dm());
        QCOMPARE(w.LV_Left->topLevelItemCount(), 0);
        QTest::mouseClick(w.Sbtn_Refresh, Qt::LeftButton);
        const QList<int> cells{P::CcRow, P::CcNumber, P::CcCustomer, P::CcEnd, P::CcDaysLeft};
        QCOMPARE(rows(*w.LV_Left, cells),
                 (QStringList{"1|HX-087|丁公司|2026-12-23|9", "2|HX-085|5000号公司|2026-12-17|3",
                              "3|HX-084|50%公司|2026-12-14|0", "4|HX-081|甲公司|2026-12-31|17"}));
        QCOMPARE(mark(*w.LV_Left->topLevelItem(0), P::CcDaysLeft), -1);
        QCOMPARE(mark(*w.LV_Left->topLevelItem(1), P::CcDaysLeft), P::DueSoonMark);
        QCOMPARE(mark(*w.LV_Left->topLevelItem(2), P::CcDaysLeft), P::OverdueMark);
        QCOMPARE(w.LV_Left->topLevelItem(3)->data(0, Qt::UserRole).toLongLong(), 81);

        // The days left sort as numbers, the direction flipping with each click.
        const int daysSection = P::CcDaysLeft;
        w.LV_Left->header()->sectionClicked(daysSection);
        QCOMPARE(rows(*w.LV_Left, {P::CcDaysLeft}), (QStringList{"0", "3", "9", "17"}));
        QCOMPARE(w.LV_Left->headerItem()->data(daysSection, SharedImages::ImageRole).toInt(), 0);
        w.LV_Left->header()->sectionClicked(daysSection);
        QCOMPARE(rows(*w.LV_Left, {P::CcDaysLeft}), (QStringList{"17", "9", "3", "0"}));
    }

    void searchIsLiteral_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("part of a customer") << " 号公 " << QStringList{"HX-085"};
        QTest::newRow("part of a number") << "X-08" << QStringList{"HX-087", "HX-085", "HX-084", "HX-081"};
        // A finished contract matching the text stays out; "%" is a character, not a wildcard.
        QTest::newRow("percent") << "50%" << QStringList{"HX-084"};
        QTest::newRow("underscore") << "5_" << QStringList{};
        QTest::newRow("quote") << "甲'" << QStringList{};
    }
    void searchIsLiteral() {
        QFETCH(QString, text);
        QFETCH(QStringList, listed);
        Setup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        TFmconprosalesat w(s.dm());
        w.Edt_sEarch->setText(text);
        QTest::keyClick(w.Edt_sEarch, Qt::Key_Return);
        QCOMPARE(rows(*w.LV_Left, {P::CcNumber}), listed);
        QVERIFY(boxes.ids().isEmpty());
        // Blank text searches nothing: the list stays.
        w.Edt_sEarch->setText(QStringLiteral("  "));
        QTest::mouseClick(w.SBtn_Search, Qt::LeftButton);
        QCOMPARE(rows(*w.LV_Left, {P::CcNumber}), listed);
    }

    void productLinesOfTheChosenContract() {
        Setup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        TFmconprosalesat w(s.dm());
        QTest::mouseClick(w.Sbtn_Refresh, Qt::LeftButton);
        QTreeWidgetItem* contract = w.LV_Left->topLevelItem(3);
        w.LV_Left->setCurrentItem(contract);
        Q_EMIT w.LV_Left->itemClicked(contract, P::CcNumber);
        // Each line of P1 shows every bill line of P1 on the contract's bills (not those of 84);
        // a line contracted 0 keeps rate "0".
        QCOMPARE(rows(*w.LV_Main,
                      {P::LcRow, P::LcNumber, P::LcName, P::LcContracted, P::LcSold, P::LcRest, P::LcRate}),
                 (QStringList{"1|P1|螺栓|100.0|50.0|50.0|50.0", "2|P2|垫片|0.0|2.0|-2.0|0",
                              "3|P1|螺栓|40.0|50.0|-10.0|125.0", "合计|||140.0|102.0|38.0|72.9"}));
        QCOMPARE(w.LV_Main->topLevelItem(0)->data(0, Qt::UserRole).toLongLong(), 81);
        QCOMPARE(w.LV_Main->topLevelItem(3)->data(0, Qt::UserRole).toInt(), -1);
        QVERIFY(boxes.ids().isEmpty());
        const GridPrint::Options o = w.printOptions();
        QCOMPARE(o.header.centre, QStringLiteral("甲公司 合同:HX-081 产品销售分析表"));
        QCOMPARE(o.footer.centre, QStringLiteral(" 制表:admin  日期：2026-12-14 第[_Rm_Page]页"));

        // A contract without lines: just the totals row of zeros. No selection empties the list.
        QVERIFY(w.LoadProductLines(*w.LV_Main, 84));
        QCOMPARE(rows(*w.LV_Main, {P::LcRow, P::LcContracted, P::LcSold, P::LcRate}),
                 QStringList{"合计|0.0|0.0|0"});
        w.LV_Left->clearSelection();
        w.LV_LeftClick();
        QCOMPARE(w.LV_Main->topLevelItemCount(), 0);
    }

    void productAnalysisIsOneWindowAtATime() {
        Setup s;
        QVERIFY(s.started());
        auto windows = [] {
            QList<TFmconprosalesat*> found;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<TFmconprosalesat*>(w); p && p->isVisible()) found << p;
            return found;
        };
        s.dm().ShowContractProductSales();
        const QList<TFmconprosalesat*> first = windows();
        QCOMPARE(first.size(), 1);
        QPointer<TFmconprosalesat> window = first.first();
        QCOMPARE(window->windowTitle(), QStringLiteral("销售合同产品销售分析工具"));
        QVERIFY(!window->isModal());
        s.dm().ShowContractProductSales();
        QCOMPARE(windows(), first);
        QTest::mouseClick(window->Sbtn_Close, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        s.dm().ShowContractProductSales();
        QCOMPARE(windows().size(), 1);
        windows().first()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace conanalysistest

ORDIX_TEST(conanalysistest::TestContractAnalysis)
#include "test_contractanalysis.moc"
