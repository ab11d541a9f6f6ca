// The arrangement view: bars of arrangements over a range (rows, first columns, lengths, heights),
// the grid of a year's months, selections of days, the page's refresh and the colour legend.
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "arrangementplan.h"
#include "calendarfixture.h"
#include "draw/flatpainting.h"
#include "testregistry.h"
#include "tfrmcalendar.h"
#include "tfrmeditcanc.h"

using namespace reminders;

namespace {

struct PlannedBar {
    int row, firstColumn, days;
    bool operator==(const PlannedBar&) const = default;
};

QList<PlannedBar> plannedBars(const QList<Arrangement>& arrangements, int year, int item) {
    const auto [first, last] = arrangementRangeMonths(item);
    QList<PlannedBar> bars;
    for (const ArrangementBar& b : arrangementBars(arrangements, year, first, last))
        bars << PlannedBar{b.row, b.firstColumn, b.days};
    return bars;
}

Arrangement planned(QDate first, QDate last, qint64 id = 1) {
    Arrangement a;
    a.id = id;
    a.first = first;
    a.last = last;
    return a;
}

QList<int> plannedColumnWidths(int dayWidth) {
    QList<int> widths{50};
    for (int c = 1; c < ArrangementColumns; ++c) widths << dayWidth;
    return widths;
}

struct ArrangementWindow {
    explicit ArrangementWindow(calendarfixture::Calendar& c) {
        ModuleContext context;
        w = std::make_unique<TfrmCalendar>(c.dm(), context);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->openEntryEditor = [this](const CalendarEntryOpen& open) {
            opened << open;
            return false;
        };
        w->resize(1100, 800);
        w->show();
        w->showPage(TfrmCalendar::ArrangementPage);
    }
    QColor barColour(int index) const {
        QImage image(w->arrangementBarPanels().at(index)->size(), QImage::Format_RGB32);
        w->arrangementBarPanels().at(index)->render(&image);
        return image.pixelColor(image.width() - 3, image.height() / 2);  // right of the caption
    }
    std::unique_ptr<TfrmCalendar> w;
    QList<CalendarEntryOpen> opened;
};

}  // namespace

