// The statistics report offscreen on a real server: sale bills with their totals and analysis,
// opportunities with their change column, periods and groupings, a service order stamped during
// the last day, the year arrows, printing, and every module of the delivered statistics tree.
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "clientfixture.h"
#include "dialogs.h"
#include "listlibraryfacts.h"
#include "media/sharedimages.h"
#include "registry/windowregistry.h"
#include "reports/reportpreview.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmutlmaktrept.h"

namespace {

const QDate ReportToday(2026, 12, 14);

// A moment as the database keeps it: a day number with the time as the fraction.
QString day(QDate date, QTime time = QTime(0, 0)) {
    return QString::number(QDate(1899, 12, 30).daysTo(date) + time.msecsSinceStartOfDay() / 86400000.0, 'f',
                           6);
}

QStringList reportFixture() {
    const QString bill = QStringLiteral(
        "INSERT INTO tlsalebill (iID, dDate, fProMoney, fRealTotalMoney, fprocount, fgetmoney, fungetmoney, "
        "fwritinvo) VALUES (%1, %2, %3, %4, %5, %6, %7, %8)");
    const QString chance =
        QStringLiteral("INSERT INTO tlsalechance (iID, dDate, fchancemoney) VALUES (%1, %2, %3)");
    const QString order = QStringLiteral("INSERT INTO tlserforcust (iID, dDate) VALUES (%1, %2)");
    return {
        bill.arg(1).arg(day({2026, 12, 3})).arg(1000).arg(900).arg(10).arg(900).arg(0).arg(900),
        bill.arg(2).arg(day({2026, 12, 3}, {11, 0})).arg(500).arg(500).arg(5).arg(200).arg(300).arg(0),
        bill.arg(3).arg(day({2026, 12, 10}, {15, 30})).arg(2000).arg(1800).arg(20).arg(1800).arg(0).arg(1800),
        // Outside December.
        bill.arg(4).arg(day({2026, 11, 30}, {23, 0})).arg(7).arg(7).arg(1).arg(7).arg(0).arg(7),
        bill.arg(5).arg(day({2027, 1, 1})).arg(7).arg(7).arg(1).arg(7).arg(0).arg(7),
        chance.arg(1).arg(day({2026, 12, 1})).arg(100),
        chance.arg(2).arg(day({2026, 12, 2})).arg(150),
        chance.arg(3).arg(day({2026, 12, 5})).arg(120),
        chance.arg(4).arg(day({2026, 12, 5}, {16, 0})).arg(0),
        order.arg(1).arg(day({2026, 12, 30}, {10, 0})),
        order.arg(2).arg(day({2026, 12, 31}, {9, 0})),
        order.arg(3).arg(day({2026, 12, 31}, {15, 0})),
    };
}

QStringList rowTexts(const QTreeWidgetItem& item) {
    QStringList cells;
    for (int c = 0; c < item.columnCount(); ++c) cells << item.text(c);
    return cells;
}

QList<QStringList> rows(const QTreeWidget& list) {
    QList<QStringList> out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) out << rowTexts(*list.topLevelItem(i));
    return out;
}

int cellImage(const QTreeWidgetItem& item, int column) {
    const QVariant v = item.data(column, SharedImages::ImageRole);
    return v.isValid() ? v.toInt() : -1;
}

}  // namespace

