#include "lists/listhelpers.h"

#include <QApplication>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

struct Caption {
    const char* chinese;
    const char* english;
};

const Caption englishCaptions[] = {
    {"编号", "Item No"},
    {"名称", "Product Name"},
    {"规格", "Specification"},
    {"型号", "Type"},
    {"单价", "Unit price"},
    {"采购单价", "Unit price"},
    {"折扣单价", "Discount price"},
    {"采购折扣价", "Discount price"},
    {"单位", "Units"},
    {"数量", "Quantity"},
    {"总数", "Total Quantity"},
    {"总额", "Total amount"},
    {"折后总额", "Discount total after"},
    {"颜色", "Colors"},
    {"尺码", "Size"},
    {"批号", "Batch number"},
    {"有效期", "Valid date"},
    {"产地", "Country of origin"},
    {"厂商品牌", "Factory Logo"},
    {"条码", "Bar code"},
    {"所属仓库", "Warehouse"},
    {"产品分类", "Product category"},
    {"备注", "Remarks"},
};

bool isZeroForm(const QString& text) {
    static const QStringList zeros{QStringLiteral("0"),       QStringLiteral("0.0"),
                                   QStringLiteral("0.00"),    QStringLiteral("0.000"),
                                   QStringLiteral("0.0000"),  QStringLiteral("0.00000"),
                                   QStringLiteral("0.000000")};
    return zeros.contains(text);
}

QString cellText(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text() : QString();
}

void setCell(QTableWidget& grid, int row, int column, const QString& text) {
    if (QTableWidgetItem* item = grid.item(row, column))
        item->setText(text);
    else
        grid.setItem(row, column, new QTableWidgetItem(text));
}

}  // namespace

void ListHelpers::CheckAllListItems(QTreeWidget& list, int mode) {
    if (mode != 0) return;
    for (int i = 0; i < list.topLevelItemCount(); ++i) list.topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void ListHelpers::InvertListItemChecks(QTreeWidget& list, int mode) {
    if (mode != 0) return;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list.topLevelItem(i);
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

int ListHelpers::CopyGridCells(const QTableWidget& source, QTableWidget& target, int targetRow, int mode) {
    const int rows = source.rowCount();
    if (mode == 0) {
        if (rows > 4) target.setRowCount(rows);
        if (target.columnCount() < source.columnCount()) target.setColumnCount(source.columnCount());
        for (int r = 0; r < qMin(rows, target.rowCount()); ++r)
            for (int c = 0; c < source.columnCount(); ++c) setCell(target, r, c, cellText(source, r, c));
        return rows - 1;
    }
    if (mode == 1) {
        if (rows <= 4) return -1;
        if (targetRow >= 0 && targetRow < target.rowCount()) {
            if (target.columnCount() < source.columnCount()) target.setColumnCount(source.columnCount());
            for (int c = 4; c < source.columnCount(); ++c)
                setCell(target, targetRow, c, cellText(source, 4, c));
        }
        return rows - 1;
    }
    return -1;
}

QString ListHelpers::englishCaption(const QString& caption) {
    for (const Caption& c : englishCaptions)
        if (caption == QString::fromUtf8(c.chinese)) return QString::fromUtf8(c.english);
    return caption;
}

QString ListHelpers::ListViewToHtml(const QTreeWidget& list, int widthMode, bool englishCaptions) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString crlf = QStringLiteral("\r\n");
    QString html;
    if (widthMode == 0 || widthMode == 1)
        html += QStringLiteral(
                    "<table width=\"%1\"  border=\"1\" cellspacing=\"0\" cellpadding=\"0\"  "
                    "style=\"border-collapse:collapse;\">")
                    .arg(widthMode == 0 ? QStringLiteral("100%") : QStringLiteral("700")) +
                crlf;
    const QTreeWidgetItem* header = list.headerItem();
    html += QStringLiteral("<tr>") + crlf;
    for (int c = 0; c < list.columnCount(); ++c) {
        const QString caption = header ? header->text(c) : QString();
        html += QStringLiteral("<td height=\"21\" bgcolor=\"#D9F5FF\">") +
                (englishCaptions ? englishCaption(caption) : caption).toHtmlEscaped() +
                QStringLiteral("</td>") + crlf;
    }
    html += QStringLiteral("</tr>") + crlf;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list.topLevelItem(i);
        html += QStringLiteral("<tr>") + crlf;
        html += QStringLiteral("<td height=\"21\">") + item->text(0).toHtmlEscaped() +
                QStringLiteral("</td>") + crlf;
        for (int c = 1; c < list.columnCount(); ++c) {
            QString cell = item->text(c).trimmed();
            if (isZeroForm(cell)) cell.clear();
            html +=
                QStringLiteral("<td height=\"21\">") + cell.toHtmlEscaped() + QStringLiteral(" </td>") + crlf;
        }
        html += QStringLiteral("</tr>") + crlf;
    }
    html += QStringLiteral("</table>");
    QApplication::restoreOverrideCursor();
    return html;
}
