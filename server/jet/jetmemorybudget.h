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
//
// The pages a statement reads are counted the same way: SQLite asks its progress handler only
// between some steps, and a row may read a column of tens of MB thousands of times without one
// (straight-line code of thousands of result columns). Every page SQLite takes while a budget with
// a stop question lives on the thread (from its page cache, or from the file's memory map through
// the default file system, wrapped as well) counts, and every 256 pages (1 MiB) the question is
// asked; once it says stop, SQLite gets no further page there, so the statement fails out of
// memory at once, rolled back. Looking a page up without taking it (as a rollback does) is never
// refused.
#pragma once

#include <QtGlobal>

#include "jetfunctions.h"

class JetMemoryBudget {
public:
    // stop: asked as the statement reads pages (none when null); it must outlive the budget.
    explicit JetMemoryBudget(qint64 bytes, const JetStopCheck* stop = nullptr);
    ~JetMemoryBudget();
    JetMemoryBudget(const JetMemoryBudget&) = delete;
    JetMemoryBudget& operator=(const JetMemoryBudget&) = delete;

    // Whether an allocation was refused as past the budget.
    bool exhausted() const;
    // Whether the stop question said stop while the statement read its pages.
    bool stopped() const;

    // Whether budgets are kept: false when SQLite was in use before the allocator could be wrapped.
    static bool kept();
};
