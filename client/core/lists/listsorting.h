// ListSorting: how the client's list views and string grids sort by a clicked column and show a
// row as a tip. Each window keeps its own sort state (the column, 0 the item's caption and k the
// k-th sub-item, and the direction) and hands it in.
//
// Texts compare as the bytes the users' lists always compared: their GBK encoding, so Chinese
// names of the common characters come out in pinyin order. List views fold the letters A to Z and
// compare every other byte by value; grids compare the bytes as they are, so upper case comes
// before lower case and "10" before "9". A list view is a QTreeWidget, a grid a QTableWidget whose
// first fixedRows rows (captions) stay in place; the record object of a grid row is the data of
// its first cell and moves with the row.
//
// Columns of figures and dates sort by what they show, not by their bytes: a typed compare takes
// the column's kind. Money and quantities compare as numbers (the client's one number parser;
// an empty cell reads 0), dates and date-times as dates ("yyyy-MM-dd", with an optional time).
// A cell that is no number or date sorts before every one that is, and such cells compare among
// themselves as the grid's bytes.
//
// A view whose window marked its columns with what they hold (sheets::setColumnKinds) sorts a
// title click by that mark, whichever of the two title sorts runs: figures by value, dates by date,
// and text (and the odd cell of a figure or date column that is neither) in the order a Chinese
// desktop sorts text (chineseorder). Only unmarked columns compare as the bytes above.
#pragma once

#include <QString>

#include "sheets/sheetcolumns.h"

class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

class ListSorting {
public:
    enum class SortKind { Text, Number, Date };

    // What an export writes a column of the kind as: numbers as figures, dates as dates.
    static sheets::ColumnKind sheetKind(SortKind kind);

    // Negative, zero or positive by the column's kind; text compares as the grid's bytes.
    static int compareTyped(const QString& a, const QString& b, SortKind kind);

    // CompareText of GBK bytes: negative, zero or positive.
    static int compareText(const QString& a, const QString& b);
    // Plain byte order of GBK bytes.
    static int compareBytes(const QString& a, const QString& b);

    // Flips the direction (every click, whichever column), takes the column, sorts the list (by
    // the column's mark when it has one) and clears the pictures of the column headers.
    static void ListViewColumnClick(int& sortColumn, bool& ascending, QTreeWidget& list, int column);
    // The order of two items by the sort state; a missing sub-item reads as empty.
    static int ListViewCompare(int sortColumn, bool ascending, const QTreeWidgetItem& item1,
                               const QTreeWidgetItem& item2);
    // "【caption】：text" per column, one per line (CR), without a line break at the end.
    static QString ListViewInfoTip(const QTreeWidgetItem& item);
    // Sorts the grid's rows below the fixed rows by one column (by its mark when it has one). An
    // error while sorting is shown ("系统错误") and the rows stay as far as they were moved.
    static void SortStringGrid(QTableWidget& grid, int column, bool ascending, int fixedRows = 1);
    // The same by the column's kind, over the rows from fixedRows to lastRow (-1: the last row), so
    // a total row below them stays where it is.
    static void SortStringGrid(QTableWidget& grid, int column, bool ascending, SortKind kind, int fixedRows,
                               int lastRow = -1);
    // The order of two list items by the column's kind.
    static int ListViewCompare(int sortColumn, bool ascending, SortKind kind, const QTreeWidgetItem& item1,
                               const QTreeWidgetItem& item2);
};
