// Exports of list views and grids to workbooks through the connection data module: where captions,
// items and grid cells land, what the save dialog is offered and asked again, that texts stay
// texts, and that a failed or cancelled export says so and leaves no file.
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "dialogs/tfrmprocess.h"
#include "sheetfixture.h"
#include "sheets/sheetcolumns.h"
#include "sheets/sheetexport.h"
#include "sheets/sheetreader.h"
#include "testregistry.h"

using sheets::SheetExport;
using sheets::SheetReader;

namespace {

QTreeWidget* listView(QWidget* parent) {
    auto* view = new QTreeWidget(parent);
    view->setHeaderLabels({QString::fromUtf8("名称"), QString::fromUtf8("电话"), QString::fromUtf8("备注")});
    new QTreeWidgetItem(
        view, {QString::fromUtf8("华东公司"), QStringLiteral("02188886666"), QStringLiteral("=1+1")});
    new QTreeWidgetItem(view, {QString::fromUtf8("北方公司"), QStringLiteral("00123"), QString()});
    view->header()->resizeSection(0, 150);
    return view;
}

// A model that presses the progress window's cancel button when its row `at` is read.
class CancellingModel : public QStandardItemModel {
public:
    CancellingModel(int rows, int at) : QStandardItemModel(rows, 3), m_at(at) {}
    QVariant data(const QModelIndex& index, int role) const override {
        if (index.row() == m_at && index.column() == 0 && role == Qt::DisplayRole) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<client::TfrmProcess*>(w); p && p->isVisible())
                    p->Btn_Cancel->click();
        }
        return index.isValid() ? QVariant(index.row() * 10 + index.column()) : QVariant();
    }

private:
    int m_at;
};

}  // namespace

