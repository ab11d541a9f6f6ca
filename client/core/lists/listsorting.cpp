#include "lists/listsorting.h"

#include <QTableWidget>
#include <QTreeWidget>
#include <exception>

#include "dialogs.h"
#include "gbk.h"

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

QString cellText(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text() : QString();
}

class GridSorter {
public:
    GridSorter(QTableWidget& grid, int column, bool ascending) : m_grid(grid), m_ascending(ascending) {
        for (int r = 0; r < grid.rowCount(); ++r) m_keys << gbk::encode(cellText(grid, r, column));
    }

    void sort(int l, int r) {
        int i = l, j = r;
        const QByteArray pivot = m_keys.at((l + r) / 2);
        do {
            if (m_ascending) {
                while (compare(m_keys.at(i), pivot, false) < 0) ++i;
                while (compare(m_keys.at(j), pivot, false) > 0) --j;
            } else {
                while (compare(m_keys.at(i), pivot, false) > 0) ++i;
                while (compare(m_keys.at(j), pivot, false) < 0) --j;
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
    QList<QByteArray> m_keys;
};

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
    QList<QTreeWidgetItem*> items = list.invisibleRootItem()->takeChildren();
    std::stable_sort(items.begin(), items.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return ListViewCompare(sortColumn, ascending, *a, *b) < 0;
    });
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
    const int last = grid.rowCount() - 1;
    if (last <= fixedRows) return;
    try {
        GridSorter(grid, column, ascending).sort(fixedRows, last);
    } catch (const std::exception& e) {
        ui::Dialogs::showText(grid.window(), ui::MessageKind::Error, QStringLiteral("系统错误"),
                              QStringLiteral("系统在排序数据的时候遇到异常:\r") +
                                  QString::fromLocal8Bit(e.what()) +
                                  QStringLiteral("\r请重试，如果该问题依然存在请与程序供应商联系！"),
                              QStringLiteral("lists.sortFailed"));
    }
}
