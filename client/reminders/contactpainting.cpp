#include "contactpainting.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QRect>

#include "calendargrid.h"
#include "calendarpainting.h"
#include "media/sharedimages.h"
#include "readabletext.h"

namespace reminders::contactpaint {

namespace {

// The active tab's rows, top to bottom: line colour and edge colour, $BBGGRR. The lower ten rows
// mirror the shading back up.
constexpr quint32 contactStripRows[35][2] = {
    {0xD5CDBE, 0xD7D0C2}, {0xD4CCBD, 0xD8D1C3}, {0xD3CBBD, 0xD9D2C6}, {0xD2CABC, 0xDBD4C9},
    {0xD1C9BB, 0xDCD6CB}, {0xD0C8B9, 0xDED8CE}, {0xCEC7B8, 0xDFDAD1}, {0xCDC5B7, 0xE1DCD4},
    {0xCBC4B6, 0xE2DED7}, {0xCAC2B4, 0xE4E0D9}, {0xC8C1B3, 0xE6E3DC}, {0xC7BFB1, 0xEBE8E3},
    {0xC5BDB0, 0xEAE7E2}, {0xC3BCAE, 0xE9E7E2}, {0xC1BAAD, 0xE7E4DF}, {0xC0B8AB, 0xE5E1DC},
    {0xBEB7AA, 0xE1DED8}, {0xBDB5A8, 0xDEDAD3}, {0xBBB4A7, 0xD9D6CE}, {0xBAB2A6, 0xD6D1CA},
    {0xB8B1A5, 0xD1CCC4}, {0xB7B0A3, 0xCCC7BE}, {0xB6AFA2, 0xC7C2B8}, {0xB5AEA1, 0xC3BEB3},
    {0xB4ADA1, 0xBFB9AE}, {0xB4ADA1, 0xBFB9AE}, {0xB5AEA1, 0xC3BEB3}, {0xB6AFA2, 0xC7C2B8},
    {0xB7B0A3, 0xCCC7BE}, {0xB8B1A5, 0xD1CCC4}, {0xBAB2A6, 0xD6D1CA}, {0xBBB4A7, 0xD9D6CE},
    {0xBDB5A8, 0xDEDAD3}, {0xBEB7AA, 0xE1DED8}, {0xC0B8AB, 0xE5E1DC},
};

constexpr int EntryPicture = 125, OpenPicture = 115, EndedPicture = 128;

const QPixmap& contactPicture(int index) {
    static const QPixmap entry = SharedImages::pixmap(EntryPicture, SharedImages::Small);
    static const QPixmap open = SharedImages::pixmap(OpenPicture, SharedImages::Small);
    static const QPixmap ended = SharedImages::pixmap(EndedPicture, SharedImages::Small);
    return index == OpenPicture ? open : index == EndedPicture ? ended : entry;
}

void drawEntryPicture(QPainter& p, int right, int top) {
    const QPixmap& picture = contactPicture(EntryPicture);
    if (!picture.isNull()) p.drawPixmap(right - picture.width(), top + 1, picture);
}

}  // namespace

const FlatPainting::TabStripLook& viewStripLook() {
    static const FlatPainting::TabStripLook look{contactStripRows, 35, 9};
    return look;
}

void weekCell(QPainter& p, const QRect& r, int row, bool todayColumn, const QStringList& lines) {
    calendarpaint::weekDayCell(p, r, row, todayColumn, lines);
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const int top = r.top() + int(k) * EntryBand;
        if (top > r.bottom()) break;
        drawEntryPicture(p, r.right() - 2, top);
    }
}

void monthCell(QPainter& p, const QRect& r, QDate date, bool inMonth, bool today, bool selected,
               const QStringList& lines) {
    calendarpaint::monthDayCell(p, r, date, inMonth, today, selected, lines);
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const int top = r.top() + MonthDayBand + int(k) * MonthEntryStep;
        if (top + MonthEntryHeight > r.bottom() + 1) break;
        drawEntryPicture(p, r.right() - 4, top);
    }
}

int dayItemPicture(const QString& text) {
    if (text.contains(QStringLiteral("[进行中]"))) return OpenPicture;
    if (text.contains(QStringLiteral("[已结束]"))) return EndedPicture;
    return -1;
}

QColor dayItemBand(const QString& text, bool selected) {
    if (selected) return QColor(0xB3, 0xD3, 0xFF);
    if (text.contains(QStringLiteral("[进行中]"))) return QColor(0xFF, 0xCC, 0x69);
    return QColor(0xC0, 0xC0, 0xC0);
}

void dayItem(QPainter& p, const QRect& r, const QString& text, bool selected, bool focused) {
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const auto line = [&lines](int i) { return i < lines.size() ? lines.at(i) : QString(); };
    p.fillRect(r, Qt::white);
    p.setPen(Qt::gray);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(2, 2, -3, -3), 5, 5);
    p.fillRect(QRect(r.left() + 3, r.top() + 3, r.width() - 6, 17), dayItemBand(text, selected));
    if (const int picture = dayItemPicture(text); picture >= 0)
        p.drawPixmap(r.left() + 3, r.top() + 3, contactPicture(picture));
    const QFont normal = p.font();
    QFont bold = normal;
    bold.setBold(true);
    const int lineHeight = p.fontMetrics().height();
    p.setPen(Qt::black);
    p.setFont(bold);
    p.drawText(QRect(r.left() + 20, r.top() + 5, r.width() / 2 - 20, lineHeight),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line(0));
    p.setFont(normal);
    p.drawText(QRect(r.left() + r.width() / 2, r.top() + 5, r.width() / 2 - 8, lineHeight),
               Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, line(1));
    p.setPen(Qt::gray);
    p.drawLine(r.left() + 3, r.top() + 20, r.right() - 3, r.top() + 20);
    p.setPen(ui::readableOn(Qt::gray, Qt::white));
    p.drawText(QRect(r.left() + 10, r.top() + 22, r.width() - 20, lineHeight),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line(2));
    p.drawText(QRect(r.left() + 10, r.top() + 40, 50, lineHeight), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("  内容："));
    p.drawText(QRect(r.left() + 60, r.top() + 40, r.width() - 64, r.height() - 42),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, line(3));
    if (focused) {
        p.setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
        p.drawRect(r.adjusted(1, 1, -2, -2));
    }
}

}  // namespace reminders::contactpaint
