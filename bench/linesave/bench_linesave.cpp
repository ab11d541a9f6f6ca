// Saving a document's lines with the stock they book, through the test kit's server on this machine.
//
// SaveVoucher: a new stock-in voucher of ORDIX_BENCH_LINES lines (500 when unset), each a product
// of its own, saved completed as its form saves it: the checks and the stock reads before, then the
// record, every line and every stock row's move in one batch. One iteration is one whole save.
// RandomBookings: two clients, each on a thread of its own, book 10,000 vouchers between them (one
// to three lines of 20 products in two warehouses, in or out, quantities to four places); a tenth of
// them reopen the client's last voucher and change a quantity, booking the difference. Afterwards
// every stock row must hold its start plus what was booked into it, to the ten-thousandth ("exact"
// 1), which the run prints.
//
// Run: bench_linesave [benchmark flags]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThread>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "lines/linestore.h"
#include "query/clientbatch.h"
#include "record/recordsession.h"
#include "recordclient.h"
#include "testserver.h"

using namespace lines;

namespace {

int lineCount() {
    const int n = std::atoi(qgetenv("ORDIX_BENCH_LINES").constData());
    return n > 0 ? n : 500;
}

constexpr int Bookings = 10000;
constexpr int Products = 20;
const char* const Warehouses[] = {"主仓", "分仓"};

const FieldSpec VoucherFields[] = {{.column = "shabitus"}};

QStringList fixtureSql() {
    QStringList s{
        QStringLiteral("CREATE TABLE tldocument (iID INTEGER, sSortNo TEXT, sNo TEXT, sSortName TEXT, "
                       "shabitus TEXT)")};
    // The voucher's own products, then the 20 the bookings share, each in both warehouses.
    QStringList rows;
    for (int i = 0; i < lineCount(); ++i) rows << QStringLiteral("('V%1', '主仓', 1000)").arg(i);
    for (int i = 0; i < Products; ++i)
        for (const char* w : Warehouses)
            rows << QStringLiteral("('B%1', '%2', 500)").arg(i).arg(QString::fromUtf8(w));
    s << QStringLiteral("INSERT INTO qdhproductinfo (sNo, swarehouse, fwhnow) VALUES ") + rows.join(u',');
    return s;
}

testkit::TestServer& server() {
    static testkit::TestServer* s = [] {
        testkit::TestServer::Options o;
        o.fixtureSql = fixtureSql();
        auto* srv = new testkit::TestServer(o);
        if (!srv->start()) {
            std::fprintf(stderr, "server: %s\n", qPrintable(srv->error()));
            std::exit(1);
        }
        return srv;
    }();
    return *s;
}

struct Client : testkit::RecordClient {
    Client() : RecordClient(server(), 30000) {}
};

// A voucher as its form keeps it: the record's session and the lines.
struct Voucher {
    Voucher(Client& c, int host)
        : c(c),
          host(host),
          session(c.services, openOf(host), VoucherFields, {.table = "tldocument", .documentNumbers = false}),
          model(c.run) {
        model.setHost(host);
        session.newRecord();
        session.setValue(QStringLiteral("shabitus"), QStringLiteral("done"));
    }
    static RecordOpen openOf(int host) {
        RecordOpen o;
        o.TableCode = host;
        o.Rights = QString(25, u'1');
        return o;
    }
    void add(const QString& no, const QString& warehouse, double quantity) {
        const int r = model.addProduct([&](const QString& key) -> QVariant {
            if (key == u"SNO" || key == u"SNAME") return no;
            if (key == u"SWAREHOUSE") return warehouse;
            return {};
        });
        model.setValue(r, model.column(u"INUMBER"), quantity);
    }
    bool save() {
        LineSave lines(c.pool, c.ids, model, {.hostCode = host, .date = QDate(2026, 12, 1)});
        if (!lines.SaveLinesByColumns().ok() || !lines.UpdateStockByWarehouse(host == 6071 ? 0 : 1).ok())
            return false;
        if (!session
                 .save(QStringLiteral("01|x"),
                       [&](ClientBatch& b, qint64 id, bool) { lines.addStatements(b, id); })
                 .ok())
            return false;
        lines.committed();
        return true;
    }

