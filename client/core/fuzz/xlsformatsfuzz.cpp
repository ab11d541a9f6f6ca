// Fuzz target of the .xls reader of cells, number formats and formula results, our own reading of
// the compound document and its BIFF records that runs in the reader's child process. Replayed here in the
// test's own process, so a sanitizer sees its faults (in the child a crash reads only as a refused file).
// Whatever the bytes, it gives cells or nothing, and only cells within the format's bounds (65536 rows by 256
// columns).
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "sheets/xlsformats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (4 << 20)) return 0;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<sheets::XlsCells> cells = sheets::readXlsCells(bytes);
    if (!cells) return 0;
    const auto check = [](qint64 key) {
        const qint64 row = key / 65536, column = key % 65536;
        if (row < 0 || row >= 65536 || column < 0 || column >= 256) __builtin_trap();
    };
    for (auto it = cells->formats.cbegin(); it != cells->formats.cend(); ++it) {
        check(it.key());
        if (it.value().isEmpty()) __builtin_trap();
    }
    for (auto it = cells->values.cbegin(); it != cells->values.cend(); ++it) check(it.key());
    return 0;
}
