// The salesperson warnings and the sales funnel through the test kit's server on this machine, over
// bulk data: 100,000 customers with 200,000 contact records, 100,000 sale bills of 20 salespeople
// and ORDIX_BENCH_QUOTES quotes (50,000 when unset) at five stages. Targets: the warnings refresh
// within a second, the funnel within 500 ms.
//
// RefreshWarnings/<who>: one refresh of TFmMySaleRemind's three measures and summary (0 the whole
// team, 1 the salesperson of every customer, 2 a salesperson of bills only).
// RefreshFunnel/<period>: one refresh of TFmSalesFunnel (0 every quote, 1 this month): both stage
// lists, the figures of the root category, the bands and the totals row.
//
// Run: QT_QPA_PLATFORM=offscreen bench_salesfunnel [benchmark flags]
// ORDIX_SALESFUNNEL_SHOT=prefix first saves prefix-warnings.png and prefix-funnel.png, the two
// windows over the demo data (under xvfb-run, as the desktop draws them). ORDIX_BENCH_PLANS=1
// prints the plans SQLite picks for the statements.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "../common/benchdb.h"
#include "../common/guimain.h"
#include "bulkfiller.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "salesfunnel.h"
#include "salesremind.h"
#include "testserver.h"
#include "tfmmysaleremind.h"
#include "tfmsalesfunnel.h"

namespace {

int quoteCount() {
    const int n = std::atoi(qgetenv("ORDIX_BENCH_QUOTES").constData());
    return n > 0 ? n : 50000;
}

void printPlans(sqlite3* db) {
    using salesremind::Measure;
    for (Measure m : {Measure::Contact, Measure::NewCustomer, Measure::SaleBill})
        for (bool team : {true, false}) benchdb::printTranslatedPlan(db, salesremind::daysStatement(m, team));
    benchdb::printTranslatedPlan(db, salesfunnel::Reader::totalsStatement(QStringLiteral("0001"), false));
    benchdb::printTranslatedPlan(db, salesfunnel::Reader::totalsStatement(QStringLiteral("0001"), true));
}

// One server for every benchmark of the run: the fill takes longer than the measurements.
struct FunnelBench {
    FunnelBench() {
        testkit::TestServer::Options o;
        const int quotes = quoteCount();
        o.fill = [quotes](sqlite3* db) {
            BulkFillSize size{100000, 1, 2, 100000, 1, 0, 20};
            size.quotes = quotes;
            const DbResult r = BulkFiller().fill(db, size);
            if (r && qEnvironmentVariableIsSet("ORDIX_BENCH_PLANS")) printPlans(db);
            return r ? QString() : r.message();
        };
        server = std::make_unique<testkit::TestServer>(o);
        if (!server->start()) return;
        client = std::make_unique<testkit::ClientFixture>(*server);
        TDM& dm = client->dm();
        dm.CurrentUserName = QStringLiteral("admin");
        dm.ModuleTreeCodes = {6019, 6061, 6025};
        dm.WriteRegString(QStringLiteral("qdmysalremi610"), QStringLiteral("0"));
        dm.setClock([] { return QDateTime(QDate(2026, 11, 14), QTime(10, 0)); });
        const auto count = [this](const char* sql) {
            return server->sql(QString::fromLatin1(sql)).value(0, 0).toLongLong();
        };
        rows = {count("SELECT COUNT(*) FROM tlsalebusin"), count("SELECT COUNT(*) FROM tlcustomercom"),
                count("SELECT COUNT(*) FROM tlsalebill"), count("SELECT COUNT(*) FROM tlsalechance")};
    }
    static FunnelBench& shared() {
        static FunnelBench bench;
        return bench;
    }
    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
    std::array<qint64, 4> rows{};
};

void RefreshWarnings(benchmark::State& state) {
    FunnelBench& b = FunnelBench::shared();
    if (!b.client) {
        state.SkipWithError("the server did not start");
        return;
    }
    ui::DialogRecorder boxes;
    TFmMySaleRemind w(b.client->dm(), TFmMySaleRemind::TeamView);
    w.show();
    const QString people[] = {QStringLiteral("团队整体"), QStringLiteral("admin"), QStringLiteral("业务员3")};
    w.Lbl_UserName->setText(people[state.range(0)]);
    for (auto _ : state) {
        w.Refresh();
        if (w.Lbl_speakerCon_saleword->text().isEmpty() || !boxes.ids().isEmpty()) {
            state.SkipWithError("the warnings were not shown");
            break;
        }
    }
    state.counters["records"] = double(b.rows[0]);
    state.counters["customers"] = double(b.rows[1]);
    state.counters["bills"] = double(b.rows[2]);
}

void RefreshFunnel(benchmark::State& state) {
    FunnelBench& b = FunnelBench::shared();
    if (!b.client) {
        state.SkipWithError("the server did not start");
        return;
    }
    ui::DialogRecorder boxes;
    TFmSalesFunnel w(b.client->dm());
    w.show();
    if (state.range(0) == 1) w.selectPeriod(w.SBtn_Month);
    for (auto _ : state) {
        w.Refresh();
        if (w.LV_SalesFunnelList->topLevelItemCount() < 2 || !boxes.ids().isEmpty()) {
            state.SkipWithError("the stages were not listed");
            break;
        }
    }
    state.counters["quotes"] = double(b.rows[3]);
    const QTreeWidgetItem* totals =
        w.LV_SalesFunnelList->topLevelItem(w.LV_SalesFunnelList->topLevelItemCount() - 1);
    state.counters["counted"] = totals->text(TFmSalesFunnel::ColCustomers).toDouble();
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
    dm.ModuleTreeCodes = {6019, 6061, 6025, -6045, -6097};
    dm.WriteRegString(QStringLiteral("qdmysalremi610"), QStringLiteral("0"));
    dm.setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); });
    auto* warnings = new TFmMySaleRemind(dm, TFmMySaleRemind::TeamView);
    warnings->show();
    QApplication::processEvents();
    warnings->grab().save(prefix + QStringLiteral("-warnings.png"));
    warnings->close();
    TFmSalesFunnel funnel(dm);
    funnel.show();
    QApplication::processEvents();
    funnel.grab().save(prefix + QStringLiteral("-funnel.png"));
    QApplication::processEvents();
}

}  // namespace

BENCHMARK(RefreshWarnings)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(RefreshFunnel)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    if (const QString shot = qEnvironmentVariable("ORDIX_SALESFUNNEL_SHOT"); !shot.isEmpty()) saveShots(shot);
    return benchgui::runRegistered(argc, argv);
}
