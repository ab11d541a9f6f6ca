// The save of a new sale bill with its stock-out (TFmEdittlsalebill::Save) through the test kit's
// server on this machine.
//
// SaveNewBillWithStockOut: a new bill of ORDIX_BENCH_LINES lines (500 when unset), each a product
// of its own with a stock row in one warehouse, saved with "同步生成出库单" ticked: the reads ahead of
// the batch (the number check, the id blocks, the stock rows), then one batch holding the bill row,
// its lines, the voucher, the voucher's lines, every unshipped quantity and stock row moved and the
// bill's shipped total. One iteration is one save; the lines are put into a new bill outside the
// timing, and the stock is checked back after it.
//
// Run: QT_QPA_PLATFORM=offscreen bench_salebillsave [benchmark flags]
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QLineEdit>
#include <cstdlib>

#include "../common/guimain.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linegridmodel.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "testserver.h"
#include "tfmedittlsalebill.h"

namespace {

int envCount(const char* name, int fallback) {
    const int n = std::atoi(qgetenv(name).constData());
    return n > 0 ? n : fallback;
}

void SaveNewBillWithStockOut(benchmark::State& state) {
    const int n = envCount("ORDIX_BENCH_LINES", 500);
    testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
    o.fixtureSql = {
        QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM k WHERE i<%1) "
                       "INSERT INTO qdhproductinfo (iID, sNo, sName, swarehouse, fwhnow) "
                       "SELECT i+1, 'V'||i, '产品'||i, '总仓库', 1000000 FROM k")
            .arg(n - 1),
    };
    testkit::TestServer server(o);
    if (!server.start()) {
        state.SkipWithError("the server did not start");
        return;
    }
    testkit::ClientFixture setup(server);
    TDM& dm = setup.dm();
    dm.CurrentUserName = QStringLiteral("admin");
    const QString rights(25, u'1');
    dm.ModuleTreeCodes = {TFmEdittlsalebill::Module, 6072};
    dm.ModuleRightsList = {rights, rights};
    dm.StockOutRight = 1;
    dm.WriteRegString(QStringLiteral("sscomna"), QStringLiteral("本公司"));
    dm.WriteRegString(QStringLiteral("sscomid"), QStringLiteral("7"));
    sales::registerWindows(dm.windows());
    ui::DialogRecorder boxes;

    const RecordEditorEntry* entry = dm.windows().recordEditor(TFmEdittlsalebill::Module);
    RecordOpen open;
    dm.recordOpener().prepare(*entry, 0, TFmEdittlsalebill::Module, TFmEdittlsalebill::Module, 0, QString(),
                              rights, 0, open);
    auto form = std::unique_ptr<TFmEdittlsalebill>(
        static_cast<TFmEdittlsalebill*>(entry->make(dm, open, nullptr).release()));
    form->closeStepMs = 0;
    form->show();
    int saves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        form->New();
        form->setValue(u"sCustom", QStringLiteral("散客"));
        form->ChB_sAlInvo->setChecked(false);
        form->chk_AndOutPro->setChecked(true);
        lines::LineGridModel& m = form->FramEditSelPro1->model();
        for (int i = 0; i < n; ++i) {
            const int r = m.addProduct([i](const QString& key) -> QVariant {
                if (key == u"SNO") return QStringLiteral("V%1").arg(i);
                if (key == u"SNAME") return QStringLiteral("产品%1").arg(i);
                if (key == u"SWAREHOUSE") return QStringLiteral("总仓库");
                if (key == u"FEACHPRICE" || key == u"FDISPRICE") return 12.5;
                return {};
            });
            m.setValue(r, m.column(u"INUMBER"), 2.0);
            m.RecalcLineTotals(0, r);
        }
        boxes.clear();
        state.ResumeTiming();
        const bool saved = form->Save();
        state.PauseTiming();
        ++saves;
        const Dataset f = server.sql(QStringLiteral(
            "SELECT (SELECT Sum(fwhnow) FROM qdhproductinfo), (SELECT Count(*) FROM tjExpoProLit), "
            "(SELECT Sum(funProCout) FROM tlsaleprolit)"));
        if (!saved || f.value(0, 0).toDouble() != 1000000.0 * n - 2.0 * n * saves ||
            f.value(0, 1).toLongLong() != qint64(n) * saves || f.value(0, 2).toDouble() != 0) {
            state.SkipWithError(
                qPrintable(QStringLiteral("the save did not book its stock-out: ") + boxes.ids().join(u',')));
            break;
        }
        state.ResumeTiming();
    }
    state.counters["lines"] = n;
}

}  // namespace

BENCHMARK(SaveNewBillWithStockOut)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    return benchgui::runRegistered(argc, argv);
}
