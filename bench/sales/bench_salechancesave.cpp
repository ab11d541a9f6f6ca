// The save of a new quote (TFmEditSaleChance::Save) through the test kit's server on this machine.
//
// SaveNewQuote: a new quote of ORDIX_BENCH_LINES lines (500 when unset), saved: the line ids taken
// in one call of the line counter, then one batch holding the quote row and all its lines. One
// iteration is one save; the lines are put into a new quote outside the timing, and the stored
// lines are counted back after it.
//
// Run: QT_QPA_PLATFORM=offscreen bench_salechancesave [benchmark flags]
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "../common/guimain.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linegridmodel.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "testserver.h"
#include "tfmeditsalechance.h"

namespace {

int envCount(const char* name, int fallback) {
    const int n = std::atoi(qgetenv(name).constData());
    return n > 0 ? n : fallback;
}

void SaveNewQuote(benchmark::State& state) {
    const int n = envCount("ORDIX_BENCH_LINES", 500);
    testkit::TestServer server(testkit::ClientFixture::usersServerOptions());
    if (!server.start()) {
        state.SkipWithError("the server did not start");
        return;
    }
    testkit::ClientFixture setup(server);
    TDM& dm = setup.dm();
    dm.CurrentUserName = QStringLiteral("admin");
    const QString rights(25, u'1');
    dm.ModuleTreeCodes = {TFmEditSaleChance::Module};
    dm.ModuleRightsList = {rights};
    sales::registerWindows(dm.windows());
    ui::DialogRecorder boxes;

    const RecordEditorEntry* entry = dm.windows().recordEditor(TFmEditSaleChance::Module);
    RecordOpen open;
    dm.recordOpener().prepare(*entry, 0, TFmEditSaleChance::Module, TFmEditSaleChance::Module, 0, QString(),
                              rights, 0, open);
    auto form = std::unique_ptr<TFmEditSaleChance>(
        static_cast<TFmEditSaleChance*>(entry->make(dm, open, nullptr).release()));
    form->closeStepMs = 0;
    form->show();
    int saves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        form->New();
        form->setValue(u"sCustom", QStringLiteral("散客"));
        lines::LineGridModel& m = form->FramEditSelPro1->model();
        for (int i = 0; i < n; ++i) {
            const int r = m.addProduct([i](const QString& key) -> QVariant {
                if (key == u"SNO") return QStringLiteral("Q%1").arg(i);
                if (key == u"SNAME") return QStringLiteral("产品%1").arg(i);
                if (key == u"FEACHPRICE" || key == u"FDISPRICE") return 12.5;
                return {};
            });
            m.setValue(r, m.column(u"INUMBER"), 2.0);
            m.RecalcLineTotals(0, r);
        }
        boxes.clear();
        state.ResumeTiming();
        const bool saved = form->Save();
        state.PauseTiming();
        ++saves;
        const Dataset f = server.sql(QStringLiteral(
            "SELECT (SELECT Count(*) FROM tlsalchprolit), (SELECT Count(*) FROM tlsalechance), "
            "(SELECT Sum(fRealTotalMoney) FROM tlsalechance)"));
        if (!saved || f.value(0, 0).toLongLong() != qint64(n) * saves || f.value(0, 1).toInt() != saves ||
            f.value(0, 2).toDouble() != 25.0 * n * saves) {
            state.SkipWithError(qPrintable(QStringLiteral("the quote was not stored with its lines: ") +
                                           boxes.ids().join(u',')));
            break;
        }
        state.ResumeTiming();
    }
    state.counters["lines"] = n;
}

}  // namespace

BENCHMARK(SaveNewQuote)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    return benchgui::runRegistered(argc, argv);
}
