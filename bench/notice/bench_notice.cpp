// The pop-up notice under a crowd: 100 logged-in clients, each with its own session and message
// window, send 10 messages each to one user through the test kit's message relay (loopback). One
// iteration is the 1,000 sends and the receipt of the last of them; it fails unless the receiver's
// notice counted exactly 1,000 more lines and its log holds each of the 1,000 texts once (none lost,
// none doubled, checked after a settling pause outside the timing).
//
// Run: bench_notice [benchmark flags]      (offscreen unless QT_QPA_PLATFORM says otherwise)
// A picture of the notice instead (on a display, e.g. under Xvfb with QT_QPA_PLATFORM=xcb):
//     bench_notice --notice-png=notice.png
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSet>
#include <QThread>
#include <memory>
#include <vector>

#include "../common/guimain.h"
#include "chatclient.h"
#include "tfmmyremdfm.h"

namespace {

constexpr int Senders = 100, MessagesEach = 10;

// No pop-ups for users coming and going and no sound: the notice counts messages only.
const QList<std::pair<QString, QString>> Quiet = {{QStringLiteral("qdunrmdulo"), QStringLiteral("1")},
                                                  {QStringLiteral("qdmsgsd"), QStringLiteral("1")}};

// Runs the event loop until done() or the time is out; false on a time-out.
bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::usleep(200);
    }
    return true;
}

void settle(int ms) {
    waitFor([] { return false; }, ms);
}

testkit::TestServer::Options serverOptions() {
    testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
    o.maxConnections = 5000;
    o.maxConnectionsBeforeLogin = 1000;
    return o;
}

struct Crowd {
    testkit::TestServer server{serverOptions()};
    std::unique_ptr<ChatClient> receiver;
    std::vector<std::unique_ptr<ChatClient>> senders;
    QString error;

    Crowd() {
        if (!server.start()) {
            error = server.error();
            return;
        }
        receiver = std::make_unique<ChatClient>(server, 1, QStringLiteral("admin"), Quiet);
        for (int i = 0; i < Senders; ++i)
            senders.push_back(std::make_unique<ChatClient>(server, 1001 + i,
                                                           QStringLiteral("用户%1").arg(1001 + i), Quiet));
        const bool online = waitFor(
            [this] {
                if (!receiver->window->isConnected()) return false;
                for (const auto& s : senders)
                    if (!s->window->isConnected()) return false;
                return receiver->dm().OnlineUserCount >= Senders + 1;
            },
            60000);
        if (!online) error = QStringLiteral("the clients did not all come online");
    }

    int shown() const {
        const TFmMyRemdFm* notice = receiver->window->popup();
        return notice ? notice->RemdinfoTag : 0;
    }
};

Crowd& crowd() {
    static Crowd* c = new Crowd;
    return *c;
}

// The texts of this round as the receiver's log holds them: each once, and how many lines in all.
std::pair<qsizetype, qsizetype> loggedTexts(const QString& log, const QString& tag) {
    QSet<QString> distinct;
    qsizetype lines = 0;
    for (const QString& line : log.split(u'\n')) {
        if (!line.contains(tag)) continue;
        ++lines;
        distinct.insert(line);
    }
    return {distinct.size(), lines};
}

void BM_NoticeOfHundredSenders(benchmark::State& state) {
    Crowd& c = crowd();
    if (!c.error.isEmpty()) {
        state.SkipWithError(qPrintable(c.error));
        return;
    }
    int round = 0;
    for (auto _ : state) {
        const int before = c.shown();
        const QString tag = QStringLiteral("#轮%1-").arg(++round);
        for (int m = 0; m < MessagesEach; ++m)
            for (int s = 0; s < Senders; ++s)
                c.senders[s]->dmNormal().SendMessageToUsers(tag + QStringLiteral("%1-%2").arg(s).arg(m),
                                                            QStringLiteral("admin"), -1, -2);
        const int total = Senders * MessagesEach;
        if (!waitFor([&] { return c.shown() - before >= total; }, 120000)) {
            state.SkipWithError("messages lost");
            return;
        }
        state.PauseTiming();
        settle(500);
        const auto [distinct, lines] = loggedTexts(c.receiver->log(), tag);
        state.counters["shown"] = c.shown() - before;
        if (c.shown() - before != total || distinct != total || lines != total) {
            state.SkipWithError("the notice did not count each message once");
            return;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Senders * MessagesEach);
}
BENCHMARK(BM_NoticeOfHundredSenders)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One notice with a message, as the user sees it, saved as a picture.
bool saveNoticePicture(const QString& file) {
    testkit::TestServer server(testkit::ClientFixture::usersServerOptions());
    if (!server.start()) return false;
    ChatClient zhang(server, 2, QStringLiteral("zhang"), Quiet);
    zhang.window->ShowMessagePopup(
        QStringLiteral("[admin To zhang]:请审核 销售单 XS-20261215-012，今天下班前回复"));
    TFmMyRemdFm* notice = zhang.window->popup();
    settle(800);
    QPixmap picture;
    if (QScreen* screen = notice->screen())
        picture = screen->grabWindow(0, notice->x(), notice->y(), notice->width(), notice->height());
    if (picture.isNull()) picture = notice->grab();
    return picture.save(file);
}

}  // namespace

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QStringLiteral("--notice-png=")))
            return saveNoticePicture(arg.section(u'=', 1)) ? 0 : 1;
    }
    return benchgui::runRegistered(argc, argv);
}
