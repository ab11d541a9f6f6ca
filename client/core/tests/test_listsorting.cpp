// Sorting list views and grids by a clicked column, and the row tip: GBK byte order, letters
// folded in list views only, the record object moving with its grid row; figures and dates by what
// they show.
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "dialogs.h"
#include "lists/listsorting.h"
#include "sheets/sheetcolumns.h"
#include "testregistry.h"

namespace {

QStringList column(const QTreeWidget& list, int c) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) out << list.topLevelItem(i)->text(c);
    return out;
}

QStringList gridColumn(const QTableWidget& grid, int c) {
    QStringList out;
    for (int r = 0; r < grid.rowCount(); ++r) out << (grid.item(r, c) ? grid.item(r, c)->text() : QString());
    return out;
}

void fillGrid(QTableWidget& grid, const QStringList& cells) {
    grid.setColumnCount(2);
    grid.setRowCount(int(cells.size()) + 1);
    grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("caption")));
    for (int r = 0; r < cells.size(); ++r) {
        auto* first = new QTableWidgetItem(cells.at(r));
        first->setData(Qt::UserRole, QString(QStringLiteral("record of ") + cells.at(r)));
        grid.setItem(r + 1, 0, first);
        grid.setItem(r + 1, 1, new QTableWidgetItem(QString::number(r)));
    }
}

}  // namespace

