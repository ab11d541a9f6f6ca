// The module list over bulk customers (ORDIX_BENCH_ROWS, 100,000 when unset): every customer in
// category "0001", 1% of them moved into its child "00010001". Each statement is the list's own,
// built for the customer module's column set, and runs twice on the same database file: through
// the test kit's server with the list's query (a skip for pages, count-only for counts) and
// in-process on the jet layer. Its plan, as translated, is printed before the figures, and a table
// of the pairs with their ratio and the loopback floor after them.
//
// Also: the DB grid over the whole selection (its opening, then a jump to its last row) with the
// process's resident memory after each, and the list window offscreen from "首页" to its filled
// list. The server runs in this process, so the resident figures hold its page cache too; the
// growth over the figure before the grid opened is the grid's own.
//
// Run: QT_QPA_PLATFORM=offscreen bench_list [benchmark flags] 2>/dev/null
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTcpServer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <thread>

#include "../common/benchdb.h"
#include "../common/bulklist.h"
#include "../common/loopbackfloor.h"
#include "bulkfiller.h"
#include "clientfixture.h"
#include "columnset.h"
#include "jetconnection.h"
#include "jettranslator.h"
#include "listgridmodel.h"
#include "listpaging.h"
#include "listpagingbar.h"
#include "liststatement.h"
#include "pagedload.h"
#include "plainsocket.h"
#include "processsetup.h"
#include "query/tclientquery.h"
#include "registry/moduledispatcher.h"
#include "testserver.h"
#include "tfmmyformmodal_f2.h"
#include "wireanswer.h"

