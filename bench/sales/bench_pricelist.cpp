// The price list form (TFmEditlpriceform) through the test kit's server on this machine, with
// ORDIX_BENCH_LINES lines (2,000 when unset).
//
// SaveNewPriceList: a new list's save: the line check, the lines' ids in one call, then one batch
// holding the list row and every line. The lines are put into a new list outside the timing and
// counted back after it. Our goal: within a second.
//
// HtmlPage: "自定义打印(Htm格式)" of a stored list: its row read, the print list filled from the grid,
// both product tables made, the template filled and the page written in GBK (the browser is not
// started). The form is made and its lines loaded outside the timing. Our goal: within 500 ms.
//
// Run: QT_QPA_PLATFORM=offscreen bench_pricelist [benchmark flags]
// A picture of the form holding the stored list instead (on a display, e.g. under Xvfb):
//     ORDIX_BENCH_LINES=12 bench_pricelist --form-png=form.png
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "../common/guimain.h"
#include "clientfixture.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "gbk.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linegridmodel.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "testserver.h"
#include "tfmeditlpriceform.h"

namespace {

int lineCount() {
    const int n = std::atoi(qgetenv("ORDIX_BENCH_LINES").constData());
    return n > 0 ? n : 2000;
}

QStringList storedListSql() {
    return {
        QStringLiteral(
            "INSERT INTO tlpriceform (iID, sSortNo, sSortName, sNo, sHabitus, sName, dDate, sMemo, "
            "sEmAgent) VALUES (1, '0001', '所有价格表', 'JG-1', '已生效', '年度价格表', 46357, "
            "'备注一' || char(13) || char(10) || '备注二', 'admin')"),
        QStringLiteral(
            "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM k WHERE i<%1) "
            "INSERT INTO tlpriformprolit (iID, iRowNo, iFK6100, sNo, sName, specif, sUnit, iNumber, "
            "fEachPrice, fdisPrice, fTotalPrice, fRealTotalPrice) "
            "SELECT 1000+i, i+1, 1, 'V'||i, '产品'||i, '规格'||i, '个', 1, 20, 18, 20, 18 FROM k")
            .arg(lineCount() - 1),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=100000 WHERE iSerNo IN (6100, 6101)"),
    };
}

struct Setup {
    testkit::TestServer server;
    std::unique_ptr<testkit::ClientFixture> client;
    QTemporaryDir program;
    std::unique_ptr<TFmEditlpriceform> form;

    Setup()
        : server([] {
              testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
              o.fixtureSql = storedListSql();
              return o;
          }()) {}

