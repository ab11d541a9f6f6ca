#include "lists/listsorting.h"

#include <QDateTime>
#include <QTableWidget>
#include <QTreeWidget>
#include <exception>
#include <optional>

#include "chineseorder.h"
#include "dialogs.h"
#include "gbk.h"
#include "query/numbers.h"
#include "sheets/sheetcolumns.h"

namespace {

int foldedByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 'a' && b <= 'z' ? b - 0x20 : b;
}

int compare(const QByteArray& a, const QByteArray& b, bool fold) {
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int x = fold ? foldedByte(a[i]) : static_cast<unsigned char>(a[i]);
        const int y = fold ? foldedByte(b[i]) : static_cast<unsigned char>(b[i]);
        if (x != y) return x - y;
    }
    return int(a.size() - b.size());
}

QString sortCellText(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text() : QString();
}

// A cell as the typed compare sees it: a number or date first, else its bytes, or its text in the
// Chinese order for a column the window marked as text.
struct SortKey {
    std::optional<double> value;
    QByteArray bytes;
    QString text;
    bool chinese = false;
};

// How a column sorts: by its kind, and its text in the Chinese order or as bytes.
struct ColumnOrder {
    ListSorting::SortKind kind = ListSorting::SortKind::Text;
    bool chinese = false;
};

// A column the window marked with what it holds sorts by that: figures by value, dates by date
// and text in the Chinese order. An unmarked column compares its texts as before.
std::optional<ColumnOrder> markedOrder(const QAbstractItemModel* model, int column) {
    if (!model || !model->headerData(column, Qt::Horizontal, sheets::ColumnKindRole).isValid())
        return std::nullopt;
    switch (sheets::columnKind(*model, column)) {
        case sheets::ColumnKind::Figure:
            return ColumnOrder{ListSorting::SortKind::Number, true};
        case sheets::ColumnKind::Date:
            return ColumnOrder{ListSorting::SortKind::Date, true};
        case sheets::ColumnKind::Text:
            break;
    }
    return ColumnOrder{ListSorting::SortKind::Text, true};
}

std::optional<double> dateValue(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (const QString& format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy-MM-dd hh:mm:ss"),
                                  QStringLiteral("yyyy-MM-dd hh:mm")}) {
        const QDateTime at = QDateTime::fromString(t, format);
        if (at.isValid()) return double(at.toSecsSinceEpoch());
    }
    return std::nullopt;
}

SortKey sortKey(const QString& text, ColumnOrder order) {
    switch (order.kind) {
        case ListSorting::SortKind::Number:
            if (const auto v = numbers::parse(text)) return {v, {}, {}, false};
            break;
        case ListSorting::SortKind::Date:
            if (const auto v = dateValue(text)) return {v, {}, {}, false};
            break;
        case ListSorting::SortKind::Text:
            break;
    }
    if (order.chinese) return {std::nullopt, {}, text, true};
    return {std::nullopt, gbk::encode(text), {}, false};
}

int compareKeys(const SortKey& a, const SortKey& b) {
    if (a.value && b.value) return *a.value < *b.value ? -1 : *a.value > *b.value ? 1 : 0;
    if (a.value) return 1;
    if (b.value) return -1;
    if (a.chinese && b.chinese) return chineseorder::compare(a.text, b.text);
    return compare(a.bytes, b.bytes, false);
}

class GridSorter {
public:
    GridSorter(QTableWidget& grid, int column, bool ascending, ColumnOrder order)
        : m_grid(grid), m_ascending(ascending) {
        for (int r = 0; r < grid.rowCount(); ++r) m_keys << sortKey(sortCellText(grid, r, column), order);
    }

