// A keystroke in the line grid of a large document (ORDIX_BENCH_LINES, 500 when unset).
//
// Keystroke: the number editor stands over the quantity cell of the middle line; each iteration
// types one digit into it (a key event through the editor's key filter), which sets the cell,
// recomputes the line and the document's totals and refreshes the bottom bar, and then paints the
// frame as the next screen frame would. The goal is one screen frame, 16 ms, a keystroke; the run
// prints the mean in milliseconds and whether the bottom bar's total matched a recomputation.
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise; no server is needed.
//
// Run: bench_lineframe [benchmark flags]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "clientfixture.h"
#include "dialogs.h"
#include "lineframe/tframeditselpro.h"
#include "query/numbers.h"

using namespace lines;

namespace {

int lineCount() {
    const int n = std::atoi(qgetenv("ORDIX_BENCH_LINES").constData());
    return n > 0 ? n : 500;
}

QList<LineRow> makeRows(const LineGridModel& m, int count) {
    QList<LineRow> rows;
    const int q = m.column(u"INUMBER"), p = m.column(u"FEACHPRICE"), d = m.column(u"FDISPRICE");
    for (int i = 0; i < count; ++i) {
        LineRow r;
        r.id = i + 1;
        r.rowNo = i + 1;
        r.cells.resize(m.columns().size());
        r.cells[ProductNoColumn] = QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
        r.cells[NameColumn] = QString::fromUtf8("产品%1").arg(i);
        r.cells[q] = double(1 + i % 7);
        r.cells[p] = 1.25 + i % 13;
        r.cells[d] = 1.125 + i % 13;
        rows << r;
    }
    return rows;
}

// The total quantity x price of every line, to the cent, as the bottom bar must show it.
QString recomputedTotal(const LineGridModel& m) {
    qint64 cents = 0;
    for (int r = 0; r < m.rowCount(); ++r)
        cents += std::llround(m.number(r, m.column(u"INUMBER")) * m.number(r, m.column(u"FEACHPRICE")) * 100);
    return numbers::formatFixed(double(cents) / 100, 2);
}

void Keystroke(benchmark::State& state) {
    testkit::ClientFixture client;
    ui::DialogRecorder quiet;
    TFramEditSelPro frame(client.dm());
    frame.resize(1000, 600);
    frame.show();
    frame.ModuleCode = 6025;
    frame.SetupLinesGrid(QStringLiteral("tlsaleprolit"), 6026, 0);
    frame.model().setRows(makeRows(frame.model(), lineCount()));
    frame.model().RecalcLineTotals(1);
    const int row = lineCount() / 2 + 1;
    frame.SG_Main->setCurrentIndex(frame.model().index(row - 1, QuantityColumn));
    frame.SG_Main->scrollTo(frame.SG_Main->currentIndex());
    QLineEdit& editor = *frame.SpEdt_SZIn;
    frame.repaint();

    double totalMs = 0;
    int keys = 0;
    for (auto _ : state) {
        const int digit = 1 + keys % 9;
        const auto start = std::chrono::steady_clock::now();
        editor.selectAll();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + digit, Qt::NoModifier, QString::number(digit));
        QApplication::sendEvent(&editor, &press);
        frame.repaint();
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++keys;
    }
    const bool exact = frame.Edt_fTotalMoney->text() == recomputedTotal(frame.model());
    state.counters["ms_per_key"] = totalMs / std::max(keys, 1);
    state.counters["exact"] = exact ? 1 : 0;
    std::printf("keystroke in a %d-line document: %.3f ms (goal 16 ms), bottom total exact %d\n", lineCount(),
                totalMs / std::max(keys, 1), exact ? 1 : 0);
}

}  // namespace

BENCHMARK(Keystroke)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
