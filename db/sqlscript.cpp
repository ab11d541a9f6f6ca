#include "sqlscript.h"

#include <sqlite3.h>

#include <algorithm>

// The first character of the statement itself, past the blanks and "--" comments before it.
static const char* skipBlanksAndComments(const char* p, const char* end) {
    while (p < end) {
        if (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') {
            ++p;
        } else if (*p == '-' && p + 1 < end && p[1] == '-') {
            while (p < end && *p != '\n') ++p;
        } else {
            break;
        }
    }
    return p;
}

DbResult SqlScript::run(sqlite3* db) const {
    const char* const begin = m_text.constData();
    const char* const end = begin + m_text.size();
    const char* next = begin;
    while (next < end) {
        const char* start = next;
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, start, int(end - start), &stmt, &next);
        if (rc == SQLITE_OK && stmt) {
            do {
                rc = sqlite3_step(stmt);
            } while (rc == SQLITE_ROW);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        // The message must be read before finalize, which may reset it.
        const QString error = rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK) {
            start = skipBlanksAndComments(start, end);
            const int line = 1 + int(std::count(begin, start, '\n'));
            return DbResult::failure(m_name % QStringLiteral(" line ") % QString::number(line) %
                                     QStringLiteral(": ") % error);
        }
        if (!stmt && next == start) break;  // only blanks and comments were left
    }
    return DbResult::success();
}

DbResult SqlScript::exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return DbResult::success();
    const QString message = QString::fromUtf8(sql) % QStringLiteral(": ") % QString::fromUtf8(error);
    sqlite3_free(error);
    return DbResult::failure(message);
}
