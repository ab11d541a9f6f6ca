// The announcement board over ORDIX_BENCH_ANNOUNCEMENTS announcements (10,000 when unset; one in a
// thousand pinned, the rest important, urgent or plain in two categories, spread over three years)
// against the test kit's server in this process, offscreen:
//
//   BM_OpenBoard     the board made and shown: the group's grant, the category list, the pinned set
//                    and the latest 20
//   BM_RefreshBoard  "刷新": the pinned set and the latest 20 again
//   BM_SearchBoard   a search of title and text that matches one announcement in ten
//
// The goal: the pinned set and the latest 20 within 100 ms.
//
// Run: QT_QPA_PLATFORM=offscreen bench_announce [benchmark flags]
#include <benchmark/benchmark.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "../common/guimain.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "jetdate.h"
#include "testserver.h"
#include "tfmannounce.h"

namespace {

int announcements() {
    static const int n = [] {
        const int v = std::atoi(qgetenv("ORDIX_BENCH_ANNOUNCEMENTS").constData());
        return v > 0 ? v : 10000;
    }();
    return n;
}

struct Board {
    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;

    Board() {
        const double today = jetdate::fromDate(QDate(2026, 3, 10));
        testkit::TestServer::Options o;
        o.fixtureSql = {
            QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) VALUES "
                           "(9001, 6553, '行政', '000101', '行政'), (9002, 6553, '人事', '000102', '人事')"),
            QStringLiteral(
                "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM k WHERE i<%1) "
                "INSERT INTO tlannounce (iID, sSortNo, sSortName, sNo, sPri, sImport, stitle, sDeptann, "
                "sEmAnn, "
                "shabitus, dDate, sMemo) SELECT i, CASE i % 2 WHEN 0 THEN '000101' ELSE '000102' END, "
                "CASE i % 2 WHEN 0 THEN '行政' ELSE '人事' END, 'GG'||i, CASE i % 7 WHEN 0 THEN '紧急' ELSE "
                "'一般' END, "
                "CASE WHEN i % 1000=0 THEN '置顶' WHEN i % 5=0 THEN '重要' ELSE '一般' END, "
                "CASE i % 10 WHEN 0 THEN '安全检查'||i ELSE '例行通知'||i END, '行政部', 'admin', '公告中', "
                "%2 - (i % 1095), '第'||i||'号公告的正文，说明事项和要求。' FROM k")
                .arg(announcements())
                .arg(today),
        };
        server = std::make_unique<testkit::TestServer>(o);
        if (!server->start()) qFatal("server: %s", qPrintable(server->error()));
        client = std::make_unique<testkit::ClientFixture>(*server);
        client->dm().setClock([] { return QDateTime(QDate(2026, 3, 10), QTime(9, 0)); });
    }

    std::unique_ptr<TFmannounce> make() {
        ModuleContext c;
        c.moduleCode = c.baseCode = c.tableCode = c.viewCode = TFmannounce::Module;
        c.treeType = 6553;
        c.rights = QString(25, u'1');
        auto b = std::make_unique<TFmannounce>(client->dm(), c);
        b->setAttribute(Qt::WA_DeleteOnClose, false);
        b->resize(1000, 700);
        return b;
    }
};

Board& bench() {
    static Board* b = new Board;
    return *b;
}

void report(benchmark::State& state, const TFmannounce& b, const ui::DialogRecorder& boxes) {
    if (!boxes.ids().isEmpty()) state.SkipWithError(qPrintable(boxes.ids().join(u',')));
    state.counters["cards"] = b.SG_Main->rowCount() / 2;
    state.counters["pinned"] = b.SG_Main->property("Tag").toInt();
}

void BM_OpenBoard(benchmark::State& state) {
    ui::DialogRecorder boxes;
    std::unique_ptr<TFmannounce> shown;
    for (auto _ : state) {
        shown = bench().make();
        shown->show();
    }
    report(state, *shown, boxes);
}

void BM_RefreshBoard(benchmark::State& state) {
    ui::DialogRecorder boxes;
    auto b = bench().make();
    b->show();
    for (auto _ : state) b->Refresh();
    report(state, *b, boxes);
}

void BM_SearchBoard(benchmark::State& state) {
    ui::DialogRecorder boxes;
    auto b = bench().make();
    b->show();
    for (auto _ : state) {
        b->Edt_SearTxt->setText(QStringLiteral("安全检查"));
        b->Search();
    }
    report(state, *b, boxes);
}

BENCHMARK(BM_OpenBoard)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RefreshBoard)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_SearchBoard)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    std::printf("%d announcements\n", announcements());
    bench();
    return benchgui::runRegistered(argc, argv);
}
