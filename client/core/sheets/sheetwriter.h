// Writes the sheets of an .xlsx workbook, cell by cell, then puts the file in place whole.
//
// The workbook is written to a temporary file beside the target and renamed over it only when it
// is complete, so a failure, a cancel or a crash leaves the target as it was (absent, or the older
// file) and no partial file behind. Rows and columns count from 0.
//
// Texts are string cells, never formulas: "=1+1" stays the text "=1+1". Texts longer than a cell
// holds (32767 characters) are cut there. The format reads "_xHHHH_" in a text as an escaped
// character, so a text holding such a sequence has its underscore escaped ("_x005F_") and reads
// back as typed. Numbers are number cells with a fixed number format of
// the decimals their text has (numbers::plainText: integral values "0", 0.5 "0.0"), so a long
// number shows in full and none in exponent form. Dates are date cells; an invalid
// date and the zero date 1899-12-30 (the database's empty date) leave the cell empty.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

#include "sheets/sheetcolumns.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace sheets {

class SheetWriter {
public:
    explicit SheetWriter(QString target);
    ~SheetWriter();  // abandons an unfinished workbook
    SheetWriter(const SheetWriter&) = delete;
    SheetWriter& operator=(const SheetWriter&) = delete;

    // Creates the temporary file beside the target with its first sheet (named, or "Sheet1");
    // false with error() when the folder is not writable. error() is a sentence for the user, in
    // Chinese, never the system's text.
    bool begin(const QString& firstSheet = QString());
    // Starts another sheet (its name at most 31 characters, unique): the cells and widths that
    // follow go there. False with error() when the workbook refuses it.
    bool addSheet(const QString& name);

    // Width in pixels of the view the column comes from; height in points.
    void setColumnWidth(int column, int pixels);
    void setRowHeight(int row, double points);

    void writeText(int row, int column, const QString& text);
    void writeNumber(int row, int column, double value);
    void writeDate(int row, int column, const QDate& date);
    void writeDateTime(int row, int column, const QDateTime& dateTime);
    // By the value's type: numbers, dates and date-times as such, everything else as its text.
    void writeValue(int row, int column, const QVariant& value);
    // A number shown in the given number format ("0.00", "0.000" ...).
    void writeNumber(int row, int column, double value, const QString& formatCode);
    // A text cell in the text format "@", so the spreadsheet keeps what is typed over it as text
    // too ("00123" stays "00123"); an empty text leaves an empty cell of that format.
    void writeTextCell(int row, int column, const QString& text);
    // The one rule of the exports for a cell as its list shows it, by its column's kind: in a figure
    // column a text the number shows back exactly ("1234.5", "-3", "0.30") is a number cell whose
    // format has the decimals shown, and so is one with its sign or unit, in a format that shows them
    // ("99.7%" the rate 0.997 in "0.0%", "¥1,234.50" in "\"¥\"#,##0.00", "12元" in "0\"元\""), in a
    // date column "yyyy-MM-dd" (with "hh:mm" or "hh:mm:ss") a
    // date cell in that form; in a text column a rate ("90%", a figure and its percent sign alone)
    // a number in a percent format, as in a figure column; anything else, and every other text of a
    // text column, a text cell as writeTextCell writes it. So "0012", a 19-digit account or "1E5"
    // stay texts wherever they stand. An empty text in a figure or date column leaves the cell empty.
    void writeShown(int row, int column, const QString& shown, ColumnKind kind);
    // Width in characters of the default font.
    void setColumnChars(int column, double characters);

    // Completes the workbook and renames it over the target; false with error() otherwise (and no
    // file left). A cell that could not be written fails it too.
    bool commit();
    // Drops the workbook and its temporary file.
    void abandon();

    QString error() const { return m_error; }
    QString target() const { return m_target; }

private:
    lxw_format* format(const char* code);
    void writeString(int row, int column, const QString& text, lxw_format* format);
    void check(int result);

    QString m_target;
    QString m_temp;
    QString m_error;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    QHash<QByteArray, lxw_format*> m_formats;
};

}  // namespace sheets
