// The query service's cost: a 50-row page of a 100,000-row table through the server against the same
// statement run in-process on the jet layer, the last page and a whole-table scan, and small
// requests per second over 5 connections.
// How evenly writers are served: 1,000 single-row inserts from 4 and from 16 connections at once.
// With ORDIX_SOAK_SECONDS set, a steady mixed load of 100 clients for that long, and how much the
// process's resident memory grows after its first minute.
//
// Run: bench_server [benchmark flags] 2>/dev/null   (the server logs one line per request to stderr)
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "../common/loopbackfloor.h"
#include "jetconnection.h"
#include "jettranslator.h"
#include "plainsocket.h"
#include "processsetup.h"
#include "serverdatabase.h"
#include "testserver.h"
#include "wireanswer.h"
#include "wireclient.h"
#include "wireframe.h"

namespace {

const char* const PageSql =
    "SELECT TOP 50 iID, sName, fMoney, dDate FROM tBench WHERE fMoney>:afMoney ORDER BY iID DESC";

// Rows of the table: ORDIX_BENCH_ROWS, 100,000 when unset.
qint64 rows() {
    static const qint64 n = qEnvironmentVariableIsSet("ORDIX_BENCH_ROWS")
                                ? qMax<qint64>(1000, qEnvironmentVariableIntValue("ORDIX_BENCH_ROWS"))
                                : 100000;
    return n;
}

// The list's statements of a category and of a word in the name; every 7th name holds the word, and
// the first of 20 categories ("0001...") holds every 20th row.
const char* const CategoryCountSql = "SELECT iID FROM tBench WHERE (sSortNo LIKE '0001%') GROUP BY iID";
const char* const CategoryPageSql =
    "SELECT TOP 50 iID, sName, fMoney, dDate FROM tBench WHERE (sSortNo LIKE '0001%') ORDER BY iID DESC";
const char* const WordCountSql = "SELECT iID FROM tBench WHERE (sName LIKE '%科技%') GROUP BY iID";
const char* const LastPageSql = "SELECT iID, sName, fMoney, dDate FROM tBench ORDER BY iID";

testkit::TestServer& server() {
    static testkit::TestServer* s = [] {
        testkit::TestServer::Options o;
        o.workers = 8;
        o.fixtureSql = {
            QStringLiteral("CREATE TABLE tBench (iID INTEGER PRIMARY KEY, sName TEXT COLLATE NOCASE, fMoney "
                           "REAL, dDate DATE, sSortNo TEXT COLLATE NOCASE)"),
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                           "INSERT INTO tBench SELECT i, 'customer ' || i || CASE WHEN i%7=0 THEN ' 科技' "
                           "ELSE '' END, i*1.5, 45000+i%1000, printf('%04d%04d', 1+i%20, i%1000) FROM n")
                .arg(rows()),
            QStringLiteral("CREATE INDEX ixBenchSortNo ON tBench (sSortNo)"),
            QStringLiteral(
                "CREATE TABLE tWrite (iID INTEGER PRIMARY KEY, iConn INTEGER, sName TEXT COLLATE NOCASE, "
                "fMoney REAL, dDate DATE)")};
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

// The same page through the protocol's encoders without a network: the statement written straight
// into the answer's encoding, as the server does, and the client's decoding, on one thread.
void BM_PageEncodedInProcess(benchmark::State& state) {
    JetConnection c(std::make_shared<JetTranslator>());
    c.open(server().databasePath());
    for (auto _ : state) {
        const JetResult r = c.run(QLatin1String(PageSql), PageParams, {.encoded = true});
        const QByteArray frame = WireAnswer::ofEncodedDataset(1, r.encoded).toFrame();
        const std::optional<WireAnswer> a = WireAnswer::decode(frame.mid(WireFrame::HeaderSize));
        if (!a || a->dataset.rowCount() != 50) state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_PageEncodedInProcess)->Unit(benchmark::kMicrosecond);

// What this machine's loopback costs by itself, for an answer of the page's size.
void BM_LoopbackFloor(benchmark::State& state) {
    const qsizetype answerSize =
        WireAnswer::ofDataset(1,
                              [] {
                                  JetConnection c(std::make_shared<JetTranslator>());
                                  c.open(server().databasePath());
                                  return c.run(QLatin1String(PageSql), PageParams).dataset;
                              }())
            .toFrame()
            .size();
    benchfloor::measureLoopbackFloor(state, answerSize);
}
BENCHMARK(BM_LoopbackFloor)->Unit(benchmark::kMicrosecond);

// The list window's count statement of a name prefix, asked as a count-only QUERY.
void BM_CountThroughServer(benchmark::State& state) {
    auto client = server().client();
    qint64 expected = 0;  // "customer 1", "customer 1x", "customer 1xx", ...
    for (qint64 p = 1; p <= rows(); p *= 10) expected += qMin(p, rows() - p + 1);
    for (auto _ : state) {
        const qint64 n = client->count(
            QStringLiteral("SELECT iID FROM tBench WHERE (sName LIKE 'customer 1%') GROUP BY iID"));
        if (n != expected) state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_CountThroughServer)->Unit(benchmark::kMillisecond);

// The count of a category (a prefix of the indexed sort number) and of a word anywhere in the name.
void BM_CategoryCountThroughServer(benchmark::State& state) {
    auto client = server().client();
    for (auto _ : state)
        if (client->count(QLatin1String(CategoryCountSql)) != rows() / 20) state.SkipWithError("wrong count");
}
BENCHMARK(BM_CategoryCountThroughServer)->Unit(benchmark::kMillisecond);

void BM_WordCountThroughServer(benchmark::State& state) {
    auto client = server().client();
    for (auto _ : state)
        if (client->count(QString::fromUtf8(WordCountSql)) != rows() / 7) state.SkipWithError("wrong count");
}
BENCHMARK(BM_WordCountThroughServer)->Unit(benchmark::kMillisecond);

// The first page of a large category, newest first: the rowid walk finds it at once.
void BM_CategoryPageThroughServer(benchmark::State& state) {
    auto client = server().client();
    for (auto _ : state)
        if (client->query(QLatin1String(CategoryPageSql)).rowCount() != 50)
            state.SkipWithError("wrong row count");
}
BENCHMARK(BM_CategoryPageThroughServer)->Unit(benchmark::kMicrosecond);

// The list's last page: the rows before it skipped, as the list asks for a page far down.
void BM_LastPageThroughServer(benchmark::State& state) {
    auto client = server().client();
    const QString sql = QLatin1String(LastPageSql);
    for (auto _ : state) {
        const Dataset d = client->query(sql, {}, rows() - 50);
        if (d.rowCount() != 50) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(d.rows.data());
    }
}
BENCHMARK(BM_LastPageThroughServer)->Unit(benchmark::kMicrosecond);

// The same page where the skip cannot be left to SQLite (the text carries a LIMIT of its own) and
// the rows before it are stepped over one by one in the layer: what every skip cost before.
void BM_LastPageSteppedThroughServer(benchmark::State& state) {
    auto client = server().client();
    const QString sql =
        QStringLiteral("SELECT iID, sName, fMoney, dDate FROM tBench ORDER BY iID LIMIT %1").arg(rows());
    for (auto _ : state) {
        const Dataset d = client->query(sql, {}, rows() - 50);
        if (d.rowCount() != 50) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(d.rows.data());
    }
}
BENCHMARK(BM_LastPageSteppedThroughServer)->Unit(benchmark::kMicrosecond);

// A statement that reads the whole table, from the connections' page cache or the file's map.
void BM_ScanThroughServer(benchmark::State& state) {
    auto client = server().client();
    for (auto _ : state) {
        const Dataset d =
            client->query(QStringLiteral("SELECT Count(*) FROM tBench WHERE sName LIKE '%99%'"));
        if (d.rowCount() != 1) state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_ScanThroughServer)->Unit(benchmark::kMillisecond);

// The same scan in-process with SQLite's own page cache and no map (0) and with what the server
// gives each connection by default (1).
void BM_ScanInProcess(benchmark::State& state) {
    JetConnectionOptions o;
    if (state.range(0) == 1) {
        const DatabaseMemory memory;
        o.cacheBytes = memory.connectionCacheBytes();
        o.mapBytes = memory.mapBytes;
    }
    JetConnection c(std::make_shared<JetTranslator>(), o);
    c.open(server().databasePath());
    for (auto _ : state) {
        const JetResult r = c.run(QStringLiteral("SELECT Count(*) FROM tBench WHERE sName LIKE '%99%'"));
        if (r.dataset.rowCount() != 1) state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_ScanInProcess)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Small requests over several connections at once: each benchmark thread is one client connection.
void BM_SmallRequests(benchmark::State& state) {
    auto client = server().client();
    qint64 id = 1 + state.thread_index() * 997;
    for (auto _ : state) {
        const Dataset d = client->query(QStringLiteral("SELECT sName FROM tBench WHERE iID=:aiID"),
                                        {{QStringLiteral("aiID"), id}});
        benchmark::DoNotOptimize(d.rows.data());
        id = id % rows() + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SmallRequests)->Threads(1)->Threads(5)->UseRealTime()->Unit(benchmark::kMicrosecond);

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// 1,000 single-row inserts shared by N connections that all write at once: the median insert, the
// slowest, and the fewest and most inserts one connection got done.
void BM_WriteFairness(benchmark::State& state) {
    const int connections = int(state.range(0));
    constexpr int Inserts = 1000;
    std::vector<double> all;
    std::vector<int> perConnection;
    for (auto _ : state) {
        std::vector<std::unique_ptr<WireClient>> clients;
        for (int i = 0; i < connections; ++i) {
            clients.push_back(server().client());
            clients.back()->query(
                QStringLiteral("SELECT 1 AS n"));  // connected and logged in before the start
        }
        std::atomic<int> next{0};
        std::atomic<bool> go{false};
        std::vector<std::vector<double>> took(connections);
        std::vector<std::thread> threads;
        for (int i = 0; i < connections; ++i)
            threads.emplace_back([&, i] {
                while (!go) std::this_thread::yield();
                for (int n = next++; n < Inserts; n = next++) {
                    QElapsedTimer t;
                    t.start();
                    clients[i]->execute(QStringLiteral("INSERT INTO tWrite (iConn, sName, fMoney, dDate) "
                                                       "VALUES (:aiConn, :asName, :afMoney, :adDate)"),
                                        {{QStringLiteral("aiConn"), i},
                                         {QStringLiteral("asName"), QStringLiteral("row %1").arg(n)},
                                         {QStringLiteral("afMoney"), n * 1.5},
                                         {QStringLiteral("adDate"), QDateTime::currentDateTime()}});
                    took[i].push_back(double(t.nsecsElapsed()) / 1e6);
                }
            });
        go = true;
        for (auto& t : threads) t.join();
        for (const auto& v : took) {
            all.insert(all.end(), v.begin(), v.end());
            perConnection.push_back(int(v.size()));
        }
    }
    state.counters["median_ms"] = percentile(all, 0.5);
    state.counters["p99_ms"] = percentile(all, 0.99);
    state.counters["slowest_ms"] = percentile(all, 1.0);
    state.counters["fewest"] = *std::min_element(perConnection.begin(), perConnection.end());
    state.counters["most"] = *std::max_element(perConnection.begin(), perConnection.end());
}
BENCHMARK(BM_WriteFairness)->Arg(4)->Arg(16)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void printPlan(JetConnection& c, const QByteArray& statement);

// The plan SQLite picks for each statement above, as translated, printed before the figures.
void printPlans() {
    JetConnection c(std::make_shared<JetTranslator>());
    c.open(server().databasePath());
    const QString statements[] = {QLatin1String(PageSql), QLatin1String(CategoryCountSql),
                                  QLatin1String(CategoryPageSql), QString::fromUtf8(WordCountSql),
                                  QLatin1String(LastPageSql)};
    JetTranslator translator;
    std::printf("%lld rows\n", static_cast<long long>(rows()));
    for (const QString& jet : statements) {
        // A statement and, for the counts, the count as the server runs it (over the prefix's range).
        const auto tr = translator.translate(jet);
        std::printf("%s\n", qPrintable(jet));
        printPlan(c, tr->sql.toUtf8());
        if (jet.contains(u"GROUP BY"))
            printPlan(c, "SELECT count(*) FROM (" +
                             (tr->rangedSql.isEmpty() ? tr->sql : tr->rangedSql).toUtf8() + ')');
    }
    std::fflush(stdout);
}

void printPlan(JetConnection& c, const QByteArray& statement) {
    {
        const QByteArray sql = "EXPLAIN QUERY PLAN " + statement;
        std::printf(" %s\n", statement.constData());
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(c.handle(), sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            std::printf("  (no plan: %s)\n", sqlite3_errmsg(c.handle()));
            return;
        }
        while (sqlite3_step(st) == SQLITE_ROW)
            std::printf("  %s\n", reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
    }
}

qint64 residentKiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

// A steady load of 100 clients, each on its own connection: list pages and counts, inserts,
// updates, two-statement batches and record ids, for ORDIX_SOAK_SECONDS. Resident memory is
// sampled every 10 s; the figure is its growth from the end of the first minute to the end.
void BM_SteadyLoadMemory(benchmark::State& state) {
    const int seconds = qEnvironmentVariableIntValue("ORDIX_SOAK_SECONDS");
    constexpr int Clients = 100;
    qint64 firstMinute = 0, last = 0, highest = 0;
    std::atomic<qint64> requests{0}, failures{0};
    for (auto _ : state) {
        std::atomic<bool> stop{false};
        std::vector<std::thread> threads;
        for (int i = 0; i < Clients; ++i)
            threads.emplace_back([&, i] {
                auto c = server().client();
                qint64 k = i * 1000;
                while (!stop) {
                    try {
                        switch (k++ % 6) {
                            case 0:
                                c->query(QLatin1String(PageSql),
                                         {{QStringLiteral("afMoney"), double(k % 90000)}});
                                break;
                            case 1:
                                c->count(QStringLiteral("SELECT iID FROM tBench WHERE iID>:aiID"),
                                         {{QStringLiteral("aiID"), k % 90000}});
                                break;
                            case 2:
                                c->execute(QStringLiteral("INSERT INTO tWrite (iConn, sName, fMoney) VALUES "
                                                          "(:aiConn, :asName, 1)"),
                                           {{QStringLiteral("aiConn"), i},
                                            {QStringLiteral("asName"), QStringLiteral("soak %1").arg(k)}});
                                break;
                            case 3:
                                c->execute(
                                    QStringLiteral("UPDATE tBench SET fMoney=fMoney+1 WHERE iID=:aiID"),
                                    {{QStringLiteral("aiID"), 1 + (k * 7919) % rows()}});
                                break;
                            case 4:
                                c->batch(
                                    {{QStringLiteral(
                                          "INSERT INTO tWrite (iConn, sName) VALUES (:aiConn, 'b')"),
                                      {{QStringLiteral("aiConn"), i}}},
                                     {QStringLiteral("DELETE FROM tWrite WHERE iConn=:aiConn AND sName='b'"),
                                      {{QStringLiteral("aiConn"), i}}}});
                                break;
                            default:
                                c->function(QStringLiteral("nextrecordid"), {6025});
                        }
                        ++requests;
                    } catch (const WireError&) {
                        ++failures;
                    }
                    QThread::msleep(20);
                }
            });
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < qint64(seconds) * 1000) {
            QThread::sleep(10);
            last = residentKiB();
            highest = std::max(highest, last);
            if (firstMinute == 0 && t.elapsed() >= 60000) firstMinute = last;
        }
        stop = true;
        for (auto& th : threads) th.join();
    }
    state.counters["requests"] = double(requests);
    state.counters["failures"] = double(failures);
    state.counters["rss_first_minute_MiB"] = double(firstMinute) / 1024;
    state.counters["rss_end_MiB"] = double(last) / 1024;
    state.counters["rss_highest_MiB"] = double(highest) / 1024;
    state.counters["growth_pct"] =
        firstMinute > 0 ? 100.0 * double(last - firstMinute) / double(firstMinute) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    processsetup::prepare();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIntValue("ORDIX_SOAK_SECONDS") > 0)
        benchmark::RegisterBenchmark("BM_SteadyLoadMemory", BM_SteadyLoadMemory)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kSecond);
    server();
    printPlans();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
