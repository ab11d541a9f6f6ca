#pragma once
// What this machine's loopback costs by itself: a request of 200 bytes one way and an answer of
// answerSize bytes back, between two threads on plain sockets, with nothing done between. The
// benchmarks print it beside their served figures, as the floor a served page cannot go under.
#include <benchmark/benchmark.h>

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <atomic>
#include <thread>

#include "plainsocket.h"

namespace benchfloor {

class DescriptorListener : public QTcpServer {
public:
    qintptr accepted = -1;

protected:
    void incomingConnection(qintptr descriptor) override { accepted = descriptor; }
};

inline void measureLoopbackFloor(benchmark::State& state, qsizetype answerSize) {
    DescriptorListener listener;
    listener.listen(QHostAddress::LocalHost);
    PlainSocket client;
    client.connectTo(QStringLiteral("127.0.0.1"), listener.serverPort(), QDeadlineTimer(5000));
    listener.waitForNewConnection(5000);
    PlainSocket peer(int(listener.accepted));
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

}  // namespace benchfloor
