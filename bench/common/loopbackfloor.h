#pragma once
// What this machine's loopback costs by itself: a request of 200 bytes one way and an answer of
// answerSize bytes back, between two threads on plain sockets, with nothing done between. The
// benchmarks print it beside their served figures, as the floor a served page cannot go under.
#include <benchmark/benchmark.h>

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <atomic>
#include <chrono>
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

// The same exchange one at a time, for benchmarks that take their own rounds: `requestSize` bytes
// one way, `answerSize` back, on a connected pair kept open between exchanges.
class LoopbackPair {
public:
    LoopbackPair(qsizetype requestSize, qsizetype answerSize)
        : m_request(requestSize, 'q'), m_answer(answerSize, 'a') {
        m_listener.listen(QHostAddress::LocalHost);
        m_client.connectTo(QStringLiteral("127.0.0.1"), m_listener.serverPort(), QDeadlineTimer(5000));
        m_listener.waitForNewConnection(5000);
        m_peer = PlainSocket(int(m_listener.accepted));
        m_echo = std::thread([this] {
            QByteArray in;
            while (!m_done) {
                in.resize(0);
                while (in.size() < m_request.size())
                    if (m_peer.readSome(in, QDeadlineTimer(200)) != PlainSocket::Status::Ok && m_done) return;
                m_peer.writeAll(m_answer, QDeadlineTimer(5000));
            }
        });
    }
    ~LoopbackPair() {
        m_done = true;
        m_echo.join();
    }
    LoopbackPair(const LoopbackPair&) = delete;
    LoopbackPair& operator=(const LoopbackPair&) = delete;

    // One exchange; nanoseconds.
    qint64 exchange() {
        const auto start = std::chrono::steady_clock::now();
        m_client.writeAll(m_request, QDeadlineTimer(5000));
        m_in.resize(0);
        while (m_in.size() < m_answer.size()) m_client.readSome(m_in, QDeadlineTimer(5000));
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
            .count();
    }

private:
    QByteArray m_request, m_answer, m_in;
    DescriptorListener m_listener;
    PlainSocket m_client, m_peer;
    std::atomic<bool> m_done{false};
    std::thread m_echo;
};

}  // namespace benchfloor
