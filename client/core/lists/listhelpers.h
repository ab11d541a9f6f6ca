// ListHelpers: what the record forms share for their lists: check-all and invert on check-box list
// views (QTreeWidget, the check in column 0), copying string-grid cells (QTableWidget) and a list
// view as an HTML table for the HTML print templates.
#pragma once

#include <QString>

class QTableWidget;
class QTreeWidget;

class ListHelpers {
public:
    // Mode 0 ticks every item / inverts every tick; other modes do nothing.
    static void CheckAllListItems(QTreeWidget& list, int mode);
    static void InvertListItemChecks(QTreeWidget& list, int mode);
    // Mode 0: every cell of the source into the target (which takes the source's row count when
    // that is above 4, and its columns when it has fewer); answers the source's last row index.
    // Mode 1: columns 4 to the last of source row 4 into targetRow of the target, when the source
    // has more than 4 rows; answers the source's last row index, else -1.
    static int CopyGridCells(const QTableWidget& source, QTableWidget& target, int targetRow, int mode);
    // The list as an HTML table (mode 0 width "100%", 1 width "700", others no table tag): a header
    // row of the captions (English ones for the product columns when asked), one row per item with
    // the trimmed sub-items, zero forms ("0", "0.00", ...) left empty. Lines end CR LF; every caption
    // and cell is escaped, so a cell's text never becomes markup.
    static QString ListViewToHtml(const QTreeWidget& list, int widthMode, bool englishCaptions);
    static QString englishCaption(const QString& caption);
};