class TestSheetExport : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    QWidget m_window;
    QStringList m_proposals;
    QStringList m_answers;  // what the save dialog returns, in order; empty means cancelled

    TdmNormal& dm() { return m_setup->dmNormal(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QStringList filesLeft() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

    void answer(const QStringList& answers) {
        m_answers = answers;
        m_proposals.clear();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_setup = std::make_unique<testkit::ClientFixture>();
        dm().sheetExport().chooseFile = [this](QWidget*, const QString& proposed) {
            m_proposals.append(QFileInfo(proposed).fileName());
            return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
        };
        dm().sheetExport().startFolder = m_dir.path();
    }
    void init() {
        for (const QString& f : filesLeft()) QFile::remove(path(f));
    }

    void listViewFillsCaptionsThenItems() {
        ui::DialogRecorder boxes;
        ui::DesktopBrowserRecorder desktop;
        QTreeWidget* view = listView(&m_window);
        const QString target = path(QStringLiteral("客户.xlsx"));
        answer({target});
        dm().ExportListViewToExcel(view, QString::fromUtf8("客户"));

        QCOMPARE(m_proposals, QStringList({QString::fromUtf8("客户.xlsx")}));
        QVERIFY(boxes.entries().isEmpty());
        const auto read = SheetReader().read(target);
        QVERIFY(read.ok);
        // A1:C3, texts kept as the list shows them: leading zeros, a formula-like text.
        QCOMPARE(read.table.rows, QList<QStringList>({{QString::fromUtf8("名称"), QString::fromUtf8("电话"),
                                                       QString::fromUtf8("备注")},
                                                      {QString::fromUtf8("华东公司"), "02188886666", "=1+1"},
                                                      {QString::fromUtf8("北方公司"), "00123", ""}}));
        const QByteArray sheet =
            sheetfixture::readPackage(target).value(QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY(sheet.contains("<row r=\"1\" spans=\"1:3\" ht=\"30\" customHeight=\"1\">"));
        QVERIFY(!sheet.contains("<f>"));
        QVERIFY(sheet.contains("<col min=\"1\" max=\"1\" width=\"21.4"));  // 150 pixels
        // Opened with the desktop's program; only the workbook is left in the folder.
        QCOMPARE(desktop.urls(), QList<QUrl>({QUrl::fromLocalFile(target)}));
        QCOMPARE(filesLeft(), QStringList({QString::fromUtf8("客户.xlsx")}));
    }

    void modelValuesKeepTheirKind() {
        ui::DialogRecorder boxes;
        ui::DesktopBrowserRecorder desktop;
        QStandardItemModel model(1, 5);
        model.setHorizontalHeaderLabels({"n", "phone", "money", "date", "none"});
        model.setData(model.index(0, 0), 7);
        model.setData(model.index(0, 1), qint64(8613800138000));
        model.setData(model.index(0, 2), 1234.5);
        model.setData(model.index(0, 3), QDate(2024, 1, 2));
        model.setData(model.index(0, 4), QDate(1899, 12, 30));  // the empty date
        QTreeView view(&m_window);
        view.setModel(&model);
        const QString target = path(QStringLiteral("values.xlsx"));
        answer({target});
        dm().ExportListViewToExcel(&view, QStringLiteral("values"));
        const auto read = SheetReader().read(target);
        QCOMPARE(read.table.rows.value(1), QStringList({"7", "8613800138000", "1234.5", "2024-01-02", ""}));
        const QByteArray sheet =
            sheetfixture::readPackage(target).value(QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY(sheet.contains("<v>8613800138000</v>"));  // a number cell, not a text
    }

    // The one rule every export of shown texts follows, by the column's kind. Read back: the text a
    // spreadsheet shows, the cell's number format, and how the cell is written.
    void shownTextsGoByTheirColumnsKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("type");  // "n" number, "s" text, "" no value
        constexpr int Figure = int(sheets::ColumnKind::Figure), Date = int(sheets::ColumnKind::Date),
                      Text = int(sheets::ColumnKind::Text);
        const QString account = QStringLiteral("6222021234567890123");
        const QString idNumber = QStringLiteral("11010519491231002X");
        QTest::newRow("money") << Figure << "1234567.89"
                               << "1234567.89"
                               << "0.00"
                               << "n";
        QTest::newRow("negative, its one decimal") << Figure << "-1234.5"
                                                   << "-1234.5"
                                                   << "0.0"
                                                   << "n";
        QTest::newRow("a sum as the list shows it") << Figure << "0.3"
                                                    << "0.3"
                                                    << "0.0"
                                                    << "n";
        QTest::newRow("count") << Figure << "120"
                               << "120"
                               << "0"
                               << "n";
        QTest::newRow("money with its zeros") << Figure << "7.00"
                                              << "7"
                                              << "0.00"
                                              << "n";
        QTest::newRow("figure column: leading zeros") << Figure << "0012"
                                                      << "0012"
                                                      << "@"
                                                      << "s";
        QTest::newRow("figure column: 19 digits") << Figure << account << account << "@"
                                                  << "s";
        QTest::newRow("figure column: exponent") << Figure << "1E5"
                                                 << "1E5"
                                                 << "@"
                                                 << "s";
        QTest::newRow("figure column: average text") << Figure << "均:12.50"
                                                     << "均:12.50"
                                                     << "@"
                                                     << "s";
        // A figure with its sign or unit is a number in a format that shows them, so a spreadsheet
        // sums and averages it.
        QTest::newRow("rate") << Figure << "99.7%"
                              << "0.997"
                              << "0.0%"
                              << "n";
        QTest::newRow("negative whole rate") << Figure << "-12%"
                                             << "-0.12"
                                             << "0%"
                                             << "n";
        QTest::newRow("thousands") << Figure << "1,234,567.50"
                                   << "1234567.5"
                                   << "#,##0.00"
                                   << "n";
        QTest::newRow("currency and thousands") << Figure << "¥1,234.50"
                                                << "1234.5"
                                                << "\"¥\"#,##0.00"
                                                << "n";
        QTest::newRow("unit") << Figure << "12.5元"
                              << "12.5"
                              << "0.0\"元\""
                              << "n";
        QTest::newRow("figure column: groups that are no thousands") << Figure << "1,23"
                                                                     << "1,23"
                                                                     << "@"
                                                                     << "s";
        QTest::newRow("figure column: a rate with a leading zero") << Figure << "07%"
                                                                   << "07%"
                                                                   << "@"
                                                                   << "s";
        QTest::newRow("figure column: a sign alone") << Figure << "%"
                                                     << "%"
                                                     << "@"
                                                     << "s";
        QTest::newRow("figure column: empty") << Figure << ""
                                              << ""
                                              << "General"
                                              << "";
        QTest::newRow("date") << Date << "2025-06-01"
                              << "2025-06-01"
                              << "yyyy-mm-dd"
                              << "n";
        QTest::newRow("date and minutes") << Date << "2025-06-01 09:30"
                                          << "2025-06-01 09:30:00"
                                          << "yyyy-mm-dd hh:mm"
                                          << "n";
        QTest::newRow("date and seconds") << Date << "2025-06-01 09:30:15"
                                          << "2025-06-01 09:30:15"
                                          << "yyyy-mm-dd hh:mm:ss"
                                          << "n";
        QTest::newRow("the zero date") << Date << "1899-12-30"
                                       << ""
                                       << "General"
                                       << "";
        QTest::newRow("date column: no date") << Date << "未填写"
                                              << "未填写"
                                              << "@"
                                              << "s";
        QTest::newRow("date column: no such day") << Date << "2025-02-30"
                                                  << "2025-02-30"
                                                  << "@"
                                                  << "s";
        QTest::newRow("text: account") << Text << account << account << "@"
                                       << "s";
        QTest::newRow("text: ID number") << Text << idNumber << idNumber << "@"
                                         << "s";
        QTest::newRow("text: leading zeros") << Text << "0012"
                                             << "0012"
                                             << "@"
                                             << "s";
        QTest::newRow("text: exponent") << Text << "1E5"
                                        << "1E5"
                                        << "@"
                                        << "s";
        // A rate held as text is a figure all the same; other signs and units in a text column
        // stay text.
        QTest::newRow("text: a rate") << Text << "90%"
                                      << "0.9"
                                      << "0%"
                                      << "n";
        QTest::newRow("text: a negative rate with decimals") << Text << "-12.5%"
                                                             << "-0.125"
                                                             << "0.0%"
                                                             << "n";
        QTest::newRow("text: a rate with a leading zero") << Text << "07%"
                                                          << "07%"
                                                          << "@"
                                                          << "s";
        QTest::newRow("text: a rate in words") << Text << "约90%"
                                               << "约90%"
                                               << "@"
                                               << "s";
        QTest::newRow("text: an amount with its unit") << Text << "12元"
                                                       << "12元"
                                                       << "@"
                                                       << "s";
        QTest::newRow("text: a figure in a text column") << Text << "1234.5"
                                                         << "1234.5"
                                                         << "@"
                                                         << "s";
        QTest::newRow("text: formula") << Text << "=SUM(1,2)"
                                       << "=SUM(1,2)"
                                       << "@"
                                       << "s";
        QTest::newRow("text: line break") << Text << "南京路1号\n二楼"
                                          << "南京路1号\n二楼"
                                          << "@"
                                          << "s";
        QTest::newRow("text: Chinese") << Text << "华东公司"
                                       << "华东公司"
                                       << "@"
                                       << "s";
        QTest::newRow("text: escaped-looking") << Text << "地址_x0041_"
                                               << "地址_x0041_"
                                               << "@"
                                               << "s";
        QTest::newRow("text: escaped twice") << Text << "_x005F_x0041_"
                                             << "_x005F_x0041_"
                                             << "@"
                                             << "s";
    }
    void shownTextsGoByTheirColumnsKind() {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(QString, type);
        ui::DialogRecorder boxes;
        ui::DesktopBrowserRecorder desktop;
        QTreeWidget view(&m_window);
        view.setHeaderLabels({QStringLiteral("其他"), QStringLiteral("列")});
        sheets::setColumnKinds(view, {sheets::ColumnKind::Text, sheets::ColumnKind(kind)});
        new QTreeWidgetItem(&view, {QStringLiteral("x"), shown});
        const QString target = path(QStringLiteral("kinds.xlsx"));
        answer({target});
        dm().ExportListViewToExcel(&view, QStringLiteral("kinds"));
        QVERIFY(boxes.entries().isEmpty());
        const auto read = SheetReader().read(target);
        QVERIFY(read.ok);
        QCOMPARE(read.table.cell(1, 1), text);
        QCOMPARE(read.table.format(1, 1), format);
        QCOMPARE(sheetfixture::cellTypes(target).value(QStringLiteral("B2")), type);
    }

    void columnsGoInTheOrderShownWithoutHiddenOnes() {
        ui::DialogRecorder boxes;
        ui::DesktopBrowserRecorder desktop;
        QTreeWidget view(&m_window);
        view.setHeaderLabels({"a", "b", "c", "d"});
        sheets::setColumnKinds(view, {sheets::ColumnKind::Text, sheets::ColumnKind::Figure,
                                      sheets::ColumnKind::Text, sheets::ColumnKind::Date});
        new QTreeWidgetItem(&view, {"a1", "2.50", "c1", "2025-06-01"});
        view.header()->moveSection(1, 0);  // b dragged to the front
        view.header()->moveSection(3, 2);  // d before c
        view.setColumnHidden(0, true);
        const QString target = path(QStringLiteral("order.xlsx"));
        answer({target});
        dm().ExportListViewToExcel(&view, QStringLiteral("order"));
        const auto read = SheetReader().read(target);
        QCOMPARE(read.table.rows, QList<QStringList>({{"b", "d", "c"}, {"2.5", "2025-06-01", "c1"}}));
        QCOMPARE(read.table.format(1, 0), QStringLiteral("0.00"));
        QCOMPARE(read.table.format(1, 1), QStringLiteral("yyyy-mm-dd"));
        QCOMPARE(read.table.format(1, 2), QStringLiteral("@"));
    }

    void gridKeepsItsFixedRowAndColumn() {
        ui::DialogRecorder boxes;
        ui::DesktopBrowserRecorder desktop;
        QTableWidget grid(2, 3, &m_window);
        grid.setHorizontalHeaderLabels({"a", "b", "c"});
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                grid.setItem(r, c, new QTableWidgetItem(QStringLiteral("%1%2").arg(r).arg(c)));
        const QString target = path(QStringLiteral("grid.xlsx"));
        answer({target});
        dm().ExportGridToExcel(&grid, QStringLiteral("grid"));
        // Cell (col, row) of the grid's data lands one row and one column further, behind its
        // fixed row (the captions) and fixed column (the row numbers).
        QCOMPARE(SheetReader().read(target).table.rows,
                 QList<QStringList>({{"", "a", "b", "c"}, {"1", "00", "01", "02"}, {"2", "10", "11", "12"}}));

        // Without fixed rows or columns the grid starts in A1.
        grid.horizontalHeader()->hide();
        grid.verticalHeader()->hide();
        answer({target});
        dm().ExportGridToExcel(&grid, QStringLiteral("grid"));
        QCOMPARE(SheetReader().read(target).table.rows,
                 QList<QStringList>({{"00", "01", "02"}, {"10", "11", "12"}}));
        QCOMPARE(filesLeft(), QStringList({QStringLiteral("grid.xlsx")}));

        // What the grid hides stays out: a hidden column and a hidden row.
        grid.setColumnHidden(1, true);
        grid.setRowHidden(0, true);
        answer({target});
        dm().ExportGridToExcel(&grid, QStringLiteral("grid"));
        QCOMPARE(SheetReader().read(target).table.rows, QList<QStringList>({{"10", "12"}}));
    }

    void saveDialogProposalsAndCancels_data() {
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("proposals");
        QTest::addColumn<bool>("written");
        const QString unnamed = QString::fromUtf8("未命名.xlsx");
        QTest::newRow("list view asks again as 未命名")
            << false << "Kunden" << QStringList({QString(), path("x")})
            << QStringList({"Kunden.xlsx", unnamed}) << true;
        QTest::newRow("list view cancelled twice")
            << false << "k" << QStringList() << QStringList({"k.xlsx", unnamed}) << false;
        QTest::newRow("grid stops at the first cancel")
            << true << "k" << QStringList() << QStringList({"k.xlsx"}) << false;
        QTest::newRow("blank name") << true << "  " << QStringList() << QStringList({unnamed}) << false;
        QTest::newRow("separators in a caption")
            << true << "../销售/采购:合同" << QStringList()
            << QStringList({QString::fromUtf8("_销售_采购_合同.xlsx")}) << false;
        QTest::newRow("hidden-file name")
            << true << "..." << QStringList() << QStringList({unnamed}) << false;
    }
    void saveDialogProposalsAndCancels() {
        QFETCH(bool, grid);
        QFETCH(QString, suggested);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, proposals);
        QFETCH(bool, written);
        ui::DialogRecorder boxes;
        ui::DesktopBrowserRecorder desktop;
        QTableWidget view(1, 1, &m_window);
        answer(answers);
        if (grid)
            dm().ExportGridToExcel(&view, suggested);
        else
            dm().ExportListViewToExcel(&view, suggested);
        QCOMPARE(m_proposals, proposals);
        QVERIFY(boxes.entries().isEmpty());
        // A chosen name without an extension gets .xlsx.
        QCOMPARE(filesLeft(), written ? QStringList({QStringLiteral("x.xlsx")}) : QStringList());
        QCOMPARE(desktop.urls().size(), written ? 1 : 0);
    }

    void failedWriteSaysWhyAndLeavesNoFile_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder")
            << path("missing/out.xlsx") << QString::fromUtf8("文件夹不能写入：") + path("missing");
        QTest::newRow("folder is a file")
            << path("plain/out.xlsx") << QString::fromUtf8("文件夹不能写入：") + path("plain");
        QTest::newRow("target is a folder")
            << path("folder.xlsx") << QString::fromUtf8("同名的文件夹已经存在。");
    }
    void failedWriteSaysWhyAndLeavesNoFile() {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        ui::DialogRecorder boxes;
        ui::DesktopBrowserRecorder desktop;
        QVERIFY(sheetfixture::writeBytes(path("plain"), "x"));
        QDir(m_dir.path()).mkpath(QStringLiteral("folder.xlsx"));
        answer({target});
        dm().ExportListViewToExcel(listView(&m_window), QStringLiteral("out"));
        QCOMPARE(boxes.ids(), QStringList({"sheets.export.failed"}));
        // In the user's words, the file and why: no system text in English.
        QCOMPARE(boxes.lastText(), QString::fromUtf8("导出失败，没有生成文件：%1\r%2").arg(target, reason));
        QVERIFY(!QFileInfo(target).isFile());
        QCOMPARE(filesLeft(), QStringList({"plain"}));
        QVERIFY(desktop.urls().isEmpty());
        QDir(path("folder.xlsx")).removeRecursively();
    }

    void cancelledExportLeavesNoFile() {
        ui::DialogRecorder boxes;
        ui::DesktopBrowserRecorder desktop;
        CancellingModel model(500, 200);
        QTableView grid(&m_window);
        grid.setModel(&model);
        const QString target = path(QStringLiteral("long.xlsx"));
        // An older file of that name stays as it was.
        QVERIFY(sheetfixture::writeBytes(target, "older"));
        dm().sheetExport().progressFrom = 0;
        answer({target});
        dm().ExportGridToExcel(&grid, QStringLiteral("long"));
        dm().sheetExport().progressFrom = SheetExport(nullptr).progressFrom;
        QCOMPARE(boxes.ids(), QStringList({"sheets.export.cancelled"}));
        QCOMPARE(filesLeft(), QStringList({"long.xlsx"}));
        QCOMPARE(sheetfixture::fileBytes(target), QByteArray("older"));
        QVERIFY(desktop.urls().isEmpty());

        // Not cancelled, the same long export replaces it.
        CancellingModel quiet(500, -1);
        grid.setModel(&quiet);
        dm().sheetExport().progressFrom = 0;
        answer({target});
        dm().ExportGridToExcel(&grid, QStringLiteral("long"));
        dm().sheetExport().progressFrom = SheetExport(nullptr).progressFrom;
        const auto read = SheetReader().read(target);
        QCOMPARE(read.table.rows.size(), 501);
        QCOMPARE(read.table.cell(500, 3), QStringLiteral("4992"));
    }
};

ORDIX_TEST(TestSheetExport)
#include "test_sheetexport.moc"
