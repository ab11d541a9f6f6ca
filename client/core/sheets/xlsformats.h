// The first visible worksheet of an older binary workbook (.xls: BIFF8, and the BIFF5 of Excel 5.0
// and 95, whose texts are byte strings in the code page its CODEPAGE record names), read record by
// record: the .xls library sizes a sheet by its DIMENSIONS record, which some writers fill wrong
// (3 rows of 6, 14 columns of 53), reports no number formats and guesses at dates, so the cells are
// read here and the library is left for the workbooks this reader does not read. The workbook
// stream ("Workbook", BIFF5's "Book") is taken out of the file's compound-document container, the
// sheets, formats, cell styles, shared strings, code page and date system are read from its global
// part, and every cell record of the worksheet names its row, column and style. The sheet read is
// the first visible worksheet (sheets::shownSheet).
//
// A number is a date only where its cell's own format makes one (sheetcells.h); a text shows
// through its format's section for text.
//
// A formula cell keeps the result of its last calculation in its record (a number, a boolean, an
// error or an empty text), a text result in the record that follows it. The result reads as the
// spreadsheet program shows it, in the texts of sheetcells.h: a number as a number or, in a date
// format, as a date; a boolean "TRUE" or "FALSE"; an error its code ("#DIV/0!"). A value that is
// not there to read (a text result without its record, a damaged one, a shared string out of
// range) is told as unreadable, so the cell is never taken for an empty one.
//
// The bytes come from outside: every offset, length, sector chain and count is checked against
// the data before it is used, chains are bounded by the file's size, and anything that does not
// add up gives nothing rather than a guess. Workbooks older than BIFF5 give nothing either, and so
// do encrypted ones, except those encrypted with the format's default password (xlsLock), which
// are decrypted and read.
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
    // The text of each cell that holds a value: a number or the date its cell's format makes of it,
    // a text, a boolean's 1 or 0, an error's code, a formula's result; std::nullopt where it
    // cannot be read.
    QHash<qint64, std::optional<QString>> values;
    // What a cell shows where its value's text does not say it: a boolean's "TRUE" or "FALSE", a
    // number or a text in its cell's format.
    QHash<qint64, QString> shown;
    DateSystem system = DateSystem::From1900;
    // The names of the workbook's sheets in their order, and of the one read.
    QStringList sheetNames;
    QString sheetName;
};

// What keeps a compound file's workbook from being read.
enum class XlsLock {
    // Nothing, or the encryption with the format's default password that the spreadsheet program
    // puts on a workbook whose structure is protected; such a workbook opens without a password
    // and is read.
    None,
    // A password is needed to open it.
    Password,
    // An encrypted package of the newer format (.xlsx): not decrypted here.
    EncryptedPackage,
    // The XOR obfuscation of Excel 95, with the default password: not decrypted here.
    Obfuscated,
    // An encryption this reader does not know.
    Unsupported,
};
XlsLock xlsLock(const QByteArray& file);

// Why a compound file that gives no cells is no workbook this reader reads, where that can be told
// (no workbook stream); empty otherwise.
QString xlsUnreadableReason(const QByteArray& file);

// A workbook or worksheet of Excel 4.0 or earlier (BIFF2 to BIFF4): a plain record stream, as
// those versions saved it, or the workbook stream of a compound file.
bool isOldExcelVersion(const QByteArray& file);

// The cells of the worksheet read; std::nullopt when the file's structure does not allow reading
// them.
std::optional<XlsCells> readXlsCells(const QByteArray& file);

}  // namespace sheets
