// The relays' cost on loopback, against a real server on its own thread with session-bound
// connections: message and audio rates through the relays, the latency a relay adds to one
// message over a plain loopback hop between two sockets, and many calls at once in real time.
//
// Run: bench_relays [benchmark flags] 2>/dev/null
//      bench_relays --benchmark_filter=VoiceCalls 2>/dev/null   (the 60-second run of 50 calls)
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "relayframereader.h"
#include "testserver.h"

namespace {

testkit::TestServer& server() {
    static testkit::TestServer* s = [] {
        auto* t = new testkit::TestServer;
        if (!t->start()) qFatal("server: %s", qPrintable(t->error()));
        return t;
    }();
    return *s;
}

// A blocking relay client: the relay runs on the server's thread, so waiting here is safe.
struct Client {
    QTcpSocket socket;
    RelayFrameReader reader;
    QString name;

    Client(quint16 port, RelayFrameReader::Stream stream, int userId, QString userName)
        : reader(stream), name(std::move(userName)) {
        socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        if (!socket.waitForConnected(5000)) qFatal("cannot connect to the relay");
        socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        socket.write(RelayFrame::token(server().sessionFor(userId, name)));
    }
    void send(const QByteArray& bytes) {
        socket.write(bytes);
        socket.flush();
    }
    // Takes n frames, discarding them; false on a time-out.
    bool take(int n) {
        while (n > 0) {
            while (n > 0 && reader.next()) --n;
            if (n == 0) break;
            if (!socket.waitForReadyRead(5000)) return false;
            reader.feed(socket.readAll());
        }
        return true;
    }
};

// A and B online on the chat port, each having seen its own announcement.
struct ChatPair {
    Client a{server().chatPort(), RelayFrameReader::Stream::FromChatRelay, 11, QStringLiteral("甲")};
    Client b{server().chatPort(), RelayFrameReader::Stream::FromChatRelay, 12, QStringLiteral("乙")};
    QByteArray message = RelayFrame::toRelay('S', u"12,", u"[甲 To 乙,]:0123456789ABCDEF0123456789ABCDEF");

