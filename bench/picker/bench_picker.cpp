// The product picker "选择" over bulk product rows (ORDIX_BENCH_ROWS, 100,000 when unset): 5,000
// product numbers in each of 20 warehouses, with 100,000 stock-in lines (half of their vouchers
// still pending) and 100,000 sale-bill lines. First the plans of the statements as the server runs
// them, then the times through the window, offscreen, against the test kit's server in this
// process:
//
//   BM_FuzzyCommon      a fuzzy text found in every row (the first 50 by warehouse code)
//   BM_FuzzyRare        a fuzzy text found in 20 rows (every row is looked at)
//   BM_FuzzyTitleSort   the common text sorted by a clicked title (stock)
//   BM_ExactNumber      an exact product number
//   BM_Category         one warehouse's products
//   BM_StockAnalysis    "分析库余" of one product: its two sums over the line tables
//   BM_BuyerHistory     a customer's 50 newest sale-bill lines of a product (500 more lines of it,
//                       the bills shared by four customers)
//
// The goals: a fuzzy search shows its rows within 200 ms; the stock analysis answers within 50 ms;
// the buyer's price history shows its 50 lines within 100 ms.
// The order by warehouse code is the locale's collation, which the code's NOCASE index cannot
// serve in general. Warehouse codes are letters and digits, whose NOCASE order is the collation's:
// the server checks the column's values (once per change of the file) and walks the index, so a
// text found in most rows ends the scan at its 50th row. A rare text would walk the whole index,
// seeking each row; past a budget of steps the walk gives way to the table scan and sort.
//
// Before and after that change, the two programs in turn on the same machine (100,000 rows;
// median of 3 runs each, wall ms; load average 11 to 17, other builds running: the lead measures
// on a quiet machine):
//
//                       before    after
//   BM_FuzzyCommon      667       0.33
//   BM_FuzzyRare        152       132
//   BM_FuzzyTitleSort   396       275
//   BM_ExactNumber      49        68
//   BM_Category         32        28
//
// The rare and the exact search alone, medians of 5 repetitions, two pairs at load 9 to 14: rare
// 60 and 65 before, 63 and 85 after; exact 37 and 29 before, 36 and 54 after. The walk's budget
// (about 1,700 product rows of this statement) costs a few ms before the sort takes over.
//
// Run: QT_QPA_PLATFORM=offscreen bench_picker [benchmark flags] 2>/dev/null
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <cstdio>

#include "../common/benchdb.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "jetcollation.h"
#include "jetconnection.h"
#include "jettranslator.h"
#include "lines/linegridmodel.h"
#include "pickerlistmodel.h"
#include "pickersearch.h"
#include "processsetup.h"
#include "testserver.h"
#include "tfmcurrency.h"

