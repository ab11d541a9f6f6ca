#include "attachments/filetypepictures.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

#include "attachments/attachmentstore.h"

namespace filetypepictures {

QIcon icon(int index, int size) {
    struct Look {
        const char* mark;
        QColor colour;
    };
    static const Look looks[] = {{"W", QColor(43, 87, 154)},  {"X", QColor(33, 115, 70)},
                                 {"P", QColor(196, 62, 28)},  {"T", QColor(90, 90, 90)},
                                 {"H", QColor(230, 126, 34)}, {"M", QColor(142, 68, 173)},
                                 {"E", QColor(44, 62, 80)},   {"Z", QColor(160, 120, 40)},
                                 {"I", QColor(22, 160, 133)}, {"?", QColor(127, 140, 141)}};
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(size * 9 / 16);
    p.setFont(font);
    if (index >= 13 && index <= 15) {
        static const QColor colours[] = {QColor(120, 120, 120), QColor(52, 120, 220), QColor(20, 70, 170)};
        static const char* marks[] = {"私", "共", "公"};
        p.setBrush(colours[index - 13]);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
        p.setPen(Qt::white);
        p.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromUtf8(marks[index - 13]));
        return QIcon(pixmap);
    }
    const Look& look = looks[qBound(0, index, 9)];
    const QRectF page(size * 0.15, 0.5, size * 0.7, size - 1);
    p.setPen(QColor(150, 150, 150));
    p.setBrush(Qt::white);
    p.drawRect(page);
    p.setPen(Qt::NoPen);
    p.setBrush(look.colour);
    p.drawRect(QRectF(0.5, size * 0.45, size * 0.75, size * 0.45));
    p.setPen(Qt::white);
    p.drawText(QRectF(0.5, size * 0.45, size * 0.75, size * 0.45), Qt::AlignCenter, QLatin1String(look.mark));
    return QIcon(pixmap);
}

QIcon ofFile(const QString& fileName) {
    const int index = AttachmentStore::FileTypeImageIndex(fileName);
    QIcon both = icon(index, 16);
    both.addPixmap(icon(index, 32).pixmap(32, 32));
    return both;
}

}  // namespace filetypepictures
