// The income and expense detail list against a real server, offscreen: which rows each type lists
// and in what order, the user without sales receipts, the month steps, the title before a refresh,
// the sort by a figure with the total row kept last, the opener, the workbook export read back
// from the file, and values shown whole.
//
// Fixture, January 2026: receipts R-1 100.00 (3rd) and R-2 20.00 (20th, pending); records M-1
// income 35.50 (10th), M-2 expense 80.00 (31st) and M-3 a stock-in payment of 1200.00 (31st).
// Outside the month: a receipt of 31 December and a record of 1 February. March is empty; July
// holds one income record with a long number and a long company name.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "clientfixture.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "finance.h"
#include "query/numbers.h"
#include "rawsheet.h"
#include "registry/moduledispatcher.h"
#include "sheets/sheetexport.h"
#include "sheets/sheetreader.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmallgeypaylist.h"

namespace {

using DetailList = TFmallgeypaylist;

QStringList detailFixture() {
    return {
        QString::fromUtf8(
            "INSERT INTO tlsalgmoney (iID, sNo, sPayCom, fmoney, shabitus, sMemo, dDate) VALUES "
            "(1, 'R-1', '甲公司', 100, '已到账', '首款', 46025), "
            "(2, 'R-2', '乙公司', 20, '待处理', '', 46042), "
            "(3, 'R-0', '丙公司', 7, '已到账', '', 46022)"),
        QString::fromUtf8(
            "INSERT INTO tlledmielit (iID, sNo, sName, sCompay, finmoney, fexmoney, shabitus, sMemo, dDate, "
            "iFK6071) VALUES "
            "(11, 'M-1', '其他收款', '丁公司', 35.5, 0, '已到账', '', 46032, -1), "
            "(12, 'M-2', '其他付款', '戊公司', 0, 80, '已支出', '房租', 46053, -1), "
            "(13, 'M-3', '预付货款', 'O''Brien', 0, 1200, '已支出', '', 46053, 71), "
            "(14, 'M-9', '其他付款', '己公司', 0, 5, '已支出', '', 46054, -1), "
            "(15, 'SZ-261201-000002', '其他收款', '上海浦东新区张江高科技园区某某信息技术有限公司', "
            "1480, 0, '已到账', '', 46210, -1)"),
    };
}

QStringList columnOf(const QTableWidget& grid, int column) {
    QStringList out;
    for (int r = 0; r < grid.rowCount(); ++r)
        out << (grid.item(r, column) ? grid.item(r, column)->text() : QString());
    return out;
}

QStringList rowOf(const QTableWidget& grid, int row) {
    QStringList out;
    for (int c = 0; c < grid.columnCount(); ++c)
        out << (grid.item(row, c) ? grid.item(row, c)->text() : QString());
    return out;
}

}  // namespace

class TestIncomeExpenseList : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    // The list of that type on January 2026 (or the month given), shown.
    std::unique_ptr<DetailList> show(int type, int month = 1) {
        auto w = std::make_unique<DetailList>(dm(), type);
        w->SEdt_Month2->setValue(month);
        w->show();
        return w;
    }

