// Saving a document's lines in the line grid's fixed layout, as a database at data version 1010
// has them, through the test kit's server on this machine.
//
// SaveStockOut: a new stock-out voucher of ORDIX_BENCH_LINES lines (500 when unset), each a product
// of its own whose only stock row the line books out of, saved completed as its form saves it: the
// lines checked and planned (SaveLines), the sale-bill links and the stock read (the stock rows of
// all lines at once) before, then every line and every stock row's move in one batch. One
// iteration is one whole save; the run prints the mean in milliseconds and whether every stock row
// moved by exactly its line ("exact" 1). The goal is well under a second.
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
//
// Run: bench_fixedsave [benchmark flags]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "clientfixture.h"
#include "dialogs.h"
#include "lineframe/tframeditselpro.h"
#include "lines/fixedcolumns.h"
#include "query/clientbatch.h"
#include "testserver.h"

using namespace lines;

namespace {

int lineCount() {
    const int n = std::atoi(qgetenv("ORDIX_BENCH_LINES").constData());
    return n > 0 ? n : 500;
}

testkit::TestServer& server() {
    static testkit::TestServer* s = [] {
        testkit::TestServer::Options o;
        QStringList rows;
        for (int i = 0; i < lineCount(); ++i) rows << QStringLiteral("('F%1', '主仓', 1000000)").arg(i);
        o.fixtureSql = {
            QStringLiteral("UPDATE Tllistp SET iPara1=1010 WHERE iID=-1"),
            QStringLiteral("INSERT INTO qdhproductinfo (sNo, swarehouse, fwhnow) VALUES ") + rows.join(u',')};
        auto* srv = new testkit::TestServer(o);
        if (!srv->start()) {
            std::fprintf(stderr, "server: %s\n", qPrintable(srv->error()));
            std::exit(1);
        }
        return srv;
    }();
    return *s;
}

QList<LineRow> voucherLines(int count) {
    QList<LineRow> rows;
    for (int i = 0; i < count; ++i) {
        LineRow r;
        r.id = 0;
        r.rowNo = i + 1;
        r.cells.resize(FixedWarehouseColumn + 1);
        r.cells[FixedProductNoColumn] = QStringLiteral("F%1").arg(i);
        r.cells[FixedNameColumn] = QString::fromUtf8("产品%1").arg(i);
        r.cells[FixedQuantityColumn] = 1.125;
        r.cells[FixedPriceColumn] = 2.5;
        r.cells[FixedDiscountPriceColumn] = 2.5;
        rows << r;
    }
    return rows;
}

void SaveStockOut(benchmark::State& state) {
    testkit::ClientFixture client(server());
    ui::DialogRecorder quiet;
    TDM& dm = client.dm();
    dm.DataVersion = 1010;
    dm.ColumnLayoutMode = 0;
    TFramEditSelPro frame(dm);
    frame.ModuleCode = 6072;
    const int n = lineCount();
    qint64 document = 0;
    double totalMs = 0;
    int saves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frame.InitFrame(0, 0);
        frame.LoadDocument(-1, 6072, QStringLiteral("tjExpoProLit"));
        frame.model().setRows(voucherLines(n));
        frame.RecalcTotals(-1);
        ++document;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        bool ok = frame.SaveLines(document, 6072, 7012, QStringLiteral("tjExpoProLit"), QStringLiteral("C-1"),
                                  QStringLiteral("01"), QStringLiteral("x"), QDate(2026, 12, 1), {}, {}) &&
                  frame.SyncUnshippedQuantities(0, 2) && frame.SyncUnshippedQuantities(0, 0) &&
                  frame.UpdateStockByProductNo(1);
        if (ok) {
            ClientBatch batch(dm.dmNormal().pool());
            frame.addLineStatements(batch);
            ok = batch.tryExec();
            if (ok) frame.linesCommitted();
        }
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++saves;
        if (!ok) state.SkipWithError("the save failed");
    }
    // Every stock row went down by 1.125 per save.
    const Dataset moved = server().sql(
        QStringLiteral("SELECT COUNT(*) FROM qdhproductinfo WHERE abs(fwhnow - (1000000 - 1.125 * ") +
        QString::number(saves) + QStringLiteral(")) > 0.00001"));
    const bool exact = moved.value(0, 0).toInt() == 0;
    state.counters["lines"] = n;
    state.counters["exact"] = exact ? 1 : 0;
    std::printf(
        "fixed layout: %d-line stock-out voucher saved with its bookings in one batch: %.1f ms mean "
        "over %d saves, stock exact %d\n",
        n, saves ? totalMs / saves : 0.0, saves, exact ? 1 : 0);
}

BENCHMARK(SaveStockOut)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
