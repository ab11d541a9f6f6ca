#include "draw/flatpainting.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

#include "media/sharedimages.h"

namespace {

// The active tab's rows, top to bottom: line colour and edge colour, stored $BBGGRR. A slate
// gradient dark enough that the white caption on it reads at 5:1 or more on every row.
constexpr quint32 tabGradient[25][2] = {
    {0x6D6961, 0x6E6B63}, {0x6D6860, 0x6F6B64}, {0x6C6860, 0x706C65}, {0x6C6760, 0x716D67},
    {0x6B675F, 0x716E68}, {0x6B665E, 0x726F6A}, {0x6A665E, 0x73706B}, {0x69655D, 0x74716D},
    {0x68645D, 0x74726E}, {0x67635B, 0x767370}, {0x66625B, 0x777571}, {0x66615A, 0x797875},
    {0x656059, 0x797774}, {0x646058, 0x787774}, {0x625F58, 0x777673}, {0x625E57, 0x767471},
    {0x615D56, 0x74726F}, {0x605C55, 0x72706C}, {0x5F5B54, 0x706E6A}, {0x5F5A54, 0x6E6B67},
    {0x5E5A53, 0x6B6864}, {0x5D5952, 0x686661}, {0x5D5952, 0x66635E}, {0x5C5851, 0x64615B},
    {0x5B5851, 0x615E58},
};

// The tall strip's 35 rows: the 25 above, then the shading back up from row 24 to row 15.
struct TallRows {
    quint32 rows[35][2];
};
constexpr TallRows tallGradient = [] {
    TallRows tall{};
    for (int y = 0; y < 35; ++y) {
        const int from = y < 25 ? y : 49 - y;
        tall.rows[y][0] = tabGradient[from][0];
        tall.rows[y][1] = tabGradient[from][1];
    }
    return tall;
}();

// The other tabs' captions: a grey that reads at 7:1 on the strip's white.
constexpr quint32 Border = 0x989898, Light = 0xCBCBCB, White = 0xFDFDFD, Grip = 0x969696,
                  CaptionGrey = 0x595959;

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

const FlatPainting::TabStripLook& FlatPainting::tallTabStrip() {
    static const TabStripLook look{tallGradient.rows, 35, 9};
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
        if (k != active)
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
