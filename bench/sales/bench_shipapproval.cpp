// The shipping approval window (TFmjudgesendepro) through the test kit's server on this machine.
//
// ListBillsInProgress: ORDIX_BENCH_BILLS unreleased bills in progress (5,000 when unset), listed by
// deadline into LV_Main; one iteration is one reload of the list. Target: 500 ms.
// CheckBillOfManyLines: a bill of ORDIX_BENCH_LINES lines (200 when unset), each of a product with
// stock rows in two warehouses; one iteration is the click on the bill: its lines loaded and each
// checked against the stock (one aggregate per line). Target: 300 ms.
//
// Run: QT_QPA_PLATFORM=offscreen bench_shipapproval [benchmark flags]
#include <benchmark/benchmark.h>

#include <QTreeWidget>
#include <cstdlib>

#include "../common/guimain.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "testserver.h"
#include "tfmjudgesendepro.h"

namespace {

int envCount(const char* name, int fallback) {
    const int n = std::atoi(qgetenv(name).constData());
    return n > 0 ? n : fallback;
}

QStringList shipRows(int bills, int lines) {
    return {
        QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM k WHERE i<%1) "
                       "INSERT INTO tlsalebill (iID, sNo, sCustom, sHabitus, sEmSale, sAlProd, fprocount, "
                       "fRealTotalMoney, fExpoprocou, dInPro) "
                       "SELECT i, 'XS-'||i, '客户'||(i % 700), '进行中', 'zhang', '不可发货', 20, 2000, 0, "
                       "46000 + (i % 400) FROM k")
            .arg(bills),
        QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM k WHERE i<%1) "
                       "INSERT INTO tlsaleprolit (iID, iRowNo, iFK6025, sNo, sName, iNumber, fEachPrice, "
                       "fdisPrice) SELECT i+1, i+1, 1, 'V'||i, '产品'||i, 3, 12.5, 12 FROM k")
            .arg(lines - 1),
        QStringLiteral(
            "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM k WHERE i<%1) "
            "INSERT INTO qdhproductinfo (iID, sNo, sName, swarehouse, fwhnow, fEachPrice, fdisprice) "
            "SELECT 2*i+1, 'V'||i, '产品'||i, '一号库', 5, 12, 11 FROM k UNION ALL "
            "SELECT 2*i+2, 'V'||i, '产品'||i, '二号库', i % 3, 13, 12 FROM k")
            .arg(lines - 1),
    };
}

struct ShipBench {
    ShipBench(int bills, int lines) {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql = shipRows(bills, lines);
        server = std::make_unique<testkit::TestServer>(o);
        if (!server->start()) return;
        client = std::make_unique<testkit::ClientFixture>(*server);
        TDM& dm = client->dm();
        dm.CurrentUserName = QStringLiteral("admin");
        dm.setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); });
        window = std::make_unique<TFmjudgesendepro>(dm, 6025, 6025);
    }
    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
    std::unique_ptr<TFmjudgesendepro> window;
};

void ListBillsInProgress(benchmark::State& state) {
    const int n = envCount("ORDIX_BENCH_BILLS", 5000);
    ui::DialogRecorder boxes;
    ShipBench b(n, 1);
    if (!b.window) {
        state.SkipWithError("the server did not start");
        return;
    }
    b.window->show();
    for (auto _ : state) {
        if (!b.window->LoadBills(QString(), TFmjudgesendepro::Unreleased) ||
            b.window->LV_Main->topLevelItemCount() != n) {
            state.SkipWithError("the bills were not listed");
            break;
        }
    }
    state.counters["bills"] = n;
}

void CheckBillOfManyLines(benchmark::State& state) {
    const int n = envCount("ORDIX_BENCH_LINES", 200);
    ui::DialogRecorder boxes;
    ShipBench b(1, n);
    if (!b.window) {
        state.SkipWithError("the server did not start");
        return;
    }
    b.window->show();
    QTreeWidget& bills = *b.window->LV_Main;
    for (auto _ : state) {
        state.PauseTiming();
        bills.clearSelection();
        state.ResumeTiming();
        bills.setCurrentItem(bills.topLevelItem(0));
        if (b.window->LV_bot->topLevelItemCount() != n ||
            b.window->LV_bot->topLevelItem(n - 1)->text(TFmjudgesendepro::ColStock) == QStringLiteral("0")) {
            state.SkipWithError("the lines were not checked");
            break;
        }
    }
    state.counters["lines"] = n;
}

}  // namespace

BENCHMARK(ListBillsInProgress)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(CheckBillOfManyLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    return benchgui::runRegistered(argc, argv);
}
