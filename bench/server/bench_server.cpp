// The figures of record (printed first, each with its goal): a real server (the test kit's host, on
// its own threads and ports) on copies of 100,000 and 1,000,000 bulk customers (ORDIX_BENCH_SIZES,
// comma separated), asked by the client's own query layer, logged in. 1,000 rounds after 40 of
// warm-up; in each, in rotated order, the customer list's 50-row page (its shown columns, newest
// first, TOP 50, its skip as the list window takes it, every shown cell read by its column's name as
// the window fills its grid) through the server, the same statement in-process on the jet layer, the loopback
// floor (the page's own request and answer bytes over plain sockets) and the same page from
// PostgreSQL on the same rows (pgpage.h; "not measured" without it). Ratios are taken per round and
// judged on their median. Then 11 rounds of the category count, the word count and the last page
// (asked as the list asks for it), judged on the round minimum. Every answer is checked against
// the SQLite file read directly. ORDIX_BENCH_STAGES=n times each step of the served page n times
// (the statement, the answer's encoding and decoding, the request's, the session, the log line) and
// prints their medians; ORDIX_BENCH_ROUNDS raises the rounds, for a profile of the page's path.
//
// With any --benchmark_... flag, the detailed benchmarks follow on a small table of their own:
// The query service's cost: a 50-row page of a 100,000-row table through the server against the same
// statement run in-process on the jet layer, the last page and a whole-table scan, and small
// requests per second over 5 connections.
// How evenly writers are served: 1,000 single-row inserts from 4 and from 16 connections at once.
// With ORDIX_SOAK_SECONDS set, a steady mixed load of 100 clients for that long, and how much the
// process's resident memory grows after its first minute.
//
// Run: bench_server [--benchmark_... flags] 2>/dev/null   (the server logs one line per request to stderr)
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "../common/benchdb.h"
#include "../common/bulklist.h"
#include "../common/loopbackfloor.h"
#include "jetconnection.h"
#include "jettranslator.h"
#include "listpaging.h"
#include "pgpage.h"
#include "plainsocket.h"
#include "processsetup.h"
#include "serverdatabase.h"
#include "serverhost.h"
#include "sessionstore.h"
#include "testserver.h"
#include "wireanswer.h"
#include "wireclient.h"
#include "wireframe.h"
#include "wirerequest.h"

