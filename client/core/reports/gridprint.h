// Grid printing: the rows of a list, a grid or a query laid out as prepared pages (one picture per
// page, preparedreport.h) and shown in the report preview, printed or saved as PDF. Written once for
// the list window's views, its statistics table, the statistics report and later lists.
//
// A page, from the top: the page header (every page), the caption (first page only), the column
// headers (every page, with the row-number column first when it has a caption), the rows, and the
// page footer at the bottom. Header, caption and footer are texts in a left, centre and right part;
// "[_Rm_Page]" in any of them reads as the page's number, counted from 1. A text may hold line
// breaks ("\r", "\r\n" or "\n").
//
// Units: the page size is given in tenths of a millimetre (A4 by default), as the users' print
// settings state it; column widths are screen pixels as the view shows them (96 to the inch).
// Cells wrap at word boundaries and a row is as tall as its tallest cell; a row that a page cannot hold
// whole (taller than a page's room, or the first below the caption) fills what is left of the page and
// goes on, line by line, at the top of the next, under the column headers. No cell is ever cut at its
// column's edge: a column is at least as wide as the widest piece of its texts that a line cannot break (a
// figure, a date, a document number, a Latin word) and its header in two lines. A table wider than the paper
// (without frozen columns, see Table) is fitted to the paper's width: its text shrinks until every cell and
// header stands on one line of its column, down to 7 points; then the headers, and after them the longest
// texts, wrap; and when not even the unbreakable pieces fit at 7 points, the columns go onto pages
// side by side, the row numbers repeated on each.
#pragma once

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

#include "preparedreport.h"

class QAbstractItemModel;
class QAbstractItemView;
class QPageSetupDialog;
class QWidget;

class GridPrint {
public:
    enum class Part { Left, Centre, Right };

    // A text in the three parts of a band.
    struct Band {
        QString left{}, centre{}, right{};
        QString family = QStringLiteral("宋体");
        double pointSize = 9;
        bool isEmpty() const { return left.isEmpty() && centre.isEmpty() && right.isEmpty(); }
        // Clears the three parts and puts the text into one of them.
        void set(Part part, const QString& text);
    };

    // What is printed: the column captions, widths in pixels, alignments and the cells as shown.
    struct Table {
        QStringList headers;
        QList<int> widths;  // pixels; a missing or non-positive width counts as 80
        QList<Qt::Alignment> alignments;
        QList<QStringList> rows;
        // The leading columns that stay in place, as a grid's frozen columns do: when the table is
        // wider than the paper they are printed on every page and the other columns go onto pages
        // side by side (every row of one slice, then the next), instead of all being narrowed.
        int frozenColumns = 0;
        // The rows that are no record (a totals row, an analysis row): the row-number column leaves
        // them blank and counts only the others.
        QList<qsizetype> unnumberedRows;
    };

    struct Options {
        // The preview's window title and the document's name.
        QString title = QStringLiteral("打印");
        QSizeF pageTenthsMm{2100, 2970};
        double marginMm = 10;
        Band caption{.pointSize = 12};
        Band header;
        Band footer;
        // The row-number column's caption ("序号", "No"); empty: no row numbers.
        QString rowNumberCaption;
        bool gridLines = true;
        bool wordWrap = true;
        // The table in the middle of the paper; else from the left margin.
        bool centreHorizontally = true;
        QString family = QStringLiteral("宋体");
        double pointSize = 9;
    };

    // The table of a model's display texts and alignments; widths as given (pixels).
    static Table fromModel(const QAbstractItemModel& model, const QList<int>& widths = {});
    // The table of a view as it shows it: its visible columns in their visual order, their widths,
    // and its rows (top-level rows of a tree).
    static Table fromView(const QAbstractItemView& view);

    // The pages for a paper of that size (millimetres); at least one page, with the bands and the
    // column headers, when there are no rows.
    static PreparedReport layOut(const Table& table, const Options& options, QSizeF pageMm);
    static PreparedReport layOut(const Table& table, const Options& options);

    // The rows that start on each page of layOut, as (first row, count), in page order (a table wider
    // than the paper repeats them for each slice of columns); a page holding only the rest of a row
    // started before counts none.
    static QList<std::pair<qsizetype, qsizetype>> pageRows(const Table& table, const Options& options);

    // The text of a band part on the given page ("[_Rm_Page]" replaced).
    static QString pageText(const QString& text, int pageNumber);

    // Lets the user change the paper (Qt's page-setup dialog) before the preview; the options take
    // the chosen size. False when cancelled (the preview still opens). Tests give a runner instead.
    using PageSetupRunner = std::function<int(QPageSetupDialog&)>;
    static void setPageSetupRunner(PageSetupRunner runner);
    static bool pageSetup(Options& options, QWidget* parent = nullptr);

    // The preview (reportpreview.h): the full button set, or the restricted one without saving,
    // export and printing to a file. A page setup in the preview lays the rows out again for the new
    // paper. exportSheet, when given, is the full set's "导出Excel".
    static void preview(const Table& table, const Options& options, bool restricted,
                        QWidget* parent = nullptr, std::function<void(QWidget*)> exportSheet = {});
    // Writes the pages as a PDF file; false when it cannot be written.
    static bool savePdf(const Table& table, const Options& options, const QString& path);
};
