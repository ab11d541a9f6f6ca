// Fuzz target of the workbook reader, the code that reads files users bring from outside.
//
// An input that starts like an .xls file goes through a temporary file (the .xls reader reads
// files only); anything else is read as an .xlsx held in memory. Whatever the input, the reader
// either refuses it with a message or gives a table whose every row is as wide as the table, and
// whose unreadable cells lie inside it, empty.
#include <QByteArray>
#include <QTemporaryFile>
#include <cstddef>
#include <cstdint>

#include "sheets/sheetreader.h"

namespace {

sheets::SheetLimits fuzzLimits() {
    sheets::SheetLimits l;
    l.maxFileBytes = 1 << 20;
    l.maxEntryBytes = 4 << 20;
    l.maxExpandedBytes = 8 << 20;
    l.maxEntries = 200;
    l.maxSharedStrings = 10000;
    l.maxCells = 100000;
    return l;
}

void checkResult(const sheets::SheetReadResult& r) {
    if (!r.ok) {
        if (!r.error) __builtin_trap();
        return;
    }
    for (const QStringList& row : r.table.rows)
        if (row.size() != r.table.columnCount) __builtin_trap();
    for (const auto& [row, column] : r.table.unreadable)
        if (row < 0 || row >= r.table.rows.size() || column < 0 || column >= r.table.columnCount ||
            !r.table.cell(row, column).isEmpty())
            __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 20)) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const sheets::SheetReader reader(fuzzLimits());
    if (bytes.startsWith(QByteArray("\xD0\xCF\x11\xE0", 4))) {
        QTemporaryFile file;
        if (!file.open()) return 0;
        file.write(bytes);
        file.close();
        checkResult(reader.read(file.fileName()));
    } else {
        checkResult(reader.readXlsx(bytes, QStringLiteral("input")));
    }
    return 0;
}