namespace {

using benchdb::exec;
using benchdb::rows;

constexpr int Warehouses = 20;
constexpr int Vouchers = 2000;

qint64 numbers() {
    return rows() / Warehouses;
}

QByteArray warehouseCode(int k) {
    return QStringLiteral("0001%1").arg(k, 2, 10, QLatin1Char('0')).toUtf8();
}

QByteArray productNumber(qint64 n) {
    return QStringLiteral("P%1").arg(n, 7, 10, QLatin1Char('0')).toUtf8();
}

QString fill(sqlite3* db) {
    if (QString e = exec(db, "BEGIN"); !e.isEmpty()) return e;
    sqlite3_stmt* w = nullptr;
    sqlite3_prepare_v2(
        db, "INSERT INTO TllMyBaseInfo (iTypeID, sName, sSortNo, sSortName) VALUES (7003, ?1, ?2, ?1)", -1,
        &w, nullptr);
    for (int k = 0; k < Warehouses; ++k) {
        const QByteArray name = QStringLiteral("仓库%1").arg(k).toUtf8(), code = warehouseCode(k);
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
        "sReserve1, sUnit, specif, fEachPrice, fdisprice, fReserve1, fwhnow, sReserve2) VALUES "
        "(?1, ?2, ?3, ?3, ?4, ?5, ?6, '办公用品', '个', '标准', 12.5, 11.25, 8.125, ?7, '销售中')",
        -1, &p, nullptr);
    for (qint64 i = 0; i < rows(); ++i) {
        const int k = int(i % Warehouses);
        const qint64 n = i / Warehouses;
        const QByteArray code = warehouseCode(k), name = QStringLiteral("仓库%1").arg(k).toUtf8(),
                         number = productNumber(n), product = QStringLiteral("产品%1").arg(n).toUtf8(),
                         spelling = QStringLiteral("CP%1").arg(n).toUtf8();
        sqlite3_bind_int64(p, 1, i + 1);
        sqlite3_bind_text(p, 2, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 3, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 4, number.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 5, product.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 6, spelling.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(p, 7, double(i % 97));
        if (sqlite3_step(p) != SQLITE_DONE) return QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_reset(p);
    }
    sqlite3_finalize(p);

    // Vouchers and bills, then a line for each product row's worth, spread over the numbers.
    sqlite3_stmt* v = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tlInpoProMang (iID, sNo, shabitus) VALUES (?1, 'RK', ?2)", -1, &v,
                       nullptr);
    sqlite3_stmt* b = nullptr;
    // Four buyers (customers 1 to 4) share the bills in turn.
    sqlite3_prepare_v2(db, "INSERT INTO tlsalebill (iID, sNo, iFk6061) VALUES (?1, 'XS', ?1 % 4 + 1)", -1, &b,
                       nullptr);
    for (int i = 1; i <= Vouchers; ++i) {
        const QByteArray state = QString::fromUtf8(i % 2 ? "未入库" : "已入库").toUtf8();
        sqlite3_bind_int(v, 1, i);
        sqlite3_bind_text(v, 2, state.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(v);
        sqlite3_reset(v);
        sqlite3_bind_int(b, 1, i);
        sqlite3_step(b);
        sqlite3_reset(b);
    }
    sqlite3_finalize(v);
    sqlite3_finalize(b);
    sqlite3_stmt* in = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tjInpoProLit (iID, iFK6071, sNo, iNumber) VALUES (?1, ?2, ?3, 2)", -1,
                       &in, nullptr);
    sqlite3_stmt* out = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tlsaleprolit (iID, iFK6025, sNo, funProCout) VALUES (?1, ?2, ?3, 1)",
                       -1, &out, nullptr);
    for (qint64 i = 0; i < rows(); ++i) {
        const QByteArray number = productNumber((i * 7919) % numbers());
        for (sqlite3_stmt* s : {in, out}) {
            sqlite3_bind_int64(s, 1, i + 1);
            sqlite3_bind_int64(s, 2, i % Vouchers + 1);
            sqlite3_bind_text(s, 3, number.constData(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(s) != SQLITE_DONE) return QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_reset(s);
        }
    }
    sqlite3_finalize(in);
    // A product every bill sells: 500 more lines, so each buyer has more than 50 of it.
    const QByteArray hot = productNumber(0);
    for (int i = 0; i < 500; ++i) {
        sqlite3_bind_int64(out, 1, rows() + i + 1);
        sqlite3_bind_int64(out, 2, i + 1);
        sqlite3_bind_text(out, 3, hot.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(out) != SQLITE_DONE) return QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_reset(out);
    }
    sqlite3_finalize(out);
    if (QString e = exec(db, "COMMIT; ANALYZE;"); !e.isEmpty()) return e;
    return QString();
}

struct PickerBench : benchdb::Served {
    std::unique_ptr<TFmCurrency> picker;

