// A load of the paged views (string grid and list view): count the selection, ask for the page and
// work out the labels, on the window's ListQuery.
//
// The count runs count-only: the server counts and no ids travel. The page statement ("SELECT TOP
// PageEnd", newest first) is asked with a skip of the rows before the page, so only the page's P
// rows travel, and with the count, so the server reads a page past the middle (the last page of a
// long list) from the other end instead of stepping over the rows before it. The answer tells how many rows
// the statement produced; when that differs from what the count let us expect (records were added or removed
// in between), the page is asked once more without a skip and cut here. While the heat analysis is on no
// count is taken, so nothing is skipped either.
#pragma once

#include <QString>

#include "datasetcells.h"

class QWidget;
class TClientQuery;

namespace list {

class ListPaging;
class ListStatement;

struct PagedLoadResult {
    enum class Outcome { Loaded, FirstFailed, PageFailed };
    Outcome outcome = Outcome::Loaded;
    bool countTaken = false;
    qint64 counted = 0;   // the selection's rows, when countTaken
    qint64 returned = 0;  // n: the rows of the page statement
    DatasetCells page;    // the page's rows in the statement's order: the first row of the page first
    QString countText;    // status panel 3
    QString rangeText;    // status panel 2
    QString labelText;    // Lbl_PageListCount

    bool ok() const { return outcome == Outcome::Loaded; }
};

// "关联分类查询" ticked without a selected node: says so and answers false; the load must stop.
bool relatedCategoryReady(bool relatedTicked, bool nodeSelected, QWidget* parent = nullptr);

// The first statement's failure shows nothing (it is logged); the page's shows
// "访问数据出现错误-20140303！". ListQuery is closed afterwards in every case.
PagedLoadResult loadPagedList(TClientQuery& ListQuery, const ListStatement& statement, ListPaging& paging,
                              int filterMode, QWidget* parent = nullptr);

// After `removed` rows of the page shown were deleted: counts the selection again and works out the
// labels of the page as it now stands, without asking for its rows (the rows left stay as shown).
// A failed count changes nothing and is said as a load's first statement is.
PagedLoadResult recountPagedList(TClientQuery& ListQuery, const ListStatement& statement, ListPaging& paging,
                                 int filterMode, qint64 removed, QWidget* parent = nullptr);

}  // namespace list
