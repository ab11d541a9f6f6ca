// SQLite's heap as one client statement may take it. A statement builds its values inside one step
// of SQLite's machine (a row's every column before the row comes back), so neither the answer's
// limit nor the time limit sees a row of twenty 60 MB texts: the memory is gone before either asks.
//
// The allocator SQLite was given is wrapped once, before SQLite's first use, and counts on each
// thread what a budget there allows: while a Budget lives on a thread (a connection is used by one
// thread at a time), SQLite's allocations there that would take its memory more than `bytes` past
// what it held when the budget began fail, and the statement fails as out of memory, rolled back.
// Memory SQLite frees meanwhile is given back to the budget. Other threads and the server's own
// statements are not counted.
#pragma once

#include <QtGlobal>

class JetMemoryBudget {
public:
    explicit JetMemoryBudget(qint64 bytes);
    ~JetMemoryBudget();
    JetMemoryBudget(const JetMemoryBudget&) = delete;
    JetMemoryBudget& operator=(const JetMemoryBudget&) = delete;

    // Whether an allocation was refused as past the budget.
    bool exhausted() const;

    // Whether budgets are kept: false when SQLite was in use before the allocator could be wrapped.
    static bool kept();
};
