// 保存产品 of a sales contract with ORDIX_BENCH_LINES product lines (500 when unset), through the
// contract editor on the test kit's server on this machine.
//
// SaveContractLines: each iteration opens a stored contract without lines, puts the lines into its
// grid as the product picker does (not timed), then times 保存产品: the lines checked, their ids
// taken in one call of the counter and every INSERT sent in one batch, then the amount compared with
// the lines' total. The run prints the mean in milliseconds and whether every contract holds all
// its lines ("complete" 1). The goal is under a second.
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
//
// Run: bench_contractlines [benchmark flags]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "../common/guimain.h"
#include "clientfixture.h"
#include "contracts.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "lineframe/tframeditselpro.h"
#include "registry/recordopener.h"
#include "testserver.h"
#include "tfmedittjcon.h"

namespace {

constexpr int Contracts = 10;

int lineCount() {
    const int n = std::atoi(qgetenv("ORDIX_BENCH_LINES").constData());
    return n > 0 ? n : 500;
}

testkit::TestServer& server() {
    static testkit::TestServer* s = [] {
        testkit::TestServer::Options o;
        QStringList rows;
        for (int i = 1; i <= Contracts; ++i)
            rows << QStringLiteral(
                        "(%1, '0001', '工程合同', 'HX-%1', '工程合同', '东方食品', '本公司', '进行中', "
                        "'未审核', 0, 11, -1, -1, 3, -1, 'admin', 'admin', 46085)")
                        .arg(i);
        o.fixtureSql = {
            QStringLiteral(
                "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, "
                "iSelIcon, fReserve1, dDate) VALUES (9101, 7001, '工程合同', '0001', '工程合同', 31, 32, "
                "0, 0)"),
            QStringLiteral(
                "INSERT INTO tjConBaseInfo (iID, sSortNo, sSortName, sNo, sName, sConCompany, "
                "sServiceCompany, shabitus, sJudge, fMoney, iFk6061, iFk6066, iFk7002, iFk6063, iFK6041, "
                "sReserve1, sWritePeople, dDate) VALUES ") +
                rows.join(u',')};
        auto* srv = new testkit::TestServer(o);
        if (!srv->start()) {
            std::fprintf(stderr, "server: %s\n", qPrintable(srv->error()));
            std::exit(1);
        }
        return srv;
    }();
    return *s;
}

void SaveContractLines(benchmark::State& state) {
    testkit::ClientFixture client(server());
    ui::DialogRecorder quiet;
    TDM& dm = client.dm();
    const QString rights(25, u'1');
    dm.CurrentUserId = 1;
    dm.CurrentUserName = QStringLiteral("admin");
    dm.DataVersion = 1013;
    dm.ModuleTreeCodes = {7001};
    dm.ModuleRightsList = {rights};
    contracts::registerWindows(dm.windows());
    const int n = lineCount();
    int contract = 0, saves = 0;
    double totalMs = 0;
    for (auto _ : state) {
        if (++contract > Contracts) {
            state.SkipWithError("more iterations than contracts");
            break;
        }
        bool ok = false;
        double ms = 0;
        dm.recordOpener().runForm = [&](RecordForm& shown) {
            auto& f = static_cast<TFmEdittjCon&>(shown);
            f.closeStepMs = 0;
            f.show();
            lines::LineGridModel& m = f.FramEditSelPro1->model();
            for (int i = 0; i < n; ++i) {
                const QString no = QStringLiteral("P%1").arg(i);
                const int r = m.addProduct([&](const QString& key) -> QVariant {
                    if (key == u"SNO" || key == u"SNAME") return no;
                    if (key == u"FEACHPRICE" || key == u"FDISPRICE") return 2.5;
                    if (key == u"FRESERVE1") return 1.25;
                    return {};
                });
                m.setValue(r, m.column(u"INUMBER"), 2.0);
            }
            const auto start = std::chrono::steady_clock::now();
            ok = f.SBtn_ProSavClick();
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        };
        dm.OpenRecordEditor(0, 1, QStringLiteral("admin"), 7001, 7001, contract, QString(), rights, 0);
        state.SetIterationTime(ms / 1000.0);
        totalMs += ms;
        ++saves;
        if (!ok) state.SkipWithError("the save failed");
    }
    const Dataset written = server().sql(
        QStringLiteral(
            "SELECT COUNT(*) FROM (SELECT iFK7001 FROM tjConProLit GROUP BY iFK7001 HAVING COUNT(*)=") +
        QString::number(n) + u')');
    const bool complete = written.value(0, 0).toInt() == saves;
    state.counters["lines"] = n;
    state.counters["complete"] = complete ? 1 : 0;
    std::printf(
        "contract editor: 保存产品 of %d lines in one batch: %.1f ms mean over %d saves, complete %d\n", n,
        saves ? totalMs / saves : 0.0, saves, complete ? 1 : 0);
}

BENCHMARK(SaveContractLines)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Contracts);

}  // namespace

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    return benchgui::runRegistered(argc, argv);
}