    ChatPair() {
        a.send(RelayFrame::toRelay('F', u"11", a.name));
        a.take(1);
        b.send(RelayFrame::toRelay('F', u"12", b.name));
        a.take(1);
        b.take(1);
    }
};

// One message from A to B through the relay, waited for before the next.
void BM_ChatMessageLatency(benchmark::State& state) {
    ChatPair p;
    for (auto _ : state) {
        p.a.send(p.message);
        if (!p.b.take(1)) state.SkipWithError("message lost");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChatMessageLatency)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same bytes over one plain loopback hop, socket to socket, for comparison.
void BM_LoopbackHop(benchmark::State& state) {
    QTcpServer listener;
    listener.listen(QHostAddress::LocalHost, 0);
    QTcpSocket a;
    a.connectToHost(QHostAddress(QHostAddress::LocalHost), listener.serverPort());
    a.waitForConnected(5000);
    a.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    listener.waitForNewConnection(5000);
    QTcpSocket* b = listener.nextPendingConnection();
    const QByteArray bytes =
        RelayFrame::toRelay('S', u"12,", u"[甲 To 乙,]:0123456789ABCDEF0123456789ABCDEF");
    for (auto _ : state) {
        a.write(bytes);
        a.flush();
        qint64 got = 0;
        while (got < bytes.size()) {
            if (!b->bytesAvailable() && !b->waitForReadyRead(5000)) break;
            got += b->readAll().size();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoopbackHop)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Bursts of 1000 messages from A to B: the relay's message rate.
void BM_ChatMessageRate(benchmark::State& state) {
    ChatPair p;
    QByteArray burst;
    for (int i = 0; i < 1000; ++i) burst += p.message;
    for (auto _ : state) {
        p.a.send(burst);
        if (!p.b.take(1000)) state.SkipWithError("messages lost");
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ChatMessageRate)->UseRealTime()->Unit(benchmark::kMillisecond);

// An answered call; bursts of 100 audio frames of 1625 bytes from the caller to the callee.
void BM_AudioForwardRate(benchmark::State& state) {
    Client a(server().phonePort(), RelayFrameReader::Stream::Voice, 21, QStringLiteral("丙"));
    Client b(server().phonePort(), RelayFrameReader::Stream::Voice, 22, QStringLiteral("丁"));
    a.send(RelayFrame::signal(a.name, u"CALL", b.name));
    a.take(1);  // CALO
    b.send(RelayFrame::signal(a.name, u"REPY", b.name));
    b.take(1);  // REPO
    a.take(1);  // REPY
    QByteArray burst;
    for (int i = 0; i < 100; ++i) burst += RelayFrame::audio(QByteArray(1625, char(i)));
    for (auto _ : state) {
        a.send(burst);
        if (!b.take(100)) state.SkipWithError("audio lost");
    }
    state.SetItemsProcessed(state.iterations() * 100);
    state.SetBytesProcessed(state.iterations() * burst.size());
}
BENCHMARK(BM_AudioForwardRate)->UseRealTime()->Unit(benchmark::kMillisecond);

// Kilobytes of a line of /proc/self/status ("VmRSS:", "VmHWM:"); the server runs in this process.
qint64 statusKb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

qint64 steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One party of a call in the many-calls run: sends a chunk numbered in its first four bytes and
// stamped with the sending time in the next eight, and checks that the partner's chunks come
// each once and in order.
struct Party {
    std::unique_ptr<Client> client;
    quint32 sent = 0;
    quint32 expected = 0;
    qint64 received = 0;
    qint64 outOfOrder = 0;
};

// 2 x range(0) clients in range(0) answered calls through one relay, each side speaking a 1625-byte
// chunk every 203 ms (the call's real rate) for range(1) seconds.
void BM_VoiceCalls(benchmark::State& state) {
    const int calls = int(state.range(0));
    const int seconds = int(state.range(1));
    for (auto _ : state) {
        std::vector<Party> parties(2 * calls);
        for (int i = 0; i < 2 * calls; ++i)
            parties[i].client =
                std::make_unique<Client>(server().phonePort(), RelayFrameReader::Stream::Voice, 1000 + i,
                                         QStringLiteral("话%1").arg(i));
        for (int c = 0; c < calls; ++c) {
            Client& a = *parties[2 * c].client;
            Client& b = *parties[2 * c + 1].client;
            a.send(RelayFrame::signal(a.name, u"CALL", b.name));
            const bool placed = a.take(1);  // CALO
            b.send(RelayFrame::signal(a.name, u"REPY", b.name));
            if (!placed || !b.take(1) || !a.take(1)) state.SkipWithError("call not set up");  // REPO, REPY
        }
        const qint64 rssBefore = statusKb("VmRSS:");
        std::vector<qint64> latencies;
        latencies.reserve(size_t(2 * calls) * size_t(seconds) * 5 + 16);
        for (int i = 0; i < 2 * calls; ++i) {
            Party& p = parties[i];
            QTcpSocket* s = &p.client->socket;
            QObject::connect(s, &QTcpSocket::readyRead, s, [&p, &latencies] {
                p.client->reader.feed(p.client->socket.readAll());
                while (auto f = p.client->reader.next()) {
                    const QByteArrayView pcm = f->pcm();
                    if (pcm.size() != 1625) continue;
                    const quint32 n = qFromBigEndian<quint32>(pcm.data());
                    if (n != p.expected) ++p.outOfOrder;
                    p.expected = n + 1;
                    ++p.received;
                    latencies.push_back(steadyNs() - qFromBigEndian<qint64>(pcm.data() + 4));
                }
            });
        }
        QByteArray chunk(1625, char(0x80));
        QTimer speak;
        speak.setTimerType(Qt::PreciseTimer);
        speak.setInterval(203);
        QObject::connect(&speak, &QTimer::timeout, [&] {
            for (Party& p : parties) {
                qToBigEndian<quint32>(p.sent++, chunk.data());
                qToBigEndian<qint64>(steadyNs(), chunk.data() + 4);
                p.client->socket.write(RelayFrame::audio(chunk));
            }
        });
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, [&] {
            speak.stop();
            loop.quit();
        });
        speak.start();
        loop.exec();
        const qint64 rssPeak = statusKb("VmRSS:");
        // What is still on its way arrives within a moment.
        QElapsedTimer settle;
        settle.start();
        const auto allIn = [&] {
            for (int i = 0; i < 2 * calls; ++i)
                if (parties[i].received < parties[i ^ 1].sent) return false;
            return true;
        };
        while (!allIn() && settle.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

        qint64 sent = 0, received = 0, outOfOrder = 0;
        for (int i = 0; i < 2 * calls; ++i) {
            sent += parties[i].sent;
            received += parties[i].received;
            outOfOrder += parties[i].outOfOrder;
        }
        std::sort(latencies.begin(), latencies.end());
        const auto ms = [&latencies](double q) {
            return latencies.empty() ? 0.0 : latencies[size_t(q * double(latencies.size() - 1))] / 1e6;
        };
        state.counters["chunks_sent"] = double(sent);
        state.counters["chunks_lost"] = double(sent - received);
        state.counters["out_of_order"] = double(outOfOrder);
        state.counters["latency_p50_ms"] = ms(0.5);
        state.counters["latency_p99_ms"] = ms(0.99);
        state.counters["latency_max_ms"] = ms(1.0);
        state.counters["rss_growth_kb"] = double(rssPeak - rssBefore);
        state.counters["rss_peak_kb"] = double(statusKb("VmHWM:"));
        if (sent != received || outOfOrder != 0) state.SkipWithError("audio lost, doubled or reordered");
    }
}
BENCHMARK(BM_VoiceCalls)->Args({50, 60})->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    server();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
