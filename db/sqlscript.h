// Runs a text of SQL statements, as the migration, seed and demo files hold them, one statement
// after another on a raw sqlite3 connection. It opens no transaction: the caller decides the unit.
// A failure names the script and the line where the failing statement starts.
#pragma once

#include "dbresult.h"

struct sqlite3;

class SqlScript {
public:
    SqlScript(QString name, QByteArray text) : m_name(std::move(name)), m_text(std::move(text)) {}

    DbResult run(sqlite3* db) const;

    // Runs one statement that returns no rows (BEGIN, COMMIT, PRAGMA with a value, ...).
    static DbResult exec(sqlite3* db, const char* sql);

private:
    QString m_name;
    QByteArray m_text;  // UTF-8
};
