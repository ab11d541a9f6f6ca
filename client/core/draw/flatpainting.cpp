#include "draw/flatpainting.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

#include "media/sharedimages.h"

namespace {

// The active tab's rows, top to bottom: line colour and edge colour, stored $BBGGRR.
constexpr quint32 tabGradient[25][2] = {
    {0xD5CDBE, 0xD7D0C2}, {0xD4CCBD, 0xD8D1C3}, {0xD3CBBD, 0xD9D2C6}, {0xD2CABC, 0xDBD4C9},
    {0xD1C9BB, 0xDCD6CB}, {0xD0C8B9, 0xDED8CE}, {0xCEC7B8, 0xDFDAD1}, {0xCDC5B7, 0xE1DCD4},
    {0xCBC4B6, 0xE2DED7}, {0xCAC2B4, 0xE4E0D9}, {0xC8C1B3, 0xE6E3DC}, {0xC7BFB1, 0xEBE8E3},
    {0xC5BDB0, 0xEAE7E2}, {0xC3BCAE, 0xE9E7E2}, {0xC1BAAD, 0xE7E4DF}, {0xC0B8AB, 0xE5E1DC},
    {0xBEB7AA, 0xE1DED8}, {0xBDB5A8, 0xDEDAD3}, {0xBBB4A7, 0xD9D6CE}, {0xBAB2A6, 0xD6D1CA},
    {0xB8B1A5, 0xD1CCC4}, {0xB7B0A3, 0xCCC7BE}, {0xB6AFA2, 0xC7C2B8}, {0xB5AEA1, 0xC3BEB3},
    {0xB4ADA1, 0xBFB9AE},
};

constexpr quint32 Border = 0x989898, Light = 0xCBCBCB, White = 0xFDFDFD, Grip = 0x969696,
                  CaptionGrey = 0x909090;

void pen(QPainter& p, quint32 colour) {
    p.setPen(QPen(FlatPainting::storedColour(colour), 0));
}

// From a up to, not including, b; a line of one point draws nothing.
void line(QPainter& p, int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2) return;
    const int dx = x2 - x1, dy = y2 - y1;
    const int steps = qMax(qAbs(dx), qAbs(dy));
    // The last point before b on the segment.
    const int ex = x1 + (dx * (steps - 1)) / steps, ey = y1 + (dy * (steps - 1)) / steps;
    p.drawLine(x1, y1, ex, ey);
}

// Covers x1..x2-1, y1..y2-1: outline in the pen, inside in the brush.
void rectangle(QPainter& p, int x1, int y1, int x2, int y2) {
    if (x2 - x1 < 1 || y2 - y1 < 1) return;
    p.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

}  // namespace

const FlatPainting::TabStripLook& FlatPainting::standardTabStrip() {
    static const TabStripLook look{tabGradient, 25, 6};
    return look;
}

QColor FlatPainting::tabLineColour(int y) {
    return storedColour(tabGradient[qBound(0, y, 24)][0]);
}

QColor FlatPainting::tabEdgeColour(int y) {
    return storedColour(tabGradient[qBound(0, y, 24)][1]);
}

void FlatPainting::paintRoundPanel(QPainter& p, int w, int h) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::white);
    pen(p, Border);
    if (w > 2 && h > 2) p.drawRoundedRect(QRect(1, 1, w - 3, h - 3), 5, 5);
    pen(p, Light);
    line(p, 5, 0, w - 5, 0);
    line(p, w - 5, 1, w - 3, 1);
    line(p, 3, 1, 5, 1);
    pen(p, White);
    line(p, w - 2, 3, w - 2, 5);
    line(p, w - 2, h - 5, w - 2, h - 3);
    line(p, 0, 5, 0, h - 5);
    line(p, w - 4, h - 2, w - 6, h - 2);
    line(p, w - 1, 5, w - 1, h - 5);
    line(p, w - 6, h - 1, 5, h - 1);
    p.restore();
}

void FlatPainting::paintFlatPanel(QPainter& p, int w, int h) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    pen(p, White);
    rectangle(p, 0, 0, w - 1, h - 1);
    p.setBrush(Qt::white);
    pen(p, Border);
    rectangle(p, 1, 1, w - 2, h - 2);
    pen(p, Light);
    line(p, 1, 0, w - 1, 0);
    p.restore();
}

void FlatPainting::paintSplitterGrip(QPainter& p, int w, int h) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    pen(p, Grip);
    // Integer division towards zero, as C++ divides.
    const int start = (h - 10 * w + 20) / 2;
    for (int i = 0; i <= 10; ++i) line(p, 1, start + (w - 2) * i, w - 1, start + (w - 2) * (i + 1));
    p.restore();
}

void FlatPainting::drawTabStrip(QImage& picture, const QString& captions, int active, const QFont& font,
                                const TabStripLook& look) {
    const QStringList names = captions.split(u';');
    const int count = int(names.size());
    const int tab = picture.width() / count;
    const int h = picture.height();
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setFont(font);
    p.setRenderHint(QPainter::Antialiasing, false);
    pen(p, Light);
    for (int k = 0; k <= count; ++k) line(p, k * tab, 0, k * tab, h);
    if (active >= 0 && active < count) {
        const int x = active * tab;
        for (int y = 0; y < look.rowCount; ++y) {
            p.setPen(QPen(storedColour(look.rows[y][0]), 0));
            line(p, x, y, x + tab, y);
            p.setPen(QPen(storedColour(look.rows[y][1]), 0));
            p.drawPoint(x + 1, y);
            p.drawPoint(x + tab - 1, y);
        }
    }
    p.setBrush(Qt::NoBrush);
    pen(p, CaptionGrey);
    const int textHeight = p.fontMetrics().height();
    for (int k = 0; k < count; ++k)
        p.drawText(QRect(k * tab, look.captionTop, tab, textHeight), Qt::AlignHCenter | Qt::AlignTop,
                   names.at(k));
    if (active >= 0 && active < count) {
        p.setPen(Qt::white);
        p.drawText(QRect(active * tab + 1, look.captionTop + 1, tab, textHeight),
                   Qt::AlignHCenter | Qt::AlignTop, names.at(active));
    }
}

void FlatPainting::PaintRoundPanel(QWidget* sender) {
    QPainter p(sender);
    paintRoundPanel(p, sender->width(), sender->height());
}

void FlatPainting::PaintFlatPanel(QWidget* sender) {
    QPainter p(sender);
    paintFlatPanel(p, sender->width(), sender->height());
}

void FlatPainting::PaintSplitterGrip(QWidget* sender) {
    QPainter p(sender);
    paintSplitterGrip(p, sender->width(), sender->height());
}

void FlatPainting::DrawTabStrip(QLabel& picture, const QString& captions, int active,
                                const TabStripLook& look) {
    QImage image(picture.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    drawTabStrip(image, captions, active, picture.font(), look);
    picture.setPixmap(QPixmap::fromImage(image));
}

void FlatPainting::DrawImageListIcon(QLabel& picture, int index, bool small) {
    QImage image(picture.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        const QPixmap icon =
            small ? SharedImages::pixmap(index + 7, SharedImages::Small) : SharedImages::pixmap(index, 48);
        if (!icon.isNull()) p.drawPixmap(0, 0, icon);
    }
    picture.setPixmap(QPixmap::fromImage(image));
    picture.repaint();
}
