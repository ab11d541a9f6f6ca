// The service dispatch calendar offscreen over one month (March 2026) with 50 service staff and
// 2,000 orders booked over its days, through the test kit's server on loopback; 40 orders of the
// month have no staff yet, 30 of them still accepted ("受理中"). Each iteration is one "刷新" (the
// month's three grid statements, the grid, the unassigned list) and a paint of the whole window.
//
// Run: bench_dispatch [benchmark flags] 2>/dev/null
// Picture: bench_dispatch --png=FILE (an order chosen, its proposal and one person's day shown).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPixmap>
#include <QTableWidget>
#include <QTreeWidget>
#include <memory>

#include "../common/guimain.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "testserver.h"
#include "tfmservicecalendar.h"

namespace {

constexpr int Staff = 50, Orders = 2000, Unassigned = 40;
const QDate Shown(2026, 3, 1);

QStringList dispatchSql() {
    const qint64 day0 = QDate(1899, 12, 30).daysTo(Shown);  // its Jet day number
    return {
        QStringLiteral(
            "INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, sPassword, iAllow, "
            "iNo) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
            "SELECT 100+i, '服务员' || i, 0, '服务部', '', 1, 100+i FROM n")
            .arg(Staff - 1),
        QStringLiteral(
            "INSERT INTO tlserforcust (iID, sSortNo, sSortName, sNo, sName, sHabitus, sSerLM, sCompanyCus, "
            "sLmCus, dBook, dDate, sBookType) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n "
            "WHERE i<%1) SELECT 1+i, '0001', '所有服务单据', 'FW-' || i, '检修 ' || i, "
            "CASE WHEN i % 4 = 0 THEN '已完成' ELSE '受理中' END, "
            "CASE WHEN i < %2 THEN '' WHEN i % %3 = 0 THEN 'admin' ELSE '服务员' || (i % %3) END, "
            "'单位 ' || (i % 97), '联系人', %4 + (i % 31) + ((i * 37) % 1440) / 1440.0, %4, '电话' FROM n")
            .arg(Orders + Unassigned - 1)
            .arg(Unassigned)
            .arg(Staff)
            .arg(day0),
    };
}

struct DispatchBench {
    DispatchBench() : server(options()) {
        if (!server.start()) return;
        client = std::make_unique<testkit::ClientFixture>(server);
        TDM& dm = client->dm();
        dm.CurrentUserName = QStringLiteral("admin");
        dm.setClock([] { return QDateTime(QDate(2026, 3, 10), QTime(9, 30)); });
        dm.ModuleTreeCodes = {TFmServiceCalendar::Module};
        dm.ModuleRightsList = {QString(25, u'1')};
        window = std::make_unique<TFmServiceCalendar>(dm);
        window->resize(1400, 900);
        window->show();
    }
    static testkit::TestServer::Options options() {
        testkit::TestServer::Options o;
        o.fixtureSql = dispatchSql();
        return o;
    }
    int marks() const {
        int n = 0;
        for (int r = 1; r <= window->staffRows(); ++r)
            for (int c = 5; c < window->SG_EmServiceList->columnCount(); ++c)
                n += int(window->cell(c, r).size());
        return n;
    }

    ui::DialogRecorder recorder;
    testkit::TestServer server;
    std::unique_ptr<testkit::ClientFixture> client;
    std::unique_ptr<TFmServiceCalendar> window;
};

void BM_DispatchMonth(benchmark::State& state) {
    DispatchBench b;
    if (!b.window) {
        state.SkipWithError("server did not start");
        return;
    }
    for (auto _ : state) {
        b.window->Sbtn_RefreshClick();
        QImage picture(b.window->size(), QImage::Format_RGB32);
        b.window->render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["rows"] = b.window->staffRows();
    state.counters["marks"] = b.marks();
    state.counters["unassigned"] = b.window->LV_ServiceList->topLevelItemCount();
    if (!b.recorder.ids().isEmpty()) state.SkipWithError("a message box came up");
}
BENCHMARK(BM_DispatchMonth)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

bool savePicture(const QString& file) {
    DispatchBench b;
    if (!b.window) return false;
    b.window->LV_ServiceList->setCurrentItem(b.window->LV_ServiceList->topLevelItem(3));
    b.window->SG_EmServiceList->setCurrentCell(2, 9 + 4);
    return b.window->grab().save(file);
}

}  // namespace

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QStringLiteral("--png="))) return savePicture(arg.section(u'=', 1)) ? 0 : 1;
    }
    return benchgui::runRegistered(argc, argv);
}
