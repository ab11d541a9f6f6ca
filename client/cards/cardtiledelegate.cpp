#include "cardtiledelegate.h"

#include <QPainter>

namespace {

const QColor Silver(192, 192, 192), Grey(128, 128, 128), Shadow(238, 238, 238), Blue(46, 91, 133),
    SelectedBody(180, 197, 227);

// A rectangle from (x1, y1) to (x2, y2) as the tiles were measured: x2 and y2 are outside.
QRect span(int x1, int y1, int x2, int y2) {
    return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

}  // namespace

void CardTileDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QRect r = option.rect;
    const int L = r.left(), T = r.top(), R = r.right() + 1, B = r.bottom() + 1;
    p->save();
    p->fillRect(r, Qt::white);
    if (index.column() == 0) {
        p->setPen(Silver);
        p->drawLine(L, B - 3, R - 1, B - 3);
        p->setPen(Grey);
        p->drawLine(L, B - 2, R - 1, B - 2);
        p->setPen(Silver);
        p->drawLine(L, B - 1, R - 1, B - 1);
        p->restore();
        return;
    }
    const QString tile = index.data().toString();
    if (tile.isEmpty()) {
        p->restore();
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    const QStringList lines = tile.split(u'\r');

    p->setBrush(Qt::NoBrush);
    p->setPen(Shadow);
    p->drawRect(span(L + 3, T + 3, R - 1, B - 1).adjusted(0, 0, -1, -1));
    p->setPen(selected ? Blue : Silver);
    p->setBrush(Qt::white);
    p->drawRect(span(L + 2, T + 2, R - 2, B - 2).adjusted(0, 0, -1, -1));
    if (selected) p->fillRect(span(L + 4, T + 4, R - 4, B - 4), SelectedBody);
    if (selected)
        p->fillRect(span(L + 4, T + 3, R - 4, T + 18), Blue);
    else
        p->fillRect(span(L + 5, T + 3, R - 5, T + 18), Silver);

    QFont bold = option.font;
    bold.setBold(true);
    const int lineHeight = 16;
    if (lines.size() > 3) {
        p->setFont(bold);
        p->setPen(selected ? Qt::white : Qt::black);
        p->drawText(span(L + 5, T + 4, R - 5, T + 4 + lineHeight), Qt::AlignLeft | Qt::AlignTop, lines.at(3));
    }
    p->setFont(option.font);
    p->setPen(Qt::black);
    // Line i (from 0) of the tile text, from the company name on.
    for (int i = 4; i < lines.size() && (i - 3) * lineHeight < B - T - 20; ++i) {
        const int y = T + lineHeight * i - 44;
        p->drawText(span(L + 4, y, R - 5, y + lineHeight), Qt::AlignLeft | Qt::AlignTop, lines.at(i));
    }
    p->restore();
}
