#include "jetmemorybudget.h"

#include <sqlite3.h>

#include <cstring>

namespace {

sqlite3_mem_methods sqliteAllocator{};

struct ThreadBudget {
    bool active = false;
    bool exhausted = false;
    qint64 left = 0;
    const JetStopCheck* stop = nullptr;
    int pagesUntilAsk = 0;
    bool stopped = false;
};
thread_local ThreadBudget threadBudget;

// About a millisecond of copying pages between two asks.
constexpr int PagesPerAsk = 256;

// Whether the statement of this thread may take one more page.
bool mayTakePage() {
    ThreadBudget& b = threadBudget;
    if (!b.stop) return true;
    if (b.stopped) return false;
    if (--b.pagesUntilAsk > 0) return true;
    b.pagesUntilAsk = PagesPerAsk;
    b.stopped = *b.stop && (*b.stop)();
    return !b.stopped;
}

sqlite3_pcache_methods2 sqlitePages{};

sqlite3_pcache_page* countedFetch(sqlite3_pcache* cache, unsigned key, int create) {
    // A lookup (create 0) only finds what is cached: a rollback drops its pages that way.
    if (create != 0 && !mayTakePage()) return nullptr;
    return sqlitePages.xFetch(cache, key, create);
}

// The default file system, its files' pages read through the memory map counted: a file of the
// wrapper holds the real one right after itself.
sqlite3_vfs* realFiles = nullptr;
sqlite3_vfs countedFiles{};
sqlite3_io_methods countedMethods{};

struct CountedFile {
    sqlite3_file base;
};
sqlite3_file* realOf(sqlite3_file* f) {
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(CountedFile));
}

int countedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    sqlite3_file* real = realOf(file);
    std::memset(real, 0, size_t(realFiles->szOsFile));
    file->pMethods = nullptr;
    const int rc = realFiles->xOpen(realFiles, name, real, flags, outFlags);
    if (real->pMethods) {
        // Once per process, from the first file's methods (every file of the default system has the same).
        static const bool made = [real] {
            countedMethods = *real->pMethods;
            countedMethods.xClose = [](sqlite3_file* f) { return realOf(f)->pMethods->xClose(realOf(f)); };
            countedMethods.xRead = [](sqlite3_file* f, void* to, int n, sqlite3_int64 at) {
                return realOf(f)->pMethods->xRead(realOf(f), to, n, at);
            };
            countedMethods.xWrite = [](sqlite3_file* f, const void* from, int n, sqlite3_int64 at) {
                return realOf(f)->pMethods->xWrite(realOf(f), from, n, at);
            };
            countedMethods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                return realOf(f)->pMethods->xTruncate(realOf(f), size);
            };
            countedMethods.xSync = [](sqlite3_file* f, int flags) {
                return realOf(f)->pMethods->xSync(realOf(f), flags);
            };
            countedMethods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return realOf(f)->pMethods->xFileSize(realOf(f), size);
            };
            countedMethods.xLock = [](sqlite3_file* f, int lock) {
                return realOf(f)->pMethods->xLock(realOf(f), lock);
            };
            countedMethods.xUnlock = [](sqlite3_file* f, int lock) {
                return realOf(f)->pMethods->xUnlock(realOf(f), lock);
            };
            countedMethods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
            };
            countedMethods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
            };
            countedMethods.xSectorSize = [](sqlite3_file* f) {
                return realOf(f)->pMethods->xSectorSize(realOf(f));
            };
            countedMethods.xDeviceCharacteristics = [](sqlite3_file* f) {
                return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
            };
            if (countedMethods.iVersion >= 2) {
                countedMethods.xShmMap = [](sqlite3_file* f, int region, int size, int extend,
                                            void volatile** at) {
                    return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, at);
                };
                countedMethods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
                };
                countedMethods.xShmBarrier = [](sqlite3_file* f) {
                    realOf(f)->pMethods->xShmBarrier(realOf(f));
                };
                countedMethods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
                    return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
                };
            }
            if (countedMethods.iVersion >= 3) {
                // A page read through the map; declined once the statement is to stop, so SQLite
                // takes it from its cache instead, which refuses it.
                countedMethods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** page) {
                    if (!mayTakePage()) {
                        *page = nullptr;
                        return SQLITE_OK;
                    }
                    return realOf(f)->pMethods->xFetch(realOf(f), at, n, page);
                };
                countedMethods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* page) {
                    return realOf(f)->pMethods->xUnfetch(realOf(f), at, page);
                };
            }
            return true;
        }();
        Q_UNUSED(made);
        file->pMethods = &countedMethods;
    }
    return rc;
}

bool wrapFiles() {
    realFiles = sqlite3_vfs_find(nullptr);
    if (!realFiles) return false;
    countedFiles = *realFiles;
    countedFiles.zName = "ordix-counted";
    countedFiles.pNext = nullptr;
    countedFiles.szOsFile = int(sizeof(CountedFile)) + realFiles->szOsFile;
    countedFiles.xOpen = countedOpen;
    return sqlite3_vfs_register(&countedFiles, 1) == SQLITE_OK;
}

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

bool wrapPages() {
    if (sqlite3_config(SQLITE_CONFIG_GETPCACHE2, &sqlitePages) != SQLITE_OK || !sqlitePages.xFetch)
        return false;
    sqlite3_pcache_methods2 wrapped = sqlitePages;
    wrapped.xFetch = countedFetch;
    return sqlite3_config(SQLITE_CONFIG_PCACHE2, &wrapped) == SQLITE_OK;
}

// Before main(), so before anything of the process has used SQLite; the file system after the
// configuration (finding it initialises SQLite).
const bool allocatorWrapped = wrapAllocator();
const bool pagesCounted = wrapPages() && wrapFiles();

}  // namespace

JetMemoryBudget::JetMemoryBudget(qint64 bytes, const JetStopCheck* stop) {
    threadBudget = {allocatorWrapped, false, bytes, pagesCounted ? stop : nullptr, PagesPerAsk, false};
}

JetMemoryBudget::~JetMemoryBudget() {
    threadBudget = {};
}

bool JetMemoryBudget::exhausted() const {
    return threadBudget.exhausted;
}

bool JetMemoryBudget::stopped() const {
    return threadBudget.stopped;
}

bool JetMemoryBudget::kept() {
    return allocatorWrapped;
}
