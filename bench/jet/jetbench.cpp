// What the Jet layer adds to a statement: translating a typical list statement (with and without
// the cache), and a 50-row SELECT TOP page over a 100,000-row table through JetConnection against
// the same translated SQLite text run straight through sqlite3 on a prepared statement.
//
// Baselines: one that only steps and reads the column values, one that also builds the QVariant
// rows any consumer needs, and that one again with the layer's SQL functions registered; the
// layer's extra over the last is its cache lookup, binding by name, column naming and typing.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include "jetconnection.h"
#include "jettranslator.h"

namespace {

const QString listStatement = QStringLiteral(
    "SELECT  TOP 50  IID , SNO , SNAME , SPHONE , SRESPONPEOPLE , DDATE , FMONEY  FROM tlcustomercom WHERE "
    "(sSortNo LIKE :asSortNo)  AND (sResponPeople=:asResponPeople) AND (dDate BETWEEN #2020-01-01# AND "
    "#2030-12-31#) ORDER BY IID DESC");
// The same page with the date column read as a number, to tell the date conversion from the rest.
const QString listStatementNoDate =
    QString(listStatement).replace(QStringLiteral(" DDATE "), QStringLiteral(" DDATE*1 AS xDate "));
const SqlParams listParams{{QStringLiteral("asSortNo"), QStringLiteral("01%")},
                           {QStringLiteral("asResponPeople"), QStringLiteral("张三")}};
constexpr int Rows = 100000;
constexpr int PageRows = 50;

struct Database {
    QTemporaryDir dir;
    QString path;
    std::shared_ptr<JetTranslator> translator = std::make_shared<JetTranslator>();

    Database() {
        path = dir.filePath(QStringLiteral("bench.db"));
        JetConnection db(translator, {.clientAuthorizer = false});
        if (!db.open(path)) std::abort();
        db.executeScript(
            QStringLiteral(
                "CREATE TABLE tlcustomercom (iID INTEGER PRIMARY KEY, sSortNo TEXT COLLATE NOCASE, sNo TEXT "
                "COLLATE NOCASE,"
                " sName TEXT COLLATE NOCASE, sPhone TEXT COLLATE NOCASE, sResponPeople TEXT COLLATE NOCASE, "
                "dDate DATE,"
                " fMoney REAL);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1)"
                " INSERT INTO tlcustomercom SELECT i, CASE WHEN i%4=0 THEN '0201' ELSE '0102' END, 'KH-'||i,"
                " '客户公司'||i, '0755-'||(80000000+i), CASE WHEN i%3=0 THEN '李四' ELSE '张三' END, "
                "43831+i%3000,"
                " (i%1000)*1.25 FROM n;")
                .arg(Rows));
    }
};

Database& database() {
    static Database db;
    return db;
}

void translateUncached(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(JetTranslator::translateUncached(listStatement));
}
BENCHMARK(translateUncached);

void translateCached(benchmark::State& state) {
    JetTranslator translator;
    translator.translate(listStatement);
    for (auto _ : state) benchmark::DoNotOptimize(translator.translate(listStatement));
}
BENCHMARK(translateCached);

void pageThroughLayer(benchmark::State& state) {
    JetConnection db(database().translator);
    if (!db.open(database().path)) std::abort();
    const QString& sql = state.range(0) ? listStatement : listStatementNoDate;
    for (auto _ : state) {
        const JetResult r = db.run(sql, listParams);
        if (r.dataset.rowCount() != PageRows) state.SkipWithError("wrong page");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(pageThroughLayer)->ArgName("dates")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The translated text on a prepared statement, parameters bound by position, 50 rows stepped.
// With the Jet functions registered, SQLite's LIKE is the layer's, which spares the re-prepare that
// a bound LIKE pattern costs plain SQLite at every run: the fair baseline for the layer's own work.
template <bool BuildRows, bool JetFunctionsToo>
void pageStraightThroughSqlite(benchmark::State& state) {
    const QByteArray sql = database().translator->translate(listStatement)->sql.toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open_v2(database().path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const JetClock clock = &JetFunctions::systemNow;
    if (JetFunctionsToo) JetFunctions::registerAll(db, &clock);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) !=
        SQLITE_OK)
        std::abort();
    const int columns = 7;
    for (auto _ : state) {
        const QString a = listParams[0].value.toString(), b = listParams[1].value.toString();
        sqlite3_bind_text16(st, 1, a.utf16(), int(a.size() * 2), SQLITE_TRANSIENT);
        sqlite3_bind_text16(st, 2, b.utf16(), int(b.size() * 2), SQLITE_TRANSIENT);
        QList<QVariantList> rows;
        int n = 0;
        while (n < PageRows && sqlite3_step(st) == SQLITE_ROW) {
            ++n;
            if (!BuildRows) {
                for (int c = 0; c < columns; ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                continue;
            }
            QVariantList row;
            row.reserve(columns);
            row.append(qint64(sqlite3_column_int64(st, 0)));
            for (int c = 1; c < 5; ++c)
                row.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                             sqlite3_column_bytes(st, c)));
            row.append(sqlite3_column_double(st, 5));
            row.append(sqlite3_column_double(st, 6));
            rows.append(std::move(row));
        }
        if (n != PageRows) state.SkipWithError("wrong page");
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(pageStraightThroughSqlite<false, false>)->Name("pageSqliteStepOnly")->Unit(benchmark::kMicrosecond);
BENCHMARK(pageStraightThroughSqlite<true, false>)->Name("pageSqliteWithRows")->Unit(benchmark::kMicrosecond);
BENCHMARK(pageStraightThroughSqlite<true, true>)
    ->Name("pageSqliteWithRowsJetLike")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Without TZ, glibc looks at /etc/localtime again for every local date-time Qt makes, and a
    // page of dates costs ten times more. The server sets it the same way at start.
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
