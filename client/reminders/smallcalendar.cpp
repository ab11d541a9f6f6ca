#include "smallcalendar.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QTableWidget>
#include <algorithm>

#include "calendargrid.h"

namespace reminders::smallcalendar {

namespace {
constexpr int RowHeight = 22, LeastColumn = 27;
// A day's number is drawn right-aligned 4 pixels from the cell's edge; as much is left on its left.
constexpr int DayMargin = 4;
}  // namespace

void fitGrid(QTableWidget& grid) {
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont bold = grid.font();
    bold.setBold(true);
    const int day = QFontMetrics(bold).horizontalAdvance(QStringLiteral("28"));
    const int letter = grid.fontMetrics().horizontalAdvance(QStringLiteral("日"));
    const int column = std::max({LeastColumn, day + 2 * DayMargin, letter + 2 * DayMargin});
    grid.horizontalHeader()->setMinimumSectionSize(column);
    for (int c = 0; c < MonthGridColumns; ++c) grid.setColumnWidth(c, column);
    for (int r = 0; r < MonthGridRows; ++r) grid.setRowHeight(r, RowHeight);
    const int frame = 2 * grid.frameWidth();
    grid.setFixedSize(MonthGridColumns * column + frame, MonthGridRows * RowHeight + frame);
}

void fitPanel(QWidget& panel, const QTableWidget& grid, int designedWidth) {
    const QMargins m = panel.layout() ? panel.layout()->contentsMargins() : QMargins();
    panel.setFixedWidth(std::max(designedWidth, grid.minimumWidth() + m.left() + m.right()));
}

}  // namespace reminders::smallcalendar
