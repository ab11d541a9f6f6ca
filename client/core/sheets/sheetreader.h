// Reads the first visible sheet of a workbook into a table of the texts a user sees (sheetcells.h),
// from either file format: .xlsx (a zip of XML parts) or the older binary .xls. The format is told
// by the file's first bytes, not by its name. The sheet read is the workbook's first visible
// worksheet, whichever sheet was left active: a hidden sheet or a chart sheet is never read in its
// place, and the table names the sheet it was read from.
//
// The zip archive is read with minizip, the library libxlsxwriter links for writing. A second zip
// library in the client would clash with it: the wrapper libraries that bundle their own copy of
// minizip export the same function names, and whichever loads first takes every call. The .xls
// library runs in a child process (see readXls), so a file that upsets it cannot harm the client.
//
// Workbooks come from outside, so every size is bounded before it is spent: the file, the number
// of zip entries, each entry's expanded size (counted while it inflates, whatever its header
// claims) and their sum, the shared strings, the rows, the columns and the cells of the table. A
// file that breaks a bound or does not parse is refused whole with a message; no table is half
// read. The table runs from A1 to the last row and column that hold a text, every row as wide as
// the widest; empty cells are empty texts. Beside each text the table keeps the cell's number
// format as its code ("General", "0.00", "@", "yyyy-mm-dd"): the written form of a workbook's
// figures, which the texts alone do not show. An empty cell inside the table keeps its format too;
// a cell without one reads "General". The text of a number is its value (what a figure column
// stores); what the cell shows in its format (shownText: "001234" for 1234 in 000000, "25%" for
// 0.25, "1,234,567.50"; a text through its format's section for text, "编号：ABC" for ABC in
// "编号："@) is kept beside it where the two differ. A formula cell reads as its last result,
// which the file keeps beside the formula; an .xls cell whose result is not there to read
// (sheets/xlsformats.h) is listed as unreadable, its text empty, so that no one takes it for an empty cell.
// A workbook that opens without a password is read, though encrypted with the format's default one;
// one that needs a password is refused as protected, and one locked in a way this reader does not
// undo (an encrypted .xlsx) as encrypted, with the way named and what to do.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "dialogs.h"

class QWidget;

namespace sheets {

struct SheetLimits {
    qint64 maxFileBytes = 256ll << 20;
    int maxEntries = 10000;
    qint64 maxEntryBytes = 256ll << 20;
    qint64 maxExpandedBytes = 512ll << 20;
    int maxSharedStrings = 2'000'000;
    int maxRows = 1'048'576;
    int maxColumns = 16'384;
    // Rows times columns of the table, empty cells included.
    qint64 maxCells = 20'000'000;
};

struct SheetTable {
    QList<QStringList> rows;
    // The number format codes, in the shape of rows.
    QList<QStringList> formats;
    int columnCount = 0;
    // The names of the workbook's sheets in their order, and of the one read.
    QStringList sheetNames;
    QString sheetName;
    // The cells (row, column) that hold a value the reader could not read; their texts are empty.
    QList<std::pair<int, int>> unreadable;
    // The texts numbers and texts show in their cells' number formats (row, column), where they
    // differ from the cells' texts; a boolean of the older format shows "TRUE" or "FALSE" where its
    // text is 1 or 0.
    QHash<std::pair<int, int>, QString> shownTexts;

    // The cell's value: a number as itself ("1234", "0.25"), a date as "yyyy-MM-dd", a text as it is.
    QString cell(int row, int column) const {
        return row < rows.size() && column < columnCount ? rows.at(row).at(column) : QString();
    }
    // What the cell shows: its number format applied to a number or a text, else the cell's text.
    QString shownText(int row, int column) const {
        const auto it = shownTexts.constFind({row, column});
        return it != shownTexts.cend() ? *it : cell(row, column);
    }
    bool isUnreadable(int row, int column) const { return unreadable.contains({row, column}); }
    // The cell's number format code; empty outside the table.
    QString format(int row, int column) const {
        return row < formats.size() && column < columnCount ? formats.at(row).at(column) : QString();
    }
};

struct SheetReadResult {
    bool ok = false;
    SheetTable table;
    // When not ok: the message and its arguments (the path, the reason).
    const ui::MessageText* error = nullptr;
    QStringList args;

    void showError(QWidget* parent) const;
};

class SheetReader {
public:
    explicit SheetReader(SheetLimits limits = {}) : m_limits(limits) {}

    SheetReadResult read(const QString& path) const;
    // An .xlsx workbook held in memory; name stands for the path in messages.
    SheetReadResult readXlsx(const QByteArray& bytes, const QString& name) const;

    const SheetLimits& limits() const { return m_limits; }
    // The sheet an .xlsx workbook is read from, counted from 0 among all its sheets, hidden ones
    // included, in place of the first visible one; a workbook without it is refused as broken. An
    // .xls file is always read from its first visible worksheet.
    SheetReader& onSheet(int index) {
        m_sheet = index;
        return *this;
    }

private:
    SheetReadResult readXls(const QString& path) const;

    SheetLimits m_limits;
    int m_sheet = -1;  // the first visible worksheet
};

}  // namespace sheets
