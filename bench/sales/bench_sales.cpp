// The sale bill form opening a stored bill of ORDIX_BENCH_LINES lines (500 when unset) among bulk
// sale bills of a thousand customers: the bill read, its lines read into the grid, the locks applied
// and the form laid out and painted once, through the test kit's server on this machine. One
// iteration is one opening of the bill, from making the form to its first paint.
//
// Run: QT_QPA_PLATFORM=offscreen bench_sales [benchmark flags]
// ORDIX_SALEBILL_SHOT=file.png first saves a picture of demo bill 2 as the form shows it (under a
// display server, xvfb-run, the window as the desktop draws it).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

#include "../common/guimain.h"
#include "bulkfiller.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "lineframe/tframeditselpro.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "testserver.h"
#include "tfmedittlsalebill.h"

namespace {

int lineCount() {
    const int n = std::atoi(qgetenv("ORDIX_BENCH_LINES").constData());
    return n > 0 ? n : 500;
}

constexpr int Bills = 200;

void OpenStoredBill(benchmark::State& state) {
    testkit::TestServer::Options o;
    const int lines = lineCount();
    o.fill = [lines](sqlite3* db) {
        const DbResult r = BulkFiller().fill(db, BulkFillSize{1000, 1, 0, Bills, lines});
        return r ? QString() : r.message();
    };
    testkit::TestServer server(o);
    if (!server.start()) {
        state.SkipWithError("the server did not start");
        return;
    }
    testkit::ClientFixture setup(server);
    TDM& dm = setup.dm();
    dm.CurrentUserName = QStringLiteral("admin");
    sales::registerWindows(dm.windows());
    const RecordEditorEntry* entry = dm.windows().recordEditor(TFmEdittlsalebill::Module);
    // A bill in the middle of the table.
    const qint64 bill = server.sql(QStringLiteral("SELECT MIN(iID) + %1 FROM tlsalebill").arg(Bills / 2))
                            .value(0, 0)
                            .toLongLong();
    ui::DialogRecorder boxes;
    for (auto _ : state) {
        RecordOpen open;
        dm.recordOpener().prepare(*entry, 0, TFmEdittlsalebill::Module, TFmEdittlsalebill::Module, bill,
                                  QString(), QString(25, u'1'), 0, open);
        auto made = entry->make(dm, open, nullptr);
        auto& form = static_cast<TFmEdittlsalebill&>(*made);
        form.closeStepMs = 0;
        form.show();
        // Laid out and painted as the user first sees it.
        const QPixmap painted = form.grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        state.PauseTiming();
        const int loaded = form.FramEditSelPro1->model().rowCount();
        if (loaded < lines || !boxes.ids().isEmpty())
            state.SkipWithError(qPrintable(QStringLiteral("the bill did not load: %1 rows, %2")
                                               .arg(loaded)
                                               .arg(boxes.ids().join(u','))));
        form.close();
        made.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    std::printf("bill %lld of %d lines\n", static_cast<long long>(bill), lines);
    state.counters["lines"] = lines;
}

// Demo bill 2 in the form, its picture into `path`; false when it could not be made.
bool saveDemoBill(const QString& path) {
    testkit::TestServer::Options o;
    o.demo = true;
    testkit::TestServer server(o);
    if (!server.start()) return false;
    testkit::ClientFixture setup(server);
    TDM& dm = setup.dm();
    dm.CurrentUserName = QStringLiteral("admin");
    // A user whose group holds every right of the module.
    dm.ModuleTreeCodes = {TFmEdittlsalebill::Module};
    dm.ModuleRightsList = {QString(25, u'1')};
    sales::registerWindows(dm.windows());
    const RecordEditorEntry* entry = dm.windows().recordEditor(TFmEdittlsalebill::Module);
    RecordOpen open;
    dm.recordOpener().prepare(*entry, 0, TFmEdittlsalebill::Module, TFmEdittlsalebill::Module, 2, QString(),
                              QString(25, u'1'), 0, open);
    auto form = entry->make(dm, open, nullptr);
    form->show();
    QApplication::processEvents();
    return form->grab().save(path);
}

}  // namespace

BENCHMARK(OpenStoredBill)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    if (const QString shot = qEnvironmentVariable("ORDIX_SALEBILL_SHOT"); !shot.isEmpty())
        std::printf("%s %s\n", saveDemoBill(shot) ? "saved" : "could not save", qPrintable(shot));
    return benchgui::runRegistered(argc, argv);
}
