// The new-customer sales window against a real server: the bills of the customers added in the
// period, the totals row, the salesperson filter, the month steps, a failed read, the print and
// the export.
//
// Fixture (today 2026-12-14): customers 1 新客甲 added 12-03 with three bills (one dated in
// November), 2 老客乙 added in November with a bill of December, 3 新客丙 added 12-20 without
// bills, 4 新客丁 added 12-31 at 17:00 with a bill of 李 and one of 李四.
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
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
#include "pickers/tfrmsellogins.h"
#include "readabletext.h"
#include "registry/moduledispatcher.h"
#include "reports/gridprint.h"
#include "reports/reportpreview.h"
#include "sales.h"
#include "salesanalysismessages.h"
#include "selectedrowink.h"
#include "sheets/sheetexport.h"
#include "sheets/sheetreader.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmstatinewcomsales.h"

// Named, not anonymous: the test files of this folder share translation units.
namespace newcustomertest {

QString when(int year, int month, int d, int hour = 0) {
    return QString::number(jetdate::fromDateTime(QDateTime(QDate(year, month, d), QTime(hour, 0))), 'f', 4);
}

QStringList fixture() {
    return {
        QStringLiteral(
            "INSERT INTO tlcustomercom (iID, sNo, sName, dDate, sOringal, sSortName) VALUES "
            "(1, 'KH-1', '新客甲', %1, '展会', '重点客户'), (2, 'KH-2', '老客乙', %2, '网络', '普通客户'), "
            "(3, 'KH-3', '新客丙', %3, '网络', '普通客户'), (4, 'KH-4', '新客丁', %4, '介绍', '普通客户')")
            .arg(when(2026, 12, 3), when(2026, 11, 15), when(2026, 12, 20), when(2026, 12, 31, 17)),
        QStringLiteral("INSERT INTO tlsalebill (iID, sNo, sEmSale, sCustom, iFk6061, dDate, fprocount, "
                       "fRealTotalMoney, fgetmoney) VALUES "
                       "(1, 'XS-1', '李', '新客甲(北京)', 1, %1, 2, 100.25, 50), "
                       "(2, 'XS-2', 'zhang', '新客甲', 1, %2, 1.5, 200, 0), "
                       "(3, 'XS-3', 'zhang', '新客甲(上海)', 1, %3, 3, 300, 300), "
                       "(4, 'XS-4', '李', '老客乙', 2, %4, 1, 1000, 0), "
                       "(5, 'XS-5', '李', '新客丁', 4, %5, 4, 10, 10), "
                       "(6, 'XS-6', '李四', '新客丁二', 4, %5, 1, 5, 0)")
            .arg(when(2026, 11, 1), when(2026, 12, 5), when(2026, 12, 6), when(2026, 12, 7),
                 when(2026, 12, 31)),
    };
}

struct Setup {
    Setup() {
        testkit::TestServer::Options o;
        o.fixtureSql = fixture();
        server = std::make_unique<testkit::TestServer>(o);
        if (!server->start()) return;
        client = std::make_unique<testkit::ClientFixture>(*server);
        TDM& d = client->dm();
        d.setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); });
        d.CurrentUserId = 1;
        d.CurrentUserName = QStringLiteral("admin");
        d.QuantityFormat = QStringLiteral("0.0");
        sales::registerWindows(d.windows());
    }
    bool started() const { return client != nullptr; }
    TDM& dm() { return client->dm(); }

    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
};

// Buyer, quantity, total, collected, added, salesperson, source and category of every row.
QStringList shown(const QTreeWidget& list) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 1; c < list.columnCount(); ++c) cells << list.topLevelItem(i)->text(c);
        out << cells.join(u'|');
    }
    return out;
}

