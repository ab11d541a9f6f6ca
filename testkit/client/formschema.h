// The record forms of a registry against a test server's fresh schema.
#pragma once

#include <QStringList>

#include "registry/formcheck.h"
#include "registry/windowregistry.h"
#include "testserver.h"

class TDM;

namespace testkit {

// What FormCheck::recordForms finds wrong (a column the table lacks, a widget name used twice), one
// line per fault; empty when every form matches the server's schema.
inline QString recordFormFaults(TestServer& server, TDM& dm, const WindowRegistry& registry) {
    auto columnsOf = [&server](const QString& table) {
        QStringList columns;
        const Dataset d = server.sql(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
        for (qsizetype r = 0; r < d.rowCount(); ++r) columns << d.value(r, 0).toString();
        return columns;
    };
    return FormCheck::recordForms(dm, registry, columnsOf).join(u'\n');
}

}  // namespace testkit
