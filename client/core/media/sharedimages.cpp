#include "media/sharedimages.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTreeWidgetItem>

namespace {

enum class Shape {
    Folder,
    FolderOpen,
    Document,
    DocumentOpen,
    DocumentStack,
    Tag,
    TagSelected,
    Note,
    NoteUnread,
    CurrentTab,
    Person,
    PersonOnline,
    PersonOffline,
    PersonFound,
    Found,
    Key,
    Database,
    List,
    Users,
    Lock,
    Warning,
    // A page with an orange mark: a journal that waits for the viewer's comment.
    DocumentAwaitingMe,
    // A page with a clock: a service order accepted and waiting for its visit.
    OrderOpen,
    // A page with a green tick: a service order done.
    OrderDone,
    // A red bar in a circle: held back (a bill not released for shipping).
    Refused,
    // An orange arrow pointing up: a figure below its preset (a price under the product's own).
    Above,
    // A sigma: the totals row closing an analysis list.
    Sum,
    // The dashboard lists' own: a green disc with a tick (settled), an alarm clock (due), a red
    // clock (overdue), a parcel with an arrow (shipped), a green flag (released).
    Settled,
    Due,
    Overdue,
    Shipped,
    Released,
};

struct Picture {
    int index;
    Shape shape;
};

// The pictures the client names. Order is free; one row per index.
constexpr Picture Pictures[] = {
    {2, Shape::Person},         {14, Shape::Folder},
    {22, Shape::PersonOnline},  {31, Shape::Tag},
    {32, Shape::TagSelected},   {61, Shape::PersonOffline},
    {95, Shape::Note},          {113, Shape::NoteUnread},
    {116, Shape::Users},        {125, Shape::Document},
    {126, Shape::DocumentOpen}, {127, Shape::DocumentStack},
    {132, Shape::CurrentTab},   {165, Shape::Key},
    {173, Shape::Database},     {182, Shape::FolderOpen},
    {187, Shape::List},         {24, Shape::Found},
    {43, Shape::PersonFound},   {141, Shape::Lock},
    {142, Shape::Warning},      {40, Shape::DocumentAwaitingMe},
    {115, Shape::OrderOpen},    {128, Shape::OrderDone},
    {25, Shape::Refused},       {42, Shape::Warning},
    {193, Shape::Above},        {143, Shape::Sum},
    {45, Shape::Due},
};

// The 22-pixel list of the receivables dashboard's upper and lower lists: asked at that size,
// these indexes give the list's own pictures, not the shared ones (2 is the person of the main
// window's top bar there, and a blocked record here): 8 a record, 5 the total row, 1 settled,
// 2 blocked, 3 due, 6 shipped, 9 released, 10 overdue, 0 a group of open bills.
constexpr int ListSize = 22;
constexpr Picture ListPictures[] = {
    {0, Shape::DocumentStack}, {1, Shape::Settled},  {2, Shape::Refused},
    {3, Shape::Due},           {5, Shape::Sum},      {6, Shape::Shipped},
    {8, Shape::Document},      {9, Shape::Released}, {10, Shape::Overdue},
};

const Picture* find(int index) {
    for (const Picture& p : Pictures)
        if (p.index == index) return &p;
    return nullptr;
}

const Picture* findAt(int index, int size) {
    if (size == ListSize)
        for (const Picture& p : ListPictures)
            if (p.index == index) return &p;
    return find(index);
}

// Drawing happens on a 16-unit grid; larger sizes scale the painter.
void drawFolder(QPainter& p, bool open) {
    const QColor back(0xE0, 0xA8, 0x30), front(0xF6, 0xCB, 0x5A);
    p.setPen(QColor(0x9A, 0x6A, 0x10));
    p.setBrush(back);
    QPainterPath tab;
    tab.moveTo(1.5, 3.5);
    tab.lineTo(6, 3.5);
    tab.lineTo(7.5, 5);
    tab.lineTo(14.5, 5);
    tab.lineTo(14.5, 13.5);
    tab.lineTo(1.5, 13.5);
    tab.closeSubpath();
    p.drawPath(tab);
    p.setBrush(front);
    if (open) {
        QPolygonF flap;
        flap << QPointF(3.5, 7.5) << QPointF(15.5, 7.5) << QPointF(13.5, 13.5) << QPointF(1.5, 13.5);
        p.drawPolygon(flap);
    } else {
        p.drawRect(QRectF(1.5, 6.5, 13, 7));
    }
}

void drawDocument(QPainter& p, const QColor& accent, bool open, bool stack) {
    if (stack) {
        p.setPen(QColor(0x70, 0x80, 0x90));
        p.setBrush(QColor(0xE8, 0xEC, 0xF0));
        p.drawRect(QRectF(4.5, 0.5, 10, 12));
    }
    p.setPen(QColor(0x50, 0x60, 0x70));
    p.setBrush(Qt::white);
    QPainterPath page;
    page.moveTo(2.5, 2.5);
    page.lineTo(9.5, 2.5);
    page.lineTo(12.5, 5.5);
    page.lineTo(12.5, 15.5);
    page.lineTo(2.5, 15.5);
    page.closeSubpath();
    p.drawPath(page);
    p.setPen(QPen(accent, 1));
    for (int y = 7; y <= 13; y += 2) p.drawLine(QPointF(4.5, y + 0.5), QPointF(10.5, y + 0.5));
    if (open) {
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawEllipse(QRectF(9, 10, 6, 6));
    }
}

void drawTag(QPainter& p, bool selected) {
    p.setPen(QColor(0x2C, 0x5A, 0x9A));
    p.setBrush(selected ? QColor(0xFF, 0xB5, 0x6A) : QColor(0x6A, 0xA8, 0xE8));
    QPolygonF tag;
    tag << QPointF(1.5, 4.5) << QPointF(10.5, 4.5) << QPointF(14.5, 8) << QPointF(10.5, 11.5)
        << QPointF(1.5, 11.5);
    p.drawPolygon(tag);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(9, 7, 2, 2));
}

