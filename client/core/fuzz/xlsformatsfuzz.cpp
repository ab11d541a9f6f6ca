// Fuzz target of the .xls number-format reader, our own reading of the compound document and its
// BIFF records that runs in the reader's child process beside the .xls library. Replayed here in
// the test's own process, so a sanitizer sees its faults (in the child a crash reads only as a
// refused file). Whatever the bytes, it gives formats or nothing, and only for cells within the
// format's bounds (65536 rows by 256 columns).
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "sheets/xlsformats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (4 << 20)) return 0;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<sheets::XlsFormatMap> formats = sheets::readXlsCellFormats(bytes);
    if (!formats) return 0;
    for (auto it = formats->cbegin(); it != formats->cend(); ++it) {
        const qint64 row = it.key() / 65536, column = it.key() % 65536;
        if (row < 0 || row >= 65536 || column < 0 || column >= 256) __builtin_trap();
        if (it.value().isEmpty()) __builtin_trap();
    }
    return 0;
}
