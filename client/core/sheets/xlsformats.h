// What the .xls library does not report, or reports by guesses of its own, of the worksheet a user
// sees in an older binary workbook (.xls, BIFF8): which sheet that is, the number formats of its
// cells, its numbers as their formats show them and the results of its formulas. The workbook
// stream is taken out of the file's compound-document container, the sheets, formats, cell styles
// and date system are read from its global part, and each cell record of the worksheet names its
// style. The sheet a user sees is the active one where the workbook names a visible worksheet as
// active, else its first visible worksheet (sheets::shownSheet).
//
// A number is a date only where its cell's own format makes one (sheetcells.h): the library takes
// any format with a date letter anywhere for a date, quoted text ("Model-"0) and numeral brackets
// ([DBNum1]) included, so its texts of numbers are not used.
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
#include <QStringList>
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
    // The text of each number cell: the number, or the date its cell's format makes of it.
    QHash<qint64, QString> numbers;
    // What a cell shows where its value's text does not say it: a boolean's "TRUE" or "FALSE"
    // (the library gives 1 or 0), a number in its cell's format.
    QHash<qint64, QString> shown;
    DateSystem system = DateSystem::From1900;
    // The names of the workbook's sheets in their order, and of the one read.
    QStringList sheetNames;
    QString sheetName;
};

// True when the compound file is a workbook with a password: an encrypted package of the newer
// format, or an older workbook whose global part has a FILEPASS record.
bool passwordProtected(const QByteArray& file);

// The cells of the worksheet a user sees; std::nullopt when the file's structure does not allow
// reading them.
std::optional<XlsCells> readXlsCells(const QByteArray& file);

}  // namespace sheets
