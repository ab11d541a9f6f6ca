#include "calendarpainting.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QRect>

#include "calendargrid.h"
#include "lunarcalendar.h"
#include "media/sharedimages.h"
#include "readabletext.h"

namespace reminders::calendarpaint {

namespace {

const QColor CalendarSilver(0xC0, 0xC0, 0xC0);
const QColor CalendarStripe(0xF0, 0xF0, 0xF0);
const QColor CalendarTodayFill(0xF0, 0xF0, 0xBB);
const QColor CalendarEntryFill(0xFF, 0xCC, 0x69);
const QColor CalendarEntryBorder(0xDD, 0xAA, 0x60);
const QColor CalendarEndedFill(0xE0, 0xE0, 0xE0);

QString calendarDayName(int sundayBased) {
    // WeekdayNames starts on Monday.
    return WeekdayNames[size_t((sundayBased + 6) % 7)].toString();
}

QFont calendarBoldFont(const QPainter& p) {
    QFont f = p.font();
    f.setBold(true);
    return f;
}

// The header rows stand on a dark gradient.
void calendarHeaderBand(QPainter& p, const QRect& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x6F, 0x86, 0x9C));
    g.setColorAt(1, QColor(0x4A, 0x5E, 0x72));
    p.fillRect(r, g);
}

void calendarEntryBox(QPainter& p, const QRect& box, const QString& text, bool ended,
                      const QColor& endedBorder) {
    p.setPen(ended ? endedBorder : CalendarEntryBorder);
    p.setBrush(ended ? CalendarEndedFill : CalendarEntryFill);
    p.drawRoundedRect(box.adjusted(1, 1, -2, -1), 4, 4);
    p.setPen(Qt::black);
    p.drawText(box.adjusted(5, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
}

}  // namespace

void smallCalendarHeader(QPainter& p, const QRect& r, int column) {
    calendarHeaderBand(p, r);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, calendarDayName(column).right(1));
}

void smallCalendarDay(QPainter& p, const QRect& r, QDate date, bool inMonth, bool today, bool selected) {
    p.fillRect(r, selected ? ui::readableOn(QColor(0x58, 0x9E, 0x14), Qt::white) : QColor(Qt::white));
    p.setPen(selected  ? QColor(Qt::white)
             : inMonth ? QColor(Qt::black)
                       : ui::readableOn(CalendarSilver, Qt::white));
    if (today) p.setFont(calendarBoldFont(p));
    p.drawText(r.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, QString::number(date.day()));
}

void weekHeader(QPainter& p, const QRect& r, int column, QDate date, const QString& lunarCaption) {
    calendarHeaderBand(p, r);
    const int third = r.height() / 3;
    p.setPen(Qt::white);
    const QFont normal = p.font();
    p.setFont(calendarBoldFont(p));
    p.drawText(QRect(r.left(), r.top(), r.width(), third), Qt::AlignCenter, calendarDayName(column - 1));
    p.setFont(normal);
    // The date and the lunar day, muted beside the day's name, on the band's darker end.
    p.setPen(ui::readableOn(QColor(0xC8, 0xD0, 0xD8), QColor(0x6F, 0x86, 0x9C)));
    p.drawText(QRect(r.left(), r.top() + third, r.width(), third), Qt::AlignCenter,
               date.toString(QStringLiteral("yyyy-MM-dd")));
    p.drawText(QRect(r.left(), r.top() + 2 * third, r.width(), r.height() - 2 * third), Qt::AlignCenter,
               lunarCaption);
}

void weekHourLabel(QPainter& p, const QRect& r, int row) {
    p.fillRect(r, row % 2 ? CalendarStripe : QColor(Qt::white));
    p.setPen(ui::readableOn(Qt::gray, CalendarStripe));
    p.drawText(r.adjusted(0, 2, -4, 0), Qt::AlignRight | Qt::AlignTop, weekRowLabel(row));
}