namespace {

using benchdb::rows;

const char* const PageSql =
    "SELECT TOP 50 iID, sName, fMoney, dDate FROM tBench WHERE fMoney>:afMoney ORDER BY iID DESC";

// Rows of the table: ORDIX_BENCH_ROWS, 100,000 when unset.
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
        o.statementWorker = qEnvironmentVariableIsSet("ORDIX_BENCH_IN_PROCESS")
                                ? QString()
                                : testkit::TestServer::serverProgram();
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

// ---- The figures of record ----

double median(std::vector<double> v) {
    return percentile(std::move(v), 0.5);
}

double minimum(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

double millis(qint64 ns) {
    return double(ns) / 1e6;
}

template <typename F>
qint64 timed(F&& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed();
}

// The ids of a page (its IID column), in its order.
// The ids of a result: a Dataset, or the cells of a query, read as its rows are read.
template <typename Rows>
std::vector<qint64> idsOf(const Rows& d) {
    std::vector<qint64> ids;
    const int column = d.columnIndex(u"IID");
    if (column < 0) return ids;
    for (int r = 0; r < d.rowCount(); ++r) ids.push_back(d.value(r, column).toLongLong());
    return ids;
}

// Every cell of the page's shown columns read as the list window fills its grid (each column found
// by its name once a page; the id too, which it keeps with each row), and the ids; what the cells
// held goes to sum.
template <typename Rows>
std::vector<qint64> readAsTheList(const Rows& d, const QStringList& fields, size_t& sum) {
    QList<int> at;
    for (const QString& field : fields) at << d.columnIndex(field);
    const int id = d.columnIndex(u"iID");
    std::vector<qint64> ids;
    for (qsizetype r = 0; r < d.rowCount(); ++r) {
        ids.push_back(d.value(r, id).toLongLong());
        for (const int c : std::as_const(at)) {
            const QVariant v = d.value(r, c);
            sum += size_t(v.typeId()) + (v.typeId() == QMetaType::QString ? size_t(v.toString().size()) : 0);
        }
    }
    return ids;
}

std::vector<qint64> directIds(const QString& file, const QString& sql) {
    return idsOf(testkit::TestServer::runSql(file, sql));
}

qint64 directCount(const QString& file, const QString& sql) {
    return testkit::TestServer::runSql(file, sql).value(0, 0).toLongLong();
}

struct Figure {
    QString name;
    double measured = 0;
    QString unit;     // "x", "ms" or "us"
    double goal = 0;  // below 0: a figure shown for what it tells, without a goal
    bool strictlyBelow = false;
    bool checked = true;
    QString note;
};

void printFigures(const std::vector<Figure>& figures) {
    // The same lines go to the table of every benchmark (scripts/run-benchmarks.sh) when it asks.
    QFile figuresFile(qEnvironmentVariable("ORDIX_BENCH_FIGURES"));
    if (!figuresFile.fileName().isEmpty() && !figuresFile.open(QIODevice::WriteOnly | QIODevice::Append))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(figuresFile.fileName()));
    std::printf("\n%-62s %12s %12s\n", "figure", "measured", "goal");
    for (const Figure& f : figures) {
        const bool met = f.strictlyBelow ? f.measured < f.goal : f.measured <= f.goal;
        const bool ratio = f.unit == u"x";
        const auto number = [&](double v) -> QString {
            if (ratio) return QString::number(v, 'f', 2) + u'x';
            return QString::number(v, 'f', 1) + u' ' + f.unit;
        };
        const QString measured = f.measured < 0 ? QStringLiteral("not measured") : number(f.measured);
        QString goal = QStringLiteral("-");
        if (f.goal >= 0)
            goal = (f.strictlyBelow ? QStringLiteral("< ") : QStringLiteral("<= ")) +
                   (ratio ? number(f.goal) : QString(QString::number(f.goal, 'g', 4) + u' ' + f.unit));
        const QString held = f.measured < 0 ? QStringLiteral("not measured")
                             : !f.checked   ? QStringLiteral("ANSWER WRONG")
                             : f.goal < 0   ? QString()
                             : met          ? QStringLiteral("met")
                                            : QStringLiteral("NOT met");
        std::printf("%-62s %12s %12s  %s%s\n", qPrintable(f.name), qPrintable(measured), qPrintable(goal),
                    qPrintable(held),
                    f.note.isEmpty() ? "" : qPrintable(QStringLiteral("  (") + f.note + u')'));
        if (figuresFile.isOpen()) {
            const QString table = f.measured < 0 ? held
                                  : !f.checked   ? QStringLiteral("wrong")
                                  : f.goal < 0   ? QStringLiteral("no goal")
                                  : met          ? QStringLiteral("yes")
                                                 : QStringLiteral("no");
            const QString value =
                f.measured < 0 ? QStringLiteral("-") : QString::number(f.measured, 'f', ratio ? 2 : 1);
            figuresFile.write((QStringList{f.name, value, f.unit, goal, table}.join(u'\t') + u'\n').toUtf8());
        }
    }
    std::fflush(stdout);
}

// What the customers' name pairs (the word count's table, kept by triggers) cost: their share of
// the file, and a customer's insert through the server with the triggers and without them (dropped
// and made again from their own text), in 10 alternating rounds of 20 inserts, each insert its own
// transaction; the medians of each side.
void printNamePairsCost(testkit::TestServer& server) {
    const Dataset size = server.sql(
        QStringLiteral("SELECT (SELECT sum(pgsize) FROM dbstat WHERE name='tlcustomercom_sName_gram'), "
                       "(SELECT page_count * page_size FROM pragma_page_count, pragma_page_size)"));
    const auto mib = [&](int column) { return size.value(0, column).toDouble() / 1048576.0; };
    std::printf("  name pairs: %.1f MiB of the file's %.1f MiB\n", mib(0), mib(1));
    sqlite3* db = nullptr;
    sqlite3_open(server.databasePath().toUtf8().constData(), &db);
    QByteArray create, drop;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT name, sql FROM sqlite_schema WHERE type='trigger' AND name LIKE 'tlcustomercom_sName_gram_%'",
        -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        drop += QByteArray("DROP TRIGGER ") + reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) + ';';
        create += QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) + ';';
    }
    sqlite3_finalize(st);
    auto client = server.client();
    int n = 0;
    std::vector<double> with, without;
    const auto inserts = [&](std::vector<double>& took) {
        for (int i = 0; i < 20; ++i)
            took.push_back(millis(timed([&] {
                client->execute(
                    QStringLiteral("INSERT INTO tlcustomercom (sSortNo, sSortName, sName) VALUES "
                                   "('0001', '所有客户', :asName)"),
                    {{QStringLiteral("asName"), QStringLiteral("深圳宏图电子科技有限公司新%1").arg(++n)}});
            })));
    };
    bool switched = !drop.isEmpty();
    for (int round = 0; round < 10 && switched; ++round) {
        inserts(with);
        switched = sqlite3_exec(db, drop.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        inserts(without);
        switched = switched && sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    if (!switched) std::printf("  (the triggers could not be switched: %s)\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    std::printf("  a customer's insert through the server: %.2f ms with the name pairs, %.2f ms without\n",
                median(with), median(without));
}

void recordFigures(qint64 rows, const QString& conninfo, const QString& pgWhy, std::vector<Figure>& out) {
    std::printf("filling %lld bulk customers...\n", static_cast<long long>(rows));
    std::fflush(stdout);
    benchlist::ListBench b(rows, 8);
    const QString file = b.server->databasePath();
    const QString table = b.context.tableName;
    const list::ListStatement root = b.root();
    constexpr int PageRows = 50;
    const QString page = root.pageStatement(PageRows);
    const QString category = QStringLiteral(" FROM %1 WHERE sSortNo LIKE '0001%'").arg(table);
    const std::vector<qint64> pageIds = directIds(
        file, QStringLiteral("SELECT iID") + category + QStringLiteral(" ORDER BY iID DESC LIMIT 50"));
    const qint64 selected = directCount(file, QStringLiteral("SELECT count(*)") + category);
    const QString label = QString::number(rows);
    std::printf("%lld customers, %lld in the root category; the page: %s\n", static_cast<long long>(rows),
                static_cast<long long>(selected), qPrintable(page));

    // The start-up's check of the file, as the server runs it before it serves.
    {
        sqlite3* ro = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &ro, SQLITE_OPEN_READONLY, nullptr);
        QElapsedTimer t;
        t.start();
        const QString damage = ServerDatabase::damageOf(ro, DatabaseMemory().mapBytes);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        sqlite3_close_v2(ro);
        out.push_back({QStringLiteral("start-up quick check, %1 rows (%2 MiB)")
                           .arg(label)
                           .arg(QFileInfo(file).size() / (1024 * 1024)),
                       ms, QStringLiteral("ms"), 5000, false, damage.isEmpty(), damage});
    }

    TClientQuery q(b.dm().dmNormal().pool());
    JetConnection c(std::make_shared<JetTranslator>(), [] {
        JetConnectionOptions o;
        const DatabaseMemory memory;
        o.cacheBytes = memory.connectionCacheBytes();
        o.mapBytes = memory.mapBytes;
        return o;
    }());
    c.open(file);
    const qsizetype requestBytes = [&] {
        WireRequest r = WireRequest::query(page);
        r.token = b.server->token();
        return r.toFrame().size();
    }();
    const qsizetype answerBytes = [&] {
        const JetResult r = c.run(page, {}, {.encoded = true});
        return WireAnswer::ofEncodedDataset(1, r.encoded).toFrame().size();
    }();
    benchfloor::LoopbackPair floor(requestBytes, answerBytes);

    benchpg::Page pg;
    pg.why = pgWhy;
    QStringList pgColumns = b.fields;
    if (!pgColumns.contains(QStringLiteral("IID"), Qt::CaseInsensitive))
        pgColumns.prepend(QStringLiteral("IID"));
    const bool withPg =
        !conninfo.isEmpty() && pg.prepare(conninfo, file, table, pgColumns, QStringLiteral("0001"), PageRows);
    if (withPg)
        for (const QString& line : pg.plan()) std::printf("  PostgreSQL: %s\n", qPrintable(line));
    else
        std::printf("  PostgreSQL not measured: %s\n", qPrintable(pg.why));

    bool pagesRight = true, pgRight = true;
    std::vector<double> served, inProcess, floors, pgPages, servedRatio, pgRatio, burstRatio;
    std::vector<qint64> pgIds;
    // The list window's first page (list/pagedload.cpp): its skip from the count taken before it,
    // the page's rows taken from the answer, every shown cell read.
    list::ListPaging paging;
    paging.setPageSize(PageRows);
    paging.startSelection();
    paging.lastRequest = 0;  // the node's first page, not the last
    paging.beforePageLoad(0, selected);
    const qint64 expected = paging.expectedRows(0, selected);
    const qint64 skip = expected > 0 ? paging.skipFor(expected) : 0;
    size_t cellSum = 0;
    const auto serverPage = [&] {
        return timed([&] {
            q.SQL = page;
            q.Open(skip, selected);
            const qint64 returned = skip > 0 ? q.StatementRows() : q.RecordCount();
            const DatasetCells rows = q.cells().lastRows(list::ListPaging::rowsOnPage(returned, PageRows));
            pagesRight = pagesRight && readAsTheList(rows, b.fields, cellSum) == pageIds;
            q.Close();
        });
    };
    const auto inProcessPage = [&] {
        return timed([&] {
            pagesRight = pagesRight && readAsTheList(c.run(page).dataset, b.fields, cellSum) == pageIds;
        });
    };
    const auto pgPage = [&] {
        const qint64 ns = pg.run(pgIds);
        pgRight = pgRight && pgIds == pageIds;
        return ns;
    };
    constexpr int WarmUp = 40, Burst = 10;
    const int Rounds = qMax(1000, qEnvironmentVariableIntValue("ORDIX_BENCH_ROUNDS"));
    for (int round = 0; round < WarmUp + Rounds; ++round) {
        qint64 t[4] = {0, 0, 0, 0};
        for (int k = 0; k < 4; ++k) {
            switch ((round + k) % 4) {
                case 0:
                    t[0] = serverPage();
                    break;
                case 1:
                    t[1] = inProcessPage();
                    break;
                case 2:
                    t[2] = floor.exchange();
                    break;
                default:
                    if (withPg) t[3] = pgPage();
            }
        }
        // Bursts: ten pages back to back from each side, every tenth round.
        qint64 burstServer = 0, burstPg = 0;
        if (withPg && round % 10 == 0) {
            for (int i = 0; i < Burst; ++i) burstServer += serverPage();
            for (int i = 0; i < Burst; ++i) burstPg += pgPage();
        }
        if (round < WarmUp) continue;
        served.push_back(double(t[0]) / 1e3);
        inProcess.push_back(double(t[1]) / 1e3);
        floors.push_back(double(t[2]) / 1e3);
        servedRatio.push_back(double(t[0] - t[2]) / double(t[1]));
        if (withPg) {
            pgPages.push_back(double(t[3]) / 1e3);
            pgRatio.push_back(double(t[0]) / double(t[3]));
            if (burstPg > 0) burstRatio.push_back(double(burstServer) / double(burstPg));
        }
    }
    if (qEnvironmentVariableIsSet("ORDIX_BENCH_STAGES")) {
        const auto stage = [](const char* name, auto&& f) {
            std::vector<double> v;
            for (int i = 0; i < qEnvironmentVariableIntValue("ORDIX_BENCH_STAGES"); ++i)
                v.push_back(double(timed(f)) / 1e3);
            std::printf("  stage %-28s %8.1f us\n", name, median(v));
        };
        const JetResult enc = c.run(page, {}, {.encoded = true});
        const QByteArray frame = WireAnswer::ofEncodedDataset(1, enc.encoded).toFrame();
        const QByteArray payload = frame.mid(WireFrame::HeaderSize);
        WireRequest req = WireRequest::query(page);
        req.token = b.server->token();
        const QByteArray reqFrame = req.toFrame();
        const QByteArray reqPayload = reqFrame.mid(WireFrame::HeaderSize);
        auto wc = b.server->client();
        stage("in-process values", [&] { c.run(page); });
        stage("in-process encoded", [&] { c.run(page, {}, {.encoded = true}); });
        {
            // The hop to a statement worker by itself: the page and an empty answer through one.
            StatementWorker::Setup setup;
            setup.program = testkit::TestServer::serverProgram();
            setup.database = file;
            setup.options.cacheBytes = DatabaseMemory().connectionCacheBytes();
            setup.options.mapBytes = DatabaseMemory().mapBytes;
            QString why;
            const std::unique_ptr<StatementWorker> w = StatementWorker::start(setup, &why);
            if (w) {
                JetWatch watch;
                watch.deadline = QDeadlineTimer(QDeadlineTimer::Forever);
                stage("worker encoded", [&] { w->run(page, {}, {.encoded = true}, {}, &watch); });
                stage("worker one value", [&] { w->run(QStringLiteral("SELECT 1"), {}, {}, {}, &watch); });
            } else {
                std::printf("  (no statement worker: %s)\n", qPrintable(why));
            }
        }
        stage("answer frame", [&] { WireAnswer::ofEncodedDataset(1, enc.encoded).toFrame(); });
        stage("answer decode", [&] { WireAnswer::decode(payload); });
        stage("request frame", [&] { req.toFrame(); });
        stage("request decode", [&] { WireRequest::decode(reqPayload); });
        stage("session find", [&] { b.server->host()->sessions().find(req.token); });
        stage("log line", [&] {
            const QString user = QStringLiteral("admin");
            qInfo("user=%ls kind=%s in=%lld out=%lld ms=%lld%s", qUtf16Printable(user), "query", 300LL,
                  7000LL, 0LL, "");
        });
        stage("wire client query", [&] { wc->query(page); });
        stage("TClientQuery open", [&] {
            q.SQL = page;
            q.Open();
            q.Close();
        });
        stage("floor", [&] { floor.exchange(); });
        if (withPg) {
            stage("PostgreSQL page, cells as text", [&] { pg.run(pgIds); });
            stage("PostgreSQL page, bytes only", [&] { pg.run(pgIds, false); });
        }
        {
            const Dataset values = c.run(page).dataset;
            q.SQL = page;
            q.Open();
            const DatasetCells cells = q.cells();
            q.Close();
            stage("cells read, values", [&] { readAsTheList(values, b.fields, cellSum); });
            stage("cells read, as they came", [&] { readAsTheList(cells, b.fields, cellSum); });
        }
        PlainSocket idle;
        idle.connectTo(QStringLiteral("127.0.0.1"), b.server->port(), QDeadlineTimer(5000));
        stage("liveness probe", [&] { idle.closedOrUnaskedInput(); });
        const QString wordCount = b.word(QStringLiteral("科技")).countStatement();
        stage("word count in-process", [&] { c.run(wordCount, {}, {.countOnly = true}); });
        stage("word count served", [&] {
            q.SQL = wordCount;
            q.CountRows();
        });
    }
    std::printf(
        "  page medians: server %.1f us, in-process %.1f us, floor %.1f us (request %lld B, answer "
        "%lld B), PostgreSQL %s\n",
        median(served), median(inProcess), median(floors), static_cast<long long>(requestBytes),
        static_cast<long long>(answerBytes),
        withPg ? qPrintable(QString::number(median(pgPages), 'f', 1) + QStringLiteral(" us"))
               : "not measured");
    out.push_back({QStringLiteral("50-row page through the server, median, %1 rows").arg(label),
                   median(served), QStringLiteral("us"), -1, false, pagesRight, QString()});
    out.push_back({QStringLiteral("  the same in-process, median, %1 rows").arg(label), median(inProcess),
                   QStringLiteral("us"), -1, false, pagesRight, QString()});
    out.push_back({QStringLiteral("  loopback floor, median, %1 rows").arg(label), median(floors),
                   QStringLiteral("us"), -1, false, true, QString()});
    out.push_back({QStringLiteral("(server - floor) / in-process, %1 rows").arg(label), median(servedRatio),
                   QStringLiteral("x"), 1.3, false, pagesRight, QString()});
    Figure vsPg{QStringLiteral("server / PostgreSQL, 50-row page, %1 rows").arg(label),
                withPg ? median(pgRatio) : -1,
                QStringLiteral("x"),
                1.0,
                true,
                pgRight && pagesRight,
                withPg ? QString() : pg.why};
    out.push_back(vsPg);
    if (withPg)
        out.push_back({QStringLiteral("  the same in bursts of 10, %1 rows").arg(label), median(burstRatio),
                       QStringLiteral("x"), 1.0, true, pgRight && pagesRight, QString()});

    // Counts and the last page, as the list asks for them.
    const qint64 words =
        directCount(file, QStringLiteral("SELECT count(*) FROM %1 WHERE sName LIKE '%科技%'").arg(table));
    const int lastEnd = list::ListPaging::lastPageEnd(selected, PageRows);
    const qint64 returned = qMin<qint64>(lastEnd, selected);
    const int onPage = list::ListPaging::rowsOnPage(returned, PageRows);
    const std::vector<qint64> lastIds =
        directIds(file, QStringLiteral("SELECT iID FROM (SELECT iID") + category +
                            QStringLiteral(" ORDER BY iID LIMIT %1) ORDER BY iID DESC").arg(onPage));
    bool categoryRight = true, wordRight = true, lastRight = true;
    std::vector<double> categoryMs, wordMs, lastMs;
    for (int round = 0; round < 11; ++round) {
        categoryMs.push_back(millis(timed([&] {
            q.SQL = root.countStatement();
            categoryRight = categoryRight && q.CountRows() == selected;
        })));
        wordMs.push_back(millis(timed([&] {
            q.SQL = b.word(QStringLiteral("科技")).countStatement();
            wordRight = wordRight && q.CountRows() == words;
        })));
        lastMs.push_back(millis(timed([&] {
            q.SQL = root.pageStatement(lastEnd);
            q.Open(returned - onPage, selected);
            lastRight = lastRight && idsOf(q.cells()) == lastIds && q.StatementRows() == returned;
            q.Close();
        })));
    }
    out.push_back({QStringLiteral("category count, %1 rows").arg(label), minimum(categoryMs),
                   QStringLiteral("ms"), 50, false, categoryRight, QString()});
    out.push_back({QStringLiteral("'%科技%' count, %1 rows (%2)").arg(label).arg(words), minimum(wordMs),
                   QStringLiteral("ms"), 10, false, wordRight, QString()});
    out.push_back(
        {QStringLiteral("last page (TOP %1 skip %2), %3 rows").arg(lastEnd).arg(returned - onPage).arg(label),
         minimum(lastMs), QStringLiteral("ms"), 50, false, lastRight, QString()});
    printNamePairsCost(*b.server);  // last: the pairs miss the rows it writes without them
    std::fflush(stdout);
}

