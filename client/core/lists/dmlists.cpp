// The shared data module's list members, defined beside the list helpers they forward to.
#include "dm/tdm.h"
#include "lists/listhelpers.h"
#include "lists/listsorting.h"

void TDM::ListViewColumnClick(int& sortColumn, bool& ascending, QTreeWidget& list, int column) {
    ListSorting::ListViewColumnClick(sortColumn, ascending, list, column);
}

int TDM::ListViewCompare(int sortColumn, bool ascending, const QTreeWidgetItem& item1,
                         const QTreeWidgetItem& item2) {
    return ListSorting::ListViewCompare(sortColumn, ascending, item1, item2);
}

QString TDM::ListViewInfoTip(const QTreeWidgetItem& item) {
    return ListSorting::ListViewInfoTip(item);
}

void TDM::SortStringGrid(QTableWidget& grid, int column, bool ascending, int fixedRows) {
    ListSorting::SortStringGrid(grid, column, ascending, fixedRows);
}

void TDM::CheckAllListItems(QTreeWidget& list, int mode) {
    ListHelpers::CheckAllListItems(list, mode);
}

void TDM::InvertListItemChecks(QTreeWidget& list, int mode) {
    ListHelpers::InvertListItemChecks(list, mode);
}

int TDM::CopyGridCells(const QTableWidget& source, QTableWidget& target, int targetRow, int mode) {
    return ListHelpers::CopyGridCells(source, target, targetRow, mode);
}

QString TDM::ListViewToHtml(const QTreeWidget& list, int widthMode, bool englishCaptions) {
    return ListHelpers::ListViewToHtml(list, widthMode, englishCaptions);
}
