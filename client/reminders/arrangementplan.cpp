#include "arrangementplan.h"

#include <QHash>
#include <algorithm>
#include <array>

#include "query/tclientquery.h"

namespace reminders {

namespace {

// The offset of a month's days in its row: the weekday of its 1st, Sunday 0.
int arrangementMonthOffset(int year, int month) {
    return QDate(year, month, 1).dayOfWeek() % 7;
}

}  // namespace

QStringList arrangementRangeCaptions() {
    return {QStringLiteral("第一季度"), QStringLiteral("第二季度"), QStringLiteral("第三季度"),
            QStringLiteral("第四季度"), QStringLiteral("上半年"),   QStringLiteral("下半年"),
            QStringLiteral("全年")};
}

std::pair<int, int> arrangementRangeMonths(int item) {
    static constexpr std::array<std::pair<int, int>, ArrangementRangeItems> months{
        {{1, 3}, {4, 6}, {7, 9}, {10, 12}, {1, 6}, {7, 12}, {1, 12}}};
    return months[size_t(std::clamp(item, 0, ArrangementRangeItems - 1))];
}

int arrangementQuarterItem(int month) {
    return (std::clamp(month, 1, 12) - 1) / 3;
}

QString arrangementHeaderText(int column) {
    static const QString days = QStringLiteral("日一二三四五六");
    return column < 1 ? QString() : QString(days.at((column - 1) % 7));
}

QString arrangementMonthName(int month) {
    static const QStringList names{
        QStringLiteral("一月"), QStringLiteral("二月"), QStringLiteral("三月"),   QStringLiteral("四月"),
        QStringLiteral("五月"), QStringLiteral("六月"), QStringLiteral("七月"),   QStringLiteral("八月"),
        QStringLiteral("九月"), QStringLiteral("十月"), QStringLiteral("十一月"), QStringLiteral("十二月")};
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

int arrangementDayColumn(QDate day) {
    return arrangementMonthOffset(day.year(), day.month()) + day.day();
}

QDate arrangementCellDate(int year, int firstMonth, int row, int column) {
    const int month = firstMonth + row - 1;
    if (row < 1 || month > 12 || column < 1 || column >= ArrangementColumns) return {};
    const QDate first(year, month, 1);
    const int day = column - arrangementMonthOffset(year, month);
    return day >= 1 && day <= first.daysInMonth() ? QDate(year, month, day) : QDate();
}

QList<ArrangementBar> arrangementBars(const QList<Arrangement>& arrangements, int year, int firstMonth,
                                      int lastMonth) {
    const QDate rangeFirst(year, firstMonth, 1);
    const QDate lastMonthFirst(year, lastMonth, 1);
    const QDate rangeLast = lastMonthFirst.addDays(lastMonthFirst.daysInMonth() - 1);
    QList<ArrangementBar> bars;
    for (int i = 0; i < arrangements.size(); ++i) {
        const Arrangement& a = arrangements.at(i);
        const QDate start = std::max(a.first, rangeFirst);
        const QDate end = std::min(a.last, rangeLast);
        if (!start.isValid() || !end.isValid() || end < start) continue;
        for (int month = start.month(); month <= end.month(); ++month) {
            const QDate monthFirst(year, month, 1);
            const QDate from = month == start.month() ? start : monthFirst;
            const QDate to = month == end.month() ? end : monthFirst.addDays(monthFirst.daysInMonth() - 1);
            ArrangementBar bar;
            bar.arrangement = i;
            bar.row = month - firstMonth + 1;
            bar.month = month;
            bar.firstColumn = arrangementDayColumn(from);
            bar.days = int(from.daysTo(to)) + 1;
            bar.category = a.category;
            bar.id = a.id;
            bar.start = start;
            bar.end = end;
            bars << bar;
        }
    }
    return bars;
}

QList<QRect> layoutArrangementBars(const QList<ArrangementBar>& bars, const QList<int>& columnWidths,
                                   int headerHeight, int rowHeight) {
    QHash<int, int> inRow;
    for (const ArrangementBar& bar : bars) ++inRow[bar.row];
    QList<int> columnLeft;
    columnLeft.reserve(columnWidths.size() + 1);
    int x = 0;
    for (int w : columnWidths) {
        columnLeft << x;
        x += w;
    }
    columnLeft << x;
    const auto leftOf = [&](int column) {
        return columnLeft.at(std::clamp(column, 0, int(columnWidths.size())));
    };
    QHash<int, int> placed;
    QList<QRect> rects;
    rects.reserve(bars.size());
    for (const ArrangementBar& bar : bars) {
        const int height =
            std::min(ArrangementMaxBarHeight, std::max(0, rowHeight - 10) / inRow.value(bar.row));
        const int k = placed[bar.row]++;
        const int top = headerHeight + (bar.row - 1) * rowHeight + k * height;
        const int left = leftOf(bar.firstColumn);
        rects << QRect(left, top, leftOf(bar.firstColumn + bar.days) - left, height);
    }
    return rects;
}

std::pair<QDate, QDate> arrangementSelectionDays(int year, int firstMonth, int topRow, int leftColumn,
                                                 int bottomRow, int rightColumn) {
    const int rows = 12 - firstMonth + 1;
    topRow = std::clamp(topRow, 1, rows);
    bottomRow = std::clamp(bottomRow, 1, rows);
    leftColumn = std::clamp(leftColumn, 1, ArrangementColumns - 1);
    rightColumn = std::clamp(rightColumn, 1, ArrangementColumns - 1);
    const auto dayOf = [&](int row, int column) {
        const QDate day = arrangementCellDate(year, firstMonth, row, column);
        if (day.isValid()) return day;
        const QDate monthFirst(year, firstMonth + row - 1, 1);
        return column < 10 ? monthFirst : monthFirst.addDays(monthFirst.daysInMonth() - 1);
    };
    return {dayOf(topRow, leftColumn), dayOf(bottomRow, rightColumn)};
}

QList<Arrangement> loadArrangements(TClientQuery& q, const QString& user, QDate first, QDate last) {
    q.Close();
    q.SQL = QStringLiteral(
        "SELECT sID,sHint,dtExec,sPlace,sOwner,clColor,sTask,sCont,dtTo,cType FROM tCanc"
        " WHERE dtExec<:adEnd AND dtTo>=:adFirst AND cType<>99"
        " AND sID IN (SELECT sID FROM tCancUsers WHERE sUser=:asUser) ORDER BY dtExec");
    q.param(u"adFirst") = first;
    q.param(u"adEnd") = last.addDays(1);
    q.param(u"asUser") = user;
    q.Open();
    QList<Arrangement> arrangements;
    for (; !q.Eof(); q.Next()) {
        Arrangement a;
        a.id = q.field(u"sID").asInteger();
        a.subject = q.field(u"sHint").asString();
        a.place = q.field(u"sPlace").asString();
        a.content = q.field(u"sCont").asString();
        a.owner = q.field(u"sOwner").asString();
        a.first = q.field(u"dtExec").asDateTime().date();
        a.last = q.field(u"dtTo").asDateTime().date();
        a.category = int(q.field(u"cType").asInteger());
        arrangements << a;
    }
    q.Close();
    return arrangements;
}

}  // namespace reminders
