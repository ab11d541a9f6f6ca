#include "pagedload.h"

#include "dialogs.h"
#include "listlog.h"
#include "listmessages.h"
#include "listpaging.h"
#include "liststatement.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "wireerror.h"

namespace list {

bool relatedCategoryReady(bool relatedTicked, bool nodeSelected, QWidget* parent) {
    if (!relatedTicked || nodeSelected) return true;
    ui::Dialogs::show(parent, list::msg::ListPickCategoryFirst);
    return false;
}

namespace {

// The count of the selection into r (none while the heat analysis is on); false when it failed.
bool countSelection(PagedLoadResult& r, TClientQuery& ListQuery, const ListStatement& statement,
                    ListPaging& paging, int filterMode, QWidget* parent) {
    ListQuery.Close();
    const bool stored = filterMode == 1;
    if (stored || !statement.heat()) {
        ListQuery.SQL = stored ? statement.storedStatement() : statement.countStatement();
        try {
            r.counted = ListQuery.CountRows();
            r.countTaken = true;
        } catch (const WireError& e) {
            // Closed without a box, as the DB grid does: the server's text is for the log.
            qCWarning(lcList).noquote()
                << "the list's first statement failed:" << ListQuery.SQL.Text() << "--" << e.message();
            ListQuery.Close();
            // A server gone, an ended session, a damaged or full disk or a backup under way is said,
            // though: the rows still shown are not current, and the user has to act.
            QueryFailure::showCause(e, parent);
            r.outcome = PagedLoadResult::Outcome::FirstFailed;
            return false;
        }
    }
    r.countText = ListPaging::countText(r.countTaken, r.counted);
    paging.total = r.countTaken ? int(r.counted) : 0;
    return true;
}

// fetched: the page's rows were just read (not only counted again).
void pageShown(PagedLoadResult& r, ListPaging& paging, bool fetched) {
    if (fetched)
        paging.pageFetched(r.returned);
    else
        paging.pageLoaded(r.returned);
    r.rangeText = paging.rangeText(r.returned);
    r.labelText = paging.labelText(r.returned, r.countText);
}

}  // namespace

PagedLoadResult loadPagedList(TClientQuery& ListQuery, const ListStatement& statement, ListPaging& paging,
                              int filterMode, QWidget* parent) {
    PagedLoadResult r;
    if (!countSelection(r, ListQuery, statement, paging, filterMode, parent)) return r;
    const bool stored = filterMode == 1;

    paging.beforePageLoad(filterMode, r.counted);
    ListQuery.SQL = stored ? statement.storedStatement() : statement.pageStatement(paging.pageEnd);
    const qint64 expected = r.countTaken ? paging.expectedRows(filterMode, r.counted) : -1;
    const qint64 skip = expected > 0 ? paging.skipFor(expected) : 0;
    try {
        // The count just taken lets the server read a page past the middle from the far end.
        ListQuery.Open(skip, r.countTaken && !stored ? r.counted : -1);
        qint64 returned = skip > 0 ? ListQuery.StatementRows() : ListQuery.RecordCount();
        if (skip > 0 && returned != expected) {
            // The selection changed since it was counted: the page is taken from the whole answer.
            ListQuery.Close();
            ListQuery.Open(0);
            returned = ListQuery.RecordCount();
        }
        r.returned = returned;
        r.page = ListQuery.cells().lastRows(ListPaging::rowsOnPage(returned, paging.pageSize));
    } catch (const WireError& e) {
        qCWarning(lcList).noquote() << "the list's page statement failed:" << ListQuery.SQL.Text() << "--"
                                    << e.message();
        ListQuery.Close();
        QueryFailure::show(e, &list::msg::ListPageFailed, parent);
        r.outcome = PagedLoadResult::Outcome::PageFailed;
        return r;
    }
    ListQuery.Close();
    pageShown(r, paging, true);
    return r;
}

PagedLoadResult recountPagedList(TClientQuery& ListQuery, const ListStatement& statement, ListPaging& paging,
                                 int filterMode, qint64 removed, QWidget* parent) {
    PagedLoadResult r;
    if (!countSelection(r, ListQuery, statement, paging, filterMode, parent)) return r;
    ListQuery.Close();
    r.returned = r.countTaken ? paging.expectedRows(filterMode, r.counted)
                              : qMax<qint64>(0, paging.lastReturned - removed);
    pageShown(r, paging, false);
    return r;
}

}  // namespace list
