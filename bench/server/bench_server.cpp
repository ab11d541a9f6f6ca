// The query service's cost: a 50-row page of a 100,000-row table through the server against the same
// statement run in-process on the jet layer, and small requests per second over 5 connections.
//
// Run: bench_server [benchmark flags] 2>/dev/null   (the server logs one line per request to stderr)
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <QTcpServer>
#include <atomic>
#include <thread>

#include "jetconnection.h"
#include "processsetup.h"
#include "jettranslator.h"
#include "plainsocket.h"
#include "wireanswer.h"
#include "wireframe.h"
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

// The same page through the protocol's encoders without a network: the statement, the answer's
// encoding and the client's decoding, on one thread.
void BM_PageEncodedInProcess(benchmark::State& state) {
    JetConnection c(std::make_shared<JetTranslator>());
    c.open(server().databasePath());
    for (auto _ : state) {
        const JetResult r = c.run(QLatin1String(PageSql), PageParams);
        const QByteArray frame = WireAnswer::ofDataset(1, r.dataset).toFrame();
        const std::optional<WireAnswer> a = WireAnswer::decode(frame.mid(WireFrame::HeaderSize));
        if (!a || a->dataset.rowCount() != 50) state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_PageEncodedInProcess)->Unit(benchmark::kMicrosecond);

// What this machine's loopback costs by itself: a request of the page's size one way and an
// answer of the page's size back, between two threads on plain sockets, with nothing done between.
class DescriptorListener : public QTcpServer {
public:
    qintptr accepted = -1;

protected:
    void incomingConnection(qintptr descriptor) override { accepted = descriptor; }
};

void BM_LoopbackFloor(benchmark::State& state) {
    DescriptorListener listener;
    listener.listen(QHostAddress::LocalHost);
    PlainSocket client;
    client.connectTo(QStringLiteral("127.0.0.1"), listener.serverPort(), QDeadlineTimer(5000));
    listener.waitForNewConnection(5000);
    PlainSocket peer(int(listener.accepted));
    const qsizetype answerSize = WireAnswer::ofDataset(1, [] {
        JetConnection c(std::make_shared<JetTranslator>());
        c.open(server().databasePath());
        return c.run(QLatin1String(PageSql), PageParams).dataset;
    }()).toFrame().size();
    const QByteArray request(200, 'q'), answer(answerSize, 'a');
    std::atomic<bool> done{false};
    std::thread echo([&] {
        QByteArray in;
        while (!done) {
            in.resize(0);
            while (in.size() < request.size())
                if (peer.readSome(in, QDeadlineTimer(200)) != PlainSocket::Status::Ok && done) return;
            peer.writeAll(answer, QDeadlineTimer(5000));
        }
    });
    QByteArray in;
    for (auto _ : state) {
        client.writeAll(request, QDeadlineTimer(5000));
        in.resize(0);
        while (in.size() < answer.size()) client.readSome(in, QDeadlineTimer(5000));
    }
    done = true;
    echo.join();
    state.counters["answer_bytes"] = double(answerSize);
}
BENCHMARK(BM_LoopbackFloor)->Unit(benchmark::kMicrosecond);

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