    Client& c;
    int host;
    RecordSession session;
    LineGridModel model;
};

void SaveVoucher(benchmark::State& state) {
    Client c;
    const int n = lineCount();
    for (auto _ : state) {
        state.PauseTiming();
        Voucher v(c, 6071);
        for (int i = 0; i < n; ++i) v.add(QStringLiteral("V%1").arg(i), QString::fromUtf8("主仓"), 1.5);
        state.ResumeTiming();
        if (!v.save()) state.SkipWithError("the save failed");
    }
    state.counters["lines"] = n;
}

// Ten-thousandths booked into each stock row (product, warehouse), by both clients.
std::mutex bookedLock;
QHash<QString, qint64> booked;

void book(int seed, int count, bool& failed) {
    Client c;
    QRandomGenerator rng{quint32(seed)};
    std::unique_ptr<Voucher> last;
    QHash<QString, qint64> mine;
    for (int i = 0; i < count; ++i) {
        if (last && rng.bounded(10) == 0) {
            // Reopened: one line's quantity changed, the difference booked.
            const int row = int(rng.bounded(last->model.rowCount()));
            const int q = last->model.column(u"INUMBER");
            const qint64 was = std::llround(last->model.number(row, q) * 1e4);
            const qint64 now = 1 + rng.bounded(100000);
            last->model.setValue(row, q, double(now) / 1e4);
            if (!last->save()) {
                failed = true;
                return;
            }
            const QString key = last->model.displayText(row, 7) + u'/' + last->model.displayText(row, 26);
            mine[key] += (last->host == 6071 ? 1 : -1) * (now - was);
            continue;
        }
        auto v = std::make_unique<Voucher>(c, rng.bounded(2) ? 6071 : 6072);
        const int lines = 1 + int(rng.bounded(3));
        for (int l = 0; l < lines; ++l) {
            const QString no = QStringLiteral("B%1").arg(rng.bounded(Products));
            const QString w = QString::fromUtf8(Warehouses[rng.bounded(2)]);
            const qint64 units = 1 + rng.bounded(100000);
            v->add(no, w, double(units) / 1e4);
            mine[no + u'/' + w] += (v->host == 6071 ? 1 : -1) * units;
        }
        if (!v->save()) {
            failed = true;
            return;
        }
        last = std::move(v);
    }
    std::lock_guard<std::mutex> hold(bookedLock);
    for (auto it = mine.cbegin(); it != mine.cend(); ++it) booked[it.key()] += it.value();
}

void RandomBookings(benchmark::State& state) {
    bool exact = true;
    for (auto _ : state) {
        state.PauseTiming();
        server().sql(QStringLiteral("UPDATE qdhproductinfo SET fwhnow=500 WHERE sNo LIKE 'B%'"));
        booked.clear();
        state.ResumeTiming();
        bool failedA = false, failedB = false;
        QThread* a = QThread::create([&] { book(1, Bookings / 2, failedA); });
        QThread* b = QThread::create([&] { book(2, Bookings / 2, failedB); });
        a->start();
        b->start();
        a->wait();
        b->wait();
        delete a;
        delete b;
        state.PauseTiming();
        if (failedA || failedB) state.SkipWithError("a booking failed");
        const Dataset rows = server().sql(
            QStringLiteral("SELECT sNo, swarehouse, fwhnow FROM qdhproductinfo WHERE sNo LIKE 'B%'"));
        int wrong = 0;
        for (qsizetype r = 0; r < rows.rowCount(); ++r) {
            const QString key = rows.value(r, 0).toString() + u'/' + rows.value(r, 1).toString();
            const qint64 want = 500 * 10000 + booked.value(key);
            if (std::llround(rows.value(r, 2).toDouble() * 1e4) != want ||
                std::abs(rows.value(r, 2).toDouble() - double(want) / 1e4) > 1e-9)
                ++wrong;
        }
        exact = exact && wrong == 0;
        std::printf("after %d bookings from two clients: %lld stock rows, %d differ from start plus booked\n",
                    Bookings, qlonglong(rows.rowCount()), wrong);
        state.ResumeTiming();
    }
    state.counters["exact"] = exact ? 1 : 0;
}

}  // namespace

BENCHMARK(SaveVoucher)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(RandomBookings)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
