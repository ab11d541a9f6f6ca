// The stock voucher form printing a stored stock-out voucher of ORDIX_BENCH_LINES lines (500 when
// unset): "自定义打印(Htm格式)_1" (the voucher and its lines read, the template filled, the product
// table made, the page written in GBK; the browser is not started), and "直接打印(A4)" (the print
// list filled, the panel laid out as it prints and every page of the preview painted, here into a
// PDF file as the preview would paint its pages). One iteration is one press of the menu entry; the
// form is made and its lines loaded outside the timing. Our goals: the page within 300 ms, the A4
// preview within a second.
//
// Run: QT_QPA_PLATFORM=offscreen bench_voucherprint [benchmark flags]
// A picture of the A4 preview instead (on a display, e.g. under Xvfb):
//     ORDIX_BENCH_LINES=12 bench_voucherprint --preview-png=preview.png
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "../common/guimain.h"
#include "clientfixture.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "gbk.h"
#include "lineframe/tframeditselpro.h"
#include "products.h"
#include "testserver.h"
#include "tfmedittlexpopromang.h"

namespace {

int lineCount() {
    const int n = std::atoi(qgetenv("ORDIX_BENCH_LINES").constData());
    return n > 0 ? n : 500;
}

QStringList fixtureSql() {
    QStringList lines;
    for (int i = 0; i < lineCount(); ++i)
        lines << QStringLiteral("(%1, %2, 1, 'V%3', '产品%3', '规格%3', '个', '总仓库', 2, 20, 18, 40, 36)")
                     .arg(1000 + i)
                     .arg(i + 1)
                     .arg(i);
    return {QStringLiteral(
                "INSERT INTO tlExpoProMang (iID, sSortNo, sSortName, sNo, shabitus, sInProCom, "
                "sInProAdd, sExpoProCom, dDate, fMoney, sMemo, sCusLM) VALUES (1, '0001', '所有出库单', "
                "'CK-1', '未出库', '收货单位甲', '北京路1号', '本公司', 46357, 100, '备注', '张三')"),
            QStringLiteral(
                "INSERT INTO tjExpoProLit (iID, iRowNo, iFK6072, sNo, sName, specif, sUnit, swarehouse, "
                "iNumber, fEachPrice, fdisPrice, fTotalPrice, fRealTotalPrice) VALUES ") +
                lines.join(u',')};
}

struct Setup {
    testkit::TestServer server;
    std::unique_ptr<testkit::ClientFixture> client;
    QTemporaryDir program;
    std::unique_ptr<TFmEdittlExpoPromang> form;

    Setup()
        : server([] {
              testkit::TestServer::Options o;
              o.fixtureSql = fixtureSql();
              return o;
          }()) {}

    bool start(benchmark::State& state) {
        if (!server.start()) {
            state.SkipWithError("the server did not start");
            return false;
        }
        client = std::make_unique<testkit::ClientFixture>(server);
        TDM& dm = client->dm();
        dm.CurrentUserName = QStringLiteral("admin");
        const QString folder = HtmlTemplatePrinter::templateFolder(program.path());
        QDir().mkpath(folder);
        QFile tpl(QDir(folder).filePath(QStringLiteral("ckd01.htm")));
        if (!tpl.open(QIODevice::WriteOnly)) return false;
        tpl.write(
            gbk::encode(QStringLiteral("<html><body><h1>出库单 [出库单号]</h1><p>[收货单位] [出库日期]</p>"
                                       "[产品明细]<p>[总数] [总额] [折后总额] [金额大写]</p>"
                                       "<p>[备注说明]</p></body></html>\n")));
        tpl.close();
        RecordOpen open;
        open.TableCode = TFmEdittlExpoPromang::StockOut;
        open.TreeTypeId = 6541;
        open.RecordId = 1;
        open.Rights = QString(25, u'1');
        form = std::make_unique<TFmEdittlExpoPromang>(dm, open);
        form->closeStepMs = 0;
        form->htmlPrint.programDir = program.path();
        form->show();
        if (form->FramEditSelPro1->model().rowCount() < lineCount()) {
            state.SkipWithError("the voucher's lines did not load");
            return false;
        }
        return true;
    }
};

void HtmlPage(benchmark::State& state) {
    Setup s;
    if (!s.start(state)) return;
    ui::DesktopBrowserRecorder browser;
    ui::DialogRecorder boxes;
    const QString page = s.form->htmlPrint.outputPath(QStringLiteral("ac01.htm"));
    for (auto _ : state) s.form->PMN_P_ZDY_Html01Click();
    std::printf("HTML page of %d lines: %lld bytes, %lld opened\n", lineCount(), QFileInfo(page).size(),
                qint64(browser.urls().size()));
    if (!boxes.ids().isEmpty()) state.SkipWithError(qPrintable(boxes.ids().join(u',')));
    state.counters["lines"] = lineCount();
}

void A4Preview(benchmark::State& state) {
    Setup s;
    if (!s.start(state)) return;
    const QString pdf = QDir(s.program.path()).filePath(QStringLiteral("preview.pdf"));
    int pages = 0;
    s.form->runPrintPreview = [&](QPrinter& printer, QWidget& panel) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        RecordForm::printPanel(printer, panel, s.form->printPage());
        pages = panel.height();
    };
    for (auto _ : state) s.form->PMN_P_PrintClick();
    std::printf("A4 preview of %d lines: panel %d pixels high, PDF %lld bytes\n", lineCount(), pages,
                QFileInfo(pdf).size());
    state.counters["lines"] = lineCount();
}

}  // namespace

BENCHMARK(HtmlPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(A4Preview)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Shows the A4 preview of the voucher and saves what it shows; true when the picture was saved.
bool savePreviewPicture(const QString& path) {
    Setup s;
    if (!s.server.start()) return false;
    bool saved = false;
    QTimer::singleShot(3000, [&] {
        if (QWidget* preview = QApplication::activeModalWidget()) {
            saved = preview->grab().save(path);
            preview->close();
        }
    });
    s.client = std::make_unique<testkit::ClientFixture>(s.server);
    TDM& dm = s.client->dm();
    dm.CurrentUserName = QStringLiteral("admin");
    RecordOpen open;
    open.TableCode = TFmEdittlExpoPromang::StockOut;
    open.TreeTypeId = 6541;
    open.RecordId = 1;
    open.Rights = QString(25, u'1');
    TFmEdittlExpoPromang form(dm, open);
    form.show();
    form.PMN_P_PrintClick();
    return saved;
}

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QStringLiteral("--preview-png=")))
            return savePreviewPicture(arg.section(u'=', 1)) ? 0 : 1;
    }
    return benchgui::runRegistered(argc, argv);
}
