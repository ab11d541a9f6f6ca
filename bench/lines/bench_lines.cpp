// The document line model at the size of a large document (ORDIX_BENCH_LINES, 2,000 when unset).
//
// FillFormatTotal: the lines handed to the model as a load hands them (values, not texts), every
// line's totals and the sums recomputed, every cell's shown text made once, as a view's first paint
// asks for it, and the bottom bar's texts read.
// RandomEdits: 10,000 edits through the editors' way in (a quantity or a price typed, now and then
// text that is no number), each recomputing its line and the sums; afterwards the sums must equal
// a recomputation of every line from the stored values to the cent ("exact" 1), which the run
// prints.
//
// Run: bench_lines [benchmark flags]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "dm/dmrunvalues.h"
#include "lines/linegridmodel.h"
#include "query/numbers.h"

using namespace lines;

namespace {

int lineCount() {
    const int n = std::atoi(qgetenv("ORDIX_BENCH_LINES").constData());
    return n > 0 ? n : 2000;
}

QList<LineRow> makeRows(const LineGridModel& m, int count) {
    QRandomGenerator gen(2000);
    QList<LineRow> rows;
    rows.reserve(count);
    const int q = m.column(u"INUMBER"), p = m.column(u"FEACHPRICE"), d = m.column(u"FDISPRICE"),
              c = m.column(u"FRESERVE1");
    for (int i = 0; i < count; ++i) {
        LineRow r;
        r.id = i + 1;
        r.rowNo = i + 1;
        r.cells.resize(m.columns().size());
        r.cells[ProductNoColumn] = QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
        r.cells[NameColumn] = QString::fromUtf8("产品%1").arg(i);
        r.cells[q] = numbers::roundTo(gen.bounded(1, 100000) / 1000.0, 4);
        r.cells[p] = numbers::roundTo(gen.bounded(1, 10000000) / 10000.0, 8);
        r.cells[d] = numbers::roundTo(r.cells[p].toDouble() * 0.9, 8);
        r.cells[c] = numbers::roundTo(r.cells[p].toDouble() * 0.6, 8);
        rows << r;
    }
    return rows;
}

DmRunValues& runValues() {
    static DmRunValues run;
    return run;
}

void FillFormatTotal(benchmark::State& state) {
    const int n = lineCount();
    LineGridModel m(runValues());
    m.setHost(6025);
    const QList<LineRow> rows = makeRows(m, n);
    qint64 chars = 0;
    for (auto _ : state) {
        m.setRows(rows);
        m.RecalcLineTotals(1);
        for (int r = 0; r < m.rowCount(); ++r)
            for (int col = 0; col < m.columnCount(); ++col)
                chars += m.data(m.index(r, col)).toString().size();
        for (int kind = 1; kind <= 5; ++kind) chars += m.GetSummaryValue(kind).size();
    }
    benchmark::DoNotOptimize(chars);
    state.counters["lines"] = n;
}

void RandomEdits(benchmark::State& state) {
    const int n = lineCount();
    constexpr int Edits = 10000;
    LineGridModel m(runValues());
    m.setHost(6025);
    const QList<LineRow> rows = makeRows(m, n);
    const int editable[] = {m.column(u"INUMBER"), m.column(u"FEACHPRICE"), m.column(u"FDISPRICE")};
    bool exact = true;
    double money = 0, discounted = 0, quantity = 0;
    for (auto _ : state) {
        state.PauseTiming();
        m.setRows(rows);
        m.RecalcLineTotals(1);
        QRandomGenerator gen(10000);
        state.ResumeTiming();
        for (int i = 0; i < Edits; ++i) {
            const int row = int(gen.bounded(n));
            const int col = editable[gen.bounded(3)];
            const QString text = gen.bounded(50) == 0
                                     ? QStringLiteral("5-")
                                     : QString::number(gen.bounded(0, 2000000) / 1000.0, 'f', 3);
            m.setData(m.index(row, col), text);
        }
        state.PauseTiming();
        const LineTotals edited = m.totals();
        LineGridModel check(runValues());
        LineGridModel::CopyGrid(m, check, 0);
        check.RecalcLineTotals(1);
        // And by hand, from the stored figures alone.
        qint64 cents = 0;
        for (int r = 0; r < check.rowCount(); ++r)
            cents += std::llround(
                numbers::roundTo(check.number(r, editable[0]) * check.number(r, editable[1]), 2) * 100);
        exact = exact && edited.money == check.totals().money &&
                edited.discounted == check.totals().discounted &&
                edited.quantity == check.totals().quantity && cents == std::llround(edited.money * 100);
        money = edited.money;
        discounted = edited.discounted;
        quantity = edited.quantity;
        state.ResumeTiming();
    }
    state.counters["edits"] = Edits;
    state.counters["exact"] = exact ? 1 : 0;
    static bool told = false;
    if (told) return;
    told = true;
    std::printf("after %d edits: total %s, discounted %s, quantity %s, equal to a recomputation: %s\n", Edits,
                qPrintable(numbers::formatFixed(money, 2)), qPrintable(numbers::formatFixed(discounted, 2)),
                qPrintable(numbers::formatFixed(quantity, 4)), exact ? "yes" : "NO");
}

}  // namespace

BENCHMARK(FillFormatTotal)->Unit(benchmark::kMillisecond);
BENCHMARK(RandomEdits)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
