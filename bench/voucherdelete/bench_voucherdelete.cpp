// The list's delete of stock vouchers (recorddelete::deleteRecord with the stock vouchers' delete
// hook) through the test kit's server on this machine.
//
// DeleteCompletedVoucher: a completed stock-out voucher of ORDIX_BENCH_LINES lines (500 when unset),
// each a product of its own in one warehouse shipped against a line of one sale bill, reversed and
// deleted in one batch: the hook's reads, every stock row's and unshipped quantity's reversal, the
// guards, the bill's shipped total and the DELETEs. One iteration is one delete; the voucher is
// written as booked outside the timing, and the figures are checked back after it.
//
// RandomBookingsAndReversals: ORDIX_BENCH_OPS operations (10,000 when unset), each from one of two
// clients drawn at random: a booking of a stock-in or stock-out voucher (1 to 4 lines of 40 stock
// rows, quantities with four decimals, most completed, some pending) in one batch of the statements
// the voucher form's save sends, or the delete of a voucher that is still there. One delete in eight
// races: the other client deletes the same voucher between the hook's read and its batch, which then
// must fail and change nothing. At the end every stock row, unshipped quantity and the shipped total
// is recomputed in integers of 1/10000 from the vouchers that remain and compared exactly.
//
// Run: QT_QPA_PLATFORM=offscreen bench_voucherdelete [benchmark flags]
#include <benchmark/benchmark.h>

#include <QHash>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <utility>

#include "../common/guimain.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lines/saleshipped.h"
#include "products.h"
#include "query/clientbatch.h"
#include "registry/recorddelete.h"
#include "registry/windowregistry.h"
#include "testserver.h"
#include "voucherdelete.h"