    bool start(benchmark::State& state, qint64 record) {
        if (!server.start()) {
            state.SkipWithError("the server did not start");
            return false;
        }
        client = std::make_unique<testkit::ClientFixture>(server);
        TDM& dm = client->dm();
        dm.CurrentUserName = QStringLiteral("admin");
        const QString rights(25, u'1');
        dm.ModuleTreeCodes = {TFmEditlpriceform::Module};
        dm.ModuleRightsList = {rights};
        sales::registerWindows(dm.windows());
        const QString folder = HtmlTemplatePrinter::templateFolder(program.path());
        QDir().mkpath(folder);
        QFile tpl(QDir(folder).filePath(QStringLiteral("jgb01.htm")));
        if (!tpl.open(QIODevice::WriteOnly)) return false;
        tpl.write(
            gbk::encode(QStringLiteral("<html><body><h1>[名称] [编号]</h1><p>[状态] [日期] [生效日期]</p>"
                                       "[产品明细]<p>[总数] [总额] [折后总额]</p>[PRODUCTLIST]"
                                       "<p>[备注说明]</p></body></html>\n")));
        tpl.close();
        const RecordEditorEntry* entry = dm.windows().recordEditor(TFmEditlpriceform::Module);
        RecordOpen open;
        dm.recordOpener().prepare(*entry, 0, TFmEditlpriceform::Module, TFmEditlpriceform::Module, record,
                                  QString(), rights, 0, open);
        form = std::unique_ptr<TFmEditlpriceform>(
            static_cast<TFmEditlpriceform*>(entry->make(dm, open, nullptr).release()));
        form->closeStepMs = 0;
        form->htmlPrint.programDir = program.path();
        form->show();
        return true;
    }
};

void SaveNewPriceList(benchmark::State& state) {
    Setup s;
    if (!s.start(state, 0)) return;
    ui::DialogRecorder boxes;
    const int n = lineCount();
    int saves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.form->New();
        s.form->setValue(u"sName", QStringLiteral("价格表%1").arg(saves));
        lines::LineGridModel& m = s.form->FramEditSelPro1->model();
        for (int i = 0; i < n; ++i) {
            const int r = m.addProduct([i](const QString& key) -> QVariant {
                if (key == u"SNO") return QStringLiteral("V%1").arg(i);
                if (key == u"SNAME") return QStringLiteral("产品%1").arg(i);
                if (key == u"FEACHPRICE") return 12.5;
                if (key == u"FDISPRICE") return 11.0;
                return {};
            });
            m.setValue(r, m.column(u"INUMBER"), 2.0);
            m.RecalcLineTotals(0, r);
        }
        boxes.clear();
        state.ResumeTiming();
        const bool saved = s.form->Save();
        state.PauseTiming();
        ++saves;
        const qint64 stored = s.server
                                  .sql(QStringLiteral("SELECT Count(*) FROM tlpriformprolit WHERE iFK6100=%1")
                                           .arg(s.form->recordTag()))
                                  .value(0, 0)
                                  .toLongLong();
        if (!saved || stored != n) {
            state.SkipWithError(
                qPrintable(QStringLiteral("the list was not saved whole: ") + boxes.ids().join(u',')));
            break;
        }
        state.ResumeTiming();
    }
    state.counters["lines"] = n;
}

void HtmlPage(benchmark::State& state) {
    Setup s;
    if (!s.start(state, 1)) return;
    if (s.form->FramEditSelPro1->model().rowCount() < lineCount()) {
        state.SkipWithError("the list's lines did not load");
        return;
    }
    ui::DesktopBrowserRecorder browser;
    ui::DialogRecorder boxes;
    const QString page = s.form->htmlPrint.outputPath(QStringLiteral("aj01.htm"));
    for (auto _ : state) s.form->PMN_P_ZDY_HtmlClick();
    std::printf("HTML page of %d lines: %lld bytes, %lld opened\n", lineCount(), QFileInfo(page).size(),
                qint64(browser.urls().size()));
    if (!boxes.ids().isEmpty()) state.SkipWithError(qPrintable(boxes.ids().join(u',')));
    state.counters["lines"] = lineCount();
}

}  // namespace

BENCHMARK(SaveNewPriceList)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(HtmlPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Opens the stored list in the form, as a user would see it, and saves a picture of the window;
// true when saved.
bool saveFormPicture(const QString& path) {
    Setup s;
    if (!s.server.start()) return false;
    s.client = std::make_unique<testkit::ClientFixture>(s.server);
    TDM& dm = s.client->dm();
    dm.CurrentUserName = QStringLiteral("admin");
    const QString rights(25, u'1');
    dm.ModuleTreeCodes = {TFmEditlpriceform::Module, TFmEditlpriceform::PlanModule,
                          TFmEditlpriceform::PromotionModule};
    dm.ModuleRightsList = {rights, rights, rights};
    sales::registerWindows(dm.windows());
    const RecordEditorEntry* entry = dm.windows().recordEditor(TFmEditlpriceform::Module);
    RecordOpen open;
    dm.recordOpener().prepare(*entry, 0, TFmEditlpriceform::Module, TFmEditlpriceform::Module, 1, QString(),
                              rights, 0, open);
    std::unique_ptr<RecordForm> form = entry->make(dm, open, nullptr);
    form->show();
    QApplication::processEvents();
    return form->grab().save(path);
}

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QStringLiteral("--form-png=")))
            return saveFormPicture(arg.section(u'=', 1)) ? 0 : 1;
    }
    return benchgui::runRegistered(argc, argv);
}
