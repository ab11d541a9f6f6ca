#include "jetmemorybudget.h"

#include <sqlite3.h>

namespace {

sqlite3_mem_methods sqliteAllocator{};

struct ThreadBudget {
    bool active = false;
    bool exhausted = false;
    qint64 left = 0;
};
thread_local ThreadBudget threadBudget;

void* budgetMalloc(int n) {
    ThreadBudget& b = threadBudget;
    if (b.active && n > b.left) {
        b.exhausted = true;
        return nullptr;
    }
    void* p = sqliteAllocator.xMalloc(n);
    if (p && b.active) b.left -= sqliteAllocator.xSize(p);
    return p;
}

void budgetFree(void* p) {
    ThreadBudget& b = threadBudget;
    if (p && b.active) b.left += sqliteAllocator.xSize(p);
    sqliteAllocator.xFree(p);
}

void* budgetRealloc(void* p, int n) {
    ThreadBudget& b = threadBudget;
    if (!b.active || !p) return p ? sqliteAllocator.xRealloc(p, n) : budgetMalloc(n);
    const int was = sqliteAllocator.xSize(p);
    if (n - was > b.left) {
        b.exhausted = true;
        return nullptr;
    }
    void* q = sqliteAllocator.xRealloc(p, n);
    if (q) b.left -= sqliteAllocator.xSize(q) - was;
    return q;
}

bool wrapAllocator() {
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &sqliteAllocator) != SQLITE_OK || !sqliteAllocator.xMalloc)
        return false;
    sqlite3_mem_methods wrapped = sqliteAllocator;
    wrapped.xMalloc = budgetMalloc;
    wrapped.xFree = budgetFree;
    wrapped.xRealloc = budgetRealloc;
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &wrapped) == SQLITE_OK;
}

// Before main(), so before anything of the process has used SQLite.
const bool allocatorWrapped = wrapAllocator();

}  // namespace

JetMemoryBudget::JetMemoryBudget(qint64 bytes) {
    threadBudget = {allocatorWrapped, false, bytes};
}

JetMemoryBudget::~JetMemoryBudget() {
    threadBudget = {};
}

bool JetMemoryBudget::exhausted() const {
    return threadBudget.exhausted;
}

bool JetMemoryBudget::kept() {
    return allocatorWrapped;
}
