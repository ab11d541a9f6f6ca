// The imports of a new sale bill and "核算" through the test kit's server on this machine.
//
// ImportQuoteLines / ImportPriceListLines: a new bill takes the ORDIX_BENCH_LINES lines (500 when
// unset) of a quote, or of a price list appended to the lines there, through the import menu (the
// picker answered at once): the picker's rows, the lines read and laid into the grid, the totals.
// CountSummary: "核算" on a bill with ORDIX_BENCH_BOOKINGS (1,000 when unset) receipts, invoices and
// stock-out vouchers each, half of them in the state that counts.
//
// Run: QT_QPA_PLATFORM=offscreen bench_salebillimport [benchmark flags]
#include <benchmark/benchmark.h>

#include <QAction>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdlib>

#include "../common/guimain.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linegridmodel.h"
#include "pickers/tfrmselperson.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "testserver.h"
#include "tfmedittlsalebill.h"

namespace {

int envCount(const char* name, int fallback) {
    const int n = std::atoi(qgetenv(name).constData());
    return n > 0 ? n : fallback;
}

struct Bench {
    explicit Bench(const QStringList& fixture)
        : server([&] {
              testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
              o.fixtureSql = fixture;
              return o;
          }()) {}
    testkit::TestServer server;
    std::unique_ptr<testkit::ClientFixture> setup;
    std::unique_ptr<TFmEdittlsalebill> form;

    bool open(qint64 record) {
        if (!server.start()) return false;
        setup = std::make_unique<testkit::ClientFixture>(server);
        TDM& dm = setup->dm();
        dm.CurrentUserName = QStringLiteral("admin");
        const QString rights(25, u'1');
        dm.ModuleTreeCodes = {TFmEdittlsalebill::Module};
        dm.ModuleRightsList = {rights};
        sales::registerWindows(dm.windows());
        // The picker answers with its first row.
        dm.dmNormal().runPicker = [](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.prepare();
            if (p.lvSomeOne->topLevelItemCount() > 0) p.lvSomeOne->topLevelItem(0)->setSelected(true);
            p.addSelected();
            return p.confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        const RecordEditorEntry* entry = dm.windows().recordEditor(TFmEdittlsalebill::Module);
        RecordOpen o;
        dm.recordOpener().prepare(*entry, 0, TFmEdittlsalebill::Module, TFmEdittlsalebill::Module, record,
                                  QString(), rights, 0, o);
        form.reset(static_cast<TFmEdittlsalebill*>(entry->make(dm, o, nullptr).release()));
        form->closeStepMs = 0;
        form->show();
        return true;
    }
};

QString linesOf(const char* table, const char* key, int n) {
    return QStringLiteral(
               "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM k WHERE i<%1) "
               "INSERT INTO %2 (iID, iRowNo, %3, sNo, sName, iNumber, fEachPrice, fdisPrice, "
               "fTotalPrice, fRealTotalPrice) SELECT i+1, i+1, 1, 'V'||i, '产品'||i, 2, 12.5, 12.5, 25, "
               "25 FROM k")
        .arg(n - 1)
        .arg(QLatin1String(table), QLatin1String(key));
}

void importLines(benchmark::State& state, bool priceList) {
    const int n = envCount("ORDIX_BENCH_LINES", 500);
    Bench b({QString::fromUtf8(
                 "INSERT INTO tlsalechance (iID, sSortNo, sNo, sCustom, shabitus, iFk6061, iFk6066) "
                 "VALUES (1, '0001', 'BJ-1', '甲公司', '进行中', -1, -1)"),
             QString::fromUtf8("INSERT INTO tlpriceform (iID, sSortNo, sName, sHabitus) VALUES "
                               "(1, '0001', '春季价', '已生效')"),
             linesOf(priceList ? "tlpriformprolit" : "tlsalchprolit", priceList ? "iFK6100" : "iFK6017", n)});
    if (!b.open(0)) {
        state.SkipWithError("the server did not start");
        return;
    }
    ui::DialogRecorder boxes;
    for (auto _ : state) {
        state.PauseTiming();
        b.form->New();
        state.ResumeTiming();
        (priceList ? b.form->N_PriceList : b.form->N_QuoteDirect)->trigger();
        state.PauseTiming();
        if (b.form->FramEditSelPro1->model().totals().quantity != 2.0 * n) {
            state.SkipWithError("the lines did not come in");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["lines"] = n;
}

void ImportQuoteLines(benchmark::State& state) {
    importLines(state, false);
}
void ImportPriceListLines(benchmark::State& state) {
    importLines(state, true);
}

void CountSummary(benchmark::State& state) {
    const int n = envCount("ORDIX_BENCH_BOOKINGS", 1000);
    const QString rows =
        QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM k WHERE i<%1) ")
            .arg(n - 1);
    Bench b(
        {QString::fromUtf8("INSERT INTO tlsalebill (iID, sSortNo, sSortName, sNo, sCustom, sHabitus, dDate, "
                           "iFk6061, iFK6066) VALUES (1, '0001', '所有销售单据', 'XS-1', '散客', '进行中', "
                           "46000, -1, -1)"),
         rows +
             QString::fromUtf8("INSERT INTO tlsalgmoney (iID, iFK6025, fmoney, shabitus) SELECT i+1, 1, 10, "
                               "CASE WHEN i%2=0 THEN '已到账' ELSE '未到账' END FROM k"),
         rows +
             QString::fromUtf8("INSERT INTO tlExinvoice (iID, iFK6025, fmoneycou, shabitus) SELECT i+1, 1, "
                               "10, CASE WHEN i%2=0 THEN '已开票' ELSE '未开票' END FROM k"),
         rows + QString::fromUtf8("INSERT INTO tlExpoProMang (iID, iFK6025, fprocount, shabitus) SELECT i+1, "
                                  "1, 1, CASE WHEN i%2=0 THEN '已出库' ELSE '未出库' END FROM k")});
    if (!b.open(1)) {
        state.SkipWithError("the server did not start");
        return;
    }
    for (auto _ : state) {
        b.form->Sbtn_CountMlr->click();
        if (b.form->value(u"fgetmoney").toDouble() != 10.0 * ((n + 1) / 2)) {
            state.SkipWithError("the sums are wrong");
            break;
        }
    }
    state.counters["bookings"] = n;
}

}  // namespace

BENCHMARK(ImportQuoteLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ImportPriceListLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(CountSummary)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    return benchgui::runRegistered(argc, argv);
}
