// The stock in/out statistics against a real server: the summary by month, by date range and by
// search, the detail of a product, sorting with the totals row, a failed read, the export read back
// and the printed header.
#include <QDateEdit>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "desktopbrowser.h"
#include "reports/gridprint.h"
#include "reports/reportpreview.h"
#include "sheets/sheetexport.h"
#include "sheets/sheetreader.h"
#include "stocktoolmessages.h"
#include "stocktoolsfixture.h"
#include "testregistry.h"
#include "tfmproexorinstat.h"

// Named, not anonymous: the test files of this folder share translation units.
namespace stockstatstest {

using stocktools::day;
using stocktools::id;
using stocktools::Setup;

// P1 lies in two warehouses (stock 10 + 5) and is stocked in under two names; P3 only goes out;
// "50%" and "500" tell a search for "50%" apart. Voucher 2 of each side is still pending.
QStringList statRows() {
    const QString dec5 = day(QDate(2026, 12, 5)), dec20 = day(QDate(2026, 12, 20));
    return {
        QStringLiteral(
            "INSERT INTO qdhproductinfo (iID, sSortNo, swarehouse, sNo, sName, fwhnow) VALUES "
            "(1, '000101', '总仓库', 'P1', '办公椅', 10), (2, '000102', '门市仓库', 'P1', '办公椅', 5), "
            "(3, '000101', '总仓库', 'P2', '会议桌', 7), (4, '000101', '总仓库', 'P3', '旧货', 2), "
            "(5, '000101', '总仓库', '50%', '折扣品', 1), (6, '000101', '总仓库', '500', '五百', 1)"),
        QStringLiteral("INSERT INTO tlInpoProMang (iID, sNo, shabitus) VALUES (1, 'RK-1', '已入库'), "
                       "(2, 'RK-2', '未入库')"),
        QStringLiteral("INSERT INTO tlExpoProMang (iID, sNo, shabitus) VALUES (1, 'CK-1', '已出库'), "
                       "(2, 'CK-2', '未出库')"),
        QStringLiteral(
            "INSERT INTO tjInpoProLit (iID, iFK6071, sNo, sName, specif, smodel, inumber, ddate, swarehouse, "
            "sReserve2) VALUES "
            "(1, 1, 'P1', '办公椅', 'A型', 'M1', 10, %1, '总仓库', '甲厂'), "
            "(2, 2, 'P1', '办公椅', 'A型', 'M1', 5, %2, '门市仓库', '乙厂'), "
            "(3, 1, 'P1', '办公椅(旧)', 'A型', 'M1', 2, %1, '总仓库', '甲厂'), "
            "(4, 1, 'P2', '会议桌', '', '', 4, %1, '总仓库', '甲厂'), "
            "(5, 1, 'P2', '会议桌', '', '', 100, %3, '总仓库', '甲厂'), "
            "(6, 1, '500', '五百', '', '', 3, %4, '总仓库', '甲厂'), "
            "(7, 1, '50%', '折扣品', '', '', 1, %1, '总仓库', '甲厂'), "
            "(8, 1, '500', '五百', '', '', 50, %5, '总仓库', '甲厂')")
            .arg(dec5, dec20, day(QDate(2026, 11, 30)), day(QDate(2026, 12, 31)), day(QDate(2027, 1, 1))),
        QStringLiteral("INSERT INTO tjExpoProLit (iID, iFK6072, sNo, sName, specif, smodel, inumber, ddate, "
                       "swarehouse, sReserve2) VALUES "
                       "(1, 2, 'P1', '办公椅', 'A型', 'M1', 6, %1, '总仓库', '丙公司'), "
                       "(2, 1, 'P3', '旧货', '', '', 4, %1, '总仓库', '丁公司'), "
                       "(3, 1, 'P2', '会议桌', '', '', 1, %2, '总仓库', '丙公司')")
            .arg(dec20, dec5),
    };
}

// Columns 1 to 8 (summary) or 1 to 9 (detail) of each row, joined by "|".
QStringList shown(const QTreeWidget& list) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 1; c < list.columnCount(); ++c) cells << list.topLevelItem(i)->text(c);
        out << cells.join(u'|');
    }
    return out;
}

QStringList numbersColumn(const QTreeWidget& list) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) out << list.topLevelItem(i)->text(0);
    return out;
}

