// The number formats of the first worksheet of an older binary workbook (.xls, BIFF8), which the
// .xls library does not report: the workbook stream is taken out of the file's compound-document
// container, the formats and cell styles are read from its global part, and each cell record of the
// first worksheet names its style.
//
// The bytes come from outside: every offset, length, sector chain and count is checked against
// the data before it is used, chains are bounded by the file's size, and anything that does not
// add up gives no formats (the cells then read as "General") rather than a guess. Workbooks older
// than BIFF8 give no formats either.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace sheets {

// Row and column from 0, packed as row * 65536 + column.
using XlsFormatMap = QHash<qint64, QString>;

inline qint64 xlsCellKey(int row, int column) {
    return qint64(row) * 65536 + column;
}

// The format code of each cell record of the first worksheet that has a style with a format other
// than "General"; std::nullopt when the file's structure does not allow reading them.
std::optional<XlsFormatMap> readXlsCellFormats(const QByteArray& file);

}  // namespace sheets