class TestTFmUtlmaktrept : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;

    std::unique_ptr<TFmUtlmaktrept> open(int code) {
        ModuleContext c;
        c.moduleCode = code;
        c.baseCode = 6088;
        c.title = code == 6088 ? QStringLiteral("销售一览") : QStringLiteral("统计报表分析");
        auto w = std::make_unique<TFmUtlmaktrept>(client->dm(), c);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->resize(1000, 600);
        w->show();
        return w;
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = reportFixture();
        server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(server->start(), qPrintable(server->error()));
        client = std::make_unique<testkit::ClientFixture>(*server);
        client->dm().setClock([] { return QDateTime(ReportToday, QTime(10, 0)); });
        listtest::registerLibraryFacts(client->dm().windows());
        // The administrator's session, as after his login.
        client->dm().CurrentUserName = QStringLiteral("admin");
        client->dm().CurrentUser.userName = QStringLiteral("admin");
    }
    void cleanup() {
        client.reset();
        server.reset();
    }

    void salesOverviewTotalsAndAnalysis() {
        ui::DialogRecorder boxes;
        auto w = open(6088);
        QCOMPARE(w->objectName(), QStringLiteral("My_tlmaktrept6088"));
        QCOMPARE(w->windowTitle(), QStringLiteral("销售一览"));
        QCOMPARE(w->TV_Left->topLevelItemCount(), 1);
        QCOMPARE(w->TV_Left->topLevelItem(0)->text(0), QStringLiteral("销售一览表"));
        QCOMPARE(w->SelectedTable, QStringLiteral("tlsalebill"));
        QCOMPARE(w->Lbl_DateInfo->text(), QStringLiteral("从2026-12-01至2026-12-31"));
        QCOMPARE(w->Lbl_StatSel->text(), QStringLiteral("销售一览表2026年第一季度"));
        QVERIFY(boxes.entries().isEmpty());
        const QList<QStringList> expected{
            {"2026-12-03日", "2", " 1500.00", " 100.00", " 1400.00", "15", " 1100.00", "79", " 900.00"},
            {"2026-12-10日", "1", " 2000.00", " 200.00", " 1800.00", "20", " 1800.00", "100", " 1800.00"},
            {"合计", "3", "3500.00", "300.00", "3200.00", "35", "2900.00", "", "2700.00"},
            {"", "分析", "产品均价:100.00", "优惠率:8.6%", "产品均价:91.43", "", "", "平均率:89.5", ""},
        };
        QCOMPARE(rows(*w->LV_Main), expected);
        const QTreeWidgetItem* first = w->LV_Main->topLevelItem(0);
        QCOMPARE(cellImage(*first, 0), 51);
        QCOMPARE(cellImage(*first, 7), 42);
        QCOMPARE(cellImage(*w->LV_Main->topLevelItem(1), 7), -1);
        QCOMPARE(cellImage(*w->LV_Main->topLevelItem(2), 0), 20);
        QCOMPARE(w->LV_Main->topLevelItem(2)->data(0, Qt::UserRole).toInt(), TFmUtlmaktrept::TotalsRow);
        QVERIFY(w->LV_Main->topLevelItem(2)->font(1).bold());
        QCOMPARE(cellImage(*w->LV_Main->topLevelItem(3), 1), 60);
        QCOMPARE(w->LV_Main->topLevelItem(3)->data(0, Qt::UserRole).toInt(), TFmUtlmaktrept::AnalysisRow);
    }

    void emptyPeriodGivesZeroTotalsAndOnlyTheAnalysisWord() {
        ui::DialogRecorder boxes;
        auto w = open(6088);
        w->SpEdt_AvYear->setValue(2020);
        w->mnuAllYearClick(1001);
        QCOMPARE(w->Lbl_DateInfo->text(), QStringLiteral("从2020-01-01至2020-01-31"));
        const QList<QStringList> expected{
            {"合计", "0", "0.00", "0.00", "0.00", "0", "0.00", "平均率:0.0", "0.00"},
            {"", "分析", "", "", "", "", "", "", ""},
        };
        QCOMPARE(rows(*w->LV_Main), expected);
        QVERIFY(boxes.entries().isEmpty());
    }

    void opportunitiesChangeAgainstThePreviousRow() {
        auto w = open(6088);
        QVERIFY(
            w->LoadSalesByPeriod(*w->LV_Main, 6017, TFmUtlmaktrept::ByDay, {2026, 12, 1}, {2026, 12, 31}));
        w->AddSalesTotals(*w->LV_Main, 6017);  // sale bills only: nothing added
        const QList<QStringList> expected{
            {"2026-12-01日", "1", " 100.00元", "0%"},
            {"2026-12-02日", "1", " 150.00元", "50%"},
            {"2026-12-05日", "2", " 120.00元", "-20%"},
        };
        QCOMPARE(rows(*w->LV_Main), expected);
        QCOMPARE(cellImage(*w->LV_Main->topLevelItem(0), 3), -1);
        QCOMPARE(cellImage(*w->LV_Main->topLevelItem(1), 3), 74);
        QCOMPARE(cellImage(*w->LV_Main->topLevelItem(2), 3), 73);
        QCOMPARE(w->LV_Main->headerItem()->text(3), QStringLiteral("相比前次变化"));
    }

    void periodChoicesSetDatesAndGrouping_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("begin");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QString>("range");
        QTest::newRow("今年") << "SpeedButton8" << 2026 << QDate(2026, 1, 1) << QDate(2026, 12, 31)
                              << int(TFmUtlmaktrept::ByMonth) << "第一季度";
        QTest::newRow("今日") << "SpeedButton1" << 2026 << ReportToday << ReportToday
                              << int(TFmUtlmaktrept::ByDay) << "第一季度";
        QTest::newRow("本周") << "SpeedButton3" << 2026 << QDate(2026, 12, 14) << QDate(2026, 12, 20)
                              << int(TFmUtlmaktrept::ByDay) << "第一季度";
        QTest::newRow("a month") << "1002" << 2026 << QDate(2026, 2, 1) << QDate(2026, 2, 28)
                                 << int(TFmUtlmaktrept::ByDay) << "二月";
        QTest::newRow("February 2100") << "1002" << 2100 << QDate(2100, 2, 1) << QDate(2100, 2, 28)
                                       << int(TFmUtlmaktrept::ByDay) << "二月";
        QTest::newRow("February 2024") << "1002" << 2024 << QDate(2024, 2, 1) << QDate(2024, 2, 29)
                                       << int(TFmUtlmaktrept::ByDay) << "二月";
        QTest::newRow("a quarter") << "1300" << 2026 << QDate(2026, 7, 1) << QDate(2026, 9, 30)
                                   << int(TFmUtlmaktrept::ByMonth) << "第三季度";
        QTest::newRow("first half") << "2100" << 2026 << QDate(2026, 1, 1) << QDate(2026, 6, 30)
                                    << int(TFmUtlmaktrept::ByMonth) << "上半年";
        QTest::newRow("whole year") << "2000" << 2025 << QDate(2025, 1, 1) << QDate(2025, 12, 31)
                                    << int(TFmUtlmaktrept::ByMonth) << "全年";
    }
    void periodChoicesSetDatesAndGrouping() {
        QFETCH(QString, choice);
        QFETCH(int, year);
        QFETCH(QDate, begin);
        QFETCH(QDate, end);
        QFETCH(int, grouping);
        QFETCH(QString, range);
        ui::DialogRecorder boxes;
        auto w = open(6088);
        bool isTag = false;
        const int tag = choice.toInt(&isTag);
        if (isTag) {
            w->SpEdt_AvYear->setValue(year);
            w->pmYear->findChild<QAction*>(QStringLiteral("mnuRange") + choice)->trigger();
            QCOMPARE(tag,
                     w->pmYear->findChild<QAction*>(QStringLiteral("mnuRange") + choice)->data().toInt());
        } else {
            w->findChild<QToolButton*>(choice)->click();
        }
        QCOMPARE(w->DTP_begin->date(), begin);
        QCOMPARE(w->DTP_End->date(), end);
        QCOMPARE(w->Cbb_ChartSatType->currentIndex(), grouping);
        QCOMPARE(w->btnRange->text(), range);
        QCOMPARE(w->Lbl_Year->text(), QString::number(year) + QStringLiteral("年"));
        QVERIFY(boxes.entries().isEmpty());
        if (choice == QStringLiteral("SpeedButton8")) {
            QStringList months;
            for (const QStringList& row : rows(*w->LV_Main)) months << row.first();
            QCOMPARE(months, (QStringList{QStringLiteral("11月"), QStringLiteral("12月"),
                                          QStringLiteral("合计"), QString()}));
            QCOMPARE(w->LV_Main->topLevelItem(1)->text(1), QStringLiteral("3"));
            QCOMPARE(w->LV_Main->headerItem()->text(0), QStringLiteral("月份"));
        }
    }

    void serviceOrderLateOnTheLastDayIsCountedOnce() {
        ui::DialogRecorder boxes;
        auto w = open(6088);
        w->SelectedTable = QStringLiteral("tlserforcust");
        QVERIFY(
            w->LoadModuleByPeriod(*w->LV_Main, 6012, TFmUtlmaktrept::ByDay, {2026, 12, 1}, {2026, 12, 31}));
        const QList<QStringList> expected{{"2026-12-30日", "1"}, {"2026-12-31日", "2"}};
        QCOMPARE(rows(*w->LV_Main), expected);
        QVERIFY(
            w->LoadModuleByPeriod(*w->LV_Main, 6012, TFmUtlmaktrept::ByYear, {2026, 1, 1}, {2026, 12, 31}));
        QCOMPARE(rows(*w->LV_Main), (QList<QStringList>{{"2026年", "3"}}));
        QVERIFY(boxes.entries().isEmpty());
    }

    void failedStatementKeepsTheRows() {
        auto w = open(6088);
        const QList<QStringList> before = rows(*w->LV_Main);
        QVERIFY(!before.isEmpty());
        ui::DialogRecorder boxes;
        // A table without dDate, and a name that is no table name at all.
        for (const QString& table : {QStringLiteral("tllSysUserGroup"), QStringLiteral("tlsalebill; DROP")}) {
            w->SelectedTable = table;
            QVERIFY(!w->LoadModuleByPeriod(*w->LV_Main, 6012, TFmUtlmaktrept::ByDay, {2026, 12, 1},
                                           {2026, 12, 31}));
        }
        QCOMPARE(boxes.ids(), (QStringList{QStringLiteral("stat.read"), QStringLiteral("stat.read")}));
        QCOMPARE(rows(*w->LV_Main), before);
    }

    void yearArrowsChangeTheDatesNotTheList() {
        auto w = open(6088);
        const QList<QStringList> before = rows(*w->LV_Main);
        w->mnuAllYearClick(1012);
        const QList<QStringList> december = rows(*w->LV_Main);
        QCOMPARE(december, before);
        w->findChild<QToolButton*>(QStringLiteral("SBtn_YearPre"))->click();
        QCOMPARE(w->DTP_begin->date(), QDate(2025, 12, 1));
        QCOMPARE(w->DTP_End->date(), QDate(2025, 12, 31));
        QCOMPARE(w->Lbl_Year->text(), QStringLiteral("2025年"));
        QCOMPARE(rows(*w->LV_Main), december);
        w->findChild<QToolButton*>(QStringLiteral("SBtn_YearNext"))->click();
        w->findChild<QToolButton*>(QStringLiteral("SBtn_YearNext"))->click();
        QCOMPARE(w->DTP_begin->date(), QDate(2027, 12, 1));
        QCOMPARE(rows(*w->LV_Main), december);
        w->Sbtn_RefreshClick();
        QCOMPARE(w->LV_Main->topLevelItem(0)->text(0), QStringLiteral("合计"));
    }

    void noNodeSelectedAsksForOne() {
        auto w = open(6088);
        w->TV_Left->clearSelection();
        ui::DialogRecorder boxes;
        w->Sbtn_RefreshClick();
        QCOMPARE(boxes.ids(), QStringList{QStringLiteral("stat.pick")});
    }

    void statisticsTreeStartsOnAGroupAndEveryModuleRuns() {
        ui::DialogRecorder boxes;
        auto w = open(6053);
        QCOMPARE(w->objectName(), QStringLiteral("My_tlmaktrept6053"));
        QVERIFY(w->TV_Left->topLevelItemCount() > 0);
        QVERIFY(w->TV_Left->topLevelItem(0)->data(0, Qt::UserRole).toInt() < 0);
        QCOMPARE(w->LV_Main->topLevelItemCount(), 0);
        QVERIFY(boxes.entries().isEmpty());
        int modules = 0;
        QStringList failed;
        for (QTreeWidgetItemIterator it(w->TV_Left); *it; ++it) {
            const int code = (*it)->data(0, Qt::UserRole).toInt();
            if (code < 0) continue;
            ++modules;
            w->TV_LeftClick(*it);
            if (!boxes.entries().isEmpty()) {
                failed << QString::number(code) + u' ' + w->SelectedTable;
                boxes.clear();
            }
        }
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(u", ")));
        QVERIFY(modules > 5);
        QCOMPARE(w->NodeTables.size(), w->NodeCodes.size());
    }

    void printsTheListWithHeaderAndFooter() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        auto w = open(6088);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("stat.pdf"));
        QString title;
        QSizeF paper;
        ReportPreview::setRunner([&](QPrintPreviewDialog& dialog) {
            title = dialog.windowTitle();
            paper = dialog.printer()->pageLayout().fullRect(QPageLayout::Millimeter).size();
            auto* preview = dialog.findChild<QPrintPreviewWidget*>();
            preview->updatePreview();
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(pdf);
            preview->print();
        });
        w->SBtn_PrintClick();
        ReportPreview::setRunner({});
        QCOMPARE(title, QStringLiteral("打印"));
        QCOMPARE(paper.toSize(), QSize(279, 198));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString& part :
             {QStringLiteral("销售一览-销售一览表从2026-12-01至2026-12-31"), QStringLiteral("制表:admin"),
              QStringLiteral("日期：2026-12-14"), QStringLiteral("第1页"), QStringLiteral("No"),
              QStringLiteral("合计"), QStringLiteral("产品均价:91.43"), QStringLiteral("2026-12-10日")})
            QVERIFY2(printed.contains(part), qPrintable(part + u'\n' + printed));
    }

    void registeredForTheSalesOverviewAndItsView() {
        WindowRegistry registry;
        list::registerStatisticsReport(registry, 6088);
        QVERIFY(registry.specialList(6088));
    }
};

ORDIX_TEST(TestTFmUtlmaktrept)
#include "test_tfmutlmaktrept.moc"
