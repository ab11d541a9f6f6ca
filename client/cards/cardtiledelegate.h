// CardTileDelegate: paints the tiles of the card book's grid. Column 0 is a 3-pixel gutter with
// three lines along its bottom; a card is a framed white box with a shadow, its name in a title
// band and below it the company name and the entry lines, 16 pixels a line, as many as the row's
// height holds (seven at 145 pixels). A selected tile is drawn blue. Coordinates are pixels of the
// cell rectangle (L, T, R, B), R and B being one past the last pixel.
#pragma once

#include <QStyledItemDelegate>

class CardTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
