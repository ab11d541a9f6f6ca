#include "listpaging.h"

namespace list {

int ListPaging::lastPageEnd(qint64 count, int pageSize) {
    if (count == 0) return pageSize;
    if (count % pageSize != 0) return int((count / pageSize + 1) * pageSize);
    return int(count);
}

int ListPaging::rowsOnPage(qint64 returned, int pageSize) {
    if (returned <= 0) return 0;
    const int rest = int(returned % pageSize);
    return rest != 0 ? rest : pageSize;
}

void ListPaging::beforePageLoad(int filterMode, qint64 counted) {
    if (filterMode != 0 || lastRequest >= 0) return;
    lastRequest = 0;
    pageEnd = lastPageEnd(counted, pageSize);
}

qint64 ListPaging::expectedRows(int filterMode, qint64 counted) const {
    if (filterMode == 1) return counted;
    return qMin<qint64>(counted, pageEnd);
}

void ListPaging::setPageSize(int size) {
    if (size <= 0 || size == pageSize) return;
    const int firstShown = qMax(0, pageEnd - pageSize);
    pageSize = size;
    pageEnd = (firstShown / size + 1) * size;
}

void ListPaging::pageFetched(qint64 returned) {
    pageLoaded(returned);
    if (returned < pageEnd) pageEnd = lastPageEnd(returned, pageSize);
}

void ListPaging::pageLoaded(qint64 returned) {
    lastReturned = returned;
    const bool more = returned >= pageEnd;
    nextEnabled = more;
    lastEnabled = more;
}

bool ListPaging::before(PagingButton button) {
    switch (button) {
        case PagingButton::First:
            lastRequest = 0;
            pageEnd = pageSize;
            return true;
        case PagingButton::Previous:
            if (pageSize < pageEnd) {
                pageEnd -= pageSize;
                return true;
            }
            previousEnabled = false;
            nextEnabled = true;
            lastEnabled = true;
            return false;
        case PagingButton::Next:
            pageEnd += pageSize;
            return true;
        case PagingButton::Last:
            if (lastRequest >= 0) pageEnd = lastPageEnd(total, pageSize);
            return true;
    }
    return false;
}

void ListPaging::after(PagingButton button) {
    switch (button) {
        case PagingButton::First:
            previousEnabled = false;
            nextEnabled = true;
            lastEnabled = true;
            break;
        case PagingButton::Previous:
            break;
        case PagingButton::Next:
            previousEnabled = true;
            break;
        case PagingButton::Last:
            previousEnabled = true;
            nextEnabled = false;
            break;
    }
}

QString ListPaging::countText(bool counted, qint64 count) {
    return counted ? QString::number(count) + QStringLiteral("条") : QStringLiteral("条");
}

QString ListPaging::rangeText(qint64 returned) const {
    return QStringLiteral("第") + QString::number(pageEnd - pageSize) + u'-' + QString::number(returned) +
           QStringLiteral("条");
}

QString ListPaging::labelText(qint64 returned, const QString& countText) const {
    return rangeText(returned) + QStringLiteral(" [共") + countText + u']';
}

}  // namespace list
