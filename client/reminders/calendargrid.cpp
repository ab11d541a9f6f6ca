#include "calendargrid.h"

#include <algorithm>

#include "calendarentries.h"
#include "lunarcalendar.h"

namespace reminders {

MonthGrid FillMonthGrid(int year, int month) {
    const QDate first(year, month, 1);
    // dayOfWeek: Monday 1 .. Sunday 7; the grid starts on the Sunday on or before the 1st.
    const QDate start = first.addDays(-(first.dayOfWeek() % 7));
    MonthGrid grid;
    for (int i = 0; i < MonthGridDays; ++i) grid[size_t(i)] = start.addDays(i);
    return grid;
}

std::pair<int, int> monthGridCell(const MonthGrid& grid, QDate date) {
    const qint64 i = grid[0].daysTo(date);
    if (!date.isValid() || i < 0 || i >= MonthGridDays) return {0, -1};
    return {int(i / 7) + 1, int(i % 7)};
}

QString MonthBoxText(int month) {
    static const QStringList names = {
        QStringLiteral("一月"), QStringLiteral("二月"), QStringLiteral("三月"),   QStringLiteral("四月"),
        QStringLiteral("五月"), QStringLiteral("六月"), QStringLiteral("七月"),   QStringLiteral("八月"),
        QStringLiteral("九月"), QStringLiteral("十月"), QStringLiteral("十一月"), QStringLiteral("十二月"),
    };
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

QString MonthLabelText(int year, int month) {
    return QString::number(year) + QStringLiteral("年") + MonthBoxText(month) + QLatin1Char(' ') +
           StemBranchYearText(year);
}

int weekRowOfHour(int hour) {
    return hour >= 8 ? hour - 7 : hour + 17;
}

int hourOfWeekRow(int row) {
    return row <= 16 ? row + 7 : row - 17;
}

QString weekRowLabel(int row) {
    return QString::number(hourOfWeekRow(row)) + QStringLiteral(":00");
}

int weekColumnOfDate(QDate date) {
    return date.dayOfWeek() % 7 + 1;
}

std::pair<int, int> weekCellOf(const QDateTime& exec) {
    return {weekRowOfHour(exec.time().hour()), weekColumnOfDate(exec.date())};
}

QDate weekStart(QDate date) {
    return date.addDays(-(date.dayOfWeek() % 7));
}

QString weekEntryLine(const CalendarEntry& e) {
    QString line = QString::number(e.id) + QLatin1Char('`') + e.subject;
    if (e.ended()) line += QStringLiteral("                           √");
    return line;
}

QString monthEntryLine(const CalendarEntry& e) {
    QString line =
        QString::number(e.sign) + QLatin1Char('|') + QString::number(e.id) + QLatin1Char(';') + e.subject;
    if (e.ended()) line += QStringLiteral("   √");
    return line;
}

int textChunkCount(QStringView text) {
    int chunks = 0;
    bool inChunk = false;
    for (const QChar c : text) {
        const bool separator = c == QLatin1Char('`') || c == QLatin1Char(' ') || c == QLatin1Char('\n') ||
                               c == QLatin1Char('\r');
        if (!separator && !inChunk) ++chunks;
        inChunk = !separator;
    }
    return chunks;
}

int weekRowHeight(const QList<QStringList>& cellsLines) {
    int most = 0;
    for (const QStringList& lines : cellsLines)
        if (!lines.isEmpty()) most = std::max(most, textChunkCount(lines.join(QLatin1Char('\n'))));
    return most > 0 ? most * EntryBand : EmptyWeekRowHeight;
}

int entryLineAt(int y, int lineCount, int topBand) {
    if (y < topBand) return -1;
    const int line = (y - topBand) / EntryBand;
    return line < lineCount ? line : -1;
}

QString weekLineKey(const QString& line) {
    return line.section(QLatin1Char('`'), 0, 0);
}

QString monthLineKey(const QString& line) {
    return line.section(QLatin1Char(';'), 0, 0);
}

qint64 monthKeyId(const QString& key) {
    return key.mid(2).toLongLong();
}

int clampNavigationYear(int year) {
    return std::clamp(year, FirstNavigationYear, LastNavigationYear);
}

int yearFromBox(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return EmptyYearBoxYear;
    bool ok = false;
    const qint64 year = t.toLongLong(&ok);
    if (!ok) return EmptyYearBoxYear;
    return int(std::clamp<qint64>(year, FirstNavigationYear, LastNavigationYear));
}

std::pair<int, int> stepMonth(int year, int month, int delta) {
    int index = year * 12 + (month - 1) + delta;
    index = std::clamp(index, FirstNavigationYear * 12, LastNavigationYear * 12 + 11);
    return {index / 12, index % 12 + 1};
}

int viewPageAt(int x, int stripWidth) {
    const int pageWidth = std::max(1, stripWidth / ViewPages);
    return std::clamp(x / pageWidth, 0, ViewPages - 1);
}

std::pair<int, int> quarterMonths(QDate date) {
    const int first = (date.month() - 1) / 3 * 3 + 1;
    return {first, first + 2};
}

}  // namespace reminders
