// How much text a view draws in a selected row, as a user sees it: the row is selected (as a click
// does), the view drawn, and the pixels of the cell that stand out from the cell's own background
// (its most common colour) by a clear difference of lightness are counted. A selected row drawn
// blank, or its text in a colour close to its background, counts (nearly) none.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QItemSelectionModel>

namespace testkit {

inline int selectedRowInk(QAbstractItemView& view, const QModelIndex& index) {
    view.setCurrentIndex(index);
    view.selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QApplication::processEvents();
    const QImage image = view.viewport()->grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    const QRect cell = view.visualRect(index);
    const QRect area(QPoint(int(cell.left() * dpr), int(cell.top() * dpr)),
                     QPoint(int(cell.right() * dpr), int(cell.bottom() * dpr)));
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    const int backgroundLightness = QColor(background).lightness();
    int ink = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (qAbs(QColor(it.key()).lightness() - backgroundLightness) > 60) ink += it.value();
    return ink;
}

}  // namespace testkit
