// The product settings' writes over bulk product rows (ORDIX_BENCH_ROWS, 100,000 when unset), in
// one warehouse "01" and the ten warehouses below it ("0100" .. "0109"), offscreen, against the
// test kit's server in this process:
//
//   BM_SaveIndustrySettings  "保存设置": the 14 rows of 7003 and the 8 x 11 mirrored rows, one batch
//   BM_AdjustWarningLimit    "执行修改" on warehouse "01": the lower limit of every product row
//
// The goals: the settings save well under a second, the limits change within a second. The plan
// of the limits statement is printed first.
//
// Run: QT_QPA_PLATFORM=offscreen bench_productsettings [benchmark flags] 2>/dev/null
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>

#include "../common/benchdb.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "industrysettingstab.h"
#include "jetconnection.h"
#include "jettranslator.h"
#include "lookup/categorycombo.h"
#include "processsetup.h"
#include "productsettings.h"
#include "testserver.h"
#include "tfmchanageprowarn.h"
#include "tfmeditproductinfo.h"

namespace {

using benchdb::exec;
using benchdb::rows;

constexpr int Warehouses = 10;

QByteArray warehouseCode(int k) {
    return QStringLiteral("01%1").arg(k, 2, 10, QLatin1Char('0')).toUtf8();
}

QString fillProducts(sqlite3* db, qint64 n) {
    if (QString e = exec(db, "BEGIN"); !e.isEmpty()) return e;
    if (QString e = exec(db,
                         "INSERT INTO TllMyBaseInfo (iTypeID, sName, sSortNo, sSortName) VALUES "
                         "(7003, '总仓库', '01', '总仓库')");
        !e.isEmpty())
        return e;
    sqlite3_stmt* w = nullptr;
    sqlite3_prepare_v2(
        db, "INSERT INTO TllMyBaseInfo (iTypeID, sName, sSortNo, sSortName) VALUES (7003, ?1, ?2, ?1)", -1,
        &w, nullptr);
    for (int k = 0; k < Warehouses; ++k) {
        const QByteArray name = QStringLiteral("仓库%1").arg(k).toUtf8();
        const QByteArray code = warehouseCode(k);
        sqlite3_bind_text(w, 1, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(w, 2, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(w);
        sqlite3_reset(w);
    }
    sqlite3_finalize(w);
    sqlite3_stmt* p = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, fwhnow, "
                       "fwhmin, fwhmax) VALUES (?1, ?2, ?3, ?3, ?4, ?4, 40, 0, -1)",
                       -1, &p, nullptr);
    for (qint64 i = 0; i < n; ++i) {
        const int k = int(i % Warehouses);
        const QByteArray code = warehouseCode(k);
        const QByteArray name = QStringLiteral("仓库%1").arg(k).toUtf8();
        const QByteArray number = QStringLiteral("P%1").arg(i / Warehouses, 7, 10, QLatin1Char('0')).toUtf8();
        sqlite3_bind_int64(p, 1, i + 1);
        sqlite3_bind_text(p, 2, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 3, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 4, number.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(p) != SQLITE_DONE) return QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_reset(p);
    }
    sqlite3_finalize(p);
    if (QString e = exec(db, "COMMIT; ANALYZE;"); !e.isEmpty()) return e;
    return QString();
}

struct SettingsBench : benchdb::Served {
    SettingsBench() : Served([](sqlite3* db) { return fillProducts(db, rows()); }) {}
};

SettingsBench& bench() {
    static SettingsBench* b = new SettingsBench;
    return *b;
}

void printPlan() {
    JetConnection c(std::make_shared<JetTranslator>());
    c.open(bench().server->databasePath());
    std::printf("%lld product rows in warehouse 01 and %d below it\n", static_cast<long long>(rows()),
                Warehouses);
    benchdb::printTranslatedPlan(c.handle(), products::warningLimitStatement(false));
    std::fflush(stdout);
}

void BM_SaveIndustrySettings(benchmark::State& state) {
    ui::DialogRecorder boxes;
    RecordOpen o;
    o.TableCode = o.TreeTypeId = o.ViewCode = TFmEditproductinfo::Module;
    o.Rights = QString(25, u'1');
    TFmEditproductinfo f(bench().dm(), o);
    f.closeStepMs = 0;
    f.show();
    f.PageControl1->setCurrentWidget(f.industryTab);
    QCheckBox* barcode = f.industryTab->box(products::IndustrySwitchCount - 1);
    for (auto _ : state) {
        barcode->setChecked(!barcode->isChecked());
        if (!f.industryTab->SBtn_SaveSetHYClick()) state.SkipWithError("save failed");
    }
}

void BM_AdjustWarningLimit(benchmark::State& state) {
    ui::DialogRecorder boxes;
    TFmchanageprowarn w(bench().dm());
    w.show();
    w.Cbb_sSortName->setCurrentIndex(w.Cbb_sSortName->findText(QStringLiteral("01|总仓库")));
    int n = 0;
    for (auto _ : state) {
        w.Edit_wancount->setText(QString::number(++n % 50));
        if (!w.SBtn_OKClick()) state.SkipWithError("change failed");
    }
    state.counters["rows"] = double(rows());
}

}  // namespace

int main(int argc, char** argv) {
    processsetup::prepare();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench();
    printPlan();
    benchmark::RegisterBenchmark("BM_SaveIndustrySettings", BM_SaveIndustrySettings)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_AdjustWarningLimit", BM_AdjustWarningLimit)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
