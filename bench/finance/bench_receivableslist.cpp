// The receivables list "应收款" (TFmsalemoney2015, kind 1) through the test kit's server on this
// machine, over ORDIX_BENCH_BILLS bulk sale bills (100,000 when unset) of 10,000 customers, one
// receipt each, of which every fifth stays in progress: the others are completed after the fill.
// Target: the list fills within 500 ms.
//
// FillReceivables: one refresh: the statement, the grid rows, the total row.
//
// Run: QT_QPA_PLATFORM=offscreen bench_receivableslist [benchmark flags]
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTableWidget>
#include <cstdlib>
#include <memory>

#include "../common/guimain.h"
#include "bulkfiller.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "openbills.h"
#include "testserver.h"
#include "tfmsalemoney2015.h"

namespace {

struct ReceivablesBench {
    ReceivablesBench() {
        testkit::TestServer::Options o;
        const int bills = financebench::billCount(100000);
        o.fill = [bills](sqlite3* db) { return financebench::fillOpenBills(db, bills); };
        server = std::make_unique<testkit::TestServer>(o);
        if (!server->start()) return;
        client = std::make_unique<testkit::ClientFixture>(*server);
        TDM& dm = client->dm();
        dm.CurrentUserName = QStringLiteral("admin");
        dm.setClock([] { return QDateTime(QDate(2026, 10, 14), QTime(10, 0)); });
    }
    static ReceivablesBench& shared() {
        static ReceivablesBench bench;
        return bench;
    }
    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
};

void FillReceivables(benchmark::State& state) {
    ReceivablesBench& b = ReceivablesBench::shared();
    if (!b.client) {
        state.SkipWithError("the server did not start");
        return;
    }
    ui::DialogRecorder boxes;
    TFmsalemoney2015 w(b.client->dm(), 6025, TFmsalemoney2015::Receivables);
    w.resize(1200, 800);
    w.show();
    for (auto _ : state) {
        w.Refresh();
        if (w.SG_Main->rowCount() < 2 || !boxes.ids().isEmpty()) {
            state.SkipWithError("the list was not filled");
            break;
        }
    }
    state.counters["rows"] = double(w.SG_Main->rowCount() - 1);
}

}  // namespace

BENCHMARK(FillReceivables)->Unit(benchmark::kMillisecond)->MinTime(3.0);

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    return benchgui::runRegistered(argc, argv);
}
