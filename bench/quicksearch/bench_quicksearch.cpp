// The product quick search of the document lines over bulk product rows (ORDIX_BENCH_ROWS, 100,000
// when unset): 10,000 product numbers in each of ten warehouses, each with a mnemonic of four
// letters. First the plans of the searches as the server runs them; then the searches through the
// window, offscreen, against the test kit's server in this process, opened from a quote's line
// grid:
//
//   BM_Recent            the first showing: the newest 50 not below zero stock
//   BM_InStock           "更多...": the newest 500 in stock
//   BM_TextCommon        "查询" for a text many products hold (stops at 50)
//   BM_TextRare          "查询" for a text no product holds (every row read)
//   BM_MnemonicKeystroke the third letter of a mnemonic typed into the box (a search of few rows)
//   BM_MnemonicGranted   the same for a group granted one warehouse
//
// The goal: a search answers within 100 ms, so a mnemonic keystroke never blocks typing longer.
//
// Run: QT_QPA_PLATFORM=offscreen bench_quicksearch [benchmark flags] 2>/dev/null
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <cstdio>

#include "../common/benchdb.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "jetconnection.h"
#include "jettranslator.h"
#include "lineframe/tframeditselpro.h"
#include "processsetup.h"
#include "products.h"
#include "quicksearch.h"
#include "registry/windowregistry.h"
#include "testserver.h"
#include "tfmselectprolist.h"

namespace {

using benchdb::exec;
using benchdb::rows;

constexpr int Warehouses = 10;

// Four letters from the product's number, so about one product in 26^4 shares a mnemonic.
QByteArray mnemonic(qint64 i) {
    QByteArray m(4, 'A');
    for (int k = 0; k < 4; ++k) {
        m[k] = char('A' + i % 26);
        i /= 26;
    }
    return m;
}

QString fillProducts(sqlite3* db, qint64 n) {
    if (QString e = exec(db, "BEGIN"); !e.isEmpty()) return e;
    sqlite3_stmt* w = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) "
                       "VALUES (?3, 7003, ?1, ?2, ?1)",
                       -1, &w, nullptr);
    for (int k = 0; k < Warehouses; ++k) {
        const QByteArray name = QStringLiteral("仓库%1").arg(k).toUtf8();
        const QByteArray code = QStringLiteral("0001%1").arg(k, 2, 10, QLatin1Char('0')).toUtf8();
        sqlite3_bind_text(w, 1, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(w, 2, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(w, 3, 900 + k);
        sqlite3_step(w);
        sqlite3_reset(w);
    }
    sqlite3_finalize(w);
    if (QString e = exec(db,
                         "INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, iReserve2, sPara1) "
                         "VALUES (99001, 7003, 77, 903, '1111111111111111111111111')");
        !e.isEmpty())
        return e;
    sqlite3_stmt* p = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, sSpelling, specif, "
        "smodel, sBarcode, sfactory, sunit, fEachPrice, fdisprice, fReserve1, fwhnow) VALUES "
        "(?1, ?2, ?3, ?3, ?4, ?5, ?6, '规格A', 'M-1', ?7, '东方制造', '个', 12.5, 11.25, 8.125, ?8)",
        -1, &p, nullptr);
    for (qint64 i = 0; i < n; ++i) {
        const int k = int(i % Warehouses);
        const qint64 product = i / Warehouses;
        const QByteArray code = QStringLiteral("0001%1").arg(k, 2, 10, QLatin1Char('0')).toUtf8();
        const QByteArray name = QStringLiteral("仓库%1").arg(k).toUtf8();
        const QByteArray number = QStringLiteral("P%1").arg(product, 7, 10, QLatin1Char('0')).toUtf8();
        const QByteArray title = QStringLiteral("产品%1").arg(product).toUtf8();
        const QByteArray spelling = mnemonic(product);
        const QByteArray barcode = QByteArray::number(6900000000000LL + i);
        sqlite3_bind_int64(p, 1, i + 1);
        sqlite3_bind_text(p, 2, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 3, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 4, number.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 5, title.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 6, spelling.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 7, barcode.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(p, 8, double(i % 7) - 1);
        if (sqlite3_step(p) != SQLITE_DONE) return QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_reset(p);
    }
    sqlite3_finalize(p);
    if (QString e = exec(db, "COMMIT; ANALYZE;"); !e.isEmpty()) return e;
    return QString();
}

struct SearchBench : benchdb::Served {
    std::unique_ptr<TFramEditSelPro> frame;

    SearchBench() : Served([](sqlite3* db) { return fillProducts(db, rows()); }) {
        products::registerWindows(client->dm().windows());
    }

    // The window as a quote's grid opens it, for a user of the group.
    TFMSelectProList& open(int group) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TFMSelectProList*>(w)) delete w;
        frame.reset();
        client = std::make_unique<testkit::ClientFixture>(*server);
        products::registerWindows(client->dm().windows());
        client->dm().CurrentUser.userGroupNo = group;
        frame = std::make_unique<TFramEditSelPro>(client->dm());
        frame->resize(1000, 300);
        frame->show();
        frame->ModuleCode = 6017;
        frame->HostRights = QString(25, u'1');
        frame->SetupLinesGrid(QStringLiteral("tlsalchprolit"), 0, 0);
        frame->SG_Main->setCurrentIndex(frame->model().index(0, lines::NameColumn));
        frame->PickFromStockList();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TFMSelectProList*>(w)) return *found;
        qFatal("no quick search");
    }
};

