// What wrong passwords cost logged-in work: a logged-in client's one-row query (median and worst of
// 20, 50 ms apart) while 64 guessers from 8 loopback addresses (127.0.0.2 to 127.0.0.9) keep wrong
// logins under way. Each guesser sends a login with a wrong password on a connection of its own and
// hangs up after 50 ms rather than wait out its pause, as a guesser who wants the hashing busy would.
// The server runs as shipped: request turns sized by the machine, 100,000 PBKDF2 rounds, a 500 ms
// pause doubling to 30 s. Also the time of one login alone (the price of a hash), for scale.
//
// Run: bench_login [benchmark flags] 2>/dev/null   (the server logs one line per request to stderr)
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "plainsocket.h"
#include "processsetup.h"
#include "serverhost.h"
#include "testserver.h"
#include "useraccounts.h"
#include "wireclient.h"
#include "wirerequest.h"

namespace {

testkit::TestServer& server() {
    static testkit::TestServer* s = [] {
        testkit::TestServer::Options o;
        o.workers = 0;  // as shipped: twice the cores, 4 to 16
        o.passwordIterations = 100000;
        o.wrongPasswordDelayMs = 500;
        o.wrongPasswordMaxDelayMs = 30000;
        auto* t = new testkit::TestServer(o);
        if (!t->start()) qFatal("server: %s", qPrintable(t->error()));
        if (!t->host()->accounts().setPassword(1, QStringLiteral("right password")))
            qFatal("cannot set the password");
        return t;
    }();
    return *s;
}

QByteArray wrongLogin() {
    return WireRequest::function(QStringLiteral("login"),
                                 {qint64(1), QStringLiteral("guess"), QStringLiteral("00-11-22-33-44-55"),
                                  qint64(712), QStringLiteral("1000161")})
        .toFrame();
}

// One wrong login from `from`; gives up waiting for the answer after 50 ms.
void guessOnce(const char* from, const QByteArray& frame) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(server().port());
    ::inet_pton(AF_INET, "127.0.0.1", &peer.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) {
        ::close(fd);
        QThread::msleep(10);
        return;
    }
    PlainSocket socket(fd);
    if (socket.writeAll(frame, QDeadlineTimer(1000)) == PlainSocket::Status::Ok) {
        QByteArray answer;
        socket.readSome(answer, QDeadlineTimer(50));
    }
}

void BM_QueryDuringWrongLogins(benchmark::State& state) {
    auto client = server().client();
    const QString one = QStringLiteral("SELECT iUserID FROM tllSysUser WHERE iUserID=1");
    client->query(one);
    {
        auto alone = server().anonymousClient();
        QElapsedTimer t;
        t.start();
        alone->function(QStringLiteral("login"),
                        {qint64(1), QStringLiteral("right password"), QStringLiteral("00-11-22-33-44-55"),
                         qint64(712), QStringLiteral("1000161")});
        state.counters["one_login_ms"] = double(t.elapsed());
    }
    const QByteArray frame = wrongLogin();
    std::atomic<bool> stop{false};
    std::atomic<int> guesses{0};
    std::vector<std::thread> guessers;
    for (int i = 0; i < 64; ++i)
        guessers.emplace_back([&, i] {
            const QByteArray from = "127.0.0." + QByteArray::number(2 + i % 8);
            while (!stop) {
                guessOnce(from.constData(), frame);
                ++guesses;
            }
        });
    QThread::msleep(500);  // every guesser under way
    for (auto _ : state) {
        std::vector<double> ms;
        for (int i = 0; i < 20; ++i) {
            QElapsedTimer t;
            t.start();
            client->query(one);
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
            QThread::msleep(50);
        }
        std::sort(ms.begin(), ms.end());
        const double median = (ms[9] + ms[10]) / 2;
        state.SetIterationTime(median / 1000);
        state.counters["median_ms"] = median;
        state.counters["worst_ms"] = ms.back();
    }
    stop = true;
    for (auto& g : guessers) g.join();
    state.counters["guesses"] = guesses.load();
    state.counters["cores"] = QThread::idealThreadCount();
}
BENCHMARK(BM_QueryDuringWrongLogins)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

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
