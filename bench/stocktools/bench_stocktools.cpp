// The stock tools over bulk data: 10,000 products (ORDIX_BENCH_PRODUCTS) with 200,000 stock-in
// lines (ORDIX_BENCH_LINES) and half as many stock-out lines, all dated in December 2026, against
// the test kit's server in this process, offscreen:
//
//   BM_CostCompute    "核算成本" over every product (the sums of each product number's lines)
//   BM_StatsSummary   "刷新统计" for the month (both grouped sums and the stock of every row)
//   BM_StatsSearch    a search matching one product in ten, by name
//
// The goals: the computation within 3 s, the summary within 1 s.
//
// Run: QT_QPA_PLATFORM=offscreen bench_stocktools [benchmark flags] 2>/dev/null
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdio>

#include "../common/benchdb.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "jetdate.h"
#include "processsetup.h"
#include "testserver.h"
#include "tfmprocostcalc.h"
#include "tfmproexorinstat.h"

namespace {

using benchdb::exec;

int envOr(const char* name, int fallback) {
    return qEnvironmentVariableIsSet(name) ? qMax(100, qEnvironmentVariableIntValue(name)) : fallback;
}
int productCount() {
    static const int n = envOr("ORDIX_BENCH_PRODUCTS", 10000);
    return n;
}
int lineCount() {
    static const int n = envOr("ORDIX_BENCH_LINES", 200000);
    return n;
}

QString fill(sqlite3* db) {
    if (QString e = exec(db, "BEGIN"); !e.isEmpty()) return e;
    sqlite3_stmt* p = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, specif, "
                       "smodel, fReserve1, fwhnow) VALUES (?1, '000101', '总仓库', '总仓库', ?2, ?3, '规格', "
                       "'型号', 8.125, 40)",
                       -1, &p, nullptr);
    for (int i = 0; i < productCount(); ++i) {
        const QByteArray number = QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
        const QByteArray name =
            QStringLiteral("%1产品%2").arg(i % 10 == 0 ? u"特价" : u"常规").arg(i).toUtf8();
        sqlite3_bind_int(p, 1, i + 1);
        sqlite3_bind_text(p, 2, number.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 3, name.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(p) != SQLITE_DONE) return QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_reset(p);
    }
    sqlite3_finalize(p);
    const double first = jetdate::fromDate(QDate(2026, 12, 1));
    for (const char* table : {"tjInpoProLit", "tjExpoProLit"}) {
        const bool in = QByteArray(table) == "tjInpoProLit";
        const QByteArray sql =
            QByteArray("INSERT INTO ") + table +
            " (iID, sNo, sName, specif, smodel, inumber, fRealTotalPrice, ddate, swarehouse, "
            "sReserve2) VALUES (?1, ?2, ?3, '规格', '型号', ?4, ?5, ?6, '总仓库', '甲厂')";
        sqlite3_prepare_v2(db, sql.constData(), -1, &p, nullptr);
        const int count = in ? lineCount() : lineCount() / 2;
        for (int i = 0; i < count; ++i) {
            const int product = (i * 7919) % productCount();
            const QByteArray number = QStringLiteral("P%1").arg(product, 6, 10, QLatin1Char('0')).toUtf8();
            const QByteArray name =
                QStringLiteral("%1产品%2").arg(product % 10 == 0 ? u"特价" : u"常规").arg(product).toUtf8();
            sqlite3_bind_int(p, 1, i + 1);
            sqlite3_bind_text(p, 2, number.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(p, 3, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(p, 4, 1 + i % 9);
            sqlite3_bind_double(p, 5, (1 + i % 9) * 12.5);
            sqlite3_bind_double(p, 6, first + i % 31);
            if (sqlite3_step(p) != SQLITE_DONE) return QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_reset(p);
        }
        sqlite3_finalize(p);
    }
    return exec(db, "COMMIT; ANALYZE;");
}

struct StockBench : benchdb::Served {
    StockBench() : Served(fill) {
        client->dm().setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); });
    }
};

StockBench& bench() {
    static StockBench* b = new StockBench;
    return *b;
}

void BM_CostCompute(benchmark::State& state) {
    ui::DialogRecorder boxes;
    TFmProCostCalc w(bench().dm());
    w.SBtn_GetProList->click();
    if (w.LV_Main->topLevelItemCount() != productCount()) state.SkipWithError("products not listed");
    for (auto _ : state) {
        state.PauseTiming();
        TDM::CheckAllListItems(*w.LV_Main, 0);
        state.ResumeTiming();
        w.SBtn_CalcAvePrice->click();
    }
    if (!boxes.ids().isEmpty()) state.SkipWithError(qPrintable(boxes.ids().join(u',')));
    // One counter name for every benchmark of the program: the CSV report needs each in every run.
    state.counters["rows"] = w.LV_Main->topLevelItemCount();
}

void BM_StatsSummary(benchmark::State& state) {
    ui::DialogRecorder boxes;
    TFmProExOrInStat w(bench().dm(), 7003, 7003);
    for (auto _ : state) w.Sbtn_Refresh->click();
    if (!boxes.ids().isEmpty()) state.SkipWithError(qPrintable(boxes.ids().join(u',')));
    state.counters["rows"] = w.LV_Main->topLevelItemCount();
}

void BM_StatsSearch(benchmark::State& state) {
    ui::DialogRecorder boxes;
    TFmProExOrInStat w(bench().dm(), 7003, 7003);
    w.SBtn_ChartByDate->setChecked(true);
    w.Edit_Search->setText(QStringLiteral("特价"));
    for (auto _ : state) w.SBtn_ListSearch->click();
    if (!boxes.ids().isEmpty()) state.SkipWithError(qPrintable(boxes.ids().join(u',')));
    state.counters["rows"] = w.LV_Main->topLevelItemCount();
}

}  // namespace

int main(int argc, char** argv) {
    processsetup::prepare();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench();
    std::printf("%d products, %d stock-in lines, %d stock-out lines\n", productCount(), lineCount(),
                lineCount() / 2);
    std::fflush(stdout);
    benchmark::RegisterBenchmark("BM_CostCompute", BM_CostCompute)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_StatsSummary", BM_StatsSummary)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("BM_StatsSearch", BM_StatsSearch)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