    void sort(int l, int r) {
        int i = l, j = r;
        const SortKey pivot = m_keys.at((l + r) / 2);
        do {
            if (m_ascending) {
                while (compareKeys(m_keys.at(i), pivot) < 0) ++i;
                while (compareKeys(m_keys.at(j), pivot) > 0) --j;
            } else {
                while (compareKeys(m_keys.at(i), pivot) > 0) ++i;
                while (compareKeys(m_keys.at(j), pivot) < 0) --j;
            }
            if (i <= j) {
                swapRows(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        if (l < j) sort(l, j);
        if (i < r) sort(i, r);
    }

private:
    // Cells and the row's record object (the first cell's data) change places.
    void swapRows(int a, int b) {
        if (a == b) return;
        for (int c = 0; c < m_grid.columnCount(); ++c) {
            QTableWidgetItem* x = m_grid.takeItem(a, c);
            QTableWidgetItem* y = m_grid.takeItem(b, c);
            if (y) m_grid.setItem(a, c, y);
            if (x) m_grid.setItem(b, c, x);
        }
        m_keys.swapItemsAt(a, b);
    }

    QTableWidget& m_grid;
    bool m_ascending;
    QList<SortKey> m_keys;
};

void sortGrid(QTableWidget& grid, int column, bool ascending, ColumnOrder order, int first, int last) {
    if (last <= first) return;
    try {
        GridSorter(grid, column, ascending, order).sort(first, last);
    } catch (const std::exception& e) {
        ui::Dialogs::showText(grid.window(), ui::MessageKind::Error, QStringLiteral("系统错误"),
                              QStringLiteral("系统在排序数据的时候遇到异常:\r") +
                                  QString::fromLocal8Bit(e.what()) +
                                  QStringLiteral("\r请重试，如果该问题依然存在请与程序供应商联系！"),
                              QStringLiteral("lists.sortFailed"));
    }
}

}  // namespace

int ListSorting::compareText(const QString& a, const QString& b) {
    return compare(gbk::encode(a), gbk::encode(b), true);
}

int ListSorting::compareBytes(const QString& a, const QString& b) {
    return compare(gbk::encode(a), gbk::encode(b), false);
}

void ListSorting::ListViewColumnClick(int& sortColumn, bool& ascending, QTreeWidget& list, int column) {
    ascending = !ascending;
    sortColumn = column;
    const std::optional<ColumnOrder> marked = markedOrder(list.model(), column);
    QList<QTreeWidgetItem*> items = list.invisibleRootItem()->takeChildren();
    if (marked) {
        QList<std::pair<SortKey, QTreeWidgetItem*>> keyed;
        for (QTreeWidgetItem* item : items) keyed.append({sortKey(item->text(column), *marked), item});
        std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
            return (ascending ? compareKeys(a.first, b.first) : compareKeys(b.first, a.first)) < 0;
        });
        for (qsizetype i = 0; i < keyed.size(); ++i) items[i] = keyed.at(i).second;
    } else {
        std::stable_sort(items.begin(), items.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
            return ListViewCompare(sortColumn, ascending, *a, *b) < 0;
        });
    }
    list.addTopLevelItems(items);
    if (QTreeWidgetItem* header = list.headerItem())
        for (int c = 0; c < list.columnCount(); ++c) header->setIcon(c, QIcon());
}

int ListSorting::ListViewCompare(int sortColumn, bool ascending, const QTreeWidgetItem& item1,
                                 const QTreeWidgetItem& item2) {
    const QString a = item1.text(sortColumn), b = item2.text(sortColumn);
    return ascending ? compareText(a, b) : compareText(b, a);
}

QString ListSorting::ListViewInfoTip(const QTreeWidgetItem& item) {
    const QTreeWidget* list = item.treeWidget();
    const QTreeWidgetItem* header = list ? list->headerItem() : nullptr;
    QString tip;
    for (int c = 0; c < qMax(item.columnCount(), 1); ++c)
        tip += u"【" + (header ? header->text(c) : QString()) + u"】：" + item.text(c) + u'\r';
    tip.chop(1);
    return tip;
}

void ListSorting::SortStringGrid(QTableWidget& grid, int column, bool ascending, int fixedRows) {
    sortGrid(grid, column, ascending, markedOrder(grid.model(), column).value_or(ColumnOrder{}), fixedRows,
             grid.rowCount() - 1);
}

void ListSorting::SortStringGrid(QTableWidget& grid, int column, bool ascending, SortKind kind, int fixedRows,
                                 int lastRow) {
    const int last = lastRow < 0 ? grid.rowCount() - 1 : qMin(lastRow, grid.rowCount() - 1);
    sortGrid(grid, column, ascending, ColumnOrder{kind, false}, fixedRows, last);
}

sheets::ColumnKind ListSorting::sheetKind(SortKind kind) {
    switch (kind) {
        case SortKind::Number:
            return sheets::ColumnKind::Figure;
        case SortKind::Date:
            return sheets::ColumnKind::Date;
        case SortKind::Text:
            break;
    }
    return sheets::ColumnKind::Text;
}

int ListSorting::compareTyped(const QString& a, const QString& b, SortKind kind) {
    return compareKeys(sortKey(a, ColumnOrder{kind, false}), sortKey(b, ColumnOrder{kind, false}));
}

int ListSorting::ListViewCompare(int sortColumn, bool ascending, SortKind kind, const QTreeWidgetItem& item1,
                                 const QTreeWidgetItem& item2) {
    const int order = compareTyped(item1.text(sortColumn), item2.text(sortColumn), kind);
    return ascending ? order : -order;
}
