// The list window's printing, export, tools entries and mail, driven through its menus on a real
// server: the DB view's export read back, a cancelled export, the statistics table, a list printed
// to PDF, the restricted preview, the envelope texts, the entries by module and the mail links.
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrlQuery>

#include "clientfixture.h"
#include "columnsettingspanel.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "dialogs/tfmlvdateprint.h"
#include "dialogs/tfrmprocess.h"
#include "dm/tdmnormal.h"
#include "listgridmodel.h"
#include "listmenus.h"
#include "listpagingbar.h"
#include "listprint.h"
#include "listwindowfixture.h"
#include "rawsheet.h"
#include "registry/moduledispatcher.h"
#include "registry/windowregistry.h"
#include "reports/gridprint.h"
#include "reports/reportpreview.h"
#include "sheets/sheetexport.h"
#include "sheets/sheetreader.h"
#include "testregistry.h"
#include "testserver.h"

using listtest::dayNumber;
using listtest::loginAs;
using listtest::openWindow;
using listtest::rights;
using listtest::rightsRow;
using listtest::Today;

namespace {

const QString Indent(8, u' ');

QStringList printFixture() {
    return {
        // Group 7: print and export; group 8: print only; group 9: nothing but using the modules.
        rightsRow(7, 6061, rights({10, 14, 15})),
        rightsRow(8, 6061, rights({10, 14})),
        rightsRow(7, 6025, rights({10, 4, 6, 14})),
        rightsRow(9, 6025, rights({10})),
        rightsRow(7, 6102, rights({10})),
        rightsRow(9, 6102, rights({10})),
        rightsRow(7, 6104, rights({10})),
        rightsRow(7, 6067, rights({10})),
        rightsRow(7, 7003, rights({10, 15})),
        rightsRow(7, 6017, rights({10, 15})),
        QStringLiteral(
            "INSERT INTO tlcustomercom (iID, sSortNo, sName, sPhone, dReserve1, dReserve2, sAddress, "
            "sMainlm, sPostCode, sProvince, sCity, sEmail, sResponPeople) VALUES "
            "(1, '0001', '华东公司', '00123', %1, 0, '南京路1号', '王经理', '200001', '上海', '上海', '', "
            "'zhao'), (2, '0001', '北方公司', '=1+1', %1, %2, '长安街', '李四', '100000', '北京', '北京', "
            "'', 'zhao')")
            .arg(dayNumber(Today))
            .arg(dayNumber(QDate(2025, 6, 1))),
        // Sale bills around March 2025; one of the user o'neil.
        QStringLiteral(
            "INSERT INTO tlsalebill (iID, sSortNo, sName, sCustom, sCusLM, sInProAdd, dDate, iFk6061, "
            "fprocount, sEmSale, fRealTotalMoney, fReserve1, fReserve2) VALUES "
            "(1, '0001', 'a', '华东公司', '王经理', '南京路1号', %1, 1, 3, 'zhao', 100, 60, 0), "
            "(2, '0001', 'b', '北方公司', '李四', '长安街', %2, 2, 5, 'o''neil', 50, 20, 0), "
            "(3, '0001', 'c', '四月公司', '赵', '四月路', %3, 1, 7, 'zhao', 10, 5, 0), "
            "(4, '0001', 'd', '二月公司', '钱', '二月路', %4, 1, 9, 'zhao', 10, 5, 0)")
            .arg(dayNumber(QDate(2025, 3, 1)))
            .arg(dayNumber(QDate(2025, 3, 31)))
            .arg(dayNumber(QDate(2025, 4, 1)))
            .arg(dayNumber(QDate(2025, 2, 28))),
        QStringLiteral("INSERT INTO tlcustlm (iID, sSortNo, sName, sMail, dDate, iFK6061) VALUES "
                       "(1, '0001', '甲联系人', '', %1, 1), (2, '0001', '乙联系人', 'b@y.cn', %1, 1), "
                       "(3, '0001', '丙联系人', 'c@z.cn?cc=x@w.cn', %1, 2)")
            .arg(dayNumber(Today)),
        QStringLiteral(
            "INSERT INTO qdhproductinfo (iID, sSortNo, sNo, sName, fEachPrice) VALUES (1, '0001', 'P1', "
            "'产品一', 12.345), (2, '0001', 'P2', '产品二', 0)"),
        // A quote whose rate is held as text, as the form's list of rates writes it.
        QStringLiteral("INSERT INTO tlsalechance (iID, sSortNo, sNo, sName, sChancerate, shabitus, dDate) "
                       "VALUES (1, '0001', 'BJ-1', '机会一', '90%', '进行中', %1)")
            .arg(dayNumber(Today)),
        // A thousand more, for the DB view that is not read again after a transfer.
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
            "INSERT INTO qdhproductinfo (iID, sSortNo, sNo, sName) SELECT 100 + i, '0001', 'N' || i, "
            "'n' || i FROM n"),
    };
}

// A window that records what its opener handed over and answers with a save tag.
struct OpenedTool {
    int count = 0;
    ModuleContext context;
    int answer = -1;
};

struct TagAnswer : QDialog, ToolResult {
    explicit TagAnswer(int tag) : tag(tag) {}
    int resultTag() const override { return tag; }
    int tag;
};

void registerTool(TDM& dm, const QString& opener, OpenedTool& seen) {
    dm.windows().addToolWindow(opener, [&seen](TDM&, const ModuleContext& context) -> QWidget* {
        ++seen.count;
        seen.context = context;
        return new TagAnswer(seen.answer);
    });
}

