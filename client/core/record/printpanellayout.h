// The print panel of a record form rearranged for paper and put back after: what does nothing on
// paper is hidden, the grid's lines print as a list grown to show every row whole, and the panel returns
// to its place on screen. Kept in the header: the few forms that print their panel this way include it.
#pragma once

#include <QHeaderView>
#include <QLayout>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QTextLayout>
#include <QTreeWidget>
#include <QWidget>
#include <QtMath>
#include <initializer_list>

namespace printpanel {

// Hides the visible ones of offPaper (null entries skipped), adding them to hidden.
inline void hide(const QList<QWidget*>& offPaper, QList<QWidget*>& hidden) {
    for (QWidget* w : offPaper)
        if (w && !w->isHidden()) {
            w->hide();
            hidden << w;
        }
}

// The height of a cell's text wrapped into width, as a list's delegate wraps it.
inline int wrappedTextHeight(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qMax(1, width));
        height += line.height();
    }
    layout.endLayout();
    return qCeil(height);
}

// The text as the lines it wraps into at width in font, paragraph by paragraph (an empty paragraph
// an empty line): rows of their own, so a page breaks between lines of a long text.
inline QStringList wrappedLines(const QString& text, const QFont& font, int width) {
    QStringList out;
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& paragraph : plain.split(u'\n')) {
        if (paragraph.isEmpty()) {
            out << QString();
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(qMax(1, width));
            out << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return out;
}

// The width a cell's text has in a list's column: the column less the item's margins.
inline int cellTextWidth(const QTreeWidget& list, int column) {
    const int margin = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    return list.columnWidth(column) - margin;
}

// The text in the list's one column, a row for each line it wraps into in font at the column's
// width (the list's): a list standing in for a text box on paper, which a page breaks between two
// lines of, where one row of the whole text would be cut at the foot of the page.
inline void fillWithLines(QTreeWidget& list, const QString& text, const QFont& font) {
    list.clear();
    list.setColumnWidth(0, list.viewport()->width());
    for (const QString& line : wrappedLines(text, font, cellTextWidth(list, 0)))
        list.addTopLevelItem(new QTreeWidgetItem(QStringList{line}));
}

// Each row of a word-wrapping list as tall as its most wrapped cell at its column's width: a tree
// view measures its rows unwrapped, and paints the lines beyond them cut off.
inline void wrapRows(QTreeWidget& list) {
    constexpr int Unwrapped = 1 << 20;
    for (int r = 0; r < list.topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = list.topLevelItem(r);
        int extra = 0;
        for (int c = 0; c < list.columnCount(); ++c)
            if (!list.isColumnHidden(c) && !item->text(c).isEmpty())
                extra = qMax(extra, wrappedTextHeight(item->text(c), list.font(), cellTextWidth(list, c)) -
                                        wrappedTextHeight(item->text(c), list.font(), Unwrapped));
        // A width of -1 would make the hint invalid, which the item drops.
        if (extra > 0) item->setSizeHint(0, QSize(0, list.sizeHintForRow(r) + extra));
    }
}

// The list as tall as its rows (each as tall as its tallest cell), so it never scrolls on paper; the
// panel as large as its layout and at least minWidth wide.
inline void fitToList(QTreeWidget& list, QWidget& panel, int minWidth) {
    int rowsHeight = 0;
    for (int r = 0, rows = list.topLevelItemCount(); r < rows; ++r)
        rowsHeight += list.uniformRowHeights() ? list.sizeHintForRow(0) : list.sizeHintForRow(r);
    list.setFixedHeight(list.header()->sizeHint().height() + rowsHeight + 2 * list.frameWidth() + 2);
    QLayout* layout = panel.layout();
    layout->invalidate();
    layout->activate();
    const int width = qMax(panel.width(), minWidth);
    const int height =
        layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
    panel.resize(width, qMax(height, layout->totalMinimumSize().height()));
}

// Hides the print-only widgets, shows what hide() hid and puts the panel back where it was.
inline void restore(QWidget& panel, const QRect& geometry, QList<QWidget*>& hidden,
                    std::initializer_list<QWidget*> printOnly) {
    for (QWidget* w : printOnly) w->hide();
    for (QWidget* w : std::as_const(hidden)) w->show();
    hidden.clear();
    panel.setGeometry(geometry);
}

}  // namespace printpanel
