// The relays' cost on loopback, against a real server on its own thread with session-bound
// connections: message and audio rates through the relays, and the latency a relay adds to one
// message over a plain loopback hop between two sockets.
//
// Run: bench_relays [benchmark flags] 2>/dev/null
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>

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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    server();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
