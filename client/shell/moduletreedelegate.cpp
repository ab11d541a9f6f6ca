#include "moduletreedelegate.h"

#include <QPainter>
#include <QPainterPath>

#include "media/sharedimages.h"

namespace {

struct EntryImage {
    int code;
    int image;
};
constexpr EntryImage EntryImages[] = {{-1001, 187}, {-1004, 22}, {-1005, 165}, {-1006, 173}};

// The form's colours ($BBGGRR in the form description).
const QColor SelectedBack(0xE1, 0xF0, 0xFF);  // $FFF0E1
const QColor GroupBack(0xEE, 0xEE, 0xEE);     // $EEEEEE
const QColor ModuleFrame(0x9B, 0xCD, 0xFF);   // $FFCD9B

}  // namespace

int ModuleTreeDelegate::entryImage(int code) {
    for (const EntryImage& e : EntryImages)
        if (e.code == code) return e.image;
    return -1;
}

void ModuleTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const int code = index.data(Qt::UserRole).toInt();
    const bool selected = option.state & QStyle::State_Selected;
    const int entry = entryImage(code);
    const bool group = code < 0 && entry < 0;
    QRect r = option.rect;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(
        r, group ? (selected ? SelectedBack : GroupBack) : (selected ? SelectedBack : QColor(Qt::white)));

    const QIcon icon =
        entry >= 0 ? SharedImages::icon(entry) : qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
    const QRect iconRect(r.left() + 2, r.top() + (r.height() - 16) / 2, 16, 16);
    if (!icon.isNull()) icon.paint(painter, iconRect);

    QFont f = option.font;
    f.setPointSize(9);
    f.setBold(false);
    f.setItalic(false);
    painter->setFont(f);
    const QString text = index.data(Qt::DisplayRole).toString();
    QRect textRect(iconRect.right() + 5, r.top(), painter->fontMetrics().horizontalAdvance(text) + 8,
                   r.height());
    if (group) {
        painter->setPen(QColor(Qt::lightGray));
        painter->drawRoundedRect(QRectF(textRect.adjusted(0, 1, -2, -1)).adjusted(0.5, 0.5, -0.5, -0.5), 2,
                                 2);
    } else if (selected) {
        painter->setPen(ModuleFrame);
        painter->drawRoundedRect(QRectF(textRect.adjusted(0, 1, 0, -1)).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    }
    painter->setPen(Qt::black);
    painter->drawText(textRect.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
    painter->restore();
}

QSize ModuleTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(std::max(s.height(), 22));
    return s;
}
