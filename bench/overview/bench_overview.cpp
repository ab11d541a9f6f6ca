// The warehouse desk over bulk data: 100,000 stock vouchers (ORDIX_BENCH_VOUCHERS; three in five
// stock-in, the rest stock-out, spread over two years, a few dated today) and 10,000 sale bills
// (ORDIX_BENCH_BILLS), with 10,000 product rows, against the test kit's server in this process,
// offscreen:
//
//   BM_OpenDesk        the window made and shown (rights, the count of bills to ship) and turned to
//                      the statistics page, whose summary it builds
//   BM_RebuildSummary  "刷新" on the statistics page: the five totals again
//   BM_TodayList       today's vouchers of both kinds
//
// The goal: opening and the summary each within 500 ms.
//
// Run: QT_QPA_PLATFORM=offscreen bench_overview [benchmark flags] 2>/dev/null
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstdio>

#include "../common/benchdb.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "jetdate.h"
#include "processsetup.h"
#include "testserver.h"
#include "tfmgoodsoutorin.h"

namespace {

using benchdb::exec;

const QDate Today(2026, 12, 14);

int envOr(const char* name, int fallback) {
    return qEnvironmentVariableIsSet(name) ? qMax(100, qEnvironmentVariableIntValue(name)) : fallback;
}
int voucherCount() {
    static const int n = envOr("ORDIX_BENCH_VOUCHERS", 100000);
    return n;
}
int billCount() {
    static const int n = envOr("ORDIX_BENCH_BILLS", 10000);
    return n;
}
constexpr int Products = 10000;

QString fillVouchers(sqlite3* db, const char* table, int first, int count, const char* done,
                     const char* pending) {
    const QByteArray sql =
        QByteArray("INSERT INTO ") + table +
        " (iID, sNo, sInProCom, shabitus, fprocount, dDate) VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
    sqlite3_stmt* p = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &p, nullptr);
    const double today = jetdate::fromDate(Today);
    for (int i = 0; i < count; ++i) {
        const QByteArray number = QStringLiteral("NO-%1").arg(first + i).toUtf8();
        const QByteArray company = QStringLiteral("单位%1").arg(i % 997).toUtf8();
        sqlite3_bind_int(p, 1, i + 1);
        sqlite3_bind_text(p, 2, number.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 3, company.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 4, i % 5 == 0 ? pending : done, -1, SQLITE_STATIC);
        sqlite3_bind_double(p, 5, 1 + i % 20);
        // Every 2,000th voucher is today's; the rest spread over the two years before.
        sqlite3_bind_double(p, 6, i % 2000 == 0 ? today : today - (i * 7 % 730));
        if (sqlite3_step(p) != SQLITE_DONE) return QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_reset(p);
    }
    sqlite3_finalize(p);
    return QString();
}

QString fill(sqlite3* db) {
    if (QString e = exec(db, "BEGIN"); !e.isEmpty()) return e;
    const int in = voucherCount() * 3 / 5;
    if (QString e = fillVouchers(db, "tlInpoProMang", 0, in, "已入库", "未入库"); !e.isEmpty()) return e;
    if (QString e = fillVouchers(db, "tlExpoProMang", in, voucherCount() - in, "已出库", "未出库");
        !e.isEmpty())
        return e;
    sqlite3_stmt* p = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO tlsalebill (iID, sNo, sHabitus, sAlProd, fprocount, fExpoprocou) VALUES "
                       "(?1, ?2, ?3, ?4, ?5, ?6)",
                       -1, &p, nullptr);
    for (int i = 0; i < billCount(); ++i) {
        const QByteArray number = QStringLiteral("XS-%1").arg(i).toUtf8();
        sqlite3_bind_int(p, 1, i + 1);
        sqlite3_bind_text(p, 2, number.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 3, i % 3 == 0 ? "已完成" : "进行中", -1, SQLITE_STATIC);
        sqlite3_bind_text(p, 4, i % 2 == 0 ? "同意发货" : "不可发货", -1, SQLITE_STATIC);
        sqlite3_bind_double(p, 5, 10);
        sqlite3_bind_double(p, 6, i % 4);
        if (sqlite3_step(p) != SQLITE_DONE) return QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_reset(p);
    }
    sqlite3_finalize(p);
    sqlite3_prepare_v2(db,
                       "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, fwhnow) "
                       "VALUES (?1, '000101', '总仓库', '总仓库', ?2, '产品', 40)",
                       -1, &p, nullptr);
    for (int i = 0; i < Products; ++i) {
        const QByteArray number = QStringLiteral("P%1").arg(i).toUtf8();
        sqlite3_bind_int(p, 1, i + 1);
        sqlite3_bind_text(p, 2, number.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(p) != SQLITE_DONE) return QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_reset(p);
    }
    sqlite3_finalize(p);
    return exec(db, "COMMIT; ANALYZE;");
}

struct DeskBench : benchdb::Served {
    DeskBench() : Served(fill) {
        TDM& d = dm();
        d.setClock([] { return QDateTime(Today, QTime(10, 0)); });
        d.ProductLineSettings.productsExist = true;
        const QString rights(41, u'1');
        d.ModuleTreeCodes = {7003, 6071, 6072, 6086, 6025, 6092, 7002};
        d.ModuleRightsList = QStringList(7, rights);
    }
};

DeskBench& bench() {
    static DeskBench* b = new DeskBench;
    return *b;
}

void BM_OpenDesk(benchmark::State& state) {
    ui::DialogRecorder boxes;
    QString summary;
    for (auto _ : state) {
        TFmGoodsOutorIn w(bench().dm());
        w.show();
        w.PCtrl_CangKuView->setCurrentIndex(3);
        summary = w.Memo_zwzl->toPlainText();
    }
    if (!boxes.ids().isEmpty()) state.SkipWithError(qPrintable(boxes.ids().join(u',')));
    if (summary.isEmpty()) state.SkipWithError("no summary");
}

void BM_RebuildSummary(benchmark::State& state) {
    ui::DialogRecorder boxes;
    TFmGoodsOutorIn w(bench().dm());
    w.show();
    w.PCtrl_CangKuView->setCurrentIndex(3);
    for (auto _ : state) w.Sbtn_Refresh->click();
    if (!boxes.ids().isEmpty()) state.SkipWithError(qPrintable(boxes.ids().join(u',')));
}

void BM_TodayList(benchmark::State& state) {
    ui::DialogRecorder boxes;
    TFmGoodsOutorIn w(bench().dm());
    w.show();
    for (auto _ : state) w.LoadTodayList();
    if (!boxes.ids().isEmpty()) state.SkipWithError(qPrintable(boxes.ids().join(u',')));
    state.counters["vouchers"] = w.LV_TodayList->topLevelItemCount();
}

}  // namespace

int main(int argc, char** argv) {
    processsetup::prepare();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench();
    std::printf("%d vouchers, %d sale bills, %d product rows\n", voucherCount(), billCount(), Products);
    std::fflush(stdout);
    using Bench = void (*)(benchmark::State&);
    const std::pair<const char*, Bench> benches[] = {{"BM_OpenDesk", BM_OpenDesk},
                                                     {"BM_RebuildSummary", BM_RebuildSummary},
                                                     {"BM_TodayList", BM_TodayList}};
    for (const auto& [name, fn] : benches)
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Iterations(10);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
