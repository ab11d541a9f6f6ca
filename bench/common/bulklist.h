#pragma once
// The customer module's list over bulk customers, shared by the benchmarks of the list and of the
// server: a test-kit server on a database of `rows` bulk customers (every one in category "0001",
// 1% of them moved into its child "00010001"), the client's data modules logged in against it, and
// the list's column set and statement state of module 6061, so every statement is the list's own.
#include <sqlite3.h>

#include <memory>

#include "bulkfiller.h"
#include "clientfixture.h"
#include "columnset.h"
#include "liststatement.h"
#include "query/tclientquery.h"
#include "registry/moduledispatcher.h"
#include "testserver.h"

namespace benchlist {

inline const QString SmallCategory = QStringLiteral("00010001");

inline QString fillCustomers(sqlite3* db, qint64 rows) {
    const DbResult r = BulkFiller().fill(db, BulkFillSize{int(rows), 0, 0});
    if (!r) return r.message();
    const char* const child =
        "UPDATE tlcustomercom SET sSortNo='00010001', sSortName='重点客户' WHERE iID % 100 = 0;"
        "INSERT INTO TllMyBaseInfo (iTypeID, sName, sSortNo, sSortName) VALUES (6511, '重点客户', "
        "'00010001', '重点客户');"
        "ANALYZE;";
    char* msg = nullptr;
    if (sqlite3_exec(db, child, nullptr, nullptr, &msg) != SQLITE_OK) {
        const QString error = QString::fromUtf8(msg);
        sqlite3_free(msg);
        return error;
    }
    return QString();
}

// The server, the client's data modules and the customer module's context and column set.
struct ListBench {
    qint64 rows = 0;
    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
    ModuleContext context;
    QStringList fields, captions;
    QString selectList;

    explicit ListBench(qint64 rowCount, int workers = 4) : rows(rowCount) {
        testkit::TestServer::Options o;
        o.workers = workers;
        // Client statements in worker processes, as the server program runs them (ORDIX_BENCH_IN_PROCESS:
        // in the bench's own process, as before they had processes of their own).
        o.statementWorker = qEnvironmentVariableIsSet("ORDIX_BENCH_IN_PROCESS")
                                ? QString()
                                : testkit::TestServer::serverProgram();
        o.fill = [n = rowCount](sqlite3* db) { return fillCustomers(db, n); };
        server = std::make_unique<testkit::TestServer>(o);
        if (!server->start()) qFatal("server: %s", qPrintable(server->error()));
        client = std::make_unique<testkit::ClientFixture>(*server);
        context.moduleCode = 6061;
        context.baseCode = 6061;
        context.name = QStringLiteral("My_Fm6061");
        context.userName = dm().CurrentUserName;
        int mysys = 0, exoFm = 0;
        QString dll, fn;
        if (dm().dispatcher().readContext(context, mysys, exoFm, dll, fn) !=
            ModuleDispatcher::ContextRead::Read)
            qFatal("no context for 6061");
        TClientQuery q(dm().dmNormal().pool());
        list::ColumnSetRequest request;
        request.baseModuleCode = request.calledModuleCode = 6061;
        const auto set = list::loadColumnSet(q, request);
        if (!set) qFatal("no column set for 6061");
        for (const list::ColumnRow& c : *set)
            if (c.shown) {
                fields << c.fieldName;
                captions << c.caption;
            }
        selectList = list::buildSelectList(fields);
    }

    TDM& dm() { return client->dm(); }
    list::ListStatementState state() const {
        list::ListStatementState s;
        s.selectList = selectList;
        s.tableName = context.tableName;
        s.orderColumn = context.keyColumn;
        s.baseModuleCode = context.baseCode;
        s.filterMode = context.filterOrSqlTxt;
        s.filterText = context.filterOrSql;
        return s;
    }
    // The root node of the category tree: every customer.
    list::ListStatement root() const {
        return list::ListStatement(
            state(), list::ListSelection::category(context.categoryColumn, QStringLiteral("0001")));
    }
    // A word anywhere in the customer's name, as the search box asks for it.
    list::ListStatement word(const QString& text) const {
        return list::ListStatement(state(), list::ListSelection::search(QStringLiteral("sName"), text, true));
    }
};

}  // namespace benchlist
