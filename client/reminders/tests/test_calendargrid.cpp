// The calendars' shared helpers without a window: the month grid's first cells, where an entry's
// hour and weekday put it in the week grid, the row heights and hit tests the entry texts give,
// and the navigation's bounds.
#include <QTest>

#include "calendarentries.h"
#include "calendargrid.h"
#include "testregistry.h"

using namespace reminders;

namespace {

CalendarEntry calendarEntry(qint64 id, const QString& subject, bool ended = false, int sign = 0) {
    CalendarEntry e;
    e.id = id;
    e.subject = subject;
    e.sign = sign;
    e.status = ended ? EntryEnded : EntryOpen;
    return e;
}

}  // namespace

class TestCalendarGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void monthGridStartsOnTheSundayOnOrBeforeTheFirst_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QDate>("firstCell");
        QTest::addColumn<int>("columnOfFirst");
        QTest::newRow("starts on a Sunday") << 2026 << 3 << QDate(2026, 3, 1) << 0;
        QTest::newRow("starts on a Saturday: six leading days") << 2026 << 8 << QDate(2026, 7, 26) << 6;
        QTest::newRow("across a year") << 2026 << 1 << QDate(2025, 12, 28) << 4;
        QTest::newRow("last navigation month") << 2555 << 12 << QDate(2555, 11, 30) << 1;
    }
    void monthGridStartsOnTheSundayOnOrBeforeTheFirst() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QDate, firstCell);
        QFETCH(int, columnOfFirst);
        const MonthGrid grid = FillMonthGrid(year, month);
        QCOMPARE(monthGridDate(grid, 1, 0), firstCell);
        QCOMPARE(monthGridDate(grid, 6, 6), firstCell.addDays(41));
        QCOMPARE(monthGridCell(grid, QDate(year, month, 1)), std::make_pair(1, columnOfFirst));
        QCOMPARE(monthGridCell(grid, firstCell.addDays(42)), std::make_pair(0, -1));
    }

    void monthLabelNamesTheYear() {
        QCOMPARE(MonthLabelText(2008, 1), QStringLiteral("2008年一月 戊子 鼠年 "));
        QCOMPARE(MonthBoxText(12), QStringLiteral("十二月"));
    }

    // The working day on top, the night below: 8:00 is row 1, 23:00 row 16, 0:00 row 17, 7:00 row 24.
    void entryTimeToWeekCell_data() {
        QTest::addColumn<QDateTime>("exec");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("label");
        QTest::newRow("Saturday 23:30")
            << QDateTime(QDate(2026, 3, 14), QTime(23, 30)) << 16 << 7 << QStringLiteral("23:00");
        QTest::newRow("07:15 near the bottom")
            << QDateTime(QDate(2026, 3, 12), QTime(7, 15)) << 24 << 5 << QStringLiteral("7:00");
        QTest::newRow("00:10 below 23:00")
            << QDateTime(QDate(2026, 3, 11), QTime(0, 10)) << 17 << 4 << QStringLiteral("0:00");
        QTest::newRow("Sunday 8:00 first")
            << QDateTime(QDate(2026, 3, 8), QTime(8, 0)) << 1 << 1 << QStringLiteral("8:00");
    }
    void entryTimeToWeekCell() {
        QFETCH(QDateTime, exec);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, label);
        QCOMPARE(weekCellOf(exec), std::make_pair(row, column));
        QCOMPARE(weekRowLabel(row), label);
        QCOMPARE(hourOfWeekRow(row), exec.time().hour());
    }

    void weekRowHeightFollowsTheFullestCell_data() {
        QTest::addColumn<QList<QStringList>>("cells");
        QTest::addColumn<int>("height");
        const QString oneWord = weekEntryLine(calendarEntry(12, QStringLiteral("会议")));
        const QString twoWords = weekEntryLine(calendarEntry(13, QStringLiteral("客户 拜访")));
        QTest::newRow("empty row") << QList<QStringList>{{}, {}} << 30;
        QTest::newRow("one-word subject") << QList<QStringList>{{oneWord}, {}} << 40;
        QTest::newRow("two-word subject") << QList<QStringList>{{oneWord}, {twoWords}} << 60;
        QTest::newRow("two entries in a cell") << QList<QStringList>{{oneWord, oneWord}} << 80;
        QTest::newRow("ended adds its mark")
            << QList<QStringList>{{weekEntryLine(calendarEntry(14, QStringLiteral("会议"), true))}} << 60;
    }
    void weekRowHeightFollowsTheFullestCell() {
        QFETCH(QList<QStringList>, cells);
        QFETCH(int, height);
        QCOMPARE(weekRowHeight(cells), height);
    }

    void entryLinesKeepTheirKeys() {
        const CalendarEntry ended = calendarEntry(205, QStringLiteral("总结"), true, 3);
        QCOMPARE(weekEntryLine(ended),
                 QStringLiteral("205`总结") + QString(27, QLatin1Char(' ')) + QStringLiteral("√"));
        QCOMPARE(monthEntryLine(ended), QStringLiteral("3|205;总结   √"));
        QCOMPARE(weekLineKey(weekEntryLine(ended)), QStringLiteral("205"));
        QCOMPARE(monthLineKey(monthEntryLine(ended)), QStringLiteral("3|205"));
        QCOMPARE(monthKeyId(QStringLiteral("3|205")), 205);
    }

    // 20-pixel bands from the cell's top (the month cell's first 20 are its day number).
    void hitTestsAtTheBandEdges_data() {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("topBand");
        QTest::addColumn<int>("line");
        QTest::newRow("week top") << 0 << 0 << 0;
        QTest::newRow("week last pixel of the first band") << 19 << 0 << 0;
        QTest::newRow("week second band") << 20 << 0 << 1;
        QTest::newRow("week below the last entry") << 40 << 0 << -1;
        QTest::newRow("month day number") << 19 << 20 << -1;
        QTest::newRow("month first entry") << 20 << 20 << 0;
        QTest::newRow("month second entry") << 59 << 20 << 1;
        QTest::newRow("month below the last entry") << 60 << 20 << -1;
    }
    void hitTestsAtTheBandEdges() {
        QFETCH(int, y);
        QFETCH(int, topBand);
        QFETCH(int, line);
        QCOMPARE(entryLineAt(y, 2, topBand), line);
    }

    void yearBoxOnEnter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("year");
        QTest::newRow("past the last year") << QStringLiteral("3000") << 2555;
        QTest::newRow("empty") << QString() << 2005;
        QTest::newRow("before the first year") << QStringLiteral("1800") << 1910;
        QTest::newRow("kept") << QStringLiteral("2026") << 2026;
    }
    void yearBoxOnEnter() {
        QFETCH(QString, text);
        QFETCH(int, year);
        QCOMPARE(yearFromBox(text), year);
    }

    void monthArrowsWrapAndStopAtTheBounds() {
        QCOMPARE(stepMonth(2026, 1, -1), std::make_pair(2025, 12));
        QCOMPARE(stepMonth(2026, 12, 1), std::make_pair(2027, 1));
        QCOMPARE(stepMonth(1910, 1, -1), std::make_pair(1910, 1));
        QCOMPARE(stepMonth(2555, 12, 1), std::make_pair(2555, 12));
    }

    void viewStripPageIsTheClickOverOnePagesWidth() {
        QCOMPARE(viewPageAt(0, 400), 0);
        QCOMPARE(viewPageAt(79, 400), 0);
        QCOMPARE(viewPageAt(80, 400), 1);
        QCOMPARE(viewPageAt(399, 400), 4);
        QCOMPARE(viewPageAt(500, 400), 4);
        QCOMPARE(viewPageAt(2, 3), 2);  // narrower than the pages: no division by zero
    }
};

ORDIX_TEST(TestCalendarGrid)
#include "test_calendargrid.moc"