private Q_SLOTS:
    void initTestCase() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql = detailFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserName = QStringLiteral("admin");
        dm().setClock([] { return QDateTime(QDate(2026, 1, 15), QTime(9, 0)); });
    }
    void init() {
        dm().ModuleTreeCodes = {DetailList::ReceiptModule};
        dm().ModuleRightsList = {QString(25, u'1')};
    }
    void cleanupTestCase() {
        m_setup.reset();
        m_server.reset();
    }

    // The numbers listed by type, month and the receipts' module, then the totals.
    void rowsByTypeAndMonth_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("receipts");  // 6079 in the user's tree
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("totals");  // 收入 and 支出 of the total row
        QTest::addColumn<QString>("title");
        QTest::newRow("all, receipts first")
            << int(DetailList::All) << 1 << true << QStringList{"R-1", "R-2", "M-1", "M-2", "M-3", "合计"}
            << "155.50 1280.00"
            << "收支明细";
        QTest::newRow("income: receipts and income records")
            << int(DetailList::Income) << 1 << true << QStringList{"R-1", "R-2", "M-1", "合计"}
            << "155.50 0.00"
            << "收入明细";
        QTest::newRow("expense: no receipt")
            << int(DetailList::Expense) << 1 << true << QStringList{"M-2", "M-3", "合计"} << "0.00 1280.00"
            << "支出明细";
        QTest::newRow("without the receipts' module")
            << int(DetailList::All) << 1 << false << QStringList{"M-1", "M-2", "M-3", "合计"}
            << "35.50 1280.00"
            << "收支明细";
        QTest::newRow("an empty month")
            << int(DetailList::All) << 3 << true << QStringList{"", "合计"} << "0.00 0.00"
            << "收支明细";
    }
    void rowsByTypeAndMonth() {
        QFETCH(int, type);
        QFETCH(int, month);
        QFETCH(bool, receipts);
        QFETCH(QStringList, numbers);
        QFETCH(QString, totals);
        QFETCH(QString, title);
        if (!receipts) dm().ModuleTreeCodes = {6028};
        ui::DialogRecorder boxes;
        auto w = show(type, month);
        const QTableWidget& grid = *w->SG_Main;
        QCOMPARE(columnOf(grid, DetailList::Number).mid(0, numbers.size() - 1),
                 numbers.mid(0, numbers.size() - 1));
        QCOMPARE(grid.rowCount(), numbers.size());
        const int total = grid.rowCount() - 1;
        QCOMPARE(grid.item(total, DetailList::No)->text(), QStringLiteral("合计"));
        QCOMPARE(grid.item(total, DetailList::In)->text() + u' ' + grid.item(total, DetailList::Out)->text(),
                 totals);
        QCOMPARE(w->Lbl_tit->text(), title);
        QCOMPARE(grid.isColumnHidden(DetailList::In), type == DetailList::Expense);
        QCOMPARE(grid.isColumnHidden(DetailList::Out), type == DetailList::Income);
        QCOMPARE(grid.columnWidth(DetailList::Company), type == DetailList::All ? 220 : 320);
        QCOMPARE(boxes.ids(), QStringList());
        // Nought in the figures only: no memo, status or date of "0".
        if (month == 3) QCOMPARE(rowOf(grid, 0), (QStringList{"0", "", "", "", "0", "0", "", "", ""}));
    }

    // The cells of each kind of row.
    void theCellsOfEachKindOfRow() {
        auto w = show(DetailList::All);
        QCOMPARE(rowOf(*w->SG_Main, 0), (QStringList{"1", "R-1", "销售收款", "甲公司", "100.00", "0.00",
                                                     "已到账", "首款", "2026-01-03"}));
        QCOMPARE(rowOf(*w->SG_Main, 4), (QStringList{"5", "M-3", "入库付款", "O'Brien", "0.00", "1200.00",
                                                     "已支出", "", "2026-01-31"}));
    }

    // The month buttons wrap the year and refresh; a type change changes the title only, until
    // "刷新".
    void monthStepsAndTheType() {
        auto w = show(DetailList::All);
        w->SpeedButton3->click();
        QCOMPARE(w->SEdt_Year2->value(), 2025);
        QCOMPARE(w->SEdt_Month2->value(), 12);
        QCOMPARE(columnOf(*w->SG_Main, DetailList::Number), (QStringList{"R-0", ""}));
        w->SpeedButton6->click();
        QCOMPARE(w->SEdt_Year2->value(), 2026);
        QCOMPARE(w->SEdt_Month2->value(), 1);
        w->SEdt_Month2->setValue(12);
        w->SpeedButton6->click();
        QCOMPARE(w->SEdt_Year2->value(), 2027);
        QCOMPARE(w->SEdt_Month2->value(), 1);
        QCOMPARE(w->firstDay(), QDate(2027, 1, 1));
        QCOMPARE(w->lastDay(), QDate(2027, 1, 31));

        w->SEdt_Year2->setValue(2026);
        w->SBtn_Refresh->click();
        w->Cbb_type->setCurrentIndex(DetailList::Expense);
        QCOMPARE(w->Lbl_tit->text(), QStringLiteral("支出明细"));
        QCOMPARE(w->SG_Main->rowCount(), 6);
        w->SBtn_Refresh->click();
        QCOMPARE(w->SG_Main->rowCount(), 3);
    }

    // A header press sorts the data rows by the figure, 20.00 before 100.00, and puts the total row
    // back last; the next press reverses.
    void theHeaderSortsByValueAndKeepsTheTotalLast() {
        auto w = show(DetailList::All);
        QHeaderView* header = w->SG_Main->horizontalHeader();
        header->sectionClicked(DetailList::In);
        QCOMPARE(columnOf(*w->SG_Main, DetailList::In),
                 (QStringList{"0.00", "0.00", "20.00", "35.50", "100.00", "155.50"}));
        QCOMPARE(w->SG_Main->item(5, DetailList::No)->text(), QStringLiteral("合计"));
        header->sectionClicked(DetailList::In);
        QCOMPARE(columnOf(*w->SG_Main, DetailList::Number).mid(0, 3), (QStringList{"R-1", "M-1", "R-2"}));
        QCOMPARE(w->SG_Main->item(5, DetailList::No)->text(), QStringLiteral("合计"));
        QCOMPARE(w->SG_Main->rowCount(), 6);
    }

    // The opener runs the registered window modally with its type; the type box is hidden.
    void theOpenerShowsTheType() {
        WindowRegistry& registry = dm().windows();
        registry.letLaterReplace();
        finance::registerWindows(registry);
        QString seen;
        dm().dispatcher().runModal = [&seen](QDialog& d) {
            auto& w = static_cast<DetailList&>(d);
            d.show();
            seen = w.Lbl_tit->text() + (w.Cbb_type->isVisibleTo(&w) ? QStringLiteral(" box") : QString());
        };
        dm().ShowIncomeExpenseList(2);
        QCOMPARE(seen, QStringLiteral("支出明细"));
        dm().ShowIncomeExpenseList(0);
        QCOMPARE(seen, QStringLiteral("收支明细 box"));
        dm().dispatcher().runModal = nullptr;
    }

    // The workbook holds what the window shows, in its order, under the month's title: the column a
    // type hides stays out, figures are numbers and a blank memo stays blank. Read from the file
    // itself, each cell in its format reads as the grid shows it.
    void theExportHoldsWhatTheWindowShows_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("proposal");
        QTest::newRow("all") << int(DetailList::All)
                             << QStringList{"序号", "单号", "摘要", "对方单位", "收入",
                                            "支出", "状态", "备注", "日期"}
                             << "2026年1收支明细.xlsx";
        QTest::newRow("income: no 支出")
            << int(DetailList::Income)
            << QStringList{"序号", "单号", "摘要", "对方单位", "收入", "状态", "备注", "日期"}
            << "2026年1收入明细.xlsx";
        QTest::newRow("expense: no 收入")
            << int(DetailList::Expense)
            << QStringList{"序号", "单号", "摘要", "对方单位", "支出", "状态", "备注", "日期"}
            << "2026年1支出明细.xlsx";
    }
    void theExportHoldsWhatTheWindowShows() {
        QFETCH(int, type);
        QFETCH(QStringList, captions);
        QFETCH(QString, proposal);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.xlsx"));
        QStringList proposed;
        dm().dmNormal().sheetExport().chooseFile = [&](QWidget*, const QString& p) {
            proposed << QFileInfo(p).fileName();
            return path;
        };
        ui::DesktopBrowserRecorder desktop;
        auto w = show(type);
        w->SBtn_ExporXls->click();
        dm().dmNormal().sheetExport().chooseFile = sheets::SheetExport::saveDialog;
        QCOMPARE(proposed, QStringList{proposal});
        const QMap<QString, testkit::RawCell> cells = testkit::rawCells(path);
        QStringList header;
        for (int c = 0; cells.contains(testkit::cellRef(0, c)); ++c)
            header << cells.value(testkit::cellRef(0, c)).value;
        QCOMPARE(header, captions);
        QList<int> shown;
        for (int c = 0; c < DetailList::ColumnCount; ++c)
            if (!w->SG_Main->isColumnHidden(c)) shown << c;
        int blanks = 0;
        for (int r = 0; r < w->SG_Main->rowCount(); ++r)
            for (int j = 0; j < shown.size(); ++j) {
                const testkit::RawCell cell = cells.value(testkit::cellRef(r + 1, j));
                QString back = cell.value;
                if (cell.type == u"n" && cell.format == u"yyyy-mm-dd")
                    back = QDate(1899, 12, 30).addDays(cell.value.toLongLong()).toString(Qt::ISODate);
                else if (cell.type == u"n")
                    back = numbers::formatFixed(cell.value.toDouble(), cell.format);
                const QString grid = w->SG_Main->item(r, shown[j])->text();
                QCOMPARE(back, grid);
                const int column = shown[j];
                if (column == DetailList::In || column == DetailList::Out)
                    QCOMPARE(cell.type, QStringLiteral("n"));
                if (column == DetailList::Memo && grid.isEmpty()) ++blanks;
            }
        QVERIFY(blanks > 0);
        QVERIFY(!cells.contains(testkit::cellRef(0, int(captions.size()))));
    }

    // Every value shows whole in its cell, a long document number and company name too.
    void everyValueShowsWhole() {
        auto w = show(DetailList::All, 7);
        const QTableWidget& grid = *w->SG_Main;
        QCOMPARE(grid.item(0, DetailList::Number)->text(), QStringLiteral("SZ-261201-000002"));
        for (int r = 0; r < grid.rowCount(); ++r)
            for (int c = 0; c < DetailList::ColumnCount; ++c) {
                const QTableWidgetItem* item = grid.item(r, c);
                const QFontMetrics metrics(item->font());
                QVERIFY2(metrics.horizontalAdvance(item->text()) <= grid.columnWidth(c),
                         qPrintable(item->text()));
            }
        QCOMPARE(grid.columnWidth(DetailList::Status), 70);  // what fits keeps its designed width
    }
};

ORDIX_TEST(TestIncomeExpenseList)
#include "test_tfmallgeypaylist.moc"