void drawNote(QPainter& p, bool unread) {
    p.setPen(QColor(0xA0, 0x88, 0x20));
    p.setBrush(QColor(0xFF, 0xE8, 0x70));
    p.drawRect(QRectF(1.5, 2.5, 12, 12));
    p.setPen(QColor(0xA0, 0x88, 0x20));
    for (int y = 6; y <= 12; y += 3) p.drawLine(QPointF(3.5, y + 0.5), QPointF(11.5, y + 0.5));
    if (unread) {
        p.setPen(Qt::white);
        p.setBrush(QColor(0xE0, 0x20, 0x20));
        p.drawEllipse(QRectF(9.5, 0.5, 6, 6));
    }
}

void drawPerson(QPainter& p, const QColor& body, const QColor& mark) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF2, 0xC8, 0x9A));
    p.drawEllipse(QRectF(5, 1.5, 6, 6));
    p.setBrush(body);
    QPainterPath torso;
    torso.addRoundedRect(QRectF(2.5, 8.5, 11, 7), 3, 3);
    p.drawPath(torso);
    if (mark.isValid()) {
        p.setPen(Qt::white);
        p.setBrush(mark);
        p.drawEllipse(QRectF(10.5, 9.5, 5, 5));
    }
}

// A tick: what a search found.
void drawFound(QPainter& p) {
    p.setPen(QPen(QColor(0x20, 0xA0, 0x40), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(3, 8.5);
    tick.lineTo(6.5, 12);
    tick.lineTo(13, 4);
    p.drawPath(tick);
}

void drawKey(QPainter& p) {
    p.setPen(QPen(QColor(0xB0, 0x80, 0x10), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2, 2, 6, 6));
    p.drawLine(QPointF(7, 7), QPointF(14, 14));
    p.drawLine(QPointF(11, 11), QPointF(13, 9));
    p.drawLine(QPointF(13, 13), QPointF(15, 11));
}

// A padlock: a user bound to one computer.
void drawLock(QPainter& p) {
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
    p.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 7.5));
    p.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7.5));
    p.setPen(QColor(0x90, 0x60, 0x10));
    p.setBrush(QColor(0xF0, 0xC0, 0x40));
    p.drawRect(QRectF(2.5, 7.5, 11, 7));
    p.fillRect(QRectF(7.5, 9.5, 1, 3), QColor(0x60, 0x40, 0x10));
}

// A yellow triangle with "!": something is missing (a user without a password).
void drawWarning(QPainter& p) {
    p.setPen(QColor(0xA0, 0x70, 0x00));
    p.setBrush(QColor(0xFF, 0xD0, 0x30));
    QPolygonF t;
    t << QPointF(8, 1.5) << QPointF(15, 14.5) << QPointF(1, 14.5);
    p.drawPolygon(t);
    p.setPen(QPen(QColor(0x40, 0x30, 0x00), 1.6));
    p.drawLine(QPointF(8, 5.5), QPointF(8, 10));
    p.drawPoint(QPointF(8, 12.5));
}

