// The query service's cost: a 50-row page of a 100,000-row table through the server against the same
// statement run in-process on the jet layer, and small requests per second over 5 connections.
//
// Run: bench_server [benchmark flags] 2>/dev/null   (the server logs one line per request to stderr)
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <atomic>

#include "jetconnection.h"
#include "processsetup.h"
#include "jettranslator.h"
#include "testserver.h"
#include "wireclient.h"

namespace {

const char* const PageSql = "SELECT TOP 50 iID, sName, fMoney, dDate FROM tBench WHERE fMoney>:afMoney ORDER BY iID DESC";

testkit::TestServer& server() {
    static testkit::TestServer* s = [] {
        testkit::TestServer::Options o;
        o.workers = 8;
        o.fixtureSql = {
            QStringLiteral("CREATE TABLE tBench (iID INTEGER PRIMARY KEY, sName TEXT COLLATE NOCASE, fMoney REAL, dDate DATE)"),
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<100000) "
                           "INSERT INTO tBench SELECT i, 'customer ' || i, i*1.5, 45000+i%1000 FROM n")};
        auto* t = new testkit::TestServer(o);
        if (!t->start()) qFatal("server: %s", qPrintable(t->error()));
        return t;
    }();
    return *s;
}

const SqlParams PageParams{{QStringLiteral("afMoney"), 10.0}};

void BM_PageInProcess(benchmark::State& state) {
    JetConnection c(std::make_shared<JetTranslator>());
    c.open(server().databasePath());
    for (auto _ : state) {
        const JetResult r = c.run(QLatin1String(PageSql), PageParams);
        if (r.dataset.rowCount() != 50) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(r.dataset.rows.data());
    }
}
BENCHMARK(BM_PageInProcess)->Unit(benchmark::kMicrosecond);

void BM_PageThroughServer(benchmark::State& state) {
    auto client = server().client();
    for (auto _ : state) {
        const Dataset d = client->query(QLatin1String(PageSql), PageParams);
        if (d.rowCount() != 50) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(d.rows.data());
    }
}
BENCHMARK(BM_PageThroughServer)->Unit(benchmark::kMicrosecond);

// Small requests over several connections at once: each benchmark thread is one client connection.
void BM_SmallRequests(benchmark::State& state) {
    auto client = server().client();
    qint64 id = 1 + state.thread_index() * 997;
    for (auto _ : state) {
        const Dataset d = client->query(QStringLiteral("SELECT sName FROM tBench WHERE iID=:aiID"),
                                        {{QStringLiteral("aiID"), id}});
        benchmark::DoNotOptimize(d.rows.data());
        id = id % 100000 + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SmallRequests)->Threads(1)->Threads(5)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    processsetup::prepare();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    server();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
