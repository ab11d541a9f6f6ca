// What the .xls library does not report of the first worksheet of an older binary workbook (.xls,
// BIFF8): the number formats of its cells and the results of its formulas. The workbook stream is
// taken out of the file's compound-document container, the formats, cell styles and date system
// are read from its global part, and each cell record of the first worksheet names its style.
//
// A formula cell keeps the result of its last calculation in its record (a number, a boolean, an
// error or an empty text), a text result in the record that follows it. The result reads as the
// spreadsheet program shows it, in the texts of sheetcells.h: a number as a number or, in a date
// format, as a date; a boolean "TRUE" or "FALSE"; an error its code ("#DIV/0!"). A result that is
// not there to read (a text result without its record, a damaged one) is told as unreadable, so the
// cell is never taken for an empty one.
//
// The bytes come from outside: every offset, length, sector chain and count is checked against
// the data before it is used, chains are bounded by the file's size, and anything that does not
// add up gives nothing (the cells then read as "General") rather than a guess. Workbooks older
// than BIFF8 give nothing either.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

#include "sheets/sheetcells.h"

namespace sheets {

// Row and column from 0, packed as row * 65536 + column.
using XlsFormatMap = QHash<qint64, QString>;

inline qint64 xlsCellKey(int row, int column) {
    return qint64(row) * 65536 + column;
}

struct XlsCells {
    // The format code of each cell record that has a style with a format other than "General".
    XlsFormatMap formats;
    // The result of each formula cell as its text; std::nullopt where it cannot be read.
    QHash<qint64, std::optional<QString>> formulas;
    // What a cell shows where its value's text does not say it: a boolean's "TRUE" or "FALSE"
    // (the library gives 1 or 0), a formula's number in its cell's format.
    QHash<qint64, QString> shown;
    DateSystem system = DateSystem::From1900;
};

// True when the compound file is a workbook with a password: an encrypted package of the newer
// format, or an older workbook whose global part has a FILEPASS record.
bool passwordProtected(const QByteArray& file);

// The cells of the first worksheet; std::nullopt when the file's structure does not allow reading
// them.
std::optional<XlsCells> readXlsCells(const QByteArray& file);

}  // namespace sheets