void printRecordFigures() {
    QStringList sizes =
        qEnvironmentVariable("ORDIX_BENCH_SIZES", QStringLiteral("100000,1000000")).split(u',');
    // PostgreSQL: the server named, else a cluster of this run's own where PostgreSQL is installed.
    QString conninfo = qEnvironmentVariable("ORDIX_BENCH_PG"), why;
#ifdef ORDIX_BENCH_HAVE_LIBPQ
    benchpg::Cluster cluster;
    if (conninfo.isEmpty()) conninfo = cluster.start(why).value_or(QString());
#else
    why = QStringLiteral("built without libpq");
#endif
    std::vector<Figure> figures;
    for (const QString& size : sizes)
        if (size.trimmed().toLongLong() > 0)
            recordFigures(size.trimmed().toLongLong(), conninfo, why, figures);
    printFigures(figures);
}

}  // namespace

int main(int argc, char** argv) {
    processsetup::prepare();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool detailed = false;
    for (int i = 1; i < argc; ++i) detailed = detailed || QByteArray(argv[i]).startsWith("--benchmark_");
    benchmark::Initialize(&argc, argv);
    printRecordFigures();
    if (!detailed && qEnvironmentVariableIntValue("ORDIX_SOAK_SECONDS") <= 0) return 0;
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