void drawRefused(QPainter& p) {
    p.setPen(QColor(0x90, 0x10, 0x10));
    p.setBrush(QColor(0xE0, 0x30, 0x30));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.fillRect(QRectF(4, 7, 8, 2.5), Qt::white);
}

void drawAbove(QPainter& p) {
    p.setPen(QColor(0xA0, 0x50, 0x00));
    p.setBrush(QColor(0xF5, 0x90, 0x20));
    QPolygonF arrow;
    arrow << QPointF(8, 1.5) << QPointF(14, 8) << QPointF(10.5, 8) << QPointF(10.5, 14.5)
          << QPointF(5.5, 14.5) << QPointF(5.5, 8) << QPointF(2, 8);
    p.drawPolygon(arrow);
}

void drawSum(QPainter& p) {
    p.setPen(QColor(0x90, 0x10, 0x10));
    p.setBrush(QColor(0xFF, 0xE8, 0xE8));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(QColor(0xC0, 0x10, 0x10), 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    QPolygonF sigma;
    sigma << QPointF(11.5, 4.5) << QPointF(4.5, 4.5) << QPointF(8.5, 8) << QPointF(4.5, 11.5)
          << QPointF(11.5, 11.5);
    p.drawPolyline(sigma);
}

void drawDatabase(QPainter& p) {
    p.setPen(QColor(0x30, 0x60, 0x90));
    p.setBrush(QColor(0x80, 0xB8, 0xE8));
    p.drawRect(QRectF(2.5, 4, 11, 9));
    p.drawEllipse(QRectF(2.5, 10.5, 11, 4));
    p.drawEllipse(QRectF(2.5, 1.5, 11, 4));
}

void drawList(QPainter& p) {
    p.setPen(QColor(0x50, 0x60, 0x70));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    for (int y = 4; y <= 11; y += 3) {
        p.fillRect(QRectF(3.5, y, 2, 2), QColor(0x30, 0x90, 0x40));
        p.drawLine(QPointF(7, y + 1), QPointF(12.5, y + 1));
    }
}

void drawClockMark(QPainter& p) {
    p.setPen(QColor(0x2C, 0x5A, 0x9A));
    p.setBrush(QColor(0xD8, 0xE8, 0xFF));
    p.drawEllipse(QRectF(8.5, 8.5, 7, 7));
    p.drawLine(QPointF(12, 12), QPointF(12, 9.8));
    p.drawLine(QPointF(12, 12), QPointF(13.8, 12));
}

void drawTickMark(QPainter& p) {
    p.setPen(QPen(QColor(0x20, 0xA0, 0x40), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(8.5, 11.5);
    tick.lineTo(11, 14);
    tick.lineTo(15.5, 8);
    p.drawPath(tick);
}

void drawCurrentTab(QPainter& p) {
    p.setPen(QColor(0xC0, 0x60, 0x10));
    p.setBrush(QColor(0xFF, 0xB5, 0x6A));
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 3.0 : 7.0, a = M_PI / 2 + i * M_PI / 5;
        star << QPointF(8 + r * std::cos(a), 8.5 - r * std::sin(a));
    }
    p.drawPolygon(star);
}

void drawClock(QPainter& p, const QColor& face, const QColor& rim) {
    p.setPen(QPen(rim, 1.4));
    p.setBrush(face);
    p.drawEllipse(QRectF(2, 2.5, 12, 12));
    p.setPen(QPen(rim, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8.5), QPointF(8, 5));
    p.drawLine(QPointF(8, 8.5), QPointF(10.5, 10));
}

void drawSettled(QPainter& p) {
    p.setPen(QColor(0x10, 0x80, 0x30));
    p.setBrush(QColor(0x30, 0xB0, 0x50));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(4.5, 8);
    tick.lineTo(7, 10.5);
    tick.lineTo(11.5, 5.5);
    p.drawPath(tick);
}

void drawShipped(QPainter& p) {
    p.setPen(QColor(0x80, 0x58, 0x20));
    p.setBrush(QColor(0xD8, 0xA8, 0x60));
    p.drawRect(QRectF(1.5, 5.5, 9, 9));
    p.drawLine(QPointF(6, 5.5), QPointF(6, 14.5));
    p.setPen(QPen(QColor(0x20, 0x80, 0x30), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(9, 3.5), QPointF(15, 3.5));
    p.drawLine(QPointF(12.5, 1), QPointF(15, 3.5));
    p.drawLine(QPointF(12.5, 6), QPointF(15, 3.5));
}

void drawReleased(QPainter& p) {
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.4));
    p.drawLine(QPointF(3.5, 1.5), QPointF(3.5, 15));
    p.setPen(QColor(0x10, 0x80, 0x30));
    p.setBrush(QColor(0x40, 0xC0, 0x60));
    QPolygonF flag;
    flag << QPointF(4, 2) << QPointF(14, 5) << QPointF(4, 9);
    p.drawPolygon(flag);
}

void draw(QPainter& p, int index, int size) {
    const Picture* picture = findAt(index, size);
    if (!picture) {
        // A catalogue's own picture number: a module picture in a colour of its own.
        drawDocument(p, QColor::fromHsv((index * 47) % 360, 160, 200), false, false);
        return;
    }
    const QColor blue(0x3A, 0x78, 0xC8);
    switch (picture->shape) {
        case Shape::Folder:
            return drawFolder(p, false);
        case Shape::FolderOpen:
            return drawFolder(p, true);
        case Shape::Document:
            return drawDocument(p, blue, false, false);
        case Shape::DocumentOpen:
            return drawDocument(p, blue, true, false);
        case Shape::DocumentStack:
            return drawDocument(p, blue, false, true);
        case Shape::Tag:
            return drawTag(p, false);
        case Shape::TagSelected:
            return drawTag(p, true);
        case Shape::Note:
            return drawNote(p, false);
        case Shape::NoteUnread:
            return drawNote(p, true);
        case Shape::CurrentTab:
            return drawCurrentTab(p);
        case Shape::Person:
            return drawPerson(p, blue, QColor());
        case Shape::PersonOnline:
            return drawPerson(p, blue, QColor(0x20, 0xB0, 0x40));
        case Shape::PersonOffline:
            return drawPerson(p, QColor(0x90, 0x90, 0x90), QColor());
        case Shape::PersonFound:
            return drawPerson(p, QColor(0xE0, 0x80, 0x10), QColor(0x20, 0xA0, 0x40));
        case Shape::Found:
            return drawFound(p);
        case Shape::Users:
            drawPerson(p, QColor(0x90, 0x90, 0x90), QColor());
            p.translate(3, 0);
            return drawPerson(p, blue, QColor());
        case Shape::Key:
            return drawKey(p);
        case Shape::Database:
            return drawDatabase(p);
        case Shape::List:
            return drawList(p);
        case Shape::Lock:
            return drawLock(p);
        case Shape::Warning:
            return drawWarning(p);
        case Shape::DocumentAwaitingMe:
            return drawDocument(p, QColor(0xF0, 0x80, 0x10), true, false);
        case Shape::OrderOpen:
            drawDocument(p, blue, false, false);
            return drawClockMark(p);
        case Shape::OrderDone:
            drawDocument(p, QColor(0x20, 0xA0, 0x40), false, false);
            return drawTickMark(p);
        case Shape::Refused:
            return drawRefused(p);
        case Shape::Above:
            return drawAbove(p);
        case Shape::Sum:
            return drawSum(p);
        case Shape::Settled:
            return drawSettled(p);
        case Shape::Due:
            return drawClock(p, QColor(0xFF, 0xF0, 0xB0), QColor(0xB0, 0x70, 0x00));
        case Shape::Overdue:
            return drawClock(p, QColor(0xFF, 0xD0, 0xD0), QColor(0xD0, 0x10, 0x10));
        case Shape::Shipped:
            return drawShipped(p);
        case Shape::Released:
            return drawReleased(p);
    }
}

}  // namespace

QPixmap SharedImages::pixmap(int index, int size) {
    if (index < 0 || size <= 0) return QPixmap();
    static QHash<qint64, QPixmap> cache;
    const qint64 key = (qint64(index) << 16) | size;
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        draw(p, index, size);
    }
    cache.insert(key, pm);
    return pm;
}

QIcon SharedImages::icon(int index, int size) {
    if (index < 0) return QIcon();
    QIcon icon;
    icon.addPixmap(pixmap(index, size));
    if (size != Large) icon.addPixmap(pixmap(index, Large));
    return icon;
}

bool SharedImages::known(int index) {
    return find(index) != nullptr;
}

void SharedImages::setImages(QTreeWidgetItem& item, int image, int selectedImage) {
    item.setData(0, ImageRole, image);
    item.setData(0, SelectedImageRole, selectedImage);
    showImage(item, item.isSelected());
}

void SharedImages::showImage(QTreeWidgetItem& item, bool selected) {
    const QVariant v = item.data(0, selected ? SelectedImageRole : ImageRole);
    item.setIcon(0, v.isValid() ? icon(v.toInt()) : QIcon());
}
