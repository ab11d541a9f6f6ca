// The batch receipt of the sales receipt form (TFmEditlsalgmoney::SaveAll) through the test kit's
// server on this machine.
//
// BatchOverOpenBills: a customer with ORDIX_BENCH_BILLS open sale bills (200 when unset), 100.00
// unpaid each, all ticked on the "批量" page, and an amount that pays them all: the bills read again,
// the id block, then one batch of a receipt row, a bill delta and an account delta per bill. One
// iteration is one batch save; the form is opened and the bills are put back outside the timing.
//
// Run: QT_QPA_PLATFORM=offscreen bench_receipts [benchmark flags]
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstdlib>

#include "../common/guimain.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "finance.h"
#include "openbills.h"
#include "registry/windowregistry.h"
#include "testserver.h"
#include "tfmeditlsalgmoney.h"

namespace {

void BatchOverOpenBills(benchmark::State& state) {
    const int n = financebench::billCount(200);
    testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
    o.fixtureSql = {
        QStringLiteral("INSERT INTO tlledgermanage (iID, sSortNo, sName, sNo, sType, shabitus, fremain) "
                       "VALUES (1, '0001', '基本户', 'ZH1', '基本户', '使用中', 0)"),
        QStringLiteral(
            "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM k WHERE i<%1) "
            "INSERT INTO tlsalebill (iID, sNo, sSortNo, sSortName, sCustom, sHabitus, fRealTotalMoney, "
            "fgetmoney, fungetmoney, iFK6061, iFK6066, dDate) "
            "SELECT i, 'XS-'||i, '0001', '所有销售单据', '乙公司', '进行中', 100, 0, 100, 32, -1, 46000+i "
            "FROM k")
            .arg(n),
    };
    testkit::TestServer server(o);
    if (!server.start()) {
        state.SkipWithError("the server did not start");
        return;
    }
    testkit::ClientFixture setup(server);
    TDM& dm = setup.dm();
    dm.CurrentUserName = QStringLiteral("admin");
    dm.DataVersion = 1013;
    const QString rights(25, u'1');
    dm.ModuleTreeCodes = {TFmEditlsalgmoney::Module};
    dm.ModuleRightsList = {rights};
    dm.WriteRegString(QStringLiteral("xssk_id"), QStringLiteral("1"));
    dm.WriteRegString(QStringLiteral("xssk_mc"), QStringLiteral("基本户"));
    dm.WriteRegString(QStringLiteral("xssk_zh"), QStringLiteral("ZH1"));
    finance::registerWindows(dm.windows());
    ui::DialogRecorder boxes;
    const RecordEditorEntry* entry = dm.windows().recordEditor(TFmEditlsalgmoney::Module);
    int saves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        server.sql(QStringLiteral("DELETE FROM tlsalgmoney"));
        server.sql(QStringLiteral("UPDATE tlsalebill SET fgetmoney=0, fungetmoney=100"));
        RecordOpen open;
        open.TableCode = open.ViewCode = TFmEditlsalgmoney::Module;
        open.TreeTypeId = entry->treeTypeId;
        open.RecordId = 0;
        open.Rights = rights;
        open.LinkedIds.insert(6025, 1);
        auto form = std::unique_ptr<TFmEditlsalgmoney>(
            static_cast<TFmEditlsalgmoney*>(entry->make(dm, open, nullptr).release()));
        form->closeStepMs = 0;
        form->show();
        form->PCtl_Left->setCurrentIndex(1);
        if (form->LV_Left->topLevelItemCount() != n) {
            state.SkipWithError("the open bills were not listed");
            break;
        }
        boxes.clear();
        state.ResumeTiming();
        const bool saved = form->SaveAll();
        state.PauseTiming();
        ++saves;
        const Dataset f = server.sql(QStringLiteral(
            "SELECT (SELECT Count(*) FROM tlsalgmoney), (SELECT Sum(fungetmoney) FROM tlsalebill)"));
        if (!saved || f.value(0, 0).toLongLong() != n || f.value(0, 1).toDouble() != 0) {
            state.SkipWithError(
                qPrintable(QStringLiteral("the batch did not book: ") + boxes.ids().join(u',')));
            break;
        }
        state.ResumeTiming();
    }
    state.counters["bills"] = n;
}

}  // namespace

BENCHMARK(BatchOverOpenBills)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    return benchgui::runRegistered(argc, argv);
}
