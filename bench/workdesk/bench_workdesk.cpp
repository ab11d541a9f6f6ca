// The work desk's two reminder trees for one day over bulk customers (ORDIX_BENCH_ROWS, 100,000
// when unset), each with two contacts and three contact records, all in the hands of admin, the
// user who builds them: every section the module tree allows, as the window builds them, through the
// test kit's server in this process. First the plans of the statements that read the most rows.
//
//   BM_MyWorkTree    TV_MyWork for the fill's last day
//   BM_TeamWorkTree  TV_TeamWork for the same day
//
// The goal: each tree within 300 ms.
//
// Run: bench_workdesk [benchmark flags] 2>/dev/null
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QTreeWidget>

#include "../common/benchdb.h"
#include "bulkfiller.h"
#include "dialogs.h"
#include "dm/commandstate.h"
#include "processsetup.h"
#include "tfmremindcrmwork.h"

namespace {

// The fill's last day (its day number 46357), when most of its dates fall.
const QDate Day(2026, 12, 1);

const QList<int> Modules = {6061, 6104, 6066, 6105, 6067, 6019, 6108, 6017, 6103, 6025, 6102,
                            7001, 7015, 6012, 6109, 6059, 6076, 6090, 6089, 6083, 6086, 6092};

struct DeskBench : benchdb::Served {
    std::unique_ptr<TFmRemindCRMWork> desk;

    DeskBench()
        : Served([](sqlite3* db) {
              const DbResult r = BulkFiller().fill(db, BulkFillSize{int(benchdb::rows()), 2, 3});
              return r ? QString() : r.message();
          }) {
        TDM& d = dm();
        d.CurrentUserName = QStringLiteral("admin");
        d.setClock([] { return QDateTime(Day, QTime(9, 0)); });
        d.ModuleTreeCodes = Modules;
        for (qsizetype i = 0; i < Modules.size(); ++i) d.ModuleRightsList << QString(41, u'1');
        d.Commands.apply([&d](int code) { return d.HasModuleRight(code, 0); }, false);
        desk = std::make_unique<TFmRemindCRMWork>(d);
    }
};

DeskBench& bench() {
    static DeskBench b;
    return b;
}

void printPlans() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(qPrintable(bench().server->databasePath()), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        return;
    // Only for the plans: the statements name the server's Month.
    sqlite3_create_function(
        db, "Month", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
        [](sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_int(c, 1); }, nullptr, nullptr);
    const char* const statements[] = {
        "SELECT TOP 3 * FROM tlcustomercom WHERE sResponPeople=:aUser AND DRESERVE2>1 AND "
        "DRESERVE2<:aPeriodEnd "
        "ORDER BY DRESERVE2,iID",
        "SELECT TOP 3 * FROM tlcustomercom WHERE DRESERVE2>1 AND DRESERVE2<:aPeriodEnd ORDER BY "
        "DRESERVE2,iID",
        "SELECT TOP 3 * FROM tlcustomercom WHERE (DRESERVE2 Is Null OR DRESERVE2<=1) ORDER BY dDate,iID",
        "SELECT TOP 3 * FROM tlcustomercom WHERE dReserve2>=:aDayBeg AND dReserve2<:aDayEnd "
        "ORDER BY dReserve2 DESC,iID DESC",
        "SELECT TOP 3 b.iID,b.dtBirth,b.sName FROM tlcustlm AS b,tlcustomercom AS c WHERE b.iFK6061=c.iID "
        "AND "
        "Month(b.dtBirth)=:MyMonthbeg AND b.dtBirth>1 AND +c.sResponPeople=:asResponPeople ORDER BY "
        "b.dtBirth,b.iID",
    };
    for (const char* s : statements) benchdb::printTranslatedPlan(db, QString::fromUtf8(s));
    sqlite3_close(db);
}

void buildTree(benchmark::State& state, bool mine) {
    DeskBench& b = bench();
    ui::DialogRecorder boxes;
    QTreeWidget& tree = mine ? *b.desk->TV_MyWork : *b.desk->TV_TeamWork;
    for (auto _ : state) {
        const bool built = mine ? b.desk->BuildMyWorkTree(tree, Day) : b.desk->BuildTeamWorkTree(tree, Day);
        if (!built) state.SkipWithError(qPrintable(boxes.lastText()));
    }
    int nodes = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) ++nodes;
    state.counters["nodes"] = nodes;
}

void BM_MyWorkTree(benchmark::State& state) {
    buildTree(state, true);
}
void BM_TeamWorkTree(benchmark::State& state) {
    buildTree(state, false);
}

}  // namespace

BENCHMARK(BM_MyWorkTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TeamWorkTree)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    processsetup::prepare();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    printPlans();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
