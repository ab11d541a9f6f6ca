#pragma once
// What the benchmarks over a filled test-kit database share: their row count, statements run on the
// raw handle while filling, the plan SQLite picks for a statement, and a server on the filled
// database with one client logged in.
#include <sqlite3.h>

#include <QString>
#include <cstdio>
#include <functional>
#include <memory>

#include "clientfixture.h"
#include "jettranslator.h"
#include "testserver.h"

namespace benchdb {

// Rows of the benchmark's table: ORDIX_BENCH_ROWS (at least 1,000), 100,000 when unset.
inline qint64 rows() {
    static const qint64 n = qEnvironmentVariableIsSet("ORDIX_BENCH_ROWS")
                                ? qMax<qint64>(1000, qEnvironmentVariableIntValue("ORDIX_BENCH_ROWS"))
                                : 100000;
    return n;
}

// Runs statements on the raw handle; SQLite's error text, empty when they ran.
inline QString exec(sqlite3* db, const char* sql) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return QString();
    const QString error = QString::fromUtf8(msg);
    sqlite3_free(msg);
    return error;
}

// Prints the plan SQLite picks for a statement of its own dialect, one indented line a step.
inline void printPlan(sqlite3* db, const QByteArray& sqliteSql) {
    const QByteArray sql = "EXPLAIN QUERY PLAN " + sqliteSql;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::printf("    (no plan: %s)\n", sqlite3_errmsg(db));
        return;
    }
    while (sqlite3_step(st) == SQLITE_ROW)
        std::printf("    %s\n", reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
}

// Prints a statement of ours, the SQLite statement it becomes, and the plan SQLite picks for that.
inline void printTranslatedPlan(sqlite3* db, const QString& jet) {
    const auto tr = JetTranslator().translate(jet);
    std::printf("%s\n  as run: %s\n", qPrintable(jet), qPrintable(tr->sql));
    printPlan(db, tr->sql.toUtf8());
}

// A test-kit server on a database `fill` filled, and a client of it logged in.
struct Served {
    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;

    explicit Served(std::function<QString(sqlite3*)> fill) {
        testkit::TestServer::Options o;
        o.fill = std::move(fill);
        server = std::make_unique<testkit::TestServer>(o);
        if (!server->start()) qFatal("server: %s", qPrintable(server->error()));
        client = std::make_unique<testkit::ClientFixture>(*server);
    }
    TDM& dm() { return client->dm(); }
};

}  // namespace benchdb