// Under the quantity format "0.0", in the order of the buyers (pinyin for Chinese text).
const QStringList December{"新客丁|4.0|10.00|10.00|2026-12-31|李|介绍|普通客户",
                           "新客丁二|1.0|5.00|0.00|2026-12-31|李四|介绍|普通客户",
                           "新客甲|1.5|200.00|0.00|2026-12-03|zhang|展会|重点客户",
                           "新客甲(北京)|2.0|100.25|50.00|2026-12-03|李|展会|重点客户",
                           "新客甲(上海)|3.0|300.00|300.00|2026-12-03|zhang|展会|重点客户"};

class TestNewCustomerSales : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void billsOfTheCustomersAddedInThePeriod() {
        Setup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        TFmstatinewcomsales w(s.dm());
        QCOMPARE(w.LV_Main->topLevelItemCount(), 0);
        QTest::mouseClick(w.Sbtn_refresh, Qt::LeftButton);
        // 新客甲's three bills, the one dated before the period too; 老客乙 (added in November)
        // and 新客丙 (no bill) are not listed; the customer added on the 31st at 17:00 is.
        QCOMPARE(shown(*w.LV_Main), December + QStringList{QStringLiteral("合计:5|11.5|615.25|||||")});
        QVERIFY(boxes.ids().isEmpty());
        // A clicked row keeps its text readable in the list's cell lines.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(testkit::selectedRowInk(*w.LV_Main, w.LV_Main->model()->index(2, 1)) >= 20);
        const QTreeWidgetItem* first = w.LV_Main->topLevelItem(0);
        QCOMPARE(first->text(0), QStringLiteral("1"));
        QCOMPARE(first->data(0, Qt::UserRole).toLongLong(), 5);
        QCOMPARE(first->data(0, SharedImages::ImageRole).toInt(), 156);
        const QTreeWidgetItem* totals = w.LV_Main->topLevelItem(5);
        QCOMPARE(totals->text(0), QString());
        QCOMPARE(totals->data(0, Qt::UserRole).toInt(), -1);
        QCOMPARE(totals->data(0, SharedImages::ImageRole).toInt(), 143);
        QVERIFY(totals->font(1).bold());
        QCOMPARE(totals->foreground(1).color(), ui::readableRed());
        QCOMPARE(w.title(), QStringLiteral("新增客户销售统计_2026年12"));