// Closes the print window for good, so the next command makes a new one.
void closePrintWindow(TDM& dm) {
    if (QWidget* open = dm.dmNormal().printTextWindow()) {
        open->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QString printedText(TDM& dm) {
    auto* window = qobject_cast<client::TFmLVDatePrint*>(dm.dmNormal().printTextWindow());
    return window ? window->REM_Date->toPlainText() : QString();
}

QString pdfText(const QString& pdf, bool layout) {
    QProcess text;
    QStringList args;
    if (layout) args << QStringLiteral("-layout");
    text.start(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
    text.waitForFinished(30000);
    QString out = QString::fromUtf8(text.readAllStandardOutput());
    // Without the layout, glyph runs may come apart ("第1 页"): the words without blanks.
    return layout ? out : out.remove(u' ');
}

// The statistics table of the printFixture: two rows and the totals row.
void fillStatistics(QTreeWidget& table) {
    table.setHeaderLabels({QStringLiteral("月份"), QStringLiteral("数量"), QStringLiteral("金额")});
    new QTreeWidgetItem(&table, {QStringLiteral("2025-03"), QStringLiteral("8"), QStringLiteral("150.00")});
    new QTreeWidgetItem(&table, {QStringLiteral("2025-04"), QStringLiteral("7"), QStringLiteral("10.00")});
    new QTreeWidgetItem(&table, {QStringLiteral("合计"), QStringLiteral("15"), QStringLiteral("160.00")});
}

}  // namespace

class TestListPrint : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;
    QTemporaryDir m_dir;
    QStringList m_chosen;
    TDM& dm() { return m_client->dm(); }
    QStringList filesLeft() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

private Q_SLOTS:
    void initTestCase() {
        testkit::TestServer::Options o;
        o.fixtureSql = printFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_client = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().dmNormal().sheetExport().chooseFile = [this](QWidget*, const QString& proposed) {
            m_chosen << QFileInfo(proposed).fileName();
            return m_dir.filePath(QStringLiteral("out.xlsx"));
        };
        GridPrint::setPageSetupRunner([](QPageSetupDialog&) { return int(QDialog::Rejected); });
        dm().dispatcher().runModal = [](QDialog&) {};
    }
    void init() {
        loginAs(dm(), QStringLiteral("zhao"), 7);
        dm().WriteRegString(QStringLiteral("qdfListstyle"), QString());
        QFile::remove(m_dir.filePath(QStringLiteral("out.xlsx")));
        m_chosen.clear();
    }
    void cleanupTestCase() {
        GridPrint::setPageSetupRunner({});
        ReportPreview::setRunner({});
        m_client.reset();
        m_server.reset();
    }

    void dbViewExportReadsBackAndACancelLeavesNoFile() {
        ui::DialogRecorder recorder;
        ui::DesktopBrowserRecorder desktop;
        auto w = openWindow(dm(), 6061);
        w->show();
        w->showView(2, false);
        // The registered capital (a money column, hidden by default) shown too.
        m_server->sql(QStringLiteral("UPDATE tlcustomercom SET fmarkmoney=1234.5 WHERE iID=1"));
        QTreeWidget& columns = *w->ColumnSettings->LV_ListTitleSet;
        for (int i = 0; i < columns.topLevelItemCount(); ++i)
            if (columns.topLevelItem(i)->text(2) == u"注册资金")
                columns.topLevelItem(i)->setCheckState(0, Qt::Checked);
        w->TBtn_ReFresh->click();
        // "全部导出 Excel" from a paged view says it switches, then exports every record.
        w->action(QStringLiteral("MMN_PE_Export_AllPage"))->trigger();
        QVERIFY(recorder.ids().contains(QStringLiteral("list.export.allPages")));
        QCOMPARE(w->Nb_Main->currentIndex(), 0);
        QCOMPARE(m_chosen, QStringList{QStringLiteral("客户单位未命名.xlsx")});
        const sheets::SheetReadResult read =
            sheets::SheetReader().read(m_dir.filePath(QStringLiteral("out.xlsx")));
        QVERIFY(read.ok);
        const list::ListGridModel& model = w->gridModel();
        QCOMPARE(read.table.rows.size(), model.rowCount() + 1);
        const int phone = int(model.fieldNames().indexOf(QStringLiteral("sPhone")));
        const int contacted = int(model.fieldNames().indexOf(QStringLiteral("dReserve2")));
        QVERIFY(phone >= 0 && contacted >= 0);
        QCOMPARE(read.table.cell(0, phone), QStringLiteral("电话"));
        QMap<QString, QStringList> rows;
        for (const QStringList& row : read.table.rows) rows.insert(row.value(0), row);
        QCOMPARE(rows.value(QStringLiteral("华东公司")).value(phone), QStringLiteral("00123"));
        QCOMPARE(rows.value(QStringLiteral("华东公司")).value(contacted), QString());  // the empty date
        QCOMPARE(rows.value(QStringLiteral("北方公司")).value(phone), QStringLiteral("=1+1"));
        QCOMPARE(rows.value(QStringLiteral("北方公司")).value(contacted), QStringLiteral("2025-06-01"));
        // As written: texts in text cells, the empty date an empty cell, figures as numbers in "0.00".
        const int capital = int(model.fieldNames().indexOf(QStringLiteral("fmarkmoney")));
        QVERIFY(capital >= 0);
        int east = -1;
        for (int r = 1; r < read.table.rows.size(); ++r)
            if (read.table.cell(r, 0) == u"华东公司") east = r;
        QVERIFY(east > 0);
        QCOMPARE(read.table.format(east, phone), QStringLiteral("@"));
        QCOMPARE(read.table.format(east, contacted), QStringLiteral("General"));
        QCOMPARE(read.table.cell(east, capital), QStringLiteral("1234.5"));
        QCOMPARE(read.table.format(east, capital), QStringLiteral("0.00"));

        // A cancel in the progress window leaves no file, not even the old one.
        QFile::remove(m_dir.filePath(QStringLiteral("out.xlsx")));
        dm().dmNormal().sheetExport().progressFrom = 1;
        QTimer::singleShot(0, [] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<client::TfrmProcess*>(top); p && p->isVisible())
                    p->Btn_Cancel->click();
        });
        QVERIFY(!w->Menus->ExportDbGridToExcel(QStringLiteral("x")));
        dm().dmNormal().sheetExport().progressFrom = 20000;
        QCOMPARE(recorder.lastId(), QStringLiteral("sheets.export.cancelled"));
        QVERIFY2(filesLeft().isEmpty(), qPrintable(filesLeft().join(u' ')));

        // "分页导出 Excel" from the DB view switches to the paged list view.
        recorder.clear();
        w->action(QStringLiteral("MMN_PE_Export_NowPage"))->trigger();
        QCOMPARE(recorder.ids().first(), QStringLiteral("list.export.onePage"));
        QCOMPARE(w->Nb_Main->currentIndex(), 2);
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("out.xlsx"))));

        // The hidden "导出Excel(当前列表中内容)" exports the shown view as "导Excel" does.
        QFile::remove(m_dir.filePath(QStringLiteral("out.xlsx")));
        m_chosen.clear();
        QVERIFY(w->Paging->SBtn_ExportListText->isHidden());
        w->Paging->SBtn_ExportListText->click();
        QCOMPARE(m_chosen, QStringList{QStringLiteral("客户单位未命名.xlsx")});
        const sheets::SheetReadResult page =
            sheets::SheetReader().read(m_dir.filePath(QStringLiteral("out.xlsx")));
        QVERIFY(page.ok);
        QCOMPARE(page.table.rows.size(), w->LV_Main->topLevelItemCount() + 1);
    }

    void withoutTheExportRightNothingIsWritten() {
        loginAs(dm(), QStringLiteral("qian"), 8);
        ui::DialogRecorder recorder;
        auto w = openWindow(dm(), 6061);
        w->show();
        w->Menus->ExportList();
        QVERIFY(m_chosen.isEmpty());
        w->action(QStringLiteral("MMN_PE_Export_AllLinkMan"))->trigger();
        QCOMPARE(recorder.lastId(), QStringLiteral("list.export.contactsNoRight"));
    }

    void statisticsTableExportsItsTotalsAndTheFaceExportsNothing() {
        ui::DialogRecorder recorder;
        ui::DesktopBrowserRecorder desktop;
        QTreeWidget table;
        fillStatistics(table);
        // Without position 15 (group 9 on sale bills) nothing is written.
        QVERIFY(!listprint::ExportStatisticsTable(table, dm(), rights({10}), QStringLiteral("月度统计"),
                                                  nullptr));
        QVERIFY(m_chosen.isEmpty());
        QVERIFY(
            listprint::ExportStatisticsTable(table, dm(), rights({15}), QStringLiteral("月度统计"), nullptr));
        QCOMPARE(m_chosen, QStringList{QStringLiteral("月度统计.xlsx")});
        const sheets::SheetReadResult read =
            sheets::SheetReader().read(m_dir.filePath(QStringLiteral("out.xlsx")));
        QVERIFY(read.ok);
        QCOMPARE(read.table.rows.size(), 4);
        QCOMPARE(read.table.rows.at(3),
                 (QStringList{QStringLiteral("合计"), QStringLiteral("15"), QStringLiteral("160.00")}));

        // The statistics face (page 3) exports nothing from the Excel menu.
        auto w = openWindow(dm(), 6061);
        w->show();
        while (w->Nb_Main->count() <= list::StatisticsFace::Page) w->Nb_Main->addWidget(new QWidget);
        w->Nb_Main->setCurrentIndex(list::StatisticsFace::Page);
        m_chosen.clear();
        w->Menus->ExportList();
        QVERIFY(m_chosen.isEmpty());
    }

    // "分页导出 Excel" of the list view (a column dragged) and of the string grid, and the statistics
    // table's "导出Excel", read back: figures as numbers in the list's decimals, dates as dates, every
    // text as typed, the columns where the list view shows them.
    void shownViewsExportFiguresDatesAndTextsAsTheyShow() {
        ui::DialogRecorder recorder;
        ui::DesktopBrowserRecorder desktop;
        m_server->sql(
            QStringLiteral(
                "INSERT INTO tlcustomercom (iID, sSortNo, sName, sPhone, dDate, dReserve1, dReserve2, "
                "sAddress, "
                "fmarkmoney, iemcount, sBankNo, sTaxNo, sPostCode, sNo, sMemo, smarkadd, sResponPeople) "
                "VALUES "
                "(11, '0001', '华南公司', '0012', %1, %2, 0, '南京路1号\n二楼', 1234567.89, 120, "
                "'6222021234567890123', '11010519491231002X', '0012', '1E5', '=SUM(1,2)', '注册地址_x0041_', "
                "'zhao'), "
                "(12, '0001', '西南公司', '', %1, %2, 0, '', -1234.5, 3, '', '', '', '', '', '', 'zhao'), "
                "(13, '0001', '东北公司', '', %1, %2, 0, '', 0.1 + 0.2, 0, '', '', '', '', '', '', 'zhao')")
                .arg(dayNumber(QDate(2025, 6, 1)))
                .arg(dayNumber(Today)));
        struct Expected {
            const char *name, *caption, *text, *format;
        };
        const Expected cells[] = {
            {"华南公司", "注册资金", "1234567.89", "0.00"},
            {"西南公司", "注册资金", "-1234.5", "0.0"},
            {"东北公司", "注册资金", "0.3", "0.0"},
            {"华南公司", "人员规模", "120", "0"},
            {"华南公司", "录入日期", "2025-06-01", "yyyy-mm-dd"},
            {"华南公司", "上次联系日期", "", "General"},  // the zero date: an empty cell
            {"华南公司", "银行账号", "6222021234567890123", "@"},
            {"华南公司", "税号", "11010519491231002X", "@"},
            {"华南公司", "邮编", "0012", "@"},
            {"华南公司", "编号", "1E5", "@"},
            {"华南公司", "备注", "=SUM(1,2)", "@"},
            {"华南公司", "地址", "南京路1号\n二楼", "@"},
            {"华南公司", "注册地址", "注册地址_x0041_", "@"},
        };
        const auto readBack = [this](const char* view) {
            const sheets::SheetReadResult read =
                sheets::SheetReader().read(m_dir.filePath(QStringLiteral("out.xlsx")));
            if (!read.ok) qWarning("%s: the workbook does not read back", view);
            return read.table;
        };
        const auto checkCells = [&cells](const sheets::SheetTable& table, const char* view) -> QString {
            const QStringList captions = table.rows.value(0);
            const int names = int(captions.indexOf(QStringLiteral("客户单位")));
            for (const Expected& e : cells) {
                int row = -1;
                for (int r = 1; r < table.rows.size(); ++r)
                    if (table.cell(r, names) == QString::fromUtf8(e.name)) row = r;
                const int column = int(captions.indexOf(QString::fromUtf8(e.caption)));
                const QString where = QStringLiteral("%1: %2 %3").arg(view, e.name, e.caption);
                if (row < 0 || column < 0) return where + QStringLiteral(" not exported");
                if (table.cell(row, column) != QString::fromUtf8(e.text) ||
                    table.format(row, column) != QString::fromUtf8(e.format))
                    return where + QStringLiteral(" reads %1 in %2")
                                       .arg(table.cell(row, column), table.format(row, column));
            }
            return QString();
        };

        auto w = openWindow(dm(), 6061);
        w->show();
        w->showView(2, false);
        QTreeWidget& columns = *w->ColumnSettings->LV_ListTitleSet;
        for (int i = 0; i < columns.topLevelItemCount(); ++i)
            columns.topLevelItem(i)->setCheckState(0, Qt::Checked);
        w->TBtn_ReFresh->click();
        // 注册资金 dragged to second place.
        QHeaderView& header = *w->LV_Main->header();
        QStringList shown;
        for (int c = 0; c < w->LV_Main->columnCount(); ++c) shown << w->LV_Main->headerItem()->text(c);
        header.moveSection(header.visualIndex(int(shown.indexOf(QStringLiteral("注册资金")))), 1);
        QStringList inOrder;
        for (int v = 0; v < header.count(); ++v)
            if (!header.isSectionHidden(header.logicalIndex(v)))
                inOrder << w->LV_Main->headerItem()->text(header.logicalIndex(v));
        QCOMPARE(inOrder.mid(0, 3), (QStringList{QStringLiteral("客户单位"), QStringLiteral("注册资金"),
                                                 QStringLiteral("类别")}));

        w->action(QStringLiteral("MMN_PE_Export_NowPage"))->trigger();
        const sheets::SheetTable list = readBack("list view");
        QCOMPARE(list.rows.value(0), inOrder);
        QCOMPARE(list.rows.size(), w->LV_Main->topLevelItemCount() + 1);
        QCOMPARE(checkCells(list, "list view"), QString());

        // The string grid, its row numbers in front.
        w->showView(1, false);
        w->TBtn_ReFresh->click();
        QFile::remove(m_dir.filePath(QStringLiteral("out.xlsx")));
        w->action(QStringLiteral("MMN_PE_Export_NowPage"))->trigger();
        const sheets::SheetTable grid = readBack("grid");
        QCOMPARE(grid.cell(0, 0), QStringLiteral("No"));
        QCOMPARE(grid.cell(1, 0), QStringLiteral("01"));
        QCOMPARE(grid.format(1, 0), QStringLiteral("@"));
        QCOMPARE(checkCells(grid, "grid"), QString());

        // The statistics table: the record counts and the totals row as figures, "000001" as text.
        w->TBtn_Analysis->click();
        QTreeWidget& report = *w->Statistics->LV_Report;
        QVERIFY(report.topLevelItemCount() > 1);
        QFile::remove(m_dir.filePath(QStringLiteral("out.xlsx")));
        w->Statistics->findChild<QAction*>(QStringLiteral("PMN_ReportLV_Excel"))->trigger();
        const sheets::SheetTable statistics = readBack("statistics");
        QCOMPARE(statistics.rows.size(), report.topLevelItemCount() + 1);
        QCOMPARE(statistics.cell(1, 0), QStringLiteral("000001"));
        QCOMPARE(statistics.format(1, 0), QStringLiteral("@"));
        for (int r = 0; r < report.topLevelItemCount(); ++r)
            for (int c = 2; c < report.columnCount(); ++c) {
                const QString cell = report.topLevelItem(r)->text(c);
                const qsizetype point = cell.indexOf(u'.');
                QCOMPARE(statistics.cell(r + 1, c).toDouble(), cell.toDouble());
                QCOMPARE(statistics.format(r + 1, c),
                         point < 0 ? QStringLiteral("0")
                                   : QStringLiteral("0.") + QString(cell.size() - point - 1, u'0'));
            }
        m_server->sql(QStringLiteral("DELETE FROM tlcustomercom WHERE iID > 10"));
    }

    // "全部导出 Excel" and "分页导出 Excel" write a figure as stored, in a format that shows it as the
    // list does (a unit price 12.345 is not rounded to the money format), and a rate held as text
    // as a number in a percent format.
    void storedFiguresAndRatesExportAsNumbers_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("key");  // the caption and text of the row's number
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::newRow("a product's unit price") << 7003 << "产品编号=P1"
                                                << "单价"
                                                << "12.345"
                                                << "0.000";
        QTest::newRow("a quote's rate") << 6017 << "报价单号=BJ-1"
                                        << "机会率"
                                        << "0.9"
                                        << "0%";
    }
    void storedFiguresAndRatesExportAsNumbers() {
        QFETCH(int, module);
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(QString, format);
        ui::DialogRecorder recorder;
        ui::DesktopBrowserRecorder desktop;
        auto w = openWindow(dm(), module);
        w->show();
        for (const char* command : {"MMN_PE_Export_AllPage", "MMN_PE_Export_NowPage"}) {
            QFile::remove(m_dir.filePath(QStringLiteral("out.xlsx")));
            w->action(QLatin1String(command))->trigger();
            const QString file = m_dir.filePath(QStringLiteral("out.xlsx"));
            const sheets::SheetReadResult read = sheets::SheetReader().read(file);
            QVERIFY2(read.ok, command);
            const QStringList captions = read.table.rows.value(0);
            const int keyColumn = int(captions.indexOf(key.section(u'=', 0, 0)));
            const int column = int(captions.indexOf(caption));
            QVERIFY2(keyColumn >= 0 && column >= 0 && column < 26, command);
            int row = -1;
            for (int r = 1; r < read.table.rows.size(); ++r)
                if (read.table.cell(r, keyColumn) == key.section(u'=', 1)) row = r;
            QVERIFY2(row > 0, command);
            QCOMPARE(read.table.cell(row, column), text);
            QCOMPARE(read.table.format(row, column), format);
            // As another program reads the file: a number cell.
            const QString ref = QChar(u'A' + column) + QString::number(row + 1);
            QCOMPARE(testkit::rawCells(file).value(ref).type, QStringLiteral("n"));
        }
    }

    void aListPrintsWithItsTitleHeaderFooterAndPages() {
        const QString pdf = m_dir.filePath(QStringLiteral("list.pdf"));
        QString title;
        bool saveOffered = true, printOffered = false;
        ReportPreview::setRunner([&](QPrintPreviewDialog& dialog) {
            title = dialog.windowTitle();
            saveOffered = dialog.findChild<QAction*>(QStringLiteral("Act_SavePdf")) != nullptr;
            QAction* print = dialog.findChild<QAction*>(QStringLiteral("Act_Print"));
            printOffered = print && print->isEnabled();
            auto* preview = dialog.findChild<QPrintPreviewWidget*>();
            preview->updatePreview();
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(pdf);
            preview->print();
        });
        ui::DialogRecorder recorder;
        auto w = openWindow(dm(), 6061);
        w->show();
        w->showView(0, false);
        w->ColumnSettings->Edt_PrintSet_PageHead->setText(QStringLiteral("页眉文字"));
        w->ColumnSettings->Edt_PrintSet_PageFoot->setText(QStringLiteral("页脚文字第[_Rm_Page]页"));
        list::ColumnSettingsPanel::setPrintPosition(w->ColumnSettings->RGp_PrSetHead, 0);
        list::ColumnSettingsPanel::setPrintPosition(w->ColumnSettings->RGp_PrSetFoot, 2);
        w->action(QStringLiteral("MMN_PE_PrintList"))->trigger();
        // The settings open beside the list with the preview.
        QVERIFY(w->ColumnSettings->isVisible());
        QCOMPARE(w->ColumnSettings->PCtr_Set->currentWidget(), w->ColumnSettings->TabS_Print);
        QCOMPARE(title, QStringLiteral("客户单位-[打印]"));
        QVERIFY(saveOffered);
        QString printed = pdfText(pdf, false);
        for (const QString& part :
             {QStringLiteral("页眉文字"), QStringLiteral("页脚文字第1页"), QStringLiteral("序号"),
              QStringLiteral("华东公司"), QStringLiteral("制表人:zhao")})
            QVERIFY2(printed.contains(part), qPrintable(part + u'\n' + printed));
        // The header at the left margin, the footer at the right one.
        const QString laidOut = pdfText(pdf, true);
        const auto indentOf = [&laidOut](const QString& text) {
            for (const QString& line : laidOut.split(u'\n'))
                if (line.contains(text)) return int(line.indexOf(text));
            return -1;
        };
        QVERIFY2(indentOf(QStringLiteral("页眉文字")) >= 0 && indentOf(QStringLiteral("页眉文字")) < 15,
                 qPrintable(laidOut));
        QVERIFY2(indentOf(QStringLiteral("页脚文字")) > 40, qPrintable(laidOut));

        // A second preview from the settings page takes the edited texts.
        w->ColumnSettings->Edt_PrintSet_PageHead->setText(QStringLiteral("第二次页眉"));
        w->findChild<QToolButton*>(QStringLiteral("SBtn_PrintDBList"))->click();
        QVERIFY(pdfText(pdf, false).contains(QStringLiteral("第二次页眉")));
        // The hidden direct-print button prints the same list.
        auto* hiddenPrint = w->findChild<QToolButton*>(QStringLiteral("SBtn_PrintList"));
        QVERIFY(hiddenPrint && hiddenPrint->isHidden());
        QCOMPARE(hiddenPrint->toolTip(), QStringLiteral("直接打印当前列表内容并可导为Excel"));
        QVERIFY(QFile::remove(pdf));
        hiddenPrint->click();
        QVERIFY(pdfText(pdf, false).contains(QStringLiteral("华东公司")));

        // The list view: the title memo as the header, the page number below.
        w->showView(2, false);
        w->action(QStringLiteral("PMN_MainList_Prit"))->trigger();
        QCOMPARE(title, QStringLiteral("打印"));
        printed = pdfText(pdf, false);
        QVERIFY2(printed.contains(QStringLiteral("第1页")), qPrintable(printed));

        // Without position 15: the restricted preview, which still prints.
        loginAs(dm(), QStringLiteral("qian"), 8);
        auto restricted = openWindow(dm(), 6061);
        restricted->show();
        QFile::remove(pdf);
        restricted->Menus->PrintList();
        QVERIFY(!saveOffered);
        QVERIFY(printOffered);
        QVERIFY(QFile::exists(pdf));

        // The statistics table: the module caption and the chart title on top.
        QTreeWidget table;
        fillStatistics(table);
        QVERIFY(listprint::PrintStatisticsTable(table, dm(), rights({14}), QStringLiteral("销售单"),
                                                QStringLiteral("月度统计"), 6025, nullptr));
        QVERIFY(!saveOffered);
        printed = pdfText(pdf, false);
        for (const QString& part :
             {QStringLiteral("销售单月度统计"), QStringLiteral("合计"), QStringLiteral("第1页")})
            QVERIFY2(printed.contains(part), qPrintable(part + u'\n' + printed));
        // The related records: the tab's own print right.
        QVERIFY(!listprint::PrintRelatedGrid(table, QStringLiteral("联系人"), 0, 1, QStringLiteral("zhao"),
                                             Today, nullptr));
        QCOMPARE(recorder.lastId(), QStringLiteral("list.print.relatedNoRight"));
        QVERIFY(listprint::PrintRelatedGrid(table, QStringLiteral("联系人"), 1, 1, QStringLiteral("zhao"),
                                            Today, nullptr));
        QVERIFY(saveOffered);
        printed = pdfText(pdf, false);
        QVERIFY2(printed.contains(QStringLiteral("打印日期：2025-06-11制表人:zhao")), qPrintable(printed));
        ReportPreview::setRunner({});
    }

    // "打印(可另存Excel)" keeps its word: the preview of each view, and of the statistics table,
    // exports what the window shows to a workbook; the restricted preview offers no export.
    void thePrintPreviewExports_data() {
        QTest::addColumn<int>("view");
        QTest::newRow("DB view") << 0;
        QTest::newRow("grid") << 1;
        QTest::newRow("list view") << 2;
        QTest::newRow("statistics table") << -1;
    }
    void thePrintPreviewExports() {
        QFETCH(int, view);
        ui::DialogRecorder recorder;
        ui::DesktopBrowserRecorder desktop;
        bool offered = false;
        ReportPreview::setRunner([&](QPrintPreviewDialog& dialog) {
            QAction* sheet = dialog.findChild<QAction*>(QStringLiteral("Act_ExportExcel"));
            offered = sheet && sheet->text() == u"导出Excel";
            if (offered) sheet->trigger();
        });
        const QString out = m_dir.filePath(QStringLiteral("out.xlsx"));
        QTreeWidget table;
        if (view < 0) {
            fillStatistics(table);
            QVERIFY(listprint::PrintStatisticsTable(table, dm(), rights({14, 15}), QStringLiteral("销售单"),
                                                    QStringLiteral("月度统计"), 6025, nullptr));
        } else {
            auto w = openWindow(dm(), 6061);
            w->show();
            w->showView(view, false);
            w->action(QStringLiteral("MMN_PE_PrintList"))->trigger();
        }
        QVERIFY(offered);
        const QMap<QString, testkit::RawCell> cells = testkit::rawCells(out);
        QStringList texts;
        for (const testkit::RawCell& cell : cells) texts << cell.value;
        const QString wanted = view < 0 ? QStringLiteral("合计") : QStringLiteral("华东公司");
        QVERIFY2(texts.contains(wanted), qPrintable(texts.join(u'|')));
        QVERIFY(recorder.ids().isEmpty());

        // Without position 15 the preview prints only.
        QFile::remove(out);
        if (view < 0) {
            QVERIFY(listprint::PrintStatisticsTable(table, dm(), rights({14}), QStringLiteral("销售单"),
                                                    QStringLiteral("月度统计"), 6025, nullptr));
        } else {
            loginAs(dm(), QStringLiteral("qian"), 8);
            auto restricted = openWindow(dm(), 6061);
            restricted->show();
            restricted->showView(view, false);
            restricted->Menus->PrintList();
        }
        QVERIFY(!offered);
        QVERIFY(!QFile::exists(out));
        ReportPreview::setRunner({});
    }

    void saleBillEnvelopesOfMarch() {
        ui::DialogRecorder recorder;
        auto w = openWindow(dm(), 6025);
        w->show();
        w->DateBar->DTP_beginCal->setDate(QDate(2025, 3, 1));
        w->DateBar->DTP_EndCal->setDate(QDate(2025, 3, 31));
        dm().WriteRegString(QLatin1StringView(usersetting::PrintTextSaleBillInfo),
                            QStringLiteral("本公司寄"));
        closePrintWindow(dm());
        w->action(QStringLiteral("PMN_T_PrintSalebillLetter"))->trigger();
        QString text = printedText(dm());
        // A new print window starts with an empty line.
        if (text.startsWith(u'\n')) text.remove(0, 1);
        QVERIFY2(
            text.startsWith(Indent + QStringLiteral("日期从 2025-03-01 至 2025-03-31\n") + QString(47, u'-')),
            qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("单位：")), 2);
        QVERIFY(text.contains(Indent + QStringLiteral("单位：华东公司")));
        QVERIFY(text.contains(Indent + QStringLiteral("单位：北方公司")));
        QVERIFY(text.contains(Indent + QStringLiteral("省市：上海")));
        QVERIFY(text.contains(Indent + QStringLiteral("数量：3")));
        QCOMPARE(text.count(Indent + QStringLiteral("本公司寄")), 2);

        // The own view of a user whose name holds a quote: only the user's bill, no failure.
        loginAs(dm(), QStringLiteral("o'neil"), 7);
        auto own = openWindow(dm(), 6102);
        own->show();
        own->DateBar->DTP_beginCal->setDate(QDate(2025, 3, 1));
        own->DateBar->DTP_EndCal->setDate(QDate(2025, 3, 31));
        closePrintWindow(dm());
        recorder.clear();
        own->Menus->PrintSaleBillEnvelopes();
        QVERIFY2(recorder.ids().isEmpty(), qPrintable(recorder.ids().join(u' ')));
        const QString mine = printedText(dm());
        QCOMPARE(mine.count(QStringLiteral("单位：")), 1);
        QVERIFY(mine.contains(QStringLiteral("单位：北方公司")));
        closePrintWindow(dm());
    }

    void companyEnvelopesWithoutThePostCodeColumn() {
        ui::DialogRecorder recorder;
        auto w = openWindow(dm(), 6061);
        w->show();
        w->showView(0, false);
        QVERIFY(!w->SelectList.contains(QStringLiteral("SPOSTCODE")));
        closePrintWindow(dm());
        w->action(QStringLiteral("MMN_T_BySlef"))->trigger();
        const QString text = printedText(dm());
        // Each address: the indent alone for the post code and the city, then the address.
        const QString first = Indent + u'\n' + Indent + u'\n' + Indent + QStringLiteral("地址：");
        QCOMPARE(text.count(first), w->gridModel().rowCount());
        QVERIFY(text.contains(Indent + QStringLiteral("单位：华东公司\n") + Indent +
                              QStringLiteral("收信人：王经理")));
        closePrintWindow(dm());
    }

    void entryCases() {
        ui::DialogRecorder recorder;
        OpenedTool pool, approval, transfer;
        registerTool(dm(), QStringLiteral("ShowSharedCustomerPool"), pool);
        registerTool(dm(), QStringLiteral("ShowShipmentApproval"), approval);
        transfer.answer = 10;
        registerTool(dm(), QStringLiteral("ShowProductTransfer"), transfer);

        // 6104: the shared pool with the selected companies.
        auto customers = openWindow(dm(), 6104);
        customers->show();
        customers->showView(2, false);
        customers->TBtn_ReFresh->click();
        QAction* change = customers->action(QStringLiteral("PMN_T_Cust_EmChange"));
        QCOMPARE(change->text(), QStringLiteral("团队客户共享池"));
        QVERIFY(change->isVisible());
        QList<TdmNormal::CompanyRef> picked;
        for (int i = 0; i < customers->LV_Main->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = customers->LV_Main->topLevelItem(i);
            item->setSelected(true);
            picked.append({item->data(0, Qt::UserRole).toLongLong(), item->text(0)});
        }
        change->trigger();
        QCOMPARE(pool.count, 1);
        const QList<TdmNormal::CompanyRef> handed = TdmNormal::companiesOf(pool.context);
        QCOMPARE(handed.size(), picked.size());
        for (int i = 0; i < handed.size(); ++i) {
            QCOMPARE(handed.at(i).id, picked.at(i).id);
            QCOMPARE(handed.at(i).name, picked.at(i).name);
        }
        QCOMPARE(pool.context.values.value(0), 6104);

        // 6025: the approval entry is there but disabled without position 4.
        loginAs(dm(), QStringLiteral("sun"), 9);
        auto sales = openWindow(dm(), 6025);
        sales->show();
        QAction* judge = sales->action(QStringLiteral("PMN_T_SalesJudgeSendPro"));
        QVERIFY(judge->isVisible());
        QVERIFY(!judge->isEnabled());
        // 6102: only for the sales manager.
        auto ownSales = openWindow(dm(), 6102);
        ownSales->show();
        QVERIFY(!ownSales->action(QStringLiteral("PMN_T_SalesJudgeSendPro"))->isVisible());
        loginAs(dm(), QStringLiteral("sun"), 9, QStringLiteral("销售主管"));
        auto manager = openWindow(dm(), 6102);
        manager->show();
        QAction* own = manager->action(QStringLiteral("PMN_T_SalesJudgeSendPro"));
        QVERIFY(own->isVisible() && own->isEnabled());
        own->trigger();
        QCOMPARE(approval.count, 1);
        QCOMPARE(approval.context.values.value(1), 6102);

        // The product transfer: one row in the paged views, the DB view again only below 1000 rows.
        loginAs(dm(), QStringLiteral("zhao"), 7);
        auto products = openWindow(dm(), 7003);
        products->show();
        QList<std::tuple<int, qint64, int>> refreshed;
        products->Menus->rowRefresher = [&](int kind, qint64 id, int row) {
            refreshed.append({kind, id, row});
        };
        products->showView(2, false);
        products->LV_Main->setCurrentItem(products->LV_Main->topLevelItem(1));
        const qint64 second = products->LV_Main->topLevelItem(1)->data(0, Qt::UserRole).toLongLong();
        int loads = products->loads();
        products->action(QStringLiteral("PMN_T_Product_transfer"))->trigger();
        QCOMPARE(transfer.context.recordId, second);
        QCOMPARE(refreshed, (QList<std::tuple<int, qint64, int>>{{2, second, -1}}));
        QCOMPARE(products->loads(), loads);
        products->showView(1, false);
        products->SG_Main->setCurrentCell(0, 1);
        const qint64 firstId = products->CurrentRecordId();
        products->action(QStringLiteral("PMN_MainList_Product_transfer"))->trigger();
        QCOMPARE(refreshed.last(), (std::tuple<int, qint64, int>{1, firstId, 0}));
        products->showView(0, false);
        QVERIFY(products->gridModel().rowCount() >= 1000);
        loads = products->loads();
        products->action(QStringLiteral("PMN_T_Product_transfer"))->trigger();
        QCOMPARE(products->loads(), loads);
        m_server->sql(QStringLiteral("DELETE FROM qdhproductinfo WHERE iID > 100"));
        products->TBtn_ReFresh->click();
        QCOMPARE(products->gridModel().rowCount(), 2);
        products->DB_Main->setCurrentIndex(products->gridModel().index(1, 0));
        loads = products->loads();
        products->action(QStringLiteral("PMN_T_Product_transfer"))->trigger();
        QCOMPARE(products->loads(), loads + 1);
        QCOMPARE(products->CurrentRecordId(), transfer.context.recordId);
        QCOMPARE(transfer.count, 4);

        // The mail to three contacts, the first without an address: one link to the other two.
        ui::DesktopBrowserRecorder desktop;
        auto contacts = openWindow(dm(), 6067);
        contacts->show();
        contacts->showView(2, false);
        contacts->TBtn_ReFresh->click();
        QCOMPARE(contacts->LV_Main->topLevelItemCount(), 3);
        contacts->LV_Main->sortItems(0, Qt::DescendingOrder);
        QAction* mail = contacts->action(QStringLiteral("PMN_MainList_ExtraTl1"));
        QCOMPARE(mail->text(), QStringLiteral("发邮件"));
        QStringList order;
        for (int i = 0; i < 3; ++i) {
            contacts->LV_Main->topLevelItem(i)->setSelected(true);
            order << contacts->LV_Main->topLevelItem(i)->text(0);
        }
        QCOMPARE(order, (QStringList{QStringLiteral("甲联系人"), QStringLiteral("乙联系人"),
                                     QStringLiteral("丙联系人")}));
        mail->trigger();
        QCOMPARE(desktop.urls().size(), 1);
        const QUrl url = desktop.last();
        QCOMPARE(QUrlQuery(url).queryItems().size(), 2);
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("Subject"), QUrl::FullyDecoded),
                 QStringLiteral("尊敬的客户,您好！"));
        // The "?" of the third address stays in it.
        QCOMPARE(url.path(QUrl::FullyDecoded), QStringLiteral("b@y.cn,c@z.cn?cc=x@w.cn"));
        // One contact without an address: the message, no link.
        desktop.clear();
        contacts->LV_Main->clearSelection();
        for (int i = 0; i < 3; ++i)
            if (contacts->LV_Main->topLevelItem(i)->text(0) == QStringLiteral("甲联系人")) {
                contacts->LV_Main->setCurrentItem(contacts->LV_Main->topLevelItem(i));
                contacts->LV_Main->topLevelItem(i)->setSelected(true);
            }
        mail->trigger();
        QVERIFY(desktop.urls().isEmpty());
        QCOMPARE(recorder.lastId(), QStringLiteral("list.mail.noAddress"));

        // The gross margin is recalculated only after "Yes".
        auto margin = openWindow(dm(), 6025);
        margin->show();
        QAction* recalc = margin->action(QStringLiteral("MMN_T_BySlef"));
        QCOMPARE(recalc->text(), QStringLiteral("重新核算毛利"));
        recorder.queueAnswers({false});
        recalc->trigger();
        QCOMPARE(recorder.lastId(), QStringLiteral("list.margin.ask"));
        QCOMPARE(
            m_server->sql(QStringLiteral("SELECT sum(fReserve2) FROM tlsalebill")).value(0, 0).toDouble(),
            0.0);
        recorder.queueAnswers({true});
        recalc->trigger();
        QCOMPARE(m_server->sql(QStringLiteral("SELECT fReserve2 FROM tlsalebill WHERE iID=1"))
                     .value(0, 0)
                     .toDouble(),
                 40.0);
    }
};

ORDIX_TEST(TestListPrint)
#include "test_listprint.moc"
