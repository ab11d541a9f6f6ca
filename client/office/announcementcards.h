// AnnouncementCards: how the board's grid draws its cards, columns 6 (the running number) and 7
// (headline and text); the other columns draw as the view does. A card is two rows: the headline
// row (even index) on light blue, or light orange when column 1 of that row holds "1" (pinned or
// important), inside a silver frame with rounded corners; the text row on white, word-wrapped.
// Sizes are pixels.
#pragma once

#include <QStyledItemDelegate>

class AnnouncementCards : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr QRgb HeadlineBlue = qRgb(187, 221, 255);
    static constexpr QRgb MarkedOrange = qRgb(255, 204, 105);
    static constexpr QRgb FrameSilver = qRgb(0xC0, 0xC0, 0xC0);

    using QStyledItemDelegate::QStyledItemDelegate;

    // The background of a cell of column 6 or 7.
    static QColor background(const QModelIndex& index);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
