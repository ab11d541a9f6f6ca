// The sales analysis windows through the test kit's server on this machine, over ORDIX_BENCH_BILLS
// bulk sale bills (100,000 when unset) with two receipts each, of 20 salespeople and 10,000
// customers added over two years. Target: every refresh within a second.
//
// RefreshSalesOutstanding/<type>: one refresh of TFmsalesoutstand's salesperson list (type 0 the
// bills in progress, 1 those of a month, 2 the receipts of a month, 3 every bill): the sums, the
// invoiceable amounts and the totals row.
// ClickSalesperson: the customer list of one salesperson over every bill.
// RefreshNewCustomerSales: one refresh of TFmstatinewcomsales over a month's new customers.
//
// Run: QT_QPA_PLATFORM=offscreen bench_salesanalysis [benchmark flags]
// ORDIX_SALESANALYSIS_SHOT=prefix first saves prefix-outstanding.png and prefix-newcustomers.png,
// the two windows over the demo data (under xvfb-run, as the desktop draws them).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "../common/guimain.h"
#include "bulkfiller.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "testserver.h"
#include "tfmsalesoutstand.h"
#include "tfmstatinewcomsales.h"

namespace {

int billCount() {
    const int n = std::atoi(qgetenv("ORDIX_BENCH_BILLS").constData());
    return n > 0 ? n : 100000;
}

// One server for every benchmark of the run: the fill takes longer than the measurements.
struct AnalysisBench {
    AnalysisBench() {
        testkit::TestServer::Options o;
        const int bills = billCount();
        o.fill = [bills](sqlite3* db) {
            const DbResult r = BulkFiller().fill(db, BulkFillSize{10000, 1, 0, bills, 1, 2 * bills, 20});
            return r ? QString() : r.message();
        };
        server = std::make_unique<testkit::TestServer>(o);
        if (!server->start()) return;
        client = std::make_unique<testkit::ClientFixture>(*server);
        TDM& dm = client->dm();
        dm.CurrentUserName = QStringLiteral("admin");
        // October 2026: a month of bills and receipts, and of customers added.
        dm.setClock([] { return QDateTime(QDate(2026, 10, 14), QTime(10, 0)); });
        receipts = server->sql(QStringLiteral("SELECT COUNT(*) FROM tlsalgmoney")).value(0, 0).toLongLong();
    }
    static AnalysisBench& shared() {
        static AnalysisBench bench;
        return bench;
    }
    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
    qint64 receipts = 0;
};

void RefreshSalesOutstanding(benchmark::State& state) {
    AnalysisBench& b = AnalysisBench::shared();
    if (!b.client) {
        state.SkipWithError("the server did not start");
        return;
    }
    ui::DialogRecorder boxes;
    TFmsalesoutstand w(b.client->dm(), 6025, int(state.range(0)));
    for (auto _ : state) {
        w.Sbtn_RefreshClick();
        if (w.LV_Main->topLevelItemCount() < 2 || !boxes.ids().isEmpty()) {
            state.SkipWithError("the salespeople were not listed");
            break;
        }
    }
    state.counters["rows"] = w.LV_Main->topLevelItemCount();
    state.counters["receipts"] = double(b.receipts);
}

void ClickSalesperson(benchmark::State& state) {
    AnalysisBench& b = AnalysisBench::shared();
    if (!b.client) {
        state.SkipWithError("the server did not start");
        return;
    }
    ui::DialogRecorder boxes;
    TFmsalesoutstand w(b.client->dm(), 6025, 3);
    QTreeWidgetItem* first = w.LV_Main->topLevelItem(0);
    for (auto _ : state) {
        w.LV_MainClick(first);
        if (w.LV_bot->topLevelItemCount() < 2 || !boxes.ids().isEmpty()) {
            state.SkipWithError("the customers were not listed");
            break;
        }
    }
    state.counters["rows"] = w.LV_bot->topLevelItemCount();
}

void RefreshNewCustomerSales(benchmark::State& state) {
    AnalysisBench& b = AnalysisBench::shared();
    if (!b.client) {
        state.SkipWithError("the server did not start");
        return;
    }
    ui::DialogRecorder boxes;
    TFmstatinewcomsales w(b.client->dm());
    for (auto _ : state) {
        w.Sbtn_refreshClick();
        if (w.LV_Main->topLevelItemCount() < 2 || !boxes.ids().isEmpty()) {
            state.SkipWithError("the bills were not listed");
            break;
        }
    }
    state.counters["rows"] = w.LV_Main->topLevelItemCount();
}

// Both windows over the demo data, as a user first sees them.
void saveShots(const QString& prefix) {
    testkit::TestServer::Options o;
    o.demo = true;
    testkit::TestServer server(o);
    if (!server.start()) {
        std::fprintf(stderr, "the demo server did not start\n");
        return;
    }
    testkit::ClientFixture setup(server);
    TDM& dm = setup.dm();
    dm.CurrentUserName = QStringLiteral("admin");
    dm.setClock([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); });
    TFmsalesoutstand outstanding(dm, 6025, 1);
    outstanding.show();
    outstanding.LV_MainClick(outstanding.LV_Main->topLevelItem(0));
    QApplication::processEvents();
    outstanding.grab().save(prefix + QStringLiteral("-outstanding.png"));
    TFmstatinewcomsales customers(dm);
    customers.show();
    // Every customer the demo added, over the free dates.
    customers.SBtn_ChartByDate->setChecked(true);
    customers.DTP_begin->setDate(QDate(2025, 1, 1));
    customers.Sbtn_refreshClick();
    QApplication::processEvents();
    customers.grab().save(prefix + QStringLiteral("-newcustomers.png"));
}

}  // namespace

BENCHMARK(RefreshSalesOutstanding)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ClickSalesperson)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(RefreshNewCustomerSales)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    if (const QString shot = qEnvironmentVariable("ORDIX_SALESANALYSIS_SHOT"); !shot.isEmpty())
        saveShots(shot);
    return benchgui::runRegistered(argc, argv);
}
