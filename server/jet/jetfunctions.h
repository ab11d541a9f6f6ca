// The Jet functions the statements use, as SQLite functions, registered from one table.
//
// Sum, Count, Max and Min are SQLite's own (same results, Null over no rows); LIKE is SQLite's own
// matching registered again (see jetfunctions.cpp for why). Dates are day numbers
// (days since 1899-12-30, time as the fraction, see jetdate.h); a text argument in the form of a
// date literal's inside ("2026-12-13", "2026-12-13 08:00:00") is read as that date, as Jet converts
// it. Now() and Date() read the connection's clock, which tests freeze.
#pragma once

#include <QDateTime>
#include <functional>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

using JetClock = std::function<QDateTime()>;

class JetFunctions {
public:
    struct Function {
        const char* name;
        int arity;
        bool readsClock;  // not deterministic: SQLite may not fold it into a constant or an index
        void (*impl)(sqlite3_context*, int, sqlite3_value**);
    };

    static const Function* begin();
    static const Function* end();

    // Registers every function on the connection; the clock must outlive it. SQLite's result code.
    static int registerAll(sqlite3* db, const JetClock* clock);

    // The clock of a connection nobody froze: the local wall-clock time.
    static QDateTime systemNow() { return QDateTime::currentDateTime(); }
};
