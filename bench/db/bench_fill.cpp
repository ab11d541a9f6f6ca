// Time to create a database and fill it with bulk customers (each with two contacts and three
// contact records), on a file in a temporary folder with the server's journal settings.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "bulkfiller.h"
#include "databasesetup.h"
#include "stringcodec.h"

namespace {

// Creates the database at path and fills it; an empty message on success.
QString createFilled(const QString& path, int customers) {
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("cannot open ") + path;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    DbResult r = DatabaseSetup().prepare(db, CodecKeys());
    if (r) r = BulkFiller().fill(db, BulkFillSize{customers, 2, 3});
    sqlite3_close(db);
    return r.message();
}

void BM_FillCustomers(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        const QString error = createFilled(dir.filePath(QStringLiteral("bench.db")), int(state.range(0)));
        if (!error.isEmpty()) state.SkipWithError(error.toUtf8().constData());
    }
    state.counters["customers"] = double(state.range(0));
}
BENCHMARK(BM_FillCustomers)->Arg(1000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--write") == 0) {
        const int customers = argc >= 4 ? std::atoi(argv[3]) : 100000;
        QElapsedTimer t;
        t.start();
        const QString error = createFilled(QString::fromLocal8Bit(argv[2]), customers);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
            return 1;
        }
        std::printf("%d customers written in %.1f s\n", customers, double(t.elapsed()) / 1000.0);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
