// The income and expense detail list (TFmallgeypaylist) through the test kit's server on this
// machine.
//
// FillMonth: one month of ORDIX_BENCH_ROWS rows (10,000 when unset), half sales receipts and half
// other income and expense records, and the list of type 0 refreshed over it: both reads, the grid
// filled and the total row added. One iteration is one refresh; the target is 300 ms.
//
// Run: QT_QPA_PLATFORM=offscreen bench_incomeexpenselist [benchmark flags]
#include <benchmark/benchmark.h>

#include <QSpinBox>
#include <QTableWidget>
#include <cstdlib>

#include "../common/guimain.h"
#include "clientfixture.h"
#include "dm/tdm.h"
#include "testserver.h"
#include "tfmallgeypaylist.h"

namespace {

int rowCount() {
    const int n = std::atoi(qgetenv("ORDIX_BENCH_ROWS").constData());
    return n > 0 ? n : 10000;
}

void FillMonth(benchmark::State& state) {
    const int n = rowCount();
    const int receipts = n / 2, records = n - receipts;
    testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
    // January 2026: days 46023 to 46053.
    o.fixtureSql = {
        QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM k WHERE i<%1) "
                       "INSERT INTO tlsalgmoney (iID, sNo, sPayCom, fmoney, shabitus, sMemo, dDate) "
                       "SELECT i, 'XK-'||i, '甲公司'||(i%50), (i%997)+0.5, '已到账', '', 46023+(i%31) FROM k")
            .arg(receipts),
        QStringLiteral(
            "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM k WHERE i<%1) "
            "INSERT INTO tlledmielit (iID, sNo, sName, sCompay, finmoney, fexmoney, shabitus, sMemo, "
            "dDate, iFK6071) SELECT i, 'SK-'||i, '其他收款', '乙公司'||(i%50), "
            "CASE WHEN i%2=0 THEN (i%313)+0.25 ELSE 0 END, CASE WHEN i%2=1 THEN (i%211)+0.75 ELSE 0 END, "
            "'已到账', '', 46023+(i%31), CASE WHEN i%5=0 THEN 7 ELSE -1 END FROM k")
            .arg(records),
    };
    testkit::TestServer server(o);
    if (!server.start()) {
        state.SkipWithError("the server did not start");
        return;
    }
    testkit::ClientFixture setup(server);
    TDM& dm = setup.dm();
    dm.CurrentUserName = QStringLiteral("admin");
    dm.ModuleTreeCodes = {TFmallgeypaylist::ReceiptModule};
    dm.ModuleRightsList = {QString(25, u'1')};
    TFmallgeypaylist list(dm, TFmallgeypaylist::All);
    list.SEdt_Year2->setValue(2026);
    list.SEdt_Month2->setValue(1);
    for (auto _ : state) {
        list.Refresh();
        if (list.SG_Main->rowCount() != n + 1) {
            state.SkipWithError("the month was not listed whole");
            break;
        }
    }
    state.counters["rows"] = n;
}

}  // namespace

BENCHMARK(FillMonth)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    return benchgui::runRegistered(argc, argv);
}
