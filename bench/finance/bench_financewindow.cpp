// The finance window (TFmaccountmanage) through the test kit's server on this machine, over bulk
// data of two years (BulkFiller): ORDIX_BENCH_BILLS sale bills (105,000 when unset) with two
// receipts each and as many other income and expense records, so that the year 2026 holds about
// 100,000 receipts and 50,000 income and expense records (the counts are printed).
//
// ComputeFigures: the year's figures (balance, receipts, stock-in payments, other income and
// expense, receivable, payable) read and shown. Target: 300 ms.
// Refresh: the same through "刷新", with the receivables badge of the first tab counted again.
//
// Run: QT_QPA_PLATFORM=offscreen bench_financewindow [benchmark flags]
// ORDIX_FINANCE_SHOT=prefix first saves prefix-overview.png and prefix-disbursement.png, the window
// over the demo data with two documents of today (under xvfb-run, as the desktop draws them).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "../common/guimain.h"
#include "bulkfiller.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "openbills.h"
#include "testserver.h"
#include "tfmaccountmanage.h"

namespace {

// One server for every benchmark of the run: the fill takes longer than the measurements.
struct FinanceBench {
    FinanceBench() {
        testkit::TestServer::Options o;
        const int bills = financebench::billCount(105000);
        o.fill = [bills](sqlite3* db) {
            const DbResult r =
                BulkFiller().fill(db, BulkFillSize{10000, 1, 0, bills, 1, 2 * bills, 20, bills});
            return r ? QString() : r.message();
        };
        o.fixtureSql = {QStringLiteral(
            "INSERT INTO tlledgermanage (iID, sSortNo, sSortName, sNo, sName, sType, shabitus, fremain) "
            "VALUES "
            "(1, '0001', '所有类别', 'ZH1', '基本户', '基本户', '使用中', 150000), "
            "(2, '0001', '所有类别', 'ZH2', '甲公司预存', '业务单位预存货款', '使用中', 500)")};
        server = std::make_unique<testkit::TestServer>(o);
        if (!server->start()) return;
        client = std::make_unique<testkit::ClientFixture>(*server);
        TDM& dm = client->dm();
        dm.CurrentUserName = QStringLiteral("admin");
        dm.setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); });
        for (int code : {6028, 6031, 6079, 6083, 6112}) {
            dm.ModuleTreeCodes << code;
            dm.ModuleRightsList << QString(25, u'1');
        }
        receipts =
            server
                ->sql(QStringLiteral("SELECT COUNT(*) FROM tlsalgmoney WHERE dDate BETWEEN 46023 AND 46387"))
                .value(0, 0)
                .toLongLong();
        records =
            server
                ->sql(QStringLiteral("SELECT COUNT(*) FROM tlledmielit WHERE dDate BETWEEN 46023 AND 46387"))
                .value(0, 0)
                .toLongLong();
    }
    static FinanceBench& shared() {
        static FinanceBench bench;
        return bench;
    }
    // The window over the year 2026, shown as its opener shows it.
    std::unique_ptr<TFmaccountmanage> window() {
        auto w = std::make_unique<TFmaccountmanage>(client->dm());
        w->RBtn_Year->setChecked(true);
        w->SEdt_Year->setValue(2026);
        w->show();
        return w;
    }
    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
    qint64 receipts = 0, records = 0;
};

void run(benchmark::State& state, bool wholeRefresh) {
    FinanceBench& b = FinanceBench::shared();
    if (!b.client) {
        state.SkipWithError("the server did not start");
        return;
    }
    ui::DialogRecorder boxes;
    auto w = b.window();
    for (auto _ : state) {
        w->Lbl_fx_srhj->setText(QStringLiteral("0"));
        if (wholeRefresh)
            w->Refresh();
        else
            w->ComputeFigures();
        if (w->Lbl_fx_srhj->text() == u"0" || !boxes.ids().isEmpty()) {
            state.SkipWithError("the figures were not computed");
            break;
        }
    }
    state.counters["receipts"] = double(b.receipts);
    state.counters["records"] = double(b.records);
}

void ComputeFigures(benchmark::State& state) {
    run(state, false);
}

void Refresh(benchmark::State& state) {
    run(state, true);
}

// The window as a user with every finance module sees it: the figures of the year, today's panel
// open, and the page of approved expenses.
void saveShots(const QString& prefix) {
    testkit::TestServer::Options o;
    o.demo = true;
    o.fixtureSql = {
        QStringLiteral(
            "INSERT INTO tlledmielit (iID, sSortNo, sSortName, sNo, sName, sCompay, finmoney, fexmoney, "
            "shabitus, dDate, iFK6071, iFk6028) VALUES "
            "(90001, '0001', '所有收支', 'SK-90001', '其他收款', '北京恒达贸易有限公司', 1200, 0, '已到账', "
            "46370, -1, -1), "
            "(90002, '0001', '所有收支', 'SK-90002', '其他付款', '上海华信物流有限公司', 0, 380, '已支出', "
            "46370, -1, -1)"),
        QStringLiteral(
            "INSERT INTO tloffercondoc (iID, sNo, sReserve1, dDate, sName, sLMoffer, smidstconlm, "
            "sMidResult, slastConLm, slastResult, slastCondate, fconmoney, sMemo) VALUES "
            "(90001, 'CP-261201-000001', '等待拨款', 46357, '出差广州参展', '张伟', '李强', '同意', "
            "'王芳', '同意', '2026-12-02', 3500, '展会差旅'), "
            "(90002, 'CP-261205-000002', '等待拨款', 46361, '购买办公用品', '陈敏', '李强', '同意', "
            "'王芳', '同意', '2026-12-06', 860.5, '')")};
    testkit::TestServer server(o);
    if (!server.start()) {
        std::fprintf(stderr, "the demo server did not start\n");
        return;
    }
    testkit::ClientFixture setup(server);
    TDM& dm = setup.dm();
    dm.CurrentUserName = QStringLiteral("admin");
    dm.setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); });
    for (int code : {6028, 6031, 6061, 6073, 6079, 6083, 6099, 6112, 6115, 7002}) {
        dm.ModuleTreeCodes << code;
        dm.ModuleRightsList << QString(25, u'1');
    }
    TFmaccountmanage w(dm);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.slideStepMs = 0;
    w.resize(1180, 680);
    w.show();
    w.RBtn_Year->setChecked(true);
    w.PCtrl_CaiWuView->setCurrentIndex(TFmaccountmanage::AnalysisTab);
    w.ToggleTodayList();
    QApplication::processEvents();
    w.grab().save(prefix + QStringLiteral("-overview.png"));
    w.ShowDisbursement();
    QApplication::processEvents();
    w.grab().save(prefix + QStringLiteral("-disbursement.png"));
}

}  // namespace

BENCHMARK(ComputeFigures)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Refresh)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    if (const QString shot = qEnvironmentVariable("ORDIX_FINANCE_SHOT"); !shot.isEmpty()) saveShots(shot);
    return benchgui::runRegistered(argc, argv);
}