const QStringList December{"P1|办公椅|A型|M1|15|6|9|15", "P2|会议桌|||4|1|3|7", "500|五百|||3|0|3|1",
                           "P1|办公椅(旧)|A型|M1|2|0|2|15", "50%|折扣品|||1|0|1|1",
                           // Stocked out only: after every stock-in product, with a negative change.
                           "P3|旧货|||0|4|-4|2"};

class TestProExOrInStat : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void summaryOfAPeriod_data() {
        QTest::addColumn<QDate>("begin");  // invalid: month mode, December 2026
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        // The totals row counts the data rows; its stock adds each listed row's all-warehouse stock.
        QTest::newRow("month") << QDate() << QDate() << QString()
                               << (December + QStringList{"合计:6||||25|11|14|41"});
        QTest::newRow("last day only") << QDate(2026, 12, 31) << QDate(2026, 12, 31) << QString()
                                       << QStringList{"500|五百|||3|0|3|1", "合计:1||||3|0|3|1"};
        // A search appends no totals row; "%" is a character like any other.
        QTest::newRow("search 50%") << QDate(2026, 12, 1) << QDate(2026, 12, 31) << "50%"
                                    << QStringList{"50%|折扣品|||1|0|1|1"};
        QTest::newRow("search by name")
            << QDate(2026, 12, 1) << QDate(2026, 12, 31) << " 办公 "
            << QStringList{"P1|办公椅|A型|M1|15|6|9|15", "P1|办公椅(旧)|A型|M1|2|0|2|15"};
        QTest::newRow("search by model, November")
            << QDate(2026, 11, 1) << QDate(2026, 11, 30) << "会议" << QStringList{"P2|会议桌|||100|0|100|7"};
    }
    void summaryOfAPeriod() {
        QFETCH(QDate, begin);
        QFETCH(QDate, end);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        Setup s(statRows());
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        TFmProExOrInStat w(s.dm(), 7003, 7003);
        QCOMPARE(w.SEdt_Year->value(), 2026);
        QCOMPARE(w.SEdt_Month->value(), 12);
        QCOMPARE(w.DTP_begin->date(), QDate(2026, 12, 1));
        QCOMPARE(w.DTP_End->date(), QDate(2026, 12, 31));
        QCOMPARE(w.LV_Main->topLevelItemCount(), 0);
        if (begin.isValid()) {
            w.SBtn_ChartByDate->setChecked(true);
            w.DTP_begin->setDate(begin);
            w.DTP_End->setDate(end);
        }
        if (search.isEmpty()) {
            QTest::mouseClick(w.Sbtn_Refresh, Qt::LeftButton);
        } else {
            w.Edit_Search->setText(search);
            QTest::keyClick(w.Edit_Search, Qt::Key_Return);
        }
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(shown(*w.LV_Main), expected);
        QCOMPARE(numbersColumn(*w.LV_Main).first(), QStringLiteral("1"));
        const bool totals = search.isEmpty();
        QCOMPARE(TFmProExOrInStat::isTotalsRow(*w.LV_Main->topLevelItem(w.LV_Main->topLevelItemCount() - 1)),
                 totals);
    }

    // The detail lists the product number's lines in either name, newest first, stock-out lines
    // numbered on, and ends in its totals; a click on nothing clears it, and so does a refresh.
    void detailOfAClickedProduct() {
        Setup s(statRows());
        QVERIFY(s.started());
        TFmProExOrInStat w(s.dm(), 7003, 7003);
        w.show();
        QTest::mouseClick(w.Sbtn_Refresh, Qt::LeftButton);
        QTreeWidgetItem* p1 = w.LV_Main->topLevelItem(0);
        QTest::mouseClick(w.LV_Main->viewport(), Qt::LeftButton, {}, w.LV_Main->visualItemRect(p1).center());
        QCOMPARE(shown(*w.LV_bot),
                 (QStringList{"2026-12-20|P1|办公椅|A型|M1|5|0|门市仓库|乙厂",
                              "2026-12-05|P1|办公椅|A型|M1|10|0|总仓库|甲厂",
                              "2026-12-05|P1|办公椅(旧)|A型|M1|2|0|总仓库|甲厂",
                              "2026-12-20|P1|办公椅|A型|M1|0|6|总仓库|丙公司", "合计:4|||||17|6||"}));
        QCOMPARE(numbersColumn(*w.LV_bot), (QStringList{"1", "2", "3", "4", ""}));
        w.fillDetail(nullptr);
        QCOMPARE(w.LV_bot->topLevelItemCount(), 0);
        w.fillDetail(w.LV_Main->topLevelItem(5));
        QCOMPARE(w.LV_bot->topLevelItemCount(), 2);
        QTest::mouseClick(w.Sbtn_Refresh, Qt::LeftButton);
        QCOMPARE(w.LV_bot->topLevelItemCount(), 0);
    }

    // A header click takes the totals row out, sorts, renumbers and appends a new one: after a
    // search (no totals) as after a refresh, no data row is lost. The two lists share one direction.
    void sortingKeepsEveryRowAndOneTotalsRow() {
        Setup s(statRows());
        QVERIFY(s.started());
        TFmProExOrInStat w(s.dm(), 7003, 7003);
        w.SBtn_ChartByDate->setChecked(true);
        w.Edit_Search->setText(QStringLiteral("P"));
        QTest::mouseClick(w.SBtn_ListSearch, Qt::LeftButton);
        QCOMPARE(w.LV_Main->topLevelItemCount(), 4);
        w.sortByColumn(*w.LV_Main, TFmProExOrInStat::MainName);
        QCOMPARE(shown(*w.LV_Main).last(), QStringLiteral("合计:4||||21|11|10|39"));
        QCOMPARE(numbersColumn(*w.LV_Main), (QStringList{"1", "2", "3", "4", ""}));
        const QStringList ascending = shown(*w.LV_Main).mid(0, 4);
        w.LV_Main->header()->sectionClicked(TFmProExOrInStat::MainName);
        QStringList descending = shown(*w.LV_Main);
        QCOMPARE(descending.size(), 5);
        QCOMPARE(descending.takeLast(), QStringLiteral("合计:4||||21|11|10|39"));
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(descending, ascending);

        QTest::mouseClick(w.Sbtn_Refresh, Qt::LeftButton);
        w.fillDetail(w.LV_Main->topLevelItem(0));
        // The summary sorted descending last: the detail's first click sorts ascending.
        w.LV_bot->header()->sectionClicked(TFmProExOrInStat::BotIn);
        QCOMPARE(w.LV_bot->topLevelItem(0)->text(TFmProExOrInStat::BotIn), QStringLiteral("0"));
        QCOMPARE(shown(*w.LV_bot).last(), QStringLiteral("合计:4|||||17|6||"));
        w.sortByColumn(*w.LV_Main, TFmProExOrInStat::MainIn);
        QCOMPARE(w.LV_Main->topLevelItemCount(), 7);
        QCOMPARE(shown(*w.LV_Main).last(), QStringLiteral("合计:6||||25|11|14|41"));
    }

    void monthButtonsAndModes() {
        Setup s(statRows());
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        TFmProExOrInStat w(s.dm(), 7003, 7003);
        w.show();
        // December on to January of the next year, and back; each step refreshes.
        QTest::mouseClick(w.SBtn_NextMonth, Qt::LeftButton);
        QCOMPARE(w.SEdt_Year->value(), 2027);
        QCOMPARE(w.SEdt_Month->value(), 1);
        QCOMPARE(shown(*w.LV_Main), (QStringList{"500|五百|||50|0|50|1", "合计:1||||50|0|50|1"}));
        QCOMPARE(w.exportName(false), QStringLiteral("产品进出库汇总_2027年1"));
        QTest::mouseClick(w.SBtn_PrevMonth, Qt::LeftButton);
        QTest::mouseClick(w.SBtn_PrevMonth, Qt::LeftButton);
        QCOMPARE(w.periodBegin(), QDate(2026, 11, 1));
        QCOMPARE(w.periodEnd(), QDate(2026, 11, 30));
        QCOMPARE(w.LV_Main->topLevelItemCount(), 2);

        QVERIFY(w.PNl_date->isHidden() && !w.SEdt_Year->isHidden());
        w.SBtn_ChartByDate->click();
        QVERIFY(!w.PNl_date->isHidden() && w.SEdt_Year->isHidden() && w.SBtn_NextMonth->isHidden());
        QCOMPARE(w.exportName(true), QStringLiteral("产品进出库明细_20261201至20261231"));
        // A blank search asks for a term and leaves the lists alone.
        w.Edit_Search->setText(QStringLiteral("   "));
        QTest::mouseClick(w.SBtn_ListSearch, Qt::LeftButton);
        QCOMPARE(boxes.ids(), QStringList{id(products::msg::StatsNeedSearchText)});
        QCOMPARE(w.LV_Main->topLevelItemCount(), 2);
    }

    // A failed read of the stock-out lines says so and keeps the stock-in rows read so far.
    void failedReadKeepsTheRowsSoFar() {
        QStringList rows = statRows();
        rows << QStringLiteral("DROP TABLE tjExpoProLit");
        Setup s(rows);
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        TFmProExOrInStat w(s.dm(), 7003, 7003);
        QTest::mouseClick(w.Sbtn_Refresh, Qt::LeftButton);
        QCOMPARE(boxes.ids(), QStringList{id(products::msg::StatsReadOutFailed)});
        QCOMPARE(w.LV_Main->topLevelItemCount(), 5);
        QVERIFY(!TFmProExOrInStat::isTotalsRow(*w.LV_Main->topLevelItem(4)));
    }

    void exportReadsBack() {
        Setup s(statRows());
        QVERIFY(s.started());
        QStringList proposed;
        const QString path = m_dir.filePath(QStringLiteral("stats.xlsx"));
        s.dm().dmNormal().sheetExport().chooseFile = [&](QWidget*, const QString& p) {
            proposed << QFileInfo(p).fileName();
            return path;
        };
        ui::DesktopBrowserRecorder desktop;
        TFmProExOrInStat w(s.dm(), 7003, 7003);
        QTest::mouseClick(w.Sbtn_Refresh, Qt::LeftButton);
        QTest::mouseClick(w.SBtn_Export, Qt::LeftButton);
        QCOMPARE(proposed, QStringList{QStringLiteral("产品进出库汇总_2026年12.xlsx")});
        const sheets::SheetReadResult read = sheets::SheetReader().read(path);
        QVERIFY(read.ok);
        QCOMPARE(read.table.rows.size(), 8);
        QCOMPARE(read.table.cell(0, 8), QStringLiteral("当前库存(全仓库)"));
        QCOMPARE(read.table.cell(1, 1), QStringLiteral("P1"));
        QCOMPARE(read.table.cell(6, 7), QStringLiteral("-4"));
        QCOMPARE(read.table.cell(7, 1), QStringLiteral("合计:6"));
        QCOMPARE(read.table.cell(7, 8), QStringLiteral("41"));
    }

    void printCarriesTheHeaderOnTheLandscapePage() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        Setup s(statRows());
        QVERIFY(s.started());
        TFmProExOrInStat w(s.dm(), 7003, 7003);
        w.SBtn_ChartByDate->setChecked(true);
        QTest::mouseClick(w.Sbtn_Refresh, Qt::LeftButton);
        w.fillDetail(w.LV_Main->topLevelItem(0));
        const QString pdf = m_dir.filePath(QStringLiteral("detail.pdf"));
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
        QTest::mouseClick(w.Sbtn_PrintBot, Qt::LeftButton);
        ReportPreview::setRunner({});
        GridPrint::setPageSetupRunner({});
        QCOMPARE(title, QStringLiteral("打印"));
        QCOMPARE(qRound(paper.width() * 10), 2794);
        QCOMPARE(qRound(paper.height() * 10), 1976);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString& part : {QStringLiteral("产品进出库明细_20261201至20261231"),
                                    QStringLiteral("乙厂"), QStringLiteral("合计:4")})
            QVERIFY2(printed.contains(part), qPrintable(part + u'\n' + printed));
    }

    void openedThroughTheOpener() {
        Setup s(statRows());
        QVERIFY(s.started());
        QString caption;
        int base = 0, module = 0;
        s.onModal = [&](QDialog& d) {
            caption = d.windowTitle();
            auto& w = dynamic_cast<TFmProExOrInStat&>(d);
            base = w.BaseCode;
            module = w.ModuleCode;
        };
        s.dm().ShowStockMovementStats(7003, 6048);
        QCOMPARE(caption, QStringLiteral("产品进出库明细统计"));
        QCOMPARE(base, 7003);
        QCOMPARE(module, 6048);
    }
};

}  // namespace stockstatstest

ORDIX_TEST(stockstatstest::TestProExOrInStat)
#include "test_tfmproexorinstat.moc"