    PickerBench() : Served(fill) {
        // The sale bills' module, so the lookup offers the analysis.
        client->dm().ModuleTreeCodes = {6025};
        client->dm().ModuleRightsList = {QString(25, u'1')};
        picker = std::make_unique<TFmCurrency>(client->dm());
        picker->setProductLookup();
        picker->show();
    }
};

PickerBench& bench() {
    static PickerBench* b = new PickerBench;
    return *b;
}

void printPlan(JetConnection& c, const QString& jet) {
    const auto tr = JetTranslator().translate(jet);
    std::printf("%s\n", qPrintable(jet.left(160) + (jet.size() > 160 ? QStringLiteral(" ...") : QString())));
    // As the connection runs it: text keys of the order in the locale's collation, but a TOP's key
    // column of codes in its own order.
    const auto plain = [&](const QString& table, const QString& column) {
        return JetCollation::ordersAsCodes(c.handle(), table, column);
    };
    benchdb::printPlan(c.handle(), JetCollation::orderedSql(*tr, c.handle(),
                                                            tr->top >= 0 ? plain : JetCollation::PlainOrder())
                                       .toUtf8());
}

void printPlans() {
    // Without the client's authorizer, which refuses the schema reads of the check for codes.
    JetConnectionOptions options;
    options.clientAuthorizer = false;
    JetConnection c(std::make_shared<JetTranslator>(), options);
    c.open(bench().server->databasePath());
    std::printf("%lld product rows in %d warehouses, %lld stock-in and %lld sale-bill lines\n",
                static_cast<long long>(rows()), Warehouses, static_cast<long long>(rows()),
                static_cast<long long>(rows()));
    products::PickerSearch s;
    s.text = QStringLiteral("P000");
    printPlan(c, products::searchStatement(s).sql);
    s.orderField = QStringLiteral("fwhnow");
    printPlan(c, products::searchStatement(s).sql);
    s = {};
    s.kind = products::SearchKind::Category;
    s.text = QString::fromLatin1(warehouseCode(3));
    printPlan(c, products::searchStatement(s).sql);
    printPlan(c,
              QStringLiteral("SELECT SUM(a.INUMBER) as myINUMBER FROM tjInpoProLit as a, tlInpoProMang as b "
                             "WHERE (a.iFK6071=b.iID) AND (b.shabitus='未入库') AND (a.sNo=:asno)"));
    printPlan(c,
              QStringLiteral("SELECT SUM(a.funProCout) as myINUMBER FROM tlsaleprolit as a, tlsalebill as b "
                             "WHERE (a.iFK6025=b.iID) AND (a.sNo=:asno)"));
    std::fflush(stdout);
}

void search(benchmark::State& state, products::SearchKind kind, const QString& text, bool exact,
            const QString& order, int expected) {
    ui::DialogRecorder boxes;
    TFmCurrency& w = *bench().picker;
    (exact ? w.RB_Exact : w.RB_Fuzzy)->setChecked(true);
    w.OrderField = order;
    for (auto _ : state) {
        if (!w.Search(kind, text)) state.SkipWithError("search failed");
    }
    if (expected >= 0 && w.listModel().rowCount() != expected) state.SkipWithError("unexpected row count");
    state.counters["rows"] = w.listModel().rowCount();
    w.OrderField.clear();
}

void BM_FuzzyCommon(benchmark::State& state) {
    search(state, products::SearchKind::Text, QStringLiteral("P000"), false, QString(), 50);
}
void BM_FuzzyRare(benchmark::State& state) {
    search(state, products::SearchKind::Text, QStringLiteral("产品%1").arg(numbers() - 7), false, QString(),
           Warehouses);
}
void BM_FuzzyTitleSort(benchmark::State& state) {
    search(state, products::SearchKind::Text, QStringLiteral("P000"), false, QStringLiteral("fwhnow"), 50);
}
void BM_ExactNumber(benchmark::State& state) {
    search(state, products::SearchKind::Text, QString::fromLatin1(productNumber(numbers() / 2)), true,
           QString(), Warehouses);
}
void BM_Category(benchmark::State& state) {
    search(state, products::SearchKind::Category, QString::fromLatin1(warehouseCode(7)), false, QString(),
           50);
}

void BM_StockAnalysis(benchmark::State& state) {
    ui::DialogRecorder boxes;
    TFmCurrency& w = *bench().picker;
    w.RB_Exact->setChecked(true);
    w.Search(products::SearchKind::Text, QString::fromLatin1(productNumber(numbers() / 3)));
    w.DBGrid1->setCurrentIndex(w.listModel().index(0, 0));
    for (auto _ : state) w.SBtn_Analyse->click();
    if (!boxes.ids().isEmpty() || w.Lbl_AnaTotal->text() == u"0") state.SkipWithError("analysis failed");
}

// A sale bill's picker for customer 1: the price history of the product every bill sells.
void BM_BuyerHistory(benchmark::State& state) {
    ui::DialogRecorder boxes;
    TDM& dm = bench().client->dm();
    dm.WriteRegString(QStringLiteral("qdhisproprice"), QStringLiteral("1"));
    lines::LineGridModel document(dm);
    document.setHost(6025);
    document.ApplyColumnLayout();
    lines::LinePick pick;
    pick.HostModule = 6025;
    pick.BuyerId = 1;
    pick.BuyerKind = 6061;
    pick.LinesTable = QStringLiteral("tlsaleprolit");
    pick.columns = document.columns();
    pick.rows = document.rows();
    TFmCurrency w(dm);
    w.setLines(pick);
    w.show();
    w.RB_Exact->setChecked(true);
    w.Search(products::SearchKind::Text, QString::fromLatin1(productNumber(0)));
    for (auto _ : state) w.LoadHistory(0);
    if (w.historyModel().rowCount() != 50) state.SkipWithError("not 50 history lines");
    state.counters["rows"] = w.historyModel().rowCount();
}

}  // namespace

int main(int argc, char** argv) {
    processsetup::prepare();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench();
    printPlans();
    for (const auto& [name, run] : std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"BM_FuzzyCommon", BM_FuzzyCommon},
             {"BM_FuzzyRare", BM_FuzzyRare},
             {"BM_FuzzyTitleSort", BM_FuzzyTitleSort},
             {"BM_ExactNumber", BM_ExactNumber},
             {"BM_Category", BM_Category},
             {"BM_StockAnalysis", BM_StockAnalysis},
             {"BM_BuyerHistory", BM_BuyerHistory}})
        benchmark::RegisterBenchmark(name, run)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
