#include "announcementcards.h"

#include <QPainter>

namespace {
constexpr int NumberColumn = 6, TextColumn = 7, MarkColumn = 1;
}

QColor AnnouncementCards::background(const QModelIndex& index) {
    if (index.row() % 2 != 0) return Qt::white;
    const bool marked = index.siblingAtColumn(MarkColumn).data().toString() == QLatin1String("1");
    return QColor(marked ? MarkedOrange : HeadlineBlue);
}

void AnnouncementCards::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    if (index.column() != NumberColumn && index.column() != TextColumn) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QString text = index.data().toString();
    painter->save();
    painter->fillRect(option.rect, background(index));
    painter->setPen(Qt::black);
    QFont font = option.font;
    font.setBold(false);
    font.setItalic(false);
    painter->setFont(font);
    if (index.row() % 2 == 0) {
        const QRect card = option.rect.adjusted(2, 2, -2, 0);
        painter->setPen(QColor(FrameSilver));
        painter->setRenderHint(QPainter::Antialiasing);
        painter->drawRoundedRect(QRectF(card.adjusted(0, 0, -1, -2)), 2, 2);
        painter->setPen(Qt::black);
        painter->drawText(card.adjusted(4, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    } else if (index.column() == TextColumn) {
        painter->setPen(Qt::white);
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->setPen(Qt::black);
        painter->drawText(option.rect.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                          text);
    }
    painter->restore();
}