class TestListSorting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void compareTextAndBytes_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("listViewSign");
        QTest::addColumn<int>("gridSign");
        QTest::newRow("case differs only") << "abc"
                                           << "ABC" << 0 << 1;
        QTest::newRow("bytes, not numbers") << "10"
                                            << "9" << -1 << -1;
        QTest::newRow("prefix first") << "ab"
                                      << "abc" << -1 << -1;
        // GBK puts the common characters in pinyin order: li before zhang.
        QTest::newRow("pinyin order") << "李"
                                      << "张" << -1 << -1;
        QTest::newRow("underscore after folded letters") << "_"
                                                         << "a" << 1 << -1;
    }
    void compareTextAndBytes() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, listViewSign);
        QFETCH(int, gridSign);
        auto sign = [](int v) { return (v > 0) - (v < 0); };
        QCOMPARE(sign(ListSorting::compareText(a, b)), listViewSign);
        QCOMPARE(sign(ListSorting::compareBytes(a, b)), gridSign);
    }

    void columnClicksFlipTheDirectionAndSortTheColumn() {
        QTreeWidget list;
        list.setHeaderLabels({QStringLiteral("名称"), QStringLiteral("数量"), QStringLiteral("备注")});
        list.headerItem()->setIcon(1, QIcon(QPixmap(8, 8)));
        for (const auto& row :
             {QStringList{"b", "2", "y"}, QStringList{"a", "3", "x"}, QStringList{"c", "1", "z"}})
            new QTreeWidgetItem(&list, row);
        int sortColumn = 0;
        bool ascending = false;
        ListSorting::ListViewColumnClick(sortColumn, ascending, list, 0);
        QCOMPARE(column(list, 0), (QStringList{"a", "b", "c"}));
        ListSorting::ListViewColumnClick(sortColumn, ascending, list, 0);
        QCOMPARE(column(list, 0), (QStringList{"c", "b", "a"}));
        // Another column flips too: descending was in force, so this sorts ascending.
        ListSorting::ListViewColumnClick(sortColumn, ascending, list, 2);
        QCOMPARE(sortColumn, 2);
        QCOMPARE(column(list, 2), (QStringList{"x", "y", "z"}));
        QVERIFY(list.headerItem()->icon(1).isNull());
    }

    // A view whose window marked its columns sorts each by its mark, in both title sorts: figures
    // by value, dates by date, text in the Chinese order (Latin letters, then Chinese by pinyin:
    // 鑫 xin before 张 zhang, which GBK puts the other way round).
    void markedColumnsSortByWhatTheyHold_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("ascending");
        QTest::newRow("figures") << int(sheets::ColumnKind::Figure)
                                 << QStringList{"9733", "929", "-5", "70", "8790.5", "1200"}
                                 << QStringList{"-5", "70", "929", "1200", "8790.5", "9733"};
        QTest::newRow("dates") << int(sheets::ColumnKind::Date)
                               << QStringList{"2025-06-11", "", "1900-01-01", "2024-12-31 08:30"}
                               << QStringList{"", "1900-01-01", "2024-12-31 08:30", "2025-06-11"};
        QTest::newRow("text") << int(sheets::ColumnKind::Text)
                              << QStringList{"张三", "鑫达", "bob", "Alice", "阿里", "10号", "9号"}
                              << QStringList{"10号", "9号", "Alice", "bob", "阿里", "鑫达", "张三"};
    }
    void markedColumnsSortByWhatTheyHold() {
        QFETCH(int, kind);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, ascending);
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());

        QTreeWidget list;
        list.setColumnCount(2);
        for (const QString& c : cells) list.addTopLevelItem(new QTreeWidgetItem({QStringLiteral("x"), c}));
        sheets::setColumnKinds(list, {sheets::ColumnKind::Text, sheets::ColumnKind(kind)});
        int sortColumn = 0;
        bool up = false;
        ListSorting::ListViewColumnClick(sortColumn, up, list, 1);
        QCOMPARE(column(list, 1), ascending);
        ListSorting::ListViewColumnClick(sortColumn, up, list, 1);
        QCOMPARE(column(list, 1), descending);

        QTableWidget grid;
        grid.setColumnCount(2);
        grid.setRowCount(int(cells.size()));
        for (int r = 0; r < cells.size(); ++r) grid.setItem(r, 1, new QTableWidgetItem(cells.at(r)));
        grid.setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("value")});
        sheets::setColumnKinds(grid, {sheets::ColumnKind::Text, sheets::ColumnKind(kind)});
        ListSorting::SortStringGrid(grid, 1, true, 0);
        QCOMPARE(gridColumn(grid, 1), ascending);
        ListSorting::SortStringGrid(grid, 1, false, 0);
        QCOMPARE(gridColumn(grid, 1), descending);
    }

    void infoTipNamesEveryColumn() {
        QTreeWidget list;
        list.setHeaderLabels({QStringLiteral("B"), QStringLiteral("D")});
        auto* item = new QTreeWidgetItem(&list, QStringList{QStringLiteral("A"), QStringLiteral("C")});
        QCOMPARE(ListSorting::ListViewInfoTip(*item), QStringLiteral("【B】：A\r【D】：C"));
    }

    void gridSortsBelowTheFixedRowsWithTheRecordObjects() {
        QTableWidget grid;
        fillGrid(grid,
                 {QStringLiteral("9"), QStringLiteral("abc"), QStringLiteral("10"), QStringLiteral("ABC")});
        ListSorting::SortStringGrid(grid, 0, true);
        QCOMPARE(gridColumn(grid, 0), (QStringList{"caption", "10", "9", "ABC", "abc"}));
        for (int r = 1; r < grid.rowCount(); ++r)
            QCOMPARE(grid.item(r, 0)->data(Qt::UserRole).toString(),
                     QString(QStringLiteral("record of ") + grid.item(r, 0)->text()));
        ListSorting::SortStringGrid(grid, 0, false);
        QCOMPARE(gridColumn(grid, 0), (QStringList{"caption", "abc", "ABC", "9", "10"}));
    }

    // Figures compare as numbers and dates as dates; a cell that is neither comes first.
    void compareTyped_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("order");
        const int number = int(ListSorting::SortKind::Number), date = int(ListSorting::SortKind::Date);
        QTest::newRow("amounts by value") << "20.00"
                                          << "100.00" << number << -1;
        QTest::newRow("negative below zero") << "-5"
                                             << "0" << number << -1;
        QTest::newRow("same value, other text") << "3"
                                                << "3.00" << number << 0;
        QTest::newRow("empty reads 0") << ""
                                       << "0.01" << number << -1;
        QTest::newRow("no number first") << "合计"
                                         << "-1000" << number << -1;
        QTest::newRow("dates by day") << "2026-02-03"
                                      << "2025-12-31" << date << 1;
        QTest::newRow("date and time") << "2026-02-03 08:00"
                                       << "2026-02-03 17:30:00" << date << -1;
        QTest::newRow("no date first") << "0"
                                       << "2026-02-03" << date << -1;
        QTest::newRow("text as grid bytes") << "10"
                                            << "9" << int(ListSorting::SortKind::Text) << -1;
    }
    void compareTyped() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, kind);
        QFETCH(int, order);
        const auto k = ListSorting::SortKind(kind);
        const auto sign = [](int v) { return (v > 0) - (v < 0); };
        QCOMPARE(sign(ListSorting::compareTyped(a, b, k)), order);
        QCOMPARE(sign(ListSorting::compareTyped(b, a, k)), -order);
        const QTreeWidgetItem first({a}), second({b});
        QCOMPARE(sign(ListSorting::ListViewCompare(0, false, k, first, second)), -order);
    }

    // The rows between the fixed rows and a total row sort by value; the total row stays last.
    void typedGridSortKeepsTheRowsAroundIt() {
        QTableWidget grid;
        fillGrid(grid, {QStringLiteral("100.00"), QStringLiteral("20.00"), QStringLiteral("3.50"),
                        QStringLiteral("123.50")});
        ListSorting::SortStringGrid(grid, 0, true, ListSorting::SortKind::Number, 1, grid.rowCount() - 2);
        QCOMPARE(gridColumn(grid, 0), (QStringList{"caption", "3.50", "20.00", "100.00", "123.50"}));
        QCOMPARE(grid.item(2, 0)->data(Qt::UserRole).toString(), QStringLiteral("record of 20.00"));
        ListSorting::SortStringGrid(grid, 0, false, ListSorting::SortKind::Number, 1, grid.rowCount() - 2);
        QCOMPARE(gridColumn(grid, 0), (QStringList{"caption", "100.00", "20.00", "3.50", "123.50"}));
    }

    void gridWithOneDataRowStaysAsItIs() {
        QTableWidget grid;
        fillGrid(grid, {QStringLiteral("z")});
        ListSorting::SortStringGrid(grid, 0, true);
        QCOMPARE(gridColumn(grid, 0), (QStringList{"caption", "z"}));
    }
};

ORDIX_TEST(TestListSorting)
#include "test_listsorting.moc"
