// The record forms' list helpers: check-all and invert, copying grid cells, a list as HTML.
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "lists/listhelpers.h"
#include "testregistry.h"

namespace {

void fill(QTableWidget& grid, int rows, int columns, const QString& tag) {
    grid.setRowCount(rows);
    grid.setColumnCount(columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            grid.setItem(r, c, new QTableWidgetItem(QStringLiteral("%1%2.%3").arg(tag).arg(r).arg(c)));
}

QString text(const QTableWidget& grid, int r, int c) {
    return grid.item(r, c) ? grid.item(r, c)->text() : QString();
}

}  // namespace

class TestListHelpers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checkAllAndInvertInModeZeroOnly() {
        QTreeWidget list;
        for (int i = 0; i < 3; ++i)
            (new QTreeWidgetItem(&list, {QString::number(i)}))->setCheckState(0, Qt::Unchecked);
        list.topLevelItem(1)->setCheckState(0, Qt::Checked);
        ListHelpers::InvertListItemChecks(list, 1);
        QCOMPARE(list.topLevelItem(0)->checkState(0), Qt::Unchecked);
        ListHelpers::InvertListItemChecks(list, 0);
        QCOMPARE(list.topLevelItem(0)->checkState(0), Qt::Checked);
        QCOMPARE(list.topLevelItem(1)->checkState(0), Qt::Unchecked);
        ListHelpers::CheckAllListItems(list, 0);
        for (int i = 0; i < 3; ++i) QCOMPARE(list.topLevelItem(i)->checkState(0), Qt::Checked);
    }

    void copyGridCells() {
        QTableWidget source, target;
        fill(source, 3, 6, QStringLiteral("s"));
        fill(target, 2, 6, QStringLiteral("t"));
        // Three source rows: the target keeps its two.
        QCOMPARE(ListHelpers::CopyGridCells(source, target, 0, 0), 2);
        QCOMPARE(target.rowCount(), 2);
        QCOMPARE(text(target, 1, 5), QStringLiteral("s1.5"));
        QCOMPARE(ListHelpers::CopyGridCells(source, target, 1, 1), -1);

        fill(source, 6, 6, QStringLiteral("s"));
        QCOMPARE(ListHelpers::CopyGridCells(source, target, 0, 0), 5);
        QCOMPARE(target.rowCount(), 6);
        QCOMPARE(text(target, 5, 0), QStringLiteral("s5.0"));

        fill(target, 8, 6, QStringLiteral("t"));
        QCOMPARE(ListHelpers::CopyGridCells(source, target, 7, 1), 5);
        QCOMPARE(text(target, 7, 3), QStringLiteral("t7.3"));
        QCOMPARE(text(target, 7, 4), QStringLiteral("s4.4"));
        QCOMPARE(text(target, 7, 5), QStringLiteral("s4.5"));
    }

    void listViewToHtml() {
        QTreeWidget list;
        list.setHeaderLabels({QStringLiteral("编号"), QStringLiteral("数量"), QStringLiteral("备注")});
        new QTreeWidgetItem(&list, {QStringLiteral("0"), QStringLiteral(" 0.00 "), QStringLiteral("<b>&")});
        const QString crlf = QStringLiteral("\r\n");
        const QString expected =
            QStringLiteral(
                "<table width=\"700\"  border=\"1\" cellspacing=\"0\" cellpadding=\"0\"  "
                "style=\"border-collapse:collapse;\">") +
            crlf + QStringLiteral("<tr>") + crlf +
            QStringLiteral("<td height=\"21\" bgcolor=\"#D9F5FF\">Item No</td>") + crlf +
            QStringLiteral("<td height=\"21\" bgcolor=\"#D9F5FF\">Quantity</td>") + crlf +
            QStringLiteral("<td height=\"21\" bgcolor=\"#D9F5FF\">Remarks</td>") + crlf +
            QStringLiteral("</tr>") + crlf + QStringLiteral("<tr>") + crlf +
            QStringLiteral("<td height=\"21\">0</td>") + crlf + QStringLiteral("<td height=\"21\"> </td>") +
            crlf + QStringLiteral("<td height=\"21\">&lt;b&gt;&amp; </td>") + crlf + QStringLiteral("</tr>") +
            crlf + QStringLiteral("</table>");
        QCOMPARE(ListHelpers::ListViewToHtml(list, 1, true), expected);
        const QString chinese = ListHelpers::ListViewToHtml(list, 2, false);
        QVERIFY(chinese.startsWith(QStringLiteral("<tr>")));
        QVERIFY(chinese.contains(QStringLiteral(">编号</td>")));
    }
};

ORDIX_TEST(TestListHelpers)
#include "test_listhelpers.moc"