namespace {

using benchdb::rows;

constexpr int PageSize = 50;
// The day the bulk rows' follow-up dates are spread around (the filler's last day).
const QDate Today(2026, 12, 1);

qint64 residentKiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

using benchlist::ListBench;
using benchlist::SmallCategory;

ListBench& bench() {
    static ListBench* b = new ListBench(rows());
    return *b;
}

// One of the list's statements: a page (the rows after `skip`) or a count.
struct Case {
    QString name;
    QString jet;
    qint64 skip = 0;
    bool count = false;
    qint64 expected = -1;  // rows on the page, or the count; -1 unchecked
};

std::vector<Case> cases() {
    ListBench& b = bench();
    const list::ListStatement root = b.root();
    std::vector<Case> out;
    const qint64 all = rows();
    out.push_back({QStringLiteral("FirstPage"), root.pageStatement(PageSize), 0, false, PageSize});
    const int middleEnd = int((all / 2 / PageSize) * PageSize);
    out.push_back(
        {QStringLiteral("MiddlePage"), root.pageStatement(middleEnd), middleEnd - PageSize, false, PageSize});
    // The last page as the window asks for it: TOP of the last page's end, all but its rows skipped.
    const int lastEnd = list::ListPaging::lastPageEnd(all, PageSize);
    const qint64 returned = qMin<qint64>(lastEnd, all);
    const int onPage = list::ListPaging::rowsOnPage(returned, PageSize);
    out.push_back(
        {QStringLiteral("LastPage"), root.pageStatement(lastEnd), returned - onPage, false, onPage});
    out.push_back({QStringLiteral("RootCount"), root.countStatement(), 0, true, all});
    const list::ListStatement word(
        b.state(), list::ListSelection::search(QStringLiteral("sName"), QStringLiteral("科技"), true));
    out.push_back({QStringLiteral("LikeCount"), word.countStatement(), 0, true, -1});
    const list::ListStatement small(b.state(),
                                    list::ListSelection::category(b.context.categoryColumn, SmallCategory));
    out.push_back(
        {QStringLiteral("SmallCategoryFirstPage"), small.pageStatement(PageSize), 0, false, PageSize});
    // The customer list's opening load: the customers due for a follow-up today.
    list::ListStatementState due = b.state();
    due.dateRange = true;
    due.dateColumn = QStringLiteral("DRESERVE1");
    due.rangeBegin = due.rangeEnd = Today;
    const list::ListStatement opening(due, list::ListSelection::allCategories());
    out.push_back({QStringLiteral("OpeningCount"), opening.countStatement(), 0, true, -1});
    out.push_back({QStringLiteral("OpeningFirstPage"), opening.pageStatement(PageSize), 0, false, -1});
    return out;
}

void printPlan(JetConnection& c, const QString& statement) {
    benchdb::printPlan(c.handle(), statement.toUtf8());
}

void printPlans(const std::vector<Case>& all) {
    JetConnection c(std::make_shared<JetTranslator>());
    c.open(bench().server->databasePath());
    JetTranslator translator;
    std::printf("%lld customers, %lld in %s\n", static_cast<long long>(rows()),
                static_cast<long long>(rows() / 100), qPrintable(SmallCategory));
    for (const Case& k : all) {
        const auto tr = translator.translate(k.jet);
        std::printf("%s: %s\n  as run: %s\n", qPrintable(k.name), qPrintable(k.jet), qPrintable(tr->sql));
        if (!tr->error.isEmpty()) std::printf("  (not translated: %s)\n", qPrintable(tr->error));
        if (k.count) {
            const QString counted = QStringLiteral("SELECT count(*) FROM (") +
                                    (tr->rangedSql.isEmpty() ? tr->sql : tr->rangedSql) + u')';
            std::printf("  counted as: %s\n", qPrintable(counted));
            printPlan(c, counted);
        } else {
            printPlan(c, tr->sql);
        }
    }
    std::fflush(stdout);
}

void serverRun(benchmark::State& state, const Case& k) {
    TClientQuery q(bench().dm().dmNormal().pool());
    q.SQL = k.jet;
    for (auto _ : state) {
        qint64 got = 0;
        if (k.count) {
            got = q.CountRows();
        } else {
            q.Open(k.skip);
            got = q.RecordCount();
            q.Close();
        }
        if (k.expected >= 0 && got != k.expected) state.SkipWithError("wrong rows");
        state.counters["rows"] = double(got);
    }
}

void inProcessRun(benchmark::State& state, const Case& k) {
    JetConnection c(std::make_shared<JetTranslator>());
    c.open(bench().server->databasePath());
    JetQueryOptions o;
    o.skipRows = k.skip;
    o.countOnly = k.count;
    for (auto _ : state) {
        const JetResult r = c.run(k.jet, {}, o);
        const qint64 got = k.count ? r.rowCount : r.dataset.rowCount();
        if (!r.ok() || (k.expected >= 0 && got != k.expected)) state.SkipWithError("wrong rows");
        state.counters["rows"] = double(got);
    }
}

// The window's whole first load of the root: the count, then the page with its skip.
void BM_FirstLoad(benchmark::State& state) {
    TClientQuery q(bench().dm().dmNormal().pool());
    const list::ListStatement root = bench().root();
    for (auto _ : state) {
        list::ListPaging paging;
        const list::PagedLoadResult r = list::loadPagedList(q, root, paging, 0, nullptr);
        if (!r.ok() || r.page.rowCount() != PageSize) state.SkipWithError("wrong page");
    }
}

// The DB grid over the root: opening (count and first page) and a jump to its last row.
void BM_DbGrid(benchmark::State& state) {
    ListBench& b = bench();
    const QString statement = b.root().firstStatement(0);
    const qint64 before = residentKiB();
    qint64 opened = 0, last = 0;
    for (auto _ : state) {
        list::ListGridModel model(b.dm().dmNormal().pool());
        model.setColumns(b.fields, b.captions);
        if (!model.setStatement(statement)) state.SkipWithError("grid failed");
        benchmark::DoNotOptimize(model.data(model.index(0, 0)));
        if (state.range(0) == 1) {
            const int n = model.rowCount();
            const QVariant v = model.data(model.index(n - 1, 0));
            if (v.toString().isEmpty() || n != rows()) state.SkipWithError("no last row");
            last = residentKiB();
        } else {
            opened = residentKiB();
        }
    }
    state.counters["rss_before_MB"] = double(before) / 1024;
    state.counters["rss_MB"] = double(state.range(0) == 1 ? last : opened) / 1024;
}

// Shows the list window offscreen at its usual size and loads the root node of its category tree;
// false when the tree is empty.
bool openOnRoot(TFmMyFormModal_f2& w) {
    w.today = [] { return Today; };
    w.resize(1004, 618);
    w.show();
    QCoreApplication::processEvents();
    if (w.TV_Left->topLevelItemCount() == 0) return false;
    w.TV_Left->setCurrentItem(w.TV_Left->topLevelItem(0));
    w.LoadByCategory();
    return true;
}

// The list window offscreen on the root node: "首页" to the filled list.
void BM_WindowFirstPage(benchmark::State& state) {
    ListBench& b = bench();
    b.dm().WriteRegString(QStringLiteral("qdfListstyle"), QString::number(state.range(0)));
    TFmMyFormModal_f2 w(b.dm(), b.context);
    if (!openOnRoot(w)) {
        state.SkipWithError("no category tree");
        return;
    }
    for (auto _ : state) {
        w.Paging->SBtn_PageListFirst->click();
        QCoreApplication::processEvents();
        const int shown = state.range(0) == 2 ? w.LV_Main->topLevelItemCount() : w.SG_Main->rowCount();
        if (shown != PageSize) state.SkipWithError("page not filled");
    }
}

// The figure of record for far pages: the list window offscreen on the root node, on page one, and
// a click on "末页" timed until its rows are on screen (the count, the page read from the far end,
// the grid filled), 11 rounds; the round minimum against the goal. The last page's rows and label
// are checked against the database read directly.
void printLastPageFigure() {
    ListBench& b = bench();
    b.dm().WriteRegString(QStringLiteral("qdfListstyle"), QStringLiteral("1"));
    TFmMyFormModal_f2 w(b.dm(), b.context);
    if (!openOnRoot(w)) {
        std::printf("last page on screen: no category tree\n");
        return;
    }
    const qint64 all = rows();
    const int onPage = list::ListPaging::rowsOnPage(all, PageSize);
    // The list labels a page by the end of the page before it: "第<end - page size>-<last row>条".
    const QString range =
        QStringLiteral("第%1-%2条").arg(list::ListPaging::lastPageEnd(all, PageSize) - PageSize).arg(all);
    // The last page's rows, newest first: the oldest customers.
    const Dataset expected = testkit::TestServer::runSql(
        b.server->databasePath(),
        QStringLiteral("SELECT iID FROM (SELECT iID FROM tlcustomercom WHERE sSortNo LIKE '0001%' ORDER BY "
                       "iID LIMIT %1) ORDER BY iID DESC")
            .arg(onPage));
    std::vector<double> took;
    bool checked = true;
    for (int round = 0; round < 11; ++round) {
        w.Paging->SBtn_PageListFirst->click();
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        w.Paging->SBtn_PageListEnd->click();
        QCoreApplication::processEvents();
        took.push_back(double(t.nsecsElapsed()) / 1e6);
        checked =
            checked && w.SG_Main->rowCount() == onPage && w.Paging->Lbl_PageListCount->text().contains(range);
        for (int r = 0; checked && r < w.SG_Main->rowCount(); ++r) {
            int idColumn = -1;
            for (int c = 0; c < w.SG_Main->columnCount() && idColumn < 0; ++c)
                if (b.fields.value(c).compare(u"IID", Qt::CaseInsensitive) == 0) idColumn = c;
            if (idColumn >= 0 && w.SG_Main->item(r, idColumn) &&
                w.SG_Main->item(r, idColumn)->text().toLongLong() != expected.value(r, 0).toLongLong())
                checked = false;
        }
    }
    const double best = *std::min_element(took.begin(), took.end());
    std::printf("\n%-48s %10s %10s\n", "figure (round minimum of 11)", "measured", "goal");
    std::printf("%-48s %7.1f ms %10s  %s%s\n",
                qPrintable(QStringLiteral("last page on screen, %1 rows").arg(all)), best, "<= 100 ms",
                best <= 100 ? "met" : "NOT met", checked ? "" : "  (ANSWER WRONG)");
    std::fflush(stdout);
}

// What this machine's loopback costs by itself, for a first page's answer (as bench_server measures it).
void BM_LoopbackFloor(benchmark::State& state, qsizetype answerSize) {
    benchfloor::measureLoopbackFloor(state, answerSize);
}

// Keeps each run's time per iteration (microseconds) for the table of pairs.
class PairReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> micros;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.iterations > 0 && r.run_type == Run::RT_Iteration)
                micros[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations) * 1e6;
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    processsetup::prepare();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench();
    const std::vector<Case> all = cases();
    printPlans(all);
    for (const Case& k : all) {
        benchmark::RegisterBenchmark(qPrintable(QStringLiteral("BM_") + k.name + QStringLiteral("/server")),
                                     [k](benchmark::State& s) { serverRun(s, k); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(
            qPrintable(QStringLiteral("BM_") + k.name + QStringLiteral("/inprocess")),
            [k](benchmark::State& s) { inProcessRun(s, k); })
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_FirstLoad/server", BM_FirstLoad)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_DbGrid", BM_DbGrid)
        ->Arg(0)
        ->Arg(1)
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_WindowFirstPage", BM_WindowFirstPage)
        ->Arg(1)
        ->Arg(2)
        ->Unit(benchmark::kMillisecond);
    qsizetype pageBytes = 0;
    {
        JetConnection c(std::make_shared<JetTranslator>());
        c.open(bench().server->databasePath());
        pageBytes = WireAnswer::ofDataset(1, c.run(all.front().jet).dataset).toFrame().size();
    }
    benchmark::RegisterBenchmark("BM_LoopbackFloor", [pageBytes](benchmark::State& s) {
        BM_LoopbackFloor(s, pageBytes);
    })->Unit(benchmark::kMicrosecond);

    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double floor = reporter.micros.count("BM_LoopbackFloor") ? reporter.micros["BM_LoopbackFloor"] : 0;
    std::printf("\n%-24s %12s %12s %8s %14s\n", "statement", "server us", "in-proc us", "ratio",
                "server-floor");
    for (const Case& k : all) {
        const std::string base = "BM_" + k.name.toStdString();
        const auto s = reporter.micros.find(base + "/server");
        const auto p = reporter.micros.find(base + "/inprocess");
        if (s == reporter.micros.end() || p == reporter.micros.end()) continue;
        std::printf("%-24s %12.1f %12.1f %8.2f %14.1f\n", qPrintable(k.name), s->second, p->second,
                    p->second > 0 ? s->second / p->second : 0.0, s->second - floor);
    }
    std::printf("loopback floor %.1f us\n", floor);
    printLastPageFigure();
    benchmark::Shutdown();
    return 0;
}
