// The paged views' arithmetic: which rows a page asks for, which of them it shows, the labels
// beside the paging buttons and which buttons are enabled.
//
// Page k (from 1) ends at PageEnd = k × PageSize; the page statement asks for "SELECT TOP PageEnd"
// newest first, and the page is the last part of what comes back: P rows, P = n mod PageSize, or
// PageSize when that is 0 (n the rows returned). Only those P rows travel: the server is asked to
// skip the n − P before them.
#pragma once

#include <QString>

namespace list {

enum class PagingButton { First, Previous, Next, Last };

class ListPaging {
public:
    int pageSize = 50;        // SEdt_PageListCount, 1 to 1000
    int pageEnd = 50;         // PageEnd
    int lastRequest = -1;     // SBtn_PageListNext.Tag: negative asks the next load for the last page
    int total = 0;            // SBtn_PageListEnd.Tag: the last count
    qint64 lastReturned = 0;  // n of the page shown

    bool previousEnabled = false;
    bool nextEnabled = false;
    bool lastEnabled = false;

    // The end of the last page of `count` rows.
    static int lastPageEnd(qint64 count, int pageSize);
    // Rows shown of n returned.
    static int rowsOnPage(qint64 returned, int pageSize);

    // A fresh selection (tree node, search, topic, range) starts on the first page.
    void startSelection() { pageEnd = pageSize; }
    // A new page size (the column settings' "每页显示") keeps the first row shown on the page: the
    // page of the new size that holds it.
    void setPageSize(int size);

    // Before a paged load of filter mode 0 with `counted` rows: a pending last-page request moves
    // PageEnd to the last page and is consumed.
    void beforePageLoad(int filterMode, qint64 counted);

    // The rows the page statement returns, as far as the count tells (mode 0: up to PageEnd; mode 1:
    // the stored statement's every row), and how many to skip of them.
    qint64 expectedRows(int filterMode, qint64 counted) const;
    qint64 skipFor(qint64 returned) const { return returned - rowsOnPage(returned, pageSize); }

    // After the page statement returned n rows: "下页" and "末页" enabled unless the page is short.
    void pageLoaded(qint64 returned);
    // The same for rows just fetched: a short answer shows the last rows, the last page of what came
    // back whichever page was asked for (the selection shrank), so the page moves there and its
    // label names the rows shown.
    void pageFetched(qint64 returned);

    // The four buttons. before() says whether the button loads; after() is run after that load. A
    // load that fails leaves the paging as it was before(): the caller keeps a copy.
    bool before(PagingButton button);
    void after(PagingButton button);

    // Labels: panel 3 ("137条", or "条" without a count), panel 2 ("第100-137条") and the label
    // beside the buttons ("第100-137条 [共137条]").
    static QString countText(bool counted, qint64 count);
    QString rangeText(qint64 returned) const;
    QString labelText(qint64 returned, const QString& countText) const;
};

}  // namespace list
