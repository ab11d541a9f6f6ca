// How the contact schedule draws what the shared calendar painting (calendarpainting.h) does not:
// the entry picture in the week and month cells, and the day list's items from their four-line
// texts (contactschedule.h). Its view strip is the flat look's tall one (FlatPainting::tallTabStrip).
#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>

class QPainter;
class QRect;

namespace reminders::contactpaint {

// A week day cell and a month day cell as the schedule draws them, each entry with its picture at
// the top right of its box.
void weekCell(QPainter& p, const QRect& r, int row, bool todayColumn, const QStringList& lines);
void monthCell(QPainter& p, const QRect& r, QDate date, bool inMonth, bool today, bool selected,
               const QStringList& lines);

// One item of the day list from its text (lines joined by CR LF).
void dayItem(QPainter& p, const QRect& r, const QString& text, bool selected, bool focused);
// The picture a day item shows at its top left: 115 in progress, 128 ended, -1 none.
int dayItemPicture(const QString& text);
// The colour of a day item's header band.
QColor dayItemBand(const QString& text, bool selected);

}  // namespace reminders::contactpaint