void weekDayCell(QPainter& p, const QRect& r, int row, bool todayColumn, const QStringList& lines) {
    p.fillRect(r, row % 2 ? (todayColumn ? CalendarTodayFill : CalendarStripe) : QColor(Qt::white));
    p.setPen(CalendarSilver);
    p.drawLine(r.topLeft(), r.bottomLeft());
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const int top = r.top() + int(k) * EntryBand;
        if (top > r.bottom()) break;
        const QString& line = lines.at(k);
        calendarEntryBox(p, QRect(r.left(), top, r.width(), EntryBand), line.section(QLatin1Char('`'), 1),
                         line.endsWith(QChar(0x221A)), Qt::gray);
    }
}

void monthHeader(QPainter& p, const QRect& r, int column) {
    p.fillRect(r, Qt::white);
    p.setPen(Qt::NoPen);
    const QColor band(0xA0, 0xAC, 0xB3);
    p.setBrush(band);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
    p.setPen(ui::readableOn(Qt::white, band));
    p.setFont(calendarBoldFont(p));
    p.drawText(r, Qt::AlignCenter, calendarDayName(column));
}

void monthDayCell(QPainter& p, const QRect& r, QDate date, bool inMonth, bool today, bool selected,
                  const QStringList& lines) {
    QColor fill = inMonth ? QColor(Qt::white) : QColor(0xEE, 0xEE, 0xEE);
    if (today && !lines.isEmpty()) fill = CalendarTodayFill;
    p.fillRect(r, fill);
    p.setPen(QColor(0xE0, 0xE0, 0xE0));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (selected) {
        p.setBrush(Qt::NoBrush);
        p.setPen(Qt::gray);
        p.drawRoundedRect(r.adjusted(1, 1, -2, -2), 4, 4);
        p.setPen(Qt::black);
        p.drawRoundedRect(r.adjusted(2, 2, -3, -3), 4, 4);
    }
    const QRect band(r.left() + 4, r.top(), r.width() - 8, MonthDayBand);
    const QFont normal = p.font();
    p.setPen(selected ? QColor(0xDD, 0x88, 0x00) : QColor(Qt::black));
    p.setFont(calendarBoldFont(p));
    p.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, QString::number(date.day()));
    p.setFont(normal);
    p.drawText(band, Qt::AlignRight | Qt::AlignVCenter, LunarDayCaption(date));
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const int top = r.top() + MonthDayBand + int(k) * MonthEntryStep;
        if (top + MonthEntryHeight > r.bottom() + 1) break;
        const QString& line = lines.at(k);
        calendarEntryBox(p, QRect(r.left() + 2, top, r.width() - 4, MonthEntryHeight),
                         line.section(QLatin1Char(';'), 1), line.endsWith(QChar(0x221A)), CalendarSilver);
    }
}

void dayCard(QPainter& p, const QRect& r, const DayCard& card, bool selected) {
    const QRect box = r.adjusted(2, 2, -3, -3);
    p.setPen(Qt::gray);
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 5, 5);
    const QRect bar(box.left() + 1, box.top() + 1, box.width() - 1, EntryBand);
    const QColor barFill = selected    ? CalendarEntryFill
                           : card.open ? QColor(0xB3, 0xD3, 0xFF)
                                       : CalendarSilver;
    p.fillRect(bar, barFill);
    const QPixmap icon = SharedImages::pixmap(card.picture.value_or(card.sign + 7), SharedImages::Small);
    if (!icon.isNull()) p.drawPixmap(bar.left() + 2, bar.top() + 2, icon);
    const QFont normal = p.font();
    p.setPen(Qt::black);
    p.setFont(calendarBoldFont(p));
    p.drawText(bar.adjusted(22, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, card.subject);
    p.setFont(normal);
    p.setPen(ui::readableOn(card.lineColour, barFill));
    p.drawText(bar.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, card.line);
    p.setPen(ui::readableOn(Qt::gray, Qt::white));
    p.drawText(QRect(box.left(), bar.bottom() + 2, box.width(), EntryBand), Qt::AlignLeft | Qt::AlignVCenter,
               card.placeLabel + card.place);
    p.drawText(QRect(box.left(), box.top() + 40, 60, EntryBand), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("  内容："));
    p.drawText(QRect(box.left() + 60, box.top() + 40, box.width() - 62, box.height() - 40),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, card.content);
}

}  // namespace reminders::calendarpaint