namespace {

int envCount(const char* name, int fallback) {
    const int n = std::atoi(qgetenv(name).constData());
    return n > 0 ? n : fallback;
}

// What the list shows for a failed delete; the benchmark only records it.
constexpr ui::MessageText DeleteFailed{"bench.voucherdelete.failed", ui::MessageKind::Error, ui::CaptionError,
                                       "delete failed"};

constexpr int StockIn = 6071;
constexpr int StockOut = 6072;

qint64 tenThousandths(double v) {
    return std::llround(v * 10000.0);
}

RecordDeletion voucherRecord(int module, qint64 id) {
    RecordDeletion r;
    r.baseCode = module;
    r.moduleCode = module;
    r.table = module == StockIn ? QStringLiteral("tlInpoProMang") : QStringLiteral("tlExpoProMang");
    r.keyColumn = QStringLiteral("iID");
    r.recordId = id;
    return r;
}

void DeleteCompletedVoucher(benchmark::State& state) {
    const int n = envCount("ORDIX_BENCH_LINES", 500);
    testkit::TestServer::Options o;
    o.fixtureSql = {
        QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM k WHERE i<%1) "
                       "INSERT INTO qdhproductinfo (iID, sNo, sName, swarehouse, fwhnow) "
                       "SELECT i+1, 'V'||i, '产品'||i, '总仓库', 100000 FROM k")
            .arg(n - 1),
        QStringLiteral("INSERT INTO tlsalebill (iID, sNo, sHabitus, sAlProd, fprocount, fExpoprocou) VALUES "
                       "(1, 'XS-1', '进行中', '同意发货', %1, 0)")
            .arg(2 * n),
        QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM k WHERE i<%1) "
                       "INSERT INTO tlsaleprolit (iID, iRowNo, iFK6025, sNo, sName, swarehouse, iNumber, "
                       "funProCout) SELECT 1000+i, i+1, 1, 'V'||i, '产品'||i, '总仓库', 2, 2 FROM k")
            .arg(n - 1),
    };
    testkit::TestServer server(o);
    if (!server.start()) {
        state.SkipWithError("the server did not start");
        return;
    }
    testkit::ClientFixture setup(server);
    TDM& dm = setup.dm();
    products::registerWindows(dm.windows());
    ui::DialogRecorder boxes;
    qint64 voucher = 5000;
    for (auto _ : state) {
        state.PauseTiming();
        ++voucher;
        // The voucher as its save left it: every line shipped 2 out of its stock row and bill line.
        server.sql(QStringLiteral("INSERT INTO tlExpoProMang (iID, sNo, shabitus, fprocount, iFK6025) VALUES "
                                  "(%1, 'CK-%1', '已出库', %2, 1)")
                       .arg(voucher)
                       .arg(2 * n));
        server.sql(QStringLiteral("INSERT INTO tjExpoProLit (iID, iRowNo, iFK6072, iFK6026, sNo, swarehouse, "
                                  "iNumber) SELECT %1*10000+iRowNo, iRowNo, %1, iID, sNo, swarehouse, 2 "
                                  "FROM tlsaleprolit")
                       .arg(voucher));
        server.sql(QStringLiteral("UPDATE qdhproductinfo SET fwhnow=fwhnow-2"));
        server.sql(QStringLiteral("UPDATE tlsaleprolit SET funProCout=0"));
        server.sql(QStringLiteral("UPDATE tlsalebill SET fExpoprocou=%1").arg(2 * n));
        state.ResumeTiming();
        const auto outcome = recorddelete::deleteRecord(dm.recordServices(), dm.windows(),
                                                        voucherRecord(StockOut, voucher), DeleteFailed);
        state.PauseTiming();
        if (outcome != recorddelete::Outcome::Deleted) {
            state.SkipWithError(qPrintable(QStringLiteral("the delete failed: ") + boxes.ids().join(u',')));
            break;
        }
        const Dataset f = server.sql(QStringLiteral(
            "SELECT (SELECT Sum(fwhnow) FROM qdhproductinfo), (SELECT Sum(funProCout) FROM tlsaleprolit), "
            "(SELECT fExpoprocou FROM tlsalebill), (SELECT Count(*) FROM tjExpoProLit)"));
        if (f.value(0, 0).toDouble() != 100000.0 * n || f.value(0, 1).toDouble() != 2.0 * n ||
            f.value(0, 2).toDouble() != 0 || f.value(0, 3).toLongLong() != 0) {
            state.SkipWithError("the delete did not take back what the voucher booked");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["lines"] = n;
}

// Random bookings and reversals from two clients on one server.
class Ledger {
public:
    static constexpr int Products = 20;
    static constexpr int Warehouses = 2;
    static constexpr int StockRows = Products * Warehouses;
    static constexpr double StartStock = 100000;
    static constexpr double Ordered = 1000000;

    static QStringList fixture() {
        QStringList sql{
            QStringLiteral(
                "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM k WHERE i<%1) "
                "INSERT INTO qdhproductinfo (iID, sNo, sName, swarehouse, fwhnow) SELECT i+1, "
                "'R'||(i/2), '产品', CASE WHEN (i & 1)=0 THEN '总仓库' ELSE '门市仓库' END, %2 FROM k")
                .arg(StockRows - 1)
                .arg(qint64(StartStock)),
            QStringLiteral("INSERT INTO tlsalebill (iID, sNo, sHabitus, sAlProd, fprocount, fExpoprocou) "
                           "VALUES (1, 'XS-1', '进行中', '同意发货', 0, 0)"),
            QStringLiteral(
                "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM k WHERE i<%1) "
                "INSERT INTO tlsaleprolit (iID, iRowNo, iFK6025, sNo, swarehouse, iNumber, funProCout) "
                "SELECT 1000+i, i+1, 1, 'R'||i, '总仓库', %2, %2 FROM k")
                .arg(Products - 1)
                .arg(qint64(Ordered)),
        };
        return sql;
    }

    explicit Ledger(unsigned seed) : m_random(seed) {}

    // A voucher booked through `dm`'s connections, as the voucher form's save writes it.
    bool book(TDM& dm) {
        const bool in = pick(2) == 0;
        const bool completed = pick(5) != 0;
        const qint64 id = ++m_lastId;
        const int lineCount = 1 + pick(4);
        ClientBatch b(dm.dmNormal().pool());
        struct Line {
            int product, warehouse;
            double quantity;
        };
        QList<Line> lines;
        qint64 total = 0;
        for (int i = 0; i < lineCount; ++i) {
            const qint64 q = 1 + pick(999999);  // up to 99.9999 in steps of 1/10000
            lines.append({pick(Products), pick(Warehouses), double(q) / 10000.0});
            total += q;
        }
        ClientParams& v = b.add(
            in ? QStringLiteral("INSERT INTO tlInpoProMang (iID, sNo, shabitus, fprocount) VALUES "
                                "(:aiID, :asNo, :ashabitus, :afprocount)")
               : QStringLiteral("INSERT INTO tlExpoProMang (iID, sNo, shabitus, fprocount, iFK6025) VALUES "
                                "(:aiID, :asNo, :ashabitus, :afprocount, 1)"));
        v[u"aiID"] = id;
        v[u"asNo"] = QStringLiteral("V-%1").arg(id);
        v[u"ashabitus"] = in ? (completed ? QStringLiteral("已入库") : QStringLiteral("未入库"))
                             : (completed ? QStringLiteral("已出库") : QStringLiteral("未出库"));
        v[u"afprocount"] = double(total) / 10000.0;
        for (int i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            const QString product = QStringLiteral("R%1").arg(l.product);
            const QString warehouse =
                l.warehouse == 0 ? QStringLiteral("总仓库") : QStringLiteral("门市仓库");
            ClientParams& p =
                b.add(in ? QStringLiteral(
                               "INSERT INTO tjInpoProLit (iID, iRowNo, iFK6071, sNo, swarehouse, iNumber) "
                               "VALUES (:aiID, :aiRowNo, :aiFK, :asNo, :aswarehouse, :aiNumber)")
                         : QStringLiteral(
                               "INSERT INTO tjExpoProLit (iID, iRowNo, iFK6072, iFK6026, sNo, swarehouse, "
                               "iNumber) VALUES (:aiID, :aiRowNo, :aiFK, :aiFK6026, :asNo, :aswarehouse, "
                               ":aiNumber)"));
            p[u"aiID"] = id * 10 + i;
            p[u"aiRowNo"] = i + 1;
            p[u"aiFK"] = id;
            if (!in) p[u"aiFK6026"] = 1000 + l.product;
            p[u"asNo"] = product;
            p[u"aswarehouse"] = warehouse;
            p[u"aiNumber"] = l.quantity;
            if (!completed) continue;
            ClientParams& s =
                b.add(in ? QStringLiteral(
                               "UPDATE qdhproductinfo SET fwhnow=Round(fwhnow+:afwhnow,4) WHERE iID=:aiID")
                         : QStringLiteral(
                               "UPDATE qdhproductinfo SET fwhnow=Round(fwhnow-:afwhnow,4) WHERE iID=:aiID"),
                      RowExpectation::exactly(1));
            s[u"afwhnow"] = l.quantity;
            s[u"aiID"] = 1 + l.product * Warehouses + l.warehouse;
            if (in) continue;
            ClientParams& u = b.add(
                QStringLiteral("UPDATE tlsaleprolit SET funProCout=Round(funProCout-:afunProCout,4) WHERE "
                               "iID=:aiID"),
                RowExpectation::exactly(1));
            u[u"afunProCout"] = l.quantity;
            u[u"aiID"] = 1000 + l.product;
        }
        if (completed && !in) lines::UpdateSaleBillShipped(b, 1);
        if (!b.tryExec()) return false;
        m_live.append({in ? StockIn : StockOut, id});
        return true;
    }

    bool hasVouchers() const { return !m_live.isEmpty(); }
    // Takes a voucher that is still there, for a delete.
    std::pair<int, qint64> takeVoucher() { return m_live.takeAt(pick(int(m_live.size()))); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

private:
    std::mt19937 m_random;
    qint64 m_lastId = 100;
    QList<std::pair<int, qint64>> m_live;
};

// Stock rows, unshipped quantities and the shipped total that differ from a recomputation from the
// vouchers that remain, in 1/10000.
int mismatches(const testkit::TestServer& server) {
    const auto column = [&](const QString& sql) {
        QHash<qint64, qint64> out;
        const Dataset d = server.sql(sql);
        for (qsizetype r = 0; r < d.rowCount(); ++r)
            out[d.value(r, 0).toLongLong()] = tenThousandths(d.value(r, 1).toDouble());
        return out;
    };
    QHash<qint64, qint64> stock, unshipped;
    for (qint64 row = 1; row <= Ledger::StockRows; ++row) stock[row] = tenThousandths(Ledger::StartStock);
    for (qint64 line = 1000; line < 1000 + Ledger::Products; ++line)
        unshipped[line] = tenThousandths(Ledger::Ordered);
    qint64 shipped = 0;
    const auto rowOf = [](const QString& number, const QString& warehouse) {
        return 1 + number.mid(1).toLongLong() * Ledger::Warehouses + (warehouse == u"总仓库" ? 0 : 1);
    };
    const Dataset in = server.sql(QStringLiteral(
        "SELECT l.sNo, l.swarehouse, l.iNumber FROM tjInpoProLit l JOIN tlInpoProMang v ON v.iID=l.iFK6071 "
        "WHERE v.shabitus='已入库'"));
    for (qsizetype r = 0; r < in.rowCount(); ++r)
        stock[rowOf(in.value(r, 0).toString(), in.value(r, 1).toString())] +=
            tenThousandths(in.value(r, 2).toDouble());
    const Dataset out = server.sql(QStringLiteral(
        "SELECT l.sNo, l.swarehouse, l.iNumber, l.iFK6026 FROM tjExpoProLit l JOIN tlExpoProMang v "
        "ON v.iID=l.iFK6072 WHERE v.shabitus='已出库'"));
    for (qsizetype r = 0; r < out.rowCount(); ++r) {
        const qint64 q = tenThousandths(out.value(r, 2).toDouble());
        stock[rowOf(out.value(r, 0).toString(), out.value(r, 1).toString())] -= q;
        unshipped[out.value(r, 3).toLongLong()] -= q;
        shipped += q;
    }
    int wrong = 0;
    const QHash<qint64, qint64> storedStock =
        column(QStringLiteral("SELECT iID, fwhnow FROM qdhproductinfo"));
    for (auto it = stock.cbegin(); it != stock.cend(); ++it)
        wrong += storedStock.value(it.key()) != it.value();
    const QHash<qint64, qint64> storedUnshipped =
        column(QStringLiteral("SELECT iID, funProCout FROM tlsaleprolit"));
    for (auto it = unshipped.cbegin(); it != unshipped.cend(); ++it)
        wrong += storedUnshipped.value(it.key()) != it.value();
    wrong += tenThousandths(
                 server.sql(QStringLiteral("SELECT fExpoprocou FROM tlsalebill")).value(0, 0).toDouble()) !=
             shipped;
    return wrong;
}

void RandomBookingsAndReversals(benchmark::State& state) {
    const int operations = envCount("ORDIX_BENCH_OPS", 10000);
    for (auto _ : state) {
        state.PauseTiming();
        testkit::TestServer::Options o;
        o.fixtureSql = Ledger::fixture();
        testkit::TestServer server(o);
        if (!server.start()) {
            state.SkipWithError("the server did not start");
            return;
        }
        testkit::ClientFixture first(server), second(server);
        TDM* clients[2] = {&first.dm(), &second.dm()};
        // The other client's delete, run once between a hook's read and its batch.
        std::function<void()> meanwhile;
        for (TDM* dm : clients) {
            products::registerWindows(dm->windows());
            dm->windows().letLaterReplace();
            for (int module : {StockIn, StockOut})
                dm->windows().addDeleteHook(module, [&meanwhile](const RecordServices& d, ClientBatch& b,
                                                                 const RecordDeletion& r, QWidget* parent) {
                    const bool ok = products::reverseVoucherBooking(d, b, r, parent);
                    if (meanwhile) std::exchange(meanwhile, nullptr)();
                    return ok;
                });
        }
        ui::DialogRecorder boxes;
        Ledger ledger(20261214);
        int bookings = 0, deletes = 0, raced = 0, racesRefused = 0, failures = 0;
        state.ResumeTiming();
        for (int op = 0; op < operations; ++op) {
            const int c = ledger.pick(2);
            TDM& dm = *clients[c];
            if (!ledger.hasVouchers() || ledger.pick(100) < 55) {
                bookings += ledger.book(dm);
                continue;
            }
            const std::pair<int, qint64> voucher = ledger.takeVoucher();
            const int module = voucher.first;
            const qint64 id = voucher.second;
            const bool race = ledger.pick(8) == 0;
            if (race) {
                TDM& other = *clients[1 - c];
                meanwhile = [&other, &failures, module, id] {
                    failures += recorddelete::deleteRecord(other.recordServices(), other.windows(),
                                                           voucherRecord(module, id),
                                                           DeleteFailed) != recorddelete::Outcome::Deleted;
                };
                ++raced;
            }
            const bool deleted =
                recorddelete::deleteRecord(dm.recordServices(), dm.windows(), voucherRecord(module, id),
                                           DeleteFailed) == recorddelete::Outcome::Deleted;
            if (race)
                racesRefused += !deleted;
            else
                failures += !deleted;
            ++deletes;
        }
        state.PauseTiming();
        const int wrong = mismatches(server);
        const Dataset left = server.sql(QStringLiteral(
            "SELECT (SELECT Count(*) FROM tlInpoProMang), (SELECT Count(*) FROM tlExpoProMang)"));
        std::printf(
            "%d operations from two clients: %d bookings, %d deletes (%d raced by the other client, "
            "%d of them refused), %d other failures; %lld stock-in and %lld stock-out vouchers left; "
            "%d of %d figures differ from the recomputation\n",
            operations, bookings, deletes, raced, racesRefused, failures, left.value(0, 0).toLongLong(),
            left.value(0, 1).toLongLong(), wrong, Ledger::StockRows + Ledger::Products + 1);
        if (wrong != 0) state.SkipWithError("figures differ from the vouchers that remain");
        if (racesRefused != raced || failures != 0 || bookings + deletes != operations)
            state.SkipWithError("a delete or booking went otherwise than expected");
        state.counters["operations"] = operations;
        state.counters["mismatches"] = wrong;
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(DeleteCompletedVoucher)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(RandomBookingsAndReversals)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    return benchgui::runRegistered(argc, argv);
}
