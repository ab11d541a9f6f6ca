// The Jet functions the statements use, as SQLite functions, registered from one table.
//
// Sum, Count, Max and Min are SQLite's own (same results, Null over no rows); LIKE is SQLite's own
// matching registered again (see jetfunctions.cpp for why). Dates are day numbers
// (days since 1899-12-30, time as the fraction, see jetdate.h); a text argument in the form of a
// date literal's inside ("2026-12-13", "2026-12-13 08:00:00") is read as that date, as Jet converts
// it. Now() and Date() read the connection's clock, which tests freeze.
//
// A function whose work grows faster than its input (like, glob, instr, replace, trim with a set of
// characters) does it in one step of SQLite's machine, where the progress handler never comes: each
// is registered again with SQLite's own results, and asks the connection's stop question as it goes
// (every million or so units of its work), failing the statement as interrupted when it says stop.
//
// A client's statement calls only the functions the client's own statements use (clientMayCall):
// SQLite's own abs, coalesce, count, date, iif, max, min, round, sum and trim, and of this table like,
// trim, Year, Month, Day, DateValue, JetLeft, JetRight, Now, Date and AmountInCapitals.
#pragma once

#include <QDateTime>
#include <functional>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

using JetClock = std::function<QDateTime()>;
// Whether the statement that runs is to stop now (its time limit, its client gone, the server
// stopping). Called on the connection's thread.
using JetStopCheck = std::function<bool()>;

class JetFunctions {
public:
    struct Function {
        const char* name;
        int arity;
        bool readsClock;  // not deterministic: SQLite may not fold it into a constant or an index
        bool asksStop;    // long work: it asks the connection's stop question as it goes
        void (*impl)(sqlite3_context*, int, sqlite3_value**);
    };

    static const Function* begin();
    static const Function* end();

    // Registers every function on the connection; the clock and the stop question (none: never
    // stop) must outlive it. SQLite's result code.
    static int registerAll(sqlite3* db, const JetClock* clock, const JetStopCheck* stop = nullptr);

    // From how much work (a text's bytes times a pattern's) like and glob match with their own,
    // watched loop rather than SQLite's matching (the same answers): tests set 0.
    static void setLongWorkFrom(qint64 units);

    // Whether a client's statement may call the function (the name as SQLite resolved it, any
    // case): only those the client's statements and the translator's forms use, each of which costs
    // at most its input or its output per call or asks the stop question as it goes. Any other is
    // refused when the statement is prepared.
    static bool clientMayCall(const char* name);
    // Their names, as the refusal's message lists them.
    static QString clientFunctionList();

    // The clock of a connection nobody froze: the local wall-clock time.
    static QDateTime systemNow() { return QDateTime::currentDateTime(); }
};
