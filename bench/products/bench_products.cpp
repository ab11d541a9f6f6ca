// The product form's save over bulk product rows (ORDIX_BENCH_ROWS, 100,000 when unset): 10,000
// product numbers in each of ten warehouses. First the plans of the save's two look-ups as the
// server runs them (the stock key in one warehouse, the number in any), which must search the
// (sNo, swarehouse) index rather than scan; then the saves through the form, offscreen, against the
// test kit's server in this process:
//
//   BM_SaveStoredNewNumber  a stored row renumbered (the stock-key look-up, then the UPDATE)
//   BM_SaveNew              a new row numbered automatically (both look-ups, the counter, the INSERT)
//   BM_SaveStoredMemo       a stored row's memo (no look-up, the UPDATE of one column)
//
// The goal: a save answers within 100 ms.
//
// Run: QT_QPA_PLATFORM=offscreen bench_products [benchmark flags] 2>/dev/null
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cstdio>

#include "../common/benchdb.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "jetconnection.h"
#include "jettranslator.h"
#include "lookup/categorycombo.h"
#include "processsetup.h"
#include "productrules.h"
#include "testserver.h"
#include "tfmeditproductinfo.h"

namespace {

using benchdb::exec;
using benchdb::rows;

constexpr int Warehouses = 10;

QString fillProducts(sqlite3* db, qint64 n) {
    if (QString e = exec(db, "BEGIN"); !e.isEmpty()) return e;
    sqlite3_stmt* w = nullptr;
    sqlite3_prepare_v2(
        db, "INSERT INTO TllMyBaseInfo (iTypeID, sName, sSortNo, sSortName) VALUES (7003, ?1, ?2, ?1)", -1,
        &w, nullptr);
    for (int k = 0; k < Warehouses; ++k) {
        const QByteArray name = QStringLiteral("仓库%1").arg(k).toUtf8();
        const QByteArray code = QStringLiteral("0001%1").arg(k, 2, 10, QLatin1Char('0')).toUtf8();
        sqlite3_bind_text(w, 1, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(w, 2, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(w);
        sqlite3_reset(w);
    }
    sqlite3_finalize(w);
    sqlite3_stmt* p = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, sSpelling, "
        "fEachPrice, fdisprice, fReserve1, fwhnow, fwhmin, fwhmax, sReserve2, dDate) VALUES "
        "(?1, ?2, ?3, ?3, ?4, ?5, 'CP', 12.5, 11.25, 8.125, 40, 0, -1, '销售中', 46000)",
        -1, &p, nullptr);
    for (qint64 i = 0; i < n; ++i) {
        const int k = int(i % Warehouses);
        const QByteArray code = QStringLiteral("0001%1").arg(k, 2, 10, QLatin1Char('0')).toUtf8();
        const QByteArray name = QStringLiteral("仓库%1").arg(k).toUtf8();
        const QByteArray number = QStringLiteral("P%1").arg(i / Warehouses, 7, 10, QLatin1Char('0')).toUtf8();
        const QByteArray product = QStringLiteral("产品%1").arg(i / Warehouses).toUtf8();
        sqlite3_bind_int64(p, 1, i + 1);
        sqlite3_bind_text(p, 2, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 3, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 4, number.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 5, product.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(p) != SQLITE_DONE) return QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_reset(p);
    }
    sqlite3_finalize(p);
    const QByteArray counter =
        QStringLiteral("UPDATE TllMyTable_f SET iValue=%1 WHERE iSerNo=7003").arg(n).toUtf8();
    if (QString e = exec(db, counter.constData()); !e.isEmpty()) return e;
    if (QString e = exec(db, "COMMIT; ANALYZE;"); !e.isEmpty()) return e;
    return QString();
}

struct ProductBench : benchdb::Served {
    ProductBench() : Served([](sqlite3* db) { return fillProducts(db, rows()); }) {}
};

ProductBench& bench() {
    static ProductBench* b = new ProductBench;
    return *b;
}

void printPlan(JetConnection& c, const QString& jet) {
    benchdb::printTranslatedPlan(c.handle(), jet);
}

void printPlans() {
    JetConnection c(std::make_shared<JetTranslator>());
    c.open(bench().server->databasePath());
    std::printf("%lld product rows in %d warehouses\n", static_cast<long long>(rows()), Warehouses);
    printPlan(c, products::stockKeyStatement());
    printPlan(c, QStringLiteral("SELECT * FROM qdhproductinfo WHERE sNo=:asNo"));
    std::fflush(stdout);
}

RecordOpen opening(qint64 id) {
    RecordOpen o;
    o.TableCode = o.TreeTypeId = TFmEditproductinfo::Module;
    o.RecordId = id;
    o.Rights = QString(25, u'1').replace(5, 1, u'0');
    return o;
}

void BM_SaveStoredNewNumber(benchmark::State& state) {
    ui::DialogRecorder boxes;
    TFmEditproductinfo f(bench().dm(), opening(rows() / 2));
    f.closeStepMs = 0;
    f.show();
    int n = 0;
    for (auto _ : state) {
        f.Edt_sNo->setText(QStringLiteral("R%1").arg(++n));
        if (!f.Save()) state.SkipWithError("save failed");
    }
}

void BM_SaveNew(benchmark::State& state) {
    ui::DialogRecorder boxes;
    TFmEditproductinfo f(bench().dm(), opening(0));
    f.closeStepMs = 0;
    f.show();
    f.Cbb_sSortName->setCurrentIndex(1);
    for (auto _ : state) {
        state.PauseTiming();
        f.New();
        qobject_cast<QComboBox*>(f.field("Edt_sName"))->setEditText(QStringLiteral("新产品"));
        state.ResumeTiming();
        if (!f.Save()) state.SkipWithError("save failed");
    }
}

void BM_SaveStoredMemo(benchmark::State& state) {
    ui::DialogRecorder boxes;
    TFmEditproductinfo f(bench().dm(), opening(rows() / 3));
    f.closeStepMs = 0;
    f.show();
    int n = 0;
    for (auto _ : state) {
        qobject_cast<QPlainTextEdit*>(f.field("Cbb_sMemo"))->setPlainText(QString::number(++n));
        if (!f.Save()) state.SkipWithError("save failed");
    }
}

}  // namespace

int main(int argc, char** argv) {
    processsetup::prepare();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench();
    printPlans();
    benchmark::RegisterBenchmark("BM_SaveStoredNewNumber", BM_SaveStoredNewNumber)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SaveNew", BM_SaveNew)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SaveStoredMemo", BM_SaveStoredMemo)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
