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