        // Two free days: only the customer added on the 31st.
        w.SBtn_ChartByDate->setChecked(true);
        QVERIFY(w.PNl_date->isVisibleTo(&w) && !w.SEdt_Month->isVisibleTo(&w));
        QCOMPARE(w.LV_Main->topLevelItemCount(), 6);
        w.DTP_begin->setDate(QDate(2026, 12, 31));
        QTest::mouseClick(w.Sbtn_refresh, Qt::LeftButton);
        QCOMPARE(shown(*w.LV_Main), (QStringList{December[0], December[1], "合计:2|5.0|15.00|||||"}));
        QCOMPARE(w.title(), QStringLiteral("新增客户销售统计_20261231至20261231"));
    }

    void totalsKeepTheirFormats_data() {
        QTest::addColumn<QString>("quantityFormat");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("totals");
        // The money total keeps its cents whatever the quantity format; the quantities follow it.
        QTest::newRow("format 0") << "0" << 12 << "合计:5|12|615.25|||||";
        QTest::newRow("format 0.00") << "0.00" << 12 << "合计:5|11.50|615.25|||||";
        QTest::newRow("empty period") << "0" << 1 << "合计:0|0|0.00|||||";
    }
    void totalsKeepTheirFormats() {
        QFETCH(QString, quantityFormat);
        QFETCH(int, month);
        Setup s;
        QVERIFY(s.started());
        s.dm().QuantityFormat = quantityFormat;
        TFmstatinewcomsales w(s.dm());
        w.SEdt_Year->setValue(month == 1 ? 2027 : 2026);
        w.SEdt_Month->setValue(month);
        QTest::mouseClick(w.Sbtn_refresh, Qt::LeftButton);
        QTEST(shown(*w.LV_Main).last(), "totals");
    }

    void salespersonFilterIsExact() {
        Setup s;
        QVERIFY(s.started());
        int pickers = 0;
        s.dm().dmNormal().runPicker = [&](QDialog& d) {
            ++pickers;
            if (auto* p = qobject_cast<TfrmSelLogins*>(&d)) p->ChosenNames = QStringLiteral("李");
            return int(QDialog::Accepted);
        };
        TFmstatinewcomsales w(s.dm());
        QTest::mouseClick(w.Chb_saleEm, Qt::LeftButton);
        QCOMPARE(pickers, 1);
        QCOMPARE(w.Chb_saleEm->text(), QStringLiteral("按[李]过滤"));
        QCOMPARE(w.Lbl_SaleEm->text(), QStringLiteral("李"));
        // Exactly 李's bills: not 李四's.
        QCOMPARE(shown(*w.LV_Main), (QStringList{December[0], December[3], "合计:2|6.0|110.25|||||"}));
        // Unchecking restores the caption and keeps the list until the next refresh.
        QTest::mouseClick(w.Chb_saleEm, Qt::LeftButton);
        QCOMPARE(pickers, 1);
        QCOMPARE(w.Chb_saleEm->text(), QStringLiteral("按业务员过滤"));
        QCOMPARE(w.Lbl_SaleEm->text(), QStringLiteral("admin"));
        QCOMPARE(w.LV_Main->topLevelItemCount(), 3);
        QTest::mouseClick(w.Sbtn_refresh, Qt::LeftButton);
        QCOMPARE(w.LV_Main->topLevelItemCount(), 6);
    }

    void monthStepsCrossTheYear() {
        Setup s;
        QVERIFY(s.started());
        TFmstatinewcomsales w(s.dm());
        w.SEdt_Year->setValue(2015);
        w.SEdt_Month->setValue(1);
        QTest::mouseClick(w.SBtn_MonthPre, Qt::LeftButton);
        QCOMPARE(w.SEdt_Year->value(), 2014);
        QCOMPARE(w.SEdt_Month->value(), 12);
        QCOMPARE(w.period().begin, QDate(2014, 12, 1));
        QCOMPARE(w.period().end, QDate(2014, 12, 31));
        QCOMPARE(w.LV_Main->topLevelItemCount(), 1);
        w.SEdt_Year->setValue(2026);
        w.SEdt_Month->setValue(11);
        QTest::mouseClick(w.SBtn_MonthNext, Qt::LeftButton);
        QCOMPARE(w.SEdt_Month->value(), 12);
        QCOMPARE(w.LV_Main->topLevelItemCount(), 6);
        w.SEdt_Month->setValue(12);
        QTest::mouseClick(w.SBtn_MonthNext, Qt::LeftButton);
        QCOMPARE(w.SEdt_Year->value(), 2027);
        QCOMPARE(w.SEdt_Month->value(), 1);
    }

    void failedReadLeavesTheListEmpty() {
        Setup s;
        QVERIFY(s.started());
        ui::DialogRecorder boxes;
        TFmstatinewcomsales w(s.dm());
        QTest::mouseClick(w.Sbtn_refresh, Qt::LeftButton);
        QCOMPARE(w.LV_Main->topLevelItemCount(), 6);
        s.server->sql(QStringLiteral("ALTER TABLE tlcustomercom RENAME TO tlcustomercom_gone"));
        QTest::mouseClick(w.Sbtn_refresh, Qt::LeftButton);
        QCOMPARE(boxes.ids(), QStringList{QString::fromLatin1(sales::msg::NewCustomerSalesReadFailed.id)});
        QCOMPARE(w.LV_Main->topLevelItemCount(), 0);
        s.server->sql(QStringLiteral("ALTER TABLE tlcustomercom_gone RENAME TO tlcustomercom"));
        QTest::mouseClick(w.Sbtn_refresh, Qt::LeftButton);
        QCOMPARE(w.LV_Main->topLevelItemCount(), 6);
        s.server->stop();
        QTest::mouseClick(w.Sbtn_refresh, Qt::LeftButton);
        QCOMPARE(boxes.ids().size(), 2);
        QCOMPARE(w.LV_Main->topLevelItemCount(), 0);
    }

    void printAndExportCarryEveryRow() {
        Setup s;
        QVERIFY(s.started());
        TFmstatinewcomsales w(s.dm());
        QTest::mouseClick(w.Sbtn_refresh, Qt::LeftButton);
        const QString path = m_dir.filePath(QStringLiteral("newcustomers.xlsx"));
        QStringList proposed;
        s.dm().dmNormal().sheetExport().chooseFile = [&](QWidget*, const QString& p) {
            proposed << QFileInfo(p).fileName();
            return path;
        };
        ui::DesktopBrowserRecorder desktop;
        QTest::mouseClick(w.SBtn_Export, Qt::LeftButton);
        QCOMPARE(proposed, QStringList{QStringLiteral("新增客户销售统计_2026年12.xlsx")});
        const sheets::SheetReadResult read = sheets::SheetReader().read(path);
        QVERIFY(read.ok);
        QCOMPARE(read.table.rows.size(), w.LV_Main->topLevelItemCount() + 1);
        QCOMPARE(read.table.cell(0, 5), QStringLiteral("新增客户日期"));
        // Figures as numbers in the list's decimals, the day as a date, texts as text; as a spreadsheet
        // shows them, with their number formats.
        const auto cells = [&read](int row) {
            QStringList out;
            for (int c = 1; c < 6; ++c) out << read.table.cell(row, c) + u'@' + read.table.format(row, c);
            return out.join(u'|');
        };
        QCOMPARE(w.LV_Main->topLevelItem(3)->text(1), QStringLiteral("新客甲(北京)"));
        QCOMPARE(cells(4), QStringLiteral("新客甲(北京)@@|2@0.0|100.25@0.00|50@0.00|2026-12-03@yyyy-mm-dd"));
        QCOMPARE(cells(6), QStringLiteral("合计:5@@|11.5@0.0|615.25@0.00|@General|@General"));
        for (int r = 0; r < w.LV_Main->topLevelItemCount(); ++r)
            for (int c : {1, 6, 7, 8})
                QCOMPARE(read.table.cell(r + 1, c), w.LV_Main->topLevelItem(r)->text(c));

        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString pdf = m_dir.filePath(QStringLiteral("newcustomers.pdf"));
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
        QTest::mouseClick(w.Sbtn_Print, Qt::LeftButton);
        ReportPreview::setRunner({});
        GridPrint::setPageSetupRunner({});
        QCOMPARE(title, QStringLiteral("打印"));
        QCOMPARE(qRound(paper.width() * 10), 2794);
        QCOMPARE(qRound(paper.height() * 10), 1976);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QStringList parts{QStringLiteral("新增客户销售统计_2026年12"), QStringLiteral("合计:5"),
                          QStringLiteral("615.25")};
        for (const QString& row : December) parts << row.section(u'|', 0, 0);
        for (const QString& part : std::as_const(parts))
            QVERIFY2(printed.contains(part), qPrintable(part + u'\n' + printed));
    }

    void openedThroughTheOpener() {
        Setup s;
        QVERIFY(s.started());
        QString caption;
        s.dm().dispatcher().runModal = [&](QDialog& d) { caption = d.windowTitle(); };
        s.dm().ShowNewCustomerSalesStats();
        QCOMPARE(caption, QStringLiteral("新增客户销售统计分析"));
    }
};

}  // namespace newcustomertest

ORDIX_TEST(newcustomertest::TestNewCustomerSales)
#include "test_tfmstatinewcomsales.moc"