SearchBench& bench() {
    static SearchBench* b = new SearchBench;
    return *b;
}

void printPlan(JetConnection& c, const QString& jet) {
    benchdb::printTranslatedPlan(c.handle(), jet);
}

void printPlans() {
    JetConnection c(std::make_shared<JetTranslator>());
    c.open(bench().server->databasePath());
    std::printf("%lld product rows in %d warehouses\n", static_cast<long long>(rows()), Warehouses);
    for (int mode : {quicksearch::Recent, quicksearch::InStock, quicksearch::Text, quicksearch::Mnemonic})
        printPlan(c, quicksearch::statement(mode, true));
    std::fflush(stdout);
}

void searchBench(benchmark::State& state, int group, int mode, const QString& text) {
    ui::DialogRecorder boxes;
    TFMSelectProList& w = bench().open(group);
    qint64 found = 0;
    for (auto _ : state) found = w.SearchProducts(mode, text);
    state.counters["found"] = double(found);
    if (!boxes.ids().isEmpty()) state.SkipWithError("the search failed");
}

void BM_Recent(benchmark::State& state) {
    searchBench(state, 0, quicksearch::Recent, QString());
}
void BM_InStock(benchmark::State& state) {
    searchBench(state, 0, quicksearch::InStock, QString());
}
void BM_TextCommon(benchmark::State& state) {
    searchBench(state, 0, quicksearch::Text, QStringLiteral("产品"));
}
void BM_TextRare(benchmark::State& state) {
    searchBench(state, 0, quicksearch::Text, QStringLiteral("没有这种产品"));
}

// One keystroke: the box holds two letters, the third completes a mnemonic.
void keystrokeBench(benchmark::State& state, int group) {
    ui::DialogRecorder boxes;
    TFMSelectProList& w = bench().open(group);
    w.Chb_pinyin->setChecked(true);
    const QByteArray code = mnemonic(4321);
    const QString start = QString::fromLatin1(code.left(2));
    const QChar third = QLatin1Char(code.at(2));
    qint64 found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.CbB_SearchTxt->setText(start);
        state.ResumeTiming();
        w.CbB_SearchTxt->insert(QString(third));
        found = w.results().rowCount();
    }
    state.counters["found"] = double(found);
    if (found == 0 || !boxes.ids().isEmpty()) state.SkipWithError("the mnemonic found nothing");
}
void BM_MnemonicKeystroke(benchmark::State& state) {
    keystrokeBench(state, 0);
}
void BM_MnemonicGranted(benchmark::State& state) {
    keystrokeBench(state, 77);
}

}  // namespace

int main(int argc, char** argv) {
    processsetup::prepare();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench();
    printPlans();
    for (auto [name, run] :
         {std::pair{"BM_Recent", &BM_Recent}, std::pair{"BM_InStock", &BM_InStock},
          std::pair{"BM_TextCommon", &BM_TextCommon}, std::pair{"BM_TextRare", &BM_TextRare},
          std::pair{"BM_MnemonicKeystroke", &BM_MnemonicKeystroke},
          std::pair{"BM_MnemonicGranted", &BM_MnemonicGranted}})
        benchmark::RegisterBenchmark(name, run)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
