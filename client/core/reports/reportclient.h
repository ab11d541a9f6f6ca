// The client of the server's report service "REPORTS": sends a report request through the pool and
// takes the prepared pages it answers (preparedreport.h).
//
// A request names the statement whose rows fill the template, the template's file name and the
// heading the template shows in its object "MM_companyName"; the request code and the unused
// arguments travel as the service expects them.
#pragma once

#include <QString>
#include <optional>

#include "preparedreport.h"

class ConnectionPool;

class ReportClient {
public:
    explicit ReportClient(ConnectionPool& pool) : m_pool(pool) {}

    // The pages, or nothing when the server made no report (no such template). Throws WireError for
    // a failed call or an error answer (an SQL error, a damaged template).
    std::optional<PreparedReport> request(const QString& statement, const QString& templateName,
                                          const QString& heading);

private:
    ConnectionPool& m_pool;
};
