// The stock voucher form saving a completed stock-out voucher of ORDIX_BENCH_LINES lines (500 when
// unset), shipped against a sale bill of as many lines, each a product of its own in one warehouse:
// the form's checks, the lines' plan (number cells, the sale bill's unshipped quantities, the stock
// rows), then the voucher, every line, every stock row's and unshipped quantity's move and the bill's
// shipped total in one batch, through the test kit's server on this machine. One iteration is one
// press of "保存"; the form is made and its lines imported from the bill outside the timing.
//
// Run: QT_QPA_PLATFORM=offscreen bench_vouchersave [benchmark flags]
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <cstdio>
#include <cstdlib>

#include "../common/guimain.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linestore.h"
#include "products.h"
#include "registry/windowregistry.h"
#include "testserver.h"
#include "tfmedittlexpopromang.h"

namespace {

int lineCount() {
    const int n = std::atoi(qgetenv("ORDIX_BENCH_LINES").constData());
    return n > 0 ? n : 500;
}

QStringList fixtureSql() {
    QStringList products, billLines;
    for (int i = 0; i < lineCount(); ++i) {
        products << QStringLiteral("('V%1', '产品%1', '总仓库', 100000)").arg(i);
        billLines << QStringLiteral("(%1, %2, 1, 'V%3', '产品%3', '总仓库', 2, 2, 10, 20, 20)")
                         .arg(1000 + i)
                         .arg(i + 1)
                         .arg(i);
    }
    return {
        QStringLiteral("INSERT INTO qdhproductinfo (sNo, sName, swarehouse, fwhnow) VALUES ") +
            products.join(u','),
        QStringLiteral("INSERT INTO tlsalebill (iID, sNo, sHabitus, sAlProd, fprocount, fExpoprocou) VALUES "
                       "(1, 'XS-1', '进行中', '同意发货', 0, 0)"),
        QStringLiteral("INSERT INTO tlsaleprolit (iID, iRowNo, iFK6025, sNo, sName, swarehouse, iNumber, "
                       "funProCout, fReserve1, fEachPrice, fdisPrice) VALUES ") +
            billLines.join(u',')};
}

void SaveCompletedVoucher(benchmark::State& state) {
    testkit::TestServer::Options o;
    o.fixtureSql = fixtureSql();
    testkit::TestServer server(o);
    if (!server.start()) {
        state.SkipWithError("the server did not start");
        return;
    }
    testkit::ClientFixture setup(server);
    TDM& dm = setup.dm();
    dm.CurrentUserName = QStringLiteral("admin");
    dm.WriteRegString(QStringLiteral("ckcomna"), QStringLiteral("本公司"));
    dm.WriteRegString(QStringLiteral("ckcomid"), QStringLiteral("1"));
    ui::DialogRecorder boxes;
    const int n = lineCount();
    for (auto _ : state) {
        state.PauseTiming();
        server.sql(QStringLiteral("UPDATE tlsaleprolit SET funProCout=iNumber"));
        RecordOpen open;
        open.TableCode = TFmEdittlExpoPromang::StockOut;
        open.TreeTypeId = 6541;
        open.Rights = QString(25, u'1');
        open.LinkedIds.insert(6025, 1);
        TFmEdittlExpoPromang form(dm, open);
        form.closeStepMs = 0;
        form.show();
        lines::LineGridModel& model = form.FramEditSelPro1->model();
        lines::LoadLinesByColumns(dm.recordServices().pool, model, 1, 6025, QStringLiteral("tlsaleprolit"), 1,
                                  2);
        model.trimAfterLines();
        state.ResumeTiming();
        if (!form.Save())
            state.SkipWithError(qPrintable(QStringLiteral("the save failed: ") + boxes.ids().join(u',')));
        state.PauseTiming();
        const double shipped =
            server.sql(QStringLiteral("SELECT fExpoprocou FROM tlsalebill")).value(0, 0).toDouble();
        if (model.rowCount() != n) state.SkipWithError("not every line was saved");
        std::printf("saved %d lines; the bill's shipped total now %.0f\n", n, shipped);
        state.ResumeTiming();
    }
    state.counters["lines"] = n;
}

}  // namespace

BENCHMARK(SaveCompletedVoucher)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    return benchgui::runRegistered(argc, argv);
}
