#pragma once
// The finance benchmarks' data: ORDIX_BENCH_BILLS bulk sale bills (the given count when unset) of
// 10,000 customers, one receipt each, and for the receivables windows every fifth bill left open.
#include <sqlite3.h>

#include <QString>
#include <cstdlib>

#include "bulkfiller.h"

namespace financebench {

inline int billCount(int whenUnset) {
    const int n = std::atoi(qgetenv("ORDIX_BENCH_BILLS").constData());
    return n > 0 ? n : whenUnset;
}

// Fills the bills and closes four in five of them; the empty text, else what failed.
inline QString fillOpenBills(sqlite3* db, int bills) {
    const DbResult r = BulkFiller().fill(db, BulkFillSize{10000, 1, 0, bills, 1, bills, 20});
    if (!r) return r.message();
    char* msg = nullptr;
    if (sqlite3_exec(db, "UPDATE tlsalebill SET sHabitus='已完成' WHERE iID % 5 <> 0; ANALYZE;", nullptr,
                     nullptr, &msg) != SQLITE_OK) {
        const QString error = QString::fromUtf8(msg);
        sqlite3_free(msg);
        return error;
    }
    return QString();
}

}  // namespace financebench