class TestArrangementPlan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void barsFollowTheMonthsAndWeekdays_data() {
        QTest::addColumn<QList<Arrangement>>("arrangements");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("item");
        QTest::addColumn<QList<PlannedBar>>("bars");
        // 2023-02-01 and 03-01 are Wednesdays (offset 3); 2024-02-01 a Thursday, 03-01 a Friday.
        QTest::newRow("28 February to 3 March, 2023")
            << QList<Arrangement>{planned(QDate(2023, 2, 28), QDate(2023, 3, 3))} << 2023 << 0
            << QList<PlannedBar>{{2, 31, 1}, {3, 4, 3}};
        QTest::newRow("28 February to 3 March, leap 2024")
            << QList<Arrangement>{planned(QDate(2024, 2, 28), QDate(2024, 3, 3))} << 2024 << 0
            << QList<PlannedBar>{{2, 32, 2}, {3, 6, 3}};
        QTest::newRow("from last December, starts on 1 January (a Sunday)")
            << QList<Arrangement>{planned(QDate(2022, 12, 20), QDate(2023, 1, 10))} << 2023 << 0
            << QList<PlannedBar>{{1, 1, 10}};
        QTest::newRow("across a whole middle month, second half year")
            << QList<Arrangement>{planned(QDate(2023, 7, 30), QDate(2023, 9, 2))} << 2023 << 5
            << QList<PlannedBar>{{1, 36, 2}, {2, 3, 31}, {3, 6, 2}};
        QTest::newRow("outside the range: no bar")
            << QList<Arrangement>{planned(QDate(2023, 4, 1), QDate(2023, 4, 2))} << 2023 << 0
            << QList<PlannedBar>{};
    }
    void barsFollowTheMonthsAndWeekdays() {
        QFETCH(QList<Arrangement>, arrangements);
        QFETCH(int, year);
        QFETCH(int, item);
        QFETCH(QList<PlannedBar>, bars);
        QCOMPARE(plannedBars(arrangements, year, item), bars);
    }

    // Bars of one row share its height less 10 pixels, at most 20 each, one under another.
    void barsOfARowShareItsHeight_data() {
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<QList<int>>("tops");
        QTest::addColumn<int>("height");
        QTest::newRow("tall row: 20 pixels each") << 100 << QList<int>{122, 142, 162} << 20;
        QTest::newRow("low row: a third each") << 40 << QList<int>{62, 72, 82} << 10;
    }
    void barsOfARowShareItsHeight() {
        QFETCH(int, rowHeight);
        QFETCH(QList<int>, tops);
        QFETCH(int, height);
        const QList<Arrangement> three{planned(QDate(2023, 2, 2), QDate(2023, 2, 3), 1),
                                       planned(QDate(2023, 2, 10), QDate(2023, 2, 12), 2),
                                       planned(QDate(2023, 2, 20), QDate(2023, 2, 20), 3)};
        const QList<ArrangementBar> bars = arrangementBars(three, 2023, 1, 3);
        const QList<QRect> rects = layoutArrangementBars(bars, plannedColumnWidths(20), 22, rowHeight);
        QCOMPARE(rects.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(rects.at(i).top(), tops.at(i));
            QCOMPARE(rects.at(i).height(), height);
        }
        // 2 February 2023 stands in column 5: 50 + 4 day columns of 20, two days wide.
        QCOMPARE(rects.at(0).left(), 130);
        QCOMPARE(rects.at(0).width(), 40);
    }

    // An empty slot before a month's 1st stands for the 1st, one after its last day for that day.
    void selectionsStandForDays_data() {
        QTest::addColumn<QList<int>>("cells");  // top row, left column, bottom row, right column
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // 2026-01-01 is a Thursday (offset 4): 3 January in column 7, 31 January in 35.
        QTest::newRow("3 to 5 January") << QList<int>{1, 7, 1, 9} << QDate(2026, 1, 3) << QDate(2026, 1, 5);
        QTest::newRow("slot after the last day")
            << QList<int>{1, 33, 1, 37} << QDate(2026, 1, 29) << QDate(2026, 1, 31);
        QTest::newRow("slot before the 1st")
            << QList<int>{1, 2, 1, 6} << QDate(2026, 1, 1) << QDate(2026, 1, 2);
        QTest::newRow("two months, empty corners")
            << QList<int>{1, 1, 2, 34} << QDate(2026, 1, 1) << QDate(2026, 2, 28);
    }
    void selectionsStandForDays() {
        QFETCH(QList<int>, cells);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        const auto days = arrangementSelectionDays(2026, 1, cells[0], cells[1], cells[2], cells[3]);
        QCOMPARE(days.first, first);
        QCOMPARE(days.second, last);
    }

    // The page's refresh draws the user's arrangements of the range in the categories' colours,
    // by first day; the year arrows redraw the grid by the new year's weekdays.
    void thePageDrawsTheUsersArrangements() {
        calendarfixture::Calendar c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        // Three more arrangements of zhang in May 2026, not stored in the order of their days.
        c.server.sql(
            QStringLiteral("INSERT INTO tCanc (sID, sHint, dtExec, dtTo, cType, clColor, sPlace, sCont, "
                           "sOwner, sUser, shabitus) "
                           "VALUES (201, '五月下', 46163.5, 46165, 3, 0, '', '', 'zhang', 'zhang', '进行'), "
                           "(202, '五月上', 46145, 46146, 1, 0, '', '', 'zhang', 'zhang', '进行'), "
                           "(203, '五月中', 46153, 46153, 1, 0, '北京', '参展', 'zhang', 'zhang', '进行')"));
        c.server.sql(QStringLiteral(
            "INSERT INTO tCancUsers (sID, sUser) VALUES (201,'zhang'),(202,'zhang'),(203,'zhang')"));
        ArrangementWindow win(c);
        TfrmCalendar& w = *win.w;
        QCOMPARE(w.arrangementRangeItem(), 0);  // today's quarter
        QCOMPARE(w.Label3->text(), QStringLiteral("2026年"));
        // zhang is a participant of 107 (26 February to 3 March) and his own 108; li's 109 is not his.
        QList<qint64> ids;
        for (const ArrangementBar& b : w.arrangementBarList()) ids << b.id;
        QCOMPARE(ids, (QList<qint64>{107, 107, 108}));
        QCOMPARE(w.arrangementBarPanels().at(0)->toolTip(),
                 QStringLiteral("展会\n地点：会议室\n内容：内容107\n时间：从 2026-02-26 到 2026-03-03"));
        QCOMPARE(win.barColour(0), FlatPainting::storedColour(w.colours.at(2).first));

        w.rangeActions.at(1)->trigger();  // second quarter
        QCOMPARE(w.btnRange->text(), QStringLiteral("第二季度"));
        QCOMPARE(w.dtpTo->date(), QDate(2026, 6, 30));
        ids.clear();
        QList<int> tops;
        for (int i = 0; i < w.arrangementBarList().size(); ++i) {
            ids << w.arrangementBarList().at(i).id;
            tops << w.arrangementBarPanels().at(i)->y();
        }
        QCOMPARE(ids, (QList<qint64>{202, 203, 201}));
        QVERIFY(tops[0] < tops[1] && tops[1] < tops[2]);
        QVERIFY(w.arrangementBarPanels().at(0)->height() <= ArrangementMaxBarHeight);

        w.arrangementYear = 2008;
        w.chooseArrangementRange(0);
        QCOMPARE(w.sgYear->item(2, 5 + 29)->text(), QStringLiteral("29"));  // 2008-02-01 a Friday
        w.SpeedButton5->click();
        QCOMPARE(w.Label3->text(), QStringLiteral("2009年"));
        QCOMPARE(w.sgYear->item(2, 28)->text(), QStringLiteral("28"));  // 2009-02-01 a Sunday
        QCOMPARE(w.sgYear->item(2, 29)->text(), QString());
        QCOMPARE(w.sgYear->item(1, 5)->text(), QStringLiteral("1"));  // 2009-01-01 a Thursday
        QCOMPARE(w.sgYear->item(0, 8)->text(), QStringLiteral("日"));
        QCOMPARE(c.recorder.ids(), QStringList());
    }

    void selectingDaysStartsAnArrangement() {
        calendarfixture::Calendar c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        ArrangementWindow win(c);
        TfrmCalendar& w = *win.w;
        w.sgYear->setCurrentCell(1, 7);
        w.sgYearMouseUp();
        QVERIFY(win.opened.isEmpty());                                             // a single cell
        w.sgYear->setRangeSelected(QTableWidgetSelectionRange(1, 7, 1, 9), true);  // 3 to 5 January 2026
        w.sgYearMouseUp();
        QCOMPARE(win.opened.size(), 1);
        const CalendarEntryOpen open = win.opened.first();
        QVERIFY(open.isNew && open.multiDay);
        TfrmEditCanc d(c.dm(), open);
        QVERIFY(d.FormShow());
        QCOMPARE(d.dtpDate->date(), QDate(2026, 1, 3));
        QCOMPARE(d.seDays->value(), 3);
    }

    // A new colour recolours the category's bars at once and is stored; a name is stored as typed.
    void theLegendChangesCategories() {
        calendarfixture::Calendar c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        ArrangementWindow win(c);
        TfrmCalendar& w = *win.w;
        const quint32 green = 0x00FF00, red = 0x0000FF;  // $BBGGRR
        w.changeCategoryColour(2, red);
        QCOMPARE(win.barColour(0), QColor(Qt::red));
        QCOMPARE(win.barColour(2), FlatPainting::storedColour(w.colours.at(5).first));  // 108, category 5
        w.changeCategoryColour(2, green);
        QCOMPARE(win.barColour(1), QColor(Qt::green));
        w.btnRefreshClick();
        QCOMPARE(win.barColour(0), QColor(Qt::green));
        QCOMPARE(c.count(QStringLiteral("tColor"), QStringLiteral("iID=2 AND cColor=%1").arg(green)), 1);
        QCOMPARE(w.sgColor->item(0, 2)->text(), QStringLiteral("65280;黄色"));

        w.sgColorClick(1, 1);  // category 9: the first click only selects
        QVERIFY(w.edtClCap->isHidden());
        w.sgColorClick(1, 1);
        QVERIFY(!w.edtClCap->isHidden());
        QCOMPARE(w.edtClCap->text(), QStringLiteral("灰色"));
        w.edtClCap->setText(QStringLiteral("客户's 会"));
        w.edtClCapExit();
        QVERIFY(w.edtClCap->isHidden());
        QCOMPARE(c.server.sql(QStringLiteral("SELECT sName FROM tColor WHERE iID=9")).value(0, 0).toString(),
                 QStringLiteral("客户's 会"));
        QCOMPARE(w.sgColor->item(1, 1)->text(), QStringLiteral("8421504;客户's 会"));
        QCOMPARE(c.recorder.ids(), QStringList());
    }
};

ORDIX_TEST(TestArrangementPlan)
#include "test_arrangementplan.moc"
