// Grid printing: a long list laid out over pages and saved as PDF holds every row once with its
// number, the title and the page footers; the preview's button sets; a page setup in the preview
// lays the rows out again.
#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QHeaderView>
#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "pdftext.h"
#include "reports/gridprint.h"
#include "reports/reportpreview.h"
#include "testregistry.h"

namespace {

GridPrint::Table customerList(int rows) {
    GridPrint::Table table;
    table.headers = {QStringLiteral("单位名称"), QStringLiteral("地址"), QStringLiteral("金额")};
    table.widths = {160, 260, 90};
    table.alignments = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight};
    for (int r = 1; r <= rows; ++r)
        table.rows << QStringList{QStringLiteral("客户K%1号").arg(r, 4, 10, QLatin1Char('0')),
                                  QStringLiteral("长江路%1弄 某某大厦").arg(r),
                                  QStringLiteral("%1.50").arg(r * 10)};
    return table;
}

GridPrint::Options listOptions() {
    GridPrint::Options o;
    o.title = QStringLiteral("打印");
    o.caption.set(GridPrint::Part::Centre, QStringLiteral("客户单位列表\r制表人:admin"));
    o.header.set(GridPrint::Part::Left, QStringLiteral("星河贸易"));
    o.footer.set(GridPrint::Part::Centre, QStringLiteral(" 第[_Rm_Page]页"));
    o.rowNumberCaption = QStringLiteral("序号");
    return o;
}

QString pdfText(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!text.waitForFinished(30000)) return QString();
    return QString::fromUtf8(text.readAllStandardOutput());
}

// Opens the preview without blocking and hands the dialog to the test's check.
struct PreviewProbe {
    explicit PreviewProbe(std::function<void(QPrintPreviewDialog&)> check) {
        ReportPreview::setRunner([this, check](QPrintPreviewDialog& dialog) {
            ++shown;
            check(dialog);
        });
    }
    ~PreviewProbe() {
        ReportPreview::setRunner({});
        ReportPreview::setPrintDialogRunner({});
    }
    int shown = 0;
};

// A device that keeps what a page draws instead of pixels: each run of text with its baseline and
// height, and the clip (the cell) it was drawn in, in the device's pixels.
class TextRecorder : public QPaintDevice {
public:
    struct Run {
        QString text;
        double baseline, top, bottom, left, right;
        QRectF cell;
    };
    QList<Run> runs;

    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            default:
                return 4000;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecorder& device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void updateState(const QPaintEngineState& s) override {
            if (s.state() & DirtyTransform) m_transform = s.transform();
            if (s.state() & DirtyClipPath) m_clip = m_transform.map(s.clipPath()).boundingRect();
            if (s.state() & DirtyClipRegion)
                m_clip = m_transform.mapRect(QRectF(s.clipRegion().boundingRect()));
            if ((s.state() & DirtyClipEnabled) && !s.isClipEnabled()) m_clip = QRectF();
        }
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            const QPointF at = m_transform.map(p);
            const double scale = m_transform.m22();
            m_device.runs.append({item.text(), at.y(), at.y() - item.ascent() * scale,
                                  at.y() + item.descent() * scale, at.x(), at.x() + item.width() * scale,
                                  m_clip});
        }

    private:
        TextRecorder& m_device;
        QTransform m_transform;
        QRectF m_clip;
    };
    mutable Engine m_engine{*this};
};

// The runs of a page played at so many device pixels to the millimetre, as the preview plays it.
QList<TextRecorder::Run> playedRuns(const PreparedReport& report, qsizetype page, double pixelsPerMm) {
    QPicture picture;
    QByteArray bytes = report.pages.value(page);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    picture.load(&in);
    TextRecorder device;
    QPainter p(&device);
    // A picture plays scaled by its device's resolution over the default one.
    const double scale =
        pixelsPerMm / PreparedReport::UnitsPerMm * picture.logicalDpiY() / device.logicalDpiY();
    p.scale(scale, scale);
    p.drawPicture(0, 0, picture);
    p.end();
    return device.runs;
}

}  // namespace

class TestGridPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void longListPrintsEveryRowOnceWithNumbersAndFooters() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const GridPrint::Table table = customerList(120);
        const GridPrint::Options options = listOptions();
        const PreparedReport report = GridPrint::layOut(table, options);
        QVERIFY(report.pages.size() >= 3);
        QCOMPARE(report.pageSizeMm, QSizeF(210, 297));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
        QVERIFY(GridPrint::savePdf(table, options, pdf));
        const QString printed = pdfText(pdf);
        const QStringList pages = printed.split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), report.pages.size());
        QCOMPARE(printed.count(QStringLiteral("客户单位列表")), 1);
        for (int p = 0; p < pages.size(); ++p) {
            QVERIFY2(pages[p].contains(QStringLiteral("第%1页").arg(p + 1)), qPrintable(pages[p]));
            QVERIFY2(pages[p].contains(QStringLiteral("单位名称")), "the column headers on every page");
            QVERIFY(pages[p].contains(QStringLiteral("序号")));
            QVERIFY(pages[p].contains(QStringLiteral("星河贸易")));
        }
        // pdftotext gives a line per cell, the row number beside the first cell.
        QStringList lines;
        for (const QString& line : printed.split(u'\n')) lines << line.trimmed();
        for (const QStringList& row : table.rows)
            QVERIFY2(printed.count(row[0]) == 1 && lines.count(row[2]) == 1, qPrintable(row[0]));
        QSet<int> numbers;
        static const QRegularExpression number(QStringLiteral("^(\\d+)(\\s|$)"));
        for (const QString& line : lines) {
            const QRegularExpressionMatch m = number.match(line);
            if (m.hasMatch()) numbers.insert(m.captured(1).toInt());
        }
        for (int n = 1; n <= 120; ++n) QVERIFY2(numbers.contains(n), qPrintable(QString::number(n)));
    }

    // Characters beyond the Basic Multilingual Plane are drawn and also in the PDF's text, where
    // search and copy find them.
    void charactersBeyondThePlaneAreInTheText() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        GridPrint::Table table = customerList(2);
        table.rows[1][0] = QStringLiteral("吉野家𠮷野家");
        table.rows[1][1] = QStringLiteral("😀号");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("wide.pdf"));
        QVERIFY(GridPrint::savePdf(table, listOptions(), pdf));
        const QString printed = pdfText(pdf);
        QVERIFY2(printed.contains(QStringLiteral("吉野家𠮷野家")) && printed.contains(QStringLiteral("😀号")),
                 qPrintable(printed));
        QVERIFY(printed.contains(QStringLiteral("客户K0001号")));
    }

    void pageSizeAndEmptyTable() {
        GridPrint::Options options = listOptions();
        options.pageTenthsMm = QSizeF(2794, 1976);
        QCOMPARE(GridPrint::layOut(customerList(3), options).pageSizeMm, QSizeF(279.4, 197.6));
        QCOMPARE(GridPrint::layOut(GridPrint::Table{}, options).pages.size(), 1);
    }

    // A row taller than a page (a contact record of 8 082 characters) fills what is left of its page
    // and goes on under the column headers of the next ones, every character once and in order; the
    // rows after it follow. A row a fresh page holds is not split but moves there whole. The row
    // number stays with the row's start; pageRows names the page each row starts on.
    void aRowTallerThanAPageGoesOnOverPages_data() {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<bool>("wrap");
        QString record;
        for (int i = 1; record.size() < 8082; ++i)
            record += QStringLiteral("第%1次回访：客户反映设备运行正常，要求下月再派工程师上门保养。").arg(i);
        record.truncate(8082);
        QTest::newRow("8 082 characters in one cell") << record << true;
        QTest::newRow("Latin words and line breaks")
            << QStringLiteral("Call back about the order of spare rollers.\n").repeated(260) << true;
        QString lines;
        for (int i = 1; i <= 300; ++i) lines += QStringLiteral("第%1行\n").arg(i);
        QTest::newRow("lines of a cell that does not wrap") << lines << false;
    }
    void aRowTallerThanAPageGoesOnOverPages() {
        QFETCH(QString, memo);
        QFETCH(bool, wrap);
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        GridPrint::Table table = customerList(40);
        table.rows[3][1] = memo;
        GridPrint::Options options = listOptions();
        options.wordWrap = wrap;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("tall.pdf"));
        QVERIFY(GridPrint::savePdf(table, options, pdf));
        const QString drawn = testkit::pdfText(pdf, testkit::PdfOrder::Drawn);
        const QStringList pages = drawn.split(u'\f', Qt::SkipEmptyParts);
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        const QString rest = testkit::notDrawnInOrder(drawn, memo);
        QVERIFY2(rest.isEmpty(), qPrintable(QStringLiteral("not printed: ") + rest.left(60)));
        for (const QStringList& row : table.rows) QVERIFY2(drawn.count(row[0]) == 1, qPrintable(row[0]));
        // The column headers head every page, and the tall row's pages hold only it.
        for (const QString& page : pages) QVERIFY(page.contains(QStringLiteral("单位名称")));
        const auto ranges = GridPrint::pageRows(table, options);
        QCOMPARE(ranges.size(), pages.size());
        qsizetype counted = 0;
        for (const auto& [first, count] : ranges) {
            QCOMPARE(first, counted);
            counted += count;
        }
        QCOMPARE(counted, table.rows.size());
        QCOMPARE(ranges.at(1).second, 0);
    }

    // A totals row (the receivables dashboard's after 31 bills) takes no row number; the numbers
    // count the records, on both sides of a row without one.
    void rowsThatAreNoRecordTakeNoNumber() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        GridPrint::Table table = customerList(33);
        table.rows[2][0] = QStringLiteral("小计");
        table.rows[32][0] = QStringLiteral("合计");
        table.unnumberedRows = {2, 32};
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("totals.pdf"));
        QVERIFY(GridPrint::savePdf(table, listOptions(), pdf));
        QSet<int> numbers;
        static const QRegularExpression number(QStringLiteral("^(\\d+)(\\s|$)"));
        for (const QString& line : pdfText(pdf).split(u'\n')) {
            QVERIFY2(!line.contains(QStringLiteral("计")) || !number.match(line.trimmed()).hasMatch(),
                     qPrintable(line));
            if (const QRegularExpressionMatch m = number.match(line.trimmed()); m.hasMatch())
                numbers.insert(m.captured(1).toInt());
        }
        for (int n = 1; n <= 31; ++n) QVERIFY2(numbers.contains(n), qPrintable(QString::number(n)));
        QVERIFY(!numbers.contains(32) && !numbers.contains(33));
    }

    // A row that a fresh page holds whole moves to it rather than being split at a foot.
    void aRowAFreshPageHoldsIsNotSplit() {
        GridPrint::Table table = customerList(60);
        GridPrint::Options options = listOptions();
        const auto plain = GridPrint::pageRows(table, options);
        QVERIFY(plain.size() >= 2);
        // The last row of the first page made some twenty lines tall: it no longer fits there.
        const qsizetype last = plain.at(0).second - 1;
        table.rows[last][1] = QStringLiteral("长江路某某大厦 ").repeated(60);
        const auto moved = GridPrint::pageRows(table, options);
        QCOMPARE(moved.at(0), std::make_pair(qsizetype(0), last));
        QCOMPARE(moved.at(1).first, last);
    }

    // A table wider than the paper with frozen columns goes onto pages side by side, the frozen
    // columns on each; without them it is narrowed onto one page width.
    void frozenColumnsRepeatOnPagesSideBySide() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        GridPrint::Table table;
        table.headers << QStringLiteral("No") << QStringLiteral("单位名称");
        table.widths << 38 << 150;
        for (int c = 1; c <= 8; ++c) {
            table.headers << QStringLiteral("栏目%1").arg(c);
            table.widths << 220;
        }
        for (int r = 1; r <= 3; ++r) {
            QStringList row{QString::number(r), QStringLiteral("客户%1").arg(r)};
            for (int c = 1; c <= 8; ++c) row << QStringLiteral("值%1-%2").arg(r).arg(c);
            table.rows << row;
        }
        GridPrint::Options options = listOptions();
        options.rowNumberCaption.clear();
        QCOMPARE(GridPrint::layOut(table, options).pages.size(), 1);

        table.frozenColumns = 2;
        const PreparedReport report = GridPrint::layOut(table, options);
        QVERIFY(report.pages.size() >= 3);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("wide.pdf"));
        QVERIFY(GridPrint::savePdf(table, options, pdf));
        const QStringList pages = pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), report.pages.size());
        for (const QString& page : pages) {
            QVERIFY2(page.contains(QStringLiteral("单位名称")) && page.contains(QStringLiteral("客户3")),
                     qPrintable(page));
        }
        // Every other column once, in order, with its cells; the caption on the first page only.
        int lastPage = 0;
        for (int c = 1; c <= 8; ++c) {
            int found = -1;
            for (int p = 0; p < pages.size(); ++p)
                if (pages[p].contains(QStringLiteral("栏目%1").arg(c))) {
                    QVERIFY2(found < 0, "a column printed twice");
                    found = p;
                    QVERIFY(pages[p].contains(QStringLiteral("值2-%1").arg(c)));
                }
            QVERIFY2(found >= lastPage, qPrintable(QString::number(c)));
            lastPage = found;
        }
        QCOMPARE(lastPage, pages.size() - 1);
        QVERIFY(pages.first().contains(QStringLiteral("客户单位列表")));
        QVERIFY(!pages.last().contains(QStringLiteral("客户单位列表")));
    }

    // However wide the table, each cell's text is drawn whole inside its column, played at the
    // preview's scales: a document number, a date or a figure cut at the column's edge is lost on
    // paper. The columns of a sale bills' list on portrait A4, with the widths a screen gives them.
    void everyCellStaysInsideItsColumn_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("frozen");
        QTest::addColumn<bool>("across");
        QTest::newRow("narrower than the paper") << 5 << 0 << false;
        QTest::newRow("wider: fitted to the paper") << 10 << 0 << false;
        QTest::newRow("too wide at the least size: pages side by side") << 40 << 0 << true;
        QTest::newRow("frozen columns: pages side by side") << 17 << 2 << true;
    }
    void everyCellStaysInsideItsColumn() {
        QFETCH(int, columns);
        QFETCH(int, frozen);
        QFETCH(bool, across);
        const QStringList kinds{QStringLiteral("XS-260220-0000%1"), QStringLiteral("2026-02-2%1"),
                                QStringLiteral("苏州中科机械设备股份有限公司%1"),
                                QStringLiteral("1234567.8%1"), QStringLiteral("同意发货%1")};
        GridPrint::Table table;
        table.frozenColumns = frozen;
        for (int c = 0; c < columns; ++c) {
            table.headers << QStringLiteral("收款期限%1").arg(c);
            table.widths << (c % kinds.size() == 2 ? 150 : 70);
            table.alignments << (c % kinds.size() == 3 ? Qt::AlignRight : Qt::AlignLeft);
        }
        for (int r = 0; r < 3; ++r) {
            QStringList row;
            for (int c = 0; c < columns; ++c) row << kinds[c % kinds.size()].arg(r);
            table.rows << row;
        }
        GridPrint::Options options = listOptions();
        const PreparedReport report = GridPrint::layOut(table, options);
        QCOMPARE(report.pages.size() > 1, across);
        for (const double pixelsPerMm : {3.0, 12.0}) {
            QSet<QString> drawn;
            for (qsizetype page = 0; page < report.pages.size(); ++page) {
                QMap<std::pair<double, double>, QString> cells;
                for (const TextRecorder::Run& run : playedRuns(report, page, pixelsPerMm)) {
                    if (run.cell.isEmpty()) continue;
                    QVERIFY2(run.left >= run.cell.left() - 0.5 && run.right <= run.cell.right() + 0.5,
                             qPrintable(QStringLiteral("%1 at %2 px/mm: %3..%4 in the cell's %5..%6")
                                            .arg(run.text)
                                            .arg(pixelsPerMm)
                                            .arg(run.left)
                                            .arg(run.right)
                                            .arg(run.cell.left())
                                            .arg(run.cell.right())));
                    cells[{run.cell.left(), run.cell.top()}] += run.text;
                }
                for (const QString& text : cells) drawn.insert(text);
            }
            for (const QStringList& row : table.rows)
                for (const QString& cell : row) QVERIFY2(drawn.contains(cell), qPrintable(cell));
        }
    }

    void pageNumbersInEveryPart_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("footer") << QStringLiteral(" 第[_Rm_Page]页") << QStringLiteral(" 第7页");
        QTest::newRow("twice") << QStringLiteral("[_Rm_Page]/[_Rm_Page]") << QStringLiteral("7/7");
        QTest::newRow("none") << QStringLiteral("制表:admin") << QStringLiteral("制表:admin");
    }
    void pageNumbersInEveryPart() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(GridPrint::pageText(text, 7), expected);
    }

    void viewTableFollowsTheVisibleColumns() {
        QTreeWidget list;
        list.setHeaderLabels({QStringLiteral("日期"), QStringLiteral("隐藏"), QStringLiteral("记录数")});
        list.header()->resizeSection(0, 115);
        list.header()->resizeSection(2, 58);
        list.setColumnHidden(1, true);
        auto* item = new QTreeWidgetItem(
            &list, {QStringLiteral("2026-12-01日"), QStringLiteral("x"), QStringLiteral("3")});
        item->setTextAlignment(2, Qt::AlignRight);
        const GridPrint::Table table = GridPrint::fromView(list);
        QCOMPARE(table.headers, (QStringList{QStringLiteral("日期"), QStringLiteral("记录数")}));
        QCOMPARE(table.widths, (QList<int>{115, 58}));
        QCOMPARE(table.rows, (QList<QStringList>{{QStringLiteral("2026-12-01日"), QStringLiteral("3")}}));
        QVERIFY(table.alignments[1] & Qt::AlignRight);
    }

    // Played at the preview's scales, a cell's Chinese and Latin runs stand on one baseline, and
    // each run stays inside its cell: runs the page's family could not write came out below the
    // others and reached past their row.
    void previewDrawsCellTextsInsideTheirRows() {
        GridPrint::Table table = customerList(3);
        table.rows[2][0] = QStringLiteral("Li Zhang 3号");
        const PreparedReport report = GridPrint::layOut(table, listOptions());
        for (const double pixelsPerMm : {3.0, 4.0, 12.0}) {
            const QList<TextRecorder::Run> runs = playedRuns(report, 0, pixelsPerMm);
            QMap<std::pair<double, double>, double> baselines;  // by cell
            int inCells = 0;
            for (const TextRecorder::Run& run : runs) {
                if (run.cell.isEmpty()) continue;  // the bands have no cell
                ++inCells;
                const QString where = QStringLiteral("%1 at %2 px/mm: %3..%4 in the cell's %5..%6")
                                          .arg(run.text)
                                          .arg(pixelsPerMm)
                                          .arg(run.top)
                                          .arg(run.bottom)
                                          .arg(run.cell.top())
                                          .arg(run.cell.bottom());
                QVERIFY2(run.top >= run.cell.top() - 0.5 && run.bottom <= run.cell.bottom() + 0.5,
                         qPrintable(where));
                const auto cell = std::pair{run.cell.left(), run.cell.top()};
                if (!baselines.contains(cell)) baselines[cell] = run.baseline;
                QVERIFY2(
                    qAbs(baselines[cell] - run.baseline) < 0.5,
                    qPrintable(
                        where +
                        QStringLiteral(", baseline %1 against %2").arg(run.baseline).arg(baselines[cell])));
            }
            // Column headers, and row numbers and three cells in each of three rows.
            QVERIFY2(inCells >= 4 + 3 * 4, qPrintable(QString::number(inCells)));
        }
    }

    void previewButtonSets_data() {
        QTest::addColumn<bool>("restricted");
        QTest::newRow("full") << false;
        QTest::newRow("restricted") << true;
    }
    void previewButtonSets() {
        QFETCH(bool, restricted);
        bool save = false, sheet = false, printAsked = false, toFile = true, fileChoice = true,
             closes = false;
        PreviewProbe probe([&](QPrintPreviewDialog& dialog) {
            save = dialog.findChild<QAction*>(QStringLiteral("Act_SavePdf"));
            sheet = dialog.findChild<QAction*>(QStringLiteral("Act_ExportExcel"));
            closes = dialog.findChild<QAction*>(QStringLiteral("Act_ClosePreview"));
            auto* print = dialog.findChild<QAction*>(QStringLiteral("Act_Print"));
            QVERIFY(print);
            ReportPreview::setPrintDialogRunner([&](QPrintDialog& ask) {
                printAsked = true;
                toFile = ask.testOption(QAbstractPrintDialog::PrintToFile);
                // The printer list of the dialog: a file entry there is a save in disguise.
                fileChoice = false;
                for (QComboBox* box : ask.findChildren<QComboBox*>())
                    for (int i = 0; i < box->count(); ++i)
                        if (box->itemText(i).contains(QStringLiteral("PDF"))) fileChoice = true;
                return int(QDialog::Rejected);
            });
            print->trigger();
        });
        GridPrint::preview(customerList(5), listOptions(), restricted, nullptr, [](QWidget*) {});
        QCOMPARE(probe.shown, 1);
        QCOMPARE(save, !restricted);
        QCOMPARE(sheet, !restricted);
        QVERIFY(closes);
        QVERIFY(printAsked);
        QCOMPARE(toFile, !restricted);
        if (restricted) QVERIFY(!fileChoice);
    }

    void pageSetupInThePreviewLaysTheRowsOutAgain() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("turned.pdf"));
        int pages = 0;
        PreviewProbe probe([&](QPrintPreviewDialog& dialog) {
            // The user turns the paper in the preview's page setup, then prints to a file.
            dialog.printer()->setPageOrientation(QPageLayout::Landscape);
            auto* preview = dialog.findChild<QPrintPreviewWidget*>();
            preview->updatePreview();
            pages = preview->pageCount();
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(pdf);
            preview->print();
        });
        const GridPrint::Table table = customerList(120);
        GridPrint::preview(table, listOptions(), false);
        QCOMPARE(probe.shown, 1);
        // Landscape A4 holds fewer rows a page than portrait.
        QVERIFY(pages > GridPrint::layOut(table, listOptions()).pages.size());
        const QString printed = pdfText(pdf);
        QCOMPARE(printed.count(u'\f'), pages);
        QCOMPARE(printed.count(QStringLiteral("客户K0120号")), 1);
    }

    void pageSetupIsSkippableAndTakesThePaper() {
        GridPrint::Options options = listOptions();
        GridPrint::setPageSetupRunner([](QPageSetupDialog& dialog) {
            dialog.printer()->setPageSize(QPageSize(QPageSize::A5));
            return int(QDialog::Accepted);
        });
        QVERIFY(GridPrint::pageSetup(options));
        QCOMPARE(options.pageTenthsMm.toSize(), QSize(1480, 2100));
        GridPrint::setPageSetupRunner([](QPageSetupDialog&) { return int(QDialog::Rejected); });
        options.pageTenthsMm = QSizeF(2794, 1976);
        QVERIFY(!GridPrint::pageSetup(options));
        QCOMPARE(options.pageTenthsMm, QSizeF(2794, 1976));
        GridPrint::setPageSetupRunner({});
    }
};

ORDIX_TEST(TestGridPrint)
#include "test_gridprint.moc"
