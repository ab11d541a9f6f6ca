// A new stock-out voucher importing a sale bill of ORDIX_BENCH_LINES lines (500 when unset) through
// "从销售单导入": the record picker listing the bills left to ship and the bill chosen (by a runner in
// place of the user), the bill's unshipped lines read into the grid, the header filled, and the
// window's pending events (the grid painting) handled. One iteration is one import into a fresh
// voucher; making and showing the form is outside the timing.
//
// Run: QT_QPA_PLATFORM=offscreen bench_voucherimport [benchmark flags]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>

#include "../common/guimain.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lineframe/tframeditselpro.h"
#include "pickers/tfrmselperson.h"
#include "products.h"
#include "testserver.h"
#include "tfmedittlexpopromang.h"

namespace {

int importLineCount() {
    const int n = std::atoi(qgetenv("ORDIX_BENCH_LINES").constData());
    return n > 0 ? n : 500;
}

QStringList importFixtureSql() {
    QStringList billLines;
    for (int i = 0; i < importLineCount(); ++i)
        billLines << QStringLiteral("(%1, %2, 1, 'V%3', '产品%3', '总仓库', 2, 2, 10, 20, 20)")
                         .arg(1000 + i)
                         .arg(i + 1)
                         .arg(i);
    return {
        QStringLiteral(
            "INSERT INTO tlsalebill (iID, sSortNo, sNo, sHabitus, sAlProd, fprocount, fExpoprocou, sCustom) "
            "VALUES (1, '0001', 'XS-1', '进行中', '同意发货', 1000, 0, '客户甲')"),
        QStringLiteral("INSERT INTO tlsaleprolit (iID, iRowNo, iFK6025, sNo, sName, swarehouse, iNumber, "
                       "funProCout, fReserve1, fEachPrice, fdisPrice) VALUES ") +
            billLines.join(u',')};
}

void ImportSaleBill(benchmark::State& state) {
    testkit::TestServer::Options o;
    o.fixtureSql = importFixtureSql();
    testkit::TestServer server(o);
    if (!server.start()) {
        state.SkipWithError("the server did not start");
        return;
    }
    testkit::ClientFixture setup(server);
    TDM& dm = setup.dm();
    dm.CurrentUserName = QStringLiteral("admin");
    dm.dmNormal().runPicker = [](QDialog& d) {
        auto& p = static_cast<TfrmSelPerson&>(d);
        p.prepare();
        if (p.lvSomeOne->topLevelItemCount() > 0) p.lvSomeOne->topLevelItem(0)->setSelected(true);
        p.addSelected();
        return p.confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    ui::DialogRecorder boxes;
    const int n = importLineCount();
    for (auto _ : state) {
        state.PauseTiming();
        RecordOpen open;
        open.TableCode = TFmEdittlExpoPromang::StockOut;
        open.TreeTypeId = 6541;
        open.Rights = QString(25, u'1');
        TFmEdittlExpoPromang form(dm, open);
        form.show();
        QApplication::processEvents();
        state.ResumeTiming();
        form.PMN_Inport_XSDClick();
        QApplication::processEvents();
        state.PauseTiming();
        const double quantity = form.FramEditSelPro1->model().summaryNumber(4).value_or(0);
        if (form.SaleBillId != 1 || quantity != 2.0 * n) {
            state.SkipWithError(
                qPrintable(QStringLiteral("the import fell short: ") + boxes.ids().join(u',')));
            break;
        }
        std::printf("imported %d lines, quantity %.0f\n", n, quantity);
        state.ResumeTiming();
    }
    state.counters["lines"] = n;
}

}  // namespace

BENCHMARK(ImportSaleBill)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    return benchgui::runRegistered(argc, argv);
}
