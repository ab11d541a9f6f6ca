// The receivables and dispatch dashboard (TFmsaleacoremag) through the test kit's server on this
// machine, over ORDIX_BENCH_BILLS bulk sale bills (100,000 when unset) of 10,000 customers, one
// receipt each, of which every fifth is still open (20,000): the others are closed after the fill.
// Targets: the receivables view (6083) fills within a second, a search within 300 ms.
//
// FillReceivables: one refresh of the upper list: the statement, the rows with their marks, the
// total row.
// SearchReceivables: one search for a customer's name within the view.
// FillDebtSummary: the debt summary of view 6083 (target 500 ms).
//
// Run: QT_QPA_PLATFORM=offscreen bench_dashboard [benchmark flags]
// ORDIX_DASHBOARD_SHOT=file.png first saves the window with a bill's receipts beneath (under
// xvfb-run or a display, as the desktop draws it).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QComboBox>
#include <QTreeWidget>
#include <cstdlib>
#include <memory>

#include "../common/guimain.h"
#include "bulkfiller.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "openbills.h"
#include "registry/windowregistry.h"
#include "testserver.h"
#include "tfmsaleacoremag.h"

namespace {

struct DashboardBench {
    DashboardBench() {
        testkit::TestServer::Options o;
        const int bills = financebench::billCount(100000);
        o.fill = [bills](sqlite3* db) { return financebench::fillOpenBills(db, bills); };
        server = std::make_unique<testkit::TestServer>(o);
        if (!server->start()) return;
        client = std::make_unique<testkit::ClientFixture>(*server);
        TDM& dm = client->dm();
        dm.CurrentUserName = QStringLiteral("admin");
        dm.DataVersion = 1013;
        dm.setClock([] { return QDateTime(QDate(2026, 10, 14), QTime(10, 0)); });
        open = server->sql(QStringLiteral("SELECT COUNT(*) FROM tlsalebill WHERE sHabitus='进行中'"))
                   .value(0, 0)
                   .toLongLong();
    }
    static DashboardBench& shared() {
        static DashboardBench bench;
        return bench;
    }
    std::unique_ptr<TFmsaleacoremag> window() {
        ModuleContext c;
        c.moduleCode = c.baseCode = 6083;
        c.title = QStringLiteral("销售应收与开票");
        std::unique_ptr<TFmsaleacoremag> w(TFmsaleacoremag::create(client->dm(), c));
        if (!w) return w;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->resize(1400, 800);
        w->show();
        return w;
    }
    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
    qint64 open = 0;
};

void FillReceivables(benchmark::State& state) {
    DashboardBench& b = DashboardBench::shared();
    if (!b.client) {
        state.SkipWithError("the server did not start");
        return;
    }
    ui::DialogRecorder boxes;
    auto w = b.window();
    for (auto _ : state) {
        w->SBtn_Refresh2Click();
        if (w->LV_Main->topLevelItemCount() != b.open + 1 || !boxes.ids().isEmpty()) {
            state.SkipWithError("the open bills were not listed");
            break;
        }
    }
    state.counters["rows"] = double(w->LV_Main->topLevelItemCount() - 1);
}

void SearchReceivables(benchmark::State& state) {
    DashboardBench& b = DashboardBench::shared();
    if (!b.client) {
        state.SkipWithError("the server did not start");
        return;
    }
    ui::DialogRecorder boxes;
    auto w = b.window();
    const QString buyer = w->LV_Main->topLevelItem(0)->text(1);
    w->CbB_SearchTxt->setEditText(buyer);
    for (auto _ : state) {
        w->SBtn_ListSearchClick();
        if (w->LV_Main->topLevelItemCount() < 2 || !boxes.ids().isEmpty()) {
            state.SkipWithError("the customer's bills were not found");
            break;
        }
    }
    state.counters["rows"] = double(w->LV_Main->topLevelItemCount() - 1);
}

void FillDebtSummary(benchmark::State& state) {
    DashboardBench& b = DashboardBench::shared();
    if (!b.client) {
        state.SkipWithError("the server did not start");
        return;
    }
    ui::DialogRecorder boxes;
    auto w = b.window();
    for (auto _ : state) {
        w->FillDebtSummary(*w->LV_Main);
        if (w->LV_Main->topLevelItemCount() < 2 || !boxes.ids().isEmpty()) {
            state.SkipWithError("the summary was not filled");
            break;
        }
    }
    state.counters["rows"] = double(w->LV_Main->topLevelItemCount() - 1);
}

}  // namespace

BENCHMARK(FillDebtSummary)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(FillReceivables)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(SearchReceivables)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    const QString shot = qEnvironmentVariable("ORDIX_DASHBOARD_SHOT");
    if (!shot.isEmpty()) {
        DashboardBench& b = DashboardBench::shared();
        if (b.client) {
            auto w = b.window();
            QTreeWidgetItem* first = w->LV_Main->topLevelItem(0);
            w->LV_Main->setCurrentItem(first);
            w->LV_MainClick(first);
            QApplication::processEvents();
            w->grab().save(shot);
        }
    }
    return benchgui::runRegistered(argc, argv);
}
